/*
 * Wraps SQLite's default file system in a layer that can refuse or downgrade the opening of
 * database files, report syncs and deletes, and turn a finished delete into an error. The setters
 * replace process-wide lists and hooks, which opens, syncs and deletes consult as they happen, so
 * a file already open keeps the access it was opened with. Calls on an open file reach the
 * system's own methods through the table kept beside it.
 */
#include "testvfs.h"

#include <QFileInfo>
#include <QPair>
#include <optional>
#include <sqlite3.h>

#include <sys/stat.h>

namespace testvfs {
namespace {

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
QStringList g_readOnly;
QStringList g_unopenable;
QList<QPair<dev_t, ino_t>> g_readOnlyFiles;
DeleteHook g_onDelete;
FailAfterDelete g_failAfter;
SyncHook g_onSync;

// A file as this layer opened it: the system's own, its path beside it so
// that a sync can be told by the file's name.
struct File {
    // Must stay the first member: SQLite hands back a pointer to this part, and the methods cast
    // it to File.
    sqlite3_file base;  // this layer's methods
    const sqlite3_io_methods* own = nullptr;
    QString path;
    // The system's file follows, as large as its layer needs.
};

// The system's file starts right after File in the same block, which SQLite allocates by the
// szOsFile that install() sets.
sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }

sqlite3_io_methods g_methods;

int xClose(sqlite3_file* f)
{
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->own->xClose(inner(f));
    // SQLite frees the block as raw memory, so the string that xOpen built in place is destroyed
    // by hand.
    file->path.~QString();
    return rc;
}

int xSync(sqlite3_file* f, int flags)
{
    File* file = reinterpret_cast<File*>(f);
    if (g_onSync)
        g_onSync(file->path);
    return file->own->xSync(inner(f), flags);
}

// Every other method goes straight to the system's file.
template <auto Member, typename... Args>
int pass(sqlite3_file* f, Args... args)
{
    return (reinterpret_cast<File*>(f)->own->*Member)(inner(f), args...);
}

QString canonical(const char* name)
{
    const QString path = QString::fromUtf8(name);
    const QString c = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so the name as given stands in
    // for it.
    return c.isEmpty() ? path : c;
}

// A file by what it is on the disk; none when it is not there.
std::optional<QPair<dev_t, ino_t>> identity(const char* name)
{
    struct stat st {};
    if (::stat(name, &st) != 0)
        return std::nullopt;
    return QPair<dev_t, ino_t>(st.st_dev, st.st_ino);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && g_unopenable.contains(canonical(name))) {
        // With no methods set, SQLite knows the open failed and does not call xClose.
        file->pMethods = nullptr;
        return SQLITE_IOERR;
    }
    const auto id = name && (flags & SQLITE_OPEN_MAIN_DB) && !g_readOnlyFiles.isEmpty() ? identity(name)
                                                                                        : std::nullopt;
    // Journals lack the main database flag and so open as usual. The access flags exclude each
    // other: 0x106 (read-write, create, main database) becomes 0x101.
    if (name && (flags & SQLITE_OPEN_MAIN_DB) &&
        (g_readOnly.contains(canonical(name)) || (id && g_readOnlyFiles.contains(*id))))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    File* wrapped = reinterpret_cast<File*>(file);
    wrapped->base.pMethods = nullptr;
    const int rc = g_base->xOpen(g_base, name, inner(file), flags, outFlags);
    if (rc != SQLITE_OK || !inner(file)->pMethods)
        return rc;
    wrapped->own = inner(file)->pMethods;
    new (&wrapped->path) QString(name ? QString::fromUtf8(name) : QString());
    // The methods the system's file has up to its version, this layer's
    // close and sync among them.
    static const bool laid = [&] {
        // Copied from the first file opened, but each replaced method looks up the table of the
        // file at hand, so files with differing system tables can share this one.
        g_methods = *wrapped->own;
        g_methods.xClose = xClose;
        g_methods.xSync = xSync;
        g_methods.xRead = pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>;
        g_methods.xWrite = pass<&sqlite3_io_methods::xWrite, const void*, int, sqlite3_int64>;
        g_methods.xTruncate = pass<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
        g_methods.xFileSize = pass<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
        g_methods.xLock = pass<&sqlite3_io_methods::xLock, int>;
        g_methods.xUnlock = pass<&sqlite3_io_methods::xUnlock, int>;
        g_methods.xCheckReservedLock = pass<&sqlite3_io_methods::xCheckReservedLock, int*>;
        g_methods.xFileControl = pass<&sqlite3_io_methods::xFileControl, int, void*>;
        g_methods.xSectorSize = pass<&sqlite3_io_methods::xSectorSize>;
        g_methods.xDeviceCharacteristics = pass<&sqlite3_io_methods::xDeviceCharacteristics>;
        // No shared memory (WAL) nor memory mapping through this layer.
        g_methods.iVersion = 1;
        return true;
    }();
    (void)laid;
    wrapped->base.pMethods = &g_methods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    const QString path = QString::fromUtf8(name);
    if (g_onDelete)
        g_onDelete(path, false);
    const int rc = g_base->xDelete(g_base, name, syncDir);
    if (g_onDelete)
        g_onDelete(path, true);
    // Asked just when the delete succeeded, so the file is already gone when SQLite is told of the
    // error.
    if (rc == SQLITE_OK && g_failAfter && g_failAfter(path))
        return SQLITE_IOERR_DELETE;
    return rc;
}

}  // namespace

void install()
{
    // A second run would find this layer as the default and make it its own base, so that opens
    // would call themselves without end.
    if (g_base)
        return;
    g_base = sqlite3_vfs_find(nullptr);
    // The copy keeps the system's entries for whatever is not replaced below.
    g_vfs = *g_base;
    g_vfs.zName = "tirsal-test";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.szOsFile = int(sizeof(File)) + g_base->szOsFile;
    sqlite3_vfs_register(&g_vfs, 1);
}

void setReadOnly(const QStringList& files)
{
    g_readOnly.clear();
    for (const QString& f : files)
        g_readOnly << canonical(f.toUtf8().constData());
}

void setReadOnlyFiles(const QStringList& files)
{
    g_readOnlyFiles.clear();
    for (const QString& f : files)
        if (const auto id = identity(f.toUtf8().constData()))
            g_readOnlyFiles << *id;
}

void setUnopenable(const QStringList& files)
{
    g_unopenable.clear();
    for (const QString& f : files)
        g_unopenable << canonical(f.toUtf8().constData());
}

void setDeleteHook(DeleteHook hook) { g_onDelete = std::move(hook); }

void setSyncHook(SyncHook hook) { g_onSync = std::move(hook); }

void setFailAfterDelete(FailAfterDelete fail) { g_failAfter = std::move(fail); }

}  // namespace testvfs
