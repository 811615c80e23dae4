// The files this program's connections hold, and the file operations that
// refuse to touch one of them, or one in a folder that may not be written.
#include "fileops.h"
#include "database_detail.h"
#include "diskwords.h"

#include "failure.h"
#include "paths.h"
#include "writerefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {
namespace {

QHash<QString, int>& heldFiles()
{
    static QHash<QString, int> h;
    return h;
}

}  // namespace

namespace detail {

// Where the file really lies, whether or not it exists now: a file held
// when it was opened is let go under the same key once it is gone.
QString key(const QString& path) { return paths::real(path); }

void hold(const QString& path) { ++heldFiles()[key(path)]; }

void release(const QString& path)
{
    auto& h = heldFiles();
    const QString k = key(path);
    auto it = h.find(k);
    if (it != h.end() && --it.value() <= 0)
        h.erase(it);
}

}  // namespace detail

bool isHeld(const QString& path)
{
    return heldFiles().contains(detail::key(path));
}

int holdCount(const QString& path)
{
    return heldFiles().value(detail::key(path), 0);
}

}  // namespace db

namespace files {
namespace {
// A file in a folder that may not be written now is not touched.
void refuseUnwritten(const QString& path)
{
    if (const QString why = db::writeRefusal(path); !why.isEmpty())
        throw Failure(why);
}

void refuseHeld(const QString& path)
{
    if (db::isHeld(path))
        throw Failure(QStringLiteral("El archivo %1 está abierto por el programa; no se puede copiar, mover ni borrar.")
                          .arg(path));
}
}  // namespace

namespace {
QString systemError(int code) { return systemWords(code); }

SyncWatch& syncWatch()
{
    static SyncWatch w;
    return w;
}

// Tells the watch a file or folder was put on the disk.
void synced(const QString& path)
{
    if (syncWatch())
        syncWatch()(path);
}

// Writes all the bytes to a descriptor and to the disk; false, with errno
// set, when any of it fails.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}
}  // namespace

bool taken(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(paths::resolve(path)).constData(), &st) == 0;
}

bool createNew(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(paths::resolve(path)).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    ::close(fd);
    return true;
}

void writeNew(const QString& path, const QByteArray& bytes)
{
    const QString p = paths::resolve(path);
    const QByteArray name = QFile::encodeName(p);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw Failure(QStringLiteral("No se pudo crear el archivo %1: %2").arg(p, systemError(errno)));
    const bool ok = writeAll(fd, bytes);
    const int code = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(name.constData());
        throw Failure(writeFailure(p, code));
    }
    synced(p);
}

namespace {
// The name a replaceWhole() of the file writes first: a dot, the file's
// name, a mark no one else gives a file by chance, and six characters of
// mkostemp's.
const QString kPartMark = QStringLiteral(".parte-");
QString partPrefix(const QFileInfo& info) { return QStringLiteral(".") + info.fileName() + kPartMark; }

bool isPartName(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    return std::all_of(name.cbegin() + prefix.size(), name.cend(), [](QChar c) {
        return c.unicode() < 128 && std::isalnum(int(c.unicode()));
    });
}

// What a name holds that is no plain file, as the user is told.
QString whatIsThere(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("un enlace");
    if (S_ISDIR(mode))
        return QStringLiteral("una carpeta");
    if (S_ISFIFO(mode))
        return QStringLiteral("una tubería (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("un socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("un dispositivo");
    return QStringLiteral("algo que no es un archivo");
}

[[noreturn]] void refuseNotPlain(const QString& what, const QString& path, mode_t mode)
{
    throw Failure(QStringLiteral("En lugar del %1 %2 hay %3, no un archivo común: no lo hizo el programa y no se lee.")
                      .arg(what, path, whatIsThere(mode)));
}
}  // namespace

void dropParts(const QString& path)
{
    const QFileInfo info(paths::resolve(path));
    const QString prefix = partPrefix(info);
    const QDir dir(info.absolutePath());
    for (const QString& n : dir.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::System | QDir::Hidden)) {
        if (!isPartName(n, prefix))
            continue;
        const QByteArray name = QFile::encodeName(dir.filePath(n));
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(name.constData());
    }
}

QString partName(const QString& path)
{
    const QFileInfo info(paths::resolve(path));
    const QString prefix = info.absolutePath() + u'/' + partPrefix(info);
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (;;) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QChar::fromLatin1(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
        if (!taken(name))
            return name;
    }
}

bool openPlain(QFile& f, const QString& path, const QString& what)
{
    const QString p = paths::resolve(path);
    const QByteArray name = QFile::encodeName(p);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT)
            return false;
        // A link (O_NOFOLLOW), a socket: said as what it is.
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            refuseNotPlain(what, p, st.st_mode);
        throw Failure(QStringLiteral("No se pudo leer el %1 %2: %3").arg(what, p, systemError(code)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuseNotPlain(what, p, st.st_mode);
    }
    // A plain file: its reads wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Failure(QStringLiteral("No se pudo leer el %1 %2: %3").arg(what, p, systemWords(EIO)));
    }
    return true;
}

std::optional<QByteArray> readPlain(const QString& path, const QString& what)
{
    QFile f;
    if (!openPlain(f, path, what))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Failure(
            QStringLiteral("No se pudo leer el %1 %2: %3").arg(what, paths::resolve(path), systemWords(EIO)));
    return bytes;
}

void replaceWhole(const QString& path, const QByteArray& bytes)
{
    const QString p = paths::resolve(path);
    const QFileInfo info(p);
    const QByteArray name = QFile::encodeName(p);
    dropParts(p);
    QByteArray part = QFile::encodeName(info.absolutePath() + u'/' + partPrefix(info)) + "XXXXXX";
    const int fd = ::mkostemp(part.data(), O_CLOEXEC);
    if (fd < 0)
        throw Failure(writeFailure(p, errno));
    // The new file reads as the one it replaces did (mkostemp makes it
    // readable by its owner only).
    struct stat st {};
    const mode_t mode = ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes);
    int code = errno;
    ::close(fd);
    if (written)
        synced(QFile::decodeName(part));
    // rename() replaces a link under the name, not what it points to. The
    // new name is put on the disk with the bytes: a power cut leaves the
    // file as written or as it was.
    if (written && ::rename(part.constData(), name.constData()) == 0) {
        if (!sync(info.absolutePath()))
            throw Failure(writeFailure(p, errno));
        return;
    }
    code = written ? errno : code;
    ::unlink(part.constData());
    throw Failure(writeFailure(p, code));
}

void refuseLink(const QString& path)
{
    const QString p = paths::resolve(path);
    const QString journal = p + QStringLiteral("-journal");
    // SQLite writes its rollback journal beside the file under a name of
    // its own, and would follow a link there too.
    for (const QString& name : {p, journal}) {
        struct stat st {};
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0 || S_ISREG(st.st_mode))
            continue;
        if (S_ISLNK(st.st_mode))
            throw Failure(QStringLiteral("El archivo %1 es un enlace a otro archivo: el programa no lee ni escribe "
                                         "sus datos a través de un enlace. Ponga el archivo mismo en su lugar.")
                              .arg(name));
        // A FIFO or a device would keep SQLite waiting for ever, and a
        // folder in the journal's place fails its every read ("disk I/O
        // error"). A folder under the file's own name is no file at all.
        if (!S_ISDIR(st.st_mode) || name == journal)
            throw Failure(QStringLiteral("En lugar del archivo %1 hay %2: el programa no lee ni escribe sus datos "
                                         "en él. Ponga el archivo mismo en su lugar.")
                              .arg(name, whatIsThere(st.st_mode)));
    }
}

bool rename(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(paths::resolve(from));
    const QByteArray dst = QFile::encodeName(paths::resolve(to));
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing: the name is
    // looked at first.
    return !taken(to) && ::rename(src.constData(), dst.constData()) == 0;
}

bool sync(const QString& path)
{
    const int fd = ::open(QFile::encodeName(paths::resolve(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    // A file system that cannot sync a folder says so; its names are kept
    // as it keeps them.
    const bool done = rc == 0 || errno == EINVAL || errno == EROFS;
    const int code = errno;
    ::close(fd);
    if (done)
        synced(paths::resolve(path));
    errno = code;
    return done;
}

void setSyncWatch(SyncWatch watch) { syncWatch() = std::move(watch); }

namespace {
// A new file `dst` holding the bytes of `src`, with its permissions, on the
// disk (fsync) when it returns; what failed is told in the farmer's words,
// and nothing is left under `dst`.
void copyBytes(const QString& src, const QString& dst)
{
    const int in = ::open(QFile::encodeName(src).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw Failure(QStringLiteral("No se pudo leer el archivo %1: %2.").arg(src, systemError(errno)));
    struct stat st {};
    ::fstat(in, &st);
    const QByteArray target = QFile::encodeName(dst);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        throw Failure(QStringLiteral("No se pudo copiar %1 a %2: %3.").arg(src, dst, systemError(code)));
    }
    int code = ::fchmod(out, st.st_mode & 07777) == 0 ? 0 : errno;
    bool readOk = true;
    QByteArray block(1 << 16, Qt::Uninitialized);
    while (code == 0) {
        const ssize_t n = ::read(in, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            code = errno;
            readOk = false;
        }
        if (n <= 0)
            break;
        for (ssize_t done = 0; done < n && code == 0;) {
            const ssize_t w = ::write(out, block.constData() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                code = w < 0 ? errno : ENOSPC;
            else
                done += w;
        }
    }
    // The bytes are on the disk before the copy is used.
    if (code == 0 && ::fsync(out) != 0)
        code = errno;
    ::close(in);
    if (::close(out) != 0 && code == 0)
        code = errno;
    if (code == 0)
        return;
    ::unlink(target.constData());
    if (!readOk)
        throw Failure(QStringLiteral("No se pudo leer el archivo %1: %2.").arg(src, systemError(code)));
    throw Failure(QStringLiteral("No se pudo copiar %1 a %2: %3.").arg(src, dst, systemError(code)));
}
}  // namespace

bool exists(const QString& path)
{
    return QFileInfo::exists(paths::resolve(path));
}

void copy(const QString& from, const QString& to)
{
    const QString src = paths::resolve(from);
    const QString dst = paths::resolve(to);
    refuseHeld(src);
    refuseUnwritten(dst);
    if (!QFileInfo(src).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(src));
    if (taken(dst))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(dst));
    copyBytes(src, dst);
    synced(dst);
}

void remove(const QString& path)
{
    const QString p = paths::resolve(path);
    refuseHeld(p);
    refuseUnwritten(p);
    if (!QFileInfo::exists(p))
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(p));
    if (::unlink(QFile::encodeName(p).constData()) != 0)
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1: %2.").arg(p, systemError(errno)));
}

void move(const QString& from, const QString& to)
{
    const QString src = paths::resolve(from);
    const QString dst = paths::resolve(to);
    refuseHeld(src);
    refuseHeld(dst);
    refuseUnwritten(src);
    refuseUnwritten(dst);
    if (taken(dst))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(dst));
    if (!files::rename(src, dst))
        throw Failure(QStringLiteral("No se pudo mover %1 a %2: %3.").arg(src, dst, systemError(errno)));
}

}  // namespace files
