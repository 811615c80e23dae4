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

QString canonical(const char* name)
{
    const QString path = QString::fromUtf8(name);
    const QString c = QFileInfo(path).canonicalFilePath();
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
        file->pMethods = nullptr;
        return SQLITE_IOERR;
    }
    const auto id = name && (flags & SQLITE_OPEN_MAIN_DB) && !g_readOnlyFiles.isEmpty() ? identity(name)
                                                                                        : std::nullopt;
    if (name && (flags & SQLITE_OPEN_MAIN_DB) &&
        (g_readOnly.contains(canonical(name)) || (id && g_readOnlyFiles.contains(*id))))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    return g_base->xOpen(g_base, name, file, flags, outFlags);
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    const QString path = QString::fromUtf8(name);
    if (g_onDelete)
        g_onDelete(path, false);
    const int rc = g_base->xDelete(g_base, name, syncDir);
    if (g_onDelete)
        g_onDelete(path, true);
    if (rc == SQLITE_OK && g_failAfter && g_failAfter(path))
        return SQLITE_IOERR_DELETE;
    return rc;
}

}  // namespace

void install()
{
    if (g_base)
        return;
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = *g_base;
    g_vfs.zName = "tirsal-test";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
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

void setFailAfterDelete(FailAfterDelete fail) { g_failAfter = std::move(fail); }

}  // namespace testvfs
