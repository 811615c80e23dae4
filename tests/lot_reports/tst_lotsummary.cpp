// The lot summary's figures: costs of the whole lot and per animal, and the
// weight of the latest weighing day with its estimate, on the report farm;
// then the boxes that a missing divisor or a lot without weighings leaves empty.
#include <QTest>

#include <functional>

#include "fixture.h"
#include "lotinputs.h"
#include "lotsummary.h"
#include "reportfarm.h"

namespace {

using Boxes = QList<QPair<QString, QString>>;
using Setup = std::function<void(FixtureFarm&, const QString& file)>;

QString box(const Boxes& boxes, const QString& name)
{
    for (const auto& [n, text] : boxes)
        if (n == name)
            return text;
    qFatal("no box %s", qPrintable(name));
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class TstLotSummary : public QObject {
    Q_OBJECT
private slots:
    // Every figure of lot 1 of the report farm.
    void everyFigure()
    {
        FixtureFarm farm;
        const lots::Lot lot = reportfarm::build(farm);
        const resumen::LotSummary s = resumen::lotSummary(farm.dataDir(), lot.file, 4);
        const Boxes expected{
            {"Label63", "Lote 1"},
            {"Label64", "05/03/2024"},  // the card's creation date, not the index's start
            {"Label65", "4"},
            {"Label42", " 10"},
            {"Label37", "$100."},  // active employees only; 0 working days adds nothing
            {"Label36", "$10."},   // over 4 + 6 + 0 head of the active lots
            {"Label11", "110"},    // every feeding day, the one after today too
            {"Label14", "$240."},
            {"Label15", "14"},
            {"Label16", "$30."},   // a day without a price adds to the quantity only
            {"Label17", "0"},  {"Label18", "$0."}, {"Label19", "0"}, {"Label20", "$0."},
            {"Label21", "0"},  {"Label22", "$0."}, {"Label23", "0"}, {"Label24", "$0."},
            {"Label25", "0"},  {"Label26", "$0."},
            {"Label28", "$270"},
            {"Label43", "$400."},  // 4 head x $10 x 10 days
            {"Label45", "$30."},   // every drug row, the animal that left included
            {"Label57", "$400."},
            {"Label58", "$150."},  // freight and other expenses
            {"Label53", "$1,250."},
            {"Label30", "$67.5"},
            {"Label32", "$100."},
            {"Label47", "$7.5"},
            {"Label38", "$100"},
            {"Label61", "$37.5"},
            {"Label55", "$312.5"},
            {"Label69", "80"},
            {"Label68", "42.6666666666667"},
            {"Label49", "E:122.67"},  // 3 of 4 animals weighed on 14/03: 92 / 3 x 4
            {"Label50", " 30.6666666666667"},
            {"Label51", "$10.19"},
        };
        QCOMPARE(resumen::lotSummaryBoxes(s, " 1"), expected);
    }

    // The weight block and the boxes whose divisor is 0, on small lots.
    void emptyAndEdgeBoxes_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<double>("N");
        QTest::addColumn<Boxes>("expected");

        QTest::newRow("every animal weighed on the last day")
            << Setup([](FixtureFarm& f, const QString& file) {
                   reportfarm::addWeighing(f, 5, "1", 40, 14);
                   reportfarm::addWeighing(f, 5, "2", 50, 14);
                   f.exec(file, "UPDATE Configuracion SET pesolote = 30");
               })
            << 2.0 << Boxes{{"Label49", "90."}, {"Label50", " 45"}, {"Label68", "60"}};
        QTest::newRow("5 of 20 weighed, 400 kilos")
            << Setup([](FixtureFarm& f, const QString&) {
                   for (int a = 1; a <= 5; ++a) {
                       reportfarm::addWeighing(f, 5, QString::number(a), 200, 10);  // an earlier day plays no part
                       reportfarm::addWeighing(f, 5, QString::number(a), 80, 14);
                   }
               })
            << 20.0 << Boxes{{"Label49", "E:1,600."}, {"Label50", " 80"}, {"Label68", "1600"}};
        QTest::newRow("never weighed: no gain")
            << Setup([](FixtureFarm& f, const QString& file) { f.exec(file, "UPDATE Configuracion SET pesolote = 55"); })
            << 2.0
            << Boxes{{"Label69", "55"}, {"Label68", ""}, {"Label49", ""}, {"Label50", ""}, {"Label51", ""}};
        QTest::newRow("no weight above 0 on the last day")
            << Setup([](FixtureFarm& f, const QString&) {
                   reportfarm::addWeighing(f, 5, "1", 30, 10);
                   reportfarm::addWeighing(f, 5, "1", 0, 14);
               })
            << 2.0 << Boxes{{"Label68", ""}, {"Label49", ""}, {"Label50", ""}, {"Label51", ""}};
        QTest::newRow("card head count 0")
            << Setup([](FixtureFarm& f, const QString& file) {
                   f.exec(file, "UPDATE Configuracion SET Nocerdos = 0");
                   lotinputs::addExpense(f, 5, 30);
               })
            << 2.0
            << Boxes{{"Label65", "0"}, {"Label57", "$0."}, {"Label58", "$30."}, {"Label43", "$0."},
                     {"Label30", ""}, {"Label32", ""}, {"Label47", ""}, {"Label61", ""}, {"Label55", ""}};
        QTest::newRow("no head count in the active lots")
            << Setup([](FixtureFarm& f, const QString&) { f.exec("actual.mdb", "UPDATE Lotesb SET NumeroCerdos = 0"); })
            << 2.0 << Boxes{{"Label37", "$100."}, {"Label36", ""}, {"Label43", ""}, {"Label32", ""}};
        QTest::newRow("created today")
            << Setup([](FixtureFarm& f, const QString& file) {
                   f.exec(file, "UPDATE Configuracion SET fechainicio = ?", {reportfarm::iso(15)});
               })
            << 2.0 << Boxes{{"Label42", " 0"}, {"Label43", "$0."}, {"Label32", "$0."}};
        QTest::newRow("no price per head, no freight")
            << Setup([](FixtureFarm& f, const QString& file) {
                   f.exec(file, "UPDATE Configuracion SET costoxcerdo = NULL, flete = ''");
               })
            << 2.0 << Boxes{{"Label38", ""}, {"Label57", "$0."}, {"Label58", "$0."}, {"Label53", "$1,000."}};
    }
    void emptyAndEdgeBoxes()
    {
        QFETCH(Setup, setup);
        QFETCH(double, N);
        QFETCH(Boxes, expected);
        FixtureFarm farm;
        // Lot 5: five animals, two of them in the index's head count, created 10 days ago, 100 a head; one employee
        // at $100 a day shared by its 2 head.
        const QString file = farm.addLot(5, QDate(2024, 3, 5), 2);
        farm.exec(file, "UPDATE Configuracion SET costoxcerdo = 100");
        for (int a = 1; a <= 5; ++a)
            farm.exec(file, "INSERT INTO Animales (Numero, Activo, FechaLlegada) VALUES (?, 1, ?)",
                      {QString::number(a), reportfarm::iso(5)});
        reportfarm::addEmployee(farm, 3000, 30, true);
        setup(farm, file);
        const Boxes boxes = resumen::lotSummaryBoxes(resumen::lotSummary(farm.dataDir(), file, N), " 5");
        for (const auto& [name, text] : expected)
            QCOMPARE(box(boxes, name), text);
    }
};

QTEST_MAIN(TstLotSummary)
#include "tst_lotsummary.moc"
