// The weight summaries of a lot: the animals' chart and its caption, the
// lot average window's grid figures, its feeding and relation figures, the
// windows' refusals, and printing the window's image.
#include <QTest>

#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCharts/QBarSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "chartmarks.h"
#include "charts.h"
#include "fixture.h"
#include "imprimeventana.h"
#include "lot.h"
#include "lotinputs.h"
#include "messages.h"
#include "printtarget.h"
#include "promedio.h"
#include "resumenpesolote.h"
#include "resumenpesos.h"

namespace {

const QDate kDay0(2024, 1, 1);

// Lot 6 of three animals: 1 and 2 arrive on day 0 (20 and 30 kilos), 3 on
// day 2 (25); all three weighed on day 4 (40, 50, 45). Fed on days 0, 1, 3
// and 4 in slot 1; slot 2 named but never given a quantity.
QString fixtureLot(FixtureFarm& farm)
{
    const QString file = farm.addLot(6, kDay0, 3);
    farm.addAnimal(6, "1", kDay0, 20, 100);
    farm.addAnimal(6, "2", kDay0, 30, 100);
    farm.addAnimal(6, "3", kDay0.addDays(2), 25, 100);
    farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 40, '2024-01-05'), "
                    "('2', 50, '2024-01-05'), ('3', 45, '2024-01-05')");
    const QList<std::pair<int, double>> fed{{0, 10}, {1, 12}, {3, 14}, {4, 14}};
    for (const auto& [d, qty] : fed)
        farm.exec(file,
                  "INSERT INTO Alimxdia1 (Fecha, lote, animales, Alimento, cantidad, valor, Ali02) "
                  "VALUES (?, 6, 3, ?, ?, 1, 'Ninguno')",
                  {kDay0.addDays(d).toString(Qt::ISODate), d < 3 ? "Inicio" : "Engorde", qty});
    lots::handOver(lots::Lot{"6", file, "2024-01-01", 3, true});
    return file;
}

// The days of a line whose points show a mark, as Qt Charts draws them.
QList<int> markedDays(const charts::Run& line)
{
    QList<int> days;
    for (qsizetype i = 0; i < line.points.size(); ++i)
        if (line.marks[i])
            days << int(line.points[i].x());
    return days;
}

QStringList row(const QAbstractItemModel* m, int r)
{
    QStringList out{m->headerData(r, Qt::Vertical).toString()};
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->index(r, c).data().toString();
    return out;
}

}  // namespace

class TstResumenPesos : public QObject {
    Q_OBJECT
private slots:
    // The grid: recorded weights only (filled-in days blank), then the
    // day's total, estimated where an animal has no weight, and average;
    // the average's chart marks the days weighed.
    void averageGrid()
    {
        FixtureFarm farm;
        fixtureLot(farm);
        msg::Script s;
        ResumenPesoLote w;
        w.activate();
        QVERIFY(!w.ended());
        QCOMPARE(w.windowTitle(), QStringLiteral("Curva de pesos lote No. 6"));
        const QAbstractItemModel* m = w.findChild<QTableView*>("Grid1")->model();
        QCOMPARE(m->columnCount(), 5);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("01/01/2024"));
        QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("05/01/2024"));
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(row(m, 0), (QStringList{"Anim No.  1", "20", "", "", "", "40"}));
        QCOMPARE(row(m, 2), (QStringList{"Anim No.  3", "", "", "25", "", "45"}));
        QCOMPARE(row(m, 3), (QStringList{"Total:", "E:75.", "72.5", "95.", "115.", "135."}));
        QCOMPARE(row(m, 4), (QStringList{"Promedio:", "25.", "24.17", "31.67", "38.33", "45."}));
        QCOMPARE(s.texts(), QStringList());
        // The average chart: one line over the five days, marked on the
        // days that hold a weighing (the arrivals on days 0 and 2, day 4).
        auto* chart = w.findChild<QChartView*>("MSChart1")->chart();
        QCOMPARE(chart->series().size(), 1);
        const charts::Run average = charts::drawnRuns(chart).value(0);
        QCOMPARE(average.points.size(), 5);
        QCOMPARE(markedDays(average), (QList<int>{0, 2, 4}));

        // The relation chart: the weight's share of day d is the average of
        // day d + 1, marked only where that day was weighed (days 2 and 4);
        // the feed given is marked on every day it holds.
        QMap<QString, charts::Run> relation;
        for (const charts::Run& run : charts::drawnRuns(w.findChild<QChartView*>("Chart3")->chart()))
            relation[run.name] = run;
        QVERIFY(relation.contains("Peso lote"));
        QCOMPARE(relation["Peso lote"].points.size(), 4);
        QCOMPARE(markedDays(relation["Peso lote"]), (QList<int>{1, 3}));
        QCOMPARE(markedDays(relation["Engorde"]), (QList<int>{0, 1, 2, 3}));
    }

    // The grid gets its model once the window was fitted: its columns are
    // fitted to the figures it shows, a total wider than a column's first
    // width included.
    void gridColumnsHoldTheirFigures()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(8, kDay0, 3);
        for (const char* n : {"1", "2", "3"})
            farm.addAnimal(8, n, kDay0, 20, 100);
        farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 412345678.25, '2024-01-01'), "
                        "('2', 512345678.25, '2024-01-02')");
        lots::handOver(lots::Lot{"8", file, "2024-01-01", 3, true});
        msg::Script s;
        ResumenPesoLote w;
        w.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto* grid = w.findChild<QTableView*>("Grid1");
        QCOMPARE(row(grid->model(), 3).mid(0, 2), (QStringList{"Total:", "412,345,718.25"}));
        const QFontMetrics fm(grid->font());
        int widest = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                widest = std::max(widest, fm.horizontalAdvance(text));
                QVERIFY2(fm.horizontalAdvance(text) < grid->columnWidth(c), qPrintable(text));
            }
        QVERIFY(widest > 80);  // wider than the grid's first column width
        QCOMPARE(s.texts(), QStringList());
    }

    // The feeding of the weighed days and the relation table.
    void feedAndRelation()
    {
        FixtureFarm farm;
        const QString file = fixtureLot(farm);
        const auto t = pesos::TablaPesos(file, 3);
        const auto feed = pesos::feedOfRange(file, t.F, t.days());
        QVERIFY(feed.any);
        QCOMPARE(feed.slotLabels.mid(0, 2), (QStringList{"Engorde", "Ninguno"}));  // the last fed day's names
        QCOMPARE(feed.hasRow, (std::vector<bool>{true, true, false, true, true}));
        QCOMPARE(feed.total[0], 50.0);
        QCOMPARE(feed.total[1], 0.0);
        QCOMPARE(feed.quantity[1][1], std::nullopt);  // a slot without quantity has no value

        const auto rel = pesos::relation(t, feed);
        QCOMPARE(rel.columns, (QStringList{"'01/01/2024 ", "'02/01/2024 ", "'03/01/2024 ", "'04/01/2024 "}));
        QCOMPARE(rel.rows.last(), QStringLiteral("Peso lote"));
        QCOMPARE(rel.shares.size(), size_t(4));
        QCOMPARE(rel.shares[0][0], 20.0);  // 10 of 50
        QCOMPARE(rel.shares[2][0], 0.0);   // a day without a feeding row
        QCOMPARE(rel.shares[3][0], 28.0);
        QCOMPARE(rel.shares[0][1], 0.0);   // a slot never given: 0, not a division by 0
        // The weight row of day d is the next day's average over the sum of the averages of days 1 to 4.
        const double W = 72.5 / 3 + 95.0 / 3 + 115.0 / 3 + 45;
        QVERIFY(qFuzzyCompare(rel.shares[0][7], (72.5 / 3) * 100 / W));
        QVERIFY(qFuzzyCompare(rel.shares[3][7], 45 * 100 / W));
    }

    // Both windows refuse a lot without weighings and a head count of 0.
    void refusals_data()
    {
        QTest::addColumn<bool>("perAnimal");
        QTest::addColumn<bool>("weighed");
        QTest::addColumn<int>("head");
        QTest::addColumn<QString>("message");
        for (bool perAnimal : {true, false}) {
            const char* name = perAnimal ? "ResumenPesos" : "ResumenPesoLote";
            QTest::addRow("%s, no weighings", name)
                << perAnimal << false << 2 << "Lo siento, en este lote no se han pesado animales";
            QTest::addRow("%s, head count 0", name) << perAnimal << true << 0 << "No existen animales en el lote";
        }
    }
    void refusals()
    {
        QFETCH(bool, perAnimal);
        QFETCH(bool, weighed);
        QFETCH(int, head);
        QFETCH(QString, message);
        FixtureFarm farm;
        const QString file = farm.addLot(6, kDay0, head);
        if (weighed)
            farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 40, '2024-01-05')");
        lots::handOver(lots::Lot{"6", file, "2024-01-01", double(head), true});
        msg::Script s;
        std::unique_ptr<Form> w;
        if (perAnimal)
            w = std::make_unique<ResumenPesos>();
        else
            w = std::make_unique<ResumenPesoLote>();
        w->activate();
        QVERIFY(w->ended());
        QCOMPARE(s.texts(), QStringList{message});
    }

    // One line an animal, broken where the animal has no weight and marked
    // on its weighings; a lot weighed once: one bar an animal and the day in
    // the caption.
    void animalChart()
    {
        FixtureFarm farm;
        fixtureLot(farm);
        {
            ResumenPesos w;
            w.activate();
            QCOMPARE(w.windowTitle(), QStringLiteral("Curva de pesos lote No. 6"));
            const QList<charts::Run> runs = charts::drawnRuns(w.chartView()->chart());
            QCOMPARE(runs.size(), 3);  // animal 3's line starts on day 1
            QCOMPARE(runs[2].points.size(), 4);
            QCOMPARE(runs[2].name, QStringLiteral("Anim No.  3"));
            // Marks on the weighings only, not on the days filled in between.
            QCOMPARE(markedDays(runs[0]), (QList<int>{0, 4}));
            QCOMPARE(markedDays(runs[2]), (QList<int>{2, 4}));
        }
        FixtureFarm once;
        const QString file = once.addLot(7, kDay0, 2);
        once.addAnimal(7, "1", kDay0.addDays(3), 20, 100);
        once.addAnimal(7, "2", kDay0.addDays(3), 24, 100);
        lots::handOver(lots::Lot{"7", file, "2024-01-04", 2, true});
        ResumenPesos w;
        w.activate();
        QCOMPARE(w.windowTitle(), QStringLiteral("Curva de pesos lote No. 7   - Unica pesada -  Día :04/01/2024"));
        const auto series = w.chartView()->chart()->series();
        QCOMPARE(series.size(), 1);
        QVERIFY(qobject_cast<QBarSeries*>(series.first()));
        QVERIFY(!w.chartView()->chart()->legend()->isVisible());
    }

    // The window's chart of each animal puts every weighing where its axes
    // say: in the window as shown, on the screen, and drawn three times as
    // large as a printer draws it.
    void animalChartInPlace()
    {
        FixtureFarm farm;
        fixtureLot(farm);
        msg::Script s;
        ResumenPesos w;
        w.resize(800, 560);
        w.show();
        w.activate();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(charts::drawnRuns(w.chartView()->chart()).size(), 3);
        QImage printed(w.size() * 3, QImage::Format_ARGB32_Premultiplied);
        printed.fill(Qt::white);
        QPainter printing(&printed);
        printing.scale(3, 3);
        w.render(&printing);
        printing.end();
        const QList<std::pair<const char*, QImage>> shots = {
            {"window", w.grab().toImage()},
            {"screen", w.screen()->grabWindow(w.winId()).toImage()},
            {"printed", printed},
        };
        for (const auto& [where, image] : shots) {
            const QStringList faults = markFaults(w.chartView(), &w, image);
            QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(where) + QLatin1Char('\n') +
                                                  faults.join(QLatin1Char('\n'))));
        }
        QCOMPARE(s.texts(), QStringList());
    }

    // "Imprimir" prints the window's image on one page and closes the window.
    void printsItsImage()
    {
        FixtureFarm farm;
        fixtureLot(farm);
        QTemporaryDir pdfs;
        printing::setPdfFolder(pdfs.path());
        msg::Script s;
        ResumenPesoLote w;
        w.show();
        w.activate();
        w.findChild<QPushButton*>("Command2")->click();
        printing::setPdfFolder(QString());
        QVERIFY(w.ended());
        QVERIFY(QFileInfo(lastWindowPdf()).size() > 0);
        QVERIFY(lastWindowPdf().startsWith(pdfs.path()));
        QCOMPARE(s.texts().size(), 1);
    }
};

QTEST_MAIN(TstResumenPesos)
#include "tst_resumenpesos.moc"
