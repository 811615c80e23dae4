#pragma once
#include <QString>

// One program on a folder at a time. The lock is the system's own, held for
// the program's life and let go by the system when the program ends, however
// it ends: an exclusive lock on the folder itself, and a write lock on a lock
// file in it that is never deleted (the one a network share passes on to
// other computers). No lock can be left behind, whatever the lock file holds;
// what it holds is never read.
namespace folderlock {

// The lock file's name inside a locked folder.
inline const QString kName = QStringLiteral("programa-abierto.lock");

enum class Taken { Now, Already, ByAnother };

// Takes the lock of `dir` (an existing folder) for this program. `Already`
// when this program holds it; `ByAnother` when another running program does,
// and nothing is changed. A folder whose lock file cannot be made (read-only
// media) is held by the lock on the folder alone. Throws Failure, naming the
// lock file and why, when neither lock can be had.
Taken take(const QString& dir);

// Who holds a folder another program has: the process holding its lock
// file's lock, as the system tells it for a local file, with the user it
// runs as ("el proceso 812 del usuario ana en el equipo granja"); "otro
// programa" when the system does not say. Empty for a folder this program
// holds.
QString holder(const QString& dir);

// Lets go of every folder this program holds (tests end a program's run so).
void releaseAll();

// For tests: whether a lock on the folder itself can be had, as on a network
// share where it cannot (the lock file then holds the folder alone).
void setFolderLocksWork(bool work);

}  // namespace folderlock
