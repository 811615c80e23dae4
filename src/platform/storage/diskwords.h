#pragma once
#include <QString>

// What the disk and the system say when a file or a folder fails, in the
// farmer's words: the system's error numbers and SQLite's result codes told
// in Spanish, and a folder named as the data folder names it. Every message
// of the storage layer about a fault of the disk goes through here.
namespace files {

// A system error (errno) in plain Spanish: "el disco está lleno", "el disco
// es de solo lectura", "hay una carpeta con ese nombre"...; one the program
// has no words for is given with the system's own text.
QString systemWords(int code);

// A failed read or write of SQLite (its primary result code) in the same
// words; empty for a code that is no fault of the disk.
QString sqliteWords(int code);

// A folder as the farmer knows it: "la carpeta Lotes de los datos
// (/…/Data/Lotes)" for a folder of the data folder's own, else "la carpeta
// /…".
QString folderNamed(const QString& folder);

// What to do once the folder is back: open the program again (the start's
// words), or the window that could not read it.
enum class Again { Program, Window };

// Why a folder is not there, with what to do: "No está la carpeta Lotes de
// los datos (…): es un enlace a /media/usb/Lotes, que no está…", or, for a
// plain folder, that it is missing. A link anywhere on its way that leads
// nowhere is named. Empty when the folder is there.
QString folderAway(const QString& folder, Again again = Again::Program);

// Makes a folder and those above it; empty when it is there then, else why
// not in the farmer's words (folderAway() for a link that leads nowhere).
QString makeFolder(const QString& folder);

// A failure to write a file: the file and what the system said, a file of
// the program's own that the farmer never sees (a folder's mark, a copy
// being made: a name that begins with a dot) named by its folder.
QString writeFailure(const QString& path, int code);

}  // namespace files
