#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "feedslots.h"

// The nutrient balance of a lot's feeding over a range of feeding days: per
// feed slot the quantity given and the five nutrients it brought, their
// totals, each total's share of all the feed, and each slot's share of each
// nutrient. Plain functions over the lot's file and the feed catalogue.
namespace nutricion {

inline constexpr int kSlots = feedslots::kCount;
inline constexpr int kNutrients = 5;

// The five nutrients in the catalogue's order.
enum Nutrient { Proteina = 0, Grasa = 1, Humedad = 2, Cenizas = 3, Fibra = 4 };
// Their fields in `Alimentos`: proteina, grasa, humedad, cenizas, fibra.
QString nutrientField(int n);

// The first and last day of a lot's feeding table, over every row with a
// date (rows without any quantity included). Nothing when no row has one.
struct FeedingRange {
    QDate first;
    QDate last;
};
std::optional<FeedingRange> feedingRange(const QString& lotFile);

// The slot feed name texts shown before a computation: "Alimento 1" to
// "Alimento 7".
std::array<QString, kSlots> designNames();

using Amounts = std::array<double, kNutrients>;

struct Balance {
    // What each slot's feed name shows after the walk: the feed of its last
    // counted day, or the name it showed before when it counted on no day.
    std::array<QString, kSlots> names;
    // q(k): the slot's quantities summed over its counted days; empty when
    // it counted on none.
    std::array<std::optional<double>, kSlots> quantity;
    // a(k, n): q(k) times the slot feed's contents / 100; empty when the
    // name is not in the catalogue.
    std::array<std::optional<Amounts>, kSlots> amounts;
    Amounts total{};  // t(n)
    double Q = 0;     // all the feed counted

    // Below 1 the lot has no feeding to show in the range.
    bool enough() const { return Q >= 1; }
    // t(n) x (100 / Q); 0 when Q is 0.
    double percentage(int n) const;
    // s(k, n) = a(k, n) x (100 / t(n)); 0 for a slot without amounts and for
    // every slot of a nutrient whose total is 0.
    double share(int k, int n) const;
};

// SumaNutrientes: the days of `Alimxdia1` from `from` to `to` (both
// included, in table order) and the slots ticked in `ticked`. A slot counts
// on a day when its quantity holds a value (0 included); its quantity adds
// up and its name becomes that day's feed as stored. `shownNames` are the
// names the slots showed before, kept where a slot counts on no day. Each
// slot's name is then looked up in the catalogue of the data directory,
// blanks around it and letter case aside, the first row winning; empty
// contents count 0. Throws Failure when a file cannot be read.
Balance SumaNutrientes(const QString& dataDir, const QString& lotFile, const QDate& from, const QDate& to,
                       const std::array<bool, kSlots>& ticked, const std::array<QString, kSlots>& shownNames);

// Formats of the figures: the number as plain text, and the percentage.
QString plain(const std::optional<double>& value);
QString percent(double value);  // "#,####0.##;(#,##0)"

// One bar of a chart: its label and its height.
struct ChartRow {
    QString text;
    double value = 0;
    bool operator==(const ChartRow&) const = default;
};

// The balance chart: one row a nutrient in the catalogue's order, labelled
// "Proteina:    18.%" and so on, valued by the nutrient's percentage.
QList<ChartRow> balanceChart(const Balance& b);

// The chart of one nutrient's shares: one row a slot, labelled with the
// slot's name, ":  " and its share formatted, valued by the share.
QList<ChartRow> shareChart(const Balance& b, int n);

}  // namespace nutricion
