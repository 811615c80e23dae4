// The nutrient balance of a lot's feeding over a range of days: quantities,
// slot feeds, nutrient amounts, totals, percentages and shares, and the rows
// its charts are drawn from.
#include <QTest>

#include "fixture.h"
#include "failure.h"
#include "nutrientes.h"
#include "nutrifixture.h"

using namespace nutricion;
using nutrifixture::kDay1;

namespace {

using Day = QPair<QString, QVariant>;
using Days = QList<Day>;

std::array<bool, kSlots> allSlots()
{
    std::array<bool, kSlots> on;
    on.fill(true);
    return on;
}

Balance sumOver(const FixtureFarm& farm, const QString& file, const QDate& from, const QDate& to,
                const std::array<bool, kSlots>& ticked = allSlots())
{
    return SumaNutrientes(farm.dataDir(), file, from, to, ticked, designNames());
}

QStringList quantities(const Balance& b)
{
    QStringList out;
    for (const auto& q : b.quantity)
        out << plain(q);
    return out;
}

QStringList totals(const Balance& b)
{
    QStringList out;
    for (double t : b.total)
        out << plain(t);
    return out;
}

QStringList percentages(const Balance& b)
{
    QStringList out;
    for (int n = 0; n < kNutrients; ++n)
        out << percent(b.percentage(n));
    return out;
}

}  // namespace

class TstNutrientes : public QObject {
    Q_OBJECT
private slots:
    // The balance of the two-feed lot over several ranges and slot choices.
    void balance_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("slot2");
        QTest::addColumn<QStringList>("quantity");  // slots 1 and 2
        QTest::addColumn<QStringList>("names");     // slots 1 and 2
        QTest::addColumn<QStringList>("total");
        QTest::addColumn<QStringList>("percentage");
        const QDate d1 = kDay1, d3 = kDay1.addDays(2), d4 = kDay1.addDays(3);
        // 400 of Inicio take the name of the last day, found blanks and case
        // aside; 200 of Engorde; Inicio's empty fibre counts 0.
        QTest::newRow("full range") << d1 << d4 << true << QStringList{"400", "200"}
                                    << QStringList{" inicio ", "Engorde"} << QStringList{"104", "28", "64", "28", "10"}
                                    << QStringList{"17.33", "4.67", "10.67", "4.67", "1.67"};
        QTest::newRow("one day") << d3 << d3 << true << QStringList{"100", "100"}
                                 << QStringList{"Inicio", "Engorde"} << QStringList{"32", "9", "22", "10", "5"}
                                 << QStringList{"16.", "4.5", "11.", "5.", "2.5"};
        // One slot alone: its percentages are its feed's own contents.
        QTest::newRow("slot 2 unticked") << d1 << d4 << false << QStringList{"400", ""}
                                         << QStringList{" inicio ", "Alimento 2"}
                                         << QStringList{"80", "20", "40", "16", "0"}
                                         << QStringList{"20.", "5.", "10.", "4.", "0."};
        // Slot 2 holds no quantity on the last day: it counts on no day.
        QTest::newRow("last day") << d4 << d4 << true << QStringList{"100", ""}
                                  << QStringList{" inicio ", "Alimento 2"} << QStringList{"20", "5", "10", "4", "0"}
                                  << QStringList{"20.", "5.", "10.", "4.", "0."};
        QTest::newRow("ends inside the range") << d1.addDays(1) << d3 << true << QStringList{"200", "150"}
                                               << QStringList{"Inicio", "Engorde"}
                                               << QStringList{"58", "16", "38", "17", "7.5"}
                                               << QStringList{"16.57", "4.57", "10.86", "4.86", "2.14"};
    }
    void balance()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, slot2);
        QFETCH(QStringList, quantity);
        QFETCH(QStringList, names);
        QFETCH(QStringList, total);
        QFETCH(QStringList, percentage);
        FixtureFarm farm;
        const QString file = nutrifixture::twoFeedsLot(farm);
        auto ticked = allSlots();
        ticked[1] = slot2;
        const Balance b = sumOver(farm, file, from, to, ticked);
        QCOMPARE(quantities(b).mid(0, 2), quantity);
        QCOMPARE(quantities(b).mid(2), QStringList(5, QString()));
        QCOMPARE((QStringList{b.names[0], b.names[1]}), names);
        QCOMPARE(b.names[6], QStringLiteral("Alimento 7"));
        QCOMPARE(totals(b), total);
        QCOMPARE(percentages(b), percentage);
        QVERIFY(b.enough());
    }

    // Each slot's amounts are its quantity times its feed's contents.
    void amountsPerSlot()
    {
        FixtureFarm farm;
        const QString file = nutrifixture::twoFeedsLot(farm);
        const Balance b = sumOver(farm, file, kDay1, kDay1.addDays(3));
        QCOMPARE(b.amounts[0], std::optional<Amounts>(Amounts{80, 20, 40, 16, 0}));
        QCOMPARE(b.amounts[1], std::optional<Amounts>(Amounts{24, 8, 24, 12, 10}));
        // "Alimento 3" is no feed of the catalogue.
        QCOMPARE(b.amounts[2], std::nullopt);
        QCOMPARE(b.Q, 600.0);
    }

    // The slot's feed is the one of its last counted day, whatever its
    // quantity, and its contents apply to all the slot's quantity.
    void slotFeed_data()
    {
        QTest::addColumn<Days>("days");  // slot 1 of each day
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("protein");
        QTest::newRow("A then B") << QList<Day>{{"Engorde", 300}, {"Inicio", 100}} << "Inicio" << "400" << "80";
        QTest::newRow("0 on the last day") << QList<Day>{{"Inicio", 300}, {"Engorde", 0}} << "Engorde" << "300"
                                           << "36";
        QTest::newRow("empty on the last day")
            << QList<Day>{{"Inicio", 300}, {"Engorde", QVariant()}} << "Inicio" << "300" << "60";
        QTest::newRow("blank text quantity")
            << QList<Day>{{"Inicio", 300}, {"Engorde", "  "}} << "Inicio" << "300" << "60";
        QTest::newRow("not in the catalogue") << QList<Day>{{"Inicio", 300}, {"Cebada", 100}} << "Cebada" << "400"
                                              << "";
        QTest::newRow("apostrophe in the name")
            << QList<Day>{{"Maíz d'Oro", 50}} << "Maíz d'Oro" << "50" << "5";
        QTest::newRow("accented name, other case")
            << QList<Day>{{"MAÍZ D'ORO", 50}} << "MAÍZ D'ORO" << "50" << "5";
        QTest::newRow("no slot named") << QList<Day>{{QString(), 10}} << "" << "10" << "";
    }
    void slotFeed()
    {
        QFETCH(Days, days);
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, protein);
        FixtureFarm farm;
        const QString file = farm.addLot(9, kDay1, 4);
        nutrifixture::addFeed(farm, "Inicio", {"20", "5", "10", "4", ""});
        nutrifixture::addFeed(farm, "Engorde", {"12", "4", "12", "6", "5"});
        nutrifixture::addFeed(farm, "Maíz d'Oro", {"10", "", "", "", ""});
        for (int d = 0; d < days.size(); ++d)
            nutrifixture::addDay(farm, 9, kDay1.addDays(d), {days[d]});
        const Balance b = sumOver(farm, file, kDay1, kDay1.addDays(days.size()));
        QCOMPARE(b.names[0], name);
        QCOMPARE(plain(b.quantity[0]), quantity);
        QCOMPARE(b.amounts[0] ? plain((*b.amounts[0])[Proteina]) : QString(), protein);
        QCOMPARE(b.Q, b.quantity[0].value_or(0));
    }

    // Below 1 of feed in all there is nothing to show; 1 is enough.
    void enoughFeed_data()
    {
        QTest::addColumn<QVariantList>("quantities");
        QTest::addColumn<bool>("enough");
        QTest::newRow("0.5") << QVariantList{0.5} << false;
        QTest::newRow("exactly 1") << QVariantList{1} << true;
        QTest::newRow("0.5 and 0.5 in two slots") << QVariantList{0.5, 0.5} << true;
        QTest::newRow("only empty quantities") << QVariantList{QVariant(), QVariant()} << false;
        QTest::newRow("only zeros") << QVariantList{0, 0} << false;
    }
    void enoughFeed()
    {
        QFETCH(QVariantList, quantities);
        QFETCH(bool, enough);
        FixtureFarm farm;
        const QString file = farm.addLot(9, kDay1, 4);
        QList<QPair<QString, QVariant>> feed;
        for (const QVariant& q : quantities)
            feed << qMakePair(QStringLiteral("Ninguno"), q);
        nutrifixture::addDay(farm, 9, kDay1, feed);
        QCOMPARE(sumOver(farm, file, kDay1, kDay1).enough(), enough);
    }

    // The range is every dated row's day, rows without quantities included;
    // rows whose day is no date take no part anywhere.
    void feedingRange()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(9, kDay1, 4);
        QCOMPARE(nutricion::feedingRange(file).has_value(), false);
        nutrifixture::addDay(farm, 9, kDay1.addDays(5), {{"Ninguno", QVariant()}});
        nutrifixture::addDay(farm, 9, kDay1.addDays(2), {{"Inicio", 10}});
        farm.exec(file, "INSERT INTO Alimxdia1 (Fecha, Alimento, cantidad) VALUES ('no es fecha', 'Inicio', 99)");
        farm.exec(file, "INSERT INTO Alimxdia1 (Fecha, Alimento, cantidad) VALUES ('01/02/2024', 'Inicio', 1)");
        const auto range = nutricion::feedingRange(file);
        QVERIFY(range);
        QCOMPARE(range->first, kDay1.addDays(2));
        QCOMPARE(range->last, QDate(2024, 2, 1));  // a day typed dd/MM/yyyy reads as a date
        const Balance b = sumOver(farm, file, range->first, range->last);
        QCOMPARE(plain(b.quantity[0]), QStringLiteral("11"));
    }

    // A lot file that is not there is a failure, not an empty balance.
    void missingLotFile()
    {
        FixtureFarm farm;
        QVERIFY_THROWS_EXCEPTION(Failure, nutricion::feedingRange(farm.lotPath(77)));
        QVERIFY_THROWS_EXCEPTION(Failure, sumOver(farm, farm.lotPath(77), kDay1, kDay1));
    }

    // The balance chart: five rows in the catalogue's order, the captions
    // with their blanks, at most two decimals shown and all kept in the value.
    void balanceChartRows()
    {
        FixtureFarm farm;
        const QString file = nutrifixture::twoFeedsLot(farm);
        const auto full = balanceChart(sumOver(farm, file, kDay1, kDay1.addDays(3)));
        QCOMPARE(full.size(), 5);
        QCOMPARE(full[0].text, QStringLiteral("Proteina:    17.33%"));
        QCOMPARE(full[1].text, QStringLiteral("Grasas:      4.67%"));
        QCOMPARE(full[2].text, QStringLiteral("Humedad: 10.67%"));
        QCOMPARE(full[3].text, QStringLiteral("Ceniza:      4.67%"));
        QCOMPARE(full[4].text, QStringLiteral("Fibra:         1.67%"));
        QCOMPARE(full[0].value, 104 * (100.0 / 600));
        // A whole percentage keeps its decimal point.
        const QDate d3 = kDay1.addDays(2);
        QCOMPARE(balanceChart(sumOver(farm, file, d3, d3))[0], (ChartRow{"Proteina:    16.%", 16}));
    }

    // Two slots, 300 of protein 20 and 100 of protein 12: 18 %. A feed not
    // in the catalogue lowers every percentage.
    void balanceChartMixes()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(9, kDay1, 4);
        nutrifixture::addFeed(farm, "A", {"20", "0", "0", "0", "0"});
        nutrifixture::addFeed(farm, "B", {"12", "0", "0", "0", "0"});
        nutrifixture::addDay(farm, 9, kDay1, {{"A", 300}, {"B", 100}});
        QCOMPARE(balanceChart(sumOver(farm, file, kDay1, kDay1))[0].value, 18.0);
        nutrifixture::addDay(farm, 9, kDay1.addDays(1), {{"A", QVariant()}, {"B", QVariant()}, {"Cebada", 400}});
        QCOMPARE(balanceChart(sumOver(farm, file, kDay1, kDay1.addDays(1)))[0].value, 9.0);
    }

    // Each slot's share of each nutrient: the seven add up to 100; a slot
    // without amounts has 0; a nutrient of total 0 gives every slot 0.
    void shares()
    {
        FixtureFarm farm;
        const QString file = nutrifixture::twoFeedsLot(farm);
        const Balance b = sumOver(farm, file, kDay1, kDay1.addDays(3));
        const auto protein = shareChart(b, Proteina);
        QCOMPARE(protein.size(), 7);
        QCOMPARE(protein[0].text, QStringLiteral(" inicio :  76.92%"));
        QCOMPARE(protein[1].text, QStringLiteral("Engorde:  23.08%"));
        QCOMPARE(protein[2], (ChartRow{"Alimento 3:  0.%", 0}));
        double sum = 0;
        for (const ChartRow& r : protein)
            sum += r.value;
        QCOMPARE(sum, 100.0);
        // Inicio has no fibre: Engorde brings all of it.
        QCOMPARE(shareChart(b, Fibra)[1], (ChartRow{"Engorde:  100.%", 100}));
        QCOMPARE(shareChart(b, Fibra)[0].value, 0.0);

        // On the last day only Inicio counts, and it has no fibre at all.
        const QDate d4 = kDay1.addDays(3);
        const Balance last = sumOver(farm, file, d4, d4);
        QCOMPARE(shareChart(last, Cenizas)[0].value, 100.0);
        for (const ChartRow& r : shareChart(last, Fibra))
            QCOMPARE(r.value, 0.0);
        QCOMPARE(shareChart(last, Fibra)[0].text, QStringLiteral(" inicio :  0.%"));
    }

    // The same feed in two slots: two rows of the same name, each its share.
    void sameFeedInTwoSlots()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(9, kDay1, 4);
        nutrifixture::addFeed(farm, "Engorde", {"12", "4", "12", "6", "5"});
        nutrifixture::addDay(farm, 9, kDay1, {{"Engorde", 30}, {"Engorde", 10}});
        const auto rows = shareChart(sumOver(farm, file, kDay1, kDay1), Grasa);
        QCOMPARE(rows[0], (ChartRow{"Engorde:  75.%", 75}));
        QCOMPARE(rows[1], (ChartRow{"Engorde:  25.%", 25}));
    }
};

QTEST_MAIN(TstNutrientes)
#include "tst_nutrientes.moc"
