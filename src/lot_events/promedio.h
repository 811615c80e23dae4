#pragma once
#include "feedslots.h"
#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "tablapesos.h"

// The figures of the lot average window besides the weight table: the
// lot's feeding over the weighed days and how each day's feed compares with
// the lot's weight.
namespace pesos {

inline constexpr int kSlots = feedslots::kCount;

// The lot's feeding rows over the days F .. F + days - 1: each day's row is
// the first whose date is that day.
struct FeedRange {
    bool any = false;                 // the lot has feeding rows at all
    QStringList slotLabels;           // the feed of each slot on the last day with a row
    std::vector<bool> hasRow;         // a day
    std::vector<std::array<std::optional<double>, kSlots>> quantity;  // a day; a slot without quantity is empty
    std::array<double, kSlots> total{};  // T(k): the slot's quantities over the days
};
FeedRange feedOfRange(const QString& lotFile, const QDate& first, int days);

// The relation table: a column a day from F to L - 1; rows the seven slots
// (each day's quantity as a share of the slot's total, in percent) and
// "Peso lote" (the next day's average as a share of the sum of the averages
// of the days F + 1 to L). A slot whose total is 0, or a weight sum of 0,
// gives shares of 0.
struct Relation {
    QStringList columns;  // "'dd/MM/yyyy "
    QStringList rows;     // seven slot labels, then "Peso lote"
    std::vector<std::array<double, kSlots + 1>> shares;  // a column
};
Relation relation(const WeightTable& table, const FeedRange& feed);

// The grid of the weight table: a column a day, a row an animal with the
// weights recorded that day (the filled-in days stay blank), then the rows
// "Total:" and "Promedio:". It reads the table as it is shown, and its
// columns take no ticks (edits::kTicksRole), so a lot of any size opens at
// once.
class WeightGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WeightGridModel(WeightTable table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const WeightTable& table() const { return table_; }

private:
    WeightTable table_;
    int headingChars_ = 0;  // the characters of the longest row heading
};

}  // namespace pesos
