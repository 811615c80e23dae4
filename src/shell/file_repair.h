#pragma once
#include <QString>
#include <QStringList>

// Repair of the program's database files: a file is checked whole and
// rewritten as a compacted copy, which replaces it only when the copy holds
// everything the file held.
namespace filerepair {

// The system files of a data directory, in the order in which they are repaired.
const QStringList& systemFiles();

// Repairs one file. Returns an empty text when it was repaired, else the
// reason, naming the file; a file that could not be repaired is left as it was.
QString repairFile(const QString& path);

}  // namespace filerepair
