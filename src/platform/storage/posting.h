#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "database.h"

// Writing to the data files as one whole: a posting either happens entirely
// or leaves every file and row as it was, even when the program is killed
// half-way.
//
// The rules for whole files live here:
// - a file made from a template is copied under its final name before its
//   rows are written, and removed again if the posting fails;
// - a file archived (copied elsewhere) or removed by the posting keeps its
//   place until the rows are committed: its copy is made before the commit
//   when the posting does not write to it, after the commit when it does,
//   and the file itself is removed only after the commit.
// Each step is noted in a journal in the data directory before it is taken,
// together with a mark that the commit sets in the posting's first file.
// recover() reads a journal left by a killed program: a posting whose commit
// went through is finished, any other is undone.
namespace posting {

// The name of the journal file in a data directory.
QString journalPath(const QString& dataDir);

// What a commit did. The rows are booked either way; `pending` is why a file
// step after the commit (an archive copy, a removal, dropping the copies) was
// left to the next start, empty when the posting went through whole.
struct Booked {
    QString pending;
    bool whole() const { return pending.isEmpty(); }
    // What the user is told of a step left: its cause, and that the rest is
    // finished at the next start. Empty when the posting is whole.
    QString warning() const;
};

// One posting over one connection and one transaction: the first file is
// opened, the others are attached as the posting needs them (at most
// db::kMaxAttached of them).
class Posting {
public:
    // Opens `mainFile` and begins the transaction. A journal left by an
    // earlier posting is recovered first. Throws Failure. `what` is the
    // posting in the farmer's words ("la venta de la factura 12"), noted in
    // its journal: a start that finds the posting cut short names it so.
    Posting(const QString& dataDir, const QString& mainFile, const QString& what = {});
    // Not committed: rolls back and undoes the file steps taken so far.
    ~Posting();
    Posting(const Posting&) = delete;
    Posting& operator=(const Posting&) = delete;

    db::Connection& db() { return *conn_; }
    const QString& dataDir() const { return dataDir_; }

    // The posting in the farmer's words, when known only once it has begun
    // (a lot's code read in the index, say); noted with the next step.
    void describe(const QString& what);

    // Attaches a file to the posting's connection and answers its alias;
    // the same file again gives the same alias. The alias is the posting's
    // own ("main", "f1", "f2"...), never taken from a path or a value, so
    // it is written into SQL text as a table name is (SQLite binds values,
    // not schema names). Throws Failure past the limit of attached files,
    // before anything is written.
    QString attach(const QString& path);

    // Copies a template to a new file under its final name and attaches it;
    // answers its alias. Refused when the target exists. The file is removed
    // again if the posting does not commit.
    QString create(const QString& templateFile, const QString& target);

    // Once committed, the source is kept as `target` and then removed.
    void archive(const QString& source, const QString& target);
    // Once committed, the file is removed.
    void remove(const QString& path);

    // Commits the rows and then takes the steps that follow the commit.
    // A failure before the commit leaves everything as it was (Failure is
    // thrown). Once the rows are committed the posting is booked: a step
    // after the commit that fails is no failure of the posting (nothing is
    // thrown, the caller goes on as on success); the answer says what was
    // left, the window warns the user, and the journal stays for the next start.
    // A posting with no file step (no create, archive or remove) is always whole.
    Booked commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    std::unique_ptr<db::Connection> conn_;
    QString dataDir_;
};

// A posting that writes more files than one connection can hold: every file
// it writes is copied aside first, then the files are written in groups, each
// group in its own transaction; a failure puts every copy back. After the last
// group the copies are dropped.
class GroupedPosting {
public:
    // Copies every file of `files` aside and notes them in the journal,
    // with `what`, the posting in the farmer's words (as Posting's).
    // `groupSize` is the number of files one group may hold (the first file
    // of a group opened, the others attached). Throws Failure.
    GroupedPosting(const QString& dataDir, const QStringList& files, int groupSize = db::kMaxAttached + 1,
                   const QString& what = {});
    // Not committed: every copy is put back.
    ~GroupedPosting();
    GroupedPosting(const GroupedPosting&) = delete;
    GroupedPosting& operator=(const GroupedPosting&) = delete;

    int groupSize() const { return groupSize_; }

    // One group in one transaction: the group's files, all among the files
    // named at the start, at most groupSize of them. `body` gets the
    // connection and each file's alias ("main" for the first). Throws Failure.
    void post(const QStringList& group,
              const std::function<void(db::Connection&, const QHash<QString, QString>& alias)>& body);

    // Once every group is written: the files archived and removed, the
    // copies dropped, the journal gone. A step that fails then is left to the
    // next start and answered, as with Posting::commit().
    void archive(const QString& source, const QString& target);
    void remove(const QString& path);
    Booked commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString dataDir_;
    int groupSize_;
};

// Writes to several files as one posting: each entry's writes run on a
// connection where its file has the given alias. When the files fit one
// connection (groupSize of them) they are written in one transaction,
// otherwise in groups of a GroupedPosting; `what` is the posting in the
// farmer's words (as Posting's). Throws Failure with nothing written;
// answers what the commit did.
struct FileWrites {
    QString file;
    std::function<void(db::Connection& c, const QString& alias)> write;
};
Booked postToFiles(const QString& dataDir, const QList<FileWrites>& writes, int groupSize = db::kMaxAttached + 1,
                   const QString& what = {});

// Start-up recovery of a data directory: every transaction a kill cut short
// (an SQLite rollback journal left beside any file of the directory) is
// rolled back, the posting the journal describes is finished or undone, and
// what they leave (rollback journals, the journal, and a multi-file commit
// journal once no rollback journal it names is left) is removed. The caller
// holds the data directory (no other program runs a posting on it). Answers what was done to a posting (empty when there
// was none). Throws Failure when a step cannot be taken; the journal then stays.
QString recover(const QString& dataDir);

// The folders of a data directory (besides its own files and the copies a
// posting sets aside) whose files a posting writes: a journal that names a
// file anywhere else is not this farm's, and the start refuses it.
void setDataFolders(const QStringList& folders);

// The posting a journal left in a data directory describes, in the user's
// words ("la operación que quedó interrumpida: la venta de la factura 12";
// from an older journal that does not say, "…interrumpida sobre los
// archivos actual.mdb, contab.mdb y 12 archivos más"); a transaction cut
// short outside a posting when there is no journal.
QString pendingPosting(const QString& dataDir);

// Called with a file's path each time the recovery begins to compare the
// file whole with its copy (a start after a kill: seconds on a large file),
// so that the start can say what it is doing meanwhile. None by default.
using Comparing = std::function<void(const QString& file)>;
void setComparing(Comparing comparing);

// For tests: called with the name of each instant of a posting's file steps
// and commit. A test throws Killed from it to stand for the program being
// killed at that instant: the posting then leaves its files and its journal
// as a killed program would. A Failure thrown at an instant after the commit
// ("archive:after", "remove:before", "commit:steps") stands for that step failing.
struct Killed {};
using Hook = std::function<void(const QString& instant)>;
void setHook(Hook hook);

}  // namespace posting
