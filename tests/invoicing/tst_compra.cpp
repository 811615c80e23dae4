// The supply purchase's work without its window: staging lines, the checks,
// posting to the accounts and the catalogues, the voucher and the reprint.
#include <QTest>

#include "compra.h"
#include "failure.h"
#include "fixture.h"
#include "lotinputs.h"
#include "numbers.h"

using namespace compra;

// The test data uses a whole Renglon as a column in lineRefusals_data, and QVariant must know the
// type for that. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(compra::Renglon)

namespace {

// 69 characters is the width of the printed documents; the item lines and totals below are laid
// out to end there as long as their figures fit their cells.
const QString kRule(69, u'_');
const QString kHeading = QStringLiteral("CODIGO        DESCRIPCION            CANT      VUNIT           TOTAL");
// Split at its line ends, this heading gives eight pieces, the last one empty. The expected texts
// take the first seven, so the document's own lines start at index 7.
const QString kHead = QStringLiteral("    \r\nGranja\r\n900\r\nTel.555\r\nCalle 1\r\nCali,Colombia\r\n\r\n");

// Two feeds, two drugs and a tool; the supplier "Agro Sur"; the counter at 15.
void supplyFarm(const FixtureFarm& f)
{
    // The feed's stock is stored as text, '100', so posting has to read it as a number before
    // adding to it.
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Precio, Unidad) VALUES (1, 'Maiz', 1, '100')");
    // The blanks around the name and the missing price and stock are intended. They test that
    // names are matched trimmed and that a null counts as 0.
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Precio, Unidad) VALUES (2, ' Soya ', NULL, NULL)");
    f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia) VALUES (7, 'Ivermectina', 3, '4')");
    // A second drug with the same name but another code, price and stock shows which row is used
    // when a name is not unique.
    f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia) VALUES (8, 'Ivermectina', 9, '1')");
    f.exec("Inventario.mdb", "INSERT INTO Herramientas (Codigo, Nombre, ValorUnit, Cantidad) VALUES (3, 'Pala', '12.5', 2)");
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 100, 1000)");
    f.exec("contab.mdb", "UPDATE last SET compra = 15");
}

// The supplier, purchase number 16, invoice 4471 and date are fixed, so the lines belong to one
// purchase and fit the state that stage builds. The values are given by position and must follow
// the order of the fields in Renglon.
Renglon renglon(const QString& tipo, const QString& item, const QString& cantidad, const QString& vunitario,
                bool conIva = false, const QString& porcentaje = QStringLiteral("16"))
{
    return {QStringLiteral("Agro Sur"), QStringLiteral("16"), QStringLiteral("4471"), QStringLiteral("01/03/2024"),
            tipo, item, cantidad, vunitario, conIva, porcentaje};
}

// Stages the lines and answers the window's state with their totals.
Estado stage(const FixtureFarm& f, const QList<Renglon>& rs, bool credito = false, const QString& dias = QString())
{
    double sub = 0, iva = 0;
    // agrega writes the line to temp.mdb and answers its amounts, or nothing when it can't stage
    // the line. A line that was not staged adds nothing to the totals.
    for (const Renglon& r : rs)
        if (const auto s = agrega(f.dataDir(), r)) {
            sub += s->subtotal;
            iva += s->iva;
        }
    Estado e;
    e.numero = QStringLiteral("16");
    e.fecha = QStringLiteral("01/03/2024");
    e.proveedor = QStringLiteral("Agro Sur");
    e.factura = QStringLiteral("4471");
    e.tipo = rs.isEmpty() ? QStringLiteral("Alimentos") : rs.first().tipo;
    e.credito = credito;
    e.dias = dias;
    e.detalle = QStringLiteral("Efectivo");
    // The window holds its figures as text, and without lines the boxes are empty and not zero.
    e.subtotal = rs.isEmpty() ? QString() : QString::number(sub);
    e.iva = rs.isEmpty() ? QString() : QString::number(iva);
    e.total = rs.isEmpty() ? QString() : QString::number(sub + iva);
    return e;
}

// Covers the accounts, the suppliers and the three catalogues, which are the files a purchase may
// change. temp.mdb is left out, so an equal dump says nothing about the staged lines.
QString dumpPosted(const FixtureFarm& f)
{
    QString out;
    for (const char* n : {"contab.mdb", "actual.mdb", "alimentos.mdb", "droga.mdb", "Inventario.mdb"})
        out += lotinputs::dump(f.path(QString::fromLatin1(n)));
    return out;
}

// A text that ends in a line break gives an empty last piece, which is why the expected documents
// below end in an extra empty string.
QStringList lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

// A totals line of the documents: the label, then the amount ending at character 69.
QString tl(const QString& label, const QString& amount) { return label.leftJustified(69 - amount.size()) + amount; }

}  // namespace

// The usual path is supplyFarm, then stage, which puts lines into temp.mdb through agrega, then
// registra, which posts them, or textoVale, which prints them. posteada and reimpresion read a
// posted purchase back from contab.mdb. The tests build their own farm, so nothing staged or
// posted carries over from one to the next.
class TstCompra : public QObject {
    Q_OBJECT
private slots:
    void openingFigures();
    void proposedPrice();
    void stagingALine_data();
    void stagingALine();
    void stagingAnUnknownItemStagesNothing();
    void lineRefusals_data();
    void lineRefusals();
    void totalsAfterADeletion();
    void cashPurchaseOfTwoFeeds();
    void theCounterIsOneRow_data();
    void theCounterIsOneRow();
    void creditPurchaseOfTools();
    void aPurchaseBooksTheSumOfItsLines();
    void aVoucherAddsUpToTheCent();
    void twoLinesOfOneDrug();
    void namesMatchTrimmedWithTheirCase();
    void postingRefusals_data();
    void postingRefusals();
    void failureAtTheSupplierWritesNothing();
    void noStockOrBalancePastItsBound_data();
    void noStockOrBalancePastItsBound();
    void figuresNoFarmHasInTheLinesAreNotBooked_data();
    void figuresNoFarmHasInTheLinesAreNotBooked();
    void voucherChecks_data();
    void voucherChecks();
    void cashVoucher();
    void creditVoucher();
    void wideFiguresPrintWhole();
    void reprintOfASupplyPurchase();
    void reprintOfAnAnimalPurchase();
    void reprintWithNoLineAtAll();
};

void TstCompra::openingFigures()
{
    FixtureFarm f;
    supplyFarm(f);
    // The proposed number is the stored counter plus one: 15 gives 16. Asking for it does not move
    // the counter; a posting does.
    QCOMPARE(numeroPropuesto(f.dataDir()), QStringLiteral("16"));
    QCOMPARE(proveedores(f.dataDir()), QStringList{"Agro Sur"});
    QCOMPARE(saldoProveedor(f.dataDir(), QStringLiteral(" Agro Sur ")), QStringLiteral("100"));
    // The list shows the names as stored, blanks included. Trimming happens when a name is looked
    // up, as the supplier's balance shows on the line before.
    QCOMPARE(items(f.dataDir(), *catalogo("Alimentos")), (QStringList{"Maiz", " Soya "}));
    // The kinds of purchase are matched with their case, so a capital V finds no catalogue.
    QVERIFY(!catalogo("Productos Veterinarios"));
    QCOMPARE(catalogo("Productos veterinarios")->editor, QStringLiteral("EditDrogas"));
}

void TstCompra::proposedPrice()
{
    FixtureFarm f;
    supplyFarm(f);
    QCOMPARE(*precioPropuesto(f.dataDir(), *catalogo("Inventario de herramientas"), "Pala"), QStringLiteral("12.5"));
    QCOMPARE(*precioPropuesto(f.dataDir(), *catalogo("Alimentos"), "Maiz"), QStringLiteral("1"));
    // "Soya" finds the row stored as ' Soya ', and its null price is proposed as 0. That differs
    // from the empty answer for "maiz" below, where no row matches.
    QCOMPARE(*precioPropuesto(f.dataDir(), *catalogo("Alimentos"), "Soya"), QStringLiteral("0"));
    // Two drugs carry this name. The price 3 belongs to code 7, the first row, which is also the
    // one whose stock a posting raises.
    QCOMPARE(*precioPropuesto(f.dataDir(), *catalogo("Productos veterinarios"), "Ivermectina"), QStringLiteral("3"));
    QVERIFY(!precioPropuesto(f.dataDir(), *catalogo("Alimentos"), "maiz"));
}

void TstCompra::stagingALine_data()
{
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("vunitario");
    QTest::addColumn<bool>("conIva");
    QTest::addColumn<double>("vtotal");
    QTest::addColumn<double>("iva");
    // 10 at 2.5 is 25, and 16% of that is 4. The percentage comes from the default argument of
    // renglon.
    QTest::newRow("with VAT") << "10" << "2.5" << true << 25.0 << 4.0;
    QTest::newRow("without VAT") << "10" << "2.5" << false << 25.0 << 0.0;
    // 16% of 0.3 is 0.048, which is staged as 0.05.
    QTest::newRow("VAT to the cent") << "1" << "0.3" << true << 0.3 << 0.05;
    // 3 at 0.3333 is 0.9999, rounded to 1.00 when the line is staged, so what is booked later is
    // already in whole cents.
    QTest::newRow("amount to the cent") << "3" << "0.3333" << true << 1.0 << 0.16;
    // 0.3333 becomes 0.33, and 16% of 0.33 is 0.0528, staged as 0.05. threeThirds uses this same
    // line three times.
    QTest::newRow("amount to the cent, VAT of that amount") << "1" << "0.3333" << true << 0.33 << 0.05;
    // A negative quantity is staged with a negative amount, not refused.
    QTest::newRow("negative quantity") << "-5" << "2" << false << -10.0 << 0.0;
}

void TstCompra::stagingALine()
{
    QFETCH(QString, cantidad);
    QFETCH(QString, vunitario);
    QFETCH(bool, conIva);
    QFETCH(double, vtotal);
    QFETCH(double, iva);
    FixtureFarm f;
    supplyFarm(f);
    const auto s = agrega(f.dataDir(), renglon("Alimentos", "Maiz", cantidad, vunitario, conIva));
    QVERIFY(s);
    QCOMPARE(s->subtotal, vtotal);
    // QCOMPARE compares doubles relative to their size, which leaves no room for a tiny difference
    // when the expected value is 0. The absolute margin covers the rows without VAT as well.
    QVERIFY(qAbs(s->iva - iva) < 1e-12);
    // The staged row joins the purchase number and the invoice as 16.4471 and turns the date into
    // year, month and day. The code comes from the catalogue, because the line itself names just
    // the item.
    const QVariantList row = {f.value("temp.mdb", "SELECT cliente FROM factura"),
                              f.value("temp.mdb", "SELECT numero FROM factura"),
                              f.value("temp.mdb", "SELECT fecha FROM factura"),
                              f.value("temp.mdb", "SELECT codigo FROM factura"),
                              f.value("temp.mdb", "SELECT descripcion FROM factura")};
    QCOMPARE(row, (QVariantList{"Agro Sur", "16.4471", "2024-03-01", "1", "Maiz"}));
    QCOMPARE(f.value("temp.mdb", "SELECT vtotal FROM factura").toDouble(), vtotal);
    QVERIFY(qAbs(f.value("temp.mdb", "SELECT iva FROM factura").toDouble() - iva) < 1e-12);
}

void TstCompra::stagingAnUnknownItemStagesNothing()
{
    FixtureFarm f;
    supplyFarm(f);
    // Sorgo is in no catalogue, so there is no code to stage it with. The next call names an
    // existing feed, but its kind is written in lower case and leads to no catalogue.
    QVERIFY(!agrega(f.dataDir(), renglon("Alimentos", "Sorgo", "1", "1")));
    QVERIFY(!agrega(f.dataDir(), renglon("alimentos", "Maiz", "1", "1")));
    QCOMPARE(f.value("temp.mdb", "SELECT count(*) FROM factura").toInt(), 0);
}

void TstCompra::lineRefusals_data()
{
    QTest::addColumn<Renglon>("r");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("control");
    // The cases start from this good line and spoil one field. An empty message and control stand
    // for a line that is accepted.
    const Renglon ok = renglon("Alimentos", "Maiz", "10", "2", true, "16");
    Renglon r = ok;
    r.proveedor.clear();
    QTest::newRow("no supplier") << r << "Por favor entre el proveedor" << "Combo1";
    r = ok;
    r.factura.clear();
    QTest::newRow("no invoice number") << r << "Por favor entre en número de factura" << "Text7";
    r = ok;
    r.porcentaje.clear();
    QTest::newRow("VAT ticked, no percent") << r << "Iva Incorrecto" << "Text6";
    // The line is deliberately not reset here: it keeps the percentage cleared for the case
    // before. Unticking the VAT is then the one difference, and it makes the missing percentage
    // irrelevant.
    r.conIva = false;
    QTest::newRow("VAT unticked, no percent") << r << "" << "";
    r = ok;
    r.cantidad = QStringLiteral("diez");
    QTest::newRow("quantity no number") << r << "Cantidad Invalida" << "Text4";
    r = ok;
    // An empty unit value is reported with the quantity's message and the quantity's control, so
    // the two boxes can't be told apart from the refusal.
    r.vunitario.clear();
    QTest::newRow("empty unit value") << r << "Cantidad Invalida" << "Text4";
    r = ok;
    // Zero is a valid quantity; the check asks for a number and not for a positive one.
    r.cantidad = QStringLiteral("0");
    QTest::newRow("quantity zero") << r << "" << "";
    r = ok;
    r.fecha = QStringLiteral("31/02/2024");
    QTest::newRow("no date") << r << "Fecha Invalida" << "Text1";
}

void TstCompra::lineRefusals()
{
    QFETCH(Renglon, r);
    QFETCH(QString, mensaje);
    QFETCH(QString, control);
    // The check works on the line alone and needs no farm. An accepted line gives no result, which
    // the comparisons below turn into empty texts to match the data rows.
    const auto out = revisaRenglon(r);
    QCOMPARE(out ? out->mensaje : QString(), mensaje);
    QCOMPARE(out ? out->control : QString(), control);
}

void TstCompra::totalsAfterADeletion()
{
    FixtureFarm f;
    supplyFarm(f);
    // The lines are 25.00 with 4.00 of VAT and 1.20 with 0.19, the latter rounded from 0.192.
    // Together they make 26.20 and 4.19.
    stage(f, {renglon("Alimentos", "Maiz", "10", "2.5", true), renglon("Alimentos", "Maiz", "4", "0.3", true)});
    Sumas s = sumas(f.dataDir());
    QVERIFY(qAbs(s.subtotal - 26.2) < 1e-9);
    QVERIFY(qAbs(s.iva - 4.19) < 1e-9);
    // The lowest rowid is the line staged first, so 1.20 and 0.19 remain and the total is 1.39.
    // sumas reads the table afresh at each call, so it follows deletions made directly in the
    // file.
    f.exec("temp.mdb", "DELETE FROM factura WHERE rowid = (SELECT min(rowid) FROM factura)");
    s = sumas(f.dataDir());
    QVERIFY(qAbs(s.subtotal - 1.2) < 1e-9);
    QVERIFY(qAbs(s.total() - 1.39) < 1e-9);
    // A sum over no rows is null in SQL, and it has to come out as 0.
    f.exec("temp.mdb", "DELETE FROM factura");
    QCOMPARE(sumas(f.dataDir()).total(), 0.0);
}

void TstCompra::cashPurchaseOfTwoFeeds()
{
    FixtureFarm f;
    supplyFarm(f);
    // Maiz is 20 with 3.20 of VAT and Soya is 15 without, so the purchase comes to 38.20. The
    // checks below follow this one figure through the files.
    const Estado e = stage(f, {renglon("Alimentos", "Maiz", "10", "2", true), renglon("Alimentos", "Soya", "5", "3")});
    QVERIFY(!registra(f.dataDir(), e));

    // The quantity bought is added to the stock, 100 + 10, while the price is replaced by the one
    // just paid. Soya had neither, so its stock starts from 0 and ends at 5.
    QCOMPARE(f.value("alimentos.mdb", "SELECT num(Unidad) FROM Alimentos WHERE Codigo = 1").toDouble(), 110.0);
    QCOMPARE(f.value("alimentos.mdb", "SELECT num(Precio) FROM Alimentos WHERE Codigo = 1").toDouble(), 2.0);
    QCOMPARE(f.value("alimentos.mdb", "SELECT num(Unidad) FROM Alimentos WHERE Codigo = 2").toDouble(), 5.0);
    QCOMPARE(f.value("alimentos.mdb", "SELECT num(Precio) FROM Alimentos WHERE Codigo = 2").toDouble(), 3.0);

    auto contab = f.open("contab.mdb");
    // The local name hides the helper lines() for the rest of this function.
    const auto lines = contab->rows("SELECT cliente, numero, fecha, CODIGO, descripcion, cantidad, vunitario, vtotal, "
                                    "totalfactura, iva, nofactura FROM compra ORDER BY rowid");
    QCOMPARE(lines.size(), 2);
    // Joining a row into one text lets a single comparison check its columns together, and a
    // failure shows the whole row.
    const auto rowOf = [](const QSqlRecord& r) {
        QStringList out;
        for (int i = 0; i < r.count(); ++i)
            out << r.value(i).toString();
        return out.join(u'|');
    };
    // totalfactura repeats the total of the whole purchase, 38.2, on both lines, whereas vtotal
    // and iva belong to the line.
    QCOMPARE(rowOf(lines[0]), QStringLiteral("Agro Sur|16|2024-03-01|1|Maiz|10|2|20|38.2|3.2|4471"));
    QCOMPARE(rowOf(lines[1]), QStringLiteral("Agro Sur|16|2024-03-01|2|Soya|5|3|15|38.2|0|4471"));
    const auto head = contab->rows("SELECT NUMERO, fecha, cliente, totalfactura, items, totalcosto, diascredito, "
                                   "formadepago, fechavencimiento IS NULL FROM compraser");
    QCOMPARE(head.size(), 1);
    // In compraser the column items holds the VAT, 3.2, and totalcosto the amount before VAT, 35.
    // The final 1 means that a cash purchase has no due date.
    QCOMPARE(rowOf(head[0]), QStringLiteral("16|2024-03-01|Agro Sur|38.2|3.2|35|0|Contado|1"));
    // Posting moves the counter to the purchase's number, and a cash purchase leaves no entry
    // among the payables.
    QCOMPARE(contab->value("SELECT compra FROM last").toInt(), 16);
    QCOMPARE(contab->value("SELECT count(*) FROM ctasxpagar").toInt(), 0);

    auto actual = f.open("actual.mdb");
    const auto sup = actual->rows("SELECT saldo, Ultimaventa, Acumcompras FROM proveedores");
    // Cash does not change what is owed to the supplier, so the balance stays at 100. The
    // accumulated purchases grow by the total with VAT, 1000 + 38.2.
    QCOMPARE(rowOf(sup[0]), QStringLiteral("100|2024-03-01|1038.2"));
}

// The purchase counter lives in the one row of `last`: a purchase updates
// it, and writes it anew when the row is missing, never a second row.
void TstCompra::theCounterIsOneRow_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("the row is there") << false;
    QTest::newRow("the row is missing") << true;
}
void TstCompra::theCounterIsOneRow()
{
    QFETCH(bool, missing);
    FixtureFarm f;
    supplyFarm(f);
    if (missing)
        f.exec("contab.mdb", "DELETE FROM last");
    const Estado e = stage(f, {renglon("Alimentos", "Maiz", "10", "2")});
    QVERIFY(!registra(f.dataDir(), e));
    // With the row deleted there is no 15 left to count from, and still 16, the number on the
    // purchase, must be stored. Counting the rows catches an insert beside an existing row, which
    // max alone would hide.
    QCOMPARE(f.row("contab.mdb", "SELECT count(*), max(compra) FROM last"), (QVariantList{1, 16}));
}

void TstCompra::creditPurchaseOfTools()
{
    FixtureFarm f;
    supplyFarm(f);
    // On credit the same posting also writes a payable and raises the supplier's balance. Two
    // tools at 20 make 40, the figure to look for in the checks below.
    const Estado e = stage(f, {renglon("Inventario de herramientas", "Pala", "2", "20")}, true, "30");
    QVERIFY(!registra(f.dataDir(), e));
    // The stock goes from 2 to 4, and the price from 12.5 to the 20 just paid.
    QCOMPARE(f.value("Inventario.mdb", "SELECT Cantidad FROM Herramientas").toDouble(), 4.0);
    QCOMPARE(f.value("Inventario.mdb", "SELECT num(ValorUnit) FROM Herramientas").toDouble(), 20.0);
    auto contab = f.open("contab.mdb");
    const auto pay = contab->firstRow("SELECT numero, proveedor, fecha, fechavencimiento, valor, factura, saldo, "
                                      "Formadepago FROM ctasxpagar");
    QVERIFY(pay);
    QCOMPARE(pay->value(0).toInt(), 16);
    QCOMPARE(pay->value(1).toString(), QStringLiteral("Agro Sur"));
    QCOMPARE(pay->value(2).toString(), QStringLiteral("2024-03-01"));
    // The due date is the purchase date plus the days of credit: 1 March plus 30 days is 31 March.
    QCOMPARE(pay->value(3).toString(), QStringLiteral("2024-03-31"));
    QCOMPARE(pay->value(4).toDouble(), 40.0);
    QCOMPARE(pay->value(5).toString(), QStringLiteral("4471"));
    // A new payable is wholly unpaid, so its balance equals its value.
    QCOMPARE(pay->value(6).toDouble(), 40.0);
    QVERIFY(pay->value(7).isNull());
    // In SQL, joining texts with a null gives null, so this one comparison also fails if the days,
    // the form of payment or the due date were left empty.
    QCOMPARE(contab->value("SELECT diascredito || formadepago || fechavencimiento FROM compraser").toString(),
             QStringLiteral("30Credito2024-03-31"));
    // The balance grows by the credit, 100 + 40, and the accumulated purchases by the same 40, as
    // they would for cash.
    QCOMPARE(f.value("actual.mdb", "SELECT saldo FROM proveedores").toDouble(), 140.0);
    QCOMPARE(f.value("actual.mdb", "SELECT Acumcompras FROM proveedores").toDouble(), 1040.0);

    // With 0 days the due date is the purchase date.
    FixtureFarm g;
    supplyFarm(g);
    QVERIFY(!registra(g.dataDir(), stage(g, {renglon("Inventario de herramientas", "Pala", "1", "1")}, true, "0")));
    QCOMPARE(g.value("contab.mdb", "SELECT fechavencimiento FROM ctasxpagar").toString(), QStringLiteral("2024-03-01"));
}

namespace {

// Three units of feed at 0.3333 with 16% VAT, each its own line: each line is
// 0.33 with 0.05 of VAT, so the purchase is 0.99 + 0.15 = 1.14. The window's
// figures are left as a running sum would have them before rounding.
Estado threeThirds(const FixtureFarm& f)
{
    const Renglon r = renglon("Alimentos", "Maiz", "1", "0.3333", true);
    Estado e = stage(f, {r, r, r}, true, "30");
    // These texts replace the figures stage worked out, so they differ from the sums of the staged
    // lines. A posting or voucher that took them over would give itself away.
    e.subtotal = QStringLiteral("0.9999");
    e.iva = QStringLiteral("0.16");
    e.total = QStringLiteral("1.1601");
    return e;
}

}  // namespace

// The books take the sums of the lines, not the window's figures: the
// purchase, its lines' total, the payable and the supplier's figures.
void TstCompra::aPurchaseBooksTheSumOfItsLines()
{
    FixtureFarm f;
    supplyFarm(f);
    QVERIFY(!registra(f.dataDir(), threeThirds(f)));
    auto contab = f.open("contab.mdb");
    // Exact texts: a fuzzy comparison takes 1.1399 for 1.14.
    const auto text = [](const QVariant& v) { return num::text(v.toDouble()); };
    // The three lines carry their own 0.33 and 0.05, and beside them the total of the whole
    // purchase, 1.14.
    for (const QSqlRecord& r : contab->rows("SELECT vtotal, iva, totalfactura FROM compra"))
        QCOMPARE(text(r.value(0)) + "|" + text(r.value(1)) + "|" + text(r.value(2)), QStringLiteral("0.33|0.05|1.14"));
    const auto head = contab->firstRow("SELECT totalcosto, items, totalfactura FROM compraser");
    QCOMPARE(text(head->value(0)) + "|" + text(head->value(1)) + "|" + text(head->value(2)),
             QStringLiteral("0.99|0.15|1.14"));
    const auto owed = contab->firstRow("SELECT valor, saldo FROM ctasxpagar");
    QCOMPARE(text(owed->value(0)) + "|" + text(owed->value(1)), QStringLiteral("1.14|1.14"));
    // The supplier's figures grow by the rounded total: 100 + 1.14 owed and 1000 + 1.14 bought.
    const auto sup = f.open("actual.mdb")->firstRow("SELECT saldo, Acumcompras FROM proveedores");
    QCOMPARE(text(sup->value(0)) + "|" + text(sup->value(1)), QStringLiteral("101.14|1001.14"));
}

// The voucher's totals are the sums of the lines it prints.
void TstCompra::aVoucherAddsUpToTheCent()
{
    FixtureFarm f;
    supplyFarm(f);
    // Nothing is posted here: the voucher is made from the window's state and the lines still
    // staged in temp.mdb.
    const Estado e = threeThirds(f);
    const QStringList got = lines(textoVale(kHead, e, lineas(f.dataDir())));
    // Seven heading lines, six about the purchase (credit adds the due date) and five for the
    // rules and column titles come first, so the items start at index 18. Three items, a rule and
    // an empty line later, the totals start at 23.
    QCOMPARE(got.mid(18, 3), QStringList(3, "1             Maiz                     1       $0.33            $0.33"));
    QCOMPARE(got.mid(23, 3), (QStringList{tl("Subtotal: ", "$0.99"), tl("IVA     : ", "$0.15"),
                                          tl("Total   : ", "$1.14")}));
}

void TstCompra::twoLinesOfOneDrug()
{
    FixtureFarm f;
    supplyFarm(f);
    // Both lines name the same drug, so the second must build on the stock the first one left and
    // not on the figure from before the posting.
    const Estado e = stage(f, {renglon("Productos veterinarios", "Ivermectina", "10", "2"),
                               renglon("Productos veterinarios", "Ivermectina", "5", "2.50")});
    QVERIFY(!registra(f.dataDir(), e));
    // Only the first row of the name changes.
    QCOMPARE(f.value("droga.mdb", "SELECT num(Existencia) FROM Drogas WHERE Codigo = 7").toDouble(), 19.0);
    // 4 + 10 + 5 gives the stock of 19 above, and the price is the one of the later line, 2.50.
    QCOMPARE(f.value("droga.mdb", "SELECT num(Precio) FROM Drogas WHERE Codigo = 7").toDouble(), 2.5);
    QCOMPARE(f.value("droga.mdb", "SELECT num(Existencia) FROM Drogas WHERE Codigo = 8").toDouble(), 1.0);
    QCOMPARE(f.value("droga.mdb", "SELECT num(Precio) FROM Drogas WHERE Codigo = 8").toDouble(), 9.0);
    QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM compra").toInt(), 2);
}

void TstCompra::namesMatchTrimmedWithTheirCase()
{
    FixtureFarm f;
    supplyFarm(f);
    // This supplier differs from the real one by its case alone, so a match that ignores case
    // would book the purchase to the wrong row or to both.
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('agro sur', 0, 0)");
    Estado e = stage(f, {renglon("Alimentos", "Maiz", "10", "2"), renglon("Alimentos", "Soya", "1", "1")});
    // Renamed in the catalogue after the lines were staged: posted, no stock.
    f.exec("alimentos.mdb", "UPDATE Alimentos SET Nombre = 'MAIZ' WHERE Codigo = 1");
    // The leading blanks must not keep the supplier from being found.
    e.proveedor = QStringLiteral("  Agro Sur");
    QVERIFY(!registra(f.dataDir(), e));
    // Maiz no longer matches MAIZ, so its stock stays as it was, yet the purchase keeps both lines
    // and its full amount.
    QCOMPARE(f.value("alimentos.mdb", "SELECT Unidad FROM Alimentos WHERE Codigo = 1").toString(), QStringLiteral("100"));
    QCOMPARE(f.value("alimentos.mdb", "SELECT num(Unidad) FROM Alimentos WHERE Codigo = 2").toDouble(), 1.0);
    QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM compra").toInt(), 2);
    // 10 at 2 and 1 at 1 make 21, so 1000 becomes 1021. The line without a matching feed is
    // included in that amount.
    QCOMPARE(f.value("actual.mdb", "SELECT Acumcompras FROM proveedores WHERE Nombre = 'Agro Sur'").toDouble(), 1021.0);
    QCOMPARE(f.value("actual.mdb", "SELECT Acumcompras FROM proveedores WHERE Nombre = 'agro sur'").toDouble(), 0.0);
}

void TstCompra::postingRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("credito");
    QTest::addColumn<bool>("staged");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("no supplier") << "proveedor" << "" << false << true << "Por favor entre el proveedor";
    QTest::newRow("no invoice") << "factura" << "" << false << true << "Por favor entre en número de factura";
    // Dates are read day first, so this asks for month 13.
    QTest::newRow("no date") << "fecha" << "1/13/2024" << false << true << "Fecha Invalida";
    QTest::newRow("credit days") << "dias" << "treinta" << true << true << "Días de crédito incorrectos";
    // No field is changed here; the refusal comes from having staged nothing.
    QTest::newRow("no lines") << "" << "" << false << false << "No hay nada que facturar";
}

void TstCompra::postingRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, credito);
    QFETCH(bool, staged);
    QFETCH(QString, mensaje);
    FixtureFarm f;
    supplyFarm(f);
    Estado e = stage(f, staged ? QList<Renglon>{renglon("Alimentos", "Maiz", "1", "2")} : QList<Renglon>{}, credito,
                     "30");
    // An empty field name matches no branch and leaves the state as stage made it.
    if (field == "proveedor")
        e.proveedor = value;
    else if (field == "factura")
        e.factura = value;
    else if (field == "fecha")
        e.fecha = value;
    else if (field == "dias")
        e.dias = value;
    // Taken after staging and just before the posting, so the comparison isolates what the refused
    // posting did.
    const QString before = dumpPosted(f);
    const auto out = registra(f.dataDir(), e);
    QVERIFY(out);
    QCOMPARE(out->mensaje, mensaje);
    QCOMPARE(dumpPosted(f), before);

    // The same days on a cash purchase are not looked at.
    if (field == "dias") {
        e.credito = false;
        QVERIFY(!registra(f.dataDir(), e));
    }
}

void TstCompra::failureAtTheSupplierWritesNothing()
{
    FixtureFarm f;
    supplyFarm(f);
    // The farm's files are SQLite databases, so a trigger can make an update of the suppliers fail
    // on demand. A credit purchase has to update the supplier, and by failing there it must also
    // undo what was written to the accounts and the feed catalogue.
    f.exec("actual.mdb", "CREATE TRIGGER refuse BEFORE UPDATE ON proveedores BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const Estado e = stage(f, {renglon("Alimentos", "Maiz", "10", "2")}, true, "30");
    const QString before = dumpPosted(f);
    QVERIFY_THROWS_EXCEPTION(Failure, registra(f.dataDir(), e));
    QCOMPARE(dumpPosted(f), before);
    // The counter must not have moved either, so the same number is proposed for the next attempt.
    QCOMPARE(numeroPropuesto(f.dataDir()), QStringLiteral("16"));
}

// A purchase never carries a stock or the supplier's balance past what a
// farm can have: a drug at 90,000 and a purchase of 20,000 is refused, the
// files as they were; a purchase that stays within the bound passes.
void TstCompra::noStockOrBalancePastItsBound_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("vunitario");
    QTest::addColumn<bool>("credito");
    QTest::addColumn<QString>("mensaje");  // empty: posted
    // The expected text comes from the same helper for the drug, the feed and the tool, so the
    // rows check which item is named and not the wording itself.
    const QString drugPast = num::stockPastMost("Ivermectina");
    QTest::newRow("drug stock past the heaviest")
        << "UPDATE Drogas SET Existencia = '90000' WHERE Codigo = 7" << "Productos veterinarios" << "Ivermectina"
        << "20000" << "1" << false << drugPast;
    // 80,000 + 20,000 is exactly 100,000 and passes, so the bound itself is allowed. The feed row
    // goes over it by one, 99,999 + 2.
    QTest::newRow("drug stock up to the heaviest")
        << "UPDATE Drogas SET Existencia = '80000' WHERE Codigo = 7" << "Productos veterinarios" << "Ivermectina"
        << "20000" << "1" << false << "";
    QTest::newRow("feed stock past the heaviest")
        << "UPDATE Alimentos SET Unidad = '99999' WHERE Codigo = 1" << "Alimentos" << "Maiz" << "2" << "1" << false
        << num::stockPastMost("Maiz");
    QTest::newRow("tool stock past the heaviest")
        << "UPDATE Herramientas SET Cantidad = 100000 WHERE Codigo = 3" << "Inventario de herramientas" << "Pala"
        << "1" << "1" << false << num::stockPastMost("Pala");
    // 922337203685000 + 600 passes the bound of 922337203685477 by 123. The purchase has to be on
    // credit, since cash leaves the balance alone.
    QTest::newRow("supplier's balance past the currency")
        << "UPDATE proveedores SET saldo = 922337203685000" << "Alimentos" << "Maiz" << "1" << "600" << true
        << num::balancePastMost("Agro Sur");
    // The accumulated purchases grow with cash too, so this row needs no credit to reach the
    // bound.
    QTest::newRow("supplier's purchases past the currency")
        << "UPDATE proveedores SET Acumcompras = 922337203685000" << "Alimentos" << "Maiz" << "1" << "600" << false
        << "El acumulado de compras de Agro Sur pasaría de 922337203685477, más de lo que la moneda admite; no se "
           "registró nada.";
    QTest::newRow("supplier's purchases inf")
        << "UPDATE proveedores SET Acumcompras = 'inf'" << "Alimentos" << "Maiz" << "1" << "600" << false
        << "El acumulado de compras de Agro Sur guardado (inf) no es un valor válido; no se registró nada.";
    // 1e309 is more than a double can hold and is read as infinity, which is why the message shows
    // inf and not the stored text.
    QTest::newRow("supplier's balance 1e309 on credit")
        << "UPDATE proveedores SET saldo = '1e309'" << "Alimentos" << "Maiz" << "1" << "600" << true
        << "El saldo de Agro Sur guardado (inf) no es un valor válido; no se registró nada.";
    // A balance close to its bound must not block a cash purchase, because that purchase does not
    // add to it.
    QTest::newRow("cash purchase leaves the balance alone")
        << "UPDATE proveedores SET saldo = 922337203685000" << "Alimentos" << "Maiz" << "1" << "600" << false << "";
}

void TstCompra::noStockOrBalancePastItsBound()
{
    QFETCH(QString, setUp);
    QFETCH(QString, tipo);
    QFETCH(QString, item);
    QFETCH(QString, cantidad);
    QFETCH(QString, vunitario);
    QFETCH(bool, credito);
    QFETCH(QString, mensaje);
    FixtureFarm f;
    supplyFarm(f);
    const QString file = tipo == "Alimentos" ? "alimentos.mdb" : tipo == "Productos veterinarios" ? "droga.mdb"
                                                                                                  : "Inventario.mdb";
    // Updates of the suppliers go to the farm index; the others go to the catalogue that belongs
    // to the kind of purchase.
    f.exec(setUp.contains("proveedores") ? "actual.mdb" : file, setUp);
    const Estado e = stage(f, {renglon(tipo, item, cantidad, vunitario)}, credito, "30");
    const QString before = dumpPosted(f);
    if (mensaje.isEmpty()) {
        QVERIFY(!registra(f.dataDir(), e));
        // The files must have changed, or a posting that quietly did nothing would pass as
        // accepted.
        QVERIFY(dumpPosted(f) != before);
        return;
    }
    // A plain try block is used because the text of the failure is compared, not just its type. If
    // nothing is thrown, QFAIL ends the test.
    try {
        registra(f.dataDir(), e);
        QFAIL("the purchase was posted");
    } catch (const Failure& failure) {
        QCOMPARE(failure.text(), mensaje);
    }
    QCOMPARE(dumpPosted(f), before);
}

void TstCompra::voucherChecks_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("mensaje");
    // A total of 0.5 is treated like an empty one, while 1 is enough to print a voucher.
    QTest::newRow("half") << "0.5" << "30" << "No hay nada que facturar";
    QTest::newRow("empty") << "" << "30" << "No hay nada que facturar";
    QTest::newRow("one") << "1" << "30" << "";
    QTest::newRow("days") << "1" << "x" << "Días de crédito incorrectos";
}

void TstCompra::voucherChecks()
{
    QFETCH(QString, total);
    QFETCH(QString, dias);
    QFETCH(QString, mensaje);
    Estado e;
    e.numero = "16";
    e.fecha = "01/03/2024";
    e.proveedor = "Agro Sur";
    e.factura = "4471";
    // The purchase is on credit so that the days are looked at; registra ignores them for cash.
    e.credito = true;
    e.dias = dias;
    e.total = total;
    const auto out = revisaVale(e);
    QCOMPARE(out ? out->mensaje : QString(), mensaje);
    // The state still holds the bad total or days of its row, so the same message in the four rows
    // shows that the supplier is checked before them.
    e.proveedor.clear();
    QCOMPARE(revisaVale(e)->mensaje, QStringLiteral("Por favor entre el proveedor"));
}

void TstCompra::cashVoucher()
{
    FixtureFarm f;
    supplyFarm(f);
    const Estado e = stage(f, {renglon("Alimentos", "Maiz", "10", "2", true), renglon("Alimentos", "Soya", "5", "3")});
    const QStringList got = lines(textoVale(kHead, e, lineas(f.dataDir())));
    // The whole text is compared, empty lines included, because the position of the lines is part
    // of the printed form. A cash voucher shows the detail Efectivo after the form of payment and
    // has no line for a due date.
    const QStringList want = lines(kHead) .mid(0, 7) + QStringList{
        "Compra Número   :16",
        "Factura Número  :4471",
        "Fecha           :01/03/2024",
        "Proveedor       :Agro Sur",
        "Forma de pago   :Contado Efectivo",
        kRule, "",
        kHeading,
        kRule, "",
        "1             Maiz                    10       $2.00           $20.00",
        "2             Soya                     5       $3.00           $15.00",
        kRule, "",
        tl("Subtotal: ", "$35.00"),
        tl("IVA     : ", "$3.20"),
        tl("Total   : ", "$38.20"),
        kRule, "", ""};
    QCOMPARE(got, want);
}

void TstCompra::creditVoucher()
{
    FixtureFarm f;
    supplyFarm(f);
    const Estado e = stage(f, {renglon("Inventario de herramientas", "Pala", "2", "1500")}, true, "30");
    const QStringList got = lines(textoVale(kHead, e, lineas(f.dataDir())));
    // On credit the days replace the cash detail, and the due date adds a line. That moves the
    // items to index 18, one further than in the cash voucher.
    QCOMPARE(got.mid(11, 2), (QStringList{"Forma de pago   :Crédito a 30 Días", "Vencimiento     :31/03/2024"}));
    QCOMPARE(got[18], QStringLiteral("3             Pala                     2   $1,500.00        $3,000.00"));
    QCOMPARE(got[22], tl("IVA     : ", "$0.00"));
    QCOMPARE(got[23], tl("Total   : ", "$3,000.00"));
}

void TstCompra::wideFiguresPrintWhole()
{
    QCOMPARE(lineaItem("1", "Maiz", 1234.56, 2, 2469.12),
             QStringLiteral("1             Maiz                1234.56       $2.00        $2,469.12\r\n"));
    // Codes and descriptions keep their first characters; empty cells are blanks.
    QCOMPARE(lineaItem("123456789012345", "Concentrado de iniciacion", QVariant(), QVariant(), QVariant()),
             QStringLiteral("1234567890123 Concentrado de inici") + QString(35, u' ') + "\r\n");
    // 69 characters and the two of the line break.
    QCOMPARE(lineaItem(QVariant(), QVariant(), 1, 1, 1).size(), 71);
    // The amount's cell is 17 characters wide, after 10 for the label and 42 blanks. This amount
    // needs 23, so the line grows to 75.
    QCOMPARE(lineaTotal("Total   : ", "$123,456,789,012,345.00"),
             QStringLiteral("Total   : ") + QString(42, u' ') + "$123,456,789,012,345.00\r\n");
}

void TstCompra::reprintOfASupplyPurchase()
{
    FixtureFarm f;
    supplyFarm(f);
    QVERIFY(!registra(f.dataDir(),
                      stage(f, {renglon("Alimentos", "Maiz", "10", "2", true), renglon("Alimentos", "Soya", "5", "3")})));
    // The staged feeds are cleared by hand so that the second posting books the tool alone.
    f.exec("temp.mdb", "DELETE FROM factura");
    // stage gives the state the number 16 again, so two purchases now share one number and the
    // list shows it twice.
    QVERIFY(!registra(f.dataDir(), stage(f, {renglon("Inventario de herramientas", "Pala", "1", "7")}, true, "30")));
    QCOMPARE(compras(f.dataDir()), (QStringList{"16", "16"}));

    // The later row of a number is shown; the lines of both are printed.
    const auto shown = posteada(f.dataDir(), " 16");
    QVERIFY(shown);
    QCOMPARE(shown->pago, QStringLiteral("Credito"));
    // The second purchase and its line move to number 17. From here on number 16 stands for the
    // two feeds alone and its reprint can be compared in full.
    f.exec("contab.mdb", "UPDATE compraser SET NUMERO = 17 WHERE rowid = 2");
    f.exec("contab.mdb", "UPDATE compra SET numero = 17 WHERE CODIGO = '3'");
    const auto p = posteada(f.dataDir(), "16");
    // valor is the amount before VAT. The three texts are joined so that one comparison checks
    // them with their formatting.
    QCOMPARE(p->valor + p->iva + p->total, QStringLiteral("$35.00$3.20$38.20"));
    const QStringList got = lines(*reimpresion(f.dataDir(), kHead, "16", *p));
    // The reprint has a layout of its own: no invoice line, the days and the due date shown even
    // for cash, where the date stays empty, and a title between two rules. The items therefore
    // start at index 24.
    const QStringList want = lines(kHead).mid(0, 7) + QStringList{
        "Compra Número   :16",
        "Fecha           :01/03/2024",
        "Proveedor       :Agro Sur",
        "Forma de pago   :Contado",
        "Días crédito    :0",
        "Vencimiento     :",
        "", "",
        kRule, "",
        "                                 COMPRA            ", "",
        kRule, "",
        kHeading,
        kRule, "",
        "1             Maiz                    10       $2.00           $20.00",
        "2             Soya                     5       $3.00           $15.00",
        kRule, "",
        tl("Subtotal: ", "$35.00"),
        tl("IVA: ", "$3.20"),
        tl("Total compra", "$38.20"),
        kRule, "", ""};
    QCOMPARE(got, want);
    QCOMPARE(posteada(f.dataDir(), "17")->vencimiento, QStringLiteral("31/03/2024"));
}

void TstCompra::reprintOfAnAnimalPurchase()
{
    FixtureFarm f;
    // The purchase is written straight into the accounts, since this test is about printing and
    // not about posting.
    f.exec("contab.mdb", "INSERT INTO compraser (NUMERO, fecha, cliente, totalfactura, items, totalcosto, diascredito, "
                         "formadepago) VALUES (5, '2024-02-10', 'Cerdos SA', 900, 0, 900, 0, 'Contado')");
    // The amounts of the four lines add up to 2442.98, not to the 900 of the purchase row. The
    // totals expected at the end are $900.00, so the reprint takes them from compraser and does
    // not add up the lines. The fourth description ends in a blank and must still be printed as an
    // animal.
    f.exec("contab.mdb", "INSERT INTO compra (cliente, numero, fecha, CODIGO, descripcion, cantidad, vunitario, vtotal, "
                         "totalfactura, iva, nofactura) VALUES ('Cerdos SA', 5, '2024-02-10', ' 1', 'Animal No.', 25, 12,"
                         " 300, 900, 0, 'A1'), ('Cerdos SA', 5, '2024-02-10', ' 2', 'Animal No.', 50, 12, 600, 900, 0, 'A1'),"
                         " ('Cerdos SA', 5, '2024-02-10', ' 3', 'Animal No.', 105.125, 12, 1261.5, 900, 0, 'A1'),"
                         " ('Cerdos SA', 5, '2024-02-10', ' 4', 'Animal No. ', 23.4567, 12, 281.48, 900, 0, 'A1')");
    const auto p = posteada(f.dataDir(), "5");
    const QStringList got = lines(*reimpresion(f.dataDir(), kHead, "5", *p));
    QCOMPARE(got.mid(7, 3), (QStringList{"Compra Número   :5", "Fecha           :10/02/2024", "Proveedor       :Cerdos SA"}));
    // Kilos print as the voucher prints them: two decimals at most, the
    // line keeping its 69 characters.
    const QStringList items{" 1            Animal No.              25      $12.00          $300.00",
                            " 2            Animal No.              50      $12.00          $600.00",
                            " 3            Animal No.          105.13      $12.00        $1,261.50",
                            " 4            Animal No.           23.46      $12.00          $281.48"};
    QCOMPARE(got.mid(24, 4), items);
    for (const QString& item : items)
        QCOMPARE(item.size(), 69);
    // The voucher's own cells, code apart.
    QCOMPARE(lineaItem(" 3", "Animal No.", 105.125, 12, 1261.5, Cantidad::Kilos), items[2] + "\r\n");
    QCOMPARE(got.mid(30, 3), (QStringList{tl("Subtotal: ", "$900.00"),
                                          tl("IVA: ", "$0.00"),
                                          tl("Total compra", "$900.00")}));
}

void TstCompra::reprintWithNoLineAtAll()
{
    FixtureFarm f;
    QVERIFY(compras(f.dataDir()).isEmpty());
    f.exec("contab.mdb", "INSERT INTO compraser (NUMERO, fecha, cliente) VALUES (5, '2024-02-10', 'Cerdos SA')");
    // The purchase row exists, so posteada finds it, but with no lines there is nothing to reprint
    // and the answer is empty. An unknown number fails one step earlier, in posteada.
    QVERIFY(!reimpresion(f.dataDir(), kHead, "5", *posteada(f.dataDir(), "5")));
    QVERIFY(!posteada(f.dataDir(), "6"));
}

// No window is opened here, so the main without a GUI application is enough. The two functions
// defined after the .moc file are declared as slots in the class above and run like the rest.
QTEST_GUILESS_MAIN(TstCompra)
#include "tst_compra.moc"

// Staged lines that reach the posting with a figure no farm can have,
// whatever put it there, fail the posting: every file stays as it was.
void TstCompra::figuresNoFarmHasInTheLinesAreNotBooked_data()
{
    // The update is run on the staged lines after stage has worked out the window's figures. In
    // the first four rows the window therefore looks normal and only the lines are out of range.
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("total");  // the window's total; empty: the lines' own
    QTest::addColumn<QString>("dias");
    QTest::newRow("quantity past the most") << "UPDATE factura SET cantidad = 2147483648" << "" << "30";
    QTest::newRow("unit price past the currency") << "UPDATE factura SET vunitario = 1e308" << "" << "30";
    QTest::newRow("line total past the currency") << "UPDATE factura SET vtotal = 1e20" << "" << "30";
    // The line's amount is exactly at the bound of 922337203685477 and acceptable by itself; the
    // VAT of 100 takes the sum over it.
    QTest::newRow("lines adding past the currency")
        << "UPDATE factura SET vtotal = 922337203685477, iva = 100" << "" << "30";
    // The window's own total is not what is booked: the lines' sum is.
    QTest::newRow("window's total past the currency") << "" << "922337203685478" << "30";
    // 1e308 is still a number to a parser, but no calendar date lies that many days ahead.
    QTest::newRow("credit days with no date") << "" << "" << "1e308";
}

void TstCompra::figuresNoFarmHasInTheLinesAreNotBooked()
{
    QFETCH(QString, update);
    QFETCH(QString, total);
    QFETCH(QString, dias);
    FixtureFarm f;
    supplyFarm(f);
    // 10 at 2 without VAT: the lines are worth 20 until the row's update changes them. Credit
    // makes the payable and the days of credit part of the test.
    Estado e = stage(f, {renglon("Alimentos", "Maiz", "10", "2")}, true, "30");
    if (!update.isEmpty())
        f.exec("temp.mdb", update);
    if (!total.isEmpty())
        e.total = total;
    e.dias = dias;
    // A feed purchase writes to the accounts, the suppliers and the feed catalogue, so these three
    // files are compared.
    const QString before = lotinputs::dump(f.path("contab.mdb")) + lotinputs::dump(f.path("actual.mdb")) +
                           lotinputs::dump(f.path("alimentos.mdb"));
    // Read after the update, so it is the sum of the lines as the posting will find them. The name
    // hides the helper lines() in this function.
    const double lines = f.value("temp.mdb", "SELECT sum(vtotal + iva) FROM factura").toDouble();
    // Refused by the checks or failed by the posting: either way nothing is booked.
    bool refused = false;
    try {
        // A refusal and a Failure both count as refused, so the checks may move between the two
        // without breaking the test.
        refused = registra(f.dataDir(), e).has_value();
    } catch (const Failure&) {
        refused = true;
    }
    // This condition picks out the one row where neither the lines nor the days were touched, and
    // there the posting has to succeed.
    if (update.isEmpty() && dias == QLatin1String("30")) {
        // Only the window's figure was hostile: the lines are booked as they are.
        QVERIFY(!refused);
        // The payable must show the lines' 20 and nothing of the huge total in the window.
        QCOMPARE(f.value("contab.mdb", "SELECT valor FROM ctasxpagar").toDouble(), lines);
        return;
    }
    QVERIFY(refused);
    QCOMPARE(lotinputs::dump(f.path("contab.mdb")) + lotinputs::dump(f.path("actual.mdb")) +
                 lotinputs::dump(f.path("alimentos.mdb")),
             before);
}
