// The reports over a range of dates: the range block they share, the
// receivables and payables by state, line for line.
#include <QTest>

#include "accountreports.h"
#include "fixture.h"

using namespace accountreports;

namespace {

const QString kContab = QStringLiteral("contab.mdb");
const QDate kToday(2024, 3, 15);
const QString kHeader = QStringLiteral("    \r\nGranja\r\n900-1\r\nTel.555\r\nCalle 1\r\nRionegro,Colombia\r\n\r\n");

QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }
QString sp(int n) { return QString(n, u' '); }

void addAccount(FixtureFarm& f, const QString& table, const QString& partnerField, int numero, const QString& partner,
                const QVariant& fecha, const QVariant& vence, const QVariant& valor, const QVariant& saldo)
{
    f.exec(kContab,
           QStringLiteral("INSERT INTO %1 (numero, %2, fecha, fechavencimiento, valor, saldo) VALUES (?,?,?,?,?,?)")
               .arg(table, partnerField),
           {numero, partner, fecha, vence, valor, saldo});
}

// Rows due yesterday and today, balances positive, 0, empty and negative,
// one without a date and one before the month.
void receivableRows(FixtureFarm& f)
{
    auto add = [&](int n, const QString& who, const QVariant& fecha, const QVariant& vence, const QVariant& valor,
                   const QVariant& saldo) { addAccount(f, "ctasxcobrar", "cliente", n, who, fecha, vence, valor, saldo); };
    add(1, "Ana", "2024-03-01", "2024-03-14", 100, 10);
    add(2, "Beto", "2024-03-15", "2024-03-15", 200, 20);
    add(3, "Comercializadora del Oriente", "2024-03-03", "2024-03-14", 12345678901234.0, 0);
    add(4, "Dora", "2024-03-04", "2024-03-10", 400, QVariant());
    add(5, "Eva", "2024-03-05", "2024-03-01", 500, -5);
    add(6, "Fito", QVariant(), "2024-03-01", 60, 60);
    add(7, "Gil", "2024-02-15", "2024-03-01", 70, 70);
}

const Range kMarch{"01/03/2024", "15/03/2024"};

QString head(const Accounts& a, const QString& dateLine)
{
    const QString rule(71, u'_');
    return kHeader + lines({rule, "", a.title, dateLine, rule, "", a.heading, rule});
}

QString foot(const QString& totals)
{
    const QString rule(71, u'_');
    return lines({rule, totals, rule});
}

const QString kMarchLine = sp(18) + "Desde: 01/03/2024 Hasta : 15/03/2024";

}  // namespace

class TstAccountReports : public QObject {
    Q_OBJECT
private slots:
    // The range block: the default "Desde" is the first of the month in the
    // program's date format, the date line, the bounds refused in order.
    void rangeBlock()
    {
        QCOMPARE(defaultDesde(QDate(2025, 11, 30)), QString("01/11/2025"));
        QCOMPARE(defaultDesde(kToday), QString("01/03/2024"));
        QCOMPARE(dateLine({"", ""}), QString(" Hasta : Todos"));
        QCOMPARE(dateLine({"", "15/03/2024"}), QString(" Hasta : 15/03/2024"));
        QCOMPARE(dateLine({"1/3/2024", ""}), sp(18) + "Desde: 1/3/2024 Hasta : Todos");
        QCOMPARE(dateLine(kMarch), kMarchLine);
        QCOMPARE(checkRange({"", ""}), std::nullopt);
        QCOMPARE(checkRange(kMarch), std::nullopt);
        const Refusal bad1{"Fecha invalida", "Text1"};
        const Refusal bad2{"Fecha invalida", "Text2"};
        QCOMPARE(checkRange({" ", "x"}), std::optional<Refusal>(bad1));
        QCOMPARE(checkRange({"", "32/01/2024"}), std::optional<Refusal>(bad2));
    }

    // Each state over the same rows: due yesterday is overdue, due today is
    // not; 0 and empty balances are paid; a negative balance and a row
    // without a date are never listed.
    void states()
    {
        FixtureFarm f;
        receivableRows(f);
        const Accounts& a = receivables();

        Built b = accountsReport(f.dataDir(), a, kHeader, stateOf("Por cobrar"), kMarch, kToday);
        QVERIFY(b.message.isEmpty());
        QCOMPARE(b.text, head(a, kMarchLine) +
                             lines({"1    01/03/24 14/03/24 Ana" + sp(17) + sp(10) + "$100" + sp(11) + "$10",
                                    "2    15/03/24 15/03/24 Beto" + sp(16) + sp(10) + "$200" + sp(11) + "$20"}) +
                             foot("Totales:" + sp(45) + "$300" + sp(11) + "$30"));
        QCOMPARE(b.text.section("\r\n", 15, 15).size(), 71);

        b = accountsReport(f.dataDir(), a, kHeader, stateOf("Vencidas"), kMarch, kToday);
        QCOMPARE(b.text, head(a, kMarchLine) +
                             lines({"1    01/03/24 14/03/24 Ana" + sp(17) + sp(10) + "$100" + sp(11) + "$10"}) +
                             foot("Totales:" + sp(45) + "$100" + sp(11) + "$10"));

        // A figure wider than its cell prints whole; a name keeps its first 20.
        b = accountsReport(f.dataDir(), a, kHeader, stateOf("Pagadas"), kMarch, kToday);
        QCOMPARE(b.text, head(a, kMarchLine) +
                             lines({"3    03/03/24 14/03/24 Comercializadora de $12,345,678,901,234" + sp(12) + "$0",
                                    "4    04/03/24 10/03/24 Dora" + sp(16) + sp(10) + "$400" + sp(14)}) +
                             foot("Totales:" + sp(30) + "$12,345,678,901,634" + sp(12) + "$0"));

        // Without bounds the row before the month is listed, the dateless one not.
        b = accountsReport(f.dataDir(), a, kHeader, State::Open, {"", ""}, kToday);
        QCOMPARE(b.text.count("\r\n7    15/02/24"), 1);
        QVERIFY(!b.text.contains("Fito"));
        QVERIFY(b.text.contains(" Hasta : Todos\r\n"));
    }

    // Bounds are days included, compared as dates; a range after its end,
    // or holding rows of other states only, lists nothing.
    void bounds()
    {
        FixtureFarm f;
        receivableRows(f);
        const Accounts& a = receivables();
        Built b = accountsReport(f.dataDir(), a, kHeader, State::Open, {"15/03/2024", "15/03/2024"}, kToday);
        QVERIFY(b.text.contains("\r\n2    15/03/24"));
        QVERIFY(!b.text.contains("\r\n1    "));
        b = accountsReport(f.dataDir(), a, kHeader, State::Open, {"2/3/2024", "1/3/2024"}, kToday);
        QCOMPARE(b.text, QString());
        QCOMPARE(b.message, QString("No hay cuentas por cobrar en ese rango de fechas"));
        QVERIFY(!b.closes);
        b = accountsReport(f.dataDir(), a, kHeader, State::Overdue, {"15/03/2024", ""}, kToday);
        QCOMPARE(b.message, QString("No hay cuentas por cobrar en ese rango de fechas"));
    }

    // An empty table closes the window before the bounds are looked at; a
    // refused bound builds nothing.
    void emptyTableAndRefusal()
    {
        FixtureFarm f;
        Built b = accountsReport(f.dataDir(), payables(), kHeader, State::Open, {"x", ""}, kToday);
        QVERIFY(b.closes);
        QCOMPARE(b.message, QString("No hay cuentas por pagar"));
        QCOMPARE(b.refusal, std::nullopt);
        addAccount(f, "ctasxpagar", "proveedor", 9, "Molinos", "2024-03-02", "2024-04-01", 1500.5, 1500.5);
        b = accountsReport(f.dataDir(), payables(), kHeader, State::Open, {"01/03/2024", "x"}, kToday);
        QCOMPARE(b.refusal->box, QString("Text2"));
        QCOMPARE(b.text, QString());
        b = accountsReport(f.dataDir(), payables(), kHeader, State::Paid, kMarch, kToday);
        QCOMPARE(b.message, QString("No hay cuentas por pagar en ese rango de fechas"));
    }

    // The payables report: its title, heading and partner column.
    void payablesReport()
    {
        FixtureFarm f;
        addAccount(f, "ctasxpagar", "proveedor", 9, "Molinos", "2024-03-02", "2024-04-01", 1500.5, -1);
        addAccount(f, "ctasxpagar", "proveedor", 10, "Molinos", "2024-03-02", "2024-04-01", 1500.5, 1500.5);
        const Built b = accountsReport(f.dataDir(), payables(), kHeader, State::Open, kMarch, kToday);
        QCOMPARE(payables().title, sp(24) + "CUENTAS POR PAGAR" + sp(29));
        QCOMPARE(b.text, head(payables(), kMarchLine) +
                             lines({"10   02/03/24 01/04/24 Molinos" + sp(13) + sp(8) + "$1,501" + sp(8) + "$1,501"}) +
                             foot("Totales:" + sp(43) + "$1,501" + sp(8) + "$1,501"));
    }

    // The sales listing: a 1910.4-kilo invoice prints the kilos that fit its
    // cell, a loss prints with a minus sign, a row before the range is left out.
    void salesListing()
    {
        FixtureFarm f;
        QCOMPARE(listingReport(f.dataDir(), Listing::Sales, kHeader, {"x", ""}).message,
                 QString("No hay facturas archivadas"));
        const QString sql = "INSERT INTO facturaser (numero, fecha, CLIENTE, items, Totalfactura, totalcosto) "
                            "VALUES (?,?,?,?,?,?)";
        f.exec(kContab, sql, {101, "2024-03-05", "Comercializadora Oriente", 1910.4, 3000, 3500});
        f.exec(kContab, sql, {102, "2024-03-15", "Ana", 47.6, 1200, 800});
        f.exec(kContab, sql, {103, "2024-02-01", "Beto", 100, 500, 100});
        const QString rule(74, u'_');
        Built b = listingReport(f.dataDir(), Listing::Sales, kHeader, kMarch);
        QCOMPARE(b.text,
                 kHeader + lines({rule, "", sp(24) + "RELACION DE VENTAS" + sp(28), kMarchLine, rule, "",
                                  "NO    FECHA      CLIENTE    KILOS       VALOR        COSTO      UTILIDAD ", rule,
                                  "101  05/03/24 Comercializad 1910" + sp(8) + "$3,000" + sp(8) + "$3,500" + sp(9) +
                                      "-$500",
                                  "102  15/03/24 Ana" + sp(10) + " 47.6" + sp(8) + "$1,200" + sp(10) + "$800" + sp(10) +
                                      "$400",
                                  rule, "Totales:" + sp(19) + "1,958" + sp(8) + "$4,200" + sp(8) + "$4,300" + sp(9) + "-$100",
                                  rule}));
        // Every line keeps the exact layout.
        QCOMPARE(b.text.section("\r\n", 15, 15).size(), 74);
        QCOMPARE(b.text.section("\r\n", 16, 16).size(), 74);
        b = listingReport(f.dataDir(), Listing::Sales, kHeader, {"16/03/2024", ""});
        QCOMPARE(b.message, QString("No hay facturas en ese rango de fechas"));
        QCOMPARE(listingReport(f.dataDir(), Listing::Sales, kHeader, {"", "x"}).refusal->box, QString("Text2"));
    }

    // The sales listing's KILOS cell keeps its five characters: the kilos
    // with the most decimals, two at most, that fit, trailing zeros dropped;
    // only a whole number wider than the cell prints whole and pushes its
    // line on. The client's cell is never run into.
    void salesListingKilos()
    {
        FixtureFarm f;
        const QString sql = "INSERT INTO facturaser (numero, fecha, CLIENTE, items, Totalfactura, totalcosto) "
                            "VALUES (?,?,?,?,?,?)";
        const QList<std::pair<QVariant, QString>> kilos = {
            {369.375, "369.4"},         {69.9999999999999, "   70"}, {23.3333333333333, "23.33"},
            {1910.4, " 1910"},          {"46.50", " 46.5"},          {123456, "123456"},
        };
        for (int i = 0; i < kilos.size(); ++i)
            f.exec(kContab, sql, {i + 1, "2024-03-05", "Carnes del Valle", kilos[i].first, 100, 80});
        const QString values = sp(10) + "$100" + sp(11) + "$80" + sp(11) + "$20";
        const QStringList got = listingReport(f.dataDir(), Listing::Sales, kHeader, kMarch).text.split("\r\n");
        // A figure filling its cell keeps a blank after the client, who gives
        // up a letter for it.
        for (int i = 0; i < kilos.size(); ++i) {
            const QString client = kilos[i].second.startsWith(' ') ? "Carnes del Va" : "Carnes del V ";
            QCOMPARE(got[15 + i], QString::number(i + 1) + "    05/03/24 " + client + kilos[i].second + values);
        }
        // The kilos total stays a whole figure.
        QCOMPARE(got[22], "Totales:" + sp(17) + "125,876" + sp(10) + "$600" + sp(10) + "$480" + sp(10) + "$120");
    }

    // The purchase listing: subtotal, VAT and total; a purchase of animals
    // shows $0 of VAT.
    void purchaseListing()
    {
        FixtureFarm f;
        QCOMPARE(listingReport(f.dataDir(), Listing::Purchases, kHeader, kMarch).message,
                 QString("No hay compras archivadas"));
        const QString sql = "INSERT INTO compraser (NUMERO, fecha, cliente, totalcosto, items, totalfactura) "
                            "VALUES (?,?,?,?,?,?)";
        f.exec(kContab, sql, {7, "2024-03-10", "Molinos", 1000, 190, 1190});
        f.exec(kContab, sql, {8, "2024-03-11", "Ganadería", 5000, 0, 5000});
        const QString rule(74, u'_');
        const Built b = listingReport(f.dataDir(), Listing::Purchases, kHeader, {"", ""});
        QCOMPARE(b.text,
                 kHeader + lines({rule, "", sp(24) + "RELACION DE COMPRAS" + sp(27), " Hasta : Todos", rule, "",
                                  "NO    FECHA   PROVEEDOR         SUBTOTAL          IVA         TOTAL", rule,
                                  "7    10/03/24 Molinos" + sp(6) + sp(8) + "$1,000" + sp(10) + "$190" + sp(8) + "$1,190",
                                  "8    11/03/24 Ganadería" + sp(4) + sp(8) + "$5,000" + sp(12) + "$0" + sp(8) + "$5,000",
                                  rule, "Totales:" + sp(28) + "6,000" + sp(10) + "$190" + sp(8) + "$6,190", rule}));
    }
};

QTEST_GUILESS_MAIN(TstAccountReports)
#include "tst_account_reports.moc"
