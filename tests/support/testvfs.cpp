#include "testvfs.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace testvfs {
namespace {

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
QStringList g_readOnly;
QStringList g_unopenable;
DeleteHook g_onDelete;
FailAfterDelete g_failAfter;

QString canonical(const char* name)
{
    const QString path = QString::fromUtf8(name);
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && g_unopenable.contains(canonical(name))) {
        file->pMethods = nullptr;
        return SQLITE_IOERR;
    }
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && g_readOnly.contains(canonical(name)))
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

void setUnopenable(const QStringList& files)
{
    g_unopenable.clear();
    for (const QString& f : files)
        g_unopenable << canonical(f.toUtf8().constData());
}

void setDeleteHook(DeleteHook hook) { g_onDelete = std::move(hook); }

void setFailAfterDelete(FailAfterDelete fail) { g_failAfter = std::move(fail); }

}  // namespace testvfs
