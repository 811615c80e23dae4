/*
 * Checks the cost of a gestation, from the mating to the farrowing, against amounts worked out by
 * hand. A test fills a fixture farm, changes its data or the input where the case needs it, and
 * calls CalculaCostoGestacion, which gives back her share, the boar's share, the count of his
 * matings and the total. The marker in the input decides the sire's part: "AI" brings in the
 * boar's share, while a number is added as a cost. The later tests follow the progress calls and
 * the messages of the failures thrown.
 */
#include <QFile>
#include <QTest>

#include "failure.h"
#include "gestationcost.h"
#include "gestationfarm.h"

using cycle::GestationInput;

class TestGestationCost : public QObject {
    Q_OBJECT
private:
    // The fields are filled by position: sow, start, farrowing, marker, boar. The values are all
    // texts, so a changed field order would still compile and only show as wrong amounts. From
    // 01/03 to 11/03 makes the ten days that the expected amounts rest on.
    static GestationInput boarMating()
    {
        return {"12.5", "01/03/2024", "11/03/2024", "AI", "3.7"};
    }

private slots:
    // Each share of a boar mating over ten days: her lot's feed, drugs,
    // expenses and labour, then his over his two matings of the period.
    void boarMatingShares()
    {
        FixtureFarm farm;
        gestationFarm(farm);
        const auto c = cycle::CalculaCostoGestacion(farm.dataDir(), boarMating());
        struct Share {
            const char* name;
            double got, want;
        };
        // The eight shares make up the total checked below: hers are 5 + 10 + 5 + 325 = 345, his 5
        // + 3 + 20 + 162.5 = 190.5, together 535.5.
        const Share shares[] = {
            {"her feed", c.sow.feed, 5},          {"her drugs", c.sow.drugs, 10},
            {"her expenses", c.sow.other, 5},     {"her labour", c.sow.labour, 325},
            {"his feed", c.boar.feed, 5},         {"his drugs", c.boar.drugs, 3},
            {"his expenses", c.boar.other, 20},   {"his labour", c.boar.labour, 162.5},
        };
        for (const Share& s : shares) {
            // qFuzzyCompare is relative and of no use against 0, so both sides are moved up by 1.
            // The name tells which share is off.
            QVERIFY2(qFuzzyCompare(s.got + 1, s.want + 1), s.name);
        }
        QCOMPARE(c.matings, 2);
        QCOMPARE(c.total, 535.5);
    }

    // Her drug rows are hers by the value of her number in her lot (5): a
    // row coded "05" or "5.0" counts in her share; "50", "15" or "5a" are
    // another animal's or none's.
    void herDrugsMatchHerNumberByValue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("hers");
        QTest::newRow("'05'") << "05" << true;
        QTest::newRow("'5.0'") << "5.0" << true;
        QTest::newRow("' +5 '") << " +5 " << true;
        QTest::newRow("'0.5e1'") << "0.5e1" << true;
        QTest::newRow("'50'") << "50" << false;
        QTest::newRow("'15'") << "15" << false;
        QTest::newRow("'-5'") << "-5" << false;
        QTest::newRow("'5a'") << "5a" << false;
    }
    void herDrugsMatchHerNumberByValue()
    {
        QFETCH(QString, code);
        QFETCH(bool, hers);
        FixtureFarm farm;
        gestationFarm(farm);
        // The row is worth 2 x 50 = 100 and its day lies within the gestation. Counted as hers, it
        // lifts her drugs from 10 to 110 and the total from 535.5 to 635.5; otherwise both stay as
        // they were.
        lotinputs::addDrug(farm, 12, code, 2, 50, QDate(2024, 3, 5));
        const auto c = cycle::CalculaCostoGestacion(farm.dataDir(), boarMating());
        QCOMPARE(c.sow.drugs, hers ? 110.0 : 10.0);
        QCOMPARE(c.total, hers ? 635.5 : 535.5);
    }

    // Matings whose marker is not "AI". The marker 35 gives 345 + 35 = 380, a marker that is no
    // number adds nothing, and a farrowing on the mating day leaves 2 + 6 + 35 = 43.
    void sireVariants_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("farrowing");
        QTest::addColumn<double>("total");
        // Her four items are 345 over ten days.
        QTest::newRow("insemination adds its cost") << "35" << "11/03/2024" << 380.0;
        QTest::newRow("no mating row: her own items") << "Label24" << "11/03/2024" << 345.0;
        // On the mating day: that day's feed (2), her drug of the day (6),
        // the expenses (0: none that day), no labour.
        QTest::newRow("farrowing on the mating day") << "35" << "01/03/2024" << 43.0;
        QTest::newRow("ISO dates read alike") << "0" << "2024-03-11" << 345.0;
    }
    void sireVariants()
    {
        QFETCH(QString, marker);
        QFETCH(QString, farrowing);
        QFETCH(double, total);
        FixtureFarm farm;
        gestationFarm(farm);
        GestationInput in = boarMating();
        in.marker = marker;
        in.farrowing = farrowing;
        // The input still names boar 3.7, so this also proves that without the "AI" marker his
        // share stays 0 and his file is not written to.
        const QString boarBefore = lotinputs::dump(farm.path("verracos/3.7.mdb"));
        const auto c = cycle::CalculaCostoGestacion(farm.dataDir(), in);
        QCOMPARE(c.total, total);
        QCOMPARE(c.boar.feed + c.boar.drugs + c.boar.other + c.boar.labour, 0.0);
        QCOMPARE(lotinputs::dump(farm.path("verracos/3.7.mdb")), boarBefore);
    }

    // Divisors of 0 count nothing: a lot card without head, no head in the
    // active lots, an employee without working days, a boar with no mating
    // in the period.
    void emptyDivisorsCountNothing()
    {
        FixtureFarm farm;
        gestationFarm(farm);
        // Lot 12 is hers and lot 3 is his. One head count becomes NULL and the other 0, so both
        // forms of an empty divisor are met.
        farm.exec(farm.lotPath(12), "UPDATE Configuracion SET Nocerdos = NULL");
        farm.exec(farm.lotPath(3), "UPDATE Configuracion SET Nocerdos = 0");
        farm.exec("actual.mdb", "UPDATE Lotesb SET NumeroCerdos = 0");
        lotinputs::addEmployee(farm, 500, 0);
        farm.exec(farm.path("verracos/3.7.mdb"), "DELETE FROM Montas");
        const auto c = cycle::CalculaCostoGestacion(farm.dataDir(), boarMating());
        QCOMPARE(c.sow.other, 0.0);
        QCOMPARE(c.sow.labour, 0.0);
        QCOMPARE(c.matings, 0);
        // What remains is her feed, 5, and her drugs, 10; the boar's side is 0 because he has no
        // matings to divide by.
        QCOMPARE(c.total, 15.0);
    }

    void stagesOfTheProgressPanel()
    {
        FixtureFarm farm;
        gestationFarm(farm);
        for (const auto& [marker, captions, yields] :
             {std::tuple{QString("AI"),
                         QStringList{"Costo alimentación", "Costo drogas", "Otros gastos", "Mano de obra",
                                     "Alimentación", "Drogas", "Otros gastos"},
                         8},
              std::tuple{QString("35"),
                         QStringList{"Costo alimentación", "Costo drogas", "Otros gastos", "Mano de obra"}, 5}}) {
            GestationInput in = boarMating();
            in.marker = marker;
            QStringList seen;
            int yielded = 0;
            // The numbers passed along add up to one more than the captions, 8 for 7 and 5 for 4,
            // so a progress total has to come from the numbers and not from counting the calls.
            cycle::CalculaCostoGestacion(farm.dataDir(), in, [&](const QString& caption, int n) {
                seen << caption;
                yielded += n;
            });
            QCOMPARE(seen, captions);
            QCOMPARE(yielded, yields);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("message");
        QTest::newRow("sow unknown") << "sow" << "No existe esa cerda";
        // The %1 is the path of the lot's file, known only once the fixture farm exists;
        // refusals() fills it in.
        QTest::newRow("her lot's file") << "herlot" << "No se puede leer el lote 12: no se encuentra su archivo %1";
        QTest::newRow("boar unknown") << "boar" << "No existe el verraco 9.9";
        QTest::newRow("boar's file") << "boarfile" << "No se encuentra el archivo del verraco 3.7";
        QTest::newRow("his lot's file") << "hislot" << "No se puede leer el lote 3: no se encuentra su archivo %1";
        QTest::newRow("farrowing before the mating")
            << "early" << "La fecha del parto no puede ser anterior a la fecha de inicio del ciclo";
        QTest::newRow("no start") << "nostart" << "La cerda no tiene fecha de inicio de gestación";
    }
    void refusals()
    {
        QFETCH(QString, breakIt);
        QFETCH(QString, message);
        FixtureFarm farm;
        gestationFarm(farm);
        GestationInput in = boarMating();
        // The final else serves the row "nostart". For "early", 29/02/2024 is a real day, 2024
        // being a leap year, so it is the order of the dates that is refused and not the date
        // itself.
        if (breakIt == "sow")
            in.sow = "12.9";
        else if (breakIt == "herlot")
            QVERIFY(QFile::remove(farm.lotPath(12)));
        else if (breakIt == "boar")
            in.boar = "9.9";
        else if (breakIt == "boarfile")
            QVERIFY(QFile::remove(farm.path("verracos/3.7.mdb")));
        else if (breakIt == "hislot")
            QVERIFY(QFile::remove(farm.lotPath(3)));
        else if (breakIt == "early")
            in.farrowing = "29/02/2024";
        else
            in.start = "";
        try {
            cycle::CalculaCostoGestacion(farm.dataDir(), in);
            QFAIL("no failure");
        } catch (const Failure& f) {
            // A lot's file gone is named with the file and what to do.
            if (breakIt.endsWith("lot"))
                message = message.arg(farm.lotPath(breakIt == "herlot" ? 12 : 3)) +
                          ". Vuelva a poner el archivo en su lugar (de una copia, si la tiene) y abra la ventana de "
                          "nuevo.";
            QCOMPARE(f.text(), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestGestationCost)
#include "tst_gestationcost.moc"
