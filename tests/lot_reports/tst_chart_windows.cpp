// Every chart window of the program at its default size, on a lot weighed
// and fed over eight weeks: no label of an axis or of a legend is cut or
// crowded, value axes step by round numbers, dates sit on their days, and a
// day without a feeding row draws no point. The animals' chart of lots of
// many animals: weighed once, every bar's label shown whole; printed, every
// animal named on the page.
#include <QTest>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>

#include "balancenutgraf.h"
#include "chartlabels.h"
#include "charts.h"
#include "fixture.h"
#include "grafdispo.h"
#include "imprimeventana.h"
#include "lot.h"
#include "lotinputs.h"
#include "messages.h"
#include "pdfpages.h"
#include "printtarget.h"
#include "proporcionnutrientes.h"
#include "resumenpesolote.h"
#include "resumenpesos.h"
#include "tablapesos.h"

namespace {

const QDate kStart(2024, 2, 1);
const int kDays = 57;                            // eight weeks of weighings: days 0 to 56
const QList<int> kUnfed{10, 11, 30};             // days without a feeding row

// Lot 12 of six animals weighed every seven days from 01/02/2024 to
// 28/03/2024 (animal 6 missed the fifth weighing), fed every day but
// three: slot 1 a starter and then a grower, slot 2 a supplement, slot 3 a
// finisher from the sixth week. Lots 13 to 15 stand beside it.
lots::Lot chartFarm(FixtureFarm& farm)
{
    const QString file = farm.addLot(12, kStart, 6);
    const QList<double> arrival{22, 24, 25.5, 27, 23, 26};
    for (int a = 0; a < arrival.size(); ++a)
        farm.addAnimal(12, QString::number(a + 1), kStart, arrival[a], 100);
    for (int d = 7; d < kDays; d += 7)
        for (int a = 0; a < arrival.size(); ++a) {
            if (a == 5 && d == 35)
                continue;
            farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)",
                      {QString::number(a + 1), arrival[a] + d * (0.7 + 0.02 * a),
                       kStart.addDays(d).toString(Qt::ISODate)});
        }
    const auto feed = [&](const QString& name, const QVariantList& contents) {
        farm.exec("alimentos.mdb",
                  "INSERT INTO Alimentos (Nombre, proteina, grasa, humedad, cenizas, fibra) VALUES (?,?,?,?,?,?)",
                  QVariantList{name} + contents);
    };
    feed("Iniciador Cerdos Premium", {20, 5, 10, 4, 3});
    feed("Crecimiento Proteína 18%", {18, 4, 11, 5, 4});
    feed("Suplemento Vitamínico", {5, 1, 8, 40, 2});
    feed("Engorde Final Plus", {15, 6, 12, 5, 6});
    for (int d = 0; d < kDays; ++d) {
        if (kUnfed.contains(d))
            continue;
        QList<lotinputs::NamedSlot> given{
            {d < 21 ? "Iniciador Cerdos Premium" : "Crecimiento Proteína 18%", 12 + 0.3 * d},
            {"Suplemento Vitamínico", 0.5}};
        if (d >= 35)
            given << lotinputs::NamedSlot{"Engorde Final Plus", 20 + 0.4 * (d - 35)};
        lotinputs::addNamedFeedDay(farm, 12, kStart.addDays(d), 6, given);
    }
    farm.addLot(13, QDate(2024, 1, 10), 35);
    farm.addLot(14, QDate(2023, 11, 20), 120);
    farm.addLot(15, QDate(2024, 3, 1), 8);
    const lots::Lot lot{"12", file, kStart.toString(Qt::ISODate), 6, true};
    lots::handOver(lot);
    return lot;
}

void processEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Shows the window at its default size; its activation runs.
void open(QWidget& w)
{
    w.show();
    processEvents();
}

// Lays the window out and saves its image when TIRSAL_CHART_SHOTS names a
// folder.
void settle(QWidget& w, const QString& shot)
{
    processEvents();
    const QImage image = w.grab().toImage();
    const QString folder = qEnvironmentVariable("TIRSAL_CHART_SHOTS");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + shot + QStringLiteral(".png"));
}

// A lot of twelve animals weighed once, on their arrival day: lot 16.
void weighedOnce(FixtureFarm& farm)
{
    const QDate day(2024, 3, 4);
    const QString file = farm.addLot(16, day, 12);
    for (int a = 1; a <= 12; ++a)
        farm.addAnimal(16, QString::number(a), day, 20 + a, 100);
    lots::handOver(lots::Lot{"16", file, day.toString(Qt::ISODate), 12, true});
}

// Lot 20 of animals numbered from 1 that arrive on 01/10/2023 and are
// weighed again on the lot's last day, `days` days from the first; answers
// the first day.
QDate weighedTwice(FixtureFarm& farm, int animals, int days)
{
    const QDate start(2023, 10, 1);
    const QString file = farm.addLot(20, start, animals);
    for (int a = 1; a <= animals; ++a) {
        farm.addAnimal(20, QString::number(a), start, 20 + a % 7, 100);
        farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)",
                  {QString::number(a), 21 + a % 7 + 0.8 * (days - 1), start.addDays(days - 1).toString(Qt::ISODate)});
    }
    lots::handOver(lots::Lot{"20", file, start.toString(Qt::ISODate), double(animals), true});
    return start;
}

// Every chart of the program, each in its window at the window's default
// size once its figures are in, handed to `visit` with a name while it
// shows; answers how many there were.
using Visit = std::function<void(const QString& name, const QChartView* view)>;

int everyChart(FixtureFarm& farm, const Visit& visit)
{
    int count = 0;
    const auto shown = [&](QWidget& w, const QString& name, const QChartView* view) {
        settle(w, name);
        ++count;
        visit(name, view);
    };
    const auto tabbed = [&](QWidget& w, const QString& name, int tab, const QChartView* view) {
        w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
        shown(w, name, view);
    };
    chartFarm(farm);
    {
        ResumenPesos w;
        open(w);
        shown(w, "ResumenPesos", w.chartView());
    }
    {
        ResumenPesoLote w;
        open(w);
        tabbed(w, "ResumenPesoLote, average", 0, w.findChild<QChartView*>("MSChart1"));
        tabbed(w, "ResumenPesoLote, feed", 2, w.findChild<QChartView*>("MSChart2"));
        tabbed(w, "ResumenPesoLote, relation", 3, w.findChild<QChartView*>("Chart3"));
    }
    {
        GrafDispo w;
        open(w);
        shown(w, "GrafDispo", w.chartView());
    }
    {
        BalanceNutgraf w;
        open(w);
        w.findChild<QPushButton*>("Command2")->click();
        shown(w, "BalanceNutgraf", w.chartView());
    }
    {
        ProporcionNutrientes w;
        open(w);
        w.findChild<QPushButton*>("Command2")->click();
        for (int t = 0; t < ProporcionNutrientes::kTabs; ++t)
            tabbed(w, QStringLiteral("ProporcionNutrientes, tab %1").arg(t), t, w.chartView(t));
    }
    weighedOnce(farm);
    {
        ResumenPesos w;
        open(w);
        shown(w, "ResumenPesos, weighed once", w.chartView());
    }
    {
        ResumenPesoLote w;
        open(w);
        tabbed(w, "ResumenPesoLote, weighed once", 0, w.findChild<QChartView*>("MSChart1"));
    }
    return count;
}

// A step of 1, 2, 2.5 or 5 times a power of ten.
bool roundNumber(double step)
{
    if (!(step > 0))
        return false;
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::abs(mantissa - m) < 1e-9)
            return true;
    return false;
}

bool multipleOf(double value, double step)
{
    const double k = value / step;
    return std::abs(k - std::round(k)) < 1e-9;
}

QLineSeries* line(QAbstractSeries* s) { return qobject_cast<QLineSeries*>(s); }

}  // namespace

class TstChartWindows : public QObject {
    Q_OBJECT
private slots:
    // No label of an axis or a legend is cut, crowded or left out, on any
    // chart at its window's default size.
    void labelsWhole()
    {
        FixtureFarm farm;
        msg::Script s;
        QStringList faults;
        const int charts = everyChart(farm, [&](const QString& name, const QChartView* view) {
            if (!view || !view->isVisible() || !view->chart()) {
                faults << name + QStringLiteral(": no chart shown");
                return;
            }
            for (const QString& f : labelFaults(view))
                faults << name + QStringLiteral(": ") + f;
        });
        QCOMPARE(charts, 13);
        QCOMPARE(s.texts(), QStringList());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every value axis steps by a round number from a multiple of its step
    // to another, and holds every value it measures below its top.
    void roundValueSteps()
    {
        FixtureFarm farm;
        msg::Script s;
        everyChart(farm, [](const QString& name, const QChartView* view) {
            int valueAxes = 0;
            for (QAbstractAxis* a : view->chart()->axes()) {
                auto* axis = qobject_cast<QValueAxis*>(a);
                if (!axis || qobject_cast<QCategoryAxis*>(a))
                    continue;
                ++valueAxes;
                const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
                QVERIFY2(roundNumber(step), qPrintable(name + QStringLiteral(": step %1").arg(step)));
                QVERIFY2(multipleOf(axis->min(), step) && multipleOf(axis->max(), step), qPrintable(name));
                // Every value, a line's point or a bar, lies within the axis
                // and below its top.
                QList<double> measured;
                for (const charts::Run& run : charts::drawnRuns(view->chart()))
                    for (const QPointF& p : run.points)
                        measured << p.y();
                for (QAbstractSeries* series : view->chart()->series()) {
                    if (const auto* bars = qobject_cast<QAbstractBarSeries*>(series))
                        for (const QBarSet* set : bars->barSets())
                            for (int i = 0; i < set->count(); ++i)
                                measured << set->at(i);
                }
                QVERIFY2(!measured.isEmpty(), qPrintable(name));
                for (double v : std::as_const(measured))
                    QVERIFY2(v >= axis->min() && v < axis->max(), qPrintable(name + QStringLiteral(": %1").arg(v)));
            }
            QVERIFY2(valueAxes == 1, qPrintable(name));
        });
    }

    // The weights of each animal: every point stands on a whole day and is
    // that day's weight of its animal, marked when the animal was weighed
    // that day; every date of the axis names the day at its place.
    void pointsOnTheirDays()
    {
        FixtureFarm farm;
        const lots::Lot lot = chartFarm(farm);
        const pesos::WeightTable t = pesos::TablaPesos(lot.file, lot.head);
        ResumenPesos w;
        open(w);
        settle(w, "ResumenPesos");
        QChart* chart = w.chartView()->chart();
        int points = 0;
        int marks = 0;
        for (const charts::Run& run : charts::drawnRuns(chart)) {
            const int animal = int(t.animalLabels.indexOf(run.name));
            QVERIFY(animal >= 0);
            for (qsizetype i = 0; i < run.points.size(); ++i) {
                const QPointF p = run.points[i];
                QCOMPARE(p.x(), std::round(p.x()));
                QVERIFY(p.x() >= 0 && p.x() < t.days());
                QCOMPARE(p.y(), t.cell(int(p.x()), animal).value());
                QCOMPARE(run.marks[i], t.recorded(int(p.x()), animal).has_value());
                ++points;
                marks += run.marks[i];
            }
        }
        QCOMPARE(points, 6 * kDays);
        QCOMPARE(marks, 6 * 9 - 1);  // nine weighings each; animal 6 missed one
        auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        const QStringList labels = axis->categoriesLabels();
        QVERIFY(labels.size() >= 3);
        QCOMPARE(labels.first(), QStringLiteral("01/02/24"));
        for (const QString& label : labels) {
            const double x = axis->endValue(label);
            QCOMPARE(x, std::round(x));
            QCOMPARE(label, kStart.addDays(qint64(x)).toString("dd/MM/yy"));
        }
    }

    // The animals' chart over two days, a week and 200 days, for a lot of
    // a few animals and one of forty: the dates stand whole every so many
    // days from the first, and every animal is named whole beside it.
    void anyLength_data()
    {
        QTest::addColumn<int>("animals");
        QTest::addColumn<int>("days");
        QTest::newRow("two days") << 3 << 2;
        QTest::newRow("a week") << 4 << 7;
        QTest::newRow("200 days, forty animals") << 40 << 200;
    }
    void anyLength()
    {
        QFETCH(int, animals);
        QFETCH(int, days);
        FixtureFarm farm;
        const QDate start = weighedTwice(farm, animals, days);
        ResumenPesos w;
        open(w);
        settle(w, QStringLiteral("ResumenPesos, %1 animals over %2 days").arg(animals).arg(days));
        const QStringList faults = labelFaults(w.chartView());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(w.lineList()->count(), animals);
        QCOMPARE(w.lineList()->item(animals - 1)->text(), QStringLiteral("Anim No.  %1").arg(animals));

        auto* axis = qobject_cast<QCategoryAxis*>(w.chartView()->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        const QStringList labels = axis->categoriesLabels();
        QCOMPARE(labels.first(), charts::dayLabel(start));
        const double step = labels.size() > 1 ? axis->endValue(labels[1]) : 1;
        QVERIFY(QList<double>({1, 2, 7, 14}).contains(step) || int(step) % 28 == 0);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QCOMPARE(axis->endValue(labels[i]), i * step);
            QCOMPARE(labels[i], charts::dayLabel(start.addDays(i * qint64(step))));
        }
        QVERIFY(axis->endValue(labels.last()) + step > days - 1);
    }

    // A lot weighed once, of one to 200 animals, at the window's own size:
    // every label shown is whole and stands on its own animal's bar, the
    // labels go every 1, 2, 5, 10, 20... bars from the first, and every bar,
    // labelled or not, names its animal and weight under the pointer.
    void weighedOnceAnyHead_data()
    {
        QTest::addColumn<int>("animals");
        for (int n : {1, 12, 20, 30, 40, 45, 120, 200})
            QTest::addRow("%d animals", n) << n;
    }
    void weighedOnceAnyHead()
    {
        QFETCH(int, animals);
        FixtureFarm farm;
        const QDate day(2024, 3, 4);
        const QString file = farm.addLot(16, day, animals);
        const auto weight = [](int a) { return 20 + a % 9 + 0.5; };
        for (int a = 1; a <= animals; ++a)
            farm.addAnimal(16, QString::number(a), day, weight(a), 100);
        lots::handOver(lots::Lot{"16", file, day.toString(Qt::ISODate), double(animals), true});
        ResumenPesos w;
        open(w);
        settle(w, QStringLiteral("ResumenPesos, %1 animals weighed once").arg(animals));
        const QStringList faults = labelFaults(w.chartView());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QChart* chart = w.chartView()->chart();
        auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        const QStringList labels = axis->categoriesLabels();
        const int step = labels.size() > 1 ? int(axis->endValue(labels[1])) : 1;
        QVERIFY2(QList<int>({1, 2, 5, 10, 20, 50}).contains(step), qPrintable(QString::number(step)));
        QVERIFY(labels.size() * step >= animals);  // no bar farther than a step from a label
        // The bars from the left, as drawn.
        auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
        QVERIFY(series);
        QBarSet* set = series->barSets().value(0);
        QList<QRectF> bars;
        QMap<QString, QRectF> shown;
        for (QGraphicsItem* item : w.chartView()->scene()->items()) {
            if (auto* bar = dynamic_cast<QGraphicsRectItem*>(item); bar && bar->isVisible() && bar->brush().color() == set->color())
                bars << bar->sceneBoundingRect();
            else if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                shown[text->toPlainText().simplified()] = text->sceneBoundingRect();  // as HTML shows it
        }
        std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
        QCOMPARE(bars.size(), animals);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const int a = int(i) * step;
            QCOMPARE(axis->endValue(labels[i]), double(a));
            QCOMPARE(labels[i], QStringLiteral("Anim No.  %1").arg(a + 1));
            const QRectF label = shown.value(labels[i].simplified());
            QVERIFY(label.isValid());
            const double centre = label.center().x();
            QVERIFY2(centre >= bars[a].left() - 1 && centre <= bars[a].right() + 1, qPrintable(labels[i]));
        }
        for (int a : {0, animals / 2, animals - 1}) {
            emit series->hovered(true, a, set);
            QCOMPARE(QToolTip::text(),
                     QStringLiteral("Anim No.  %1: %2 Kilos").arg(a + 1).arg(QString::number(weight(a + 1))));
        }
    }

    // The animals' chart printed: the list of the animals beside it shows
    // the names in columns, without a scroll bar, whole and in order; those
    // that find no room beside the chart go on on a second page (0 pages:
    // as the font's room gives), under the same heading as the first. The
    // window on screen keeps its size.
    void printedListNamesEveryAnimal_data()
    {
        QTest::addColumn<int>("animals");
        QTest::addColumn<int>("pages");
        QTest::addRow("6 animals") << 6 << 1;
        QTest::addRow("40 animals") << 40 << 1;
        QTest::addRow("200 animals") << 200 << 0;
        QTest::addRow("400 animals") << 400 << 2;
    }
    void printedListNamesEveryAnimal()
    {
        QFETCH(int, animals);
        QFETCH(int, pages);
        FixtureFarm farm;
        weighedTwice(farm, animals, 30);
        QTemporaryDir pdfs;
        printing::setPdfFolder(pdfs.path());
        msg::Script s;
        ResumenPesos w;
        open(w);
        QListWidget* list = w.lineList();
        QCOMPARE(list->verticalScrollBar()->isVisible(), animals > 6);  // on screen a long list scrolls
        const QSize size = w.size();
        const QFont font = list->font();
        // As printed: the names shown whole inside the list, from the first
        // on; the list inside the window and no wider than half of it.
        int shown = -1;
        {
            const PrintLayout laid(&w, w.printLook(), QSizeF(770, 520));
            QVERIFY(!list->verticalScrollBar()->isVisible() && !list->horizontalScrollBar()->isVisible());
            QVERIFY(w.rect().contains(QRect(list->mapTo(&w, QPoint(0, 0)), list->size())));
            QVERIFY(list->width() <= w.width() / 2);  // the chart keeps half the window
            QCOMPARE(list->count(), animals);
            shown = 0;
            for (int i = 0; i < list->count(); ++i) {
                const QRect item = list->visualItemRect(list->item(i));
                if (!list->viewport()->rect().contains(item))
                    continue;
                QCOMPARE(i, shown++);
                QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(list->item(i)->text()) +
                                 list->iconSize().width() <=
                             item.width(),
                         qPrintable(list->item(i)->text()));
            }
        }
        w.findChild<QPushButton*>("Command2")->click();
        printing::setPdfFolder(QString());
        QVERIFY(w.ended());
        QCOMPARE(s.texts().size(), 1);  // where the PDF file went
        const QString folder = qEnvironmentVariable("TIRSAL_CHART_SHOTS");
        if (!folder.isEmpty()) {
            const QString copy = folder + QStringLiteral("/ResumenPesos, %1 animals printed.pdf").arg(animals);
            QFile::remove(copy);
            QFile::copy(lastWindowPdf(), copy);
        }

        QVERIFY(shown > 0);
        if (pages == 0)
            pages = shown < animals ? 2 : 1;
        QCOMPARE(shown < animals, pages > 1);
        if (pdfPages(lastWindowPdf()) >= 0) {
            QCOMPARE(pdfPages(lastWindowPdf()), pages);
            // Each page carries the report's title, the lot and its number;
            // the chart is drawn at the printer's resolution (its words are
            // text on the page) on a page lying as the window does and
            // filled by it.
            for (int p = 1; p <= pages; ++p) {
                const QString text = pdfPageText(lastWindowPdf(), p);
                for (const QString& words : {QStringLiteral("Pesos de cada animal"), QStringLiteral("Lote No. 20"),
                                             QStringLiteral("Página %1 de %2").arg(p).arg(pages)})
                    QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not on page ") +
                                                              QString::number(p)));
            }
            QVERIFY(pdfPageText(lastWindowPdf(), 1).contains(QStringLiteral("Kilos")));
            const QSizeF page = pdfPageSize(lastWindowPdf());
            QVERIFY(page.width() > page.height());
            const QRectF ink = pdfInk(lastWindowPdf(), 1);
            QVERIFY2(ink.width() > 0.9 && ink.height() > 0.85,
                     qPrintable(QStringLiteral("%1 x %2 of the page").arg(ink.width()).arg(ink.height())));
        }
        // The window as it was on screen.
        QCOMPARE(w.size(), size);
        QCOMPARE(list->font(), font);
        QVERIFY(!list->isWrapping());
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // The lot's feed: one line a slot over the days; a day without a
    // feeding row draws no point, a day with one a point of each slot given.
    void feedPointsOnFedDays()
    {
        FixtureFarm farm;
        chartFarm(farm);
        ResumenPesoLote w;
        open(w);
        QChart* chart = w.findChild<QChartView*>("MSChart2")->chart();
        QMap<QString, QSet<int>> days;
        for (QAbstractSeries* s : chart->series())
            for (const QPointF& p : line(s)->points()) {
                QCOMPARE(p.x(), std::round(p.x()));
                days[s->name()] << int(p.x());
            }
        QCOMPARE(days.keys(), (QStringList{"Crecimiento Proteína 18%", "Engorde Final Plus", "Suplemento Vitamínico"}));
        for (int d = 0; d < kDays; ++d) {
            const bool fed = !kUnfed.contains(d);
            QCOMPARE(days["Crecimiento Proteína 18%"].contains(d), fed);
            QCOMPARE(days["Suplemento Vitamínico"].contains(d), fed);
            QCOMPARE(days["Engorde Final Plus"].contains(d), fed && d >= 35);
        }
    }
};

QTEST_MAIN(TstChartWindows)
#include "tst_chart_windows.moc"
