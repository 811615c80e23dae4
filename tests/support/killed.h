#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

// What a program killed half-way leaves, for tests (the program itself runs
// as a child process: childproc.h).
namespace killed {

// Leaves a file as a program killed inside a large transaction leaves it:
// rows of an uncommitted insert written into the file itself, its rollback
// journal beside it.
void leaveHotJournal(const QString& file);

// The SQLite journals left under a folder ("-journal" and "-mj" files).
QStringList journalsUnder(const QString& folder);

// "ok" for a whole database file, else what PRAGMA integrity_check says.
QString integrity(const QString& file);

// One group of a grouped posting: what it writes, in which file.
struct Group {
    QString file;
    std::function<void(db::Connection&)> body;
};

// Runs a grouped posting over `files` in `dataDir`, its groups in turn, as
// a program killed once the `killAfter`-th group has committed: the posting
// ends there, its journal and copies left for the next start. A test fails
// when the posting was not cut.
void postKilled(const QString& dataDir, const QStringList& files, const QList<Group>& groups, int killAfter = 1);

}  // namespace killed
