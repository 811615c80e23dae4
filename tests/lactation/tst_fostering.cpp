// Fostering: a piglet moves whole to another nursing sow under the number it
// takes there, both counts follow, the checks refuse with nothing written,
// and a fostered piglet's death moves the counters of the cycle it was born
// in, at the sow that farrowed it.
#include <QTest>

#include "deaths.h"
#include "fostering.h"
#include "nursing.h"
#include "nurseryfarm.h"

using namespace lactation;
using nursery::column;

namespace {

FosterInput move(const QString& origin, const QString& piglet, const QString& destination, const QString& number)
{
    FosterInput in;
    in.date = "15/03/2024";
    in.origin = origin;
    in.piglet = piglet;
    in.destination = destination;
    in.number = number;
    return in;
}

double nursing(const FixtureFarm& farm, const QString& sow)
{
    return farm.value("cerdas/" + sow + ".mdb", "SELECT NoLechones FROM configuracion").toDouble();
}

// Every field of a piglet's row but its number and the sow that farrowed it.
QString carried(const FixtureFarm& farm, const QString& sow, const QString& numero)
{
    auto c = farm.open("cerdas/" + sow + ".mdb");
    const auto r = c->firstRow("SELECT ciclo, Fechaparto, pesonacimiento, Pesoactual, CostoAcumulado, castracion, "
                               "castrado, descolado, vermifugado, marcado, descolmillado, sexo FROM lechones "
                               "WHERE trim(Numero) = ?",
                               {numero});
    if (!r)
        return "<none>";
    QStringList cells;
    for (int i = 0; i < r->count(); ++i)
        cells << (r->isNull(i) ? QString("<null>") : r->value(i).toString());
    return cells.join('|');
}

}  // namespace

class TstFostering : public QObject {
    Q_OBJECT
private slots:
    void sowShownAndDestinations()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        const auto sow = sowShown(farm.dataDir(), "20.2 ");
        QVERIFY(sow);
        QCOMPARE((QStringList{sow->piglets, sow->teats, sow->farrowed}), (QStringList{"2", "14", "05/03/2024"}));
        QCOMPARE(sow->file, farm.path("cerdas/20.2.mdb"));
        QVERIFY(!sowShown(farm.dataDir(), "77"));
        // A sow that never farrowed shows no date.
        QCOMPARE(sowShown(farm.dataDir(), "20.3")->farrowed, QString());
        QCOMPARE(destinations({"20.1", "20.2", "20.5"}, " 20.2"), (QStringList{"20.1", "20.5"}));
        QCOMPARE(destinations({"20.1"}, "20.1"), QStringList{});
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("piglet");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::newRow("no date") << "" << "20.1" << "1" << "20.2" << "1" << "Fecha invalida" << "Text1";
        QTest::newRow("not a date") << "31/04/2024" << "20.1" << "1" << "20.2" << "1" << "Fecha invalida" << "Text1";
        QTest::newRow("no origin") << "15/03/2024" << "" << "1" << "20.2" << "1"
                                   << "Por favor entre la cerda de origen" << "Combo1";
        QTest::newRow("no piglet") << "15/03/2024" << "20.1" << "" << "20.2" << "1"
                                   << "Por favor entre el lechón a transferir" << "Combo2";
        QTest::newRow("no destination") << "15/03/2024" << "20.1" << "1" << "" << "1"
                                        << "Por favor entre la cerda destino" << "Combo4";
        QTest::newRow("empty number") << "15/03/2024" << "20.1" << "1" << "20.2" << "  "
                                      << "Por favor entre el número que el lechón llevará en la cerda destino"
                                      << "Text2";
        // Trimmed text clashes: "8" is there; so is " 7 " against a stored "7".
        QTest::newRow("clash") << "15/03/2024" << "20.1" << "1" << "20.2" << "8"
                               << "Este número de lechón ya existe en la cerda a transferir, por favor cambielo"
                               << "Text2";
        QTest::newRow("clash blanks") << "15/03/2024" << "20.1" << "1" << "20.2" << " 7 "
                                      << "Este número de lechón ya existe en la cerda a transferir, por favor cambielo"
                                      << "Text2";
        QTest::newRow("same sow") << "15/03/2024" << "20.1" << "1" << "20.1" << "11"
                                  << "Por favor entre la cerda destino" << "Combo4";
        QTest::newRow("piglet gone") << "15/03/2024" << "20.1" << "9" << "20.2" << "9"
                                     << "Por favor entre el lechón a transferir" << "Combo2";
    }

    void refusalsWriteNothing()
    {
        QFETCH(QString, date);
        QFETCH(QString, origin);
        QFETCH(QString, piglet);
        QFETCH(QString, destination);
        QFETCH(QString, number);
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        const QString before = nursery::farmState(farm);
        FosterInput in = move(origin, piglet, destination, number);
        in.date = date;
        const auto r = fosterPiglet(farm.dataDir(), in);
        QVERIFY(r);
        QTEST(r->messages.join('|'), "message");
        QTEST(r->box, "box");
        QCOMPARE(nursery::farmState(farm), before);
    }

    // Piglet 7 of sow 20.2 goes to sow 20.1 as 17 (she already has a 1 to 4,
    // not a 7, but the number typed wins); piglet 1 of 20.1 goes to 20.2
    // under its own number. Everything else travels unchanged.
    void moveWhole()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        const QString seven = carried(farm, "20.2", "7");
        const QString one = carried(farm, "20.1", "1");
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.2", "7", "20.1", " 17 ")));
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.1", "1", "20.2", "1")));
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "lechones", "Numero"), (QStringList{"2", "3", "4", "17"}));
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "lechones", "Numero"), (QStringList{"8", "1"}));
        QCOMPARE(carried(farm, "20.1", "17"), seven);
        QCOMPARE(carried(farm, "20.2", "1"), one);
        QVERIFY(seven.startsWith("1|2024-03-05|") && one.startsWith("3|2024-03-01|"));
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "lechones", "madre"), (QStringList{"<null>", "<null>", "<null>", "20.2"}));
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "lechones", "madre"), (QStringList{"<null>", "20.1"}));
        QCOMPARE(nursing(farm, "20.1"), 4.0);
        QCOMPARE(nursing(farm, "20.2"), 2.0);
        // A future date is accepted and stored nowhere; no cycle or drug row moves.
        QCOMPARE(nursery::column(farm, "cerdas/20.1.mdb", "Ciclos", "VivosMachos"), (QStringList{"5", "9"}));
    }

    // A piglet fostered twice keeps the sow that farrowed it; one going back
    // to her is hers again.
    void birthSowFollowsThePiglet()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        nursery::addSow(farm, "20.5", "Lactancia", "4", 0, "2024-03-02", "3.7", {});
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.1", "2", "20.2", "2")));
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.2", "2", "20.5", "2")));
        QCOMPARE(column(farm, "cerdas/20.5.mdb", "lechones", "madre"), QStringList{"20.1"});
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.5", "2", "20.1", "12")));
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "lechones", "madre"), (QStringList{"<null>", "<null>", "<null>", "<null>"}));
        QCOMPARE(nursing(farm, "20.1"), 4.0);
        QCOMPARE(nursing(farm, "20.5"), 0.0);
    }

    // Two piglets of sow 20.1 (cycle 3) go to sow 20.2 (cycle 1), and one of
    // them dies there: it is listed at 20.2, its row leaves her, her count
    // falls, its cost is shared among her litter, and the counters of cycle 3
    // at sow 20.1 move; the log names its mother, cycle and sire.
    void fosterTwoThenOneDies()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.1", "2", "20.2", "12")));
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.1", "3", "20.2", "13")));
        QCOMPARE(nursing(farm, "20.1"), 2.0);
        QCOMPARE(nursing(farm, "20.2"), 4.0);
        QCOMPARE(litterOf(farm.dataDir(), "20.2")->piglets, (QStringList{"7", "8", "12", "13"}));

        DeathInput in;
        in.sow = "20.2";
        in.piglet = "13";
        in.date = "15/03/2024";
        in.share = Share::Litter;
        QVERIFY(!registerDeath(farm.dataDir(), in));
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "lechones", "Numero"), (QStringList{"7", "8", "12"}));
        QCOMPARE(nursing(farm, "20.2"), 3.0);
        // Piglet 13 cost 60, shared by the 3 others of her card's 4.
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "lechones", "CostoAcumulado"), (QStringList{"70", "50", "60"}));
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "Ciclos", "VivosMachos"), (QStringList{"4", "9"}));
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "Ciclos", "MuertosMachos"), (QStringList{"2", "9"}));
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "Ciclos", "VivosMachos"), QStringList{"5"});
        auto log = farm.open("Muertes.mdb");
        const auto r = log->firstRow("SELECT Numero, Ciclo, Cerda, verraco FROM lechones");
        QCOMPARE((QStringList{r->value(0).toString(), r->value(1).toString(), r->value(2).toString(),
                              r->value(3).toString()}),
                 (QStringList{"13", "3", "20.1", "3.7"}));
    }

    // The sow that farrowed a fostered piglet is gone: its death is recorded
    // without moving any counter.
    void birthSowGone()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        QVERIFY(!fosterPiglet(farm.dataDir(), move("20.1", "3", "20.2", "13")));
        farm.exec("actual.mdb", "DELETE FROM Cerdas WHERE Numero = '20.1'");
        DeathInput in;
        in.sow = "20.2";
        in.piglet = "13";
        in.date = "15/03/2024";
        in.share = Share::None;
        QVERIFY(!registerDeath(farm.dataDir(), in));
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "Ciclos", "VivosMachos"), QStringList{"5"});
        QCOMPARE(column(farm, "Muertes.mdb", "lechones", "Cerda"), QStringList{"20.1"});
        QCOMPARE(column(farm, "Muertes.mdb", "lechones", "verraco"), QStringList{"<null>"});
    }
};

QTEST_GUILESS_MAIN(TstFostering)
#include "tst_fostering.moc"
