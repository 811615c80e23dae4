#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QChart;

// The charts of the weight windows, drawn with Qt Charts.
namespace pesos {

// One line of a chart over days: a value a day from the chart's first day,
// an empty value a gap in the line.
struct DayLine {
    QString name;
    std::vector<std::optional<double>> values;
};

// Lines over consecutive days from `first`, labelled with their dates; each
// line one colour, broken where a value is missing; the legend at the right.
QChart* dayLinesChart(const QDate& first, const QList<DayLine>& lines, const QString& valueTitle);

// Two-dimensional bars, one a category, under their labels; no legend.
QChart* barsChart(const QStringList& categories, const std::vector<std::optional<double>>& values,
                  const QString& valueTitle);

}  // namespace pesos
