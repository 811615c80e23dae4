#include "folderlock.h"

#include "failure.h"
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <memory>

namespace folderlock {
namespace {

// The folders this program holds, by their canonical path: two paths that
// reach one folder (a link, another spelling) are one lock.
QHash<QString, std::shared_ptr<QLockFile>>& held()
{
    static QHash<QString, std::shared_ptr<QLockFile>> h;
    return h;
}

}  // namespace

Taken take(const QString& dir)
{
    const QFileInfo fi(paths::resolve(dir));
    const QString folder = fi.canonicalFilePath();
    if (folder.isEmpty() || !fi.isDir())
        throw Failure(QStringLiteral("No se encuentra la carpeta %1").arg(dir));
    if (held().contains(folder))
        return Taken::Already;
    auto lock = std::make_shared<QLockFile>(QDir(folder).filePath(kName));
    // Only a lock whose program is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held().insert(folder, lock);
        return Taken::Now;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return Taken::ByAnother;
    throw Failure(QStringLiteral("No se pudo crear el archivo %1 en la carpeta %2.")
                      .arg(kName, QDir::toNativeSeparators(folder)));
}

void releaseAll() { held().clear(); }

}  // namespace folderlock
