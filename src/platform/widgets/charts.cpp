#include "charts.h"

#include "linebands.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QImage>
#include <QPaintEngine>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>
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
#include <vector>

namespace charts {

namespace {

// Qt Charts leaves this much room on each side of an axis label.
constexpr qreal kLabelPadding = 4;
// Air between two labels side by side, and between two labels on end.
constexpr qreal kLabelGap = 12;
constexpr qreal kEndGap = 4;
// Qt Charts draws a label inside this margin all round.
constexpr qreal kTextMargin = 2;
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

// The label steps under bars: every bar, then every 2nd, 5th, 10th, 20th,
// 50th, 100th... so that a farmer counts from one label to the next.
int barStep(int k)
{
    static constexpr int kMantissa[] = {1, 2, 5};
    int power = 1;
    for (int i = 0; i < k / 3; ++i)
        power *= 10;
    return kMantissa[k % 3] * power;
}

// Keeps a chart's axes fitted to its plot area: the value axis in round
// steps as many as the room takes, the date axis labelled every so many
// days so that no two dates touch, and the labels under bars across when
// they all fit so, else on end, every bar or every so many bars, so that
// each label shown stands whole under its own bar.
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

    QCategoryAxis* under = nullptr;
    QStringList names;  // a bar each, from the left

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
        // The axis ends at the first step at least half a step above the
        // largest value (and below the smallest under 0), so that the tallest
        // bar or point stands clear of the plot's edge; the step grows until
        // that fits in the room.
        double step = 1, min = 0, max = 1;
        for (int n = intervals; n >= 1; --n) {
            step = roundStep(hi - lo, n, kind == Values::Whole);
            min = lo < 0 ? std::floor((lo - step / 2) / step + 1e-9) * step : 0;
            max = high > 0 ? std::ceil((hi + step / 2) / step - 1e-9) * step : std::ceil(hi / step - 1e-9) * step;
            if (std::lround((max - min) / step) <= intervals)
                break;
        }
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
        const int n = int(names.size());
        if (n == 0)
            return;
        const QFont font = under->labelsFont();
        qreal widest = 0;
        for (const QString& name : std::as_const(names))
            widest = std::max(widest, labelWidth(font, name));
        // A label on end is as thick as its line.
        const qreal thick = QFontMetricsF(font).height() + 2 * kTextMargin;
        // Labels `every` bars apart fit when they leave air between them and
        // each is no wider than the equal share of the axis that Qt Charts
        // gives every label (it cuts a label wider than that).
        const auto fits = [&](int every, qreal across, qreal air) {
            const qreal bar = width / n;
            const int shown = (n - 1) / every + 1;
            return every * bar >= across + air && width / (shown + 1) - 2 * kLabelPadding >= across;
        };
        qreal angle = 0;
        int every = 1;
        qreal across = widest;
        if (!fits(1, widest, kLabelGap)) {
            angle = -90;
            across = thick;
            for (int k = 1; !fits(every, thick, kEndGap) && every < n; ++k)
                every = barStep(k);
        }
        // Room beyond the outer bars, in bars, for half a label at each end:
        // Qt Charts hides a label that reaches past the axis.
        const qreal half = across / 2 + 1;
        const double margin = std::max(0.0, (half * n - width / 2) / std::max(width - 2 * half, 1.0));
        if (angle == under->labelsAngle() && every == every_ && margin == barMargin_)
            return;
        every_ = every;
        barMargin_ = margin;
        for (const QString& label : under->categoriesLabels())
            under->remove(label);
        under->setLabelsAngle(angle);
        under->setStartValue(-0.5 - margin);
        for (int i = 0; i < n; i += every)
            under->append(names[i], i);
        under->setRange(-0.5 - margin, n - 0.5 + margin);
    }

    bool fitting_ = false;
    int step_ = 0;
    double margin_ = 0;
    int every_ = 0;
    double barMargin_ = -1;
};

QValueAxis* valueAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    return axis;
}

// A bar's own text: its category, then its value and what the value counts
// when it has one.
QString barTip(const QStringList& categories, const std::vector<std::optional<double>>& values,
               const QString& valueTitle, int index)
{
    QString tip = categories.value(index);
    const std::optional<double> value = size_t(index) < values.size() ? values[size_t(index)] : std::nullopt;
    if (value)
        tip += QStringLiteral(": ") + QString::number(*value) +
               (valueTitle.isEmpty() ? QString() : QLatin1Char(' ') + valueTitle);
    return tip;
}

// One set of bars over categories: the categories along `categorySide`,
// the values along the other side, both fitted as the chart is laid out.
// Lying bars stand on a category axis of their own; upright bars stand at
// 0, 1, 2... on an axis that labels every bar or every so many bars.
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
    // A bar a few pixels wide is all border: the border takes the bar's colour.
    set->setBorderColor(set->color());
    QAbstractAxis* categoryAxis = nullptr;
    const bool upright = categorySide == Qt::AlignBottom;
    if (upright) {
        auto* under = new QCategoryAxis;
        under->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        under->setGridLineVisible(false);
        fit->under = under;
        fit->names = categories;
        categoryAxis = under;
    } else {
        auto* rows = new QBarCategoryAxis;
        rows->append(categories);
        categoryAxis = rows;
    }
    QValueAxis* axis = valueAxis(valueTitle);
    chart->addAxis(categoryAxis, categorySide);
    chart->addAxis(axis, upright ? Qt::AlignLeft : Qt::AlignBottom);
    series->attachAxis(categoryAxis);
    series->attachAxis(axis);
    fit->values = axis;
    fit->kind = kind;
    fit->fit(QRectF());
    return chart;
}

// Every line of a chart of many lines, drawn by one item over the plot
// area in the series' place: each run a polyline in its line's colour, a
// disk on each marked point, the lines in order so that a later one lies
// over an earlier. Its points are mapped through the chart's axes when
// painted. On screen the drawing is kept as an image of the plot and
// painted again only when the plot or an axis changes, in bands of its rows
// on a few threads, its marks stamped from one disk a colour (linebands.h);
// printed, every line and mark is drawn anew at the printer's resolution.
class LinesItem : public QGraphicsItem {
public:
    static constexpr int kType = QGraphicsItem::UserType + 1;
    // Qt Charts draws its line series at this height, over the grid.
    static constexpr qreal kSeriesZ = 5;

    LinesItem(QChart* chart, QValueAxis* x, QValueAxis* y) : QGraphicsItem(chart), chart_(chart), x_(x), y_(y)
    {
        setZValue(kSeriesZ);
        setAcceptedMouseButtons(Qt::NoButton);
    }

    bands::Lines lines;

    int type() const override { return kType; }

    QRectF boundingRect() const override
    {
        constexpr qreal r = bands::kMarkRadius;
        return chart_->plotArea().adjusted(-r, -r, r, r);
    }

    // The plot area moved or changed its size, or an axis its range.
    void refit()
    {
        prepareGeometryChange();
        kept_ = QImage();
        update();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const std::optional<bands::Placing> placing = placed();
        if (!placing)
            return;
        // The whole transform to the device's pixels: the view's, the
        // widget's place in its window (a painter redirected to the window's
        // surface) and the screen's pixel ratio. The image is kept only while
        // that is a shift and the screen's own scale.
        const QTransform device = painter->deviceTransform();
        const qreal ratio = painter->device()->devicePixelRatioF();
        if (painter->paintEngine()->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale ||
            device.m11() != ratio || device.m22() != ratio) {
            bands::draw(*painter, bands::layOut(lines, *placing));
            return;
        }
        // The image starts on a whole device pixel, so it is copied, not
        // resampled.
        const QRectF area = boundingRect();
        const QPointF onDevice = device.map(area.topLeft());
        const QPointF corner(std::floor(onDevice.x()), std::floor(onDevice.y()));
        const QPointF shift = onDevice - corner;
        const QSize pixels(int(std::ceil(area.width() * ratio + shift.x())) + 1,
                           int(std::ceil(area.height() * ratio + shift.y())) + 1);
        if (kept_.isNull() || kept_.size() != pixels || keptShift_ != shift || kept_.devicePixelRatio() != ratio) {
            kept_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            kept_.setDevicePixelRatio(ratio);
            kept_.fill(Qt::transparent);
            keptShift_ = shift;
            bands::paintInBands(kept_, shift / ratio - area.topLeft(), lines, *placing);
        }
        // Drawn through the painter's own transform, at the point it takes
        // to the corner pixel.
        painter->drawImage(device.inverted().map(corner), kept_);
    }

private:
    // Where the runs' points go on the plot through the axes; nothing when
    // the plot or an axis has no extent.
    std::optional<bands::Placing> placed() const
    {
        const QRectF plot = chart_->plotArea();
        const double xSpan = x_->max() - x_->min();
        const double ySpan = y_->max() - y_->min();
        if (plot.isEmpty() || !(xSpan > 0) || !(ySpan > 0))
            return std::nullopt;
        return bands::Placing{plot.left(), plot.bottom(), x_->min(), y_->min(), plot.width() / xSpan,
                              plot.height() / ySpan};
    }

    QChart* chart_;
    QValueAxis* x_;
    QValueAxis* y_;
    QImage kept_;  // the drawing as last painted on screen
    QPointF keptShift_;
};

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

namespace {

// The run of a line over the days `first` to `end`, as drawn.
Run runOf(const DayLine& line, const QColor& colour, int first, int end)
{
    Run run{line.name, colour, {}, {}};
    run.points.reserve(end - first);
    run.marks.reserve(end - first);
    for (int d = first; d < end; ++d) {
        run.points.append(QPointF(d, line.values[size_t(d)]));
        run.marks.append(bands::marked(line, first, end, d));
    }
    return run;
}

// The row of the widest name of a list, -1 for none. A name's width is
// first reckoned from its characters' own widths, each measured once; the
// names that come within two pixels of the widest so reckoned (the pairs a
// font kerns move a name by less) are measured whole, as the list measures
// them, the widest reckoned first, at most kMeasured of them: names that
// reckon alike differ by less than the air the list leaves beside them.
int widestName(const QListWidget* list)
{
    constexpr int kMeasured = 32;
    constexpr qreal kKerning = 2;
    const QFontMetricsF metrics(list->font());
    QHash<char16_t, qreal> widths;
    std::vector<std::pair<qreal, int>> reckoned;  // width, row
    reckoned.reserve(size_t(list->count()));
    for (int row = 0; row < list->count(); ++row) {
        qreal width = 0;
        for (const QChar c : list->item(row)->text()) {
            auto it = widths.constFind(c.unicode());
            if (it == widths.cend())
                it = widths.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *it;
        }
        reckoned.push_back({width, row});
    }
    if (reckoned.empty())
        return -1;
    // The widest first, and of two alike the first row.
    std::stable_sort(reckoned.begin(), reckoned.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = -1;
    qreal widestWidth = -1;
    for (size_t k = 0; k < reckoned.size() && k < size_t(kMeasured); ++k) {
        if (reckoned[k].first < reckoned.front().first - kKerning)
            break;
        const qreal whole = metrics.horizontalAdvance(list->item(reckoned[k].second)->text());
        if (whole > widestWidth) {
            widestWidth = whole;
            widest = reckoned[k].second;
        }
    }
    return widest;
}

const LinesItem* linesItemOf(const QChart* chart)
{
    for (const QGraphicsItem* item : chart->childItems())
        if (item->type() == LinesItem::kType)
            return static_cast<const LinesItem*>(item);
    return nullptr;
}

}  // namespace

QList<Run> drawnRuns(const QChart* chart)
{
    QList<Run> runs;
    for (const QAbstractSeries* series : chart->series()) {
        const auto* line = qobject_cast<const QLineSeries*>(series);
        if (!line)
            continue;
        Run run{line->name(), line->pen().color(), line->points(), {}};
        for (int i = 0; i < line->count(); ++i)
            run.marks << line->pointConfiguration(i)
                             .value(QXYSeries::PointConfiguration::Visibility, line->pointsVisible())
                             .toBool();
        runs << run;
    }
    if (const LinesItem* item = linesItemOf(chart)) {
        const bands::Lines& drawn = item->lines;
        for (qsizetype i = 0; i < drawn.lines.size(); ++i)
            bands::forEachStretch(drawn.lines[i], drawn.days, [&](int first, int end) {
                runs << runOf(drawn.lines[i], drawn.colours.value(i), first, end);
            });
    }
    return runs;
}

void listLines(QChart* chart, QListWidget* list)
{
    list->clear();
    chart->legend()->setVisible(false);
    // The lines drawn, each by its name and colour: the series, or the lines
    // of the one item that draws them all (a line with no value is not drawn).
    QList<QPair<QString, QColor>> drawn;
    if (const LinesItem* item = linesItemOf(chart)) {
        const bands::Lines& lines = item->lines;
        for (qsizetype i = 0; i < lines.lines.size(); ++i) {
            bool any = false;
            bands::forEachStretch(lines.lines[i], lines.days, [&](int, int) { any = true; });
            if (any)
                drawn.append({lines.lines[i].name, lines.colours.value(i)});
        }
    } else {
        for (const Run& run : drawnRuns(chart))
            drawn.append({run.name, run.colour});
    }
    // Every name is one line high beside a swatch of one size: the list is
    // laid out without measuring each name, and as wide as its widest name,
    // measured as the list measures it once the name is found.
    list->setUniformItemSizes(true);
    QHash<QRgb, QIcon> swatches;  // a swatch a colour: lines far apart share colours
    QSet<QString> listed;
    for (const auto& [name, colour] : std::as_const(drawn)) {
        if (listed.contains(name))
            continue;  // a later run of a line already listed
        listed.insert(name);
        QIcon& icon = swatches[colour.rgba()];
        if (icon.isNull()) {
            QPixmap swatch(12, 12);
            swatch.fill(Qt::transparent);
            QPainter paint(&swatch);
            paint.fillRect(1, 1, 10, 10, colour);
            paint.end();
            icon = QIcon(swatch);
        }
        list->addItem(new QListWidgetItem(icon, name));
    }
    list->setVisible(list->count() > 0);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int widest = widestName(list);
    const int names = widest < 0 ? 0 : list->sizeHintForIndex(list->model()->index(widest, 0)).width();
    list->setFixedWidth(names + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + 4);
}

QChart* dayLinesChart(const QDate& first, int days, const QList<DayLine>& lines, const QString& valueTitle,
                      QListWidget* list)
{
    auto* chart = new QChart;
    // The legend stays hidden while the lines go in: showing or hiding it
    // walks every entry it holds.
    chart->legend()->setVisible(false);
    auto* fit = new AxisFit(chart);
    auto* xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QValueAxis* yAxis = valueAxis(valueTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // With a list, one item draws every line; else each run is a series,
    // built whole, points and marks, before it joins the chart: a point
    // appended to a series in a chart redraws the whole series.
    LinesItem* drawing = list ? new LinesItem(chart, xAxis, yAxis) : nullptr;
    using Mark = QHash<QXYSeries::PointConfiguration, QVariant>;
    const Mark marked{{QXYSeries::PointConfiguration::Visibility, true}};  // one copy shared by every mark
    bool anyValue = false;
    QSet<const QAbstractSeries*> laterRuns;  // runs after a line's first: no legend entry of their own
    QList<QColor> colours;
    colours.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const DayLine& line = lines[i];
        const QColor colour = lineColour(i);
        colours.append(colour);
        const int count = std::min(days, int(line.values.size()));
        double low = fit->low;
        double high = fit->high;
        for (int d = 0; d < count; ++d) {
            const double v = line.values[size_t(d)];
            if (std::isnan(v))
                continue;
            low = anyValue ? std::min(low, v) : v;
            high = anyValue ? std::max(high, v) : v;
            anyValue = true;
        }
        fit->low = low;
        fit->high = high;
        if (drawing)
            continue;  // drawn as its stretches when painted
        // A line is drawn as runs of consecutive values: a missing value is a
        // gap. A run marks its measured values and a value alone between gaps.
        bool firstRun = true;
        bands::forEachStretch(line, days, [&](int first, int end) {
            const Run run = runOf(line, colour, first, end);
            auto* series = new QLineSeries;
            series->setName(line.name);
            QPen pen(colour);
            pen.setWidthF(bands::kPenWidth);
            series->setPen(pen);
            series->append(run.points);
            QHash<int, Mark> marks;
            for (qsizetype k = 0; k < run.marks.size(); ++k)
                if (run.marks[k])
                    marks.insert(int(k), marked);
            if (!marks.isEmpty())
                series->setPointsConfiguration(marks);
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
            if (!firstRun)
                laterRuns.insert(series);
            firstRun = false;
        });
    }
    if (drawing)
        drawing->lines = bands::Lines{lines, colours, days};
    if (drawing) {
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [drawing] { drawing->refit(); });
        for (QValueAxis* axis : {static_cast<QValueAxis*>(xAxis), yAxis})
            QObject::connect(axis, &QValueAxis::rangeChanged, chart, [drawing] { drawing->refit(); });
    }
    for (QLegendMarker* m : chart->legend()->markers())
        m->setVisible(!laterRuns.contains(m->series()));
    fit->values = yAxis;
    fit->days = xAxis;
    fit->first = first;
    fit->dayCount = std::max(days, 1);
    fit->fit(QRectF());
    chart->legend()->setAlignment(Qt::AlignRight);
    if (list)
        listLines(chart, list);
    else
        chart->legend()->setVisible(!chart->series().isEmpty());
    return chart;
}

QChart* barsChart(const QStringList& categories, const std::vector<std::optional<double>>& values,
                  const QString& valueTitle, Values kind)
{
    std::vector<double> heights;
    for (const auto& v : values)
        heights.push_back(v.value_or(0));
    auto* series = new QBarSeries;
    QChart* chart = oneSetChart(series, categories, heights, QString(), valueTitle, Qt::AlignBottom, kind);
    chart->legend()->setVisible(false);
    // Every bar names itself under the pointer, labelled or not.
    QObject::connect(series, &QBarSeries::hovered, chart,
                     [categories, values, valueTitle](bool on, int index, QBarSet*) {
                         if (on)
                             QToolTip::showText(QCursor::pos(), barTip(categories, values, valueTitle, index));
                         else
                             QToolTip::hideText();
                     });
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
