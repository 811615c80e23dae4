#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

#include "feedslots.h"

namespace posting {
class Posting;
}
namespace db {
class Connection;
}

// A lot's feeding over a range of days: up to seven feeds of the catalogue,
// each with the quantity the whole lot gets a day and its unit cost, written
// into the lot's day rows (`Alimxdia1`), with the feeds' stock lowered and
// their price taken from the entry.
namespace supplies {

// One slot of the entry as typed, with its three ticks.
struct FeedSlot {
    QString feed;      // the feed's name ("" for none)
    QString quantity;  // given to the whole lot each day
    QString cost;      // unit cost
    bool deduct = true;  // E: the feed's stock falls by what the range gives
    bool price = true;   // P: the unit cost becomes the feed's price
    bool write = true;   // A: the slot goes into the day rows
};

struct FeedingEntry {
    QString lot;      // the lot's code; empty when none was picked
    QString lotFile;  // the lot's own file
    double head = 0;  // the lot's head count when it was picked
    QDate start;      // the lot's start date (null when its card has none)
    QString from;     // first day, as typed
    QString to;       // last day, as typed
    std::array<FeedSlot, feedslots::kCount> feeds;
};

// The lot as the entry shows it once picked.
struct FeedingLot {
    QString file;
    QString head;   // the card's head count, as text
    QDate start;    // the card's start date
    QStringList animals;  // the numbers of its animals, in stored order
};

// The codes of the active lots, in the order of the view of active lots.
QStringList feedingLots(const QString& dataDir);

// A lot of the index by its code, with its card and animals; nothing when
// the index has no such lot. Throws Failure when a file cannot be read.
std::optional<FeedingLot> feedingLot(const QString& dataDir, const QString& code);

// The unit cost offered when a feed is picked: the price of the last
// catalogue row of that name (blanks aside); empty when there is none.
QString offeredPrice(const QString& dataDir, const QString& feed);

// The control names of a slot's boxes (k from 0 to 6).
QString feedBox(int k);      // DBCombo1 ... DBCombo7
QString quantityBox(int k);  // Text1(1) ... Text1(7)
QString costBox(int k);      // Text1(8) ... Text1(14)

// Why an entry is refused: its message, the box that gets the focus, and a
// box that is set back to a text.
struct FeedingRefusal {
    QString message;
    QString focus;
    QString resetBox;
    QString resetText;
    bool operator==(const FeedingRefusal&) const = default;
};

// The checks of an entry, in their order; the first that fails answers.
std::optional<FeedingRefusal> checkFeeding(const FeedingEntry& e);

// The days of an entry's range, both ends included (0 for a bad range).
int feedingDays(const FeedingEntry& e);

// Writes an entry inside a caller's posting: each day of the range gets its
// row of `Alimxdia1` (found by its day, added when missing) with the slots
// ticked A and the head count; then each slot ticked E or P updates the
// first catalogue row of its feed. Throws Failure for an entry that the
// checks refuse, before anything is written.
void postFeeding(posting::Posting& p, const FeedingEntry& e);
// The same in a posting of its own: everything or nothing is written.
void postFeeding(const QString& dataDir, const FeedingEntry& e);

// Where the day rows of a feeding entry go: a table of an attached file, the
// field that holds the day, the names of its slots, and fields written with
// every day (a lot's head count).
struct DayRows {
    QString alias;
    QString table;
    QString dayField;
    const feedslots::Layout& layout;
    QStringList extraFields;
    QVariantList extraValues;
};
// Writes `days` day rows from `from` on: the first row holding a day is
// updated, a missing day is added; a slot ticked A with a feed gets its feed,
// quantity and unit cost. Nothing is written when no slot is ticked A.
void writeFeedDays(db::Connection& c, const DayRows& t, const std::array<FeedSlot, feedslots::kCount>& feeds,
                   const QDate& from, int days);
// Each slot with a feed ticked E lowers the stock of the first catalogue row
// of that feed by its quantity times `days`; ticked P with a cost, the cost
// becomes that row's price. A feed that the catalogue lacks is skipped.
void updateFeedCatalogue(posting::Posting& p, const std::array<FeedSlot, feedslots::kCount>& feeds, int days);

}  // namespace supplies

namespace supplies {

// The check of a typed cell of the feeding correction grid: the day must be
// a date ("Fecha Invalida"), a quantity or unit cost a number or nothing
// ("Valor invalido"). Empty answer: the cell is taken.
QString checkFeedCell(const QString& field, const QString& typed);

}  // namespace supplies
