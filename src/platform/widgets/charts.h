#pragma once
#include <QColor>
#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

class QChart;
class QListWidget;

// The program's charts, drawn with Qt Charts, and the axes they share: days
// along a date axis whose labels fall on whole days, values along an axis
// that steps by round numbers and ends at the next step above the largest
// value, and labels that are never cut. Each chart fits its axes to the
// room it gets, again whenever that changes.
namespace charts {

// A day as a chart labels it: dd/MM/yy.
QString dayLabel(const QDate& day);

// The round step (1, 2, 2.5 or 5 times a power of ten) that covers `span`
// in at most `intervals` steps, the smallest such. For whole numbers the
// step is a whole 1, 2 or 5 times a power of ten.
double roundStep(double span, int intervals, bool whole = false);

// One line of a chart over days: a value a day from the chart's first day;
// an empty value draws no point, and the line breaks there. A value is
// measured that day, or filled in on the straight line between two
// measured days. Kept as a number a day (NaN for none) and a flag a day: a
// chart of thousands of lines over a year holds millions of days.
struct DayLine {
    QString name;
    std::vector<double> values;
    std::vector<bool> filled;

    // Appends the next day's value, empty or not.
    void add(std::optional<double> value, bool filledIn = false)
    {
        values.push_back(value ? *value : std::numeric_limits<double>::quiet_NaN());
        filled.push_back(value && filledIn);
    }
    void reserve(int days)
    {
        values.reserve(size_t(std::max(days, 0)));
        filled.reserve(size_t(std::max(days, 0)));
    }
    // Whether the line has a value on the day.
    bool has(int day) const { return day >= 0 && size_t(day) < values.size() && !std::isnan(values[size_t(day)]); }
};

// Lines over `days` consecutive days from `first`, each one colour, a mark
// on each measured value and on a value alone between two gaps, none on a
// filled value; the legend at the right. A point's x is its day's number
// from `first` (0 for `first`), and the date axis labels whole days at
// round intervals (1, 2, 7, 14 days, then whole multiples of 28). With a
// `list`, the lines are listed in it (listLines), the chart shows no legend
// and every line is drawn by one item of the chart instead of a series a
// line: a chart of a thousand lines costs its points, not a thousand
// series with their legend entries.
QChart* dayLinesChart(const QDate& first, int days, const QList<DayLine>& lines, const QString& valueTitle,
                      QListWidget* list = nullptr);

// A run of consecutive values of one line as the chart draws it: its
// points (day, value), and whether each shows a mark.
struct Run {
    QString name;
    QColor colour;
    QList<QPointF> points;
    QList<bool> marks;
};

// The runs a chart of day lines draws, line by line in order, whether as
// series or by the one item of a chart with a list.
QList<Run> drawnRuns(const QChart* chart);

// The lines of a chart listed beside it in place of its legend, for a
// chart with more lines than a legend can show: a line's name by a swatch
// of its colour, the list as wide as its widest name and scrolling down.
// A chart without lines hides the list.
void listLines(QChart* chart, QListWidget* list);

// What a value axis counts.
enum class Values { Decimal, Whole };

// Upright bars, one a category, the first at 0 and the next at 1, 2...
// along an axis that labels them: every bar across when its labels fit so,
// else on end, every bar or every 2nd, 5th, 10th, 20th... from the first
// as the room takes, each label whole under its own bar (labels as short as
// names, codes and dates; one longer than the room under the plot is cut).
// Under the pointer a bar shows its category and its value (with
// `valueTitle`); no legend.
QChart* barsChart(const QStringList& categories, const std::vector<std::optional<double>>& values,
                  const QString& valueTitle, Values kind = Values::Decimal);

// Lying bars, one a row from the top down, each labelled at its left, for
// labels too long to stand under a bar; the series named `series` in a
// legend under the chart (none for an empty name). The bar set and the
// category axis hold the rows from the bottom up, the last row first.
QChart* rowBarsChart(const QStringList& rows, const std::vector<double>& values, const QString& series,
                     const QString& valueTitle);

}  // namespace charts
