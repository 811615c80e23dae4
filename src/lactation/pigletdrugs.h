#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "outcome.h"

// Drugs and procedures given to the piglets of a sow in lactation: one row of
// her `Drogalechones` per piglet treated, priced from the drug catalogue,
// and the catalogue's stock lowered when asked, all in one posting.
namespace lactation {

struct PigletDrugOrder {
    QString sow;                    // Combo1: picked, or typed in the litter window
    std::optional<QString> piglet;  // one piglet, or every piglet she nurses
    qint64 drug = -1;               // rowid of the catalogue entry shown; -1 for none
    QString cantidad;               // the quantity for each piglet, as typed
    QString fecha;                  // the date box
    QString motivo;
    bool deduct = true;             // lower the catalogue's stock
};

// Checks and writes an application, the first failing check answering: the
// sow, (the piglet,) the sow in the register (answered with clearLot set),
// the quantity (a number above 0 and nothing after it), the date, her card's
// farrowing date, the date not before it (answered with that date as the
// box's replacement); for a litter, at least one piglet; a drug shown. Each
// row stores her cycle, the piglet, the drug's name, the quantity and the
// drug's price times the quantity, an empty price costing 0; the stock falls
// by the quantity once a row. Throws Failure when a file cannot be read or
// written; nothing is then written.
supplies::Outcome applyPigletDrug(const QString& dataDir, const PigletDrugOrder& order);

}  // namespace lactation
