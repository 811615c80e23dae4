// The shared charts on their own, each in a view of its own size: the round
// steps and the ends of value axes, the marks on lines over days, and the
// labels under upright bars.
#include <QtTest>

#include <memory>

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "chartlabels.h"
#include "charts.h"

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
    // gaps, each given as its days, a day in brackets when marked.
    void dayMarks_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("weighings with the days between filled") << "wffffffw" << QStringList{"[0] 1 2 3 4 5 6 [7]"};
        QTest::newRow("every day measured") << "www" << QStringList{"[0] [1] [2]"};
        QTest::newRow("a missed weighing filled") << "wfwfw" << QStringList{"[0] 1 [2] 3 [4]"};
        QTest::newRow("a gap breaks the line") << "wf.fw" << QStringList{"[0] 1", "3 [4]"};
        QTest::newRow("a filled value alone between gaps") << "w.f.w" << QStringList{"[0]", "[2]", "[4]"};
        QTest::newRow("a line that starts late") << "..ffw" << QStringList{"2 3 [4]"};
        QTest::newRow("nothing measured") << "...." << QStringList{};
    }
    void dayMarks()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, runs);
        charts::DayLine line{QStringLiteral("Anim No.  1"), {}};
        for (QChar c : pattern)
            line.add(c == u'.' ? std::nullopt : std::optional<double>(20), c == u'f');
        std::unique_ptr<QChart> chart(charts::dayLinesChart(QDate(2024, 1, 1), int(pattern.size()), {line}, "Kilos"));
        QStringList drawn;
        for (const QAbstractSeries* series : chart->series()) {
            const auto* run = qobject_cast<const QLineSeries*>(series);
            QVERIFY(run);
            QStringList days;
            for (int i = 0; i < run->count(); ++i) {
                const QString day = QString::number(run->at(i).x());
                const bool mark = run->pointConfiguration(i)
                                      .value(QXYSeries::PointConfiguration::Visibility, run->pointsVisible())
                                      .toBool();
                days << (mark ? QLatin1Char('[') + day + QLatin1Char(']') : day);
            }
            drawn << days.join(QLatin1Char(' '));
        }
        QCOMPARE(drawn, runs);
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
