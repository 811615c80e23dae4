// A piglet's death: the litter listed, the cost shown, each way of sharing the
// dead piglet's cost with the counters it moves, the log row, and the
// refusals that write nothing.
#include <QTest>

#include "deaths.h"
#include "failure.h"
#include "nurseryfarm.h"

using namespace lactation;
using nursery::column;

namespace {

// The date is valid and falls after the farrowings in the nursery farm, so a test that wants a
// refusal over the date has to overwrite it.
DeathInput death(const QString& sow, const QString& piglet, Share share)
{
    DeathInput in;
    in.sow = sow;
    in.piglet = piglet;
    in.date = "14/03/2024";
    in.motivo = "Aplastado";
    in.share = share;
    return in;
}

// Costs of the piglets still in the sow's file, in row order. Two fixed decimals make shares
// comparable as text, and an empty cost comes out as "0.00".
QStringList costs(const FixtureFarm& farm, const QString& sow)
{
    QStringList out;
    for (const QString& c : column(farm, "cerdas/" + sow + ".mdb", "lechones", "num(CostoAcumulado)"))
        out << QString::number(c.toDouble(), 'f', 2);
    return out;
}

// Returned in the order live females, dead females, live males, dead males. The row is read
// without a check, so the cycle must exist in that sow's file.
QStringList counters(const FixtureFarm& farm, const QString& sow, const QString& cycle)
{
    auto c = farm.open("cerdas/" + sow + ".mdb");
    const auto r = c->firstRow("SELECT vivosHembras, MuertosHembras, VivosMachos, MuertosMachos FROM Ciclos "
                               "WHERE Numero = ?",
                               {cycle});
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QString::number(r->value(i).toDouble());
    return out;
}

// The conversion to double lets callers compare with QVariant(3.0) whatever type the column hands
// back.
QVariant nursing(const FixtureFarm& farm, const QString& sow)
{
    return farm.value("cerdas/" + sow + ".mdb", "SELECT NoLechones FROM configuracion").toDouble();
}

}  // namespace

// Each test function, and each data row, builds its own farm in fresh fixture files, so no death
// carries over to another test. registerDeath gives back something that tests false when the death
// was recorded and a refusal with messages and a box otherwise, which is why success is written
// QVERIFY(!registerDeath(...)).
class TstDeaths : public QObject {
    Q_OBJECT
private slots:
    void litterAndCost()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // A piglet fostered in from another cycle is listed with her own.
        farm.exec("cerdas/20.1.mdb", "UPDATE lechones SET ciclo = '1', CostoAcumulado = 1234.5 WHERE Numero = '2'");
        // A negative cost is there to check that it is shown in parentheses, without a minus sign.
        farm.exec("cerdas/20.1.mdb", "UPDATE lechones SET CostoAcumulado = -40 WHERE Numero = '3'");
        // The blanks around the code check that it is trimmed before the sow is looked up.
        const auto litter = litterOf(farm.dataDir(), " 20.1 ");
        QVERIFY(litter);
        QCOMPARE(litter->count, QString("4"));
        QCOMPARE(litter->piglets, (QStringList{"1", "2", "3", "4"}));
        QVERIFY(!litterOf(farm.dataDir(), "99"));

        // The first text is for display, rounded to whole units with a thousands separator, and
        // the second is the cost as stored: 1234.5 shows as "$1,235" but stays "1234.5". Piglet 4
        // has no cost, so it shows "$0" while the stored text is empty.
        const QList<QPair<QString, PigletCost>> cases{{"1", {"$100", "100"}},
                                                      {"2", {"$1,235", "1234.5"}},
                                                      {"3", {"($40)", "-40"}},
                                                      {"4", {"$0", ""}}};
        for (const auto& [piglet, cost] : cases) {
            const auto shown = pigletCost(farm.dataDir(), "20.1", piglet);
            QVERIFY(shown);
            QCOMPARE(shown->shown, cost.shown);
            QCOMPARE(shown->stored, cost.stored);
        }
        QVERIFY(!pigletCost(farm.dataDir(), "20.1", "99"));
    }

    // Piglet 3 of sow 20.1 (a male costing 60) dies under each option.
    void eachShare_data()
    {
        QTest::addColumn<int>("share");
        // The three lists hold the costs left at sows 20.1, 20.2 and 20.4 after the death, in row
        // order. QTEST finds them by these column names.
        QTest::addColumn<QStringList>("sow1");
        QTest::addColumn<QStringList>("sow2");
        QTest::addColumn<QStringList>("sow4");
        // Her 3 other piglets by her card's count of 4: 20 each.
        QTest::newRow("litter") << int(Share::Litter) << QStringList{"120.00", "60.00", "20.00"}
                                << QStringList{"50.00", "30.00"} << QStringList{"12.00"};
        // Cards of every sow whose state trimmed is lactation: 4 + 2 + 1, less the dead one: 10 each.
        QTest::newRow("all nursing") << int(Share::AllNursing) << QStringList{"110.00", "50.00", "10.00"}
                                     << QStringList{"60.00", "40.00"} << QStringList{"22.00"};
        // The 60 is dropped: the others keep 100, 40 and the empty cost that reads as 0.00.
        QTest::newRow("none") << int(Share::None) << QStringList{"100.00", "40.00", "0.00"}
                              << QStringList{"50.00", "30.00"} << QStringList{"12.00"};
    }

    void eachShare()
    {
        QFETCH(int, share);
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        QVERIFY(!registerDeath(farm.dataDir(), death("20.1", "3", Share(share))));
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "lechones", "Numero"), (QStringList{"1", "2", "4"}));
        QTEST(costs(farm, "20.1"), "sow1");
        QTEST(costs(farm, "20.2"), "sow2");
        QTEST(costs(farm, "20.4"), "sow4");
        // The card falls from 4 to 3 under every option, since how the cost is shared has no
        // bearing on the count.
        QCOMPARE(nursing(farm, "20.1"), QVariant(3.0));
        // A male moves one from live to dead, 5 and 1 becoming 4 and 2. The nines of cycle 2 must
        // stay, which proves the update is limited to the piglet's own cycle.
        QCOMPARE(counters(farm, "20.1", "3"), (QStringList{"6", "0", "4", "2"}));
        QCOMPARE(counters(farm, "20.1", "2"), (QStringList{"9", "9", "9", "9"}));
        QCOMPARE(nursing(farm, "20.2"), QVariant(2.0));

        auto log = farm.open("Muertes.mdb");
        const auto rows = log->rows("SELECT Numero, Ciclo, sexo, Costoacumulado, Fechanacimiento, FechaMuerte, "
                                    "Pesomuerte, PesoNacimiento, Cerda, verraco, Motivo FROM lechones");
        QCOMPARE(rows.size(), 1);
        QStringList cells;
        for (int i = 0; i < rows[0].count(); ++i)
            cells << rows[0].value(i).toString();
        // The log keeps the full cost of 60 even when it was shared out, and the date typed as
        // 14/03/2024 is stored as 2024-03-14.
        QCOMPARE(cells, (QStringList{"3", "3", "M", "60", "2024-03-01", "2024-03-14", "2.5", "1.5", "20.1", "3.7",
                                     "Aplastado"}));
    }

    void countersBySex()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // A lower-case "m" counts as neither sex here: piglet 4's death leaves the four counters
        // as piglet 2's left them, yet the card still falls to 2.
        farm.exec("cerdas/20.1.mdb", "UPDATE lechones SET sexo = 'm' WHERE Numero = '4'");
        QVERIFY(!registerDeath(farm.dataDir(), death("20.1", "2", Share::None)));
        QCOMPARE(counters(farm, "20.1", "3"), (QStringList{"5", "1", "5", "1"}));
        QVERIFY(!registerDeath(farm.dataDir(), death("20.1", "4", Share::None)));
        QCOMPARE(counters(farm, "20.1", "3"), (QStringList{"5", "1", "5", "1"}));
        QCOMPARE(nursing(farm, "20.1"), QVariant(2.0));
        // No cycle row and no mating for the piglet's cycle: the death is
        // recorded all the same, without a sire.
        farm.exec("cerdas/20.2.mdb", "UPDATE lechones SET ciclo = '8'");
        QVERIFY(!registerDeath(farm.dataDir(), death("20.2", "7", Share::None)));
        // Cycle 1 exists at this sow but is not the piglet's cycle any more, so its counters must
        // not be used in place of the missing one.
        QCOMPARE(counters(farm, "20.2", "1"), (QStringList{"6", "0", "5", "1"}));
        QCOMPARE(column(farm, "Muertes.mdb", "lechones", "verraco"), (QStringList{"3.7", "3.7", "<null>"}));
        QCOMPARE(column(farm, "Muertes.mdb", "lechones", "Numero"), (QStringList{"2", "4", "7"}));
    }

    // The card's count, not the rows found, gives the divisor: every row
    // gets cost / (count - 1).
    void cardCountGivesTheDivisor()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // The card says 5 while only four rows exist. The share is 100 / (5 - 1) = 25, giving 125,
        // 65 and 25; dividing by the three piglets left would give 33.33.
        farm.exec("cerdas/20.1.mdb", "UPDATE configuracion SET NoLechones = 5");
        farm.exec("cerdas/20.1.mdb", "UPDATE lechones SET CostoAcumulado = 100 WHERE Numero = '3'");
        QVERIFY(!registerDeath(farm.dataDir(), death("20.1", "3", Share::Litter)));
        QCOMPARE(costs(farm, "20.1"), (QStringList{"125.00", "65.00", "25.00"}));
        QCOMPARE(nursing(farm, "20.1"), QVariant(4.0));
    }

    // Each row breaks one input and names the message and the box expected with it. A piglet that
    // is not in the litter gets the same answer as one left blank.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("sow");
        QTest::addColumn<QString>("piglet");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("share");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QString noData = "Por favor entre los datos del lechón";
        const QString noShare = "No hay otros lechones entre los cuales repartir el costo del lechón muerto; escoja "
                                "\"Eliminar los costos.\"";
        QTest::newRow("no sow") << "" << "3" << "14/03/2024" << int(Share::Litter) << noData << "Combo1";
        QTest::newRow("no piglet") << "20.1" << " " << "14/03/2024" << int(Share::Litter) << noData << "Combo2";
        QTest::newRow("piglet gone") << "20.1" << "9" << "14/03/2024" << int(Share::Litter) << noData << "Combo2";
        QTest::newRow("empty date") << "20.1" << "3" << "" << int(Share::Litter) << "La fecha es incorrecta"
                                    << "Text1";
        // Well formed but not in the calendar, so a check of the pattern alone would let it
        // through.
        QTest::newRow("30 February") << "20.1" << "3" << "30/02/2024" << int(Share::Litter)
                                     << "La fecha es incorrecta" << "Text1";
        QTest::newRow("unknown sow") << "99" << "3" << "14/03/2024" << int(Share::Litter)
                                     << "La cerda  introducida no existe." << "Combo1";
        // A litter of one has no litter-mate to take the cost.
        QTest::newRow("litter of one") << "20.4" << "1" << "14/03/2024" << int(Share::Litter) << noShare
                                       << "Option3";
    }

    void refusalsWriteNothing()
    {
        QFETCH(QString, sow);
        QFETCH(QString, piglet);
        QFETCH(QString, date);
        QFETCH(int, share);
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // Taken after the farm is built and compared after the refusal, so a partial write to the
        // register, the death log, the drugs or a sow's file would show up.
        const QString before = nursery::farmState(farm);
        DeathInput in = death(sow, piglet, Share(share));
        in.date = date;
        const auto r = registerDeath(farm.dataDir(), in);
        QVERIFY(r);
        QTEST(r->messages.join('|'), "message");
        QTEST(r->box, "box");
        QCOMPARE(nursery::farmState(farm), before);
    }

    // No other nursing piglet in the whole farm, or a card that counts none:
    // no share of 0 or less is handed out.
    void noOtherNursingPiglet()
    {
        FixtureFarm farm;
        nursery::addSow(farm, "30.1", "Lactancia", "1", 1, "2024-03-01", "3.7", {{"1", "H", 12}});
        // Her card counts 0 though a piglet row exists. Sharing in her litter would divide by 0 -
        // 1 = -1, and over the whole farm the cards give 1 + 0 - 1 = 0.
        nursery::addSow(farm, "30.2", "Lactancia", "1", 0, "2024-03-01", "3.7", {{"5", "M", 8}});
        // The two files are dumped directly because farmState lists the sows of nurseryFarm, which
        // this farm does not have.
        const QString before =
            lotinputs::dump(farm.path("cerdas/30.1.mdb")) + lotinputs::dump(farm.path("cerdas/30.2.mdb"));
        // The three cases share one farm, which works only because each of them is refused and
        // leaves the data as it was.
        for (const auto& [sow, piglet, share] : QList<std::tuple<QString, QString, Share>>{
                 {"30.1", "1", Share::AllNursing}, {"30.2", "5", Share::Litter}, {"30.2", "5", Share::AllNursing}}) {
            const auto r = registerDeath(farm.dataDir(), death(sow, piglet, share));
            QVERIFY(r);
            QCOMPARE(r->box, QString("Option3"));
        }
        QCOMPARE(lotinputs::dump(farm.path("cerdas/30.1.mdb")) + lotinputs::dump(farm.path("cerdas/30.2.mdb")),
                 before);
        QCOMPARE(farm.value("Muertes.mdb", "SELECT count(*) FROM lechones").toInt(), 0);
        // The option that shares nothing records it.
        QVERIFY(!registerDeath(farm.dataDir(), death("30.1", "1", Share::None)));
        // With nobody to take the cost, the log still carries all 12 of it.
        QCOMPARE(farm.value("Muertes.mdb", "SELECT Costoacumulado FROM lechones").toDouble(), 12.0);
    }

    // More nursing sows than one connection holds: written in groups, with
    // the same outcome.
    void groupsWriteTheSame()
    {
        FixtureFarm one, grouped;
        nursery::nurseryFarm(one);
        nursery::nurseryFarm(grouped);
        QVERIFY(!registerDeath(one.dataDir(), death("20.1", "3", Share::AllNursing)));
        // The last argument caps the sows per group. Three sows are nursing (20.1, 20.2 and 20.4),
        // so a cap of 2 forces more than one group.
        QVERIFY(!registerDeath(grouped.dataDir(), death("20.1", "3", Share::AllNursing), 2));
        for (const char* sow : {"20.1", "20.2", "20.4"})
            QCOMPARE(costs(grouped, sow), costs(one, sow));
        QCOMPARE(counters(grouped, "20.1", "3"), counters(one, "20.1", "3"));
        QCOMPARE(column(grouped, "Muertes.mdb", "lechones", "Numero"), QStringList{"3"});
    }

    // A nursing sow's file that cannot be written: the whole death fails and
    // every file stays as it was, in one transaction or in groups.
    void failureLeavesEveryFile()
    {
        // A size of 11 takes the three nursing sows in one go, while 2 splits them, so files of
        // one group must also be left unchanged when another group fails.
        for (int groupSize : {11, 2}) {
            FixtureFarm farm;
            nursery::nurseryFarm(farm);
            // Sow 20.4 counts as nursing once her state is trimmed, so her share has to be written
            // to a table that is gone. The snapshot comes after the drop, which keeps the drop
            // itself out of the comparison.
            farm.exec("cerdas/20.4.mdb", "DROP TABLE lechones");
            const QString before = nursery::farmState(farm);
            // Trouble with a file is thrown as Failure, unlike a refused input, which is returned.
            QVERIFY_THROWS_EXCEPTION(Failure, registerDeath(farm.dataDir(), death("20.1", "3", Share::AllNursing),
                                                            groupSize));
            QCOMPARE(nursery::farmState(farm), before);
        }
    }
};

// Supplies a main without a GUI. The .moc include below is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstDeaths)
#include "tst_deaths.moc"
