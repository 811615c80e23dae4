#pragma once
#include <QString>

// What the program readies before its main window: the root folder with the
// settings file (made on a first start), the help folder's sounds, and the
// data directory that the settings row names.
namespace startup {

// True when the program can go on; false when the user chose to end it or
// the data directory cannot be used (the user has been told why).
// On success Camino() is the stored data directory.
bool prepareFolders();

// The stored data directory as the program uses it: "\" turned into "/",
// and a final "/" when the stored text lacks one.
QString dataDirectory(const QString& stored);

}  // namespace startup
