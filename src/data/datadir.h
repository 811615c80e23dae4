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
QStringList prepare(const QString& dataDirectory);

// A root folder: the settings file under <root>/Data with its one row (a new
// row names <root>/Data/ as the data directory), and that data directory
// prepared. Returns the problems as prepare does.
QStringList prepareRoot(const QString& root);

// A folder of the data directory, found without regard to case ("lotes").
QString folder(const QString& dataDirectory, const QString& name);

}  // namespace datadir

namespace datadir {

// A file of the data directory ("actual.mdb"), found without regard to case.
QString file(const QString& dataDirectory, const QString& name);

}  // namespace datadir
