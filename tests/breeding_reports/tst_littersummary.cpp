// The litter summary's texts: every box for one sow, the cases where a cost
// per piglet or per kilo cannot be had, the sows offered, and a missing file.
#include <QTest>

#include "failure.h"
#include "littersummary.h"
#include "summaryfarm.h"

class TestLitterSummary : public QObject {
    Q_OBJECT
private slots:
    void everyBox()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        const auto s = littersummary::summary(farm.dataDir(), " 12.5 ", "29/04/2024");
        QVERIFY(s);
        const QStringList head{s->boar, s->weight, s->pen, s->nursing, s->cycle, s->farrowed, s->corte};
        QCOMPARE(head, (QStringList{"3.7", "20", "P1", "4", "3", "01/04/2024", "29/04/2024"}));
        // Top to bottom: her lot share, her extra feed, the piglets' feed, her
        // drugs (9 of this cycle in her file, 3 x 10 in the lot), the litter's
        // drugs, other expenses, the piglets, total, per piglet (over the
        // card's 4) and per kilo (20 kg).
        const QStringList totals{s->lotFeed, s->sowFeed,  s->pigletFeed, s->sowDrugs,  s->litterDrugs,
                                 s->other,   s->piglets, s->total,      s->perPiglet, s->perKilo};
        QCOMPARE(totals, (QStringList{"$7.", "$25.", "$2.", "$39.", "$6.", "$1,011.", "$120.5", "$1,210.5", "$302.63",
                                      "$60.53"}));
        QCOMPARE(s->pigletList, (QStringList{"101 - 6", "102 - 7", "103 - 7"}));

        auto rows = [](const littersummary::FeedTab& t) {
            QStringList out;
            for (const littersummary::FeedRow& r : t.rows)
                out << r.quantity + "|" + r.value + "|" + r.name;
            return out << t.total;
        };
        const QString none = "0|$0.|";
        QCOMPARE(rows(s->lotTab), (QStringList{"7|$7.|", none, none, none, none, none, none, "$7."}));
        QCOMPARE(rows(s->sowTab), (QStringList{"10|$20.|", none, "1|$5.|", none, none, none, none, "$25."}));
        QCOMPARE(rows(s->pigletTab), (QStringList{none, "4|$2.|", none, none, none, none, none, "$2."}));
    }

    // No piglet nursed and none weighed: both costs per unit stay empty.
    void perPigletAndPerKiloUndefined()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        const QString sow = farm.path("cerdas/12.5.mdb");
        farm.exec(sow, "UPDATE configuracion SET NoLechones = NULL");
        farm.exec(sow, "UPDATE lechones SET Pesoactual = 0");
        const auto s = littersummary::summary(farm.dataDir(), "12.5", "29/04/2024");
        QVERIFY(s);
        QCOMPARE(s->weight, QString("0"));
        QCOMPARE(s->total, QString("$1,210.5"));
        QVERIFY(s->perPiglet.isEmpty());
        QVERIFY(s->perKilo.isEmpty());
    }

    // Only a state of exactly "Lactancia" is offered, in table order; the sow
    // whose file is missing is offered and tells so when picked.
    void sowsAndMissingFile()
    {
        FixtureFarm farm;
        summaryFarm(farm);
        QCOMPARE(littersummary::sows(farm.dataDir()), (QStringList{"12.5", "12.10", "12.7"}));
        QVERIFY(!littersummary::summary(farm.dataDir(), "12.99", ""));
        try {
            littersummary::summary(farm.dataDir(), "12.7", "");
            QFAIL("no failure");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), QString("No se encuentra el archivo de la cerda 12.7"));
        }
    }
};

QTEST_GUILESS_MAIN(TestLitterSummary)
#include "tst_littersummary.moc"
