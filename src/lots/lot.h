#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// A fattening lot as its index row in "actual.mdb" (`Lotesb`) holds it.
// Every window and posting finds a lot by its code in one way: the first row
// whose code matches, blanks aside, in table order.
namespace lots {

struct Lot {
    QString code;   // the code, without blanks around it
    QString file;   // the lot's own file, "\" turned into "/"
    QString start;  // start date as stored (ISO)
    double head = 0;  // head count
    bool active = false;
};

// The lot index of a data directory ("actual.mdb").
QString indexFile(const QString& dataDir);

// The lot with that code, active or not; nothing when the index has none.
// Throws Failure when the index cannot be read.
std::optional<Lot> findLot(const QString& dataDir, const QString& code);
// The same on a connection whose first file is the lot index.
std::optional<Lot> findLot(db::Connection& index, const QString& code);

// The lot the lot chooser handed over in the slots (Text1 its file, Text3 its
// code, Text4 its head count, Text5 its start date).
Lot chosenLot();

// Hands a lot over in the slots as the lot chooser does: the code as listed
// (with its sign blank), the head count as text, the start date as shown.
void handOver(const Lot& lot);

// The active lots (the view of active lots), in its order.
QList<Lot> activeLots(const QString& dataDir);
QList<Lot> activeLots(db::Connection& index);

// A lot's own file, to be read: its path as found on the disk, when
// something has that name (what is there is the connection's to judge).
// Failure otherwise, naming the lot and why, with what to do: the folder
// that holds its file is not there (a link whose disk is not connected,
// with where the link leads, or a folder gone), or only its own file is.
QString readableFile(const Lot& lot);
QString readableFile(const QString& code, const QString& file);

// The active lots, in the index's order, every one's file there to be
// read: a window that sums or lists over the lots reads them all or shows
// nothing. One Failure names every lot that cannot be read, each folder
// that is away once.
QList<Lot> readableActiveLots(const QString& dataDir);
QList<Lot> readableActiveLots(db::Connection& index);
// The first active lot with that code, blanks aside; nothing when none.
std::optional<Lot> findActiveLot(const QString& dataDir, const QString& code);

}  // namespace lots
