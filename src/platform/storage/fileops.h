#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QFile;

namespace db {

// Files held open by a connection of this program.
bool isHeld(const QString& path);
// How many connections of this program hold the file (attached or opened).
int holdCount(const QString& path);

}  // namespace db

// File operations that refuse to touch a file that a connection holds.
// A name is taken by whatever is under it, a link included, and no file is
// ever written through a link: what a link points to is not this program's.
namespace files {
// Never overwrites; the copy's bytes are on the disk (fsync) when it
// returns, its name is not until its folder is synced (sync()).
void copy(const QString& from, const QString& to);
void remove(const QString& path);
void move(const QString& from, const QString& to);   // never overwrites
bool exists(const QString& path);

// The plain steps below touch any file, held or not, in any folder.

// Whether anything has the name: a file, a folder or a link, one that
// points nowhere included.
bool taken(const QString& path);
// Makes a new empty file under a name nothing takes, never through a link.
// False when the name is taken or the file cannot be made, with why in
// `error`.
bool createNew(const QString& path, QString* error = nullptr);
// A new file under a name nothing takes, holding the bytes; Failure
// otherwise, with nothing left under the name.
void writeNew(const QString& path, const QByteArray& bytes);
// Whatever has the name (a file, or a link, never what it points to)
// becomes a plain file holding the bytes: they are written to a new file
// beside it that then takes the name, so that a cut write leaves what was
// there. Failure when that cannot be done, with nothing changed.
void replaceWhole(const QString& path, const QByteArray& bytes);
// Removes what a replaceWhole() of the path cut short by a kill left beside
// it (a new file that never took the name): only plain files under the
// name such a write gives, ".<name>.parte-" and six characters, never
// another file that only begins like it. replaceWhole() does so itself; a
// start calls it for the files it would otherwise not write.
void dropParts(const QString& path);
// A name beside the path, of the form dropParts() removes, that nothing
// takes now: where a file is made whole before it takes the path's name.
QString partName(const QString& path);
// The program's own files (the start's notes, the posting journal, the
// copies it sets aside, a database's header) are read only when their name
// holds a plain file: opened without following a link and without waiting
// (a FIFO or a device would keep the start waiting for ever), and told
// plain by the opened file itself, never by a look before the opening.
// Opens one for reading in `f`: false when nothing has the name; Failure
// naming the file (as `what`: "archivo", "diario de operaciones") and what
// is there when it is not a plain file (a link, even one that points
// nowhere, a folder, a FIFO, a device), or when it cannot be opened.
bool openPlain(QFile& f, const QString& path, const QString& what = QStringLiteral("archivo"));
// The whole of such a file; nothing when nothing has the name; Failure as
// openPlain().
std::optional<QByteArray> readPlain(const QString& path, const QString& what = QStringLiteral("archivo"));
// Refuses, with a Failure naming it, a data file whose name, or its
// rollback journal's, is a link or another thing that is no plain file (a
// FIFO, a device; a folder under the journal's name): a database is read
// and written in its own files, never through a link, and never waits on
// what is no file.
void refuseLink(const QString& path);
// Puts what the system holds of a file, or of a folder's names, on the
// disk (fsync); false when it cannot.
bool sync(const QString& path);
// For tests and benchmarks: called with the path of each file or folder
// this program puts on the disk (a file's bytes as it is written or copied,
// a folder's names), once it is synced. None by default.
using SyncWatch = std::function<void(const QString& path)>;
void setSyncWatch(SyncWatch watch);
// Gives a file or folder a name nothing takes (a link counts); false when
// it is taken or the rename fails.
bool rename(const QString& from, const QString& to);
}  // namespace files
