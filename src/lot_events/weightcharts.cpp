/*
 * Builds the charts of the weight windows from plain values and hands each back as a new
 * parentless QChart, which the caller takes over; nothing is kept between calls. The line chart
 * turns each run of consecutive values into its own series, so a missing value breaks the line,
 * while the bar chart draws a missing value as a bar of height 0. Both scale the value axis to the
 * data with 5 per cent of headroom.
 */
#include "weightcharts.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace pesos {

namespace {

// Colours far apart on the colour wheel, one a line.
QColor lineColour(int i) { return QColor::fromHsv((i * 137) % 360, 210, 190); }

}  // namespace

QChart* dayLinesChart(const QDate& first, const QList<DayLine>& lines, const QString& valueTitle)
{
    auto* chart = new QChart;
    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(QStringLiteral("dd/MM/yyyy"));
    xAxis->setLabelsAngle(-60);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(valueTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // At least one day is assumed, so the date axis has a length even without lines. low and high
    // start at 0, which keeps the zero line in view.
    int days = 1;
    double low = 0;
    double high = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const DayLine& line = lines[i];
        days = std::max(days, int(line.values.size()));
        QPen pen(lineColour(i));
        pen.setWidthF(2);
        // A line is drawn as runs of consecutive values: a missing value is a gap.
        bool first_run = true;
        QLineSeries* run = nullptr;
        // The values 5, 6, empty, 8 give two series: days 0 and 1, then day 3.
        for (size_t d = 0; d <= line.values.size(); ++d) {
            const bool has = d < line.values.size() && line.values[d].has_value();
            if (!has) {
                run = nullptr;
                continue;
            }
            if (!run) {
                run = new QLineSeries;
                run->setName(line.name);
                run->setPen(pen);
                run->setPointsVisible(true);  // a value alone between gaps still shows
                chart->addSeries(run);
                run->attachAxis(xAxis);
                run->attachAxis(yAxis);
                // Each run is a series with its own legend marker; hiding those after the first
                // lists the line's name once.
                const auto markers = chart->legend()->markers(run);
                for (QLegendMarker* m : markers)
                    m->setVisible(first_run);
                first_run = false;
            }
            const double v = *line.values[d];
            low = std::min(low, v);
            high = std::max(high, v);
            run->append(double(first.addDays(qint64(d)).startOfDay().toMSecsSinceEpoch()), v);
        }
    }
    // Five values end the axis on first + 4; a single one still gets a one-day span, not an empty
    // range.
    xAxis->setRange(first.startOfDay(), first.addDays(std::max(days - 1, 1)).startOfDay());
    // Kept between 2 and 12 ticks: 1 day gives 2, 5 days give 5, 30 days give 12.
    xAxis->setTickCount(std::min(days, 12) < 2 ? 2 : std::min(days, 12));
    // A highest value of 200 gives a top of 210; without a value above 0 the axis still spans 1.
    yAxis->setRange(low, high > low ? high * 1.05 : low + 1);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(!lines.isEmpty());
    return chart;
}

QChart* barsChart(const QStringList& categories, const std::vector<std::optional<double>>& values,
                  const QString& valueTitle)
{
    auto* chart = new QChart;
    auto* set = new QBarSet(QString());
    double high = 0;
    for (const auto& v : values) {
        *set << v.value_or(0);
        high = std::max(high, v.value_or(0));
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(categories);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(valueTitle);
    yAxis->setRange(0, high > 0 ? high * 1.05 : 1);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    chart->legend()->setVisible(false);
    return chart;
}

}  // namespace pesos
