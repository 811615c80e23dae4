#include "folderlock.h"

#include "diskwords.h"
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
#include <sys/stat.h>
#include <sys/vfs.h>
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

QString reason(int error) { return files::systemWords(error); }

bool busy(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EACCES; }

// Whether a file lies on a network share, where the system cannot tell
// which process of which computer holds a lock on it.
bool remote(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x73757245UL:  // Coda
    case 0x5346414FUL:  // AFS
    case 0x01021997UL:  // 9P
    case 0x65735546UL:  // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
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
    // Only a plain file is the lock file: a FIFO or a device under its name
    // is not waited on, and the folder lock alone holds the folder then.
    h->file = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    struct stat st {};
    if (h->file >= 0 && (::fstat(h->file, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(h->file);
        h->file = -1;
        errno = EINVAL;
    }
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
    const QString other = QStringLiteral("otro programa");
    // The system tells which process holds the lock file's lock; what the
    // file holds is never read (a holder that could not write it leaves an
    // older program's text there). A holder of the folder lock alone, one
    // on a network share, or one in a process this program cannot see is
    // another program.
    const int fd = ::open(QFile::encodeName(QDir(folder).filePath(kName)).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return other;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool asked = !remote(fd) && ::fcntl(fd, F_GETLK, &fl) == 0;
    ::close(fd);
    if (!asked || fl.l_type == F_UNLCK || fl.l_pid <= 0)
        return other;
    struct stat st {};
    if (::stat(QStringLiteral("/proc/%1").arg(fl.l_pid).toLocal8Bit().constData(), &st) != 0)
        return other;
    QString user = QString::number(st.st_uid);
    if (const passwd* pw = ::getpwuid(st.st_uid))
        user = QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("el proceso %1 del usuario %2 en el equipo %3")
        .arg(qint64(fl.l_pid))
        .arg(user, QSysInfo::machineHostName());
}

void releaseAll() { held().clear(); }

void setFolderLocksWork(bool work) { g_folderLocksWork = work; }

}  // namespace folderlock
