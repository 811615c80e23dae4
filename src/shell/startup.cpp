#include "startup.h"

#include "datadir.h"
#include "posting.h"
#include "failure.h"
#include "handover.h"
#include "messages.h"
#include "paths.h"
#include "schema.h"
#include "settings.h"
#include "sounds.h"

#include <QFileInfo>

namespace startup {

QString dataDirectory(const QString& stored)
{
    QString dir = paths::normalize(stored);
    // Every data file is named by appending to the directory; without the
    // final separator the names would land beside it instead of inside.
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

bool prepareFolders()
{
    const QString settingsPath = paths::resolve(paths::settingsFile());
    if (!QFileInfo::exists(settingsPath)) {
        const QStringList problems = datadir::prepareRoot(paths::root());
        if (!problems.isEmpty())
            msg::error(QStringLiteral("No se pudo preparar la carpeta del programa %1:\n%2")
                           .arg(paths::root(), problems.join(u'\n')));
    } else {
        try {
            schema::ensure(settingsPath, schema::settings());
        } catch (const Failure& f) {
            msg::error(f.text());
            return false;
        }
    }
    sounds::install();

    SettingsRecord s;
    try {
        settings::invalidate();
        s = settings::current();
    } catch (const Failure& f) {
        msg::error(f.text());
        return false;
    }

    if (s.Camino.trimmed().isEmpty()) {
        const QString fallback = paths::defaultDataDirectory();
        const auto a = msg::box(QStringLiteral("El archivo de configuración no indica el directorio de datos.\n"
                                               "¿Desea usar el directorio %1?")
                                    .arg(fallback),
                                msg::Buttons::OkCancel, msg::Icon::Question);
        if (a != msg::Answer::Ok)
            return false;
        s.Camino = fallback;
        try {
            settings::save(s);
        } catch (const Failure& f) {
            msg::error(f.text());
            return false;
        }
    }

    const QString dir = dataDirectory(s.Camino);
    if (!QFileInfo(paths::resolve(dir)).isDir()) {
        const auto a = msg::box(QStringLiteral("No existe el directorio de datos %1.\n"
                                               "¿Desea crearlo ahora? Si elige Cancelar, el programa termina.")
                                    .arg(dir),
                                msg::Buttons::OkCancel, msg::Icon::Question);
        if (a != msg::Answer::Ok)
            return false;
    }
    // A posting that a killed program left half-way is finished or undone
    // before anything else reads the files.
    if (QFileInfo(paths::resolve(dir)).isDir()) {
        try {
            const QString done = posting::recover(paths::resolve(dir));
            if (!done.isEmpty())
                msg::info(done);
        } catch (const Failure& f) {
            msg::error(f.text());
        }
    }
    const QStringList problems = datadir::prepare(dir);
    if (!QFileInfo(paths::resolve(dir)).isDir()) {
        msg::error(QStringLiteral("No se pudo crear el directorio de datos %1.").arg(dir));
        return false;
    }
    if (!problems.isEmpty())
        msg::error(QStringLiteral("Algunos archivos de datos no se pudieron preparar:\n%1").arg(problems.join(u'\n')));
    setCamino(dir);
    return true;
}

}  // namespace startup
