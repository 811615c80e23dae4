#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// A file system layer under SQLite for tests, over the system's own: it can
// open chosen files read-only or not at all, as a file the program may not write is
// (whoever runs the tests, root included), and call back when SQLite
// deletes a file. Installed as SQLite's default, so every connection opened
// after it goes through it.
namespace testvfs {

// Installs the layer (once for the process).
void install();

// The files opened read-only from now on (full paths); empty for none.
void setReadOnly(const QStringList& files);

// The files opened read-only from now on as they are now, by the file and
// not its name: a file made anew under the same name opens as usual.
void setReadOnlyFiles(const QStringList& files);

// The files that cannot be opened from now on (full paths), as a disk that
// fails to read them; empty for none.
void setUnopenable(const QStringList& files);

// Called with a file's path before and after SQLite deletes it (`done`
// false, then true); none when empty.
using DeleteHook = std::function<void(const QString& path, bool done)>;
void setDeleteHook(DeleteHook hook);

// Called with a file's path as SQLite is about to sync it (a data file,
// a rollback journal or a super-journal); none when empty.
using SyncHook = std::function<void(const QString& path)>;
void setSyncHook(SyncHook hook);

// Files whose deletion is reported as failed after it was done (an error
// after the fact, as a failed sync of the folder gives); none when empty.
using FailAfterDelete = std::function<bool(const QString& path)>;
void setFailAfterDelete(FailAfterDelete fail);

}  // namespace testvfs
