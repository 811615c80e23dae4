#pragma once
#include <QString>

// One program on a folder at a time: a lock file in the folder, held until
// the program ends. A lock left by a program that was killed is taken over.
namespace folderlock {

// The lock file's name inside a locked folder.
inline const QString kName = QStringLiteral("programa-abierto.lock");

enum class Taken { Now, Already, ByAnother };

// Takes the lock of `dir` (an existing folder) for this program. `Already`
// when this program holds it; `ByAnother` when another running program does,
// and nothing is changed. Throws Failure when the lock file cannot be made.
Taken take(const QString& dir);

// Lets go of every folder this program holds (tests end a program's run so).
void releaseAll();

}  // namespace folderlock
