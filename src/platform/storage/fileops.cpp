// The files this program's connections hold, and the file operations that
// refuse to touch one of them, or one in a folder that may not be written.
#include "fileops.h"
#include "database_detail.h"

#include "failure.h"
#include "paths.h"
#include "writerefusal.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace db {
namespace {

QHash<QString, int>& heldFiles()
{
    static QHash<QString, int> h;
    return h;
}

}  // namespace

namespace detail {

QString key(const QString& path)
{
    const QFileInfo fi(paths::resolve(path));
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}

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
    if (QFileInfo::exists(dst))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(dst));
    QFile f(src);
    if (!f.copy(dst))
        throw Failure(QStringLiteral("No se pudo copiar %1 a %2: %3").arg(src, dst, f.errorString()));
}

void remove(const QString& path)
{
    const QString p = paths::resolve(path);
    refuseHeld(p);
    refuseUnwritten(p);
    QFile f(p);
    if (!f.exists())
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(p));
    if (!f.remove())
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1: %2").arg(p, f.errorString()));
}

void move(const QString& from, const QString& to)
{
    const QString src = paths::resolve(from);
    const QString dst = paths::resolve(to);
    refuseHeld(src);
    refuseHeld(dst);
    refuseUnwritten(src);
    refuseUnwritten(dst);
    if (QFileInfo::exists(dst))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(dst));
    QFile f(src);
    if (!f.rename(dst))
        throw Failure(QStringLiteral("No se pudo mover %1 a %2: %3").arg(src, dst, f.errorString()));
}

}  // namespace files
