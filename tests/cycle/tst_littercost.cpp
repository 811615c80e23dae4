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
        const Amount amounts[] = {
            {"piglets", c->piglets, 120.5},   {"weight", c->weight, 20},         {"her feed", c->sowFeed, 25},
            {"her slot 3", c->sowFeedSlots[2], 5}, {"piglets' feed", c->pigletFeed, 2}, {"litter drugs", c->litterDrugs, 6},
            {"her drugs, this cycle only", c->sowDrugs, 9}, {"other", c->other, 11},
            {"lot feed", c->lotFeed, 7},       {"lot drugs, quantity times cost", c->lotDrugs, 30},
            {"total", c->total, 210.5},        {"per piglet, over the card's count", c->perPiglet, 52.625},
            {"per kilo", c->perKilo, 10.525},
        };
        for (const Amount& a : amounts)
            QVERIFY2(qFuzzyCompare(a.got + 1, a.want + 1), a.name);
    }

    void cutOff_data()
    {
        QTest::addColumn<QString>("cutoff");
        QTest::addColumn<QString>("corte");
        QTest::addColumn<double>("total");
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
        QCOMPARE(c->total, 90.0);
        QCOMPARE(c->perPiglet, 0.0);
        QCOMPARE(c->perKilo, 0.0);
        QVERIFY(!c->verraco);
    }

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
