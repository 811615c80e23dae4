#include "datadir.h"

#include "database.h"
#include "paths.h"
#include "schema.h"

#include <QDir>
#include <QFileInfo>

namespace datadir {
namespace {

void upgradeFolder(const QString& dir, const schema::File& decl, QStringList& problems)
{
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        try {
            schema::ensure(paths::join(dir, n), decl);
        } catch (const Failure& f) {
            problems << f.text();
        }
    }
}

}  // namespace

const QStringList& folders()
{
    static const QStringList f{QStringLiteral("Lotes"), QStringLiteral("cerdas"), QStringLiteral("verracos"),
                               QStringLiteral("borrados")};
    return f;
}

QString folder(const QString& dataDirectory, const QString& name)
{
    return paths::resolve(paths::join(dataDirectory, name));
}

QStringList prepare(const QString& dataDirectory)
{
    QStringList problems;
    const QString dir = paths::resolve(dataDirectory);
    if (!QDir().mkpath(dir))
        return {QStringLiteral("No se pudo crear el directorio de datos %1").arg(dir)};
    for (const QString& f : folders()) {
        const QString p = folder(dir, f);
        if (!QDir().mkpath(p))
            problems << QStringLiteral("No se pudo crear la carpeta %1").arg(p);
    }
    for (const schema::File& f : schema::dataFiles()) {
        try {
            schema::ensure(paths::join(dir, f.name), f);
        } catch (const Failure& e) {
            problems << e.text();
        }
    }
    upgradeFolder(folder(dir, QStringLiteral("Lotes")), schema::lotTemplate(), problems);
    upgradeFolder(folder(dir, QStringLiteral("cerdas")), schema::sowTemplate(), problems);
    upgradeFolder(folder(dir, QStringLiteral("verracos")), schema::boarTemplate(), problems);
    return problems;
}

QStringList prepareRoot(const QString& root)
{
    const QString dataDir = paths::join(root, QStringLiteral("Data")) + u'/';
    if (!QDir().mkpath(paths::join(root, QStringLiteral("Data"))))
        return {QStringLiteral("No se pudo crear la carpeta %1").arg(root)};
    QDir().mkpath(paths::join(root, QStringLiteral("Ayuda")));
    const QString settingsPath = paths::join(dataDir, QStringLiteral("configuracion.mdb"));
    const bool fresh = !QFileInfo::exists(paths::resolve(settingsPath));
    try {
        schema::ensure(settingsPath, schema::settings());
        if (fresh) {
            db::Connection c(settingsPath);
            c.write(QStringLiteral("UPDATE Configuracion SET \"Camino para archivos\" = ?"), {dataDir});
        }
    } catch (const Failure& e) {
        return {e.text()};
    }
    return prepare(dataDir);
}

}  // namespace datadir

namespace datadir {

QString file(const QString& dataDirectory, const QString& name)
{
    return paths::resolve(paths::join(dataDirectory, name));
}

}  // namespace datadir
