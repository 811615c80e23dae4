#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "feedslots.h"
#include "littercost.h"

// The litter summary of a nursing sow as its window shows it: every box's
// text, from the one litter cost the weaning charges.
namespace littersummary {

// Every amount of the window.
inline const QString kMoney = QStringLiteral("$#,####0.##;($#,##0)");

// One feeding tab: each slot's quantity, value and feed name, and the total.
struct FeedRow {
    QString quantity, value, name;
};
struct FeedTab {
    std::array<FeedRow, feedslots::kCount> rows;
    QString total;
};

struct Shown {
    // The sow's frame and her card.
    QString boar;      // "Reproductor:"
    QString weight;    // "Peso Le.": the litter's weight
    QString pen;       // "Paridera:"
    QString nursing;   // "No. Lechones"
    QString cycle;     // "Ciclo No."
    QString farrowed;  // "Fecha Parto:"
    // "Totales :", top to bottom.
    QString lotFeed, sowFeed, pigletFeed, sowDrugs, litterDrugs, other, piglets, total, perPiglet, perKilo;
    QStringList pigletList;
    FeedTab lotTab;     // "Alimentación Cerda"
    FeedTab sowTab;     // "Adicional Cerda"
    FeedTab pigletTab;  // "Alimentación Lechones"
    QString corte;      // the report date used
};

// The codes of the sows in lactation, in table order. Throws Failure.
QStringList sows(const QString& dataDir);

// The summary of sow `code` up to `reportDate` (empty: her farrowing plus 28
// days). No result for an empty or unknown code. Throws Failure, with the
// message to show, when her file, her lot's file or a date is missing.
std::optional<Shown> summary(const QString& dataDir, const QString& code, const QString& reportDate);

// The texts of a litter cost. The cost per piglet is empty when she nurses
// none, the cost per kilo when the litter weighs nothing.
Shown shown(const cycle::LitterCost& c);

}  // namespace littersummary
