#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "failure.h"
#include "posting.h"

namespace posting {
class Posting;
class GroupedPosting;
}
namespace db {
class Connection;
}

// The end of a lot: its file copied into the archive folder "borrados" and
// deleted, its code freed for the next lot. The deletion window, the sale
// and the transfer archive lots this way, each with its own variant.
namespace lots {

struct ArchiveVariant {
    QString prefix;        // first part of the archive name
    bool blankAfterCode;   // a blank between the code and the day
    bool dropIndexRow;     // the lot's index row goes in the same step (the
                           // sale and the transfer have already removed it)
};

const ArchiveVariant& deletionArchive();  // "Lote": the deletion window
const ArchiveVariant& saleArchive();      // "LoteVend": a sale that emptied the lot
const ArchiveVariant& transferArchive();  // "LoteElimin": a transfer that emptied the lot

// The archive file for a lot archived on a day: prefix, code, the blank when
// the variant has one, dd.mm.yy and ".mdb". A name already taken in the folder
// (by a file, a folder or a link, one to nothing too, in any letter case)
// gets " (2)", " (3)", ... before ".mdb": an archive is never overwritten.
QString archiveName(const QString& folder, const ArchiveVariant& variant, const QString& code, const QDate& day);

// Archives the lot's file (the path its index row held) under today's date and
// frees its code in `deleted`; with dropIndexRow, also deletes the lot's index
// rows. Any failure (no file, copy refused, delete refused) is thrown as
// Failure and leaves the lot's file, its index row and `deleted` as they were.
// Answers the archive file's path, and whether a step after the commit was
// left to the next start.
struct Archived {
    QString path;
    posting::Booked booked;
};
Archived ArchivarLote(const QString& dataDir, const QString& code, const QString& lotFile,
                      const ArchiveVariant& variant);
// The same inside a caller's posting (whose first file is "actual.mdb"): the
// rows change in the caller's transaction; the copy and the removal of the
// lot's file are taken by the posting around its commit. Returns the archive
// file's path.
QString ArchivarLote(posting::Posting& p, const QString& code, const QString& lotFile,
                     const ArchiveVariant& variant);
// The same inside one group of a grouped posting, on the group's connection
// `farm` (whose main file is "actual.mdb"): the copy and the removal of the
// lot's file come once every group is written.
QString ArchivarLote(posting::GroupedPosting& g, db::Connection& farm, const QString& dataDir, const QString& code,
                     const QString& lotFile, const ArchiveVariant& variant);

// The message that refuses deleting a lot to which a breeding sow or boar is
// registered; empty when there is none.
QString breedingStockMessage(const QString& dataDir, const QString& code);

// A deletion that found no file: the lot left the index all the same. Its
// text says so.
class MissingLotFile : public Failure {
public:
    using Failure::Failure;
};

// Deletes a lot chosen by its code: refused (Failure with the message) while
// breeding stock belongs to it; otherwise its index row goes, its code is
// freed and its file archived. Answers as ArchivarLote. A lot whose
// file is missing leaves the index and frees its code, and MissingLotFile
// says so.
Archived eliminaLote(const QString& dataDir, const QString& code);

// Every lot code of the index, active or not, in table order.
QStringList lotCodes(const QString& dataDir);

// Empties the lot registry in one transaction: every index row and every
// freed code go, and the last code given goes back to 0, so the next lot
// created gets code 1. The lots' files and the archive stay as they are; a
// lot file still in "Lotes" is never overwritten, so creating a lot with its
// code is refused until the file is moved away. Throws Failure with nothing
// changed.
void resetLotRegistry(const QString& dataDir);

}  // namespace lots
