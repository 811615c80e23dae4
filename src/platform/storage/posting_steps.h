#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "database.h"

// The parts the two kinds of posting share: the file steps, the journal that
// notes them, and the hook tests use to stand for a kill.
namespace posting::detail {

extern const QString kJournal;  // SQLite's rollback journal beside a file

// The key under which a file is known to a posting: where it really lies
// (paths::real), one for every path to it, whether it exists yet or not.
QString keyOf(const QString& path);
// The name a journal notes a file by: its path as the program names it
// (paths::absolute), through whatever link it goes. The start finds the
// file by it, and knows by it that the file is of its data folder also when
// that folder, or a folder of it, is kept elsewhere behind a link.
QString nameOf(const QString& path);

// The folder that holds a grouped posting's copies aside.
QString copiesFolder(const QString& dataDir);

// ---- file steps -------------------------------------------------------------

struct ArchiveStep {
    QString source;
    QString target;
    bool made = false;  // the copy was made before the commit
};


// Brings a file whose transaction was cut short (a hot rollback journal
// beside it) back to its last committed state. A file this program holds is
// left alone.
void settle(const QString& file);
// As settle(), for a file about to be replaced or removed whole: one that
// cannot even be read is replaced or removed all the same.
void settleIfReadable(const QString& file);
// A copy that appears under its name only once it is whole, of the file's
// committed state, its bytes on the disk before it takes the name; the
// name is not on the disk until its folder is synced (syncFolders).
void copyNamed(const QString& source, const QString& target);
// The folder of each file, each folder once, synced with the names it
// holds: the copies a step made and named, or the files it removed, put on
// the disk before anything relies on them. Failure naming the folder.
void syncFolders(const QStringList& files);
// copyNamed() and its folder synced: one copy that is on the disk whole.
void copyWhole(const QString& source, const QString& target);
// Removes a file and what SQLite may have left beside it.
void removeWithSidecars(const QString& path);
// Puts a copy back in place of the file, atomically; a file still equal to
// its copy keeps its place.
void putBack(const QString& copy, const QString& file);
// Whether a posting's commit reached a file it copied aside: a group that
// writes it began (`posted`) and the file carries that group's mark, or
// cannot be read to tell.
bool written(const QString& file, const QString& copy, const QList<db::Stamp>& posted);
// A table's rowids as runs [first, last] of consecutive rowids, in order.
using Runs = QList<std::pair<qint64, qint64>>;
QHash<QString, Runs> runsOf(const db::RowsWritten& rows);

// What a group left a file holding, noted before its commit: the hash of
// the rows it wrote (db::writtenHash) and which rows they are, by table,
// the rest of the file being as its copy; or, where the group changed the
// file's schema, the hash of the whole file (db::contentHash, `rows`
// empty). An empty hash: not known, it could not be read.
struct Left {
    QByteArray hash;
    std::optional<QHash<QString, Runs>> rows;
};

// Refuses (Failure naming the file, with what the farmer can do) to put a
// copy back over a file the posting wrote and that was changed after it:
// one that is neither as copied nor in a state the posting left it in
// (`posted` by its header, `left` by what it holds). A file the posting
// never wrote needs no copy back. The refusal offers bringing the file back
// to what the posting left only when `left` holds that for every group that
// wrote it; otherwise it names only the copy.
// A note whose rows are more than the file and its copy hold together is
// not read (a journal damaged): the refusal names the journal.
void refuseChanged(const QString& file, const QString& copy, const QList<db::Stamp>& posted,
                   const QList<Left>& left, const QString& journal);
// Refuses (Failure naming the file, its folder and its copy) to undo a
// posting whose file is gone: with its folder (a folder kept on another
// disk, behind a link, and that disk away) the copy has nowhere to go until
// the folder is back; from a folder that is there, what the folder holds is
// not what the posting left (an empty mount point, say), and the copy goes
// back only to the file.
void refuseMissing(const QString& file, const QString& copy);
// Whether the file under an archive's name is the copy of its source (the
// same bytes): what the posting made, never a file put under that name
// since.
bool isCopyOf(const QString& copy, const QString& file);
// Refuses (Failure naming both) to finish an archive step of a committed
// posting that would lose a file: its name taken by another file than the
// source's copy (the source would be removed with no copy of it), or
// neither the source nor its copy there.
void refuseArchive(const ArchiveStep& s);
// Refuses a file that another program holds locked.
void refuseLocked(const QString& path);

// ---- where the files lie -----------------------------------------------------

// What tells a folder from another that takes its name: its device and
// inode, the id of its file system, and the mark a posting left in it (a
// file of its own, `kFolderMark`, holding the posting's id).
struct Place {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 system = 0;
    QString mark;
    // Where the folder really lay when noted: SQLite names the files of a
    // commit by it.
    QString real;
};
extern const QString kFolderMark;
// The folder's place, following links, its mark not read; nothing when
// there is no folder.
std::optional<Place> placeOf(const QString& folder);
// The mark a posting left in the folder; empty when there is none.
QString markIn(const QString& folder);
// Removes the folder's mark when it is `mark` (any mark when empty), and
// what a writing of a mark that a kill cut short left beside it.
void dropMark(const QString& folder, const QString& mark);
// One folder: the same inode on the same device, or on the same file
// system found under another device number; or one that holds the mark the
// posting left in it (a disk whose device and inode numbers are made anew
// at each mount, as a FAT disk's or a network share's are, or the folder
// copied whole since, with everything the posting left in it).
bool samePlace(const Place& noted, const Place& now);
// The folders of a data folder whose files a journal may name.
void setFolders(const QStringList& folders);
// A file's name in the data folder ("actual.mdb", "Lotes/12.mdb",
// "asiento-copias/1.copia"), the path given through the data folder as
// named now, or as `notedDir` named it when that is the same folder
// (`notedPlace`), or where the file really lies; nothing for a file of no
// folder of the farm's own (another farm's behind a link among its lots).
std::optional<QString> layoutName(const QString& dataDir, const QString& path, const QString& notedDir = {},
                                  const std::optional<Place>& notedPlace = {});
// The folder part of such a name ("" for a file of the data folder itself).
QString folderOf(const QString& name);
// The data folder's own folders, the copies' among them.
QStringList layoutFolders();

// ---- the journal ------------------------------------------------------------


struct Journal {
    QString path;  // the journal's own file; not noted in it
    QString kind;  // "one" or "grouped"
    QString markerFile;
    qint64 markerVersion = 0;
    QString state = QStringLiteral("writing");  // grouped: "writing" or "committed"
    QStringList created;
    QList<ArchiveStep> archives;
    QStringList removes;
    QList<QPair<QString, QString>> backups;  // file, copy
    // The state each file copied aside is left in by the groups that wrote
    // it (noted before each group commits): a file found in none of them,
    // nor as its copy, was changed after the posting and keeps its place.
    QHash<QString, QList<db::Stamp>> posted;
    // What each such file holds once each group that writes it commits:
    // a file changed after the posting and brought back by hand to exactly
    // that is taken as the posting left it.
    QHash<QString, QList<Left>> left;
    // The files a posting in one transaction attaches: a kill inside its
    // commit leaves each a rollback journal of its own.
    QStringList attached;
    // The data folder as the posting named it, and the place of it and of
    // each of its folders the journal names a file in (by the folder's name
    // in the data folder, "" for itself), noted as the journal is written:
    // a folder found elsewhere at the start (a disk away, another mounted,
    // an empty mount point) is not the posting's, and nothing is touched.
    QString dataDir;
    QHash<QString, Place> places;
    // The posting's own id, left in each folder kept apart that it names
    // before the journal names it there. Empty: no mark is left.
    QString mark;
    // The posting in the farmer's words, as its caller gave them; empty in
    // a journal of an older build, or when the caller gave none.
    QString what;
    // What each file of a posting in one transaction held when the posting
    // first named it, before it wrote there: SQLite's change counter in the
    // file's header (one more for each transaction that changes the file,
    // so that a later state of the file never holds less), and, for a file
    // its commit writes, the user version the commit leaves in it (a
    // posting's own mark, which nothing but a posting moves). A file noted
    // by no journal (one written before these notes) is not looked at.
    struct Held {
        quint32 counter = 0;
        std::optional<qint32> version;
    };
    QHash<QString, Held> held;
};

void writeJournal(const QString& dataDir, const Journal& j);
// The posting a journal describes, as the farmer is told of it: "la
// operación que quedó interrumpida: " and its words, or, when the journal
// has none, the files it writes.
QString interrupted(const Journal& j);
// Every file a journal names, its own aside.
QStringList journalFiles(const Journal& j);
// Whether a folder of the data folder is kept apart from it: behind a link,
// or another disk mounted there.
bool keptApart(const QString& dataDir, const QString& folder);
// The journal a killed posting left, its files as this start finds them;
// nothing when there is none, or when it was cut short while written.
std::optional<Journal> loadJournal(const QString& dataDir);
// Whether the posting a journal describes had committed its rows: a grouped
// posting notes it; a posting in one transaction set a mark in its first
// file, read by opening the file (which rolls back a transaction cut short).
bool committed(const Journal& j);
// Drops the journal, its removal put on the disk, and then the marks its
// posting left in the folders of its files: a kill between the two leaves
// marks with no journal, which the start takes away, never a journal whose
// folders no mark tells any more.
void dropJournal(const QString& dataDir, const Journal& j);
// The steps that follow a commit; each can be taken again. Every archive's
// copy is made (or, already there, synced again: its folder's sync may have
// failed, unless `madeSynced` says this very run synced the copies it made
// before the commit), every folder of the copies synced once, and only
// then is a source removed; the folders of what was removed are synced
// last. `instant` is told each step taken, for the test hook.
void finishSteps(const Journal& j, const std::function<void(const QString&)>& instant = {}, bool madeSynced = false);
// Undoes the file steps of a posting that did not commit. A copy is put
// back only over a file the posting wrote, as the posting left it: when any
// such file was changed after that, nothing is put back and the refusal
// names the file. A file it never wrote keeps whatever it holds.
void undoSteps(const Journal& j);
// Drops a grouped posting's copies and their folder.
void dropCopies(const QString& dataDir, const Journal& j);
// As each posting begins: what an earlier posting left is finished or undone
// first; while it cannot be, nothing else is written (Failure). In a data
// folder that may not be written now (db::refuseWrites) nothing is tried.
void recoverBefore(const QString& dataDir);
// Refuses (Failure naming the folder) a file in a folder the journal noted
// as kept apart from the data folder that is away now, or another folder
// in its place.
void checkPlace(const QString& dataDir, const Journal& j, const QString& file);

// ---- SQLite's own commits cut short ---------------------------------------

// A commit over several files a kill cut short, by its super-journal.
struct CutCommit {
    // Where the super-journal is now; empty when it is in none of the
    // farm's folders: the commit went through.
    QString superJournal;
    QString named;         // where its files' journals name it
    QStringList journals;  // its files' rollback journals, where they are now
    QStringList files;     // its files, where they are now
    QStringList stale;     // the journals left of a commit that went through
};
struct FoundJournals {
    QList<CutCommit> commits;
    QStringList plain;  // the files whose rollback journal names no super-journal
};
// The rollback journals in the farm's own folders (the data folder and its
// folders, through the farm's own links), each commit's files found where
// its folders are now. A commit that cannot be settled whole (a file of it
// on a folder away, or another folder in its place) is named in `failures`.
FoundJournals cutCommits(const QString& dataDir, const std::optional<Journal>& j, QStringList& failures);
// Each commit's names given anew where its files are now and each of its
// files rolled back; the journals of one that went through dropped.
void settleCommits(const QList<CutCommit>& commits, QStringList& failures);
// Removes a commit's super-journal once no journal it lists is left.
void dropSuperJournals(const QList<CutCommit>& commits, QStringList& failures);

// ---- what the files hold ------------------------------------------------------

// Notes the change counter a file holds now (or `from` holds: the template
// it is about to be copied from), the first time the posting names it,
// before it writes there; a file that cannot be read is not noted.
void noteHeld(Journal& j, const QString& file, const QString& from = {});
// As a posting in one transaction is about to commit, its first file's
// mark (j.markerVersion) set: moves on the user version of each attached
// file it writes, so that the commit changes that file, and notes the
// version the commit leaves in each file it writes.
void noteWrites(Journal& j, db::Connection& c);
// Refuses (Failure naming the file) to settle a posting, committed
// (`through`) or not, while a file it would act on, or take as holding its
// commit, holds an older state than the posting left there: a file of an
// older copy of its folder, or of one taken while the posting ran, in its
// place. Read in the posting's notes: a file holds at least the change
// counter it held, one more where the commit went through and wrote it, and
// then the user version the commit left (for a posting in groups, the header
// its last group left). Nothing is touched.
void checkContents(const Journal& j, bool through);

// ---- the test hook ----------------------------------------------------------

// Calls the test hook with an instant; a Killed thrown from it marks the
// posting as killed (it then leaves everything as a killed program would).
void at(const QString& instant, bool& killed);

}  // namespace posting::detail
