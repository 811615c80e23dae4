#pragma once
// The entries of a folder looked up without regard to letter case, for
// paths::resolve: a name not there as given is looked for among the names
// the folder holds. A folder's names are read once and kept while the
// folder is as it was then (the same folder, its entries unchanged since,
// as its times tell), so that a name looked up again and again, in a folder
// of hundreds of archived lots, costs a look-up and not a reading of the
// folder. A folder changed since it was read is read again.
#include <QString>

#include <ctime>
#include <optional>

namespace paths::detail {

// The entry of `folder` whose name equals `name` without regard to case
// (of several, the first in code order); nullopt when there is none or the
// folder cannot be read.
std::optional<QString> caseVariant(const QString& folder, const QString& name);

// Whether the names of a folder read at `now`, whose entries last changed
// at `changed` (its modification or status-change time), may be kept: a
// later change bears a later time. A change within the same tick of the
// file system's clock as `changed` could bear the same time, so a folder
// changed within the last ticks is not kept; a file system that keeps
// whole seconds (FAT keeps two) stamps a whole second, and waits longer.
bool settled(const timespec& changed, const timespec& now);

// How many times a folder's entries were read, since the program began.
int folderReads();

}  // namespace paths::detail
