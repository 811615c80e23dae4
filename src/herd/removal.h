#pragma once
#include <optional>

#include "posting.h"
#include <QString>
#include <QStringList>

// Ending the breeding record of a sow or a boar: the register row and the own
// file go, the animal stays in its lot.
namespace herd {

// Every sow's code, in table order, as stored.
QStringList sowCodes(const QString& dataDir);

// Removes a sow in any state: every `Cerdas` row of the code goes, and every
// gestation cage and farrowing pen that names her is freed, in one
// transaction; her own file is deleted after it (a file already missing is
// not missed). Answers nothing, changing nothing, when no row has the code,
// else what the posting did. Throws Failure; a failure leaves every row and
// file as it was.
std::optional<posting::Booked> removeSow(const QString& dataDir, const QString& code);

// Every boar's code, in table order, as stored.
QStringList boarCodes(const QString& dataDir);

// The boars that may be deleted (not in a reproductive cycle), in table
// order, as stored.
QStringList idleBoarCodes(const QString& dataDir);

// True when a boar of that code may be deleted.
bool isIdleBoar(const QString& dataDir, const QString& code);

// Deletes the boar the code names, when he is not in a cycle: his `Verracos`
// row, then his own file. Answers nothing, changing nothing, when no such
// boar exists, else what the posting did. Throws Failure.
std::optional<posting::Booked> removeBoar(const QString& dataDir, const QString& code);

}  // namespace herd
