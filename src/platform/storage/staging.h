#pragma once
#include <QString>

// Tables a window fills only to show or print what it read (a statement's
// rows). On a farm open for reading only (db::refuseWrites) the data files
// may not change, so such a table is kept aside: in a scratch file
// "temp.mdb" of this program's own, outside the data folder, that lives
// while the program runs.
namespace db {

// The file that holds `table`, a table of `file` that is filled only to be
// shown: `file` itself while it may be written; else the program's own
// scratch file, given a table of the same name and fields (made empty the
// first time). Failure when neither can be had.
QString stagingFile(const QString& file, const QString& table);

}  // namespace db
