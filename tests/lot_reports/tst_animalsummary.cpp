// The single-animal summary's figures on the report farm: costs since the
// animal's arrival, labour over every employee with working days, the final
// weight from a typed estimate or the latest of two weighing days or more,
// and what the lists of lots and animals offer.
#include <QTest>

#include "animalsummary.h"
#include "calc.h"
#include "fixture.h"
#include "posting.h"
#include "handover.h"
#include "reportfarm.h"

namespace {

using Boxes = QList<QPair<QString, QString>>;

// The boxes of every figure that a found animal fills, its feed table
// aside, with the final-weight boxes given.
Boxes withoutFeed(const Boxes& all)
{
    static const QSet<QString> feed{"Label14", "Label18", "Label22", "Label26", "Label30", "Label34", "Label38",
                                    "Label16", "Label20", "Label24", "Label28", "Label32", "Label36", "Label40",
                                    "Label42", "Label43", "Label45", "Label46", "Label47", "Label48", "Label49"};
    Boxes out;
    for (const auto& b : all)
        if (!feed.contains(b.first))
            out << b;
    return out;
}

QStringList feedTable(const Boxes& all)
{
    QStringList out;
    for (const auto& b : all)
        if (withoutFeed({b}).isEmpty())
            out << b.second;
    return out;
}

}  // namespace

class TstAnimalSummary : public QObject {
    Q_OBJECT
private slots:
    // Animal 3: its weighing of 14/03 was stored before its arrival weighing;
    // both days count, so the latest weight gives its gain.
    void everyFigureFromTheLatestWeighing()
    {
        FixtureFarm farm;
        const lots::Lot lot = reportfarm::build(farm);
        const resumen::AnimalSummary s = resumen::animalSummary(farm.dataDir(), lot, "3", "");
        QVERIFY(s.found);
        QCOMPARE(s.weighingDays, 2);
        const Boxes all = resumen::animalSummaryBoxes(s);
        // Per slot: quantity share, cost share, feed name. The seeded day
        // names no feed; the day after today counts.
        QCOMPARE(feedTable(all), (QStringList{"30", "$65.", "Engorde", "4", "$10.", "Suplemento",
                                              "0", "$0.", "", "0", "$0.", "", "0", "$0.", "",
                                              "0", "$0.", "", "0", "$0.", ""}));
        const Boxes expected{
            {"Label5", "4"},
            {"Label6", "10/03/2024"},
            {"Label8", "5"},  // from the index's start date
            {"Label74", "05/03/2024"},
            {"Label52", "20"},
            {"Label68", "$100"},
            {"Label44", "$75"},
            {"Label63", "$75"},
            {"Label19", "$8."},  // its drug row coded 03
            {"Label64", "$8."},
            {"Label65", "$100."},  // ($100 + $100 of the inactive employee) / 10 head x 5 days
            {"Label66", "$25."},   // 100 / 4 head
            {"Label67", "$208."},
            {"Label70", "$308."},
            {"Label57", "32"},
            {"Label75", "Ultimo peso:14/03/2024"},
            {"Label54", "12"},
            {"Label55", "2.4"},
            {"Label56", "17.3333333333333"},
            {"Label72", "$9.63"},
        };
        QCOMPARE(withoutFeed(all), expected);
        QCOMPARE(s.drugLines, QStringList{"06/03/2024 Ivermectina  Uni.: 1  :   Vacuna"});
    }

    // A typed estimate above 0 wins over the weighings; one that reads 0 or
    // less is passed over.
    void finalWeight_data()
    {
        QTest::addColumn<QString>("estimate");
        QTest::addColumn<QStringList>("performance");  // Label57, Label75, Label54, Label55, Label56, Label72
        const QStringList latest{"32", "Ultimo peso:14/03/2024", "12", "2.4", "17.3333333333333", "$9.63"};
        QTest::newRow("estimate") << "40" << QStringList{"40", "Utilizando final estimado.", "20", "4", "10.4", "$7.7"};
        QTest::newRow("estimate with a tail") << "40 kg"
                                              << QStringList{"40 kg", "Utilizando final estimado.", "20", "4", "10.4",
                                                             "$7.7"};
        QTest::newRow("0") << "0" << latest;
        QTest::newRow("negative") << "-5" << latest;
        QTest::newRow("not a number") << "abc" << latest;
    }
    void finalWeight()
    {
        QFETCH(QString, estimate);
        QFETCH(QStringList, performance);
        FixtureFarm farm;
        const lots::Lot lot = reportfarm::build(farm);
        const Boxes all = resumen::animalSummaryBoxes(resumen::animalSummary(farm.dataDir(), lot, "3", estimate));
        QStringList got;
        for (const char* name : {"Label57", "Label75", "Label54", "Label55", "Label56", "Label72"})
            for (const auto& b : all)
                if (b.first == QLatin1String(name))
                    got << b.second;
        QCOMPARE(got, performance);
    }

    // Animal 4 arrived late and was weighed once: its feed counts from its
    // arrival, and without an estimate it has no performance figures; a lot
    // started today has none even with an estimate.
    void noPerformance()
    {
        FixtureFarm farm;
        lots::Lot lot = reportfarm::build(farm);
        resumen::AnimalSummary s = resumen::animalSummary(farm.dataDir(), lot, "4", "");
        Boxes all = resumen::animalSummaryBoxes(s);
        QCOMPARE(feedTable(all).mid(0, 6), (QStringList{"20", "$45.", "Engorde", "2", "$0.", "Suplemento"}));
        const Boxes tail = withoutFeed(all).mid(6);
        QCOMPARE(tail, (Boxes{{"Label44", "$45"}, {"Label63", "$45"}, {"Label19", "$10."}, {"Label64", "$10."},
                              {"Label65", "$100."}, {"Label66", "$25."}, {"Label67", "$180."}, {"Label70", "$300."},
                              {"Label57", ""}, {"Label75", ""}, {"Label54", ""}, {"Label55", ""}, {"Label56", ""},
                              {"Label72", ""}}));

        lot.start = reportfarm::iso(15);
        s = resumen::animalSummary(farm.dataDir(), lot, "3", "40");
        all = resumen::animalSummaryBoxes(s);
        QCOMPARE(all.value(2), (QPair<QString, QString>{"Label8", "0"}));
        for (const auto& b : withoutFeed(all).mid(14))
            QVERIFY2(b.first == QLatin1String("Label57") || b.second.isEmpty(), qPrintable(b.first));
        QCOMPARE(withoutFeed(all).value(10), (QPair<QString, QString>{"Label65", "$0."}));
    }

    // An animal that is not an active animal of the lot: only the lot's figures.
    void animalNotFound()
    {
        FixtureFarm farm;
        const lots::Lot lot = reportfarm::build(farm);
        farm.exec(lot.file, "UPDATE Animales SET Activo = 0 WHERE Numero = '2'");
        const resumen::AnimalSummary s = resumen::animalSummary(farm.dataDir(), lot, "2", "");
        QVERIFY(!s.found);
        QCOMPARE(resumen::animalSummaryBoxes(s), (Boxes{{"Label5", "4"}, {"Label6", "10/03/2024"}, {"Label8", "5"}}));
    }

    // Numbers stored with blanks around them are found as listed; a drug code
    // names an animal by its number ("03" is 3) or, when either is no
    // number, by its text: a code that is no number is not animal 0's.
    void numbersAndDrugCodes()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(8, QDate(2024, 3, 1), 3);
        for (const char* n : {" 5 ", "A1", "0"})
            farm.exec(file, "INSERT INTO Animales (Numero, Activo, FechaLlegada, PrecioAnimal) VALUES (?, 1, ?, 10)",
                      {QString::fromLatin1(n), reportfarm::iso(1)});
        for (const auto& [code, cost] : QList<QPair<QString, double>>{{"05", 1}, {" A1", 2}, {"abc", 4}, {"00", 8}})
            farm.exec(file, "INSERT INTO Drogas (Codigo, Cantidad, Costo) VALUES (?, 1, ?)", {code, cost});
        const lots::Lot lot{"8", file, reportfarm::iso(1), 3, true};
        QCOMPARE(resumen::activeAnimals(file), (QStringList{" 5 ", "A1", "0"}));
        const QList<QPair<QString, double>> drugs{{" 5 ", 1}, {"A1", 2}, {"0", 8}};
        for (const auto& [animal, cost] : drugs) {
            const resumen::AnimalSummary s = resumen::animalSummary(farm.dataDir(), lot, animal, "");
            QVERIFY2(s.found, qPrintable(animal));
            QCOMPARE(s.drugs, cost);
            QCOMPARE(s.drugLines.size(), 1);
        }
    }

    // One animal, one set of rows: on a lot whose numbers are stored with
    // blanks around them, an animal's summary, its cost to date and its
    // removal (alone or among others) take the same drug rows and weighings,
    // however its number is typed. Each drug row costs its own power of two,
    // so that a sum names the rows it took.
    void summaryCostAndRemovalTakeTheSameRows_data()
    {
        QTest::addColumn<QString>("animal");
        QTest::addColumn<bool>("many");      // removed by the removal of many at once
        QTest::addColumn<double>("drugs");   // the sum of its drug rows' costs
        QTest::addColumn<int>("weighings");  // one a day
        QTest::newRow(" 5, alone") << " 5" << false << 7.0 << 3;
        QTest::newRow("5, among many") << "5" << true << 7.0 << 3;
        QTest::newRow("5 , alone") << "5 " << false << 7.0 << 3;
        QTest::newRow("7, among many") << "7" << true << 48.0 << 1;
        QTest::newRow(" 7 , alone") << " 7 " << false << 48.0 << 1;
        QTest::newRow("15, alone") << "15" << false << 8.0 << 1;
        QTest::newRow("15 , among many") << "15 " << true << 8.0 << 1;
    }
    void summaryCostAndRemovalTakeTheSameRows()
    {
        QFETCH(QString, animal);
        QFETCH(bool, many);
        QFETCH(double, drugs);
        QFETCH(int, weighings);
        FixtureFarm farm;
        const QString file = farm.addLot(8, QDate(2024, 3, 1), 3);
        for (const char* n : {" 5", "7 ", "15"})
            farm.exec(file, "INSERT INTO Animales (Numero, Activo, FechaLlegada, PrecioAnimal) VALUES (?, 1, ?, 0)",
                      {QString::fromLatin1(n), reportfarm::iso(1)});
        const QList<QPair<QString, double>> codes{{"5", 1}, {" 5 ", 2}, {"5  ", 4}, {" 15", 8}, {"7 ", 16}, {"  7", 32}};
        for (const auto& [code, cost] : codes)
            farm.exec(file, "INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Fecha) VALUES (?, 'Droga', 1, ?, ?)",
                      {code, cost, reportfarm::iso(2)});
        const QList<std::tuple<QString, double, int>> weights{
            {" 5", 20, 2}, {"5 ", 21, 3}, {"5", 22, 4}, {"15", 30, 2}, {" 7", 25, 2}};
        for (const auto& [numero, peso, day] : weights)
            farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?, ?, ?)", {numero, peso, reportfarm::iso(day)});
        const auto value = [&](const char* sql) { return farm.value(file, QString::fromLatin1(sql)).toDouble(); };

        const lots::Lot lot{"8", file, reportfarm::iso(1), 3, true};
        const resumen::AnimalSummary s = resumen::animalSummary(farm.dataDir(), lot, animal, "");
        QVERIFY(s.found);
        QCOMPARE(s.drugs, drugs);
        QCOMPARE(s.drugLines.size(), qPopulationCount(quint32(drugs)));
        QCOMPARE(s.weighingDays, weighings);

        // No feed, expenses nor wages: the cost to date of an animal bought
        // for 0 is its drugs.
        QCOMPARE(Calc::CostoAnimal(8, animal, QStringLiteral("15/03/2024")), drugs);

        if (many) {
            posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
            const QString muertes = p.attach(farm.path("Muertes.mdb"));
            QCOMPARE(Calc::EliminaAnimales(p.db(), "main", muertes, [&p](const QString& f) { return p.attach(f); }, 8,
                                           {{animal, "2024-03-15", 0, 0, 0}}, "F-1"),
                     0.0);
            p.commit();
        } else {
            QCOMPARE(Calc::EliminaAnimal(8, animal, QStringLiteral("15/03/2024"), 0, 0, 0, QStringLiteral("F-1")), 0.0);
        }
        QCOMPARE(63 - value("SELECT total(Costo) FROM Drogas"), drugs);
        QCOMPARE(5 - value("SELECT count(*) FROM Pesos"), double(weighings));
        QCOMPARE(value("SELECT count(*) FROM Animales"), 2.0);
    }

    // The lot list: active lots holding animals, in the index's order, as
    // plain numbers; nothing at all on a farm without active lots.
    void lotsAndHandOver()
    {
        FixtureFarm farm;
        QVERIFY(!resumen::animalSummaryLots(farm.dataDir()));
        const lots::Lot lot = reportfarm::build(farm);
        QCOMPARE(resumen::animalSummaryLots(farm.dataDir()).value_or(QStringList{"none"}), (QStringList{"1", "2"}));
        const auto found = resumen::activeLot(farm.dataDir(), "1");
        QVERIFY(found);
        QCOMPARE(found->file, lot.file);
        QCOMPARE(found->head, 4.0);
        QVERIFY(!resumen::activeLot(farm.dataDir(), "3"));  // inactive

        resumen::handOverLot(*found);
        const HandOver& v = Variables();
        QCOMPARE((QStringList{v.Text1, v.Text3, v.Text4, v.Text5}),
                 (QStringList{lot.file, "1", "4", "10/03/2024"}));
    }
};

QTEST_MAIN(TstAnimalSummary)
#include "tst_animalsummary.moc"
