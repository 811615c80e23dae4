#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <optional>
#include <vector>

// The day-by-day weight table of a lot: one row a calendar day from the first
// weighing to the last, one column an animal of the lot. The days between two
// weighings of an animal lie on the straight line joining them; each day has
// the sum, the count, the average and the total of its weights above 0, the
// total estimated for the whole head count when fewer animals have a weight.
namespace pesos {

// A weighing row as stored (`Pesos`): each field as read, a number or a
// text (a weight or number in text is read by its leading number).
struct Weighing {
    QVariant numero;
    QVariant peso;
    QVariant fecha;
};

// The format of the table's figures.
inline const QString kFormat = QStringLiteral("#,####0.##;(#,##0)");

struct WeightTable {
    int R = 0;              // weighings placed in the table (rows lacking a field are left out)
    QDate F, L;             // first and last weighing day
    int D = -1;             // L - F in days; the table has D + 1 day rows
    double N = 0;           // the lot's head count
    bool singleWeighing = false;  // as many weighings as head count: the lot was weighed once

    QStringList dayLabels;     // D + 1 dates, dd/MM/yyyy
    QStringList animalLabels;  // "Anim No.  7", one a column
    QStringList animalNumbers; // the animals' numbers as stored, blanks aside

    // Cells, day by day; an empty cell is std::nullopt.
    int columns() const { return int(animalLabels.size()); }
    int days() const { return D + 1; }
    std::optional<double> cell(int day, int column) const
    {
        if (day < 0 || day > D || column < 0 || column >= columns())
            return std::nullopt;
        const double v = cells_[size_t(day) * size_t(columns()) + size_t(column)];
        return std::isnan(v) ? std::nullopt : std::optional<double>(v);
    }
    // The weight recorded for the animal on that day (the later weighing of
    // two on one day), without the filled-in values.
    std::optional<double> recorded(int day, int column) const
    {
        if (day < 0 || day > D || column < 0 || column >= columns())
            return std::nullopt;
        const size_t i = size_t(day) * size_t(columns()) + size_t(column);
        return recorded_[i] && !std::isnan(cells_[i]) ? std::optional<double>(cells_[i]) : std::nullopt;
    }
    // Whether some animal has a weight recorded on the day.
    bool weighed(int day) const;

    // Per day: the sum and count of the weights above 0, the average and the
    // total. A day on which no animal has a weight has no average or total.
    std::vector<double> sum;
    std::vector<int> count;
    std::optional<double> average(int day) const;
    std::optional<double> total(int day) const;
    bool estimated(int day) const;  // fewer weights than the head count
    // The figures as shown: the format above, "E:" before an estimated
    // total, an empty text for a day without weights.
    QString averageText(int day) const;
    QString totalText(int day) const;

    std::vector<double> cells_;     // day * columns + column; NaN when empty
    std::vector<bool> recorded_;    // the same: whether the cell holds a recorded weight
};

// Builds the table from the weighings and the animal numbers, in stored
// order, and the head count. Weighings with an empty or unreadable date, an
// empty weight or an empty number are left out, as are animals with an empty
// number. A weighing goes to the last animal with its number: numbers are
// compared as numbers when both are numbers ("05" is 5), else as text.
WeightTable TablaPesos(const QList<Weighing>& weighings, const QStringList& animals, double N);

// The same over a lot's own file, reading its `Pesos` and `Animales` rows.
// Throws Failure when the file cannot be read.
WeightTable TablaPesos(const QString& lotFile, double N);

// The table of the latest weighing day alone, over a lot's own file: its
// one day is the last day of the whole table, with the same sum, count and
// total, without building the days before it. R counts that day's weighings.
WeightTable TablaPesosUltimoDia(const QString& lotFile, double N);

}  // namespace pesos
