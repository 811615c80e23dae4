#include "folderlock.h"

#include "failure.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace folderlock {
namespace {

bool g_folderLocksWork = true;

// A folder held by this program: the open folder with its lock, and the
// open lock file with its lock (-1 where that lock could not be had).
// Closing them lets the locks go.
struct Held {
    int folder = -1;
    int file = -1;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (file >= 0)
            ::close(file);
        if (folder >= 0)
            ::close(folder);
    }
};

// The folders this program holds, by their canonical path: two paths that
// reach one folder (a link, another spelling) are one lock.
QHash<QString, std::shared_ptr<Held>>& held()
{
    static QHash<QString, std::shared_ptr<Held>> h;
    return h;
}

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool busy(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EACCES; }

// What the lock file says of its holder: process, computer, user.
QByteArray stamp()
{
    QByteArray user;
    if (const passwd* pw = ::getpwuid(::geteuid()))
        user = pw->pw_name;
    return QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + user + '\n';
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

    auto h = std::make_shared<Held>();
    // The folder itself: locked without writing a byte, and still locked
    // when its lock file is deleted by hand. Where the system cannot lock a
    // folder (some network shares) the lock file alone holds it.
    int folderError = 0;
    if (g_folderLocksWork) {
        h->folder = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (h->folder < 0) {
            folderError = errno;
        } else if (::flock(h->folder, LOCK_EX | LOCK_NB) != 0) {
            folderError = errno;
            if (folderError == EWOULDBLOCK)
                return Taken::ByAnother;
            ::close(h->folder);
            h->folder = -1;
        }
    } else {
        folderError = ENOLCK;
    }

    // The lock file: a write lock over it, which a network share passes on
    // to the other computers that reach the folder. It is never deleted.
    const QString file = QDir(folder).filePath(kName);
    int fileError = 0;
    h->file = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (h->file < 0) {
        fileError = errno;
    } else {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(h->file, F_SETLK, &fl) != 0) {
            fileError = errno;
            ::close(h->file);
            h->file = -1;
            if (busy(fileError))
                return Taken::ByAnother;
        } else {
            // Only for the message a second start shows: a failure here
            // (a full disk) leaves the lock whole.
            const QByteArray s = stamp();
            if (::ftruncate(h->file, 0) == 0 && ::pwrite(h->file, s.constData(), size_t(s.size()), 0) == s.size())
                ::fsync(h->file);
        }
    }

    if (h->folder < 0 && h->file < 0)
        throw Failure(QStringLiteral("No se pudo asegurar la carpeta %1 para este programa: no se pudo crear ni "
                                     "bloquear el archivo %2 (%3).")
                          .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(file),
                               reason(fileError ? fileError : folderError)));
    held().insert(folder, h);
    return Taken::Now;
}

QString holder(const QString& dir)
{
    const QString folder = QFileInfo(paths::resolve(dir)).canonicalFilePath();
    // This program never opens a lock file it holds: closing it would let
    // the system's lock on it go.
    if (folder.isEmpty() || held().contains(folder))
        return {};
    QFile f(QDir(folder).filePath(kName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = f.read(512).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return {};
    QString who = QStringLiteral("el proceso %1").arg(pid);
    if (const QString user = QString::fromUtf8(lines.value(2).trimmed()); !user.isEmpty())
        who += QStringLiteral(" del usuario %1").arg(user);
    if (const QString host = QString::fromUtf8(lines.value(1).trimmed()); !host.isEmpty())
        who += QStringLiteral(" en el equipo %1").arg(host);
    return who;
}

void releaseAll() { held().clear(); }

void setFolderLocksWork(bool work) { g_folderLocksWork = work; }

}  // namespace folderlock
