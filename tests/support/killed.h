#pragma once
#include <QString>
#include <functional>

// A program killed half-way, for tests: work run in a child process that
// ends without closing anything, as a killed program does, so that what
// SQLite leaves (rollback journals, a multi-file commit's journal) stays.
namespace killed {

// Runs `work` in a child process. With an instant ("group:written", or
// "group:written#2" for its second time), the child ends when the posting
// reaches it; without one, the parent kills it after `delayUs`
// microseconds, or lets it end (a negative delay). Answers whether it was
// killed (or ended by the work itself) before `work` returned.
bool run(const std::function<void()>& work, const QString& instant = QString(), int delayUs = -1);

// Leaves a file as a program killed inside a large transaction leaves it:
// rows of an uncommitted insert written into the file itself, its rollback
// journal beside it.
void leaveHotJournal(const QString& file);

// The SQLite journals left under a folder ("-journal" and "-mj" files).
QStringList journalsUnder(const QString& folder);

// "ok" for a whole database file, else what PRAGMA integrity_check says.
QString integrity(const QString& file);

}  // namespace killed
