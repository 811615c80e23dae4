#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "register.h"

// Where the breeding sows are housed: the gestation cages (`JaulasLac`) and
// the farrowing pens (`Jaulas`) of "actual.mdb", and the place each sow's
// card names (`JaulaGest` her cage, `Jaula` her pen, `Modulo` its module).
// Cages and pens are found by their number without blanks around it, the
// first row in table order winning.
namespace herd::housing {

// The sows in gestation, and the sows at rest or in gestation, as stored, in
// table order; the state must be spelled exactly.
QStringList gestatingSows(const QString& dataDir);
QStringList restingOrGestatingSows(const QString& dataDir);

// The pens and the cages (usable or not) that hold no sow, numbers as stored.
QStringList freePens(const QString& dataDir);
QStringList freeCages(const QString& dataDir);

// The cage her card names (empty when none); nothing when no sow has the code.
// Throws Failure when her own file cannot be read.
std::optional<QString> cageOnCard(const QString& dataDir, const QString& sow);

// Moves a sow in gestation to a farrowing pen on the date typed: her card
// names the pen and its module and no cage; the pen holds her from that
// date; the cage and the earlier pen her card named are freed while they
// still name her. Checks the date, the sow and the pen first. Throws Failure;
// a failure writes nothing.
std::optional<Refusal> moveToPen(const QString& dataDir, const QString& sow, const QString& date,
                                 const QString& pen);

// Moves a sow to another gestation cage: the cage her card names gives its
// occupation (her code, lot, animal and the day she entered) to the new cage
// and is freed. When her card names no cage, or a cage that holds another
// sow by now, the new cage takes her code, lot and animal from her register
// row and today's date, and the other cage is left alone. Her card names the
// new cage and its module. Throws Failure; a failure writes nothing.
std::optional<Refusal> moveToCage(const QString& dataDir, const QString& sow, const QString& cage);

}  // namespace herd::housing
