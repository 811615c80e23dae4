/*
 * Checks the cost of a litter from the start of the lactation up to a cut-off date. CostoLechigada
 * reads the sow's own file and her lot's file and returns the amounts, the feed slots and the
 * sow's facts, or an empty result when the code names no sow. Bad dates and a lost lot file end in
 * a Failure instead. The tests start from the same fixture litter with a total of 210.5, so the
 * other totals can be explained as differences from it.
 */
#include <QTest>

#include "failure.h"
#include "litterfarm.h"
#include "littercost.h"

class TestLitterCost : public QObject {
    Q_OBJECT
private slots:
    // Every amount of the litter up to 29/04/2024, the sow's facts with it.
    void everyAmount()
    {
        FixtureFarm farm;
        litterFarm(farm);
        // The blanks around the code are deliberate: it has to find the sow just as "12.5" does.
        const auto c = cycle::CostoLechigada(farm.dataDir(), " 12.5 ", "29/04/2024");
        QVERIFY(c);
        QCOMPARE(c->lote, QString("12"));
        QCOMPARE(c->animal, QString("5"));
        QCOMPARE(c->ciclo, QString("3"));
        QCOMPARE(c->verraco, std::optional<QString>("3.7"));
        QCOMPARE(c->jaula, QString("P1"));
        QCOMPARE(c->noLechones, QString("4"));
        QCOMPARE(c->corte, QString("29/04/2024"));
        struct Amount {
            const char* name;
            double got, want;
        };
        // The total is 120.5 + 25 + 2 + 6 + 9 + 11 + 7 + 30 = 210.5; slot 3 is already within her
        // feed, and the weight is no money. Per piglet is 210.5 / 4 = 52.625 and per kilo 210.5 /
        // 20 = 10.525.
        const Amount amounts[] = {
            {"piglets", c->piglets, 120.5},   {"weight", c->weight, 20},         {"her feed", c->sowFeed, 25},
            {"her slot 3", c->sowFeedSlots[2].value, 5}, {"piglets' feed", c->pigletFeed, 2}, {"litter drugs", c->litterDrugs, 6},
            {"her drugs, this cycle only", c->sowDrugs, 9}, {"other", c->other, 11},
            {"lot feed", c->lotFeed, 7},       {"lot drugs, quantity times cost", c->lotDrugs, 30},
            {"total", c->total, 210.5},        {"per piglet, over the card's count", c->perPiglet, 52.625},
            {"per kilo", c->perKilo, 10.525},
        };
        for (const Amount& a : amounts)
            QVERIFY2(qFuzzyCompare(a.got + 1, a.want + 1), a.name);
    }

    // Slot by slot: quantities, values and the feed names each table keeps,
    // and the piglet list.
    void slotsAndPiglets()
    {
        FixtureFarm farm;
        litterFarm(farm);
        const QString sow = farm.path("cerdas/12.5.mdb");
        // Each row is quantity, price and feed name for slot 1. The three rows below add 5 + 0 + 3
        // = 8 to the quantity and 10 + 0 + 3 = 13 to the value, which brings slot 1 to 18 and 33.
        const char* feed = "INSERT INTO alimentacioncerda (fecha, c1, val1, cod1) VALUES ('2024-04-05', ?, ?, ?)";
        farm.exec(sow, feed, {5, 2, "Maiz"});
        farm.exec(sow, feed, {0, 2, "Soya"});   // nothing given: keeps the name
        farm.exec(sow, feed, {3, 1, " "});      // no name: counts, keeps the name
        // In the lot: 40 over 20 head adds 2; once given, a later day renames
        // the slot even without giving any; days out of the lactation count not.
        using lotinputs::addNamedFeedDay;
        // The pairs are the slots in order, a name and the amount given to the whole lot. "Nada"
        // gives 0 and its slot was never given before, so the name is not kept.
        addNamedFeedDay(farm, 12, QDate(2024, 4, 2), 20, {{"Inicio", 40}, {"", QVariant()}, {"Nada", 0}});
        addNamedFeedDay(farm, 12, QDate(2024, 4, 3), 10, {{"Final", 0}, {"Cerdas", 10}});
        // One day past the cut-off of 29/04, and the next line one day before the start on 01/04:
        // both edges of the period are tried from outside.
        addNamedFeedDay(farm, 12, QDate(2024, 4, 30), 10, {{"Fuera", 10}, {"Fuera", 10}});
        addNamedFeedDay(farm, 12, QDate(2024, 3, 31), 10, {{"Antes", 10}, {"Antes", 10}, {"Antes", 10}});
        const auto c = cycle::CostoLechigada(farm.dataDir(), "12.5", "29/04/2024");
        QVERIFY(c);
        // The weights add up to the 20 kilos of the litter. Three piglets are listed while the
        // card says 4, and it is the card's 4 that the cost per piglet is divided by.
        QCOMPARE(c->pigletList, QStringList({"101 - 6", "102 - 7", "103 - 7"}));
        struct Want {
            const char* name;
            const cycle::FeedSlot& got;
            double quantity, value;
            QString feed;
        };
        // The added lot days raise quantities but no values, so lot slot 1 goes up to 9 while its
        // value stays at 7. "Final" replaces "Inicio" there although it gave nothing.
        const Want wants[] = {
            {"her slot 1", c->sowFeedSlots[0], 18, 33, "Maiz"},
            {"her slot 3, never named", c->sowFeedSlots[2], 1, 5, ""},
            {"piglets' slot 2", c->pigletFeedSlots[1], 4, 2, ""},
            {"piglets' slot 1, empty", c->pigletFeedSlots[0], 0, 0, ""},
            {"lot slot 1", c->lotFeedSlots[0], 5 + 2 + 2, 7, "Final"},
            {"lot slot 2", c->lotFeedSlots[1], 1, 0, "Cerdas"},
            {"lot slot 3, none given", c->lotFeedSlots[2], 0, 0, ""},
        };
        for (const Want& w : wants) {
            QVERIFY2(qFuzzyCompare(w.got.quantity + 1, w.quantity + 1), w.name);
            QVERIFY2(qFuzzyCompare(w.got.value + 1, w.value + 1), w.name);
            QVERIFY2(w.got.name == w.feed, w.name);
        }
        QCOMPARE(c->lotFeed, 7.0);
        QCOMPARE(c->sowFeed, 33.0 + 5);
    }

    void cutOff_data()
    {
        QTest::addColumn<QString>("cutoff");
        QTest::addColumn<QString>("corte");
        QTest::addColumn<double>("total");
        // The lactation starts on 01/04/2024, and 28 days later is 29/04/2024. With an empty
        // cut-off the result carries the date worked out; a given one comes back as typed.
        QTest::newRow("empty: the start plus 28 days") << "" << "29/04/2024" << 210.5;
        QTest::newRow("ISO read alike, kept as given") << "2024-04-29" << "2024-04-29" << 210.5;
        // Only the first day's feed (5); the drug comes later.
        QTest::newRow("on the lactation start") << "01/04/2024" << "01/04/2024" << 178.5;
        // The sow file's rows still count in full.
        QTest::newRow("before the lactation start") << "31/03/2024" << "31/03/2024" << 173.5;
    }
    void cutOff()
    {
        QFETCH(QString, cutoff);
        QFETCH(QString, corte);
        QFETCH(double, total);
        FixtureFarm farm;
        litterFarm(farm);
        const auto c = cycle::CostoLechigada(farm.dataDir(), "12.5", cutoff);
        QVERIFY(c);
        QCOMPARE(c->corte, corte);
        // The date limits only the lot's feed and drugs: 210.5 - 7 - 30 = 173.5 is left before the
        // start, and the first day's feed of 5 makes it 178.5.
        QCOMPARE(c->total, total);
    }

    // It writes nothing; an empty or unknown code gives no result.
    void readsOnly()
    {
        FixtureFarm farm;
        litterFarm(farm);
        const QString sow = farm.path("cerdas/12.5.mdb");
        const QString before = lotinputs::dump(sow) + lotinputs::dump(farm.lotPath(12));
        QVERIFY(cycle::CostoLechigada(farm.dataDir(), "12.5", ""));
        // Blank and unknown codes are answered with an empty result and not with a Failure, so a
        // caller has to test the result before using it.
        QVERIFY(!cycle::CostoLechigada(farm.dataDir(), "  ", ""));
        QVERIFY(!cycle::CostoLechigada(farm.dataDir(), "12.6", ""));
        QCOMPARE(lotinputs::dump(sow) + lotinputs::dump(farm.lotPath(12)), before);
    }

    // No piglet left and none nursed: per piglet and per kilo read 0; no
    // mating row of the cycle: no sire.
    void emptyLitter()
    {
        FixtureFarm farm;
        litterFarm(farm);
        const QString sow = farm.path("cerdas/12.5.mdb");
        farm.exec(sow, "DELETE FROM lechones");
        farm.exec(sow, "DELETE FROM Montas");
        farm.exec(sow, "UPDATE configuracion SET NoLechones = '0'");
        const auto c = cycle::CostoLechigada(farm.dataDir(), "12.5", "");
        QVERIFY(c);
        QCOMPARE(c->weight, 0.0);
        // Without the piglets' own 120.5 the total is 210.5 - 120.5 = 90. The card's count is set
        // to 0 as well, since it is the divisor of the cost per piglet.
        QCOMPARE(c->total, 90.0);
        QCOMPARE(c->perPiglet, 0.0);
        QCOMPARE(c->perKilo, 0.0);
        QVERIFY(!c->verraco);
    }

    // A row breaks either the stored data or the cut-off; an empty sql leaves the data alone.
    // 31/02/2024 has the form of a date but is no day of the calendar.
    void failures_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("cutoff");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut-off not a date") << "" << "31/02/2024" << "Entre una fecha valida";
        QTest::newRow("no lactation start") << "UPDATE configuracion SET FechaIniciaLactatancia = NULL" << ""
                                            << "La cerda no tiene fecha de inicio de lactancia";
    }
    void failures()
    {
        QFETCH(QString, sql);
        QFETCH(QString, cutoff);
        QFETCH(QString, message);
        FixtureFarm farm;
        litterFarm(farm);
        if (!sql.isEmpty())
            farm.exec(farm.path("cerdas/12.5.mdb"), sql);
        try {
            cycle::CostoLechigada(farm.dataDir(), "12.5", cutoff);
            QFAIL("no failure");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
    }

    // The sow is known and her own file is there, so losing the lot's file must raise a failure
    // and not pass as a litter with no lot costs.
    void missingLotFile()
    {
        FixtureFarm farm;
        litterFarm(farm);
        QVERIFY(QFile::remove(farm.lotPath(12)));
        QVERIFY_THROWS_EXCEPTION(Failure, cycle::CostoLechigada(farm.dataDir(), "12.5", ""));
    }
};

QTEST_GUILESS_MAIN(TestLitterCost)
#include "tst_littercost.moc"
