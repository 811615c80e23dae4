#pragma once
#include <QString>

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

}  // namespace killed
