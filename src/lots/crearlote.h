#pragma once
#include "posting.h"
#include <QString>

#include "lotcard.h"

namespace posting {
class Posting;
}

// Creating a fattening lot: its code, its own file (a copy of the lot
// template in "Lotes"), its index row, its card and its first feeding days.
// The creation window, the weaning into a new lot and the purchase of animals
// all create lots this way and differ only in what they hand in here.
namespace lots {

struct NewLot {
    QString start;            // start date as typed (index, card and seed days)
    int head = 0;             // head count of the index row
    CardValues card;          // card fields besides the code and the start date
    int seedDays = 2;         // feeding days seeded from the start date on
    QString seedFirstFeed = QStringLiteral("Ninguno");  // slot 1 of a seed day; the others say "Ninguno"
};

struct CreatedLot {
    int code = 0;
    QString path;  // the lot's own file, as kept in the index
    posting::Booked booked;  // a step after the commit left to the next start
};

// The code the next lot will get: the first freed code, else the last code
// plus one. Throws Failure.
int nextLotCode(const QString& dataDir);

// Creates the lot. The template is copied first and never over an existing
// file; a code already in the index or a file already there is refused. The
// writes to "actual.mdb" and to the new file are one transaction; a freed
// code leaves `deleted` only with it. On any failure nothing is left behind
// and Failure is thrown with the reason.
CreatedLot CrearLote(const QString& dataDir, const NewLot& lot);
// The same inside a caller's posting (whose first file is "actual.mdb"): the
// new file is made and attached there, its rows written in the caller's
// transaction (a weaning or a purchase creates its lot this way).
CreatedLot CrearLote(posting::Posting& p, const NewLot& lot);

// What the weaning of a litter into a new lot hands in: the weaning date, the
// nursing piglets, the litter's cost and the piglets' summed weights.
NewLot weaningLot(const QString& date, int head, double litterCost, double weight, const QString& sowCode);
// What the purchase of animals hands in: the purchase date, the animal lines,
// the purchase total and its total weight.
NewLot purchaseLot(const QString& date, int head, double total, double weight, const QString& purchaseNumber);

}  // namespace lots
