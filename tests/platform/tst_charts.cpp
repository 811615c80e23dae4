// The shared charts on their own, each in a view of its own size: the round
// steps and the ends of value axes, the marks on lines over days, and the
// labels under upright bars.
#include <QTest>

#include <memory>
#include <system_error>
#include <thread>
#include <tuple>

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "chartlabels.h"
#include "chartmarks.h"
#include "charts.h"
#include "linebands.h"

namespace {

void processEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

QCategoryAxis* under(const QChart* chart)
{
    return qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
}

}  // namespace

class TstCharts : public QObject {
    Q_OBJECT
private slots:
    void roundStep_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("intervals");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("step");
        QTest::newRow("a weight range") << 74.3 << 4 << false << 20.0;
        QTest::newRow("exactly ten steps") << 80.0 << 8 << false << 10.0;
        QTest::newRow("two and a half") << 11.0 << 5 << false << 2.5;
        QTest::newRow("whole: no halves") << 11.0 << 5 << true << 5.0;
        QTest::newRow("tenths") << 0.3 << 4 << false << 0.1;
        QTest::newRow("whole: at least 1") << 3.0 << 10 << true << 1.0;
        QTest::newRow("head counts") << 120.0 << 6 << true << 20.0;
        QTest::newRow("fifty") << 230.0 << 5 << false << 50.0;
        QTest::newRow("nothing to cover") << 0.0 << 5 << false << 1.0;
    }
    void roundStep()
    {
        QFETCH(double, span);
        QFETCH(int, intervals);
        QFETCH(bool, whole);
        QFETCH(double, step);
        QCOMPARE(charts::roundStep(span, intervals, whole), step);
    }

    // A chart's value axis, whatever its room: round steps from 0 (or the
    // first step at least half a step below the smallest value under 0) to
    // the first step at least half a step above the largest value, which so
    // stands clear of the plot's top (120 heads end at 150 by 25, not 125).
    void valueAxisEnds_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("tallest");
        QTest::addColumn<double>("lowest");
        QTest::newRow("head counts, the largest on a step") << QList<double>{6, 35, 120, 8} << true << 120.0 << 0.0;
        QTest::newRow("weights, the largest on a step") << QList<double>{21.5, 30, 25} << false << 30.0 << 0.0;
        QTest::newRow("weights between steps") << QList<double>{21.5, 28.5} << false << 28.5 << 0.0;
        QTest::newRow("head counts just under a step") << QList<double>{3, 98, 12} << true << 98.0 << 0.0;
        QTest::newRow("half a step to spare") << QList<double>{15, 7.5} << false << 15.0 << 0.0;
        QTest::newRow("one head") << QList<double>{1} << true << 1.0 << 0.0;
        QTest::newRow("a loss below 0") << QList<double>{-5, 10} << false << 10.0 << -5.0;
        QTest::newRow("nothing but 0") << QList<double>{0, 0} << false << 0.0 << 0.0;
    }
    void valueAxisEnds()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, whole);
        QFETCH(double, tallest);
        QFETCH(double, lowest);
        QStringList names;
        std::vector<std::optional<double>> heights;
        for (qsizetype i = 0; i < values.size(); ++i) {
            names << QString::number(i + 1);
            heights.push_back(values[i]);
        }
        QChartView view(charts::barsChart(names, heights, QString(), whole ? charts::Values::Whole : charts::Values::Decimal));
        view.show();
        for (int height : {200, 450, 900}) {
            view.resize(600, height);
            processEvents();
            auto* axis = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
            QVERIFY(axis);
            const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
            const QString at = QStringLiteral("%1 high: %2 to %3 by %4").arg(height).arg(axis->min()).arg(axis->max()).arg(step);
            QVERIFY2(step == charts::roundStep(step, 1, whole), qPrintable(at));
            QVERIFY2(axis->max() > tallest, qPrintable(at));
            if (tallest > 0)
                QVERIFY2(axis->max() - tallest >= step / 2 - 1e-9 && axis->max() - step - tallest < step / 2 - 1e-9,
                         qPrintable(at));
            if (lowest < 0)
                QVERIFY2(lowest - axis->min() >= step / 2 - 1e-9 && lowest - axis->min() - step < step / 2 - 1e-9,
                         qPrintable(at));
            else
                QVERIFY2(axis->min() == 0, qPrintable(at));
            QVERIFY2(axis->tickCount() >= 3 && axis->tickCount() <= 11, qPrintable(at));
        }
    }

    // A line over days from a pattern, a character a day: 'w' a measured
    // value, 'f' a filled one, '.' none. It is drawn as runs between the
    // gaps, each given as its days, a day in brackets when marked; the same
    // as series with a legend and as the one drawing of a chart with a list.
    void dayMarks_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("runs");
        const QList<std::pair<const char*, std::pair<QString, QStringList>>> rows = {
            {"weighings with the days between filled", {"wffffffw", {"[0] 1 2 3 4 5 6 [7]"}}},
            {"every day measured", {"www", {"[0] [1] [2]"}}},
            {"a missed weighing filled", {"wfwfw", {"[0] 1 [2] 3 [4]"}}},
            {"a gap breaks the line", {"wf.fw", {"[0] 1", "3 [4]"}}},
            {"a filled value alone between gaps", {"w.f.w", {"[0]", "[2]", "[4]"}}},
            {"a line that starts late", {"..ffw", {"2 3 [4]"}}},
            {"nothing measured", {"....", {}}},
        };
        for (const char* way : {"series", "listed"})
            for (const auto& [name, row] : rows)
                QTest::addRow("%s, %s", way, name) << row.first << row.second;
    }
    void dayMarks()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, runs);
        const bool listed = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("listed"));
        charts::DayLine line{QStringLiteral("Anim No.  1"), {}};
        for (QChar c : pattern)
            line.add(c == u'.' ? std::nullopt : std::optional<double>(20), c == u'f');
        QListWidget list;
        std::unique_ptr<QChart> chart(charts::dayLinesChart(QDate(2024, 1, 1), int(pattern.size()), {line}, "Kilos",
                                                            listed ? &list : nullptr));
        QStringList drawn;
        for (const charts::Run& run : charts::drawnRuns(chart.get())) {
            QCOMPARE(run.name, line.name);
            QStringList days;
            for (qsizetype i = 0; i < run.points.size(); ++i) {
                QCOMPARE(run.points[i].y(), 20.0);
                const QString day = QString::number(run.points[i].x());
                days << (run.marks[i] ? QLatin1Char('[') + day + QLatin1Char(']') : day);
            }
            drawn << days.join(QLatin1Char(' '));
        }
        QCOMPARE(drawn, runs);
        QCOMPARE(list.count(), listed && !runs.isEmpty() ? 1 : 0);
    }

    // A chart with a list draws its lines itself: each line's points and
    // the middle of each stretch between them show its colour, the later
    // line over the earlier where they cross, at two sizes of the view, on
    // screen and drawn three times as large as a printer draws it; its
    // legend shows nothing.
    void listedLinesPainted()
    {
        charts::DayLine low{QStringLiteral("Anim No.  1"), {}};
        charts::DayLine high{QStringLiteral("Anim No.  2"), {}};
        charts::DayLine crossing{QStringLiteral("Anim No.  3"), {}};
        for (int d = 0; d < 9; ++d) {
            low.add(20 + d, d % 4 != 0);
            high.add(60 + d, d % 4 != 0);
            crossing.add(d < 4 ? std::optional<double>(20 + 5 * d) : std::nullopt);
        }
        QListWidget list;
        QChartView view(charts::dayLinesChart(QDate(2024, 1, 1), 9, {low, high, crossing}, "Kilos", &list));
        QCOMPARE(view.chart()->series().size(), 0);
        QVERIFY(!view.chart()->legend()->isVisible());
        QCOMPARE(list.count(), 3);
        for (const QSize size : {QSize(500, 350), QSize(900, 600)}) {
            view.resize(size);
            view.show();
            processEvents();
            QImage large(size * 3, QImage::Format_ARGB32_Premultiplied);
            large.fill(Qt::white);
            QPainter printing(&large);
            view.render(&printing);
            printing.end();
            const QRectF plot = view.chart()->plotArea();
            auto* x = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
            auto* y = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
            const auto at = [&](QPointF v) {
                return view.viewportTransform().map(view.chart()->mapToScene(
                    QPointF(plot.left() + (v.x() - x->min()) / (x->max() - x->min()) * plot.width(),
                            plot.bottom() - (v.y() - y->min()) / (y->max() - y->min()) * plot.height())));
            };
            const QList<charts::Run> runs = charts::drawnRuns(view.chart());
            QCOMPARE(runs.size(), 3);
            for (const auto& [image, scale] : {std::pair(view.grab().toImage(), 1), std::pair(large, 3)})
                for (const charts::Run& run : runs)
                    for (qsizetype i = 0; i < run.points.size(); ++i) {
                        QList<QPointF> spots{run.points[i]};
                        if (i > 0)
                            spots << (run.points[i - 1] + run.points[i]) / 2;
                        for (const QPointF& v : std::as_const(spots)) {
                            if (run.name == low.name && v.x() == 0)
                                continue;  // under the crossing line
                            const QPointF p = at(v) * scale;
                            const QColor shown = image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
                            QVERIFY2(std::abs(shown.hue() - run.colour.hue()) <= 6 && shown.saturation() > 60,
                                     qPrintable(QStringLiteral("x%1, %2 at %3,%4: %5 for %6")
                                                    .arg(scale)
                                                    .arg(run.name)
                                                    .arg(v.x())
                                                    .arg(v.y())
                                                    .arg(shown.name(), run.colour.name())));
                        }
                    }
        }
    }

    // A chart with a list marks each measured value with a disk in its
    // line's colour, on screen and printed, and no filled value: above and
    // below a measured point of a flat line the disk shows, above and below
    // a filled one only the background; a value alone between gaps shows
    // its disk with no line.
    void listedMarksPainted()
    {
        charts::DayLine flat{QStringLiteral("Anim No.  1"), {}};
        charts::DayLine alone{QStringLiteral("Anim No.  2"), {}};
        for (int d = 0; d < 9; ++d) {
            flat.add(50, d % 4 != 0);
            alone.add(d == 6 ? std::optional<double>(20) : std::nullopt);
        }
        QListWidget list;
        QChartView view(charts::dayLinesChart(QDate(2024, 1, 1), 9, {flat, alone}, "Kilos", &list));
        view.resize(600, 400);
        view.show();
        processEvents();
        QImage printed(view.size() * 3, QImage::Format_ARGB32_Premultiplied);
        printed.fill(Qt::white);
        QPainter printing(&printed);
        view.render(&printing);
        printing.end();
        const QRectF plot = view.chart()->plotArea();
        auto* x = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
        auto* y = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
        const auto at = [&](QPointF v) {
            return view.viewportTransform().map(view.chart()->mapToScene(
                QPointF(plot.left() + (v.x() - x->min()) / (x->max() - x->min()) * plot.width(),
                        plot.bottom() - (v.y() - y->min()) / (y->max() - y->min()) * plot.height())));
        };
        const QList<charts::Run> runs = charts::drawnRuns(view.chart());
        QCOMPARE(runs.size(), 2);
        for (const auto& [image, scale] : {std::pair(view.grab().toImage(), 1), std::pair(printed, 3)})
            for (const auto& [day, value, marked, colour] :
                 {std::tuple(0, 50, true, runs[0].colour), std::tuple(4, 50, true, runs[0].colour),
                  std::tuple(2, 50, false, runs[0].colour), std::tuple(6, 50, false, runs[0].colour),
                  std::tuple(6, 20, true, runs[1].colour)})
                for (const double dy : {-2.5, 2.5}) {
                    const QPointF p = (at(QPointF(day, value)) + QPointF(0, dy)) * scale;
                    const QColor shown = image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
                    const bool coloured = shown.saturation() > 60 && std::abs(shown.hue() - colour.hue()) <= 6;
                    QVERIFY2(coloured == marked, qPrintable(QStringLiteral("x%1, day %2, %3 px off: %4")
                                                                .arg(scale)
                                                                .arg(day)
                                                                .arg(dy)
                                                                .arg(shown.name())));
                }
    }

    // A chart with a list, as a window holds it: beside the list and inside
    // the window's margins, in a window of each size and font. Every weighing
    // shows its mark where the chart's own axes put it, and nothing coloured
    // lies off the lines: in the window's image, on the screen, and drawn
    // three times as large as a printer draws it.
    void listedLinesInPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("small window") << QSize(520, 380) << 0;
        QTest::newRow("large window") << QSize(1000, 700) << 0;
        QTest::newRow("large font") << QSize(760, 520) << 14;
    }
    void listedLinesInPlace()
    {
        QFETCH(QSize, size);
        QFETCH(int, pointSize);
        // Lot weighings a few days apart, the days between filled in.
        const QList<QList<std::optional<double>>> weighed = {
            {25, {}, {}, {}, 60, {}, {}, {}, 100},
            {21, {}, {}, {}, 44, {}, {}, {}, 70},
            {{}, {}, 30, {}, {}, {}, {}, {}, 85},
        };
        QList<charts::DayLine> lines;
        for (qsizetype k = 0; k < weighed.size(); ++k) {
            charts::DayLine line{QStringLiteral("Anim No.  %1").arg(k + 1), {}};
            const QList<std::optional<double>>& w = weighed[k];
            for (qsizetype d = 0; d < w.size(); ++d) {
                if (w[d]) {
                    line.add(w[d]);
                    continue;
                }
                qsizetype before = d, after = d;
                while (before >= 0 && !w[before])
                    --before;
                while (after < w.size() && !w[after])
                    ++after;
                if (before < 0)
                    line.add(std::nullopt);
                else
                    line.add(*w[before] + (*w[after] - *w[before]) * double(d - before) / double(after - before), true);
            }
            lines << line;
        }
        QWidget window;
        if (pointSize > 0) {
            QFont font = window.font();
            font.setPointSize(pointSize);
            window.setFont(font);
        }
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(23, 31, 17, 13);
        auto* list = new QListWidget;
        auto* view = new QChartView(charts::dayLinesChart(QDate(2025, 1, 10), 9, lines, "Kilos", list));
        layout->addWidget(view);
        layout->addWidget(list);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        processEvents();
        QVERIFY(view->viewport()->mapTo(&window, QPoint(0, 0)) != QPoint(0, 0));

        QImage printed(window.size() * 3, QImage::Format_ARGB32_Premultiplied);
        printed.fill(Qt::white);
        QPainter printing(&printed);
        printing.scale(3, 3);
        window.render(&printing);
        printing.end();
        const QList<std::pair<const char*, QImage>> shots = {
            {"window", window.grab().toImage()},
            {"screen", window.screen()->grabWindow(window.winId()).toImage()},
            {"printed", printed},
        };
        for (const auto& [where, image] : shots) {
            QVERIFY2(!image.isNull(), where);
            const QStringList faults = markFaults(view, &window, image);
            QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(where) + QLatin1Char('\n') +
                                                  faults.join(QLatin1Char('\n'))));
        }
    }

    // A chart with a list draws its bands on a few threads. A thread the
    // system refuses leaves its band to the painting thread: the chart comes
    // out pixel for pixel as with every thread, each mark in place, and the
    // program goes on.
    void listedLinesWithoutThreads_data()
    {
        QTest::addColumn<int>("refusedEvery");  // every how many starts is refused
        QTest::newRow("every thread refused") << 1;
        QTest::newRow("every other thread refused") << 2;
    }
    void listedLinesWithoutThreads()
    {
        QFETCH(int, refusedEvery);
        if (QThread::idealThreadCount() < 2)
            QSKIP("one processor: the chart starts no thread");
        // Twelve lines over a month, weighed every ten days and filled in
        // between, one above the other across the plot's rows.
        QList<charts::DayLine> lines;
        for (int k = 0; k < 12; ++k) {
            charts::DayLine line{QStringLiteral("Anim No.  %1").arg(k + 1), {}};
            for (int d = 0; d <= 30; ++d)
                line.add(20 + 30 * k + d, d % 10 != 0);
            lines << line;
        }
        const auto shot = [&](QImage& image, QStringList& faults) {
            QWidget window;
            auto* layout = new QHBoxLayout(&window);
            auto* list = new QListWidget;
            auto* view = new QChartView(charts::dayLinesChart(QDate(2025, 1, 10), 31, lines, "Kilos", list));
            layout->addWidget(view);
            layout->addWidget(list);
            window.resize(760, 520);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                faults << QStringLiteral("the window was not shown");
            processEvents();
            image = window.grab().toImage();
            faults << markFaults(view, &window, image);
        };
        QImage threaded;
        QStringList faults;
        shot(threaded, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        int started = 0;
        charts::bands::setThreadStart([&](std::function<void()> work) {
            if (++started % refusedEvery == 0)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(work));
        });
        QImage alone;
        shot(alone, faults);
        charts::bands::setThreadStart({});
        QVERIFY(started > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(alone, threaded);
    }

    // Bars under labels of every length, in views from narrow to wide, and
    // again once the view is resized: each label shown is whole, the labels
    // go every 1, 2, 5, 10, 20... bars from the first, and a label across
    // stands under every bar.
    void barLabels_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("resized");
        QTest::newRow("a few short labels") << 5 << "%1" << 300 << 900;
        QTest::newRow("dates") << 9 << "dd/MM/%1" << 400 << 1200;
        QTest::newRow("names, wide to narrow") << 30 << "Anim No.  %1" << 1600 << 500;
        QTest::newRow("names, narrow to wide") << 40 << "Anim No.  %1" << 320 << 1400;
        QTest::newRow("a large lot") << 200 << "Anim No.  %1" << 730 << 300;
        QTest::newRow("a very large lot") << 1000 << "%1" << 900 << 2400;
    }
    void barLabels()
    {
        QFETCH(int, bars);
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, resized);
        QStringList names;
        std::vector<std::optional<double>> values;
        for (int i = 1; i <= bars; ++i) {
            names << name.arg(i);
            values.push_back(i % 7 + 10);
        }
        QChartView view(charts::barsChart(names, values, QStringLiteral("Kilos")));
        view.resize(width, 450);
        view.show();
        for (int size : {width, resized}) {
            const QString at = QStringLiteral("%1 wide").arg(size);
            view.resize(size, 450);
            processEvents();
            const QStringList faults = labelFaults(&view);
            QVERIFY2(faults.isEmpty(), qPrintable(at + QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
            QCategoryAxis* axis = under(view.chart());
            const QStringList labels = axis->categoriesLabels();
            const int step = labels.size() > 1 ? int(axis->endValue(labels[1])) : 1;
            QVERIFY2(QList<int>({1, 2, 5, 10, 20, 50, 100}).contains(step), qPrintable(at));
            QVERIFY2(axis->labelsAngle() == -90 || step == 1, qPrintable(at));
            QCOMPARE(labels.size(), (bars - 1) / step + 1);
            for (qsizetype i = 0; i < labels.size(); ++i) {
                QCOMPARE(labels[i], names[i * step]);
                QCOMPARE(axis->endValue(labels[i]), double(i * step));
            }
        }
    }
};

QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
