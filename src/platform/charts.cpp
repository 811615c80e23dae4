#include "charts.h"

#include <QFontMetricsF>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// Qt Charts leaves this much room on each side of an axis label.
constexpr qreal kLabelPadding = 4;
// Air between two labels side by side.
constexpr qreal kLabelGap = 12;
// The least room of a step of a value axis, upright and lying.
constexpr qreal kRowsPerStep = 45;
constexpr qreal kColumnsPerStep = 80;
// The plot area assumed before the chart is first laid out.
const QRectF kFirstPlot(0, 0, 560, 340);

qreal labelWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text) + 1;
}

// Colours far apart on the colour wheel, one a line.
QColor lineColour(int i) { return QColor::fromHsv((i * 137) % 360, 210, 190); }

// The fewest decimals that write every multiple of a step exactly.
int decimalsOf(double step)
{
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return 6;
}

// The steps of a date axis in days, smallest first: a day, two, a week,
// two weeks, then four weeks at a time.
int dayStep(int k)
{
    static constexpr int kFirst[] = {1, 2, 7, 14};
    return k < 4 ? kFirst[k] : 28 * (k - 3);
}

// Keeps a chart's axes fitted to its plot area: the value axis in round
// steps as many as the room takes, the date axis labelled every so many
// days so that no two dates touch, and the labels under bars turned on end
// when they do not fit across.
class AxisFit : public QObject {
public:
    explicit AxisFit(QChart* chart) : QObject(chart)
    {
        connect(chart, &QChart::plotAreaChanged, this, &AxisFit::fit);
    }

    QValueAxis* values = nullptr;
    double low = 0;
    double high = 0;
    Values kind = Values::Decimal;

    QCategoryAxis* days = nullptr;
    QDate first;
    int dayCount = 0;

    QBarCategoryAxis* under = nullptr;

    void fit(const QRectF& plot)
    {
        if (fitting_)
            return;
        fitting_ = true;
        const QRectF area = plot.width() > 1 && plot.height() > 1 ? plot : kFirstPlot;
        if (values)
            fitValues(values->orientation() == Qt::Vertical ? area.height() / kRowsPerStep
                                                            : area.width() / kColumnsPerStep);
        if (days)
            fitDays(area.width());
        if (under)
            fitUnder(area.width());
        fitting_ = false;
    }

private:
    void fitValues(double room)
    {
        const double lo = std::min(low, 0.0);
        double hi = std::max(high, 0.0);
        if (hi - lo <= 0)
            hi = lo + 1;
        const int intervals = std::clamp(int(room), 2, 10);
        const double step = roundStep(hi - lo, intervals, kind == Values::Whole);
        const double min = std::floor(lo / step + 1e-9) * step;
        const double max = std::ceil(hi / step - 1e-9) * step;
        const int ticks = int(std::lround((max - min) / step)) + 1;
        const QString format = QStringLiteral("%.%1f").arg(decimalsOf(step));
        if (values->min() != min || values->max() != max)
            values->setRange(min, max);
        if (values->tickCount() != ticks)
            values->setTickCount(ticks);
        if (values->labelFormat() != format)
            values->setLabelFormat(format);
    }

    void fitDays(double width)
    {
        const qreal label = labelWidth(days->labelsFont(), dayLabel(first));
        const qreal need = label + 2 * kLabelPadding + kLabelGap;
        const int last = std::max(dayCount - 1, 0);
        // Half a label of room at each end, so that the first and last dates
        // stand whole beside the plot's edges.
        double margin = 1;
        if (last > 0)
            margin = width > need + 1 ? (need / 2) * last / (width - need) : last;
        const double perDay = width / (last + 2 * margin);
        int step = 1;
        for (int k = 0;; ++k) {
            step = dayStep(k);
            const int labels = last / step + 1;
            // Qt Charts gives each label an equal share of the axis's width.
            if (step >= last || (step * perDay >= need && width / (labels + 1) - 2 * kLabelPadding >= label))
                break;
        }
        if (step == step_ && margin == margin_)
            return;
        step_ = step;
        margin_ = margin;
        for (const QString& label : days->categoriesLabels())
            days->remove(label);
        days->setStartValue(-margin);
        for (int d = 0; d <= last; d += step)
            days->append(dayLabel(first.addDays(d)), d);
        days->setRange(-margin, last + margin);
    }

    void fitUnder(double width)
    {
        const QStringList labels = under->categories();
        qreal widest = 0;
        for (const QString& label : labels)
            widest = std::max(widest, labelWidth(under->labelsFont(), label));
        const qreal room = width / (labels.size() + 1) - 2 * kLabelPadding;
        const qreal angle = widest <= room ? 0 : -90;
        if (under->labelsAngle() != angle)
            under->setLabelsAngle(angle);
    }

    bool fitting_ = false;
    int step_ = 0;
    double margin_ = 0;
};

QValueAxis* valueAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    return axis;
}

// One set of bars over categories: the categories along `categorySide`,
// the values along the other side, both fitted as the chart is laid out.
QChart* oneSetChart(QAbstractBarSeries* series, const QStringList& categories, const std::vector<double>& values,
                    const QString& setName, const QString& valueTitle, Qt::Alignment categorySide, Values kind)
{
    auto* chart = new QChart;
    auto* fit = new AxisFit(chart);
    auto* set = new QBarSet(setName);
    for (double v : values) {
        *set << v;
        fit->low = std::min(fit->low, v);
        fit->high = std::max(fit->high, v);
    }
    series->append(set);
    chart->addSeries(series);
    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    QValueAxis* axis = valueAxis(valueTitle);
    const bool upright = categorySide == Qt::AlignBottom;
    chart->addAxis(categoryAxis, categorySide);
    chart->addAxis(axis, upright ? Qt::AlignLeft : Qt::AlignBottom);
    series->attachAxis(categoryAxis);
    series->attachAxis(axis);
    fit->values = axis;
    fit->kind = kind;
    if (upright)
        fit->under = categoryAxis;
    fit->fit(QRectF());
    return chart;
}

}  // namespace

QString dayLabel(const QDate& day) { return day.toString(QStringLiteral("dd/MM/yy")); }

double roundStep(double span, int intervals, bool whole)
{
    const double raw = std::abs(span) / std::max(intervals, 1);
    if (!(raw > 0))
        return 1;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (;; power *= 10)
        for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
            const double step = mantissa * power;
            if (whole && (step < 1 || step != std::round(step)))
                continue;
            if (step >= raw * (1 - 1e-12))
                return step;
        }
}

void listLines(QChart* chart, QListWidget* list)
{
    list->clear();
    chart->legend()->setVisible(false);
    QStringList listed;
    for (const QAbstractSeries* series : chart->series()) {
        const auto* line = qobject_cast<const QLineSeries*>(series);
        if (!line || listed.contains(line->name()))
            continue;  // a later run of a line already listed
        listed << line->name();
        QPixmap swatch(12, 12);
        swatch.fill(Qt::transparent);
        QPainter paint(&swatch);
        paint.fillRect(1, 1, 10, 10, line->pen().color());
        paint.end();
        list->addItem(new QListWidgetItem(QIcon(swatch), line->name()));
    }
    list->setVisible(list->count() > 0);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFixedWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                        list->verticalScrollBar()->sizeHint().width() + 4);
}

QChart* dayLinesChart(const QDate& first, int days, const QList<DayLine>& lines, const QString& valueTitle)
{
    auto* chart = new QChart;
    auto* fit = new AxisFit(chart);
    auto* xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QValueAxis* yAxis = valueAxis(valueTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    bool anyValue = false;
    for (int i = 0; i < lines.size(); ++i) {
        const DayLine& line = lines[i];
        const int count = std::min(days, int(line.values.size()));
        QPen pen(lineColour(i));
        pen.setWidthF(2);
        // A line is drawn as runs of consecutive values: a missing value is a gap.
        bool firstRun = true;
        QLineSeries* run = nullptr;
        for (int d = 0; d < count; ++d) {
            if (!line.values[size_t(d)]) {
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
                for (QLegendMarker* m : chart->legend()->markers(run))
                    m->setVisible(firstRun);
                firstRun = false;
            }
            const double v = *line.values[size_t(d)];
            fit->low = anyValue ? std::min(fit->low, v) : v;
            fit->high = anyValue ? std::max(fit->high, v) : v;
            anyValue = true;
            run->append(d, v);
        }
    }
    fit->values = yAxis;
    fit->days = xAxis;
    fit->first = first;
    fit->dayCount = std::max(days, 1);
    fit->fit(QRectF());
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(!chart->series().isEmpty());
    return chart;
}

QChart* barsChart(const QStringList& categories, const std::vector<std::optional<double>>& values,
                  const QString& valueTitle, Values kind)
{
    std::vector<double> heights;
    for (const auto& v : values)
        heights.push_back(v.value_or(0));
    QChart* chart = oneSetChart(new QBarSeries, categories, heights, QString(), valueTitle, Qt::AlignBottom, kind);
    chart->legend()->setVisible(false);
    return chart;
}

QChart* rowBarsChart(const QStringList& rows, const std::vector<double>& values, const QString& series,
                     const QString& valueTitle)
{
    // A lying bar chart stacks its categories from the bottom up: the rows
    // go in last first, so that the first stands on top.
    QStringList upward;
    std::vector<double> lengths;
    for (qsizetype k = rows.size() - 1; k >= 0; --k) {
        upward << rows[k];
        lengths.push_back(size_t(k) < values.size() ? values[size_t(k)] : 0);
    }
    QChart* chart =
        oneSetChart(new QHorizontalBarSeries, upward, lengths, series, valueTitle, Qt::AlignLeft, Values::Decimal);
    chart->legend()->setVisible(!series.isEmpty());
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

}  // namespace charts
