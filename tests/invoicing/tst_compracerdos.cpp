// The purchase of animals without its window: staging animals one by one and
// by range, the totals, the posting that makes the new lot, and the voucher.
#include <QDir>
#include <QTest>

#include "compracerdos.h"
#include "failure.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "lotinputs.h"
#include "numbers.h"

using namespace compracerdos;

namespace {

// Separator as wide as the voucher: 69 characters, the width at which its rows and its total line
// normally end.
const QString kRule(69, u'_');
// Heading handed to valeAnimales, which the voucher must repeat unchanged at its top. Its two
// CRLF-ended lines take indexes 0 and 1 when a test splits the printed text.
const QString kHead = QStringLiteral("    \r\nGranja\r\n");

// Purchase header used for each staged line. The date is typed day first, so 01/03/2024 must come
// back from the tables as 2024-03-01. The invoice number 4471 is deliberately unlike the purchase
// number 16, so a mix-up of the two shows.
Cabecera cabecera()
{
    return {QStringLiteral("Agro Sur"), QStringLiteral("4471"), QStringLiteral("01/03/2024")};
}

// Opening figures that the posting tests add to: the supplier starts with saldo 100 and
// Acumcompras 1000, and the last purchase number is 15, which makes the next purchase number 16,
// as estado() has it. Call it before registra in a test that checks the books.
void farmWithSupplier(const FixtureFarm& f)
{
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 100, 1000)");
    f.exec("contab.mdb", "UPDATE last SET compra = 15");
}

// The window's state as registra and valeAnimales receive it. Supplier, invoice and date repeat
// those of cabecera(), so staged lines and posting agree. The total is free text, because one test
// passes a figure that differs from the staged lines. The 30 days of credit matter for the due
// date: 2024-03-01 plus 30 days is 2024-03-31.
Estado estado(const QString& total, bool credito = false)
{
    Estado e;
    e.numero = QStringLiteral("16");
    e.fecha = QStringLiteral("01/03/2024");
    e.proveedor = QStringLiteral("Agro Sur");
    e.factura = QStringLiteral("4471");
    e.credito = credito;
    e.dias = credito ? QStringLiteral("30") : QString();
    e.detalle = QStringLiteral("Efectivo");
    e.total = total;
    return e;
}

// Staged numbers in the order they were inserted, as exact text. The leading blank that a range
// puts before a number is kept, so callers can tell " 10" from "10".
QStringList codigos(const FixtureFarm& f)
{
    QStringList out;
    auto c = f.open("temp.mdb");
    for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT codigo FROM factura ORDER BY rowid")))
        out << r.value(0).toString();
    return out;
}

// The table name is joined into the SQL as it stands, so pass only fixed names from the tests.
int count(const FixtureFarm& f, const QString& file, const QString& table)
{
    return f.value(file, QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Each test that touches the databases builds its own FixtureFarm, so none depends on
// what another staged or posted, and their order doesn't matter.
class TstCompraCerdos : public QObject {
    Q_OBJECT
private slots:
    // Cases for the pure numbering, with no database. The expected texts fix the format too: a
    // number of zero or more gets a leading blank, while a negative one has its sign in that
    // place.
    void rangeNumbers_data()
    {
        QTest::addColumn<double>("inicio");
        QTest::addColumn<double>("incremento");
        QTest::addColumn<double>("cuenta");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("upwards") << 10.0 << 5.0 << 3.0 << QStringList{" 10", " 15", " 20"};
        QTest::newRow("negative step") << 10.0 << -2.0 << 3.0 << QStringList{" 10", " 8", " 6"};
        // The count is cut down, not rounded: 2.9 gives two numbers, and 0.5 in the next row gives
        // none.
        QTest::newRow("fractional count") << 1.0 << 1.0 << 2.9 << QStringList{" 1", " 2"};
        QTest::newRow("count below one") << 1.0 << 1.0 << 0.5 << QStringList{};
        // 1, 0, -1: the numbering itself lets a range go below zero. It is the staging that
        // refuses such numbers, as numbersNoLotKeeps checks.
        QTest::newRow("through zero") << 1.0 << -1.0 << 3.0 << QStringList{" 1", " 0", "-1"};
    }
    void rangeNumbers()
    {
        QFETCH(double, inicio);
        QFETCH(double, incremento);
        QFETCH(double, cuenta);
        QFETCH(QStringList, codigos);
        QStringList got;
        // Joins the two steps that a range goes through: rango works out the numbers as doubles
        // and codigoRango turns each into its stored text.
        for (double n : rango(inicio, incremento, cuenta))
            got << codigoRango(n);
        QCOMPARE(got, codigos);
    }

    // The staging calls return a refusal or nothing, so a negated result means the lines were
    // accepted. The arguments after the header are count, start, step, weight and price.
    void rangeStagesLinesAndTotals()
    {
        FixtureFarm f;
        // Three animals from 10 in steps of 5, each of 20 kilos at 300. The price is for the whole
        // animal, so the price per kilo is 300 / 20 = 15.
        QVERIFY(!agregaRango(f.dataDir(), cabecera(), "3", "10", "5", "20", "300"));
        QCOMPARE(codigos(f), (QStringList{" 10", " 15", " 20"}));
        QCOMPARE(f.value("temp.mdb", "SELECT vunitario FROM factura").toDouble(), 15.0);
        QCOMPARE(f.value("temp.mdb", "SELECT descripcion FROM factura").toString(), QStringLiteral(" 10"));
        const Totales t = totales(f.dataDir());
        // 3 x 20 = 60 kilos and 3 x 300 = 900, so the purchase as a whole also comes to 15 per
        // kilo.
        QCOMPARE(t.peso, 60.0);
        QCOMPARE(t.total, 900.0);
        QCOMPARE(t.porKilo(), 15.0);

        // Every line, of a range or of one animal, keeps the supplier's own
        // invoice number, not the purchase number.
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "7", "25", "100"));
        // DISTINCT folds the four staged lines into one supplier, invoice and date. If one line
        // differed in any of the three, a second group would be joined on and the text would no
        // longer match.
        QCOMPARE(f.value("temp.mdb", "SELECT group_concat(cliente || '|' || numero || '|' || fecha, ' ') FROM "
                                     "(SELECT DISTINCT cliente, numero, fecha FROM factura)")
                     .toString(),
                 QStringLiteral("Agro Sur|4471|2024-03-01"));
    }

    // Each case starts from animal 7 and a range 20, 21 staged; the attempt is refused whole.
    void refusals_data()
    {
        // The six texts in args have fixed positions whichever call is used. A single animal reads
        // only number, weight, price and date, so its start and step stay empty. The control is
        // the name of the field the refusal points at.
        QTest::addColumn<bool>("range");
        QTest::addColumn<QStringList>("args");  // number/count, start, step, weight, price, date
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("control");
        const QString d = QStringLiteral("01/03/2024");
        // Duplicates are found by the number's value, not its text: "07" and " 7" both clash with
        // the staged "7".
        QTest::newRow("07 after 7") << false << QStringList{"07", "", "", "30", "100", d}
                                    << "Este animal ya lo agregó" << "Text8";
        QTest::newRow("blank 7 after 7") << false << QStringList{" 7", "", "", "30", "100", d}
                                         << "Este animal ya lo agregó" << "Text8";
        // The range would be 19, 20, 21. Number 19 is free but 20 and 21 are already staged, and
        // the whole range is refused, so 19 must not be left behind.
        QTest::newRow("overlapping range") << true << QStringList{"3", "19", "1", "30", "100", d}
                                           << "En el rango entrado ya existen animales" << "Text8";
        QTest::newRow("weight 0") << false << QStringList{"8", "", "", "0", "100", d} << "Cantidad Invalida" << "Text4";
        QTest::newRow("range weight 0") << true << QStringList{"2", "1", "1", "0", "100", d} << "Cantidad Invalida"
                                        << "Text4";
        // An animal number that is no number gets the same message and field as a bad weight. The
        // refusal "Número de animal equivocado" is for text that does read as a number but lies
        // outside the limits.
        QTest::newRow("number not numeric") << false << QStringList{"x", "", "", "30", "100", d}
                                            << "Cantidad Invalida" << "Text4";
        // A zero step is refused here because the count is 2, which would repeat the same number.
        // With a count of 1 it is accepted; see stepZeroWithOneAnimalIsAccepted.
        QTest::newRow("step 0") << true << QStringList{"2", "1", "0", "30", "100", d}
                                << "Entre un incremento en la numeración" << "Text10";
        QTest::newRow("count missing") << true << QStringList{"", "1", "1", "30", "100", d}
                                       << "Entre un número de animales a agregar" << "Text6";
        QTest::newRow("start missing") << true << QStringList{"2", "", "1", "30", "100", d}
                                       << "Entre un número inicial" << "Text9";
        // Has the form of a date but names a day that February doesn't have, so checking the
        // pattern alone would let it through.
        QTest::newRow("bad date") << false << QStringList{"8", "", "", "30", "100", "31/02/2024"} << "Fecha Invalida"
                                  << "Text1";
        QTest::newRow("range bad date") << true << QStringList{"2", "1", "1", "30", "100", "x"} << "Fecha Invalida"
                                        << "Text1";
    }
    void refusals()
    {
        QFETCH(bool, range);
        QFETCH(QStringList, args);
        QFETCH(QString, mensaje);
        QFETCH(QString, control);
        FixtureFarm f;
        // Staged first so that the duplicate and overlap cases have something to clash with. Both
        // calls must be accepted, or the refusals below would prove nothing.
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "7", "30", "100"));
        QVERIFY(!agregaRango(f.dataDir(), cabecera(), "2", "20", "1", "30", "100"));
        const QStringList before = codigos(f);
        Cabecera h = cabecera();
        // Only the date of the header varies between cases; the last of the six args replaces it.
        h.fecha = args[5];
        const auto r = range ? agregaRango(f.dataDir(), h, args[0], args[1], args[2], args[3], args[4])
                             : agregaAnimal(f.dataDir(), h, args[0], args[3], args[4]);
        QVERIFY(r);
        QCOMPARE(r->mensaje, mensaje);
        QCOMPARE(r->control, control);
        // Comparing the whole list in order, not just its length, also catches a line that was
        // replaced or a range that was staged in part.
        QCOMPARE(codigos(f), before);
    }

    // An animal's number no lot keeps (past 100,000,000, below 0, or no
    // figure at all) is refused by the staging, alone or in a range.
    void numbersNoLotKeeps_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<QString>("numero");  // the number, or the range's start
        QTest::addColumn<QString>("control");
        // Takes from the shared list of awkward figures just those that read as a number yet fall
        // outside 0 to 100,000,000. Text that isn't a number is skipped because it is refused with
        // another message. The test is written as "inside the limits, skip", so a value that
        // compares false with both, such as NaN, stays in as a case.
        for (const auto& [name, text] : hostile::kilos()) {
            const double v = num::leading(text);
            if (!num::isNumber(text) || (v >= 0 && v <= 100000000))
                continue;
            QTest::addRow("animal %s", name) << false << text << "Text8";
            QTest::addRow("range from %s", name) << true << text << "Text9";
        }
        QTest::newRow("animal one past the largest") << false << "100000001" << "Text8";
        // The start itself is within the limits: with a count of 3 and a step of 1 the range is
        // 99999999, 100000000, 100000001, and only the last is too large. The check therefore has
        // to cover each number of the range, though the refusal points at the start field.
        QTest::newRow("range running past the largest") << true << "99999999" << "Text9";
        QTest::newRow("animal below 0") << false << "-1" << "Text8";
    }
    void numbersNoLotKeeps()
    {
        QFETCH(bool, range);
        QFETCH(QString, numero);
        QFETCH(QString, control);
        // Nothing is staged beforehand, so an empty table afterwards shows that not even the valid
        // first numbers of a range were kept.
        FixtureFarm f;
        const auto r = range ? agregaRango(f.dataDir(), cabecera(), "3", numero, "1", "30", "100")
                             : agregaAnimal(f.dataDir(), cabecera(), numero, "30", "100");
        QVERIFY(r);
        QCOMPARE(r->mensaje, QString("Número de animal equivocado"));
        QCOMPARE(r->control, control);
        QVERIFY(codigos(f).isEmpty());
    }

    // The posting books no animal under such a number, whatever was staged.
    void postingRefusesNumbersNoLotKeeps()
    {
        FixtureFarm f;
        farmWithSupplier(f);
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "5", "25", "100"));
        // The staging would refuse this number, so it is written straight into the table after a
        // valid line was accepted. This way registra's own check is the one tested.
        f.exec("temp.mdb", "UPDATE factura SET codigo = '1e308'");
        // Taken after the setup and before the posting, so any difference later comes from
        // registra. Both the farm's and the accounting database must stay the same, and no lot
        // file may appear in "Lotes".
        const QString before = lotinputs::dump(f.path("actual.mdb")) + lotinputs::dump(f.path("contab.mdb"));
        const Resultado r = registra(f.dataDir(), estado("100"), "25");
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, QString("Número de animal equivocado"));
        QCOMPARE(lotinputs::dump(f.path("actual.mdb")) + lotinputs::dump(f.path("contab.mdb")), before);
        QCOMPARE(QDir(f.path("Lotes")).entryList(QDir::Files).size(), 0);
    }

    // With one animal the step is never applied, so 0 does no harm; two animals with step 0 are
    // refused in refusals().
    void stepZeroWithOneAnimalIsAccepted()
    {
        FixtureFarm f;
        QVERIFY(!agregaRango(f.dataDir(), cabecera(), "1", "4", "0", "30", "100"));
        QCOMPARE(codigos(f), QStringList{" 4"});
    }

    // Totals are read from the staged lines at each call, so a line removed directly from the
    // table drops out with no further step. Deleting the third animal leaves 3 + 7 = 10 kilos and
    // 100 + 50 = 150, the sum of the prices per animal.
    void deleteRebuildsTotalAsSumOfPrices()
    {
        FixtureFarm f;
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "1", "3", "100"));
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "2", "7", "50"));
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "3", "11", "10"));
        f.exec("temp.mdb", "DELETE FROM factura WHERE rowid = (SELECT max(rowid) FROM factura)");
        const Totales t = totales(f.dataDir());
        QCOMPARE(t.peso, 10.0);
        QCOMPARE(t.total, 150.0);
        f.exec("temp.mdb", "DELETE FROM factura");
        // With no lines the weight is zero, and the price per kilo must come out as 0 instead of
        // the result of a division by zero.
        QCOMPARE(totales(f.dataDir()).porKilo(), 0.0);
    }

    // Follows one credit purchase through all the places registra writes: the payable, the
    // purchase lines and their heading, the counters, the supplier, the index of lots and the new
    // lot's own file.
    void creditPurchaseCreatesLotFromLastCode()
    {
        FixtureFarm f;
        farmWithSupplier(f);
        // With no freed code to reuse, the new lot has to take the last code plus one: 12 becomes
        // 13.
        f.exec("actual.mdb", "DELETE FROM deleted");
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 12");
        // Two animals of 20 kilos at 300 and one of 40 at 200: 80 kilos and 800 in all, the
        // figures given to registra below. The range stores " 1" and " 2" while the single animal
        // stays "9" as typed, and both forms must reach the books and the lot unchanged.
        QVERIFY(!agregaRango(f.dataDir(), cabecera(), "2", "1", "1", "20", "300"));
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "9", "40", "200"));
        const Resultado r = registra(f.dataDir(), estado("800", true), "80");
        QVERIFY(!r.rechazo);
        QCOMPARE(r.lote.code, 13);
        QCOMPARE(r.animales, 3);
        QCOMPARE(r.lote.path, f.lotPath(13));

        // A credit purchase owes its full value at first, so valor and saldo are both 800. The due
        // date is the purchase date plus the 30 days.
        QCOMPARE(f.row("contab.mdb", "SELECT numero, proveedor, valor, factura, saldo, fechavencimiento FROM ctasxpagar"),
                 (QVariantList{16, "Agro Sur", 800, "4471", 800, "2024-03-31"}));
        auto contab = f.open("contab.mdb");
        QStringList lines;
        for (const QSqlRecord& x : contab->rows(
                 "SELECT CODIGO, descripcion, cantidad, vtotal, iva, totalfactura FROM compra ORDER BY rowid"))
            lines << QStringList{x.value(0).toString(), x.value(1).toString(), x.value(2).toString(),
                                 x.value(3).toString(), x.value(4).toString(), x.value(5).toString()}
                         .join(u'|');
        // Each line has its own weight and price, but totalfactura repeats the total of the whole
        // invoice on all of them.
        QCOMPARE(lines, (QStringList{" 1|Animal No.|20|300|0|800", " 2|Animal No.|20|300|0|800",
                                     "9|Animal No.|40|200|0|800"}));
        QCOMPARE(f.row("contab.mdb", "SELECT NUMERO, totalfactura, items, totalcosto, formadepago FROM compraser"),
                 (QVariantList{16, 800, 0, 800, "Credito"}));
        QCOMPARE(f.value("contab.mdb", "SELECT compra FROM last").toInt(), 16);
        // Credit raises both supplier figures by 800: the balance from 100 to 900 and the
        // accumulated purchases from 1000 to 1800.
        QCOMPARE(f.row("actual.mdb", "SELECT saldo, Acumcompras, Ultimaventa FROM proveedores"),
                 (QVariantList{900, 1800, "2024-03-01"}));
        QCOMPARE(f.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 13);
        // The index row must point at the file that was really created and carry the number of
        // animals, since this is what ties code 13 to its lot.
        QCOMPARE(f.row("actual.mdb", "SELECT archivo, NumeroCerdos, Activo, FechaInicia FROM Lotesb WHERE Codigo = 13"),
                 (QVariantList{f.lotPath(13), 3, 1, "2024-03-01"}));

        const QString lot = f.lotPath(13);
        QCOMPARE(f.row(lot, "SELECT Lote, Nocerdos, fechainicio, fuente, pesolote, flete, chups FROM Configuracion"),
                 (QVariantList{13, 3, "2024-03-01", "Compra No. 16", 80, 0, 0}));
        // 800 / 3 has no exact value in binary or in decimals, hence the comparison with a
        // tolerance.
        QVERIFY(qFuzzyCompare(f.value(lot, "SELECT costoxcerdo FROM Configuracion").toDouble(), 800.0 / 3));
        auto c = f.open(lot);
        QStringList days;
        for (const QSqlRecord& x : c->rows("SELECT Fecha, lote, Alimento, Ali02, Ali07 FROM Alimxdia1 ORDER BY rowid"))
            days << QStringList{x.value(0).toString(), x.value(1).toString(), x.value(2).toString(),
                                x.value(3).toString(), x.value(4).toString()}
                        .join(u'|');
        // The feed rows start on the purchase date and go on one day at a time, each with the
        // lot's code. Alimento reads as empty text, while the numbered columns checked here hold
        // "Ninguno".
        QCOMPARE(days, (QStringList{"2024-03-01|13||Ninguno|Ninguno", "2024-03-02|13||Ninguno|Ninguno",
                                    "2024-03-03|13||Ninguno|Ninguno"}));
        QStringList animals;
        for (const QSqlRecord& x :
             c->rows("SELECT Numero, Activo, PesoInicial, FechaLlegada, Costoacum, PrecioAnimal FROM Animales ORDER BY rowid")) {
            // Each animal enters the lot at the average cost, 800 / 3, and not at its own price:
            // the one bought at 200 carries the same cost as those bought at 300.
            QVERIFY(qFuzzyCompare(x.value(4).toDouble(), 800.0 / 3));
            QVERIFY(qFuzzyCompare(x.value(5).toDouble(), 800.0 / 3));
            animals << QStringList{x.value(0).toString(), x.value(1).toString(), x.value(2).toString(),
                                   x.value(3).toString()}
                           .join(u'|');
        }
        QCOMPARE(animals, (QStringList{" 1|1|20|2024-03-01", " 2|1|20|2024-03-01", "9|1|40|2024-03-01"}));
        QStringList weighings;
        for (const QSqlRecord& x : c->rows("SELECT Numero, Peso, Fecha FROM Pesos ORDER BY rowid"))
            weighings << QStringList{x.value(0).toString(), x.value(1).toString(), x.value(2).toString()}.join(u'|');
        // The purchase weight is also booked as each animal's first weighing, dated on the
        // purchase day.
        QCOMPARE(weighings, (QStringList{" 1|20|2024-03-01", " 2|20|2024-03-01", "9|40|2024-03-01"}));
    }

    // The counterpart to the credit purchase: a cash payment and a lot code that is reused instead
    // of newly counted.
    void cashPurchaseTakesFreedCode()
    {
        FixtureFarm f;
        farmWithSupplier(f);
        f.exec("actual.mdb", "DELETE FROM deleted");
        // Of the freed codes 3 and 7 the posting takes 3, which is both the lowest and the first
        // inserted; this case doesn't tell the two rules apart.
        f.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (3)");
        f.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (7)");
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 12");
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "5", "25", "100"));
        const Resultado r = registra(f.dataDir(), estado("100"), "25");
        QVERIFY(!r.rechazo);
        QCOMPARE(r.lote.code, 3);
        QVERIFY(QFile::exists(f.lotPath(3)));
        // Cash leaves no payable, and below the supplier's saldo stays at 100 while Acumcompras
        // still grows by 100 to 1100.
        QCOMPARE(count(f, "contab.mdb", "ctasxpagar"), 0);
        // Only the code that was used leaves the freed list. The last code stays at 12 because no
        // new one was drawn from it.
        QCOMPARE(f.value("actual.mdb", "SELECT group_concat(codigo) FROM deleted").toString(), QStringLiteral("7"));
        QCOMPARE(f.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 12);
        QCOMPARE(f.row("actual.mdb", "SELECT saldo, Acumcompras FROM proveedores"), (QVariantList{100, 1100}));
        QCOMPARE(f.value(f.lotPath(3), "SELECT count(*) FROM Animales").toInt(), 1);
    }

    // Another lot's file lies under the freed code in "Lotes", with no index
    // row (as an older copy of the lots' disk leaves one): the purchase goes
    // on under the next code, and that file and the freed code stay as they
    // were.
    void aLotFileWithNoIndexRowIsPassedOver()
    {
        FixtureFarm f;
        farmWithSupplier(f);
        f.exec("actual.mdb", "DELETE FROM deleted");
        f.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (4)");
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 12");
        // The template copied under code 4 makes a real lot file, and the animal added next marks
        // it as holding data that must not be lost.
        QVERIFY(QFile::copy(f.path("Lote.mdb"), f.lotPath(4)));
        f.exec(f.lotPath(4), "INSERT INTO Animales (Numero) VALUES ('33')");
        QFile stray(f.lotPath(4));
        QVERIFY(stray.open(QIODevice::ReadOnly));
        // The bytes are kept, not just the rows, so any write to the stray file shows. It is
        // closed before the posting so that this test holds no handle on it meanwhile.
        const QByteArray strayBytes = stray.readAll();
        stray.close();
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "5", "25", "100"));

        const Resultado r = registra(f.dataDir(), estado("100"), "25");
        QVERIFY(!r.rechazo);
        // Code 4 was free by the list but its file was in the way, so the lot takes 12 + 1 = 13
        // and the last code moves on with it.
        QCOMPARE(r.lote.code, 13);
        QCOMPARE(f.row("actual.mdb", "SELECT archivo, NumeroCerdos FROM Lotesb WHERE Codigo = 13"),
                 (QVariantList{f.lotPath(13), 1}));
        QCOMPARE(f.value(f.lotPath(13), "SELECT group_concat(Numero) FROM Animales").toString(), QString("5"));
        QCOMPARE(f.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 13);
        QCOMPARE(f.value("actual.mdb", "SELECT group_concat(codigo) FROM deleted").toString(), QString("4"));
        QVERIFY(stray.open(QIODevice::ReadOnly));
        QVERIFY(stray.readAll() == strayBytes);
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Lotesb WHERE Codigo = 4").toInt(), 0);
    }

    // None of these may touch a file: refusals before the posting, failures inside it.
    void nothingWrittenOnRefusalOrFailure_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("no line") << "empty";
        QTest::newRow("animal rows clash in the new lot") << "clash";
        QTest::newRow("template missing") << "template";
    }
    // registra reports trouble in two ways, and both must leave no trace: a refusal comes back in
    // the result, while a failure during the posting is thrown as Failure.
    void nothingWrittenOnRefusalOrFailure()
    {
        QFETCH(QString, caso);
        FixtureFarm f;
        farmWithSupplier(f);
        f.exec("actual.mdb", "DELETE FROM deleted");
        f.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (4)");
        // Written directly into the table because agregaAnimal would refuse the second number as a
        // duplicate.
        if (caso == "clash") {
            // Two staged numbers the lot keeps as one animal: the posting fails at the animals.
            f.exec("temp.mdb", "INSERT INTO factura (codigo, cantidad, vunitario, vtotal) VALUES ('1', 10, 1, 10)");
            f.exec("temp.mdb", "INSERT INTO factura (codigo, cantidad, vunitario, vtotal) VALUES (' 1', 10, 1, 10)");
        } else if (caso != "empty") {
            QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "1", "10", "10"));
        }
        // Removed before the snapshot is taken, so the missing template is part of the starting
        // state and not counted as a change.
        if (caso == "template")
            QVERIFY(QFile::remove(f.path("Lote.mdb")));
        const QString before = lotinputs::snapshot(f);
        if (caso == "empty") {
            const Resultado r = registra(f.dataDir(), estado("0"), "0");
            QVERIFY(r.rechazo);
            QCOMPARE(r.rechazo->mensaje, QStringLiteral("No hay nada que facturar"));
        } else {
            try {
                registra(f.dataDir(), estado("20", true), "20");
                QFAIL("the posting went through");
            } catch (const Failure&) {
            }
        }
        QCOMPARE(lotinputs::snapshot(f), before);
    }

    // Three animals of 30 kilos at 33.3333 and one of 40 at 50.556: each line's price is kept
    // to the cent (33.33, 50.56) with its price per kilo whole, and the books,
    // the new lot's costs and the voucher take the sum of the lines (150.55),
    // not the window's figure.
    void theBooksTakeTheSumOfTheLines()
    {
        FixtureFarm f;
        farmWithSupplier(f);
        f.exec("actual.mdb", "DELETE FROM deleted");
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 12");
        QVERIFY(!agregaRango(f.dataDir(), cabecera(), "3", "1", "1", "30", "33.3333"));
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "9", "40", "50.556"));
        // The cents are settled line by line at staging: 3 x 33.33 + 50.56 = 150.55. Rounding only
        // the final sum of the typed prices would give 150.56.
        QCOMPARE(f.value("temp.mdb", "SELECT group_concat(vtotal, ' ') FROM factura").toString(),
                 QStringLiteral("33.33 33.33 33.33 50.56"));
        // The price per kilo comes from the rounded price and is itself not rounded: 50.56 / 40 =
        // 1.264, which the voucher prints as $1.26. The fourth row is the single animal, staged
        // after the range of three.
        QCOMPARE(f.value("temp.mdb", "SELECT vunitario FROM factura WHERE rowid = 4").toDouble(), 50.56 / 40);
        QCOMPARE(num::text(totales(f.dataDir()).total), QStringLiteral("150.55"));

        const Estado e = estado("150.5555", true);  // a stale running figure
        const QStringList printed = valeAnimales(kHead, e, compra::lineas(f.dataDir())).split("\r\n");
        // For this credit purchase the four animals are at indexes 13 to 16 of the split text,
        // followed by the rule and an empty line, which puts the total at 19. A change in the
        // heading lines moves all of these.
        QCOMPARE(printed.mid(13, 4),
                 (QStringList{"Animal No.     1                      30       $1.11           $33.33",
                              "Animal No.     2                      30       $1.11           $33.33",
                              "Animal No.     3                      30       $1.11           $33.33",
                              "Animal No.    9                       40       $1.26           $50.56"}));
        // The 10 characters of the label, 52 blanks and the 7 of the amount make 69, the width of
        // the rule. The amount is the sum of the lines although the state passed in says 150.5555.
        QCOMPARE(printed.value(19), "Total   : " + QString(52, u' ') + "$150.55");

        // The weight is 3 x 30 + 40 = 130 kilos. The state still carries the stale total, so the
        // checks below show which figure registra books.
        const Resultado r = registra(f.dataDir(), e, "130");
        QVERIFY(!r.rechazo);
        // Exact texts: a fuzzy comparison takes 150.5555 for 150.55.
        const auto text = [](const QVariant& v) { return num::text(v.toDouble()); };
        auto contab = f.open("contab.mdb");
        QStringList lines;
        for (const QSqlRecord& x : contab->rows("SELECT vtotal, totalfactura FROM compra ORDER BY rowid"))
            lines << text(x.value(0)) + "|" + text(x.value(1));
        QCOMPARE(lines, (QStringList{"33.33|150.55", "33.33|150.55", "33.33|150.55", "50.56|150.55"}));
        const auto head = contab->firstRow("SELECT totalfactura, totalcosto, items FROM compraser");
        QCOMPARE(text(head->value(0)) + "|" + text(head->value(1)) + "|" + text(head->value(2)),
                 QStringLiteral("150.55|150.55|0"));
        const auto owed = contab->firstRow("SELECT valor, saldo FROM ctasxpagar");
        QCOMPARE(text(owed->value(0)) + "|" + text(owed->value(1)), QStringLiteral("150.55|150.55"));
        const auto sup = f.open("actual.mdb")->firstRow("SELECT saldo, Acumcompras FROM proveedores");
        // The opening figures plus the sum of the lines: 100 + 150.55 and 1000 + 150.55.
        QCOMPARE(text(sup->value(0)) + "|" + text(sup->value(1)), QStringLiteral("250.55|1150.55"));
        // The cost per animal also starts from the sum of the lines, shared among four animals,
        // and isn't rounded to the cent: 150.55 / 4 = 37.6375.
        QCOMPARE(f.value(r.lote.path, "SELECT costoxcerdo FROM Configuracion").toDouble(), 150.55 / 4);
        QCOMPARE(f.value(r.lote.path, "SELECT max(Costoacum) FROM Animales").toDouble(), 150.55 / 4);
    }

    // Checks the full voucher of a cash purchase, with figures chosen to strain the columns.
    void animalVoucher()
    {
        FixtureFarm f;
        // The weight 100.375 prints as 100.38, and the price per kilo, 100 / 100.375 or about
        // 0.996, prints as $1.00.
        QVERIFY(!agregaAnimal(f.dataDir(), cabecera(), "7", "100.375", "100"));
        // At one kilo the price per kilo equals the price, so the large amount lands in both
        // columns. It is too wide for the first of them, and the row runs past the usual 69
        // characters instead of losing digits.
        QVERIFY(!agregaRango(f.dataDir(), cabecera(), "1", "12", "1", "1", "123456789"));
        const QString t = valeAnimales(kHead, estado("123456889"), compra::lineas(f.dataDir()));
        const QString e = kHead + QStringLiteral("Compra Número   :16\r\n") + QStringLiteral("Factura Número  :4471\r\n")
                          + QStringLiteral("Fecha           :01/03/2024\r\n") + QStringLiteral("Proveedor       :Agro Sur\r\n")
                          + QStringLiteral("Forma de pago   :Contado Efectivo\r\n") + kRule + "\r\n\r\n"
                          + compra::titulos() + "\r\n" + kRule + "\r\n\r\n"
                          // The weight as kilos in its six characters.
                          + "Animal No.    7                   100.38       $1.00          $100.00\r\n"
                          + "Animal No.     12                      1 $123,456,789.00  $123,456,789.00\r\n" + kRule
                          + "\r\n\r\n" + "Total   :                                             $123,456,889.00\r\n"
                          + kRule + "\r\n\r\n";
        // Compared as lists of lines, so that a mismatch is reported by the index of the line that
        // differs and not as one long text.
        QCOMPARE(t.split("\r\n"), e.split("\r\n"));
    }
};

// Runs the class without a GUI application, which is enough because no window is opened. The moc
// file included after it is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TstCompraCerdos)
#include "tst_compracerdos.moc"
