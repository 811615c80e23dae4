#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "feeding.h"

// The extra feeding of a nursing sow's litter and of the sow herself, day by
// day in her own file, with the feeds' stock and price in the catalogue.
namespace lactation {

// The two feeding-day tables of a sow's file.
enum class FedAnimals { Litter, Sow };
QString feedingTable(FedAnimals who);  // alimentacionlechones, alimentacioncerda

// Which of several register rows with one code decides.
enum class Match { First, Last };
// A sow's own file by her code (trimmed on both sides); empty when no row has
// it. Throws Failure with "Lo siento, no se encuentra el archivo de la cerda."
// when her row names no plain file name or the file is missing.
QString sowFileOf(const QString& dataDir, const QString& code, Match which);

inline const QString kNoSowFile = QStringLiteral("Lo siento, no se encuentra el archivo de la cerda.");

// The sow as the feeding entry shows her once picked.
struct FeedingSow {
    QString file;
    QString piglets;       // her card's NoLechones, as text
    QDate start;           // her last farrowing
    QStringList numbers;   // her piglets, in table order
};
// Nothing when no row has the code. Throws Failure (a missing file included).
std::optional<FeedingSow> feedingSow(const QString& dataDir, const QString& code);

// The entry: the sow's code in `lot`, her file in `lotFile`, her lactation
// start in `start`; the head count is not used.
using supplies::FeedingEntry;
using supplies::FeedingRefusal;

// The checks of an entry, in their order; the first that fails answers.
std::optional<FeedingRefusal> checkLactationFeeding(const FeedingEntry& e);

// Writes an entry inside a caller's posting: each day of the range gets its
// row (found by its day, added when missing) with the slots ticked A; then
// each slot ticked E or P updates its feed in the catalogue. Throws Failure
// for an entry the checks refuse, before anything is written.
void postLactationFeeding(posting::Posting& p, FedAnimals who, const FeedingEntry& e);
// The same in a posting of its own: everything or nothing is written.
void postLactationFeeding(const QString& dataDir, FedAnimals who, const FeedingEntry& e);

}  // namespace lactation
