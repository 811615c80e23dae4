#pragma once
#include <QString>
#include <optional>

// Folders and file names. Paths read from tables may carry "\"; they are
// turned into "/". Names resolve without regard to letter case.
namespace paths {

// The program's root folder: $TIRSAL_ROOT when set, else the user's
// application-data folder.
QString root();

// The settings file under the root: <root>/Data/configuracion.mdb.
QString settingsFile();

// The default data directory under the root, ending in "/".
QString defaultDataDirectory();

// "\" turned into "/".
QString normalize(const QString& path);

// Joins a folder and a relative name (either may use "\"); one "/" between.
QString join(const QString& folder, const QString& name);

// Each existing component of the path is matched to the entry of its folder
// whose name equals it without regard to case; components that do not exist
// are kept as given. "Lotes\12.mdb" finds "lotes/12.mdb". A name there as
// given is that name; only one that is not is looked for among the folder's
// names, which are read once and kept until the folder changes, so that a
// new name costs the same in a folder of hundreds of files.
QString resolve(const QString& path);

// The path from the root folder down as the program names it: made
// absolute against the working folder, each existing component as resolve()
// finds it, without empty or "." components. Links and ".." are kept as
// they are: the system follows them when the file is used.
QString absolute(const QString& path);

// Where the path really leads: the deepest folder of it that exists, with
// every link on its way followed (canonical), and the rest of its names as
// given. Every path to one place gives the same, whether or not the file
// itself exists yet (a copy about to be made, a new file).
QString real(const QString& path);

// The path of `path` inside `folder`, relative to it ("" for the folder
// itself), or nothing when it lies outside. Inside is: the path as named
// goes down from the folder as named (no ".." on the way down), or the
// path really leads into the folder or into a folder of it that is a link
// to elsewhere (a data folder's lots kept on another disk).
std::optional<QString> within(const QString& folder, const QString& path);

// The folder on a file's way that is not there: the first one, from the
// root down, that is missing or is no folder. `leadsTo` is where a link
// under its name leads when the link leads nowhere (a folder kept on a disk
// that is not connected), else empty. Nothing when every folder on the way
// is there (only the file itself can be missing).
struct MissingFolder {
    QString folder;
    QString leadsTo;
};
std::optional<MissingFolder> missingFolder(const QString& file);

// True for a name fit to be a single file name: not empty, no separator,
// not "." or "..", no control character.
bool isSafeName(const QString& name);

// The file name of a stem and a suffix (".pdf", " (2).pdf"), the stem cut
// at a character, and its trailing blanks and dots taken off, so that the
// name holds in what a file name can be (kMostNameBytes in UTF-8).
inline constexpr int kMostNameBytes = 255;
QString fitName(const QString& stem, const QString& suffix);

}  // namespace paths
