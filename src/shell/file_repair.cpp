#include "file_repair.h"

#include "database.h"
#include "failure.h"
#include "paths.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <optional>

namespace filerepair {
namespace {

bool looksLikeDatabase(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.size() == 0)
        return true;  // a database that was never written to
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The problems that the engine's full check finds; empty when the file is whole.
QStringList problems(db::Connection& c)
{
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("PRAGMA integrity_check")))
        out << r.value(0).toString();
    if (out == QStringList{QStringLiteral("ok")})
        return {};
    return out.isEmpty() ? QStringList{QStringLiteral("sin respuesta")} : out;
}

// What the file holds: every object's definition and every table's row count.
struct Contents {
    QStringList definitions;
    QMap<QString, qint64> rows;
    bool operator==(const Contents&) const = default;
};

Contents contents(db::Connection& c)
{
    Contents out;
    for (const QSqlRecord& r : c.rows(QStringLiteral(
             "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"))) {
        out.definitions << r.value(2).toString();
        if (r.value(0).toString() == QLatin1String("table"))
            out.rows.insert(r.value(1).toString(),
                            c.value(QStringLiteral("SELECT count(*) FROM %1").arg(db::quote(r.value(1).toString())))
                                .toLongLong());
    }
    return out;
}

// A name in the file's folder that nothing uses yet.
QString freeName(const QString& base)
{
    for (int i = 0;; ++i) {
        const QString n = base + (i ? QStringLiteral(".%1").arg(i) : QString());
        if (!QFileInfo::exists(n))
            return n;
    }
}

}  // namespace

const QStringList& systemFiles()
{
    // Every declared file of the data directory, templates included.
    static const QStringList files = [] {
        QStringList names;
        for (const schema::File& f : schema::dataFiles())
            names << f.name;
        return names;
    }();
    return files;
}

QString repairFile(const QString& path)
{
    const QString file = paths::resolve(path);
    const QFileInfo info(file);
    const QString name = info.fileName();
    if (!info.isFile())
        return QStringLiteral("No se encuentra el archivo %1.").arg(name);
    if (db::isHeld(file))
        return QStringLiteral("El archivo %1 está abierto en el programa; ciérrelo antes de repararlo.").arg(name);
    if (!looksLikeDatabase(file))
        return QStringLiteral("El archivo %1 no es una base de datos.").arg(name);

    const QString damaged = QStringLiteral("El archivo %1 está dañado y no se pudo reparar; se dejó como estaba.");
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.reparando-XXXXXX"));
    Contents before;
    try {
        db::Connection c(file);
        if (!problems(c).isEmpty())
            return damaged.arg(name);
        before = contents(c);
        // The engine writes the compacted copy into an empty file.
        if (!copy.open())
            return QStringLiteral("No se pudo reparar el archivo %1: no se pudo crear la copia (%2).")
                .arg(name, copy.errorString());
        copy.close();
        c.exec(QStringLiteral("VACUUM INTO ?"), {copy.fileName()});
    } catch (const Failure&) {
        return damaged.arg(name);
    }

    try {
        db::Connection c(copy.fileName());
        if (!problems(c).isEmpty() || contents(c) != before)
            return QStringLiteral("No se pudo reparar el archivo %1: la copia no quedó completa; se dejó como estaba.")
                .arg(name);
    } catch (const Failure& f) {
        return QStringLiteral("No se pudo reparar el archivo %1: %2").arg(name, f.text());
    }

    // The whole copy takes the file's place; the file is put back if that fails.
    const QFileDevice::Permissions permissions = QFile::permissions(file);
    const QString previous = freeName(file + QStringLiteral(".anterior"));
    if (!QFile::rename(file, previous))
        return QStringLiteral("No se pudo reparar el archivo %1: no se pudo reemplazar.").arg(name);
    if (!QFile::rename(copy.fileName(), file)) {
        QFile::rename(previous, file);
        return QStringLiteral("No se pudo reparar el archivo %1: no se pudo reemplazar.").arg(name);
    }
    copy.setAutoRemove(false);
    QFile::setPermissions(file, permissions);
    if (!QFile::remove(previous))
        return QStringLiteral("El archivo %1 se reparó, pero no se pudo borrar la copia anterior %2.")
            .arg(name, QFileInfo(previous).fileName());
    return {};
}

}  // namespace filerepair
