#pragma once
#include <QString>
#include <QStringList>

// A data directory and the root folder that holds the settings file.
namespace datadir {

// The folders a data directory holds besides its files.
const QStringList& folders();  // "Lotes", "cerdas", "verracos", "borrados"

// Creates what is missing in a data directory (the folder itself, its
// folders, every declared file, table and field) and brings the lot, sow and
// boar files up to their templates. Files that could not be brought up are
// named in the result; the others are done all the same.
// With a `notes` file, each file found whole is noted there with its stamp
// (where it lies on the disk, its size and times, SQLite's change counter
// and schema cookie) and the declaration it was checked against; a later
// prepare passes over a file whose stamp and declaration are still the
// noted ones, and checks any other (changed by another program or by hand,
// a journal beside it, a file that failed). Notes that cannot be read or
// written only mean every file is checked.
QStringList prepare(const QString& dataDirectory, const QString& notes = {});

// A root folder: the settings file under <root>/Data with its one row (a new
// row names <root>/Data/ as the data directory), and that data directory
// prepared. Returns the problems as prepare does.
QStringList prepareRoot(const QString& root, const QString& notes = {});

// The program's own notes of the files found whole under a root: a file of
// the root folder, never of the data folder.
QString notesFile(const QString& root);

// A folder of the data directory, found without regard to case ("lotes").
QString folder(const QString& dataDirectory, const QString& name);

}  // namespace datadir

namespace datadir {

// A file of the data directory ("actual.mdb"), found without regard to case.
QString file(const QString& dataDirectory, const QString& name);

}  // namespace datadir
