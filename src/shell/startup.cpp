#include "startup.h"

#include "database.h"
#include "datadir.h"
#include "posting.h"
#include "failure.h"
#include "file_repair.h"
#include "folderlock.h"
#include "handover.h"
#include "messages.h"
#include "paths.h"
#include "schema.h"
#include "settings.h"
#include "sounds.h"
#include "worknote.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace startup {
namespace {

enum class Folder { Root, Data };

// Takes a folder for this program until it ends. False, the user told, when
// another copy of the program has it open or it cannot be locked: nothing
// of it is read or changed then.
bool holdFolder(const QString& dir, Folder kind)
{
    try {
        if (folderlock::take(dir) != folderlock::Taken::ByAnother)
            return true;
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(paths::resolve(dir)));
        QString text = kind == Folder::Root
                           ? QStringLiteral("El programa ya está abierto en la carpeta del programa %1.\n"
                                            "Solo un programa a la vez puede trabajar en esa carpeta; use el que está "
                                            "abierto.")
                                 .arg(shown)
                           : QStringLiteral("El programa ya está abierto con los datos de %1.\n"
                                            "Solo un programa a la vez puede trabajar con esos datos; use el que está "
                                            "abierto.")
                                 .arg(shown);
        if (const QString who = folderlock::holder(dir); !who.isEmpty())
            text += QStringLiteral("\nLo tiene abierto %1.").arg(who);
        msg::box(text, msg::Buttons::Ok, msg::Icon::Information);
    } catch (const Failure& f) {
        msg::error(f.text());
    }
    return false;
}

}  // namespace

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
    // The root (settings, help) and then the data directory are held before
    // any of their files is read: a second copy of the program started on
    // them ends here, and its start-up recovery never touches a posting the
    // first copy is running.
    const QString root = paths::resolve(paths::root());
    db::allowWrites();  // a new start decides afresh
    if (!QDir().mkpath(root)) {
        msg::error(QStringLiteral("No se pudo crear la carpeta del programa %1.").arg(root));
        return false;
    }
    if (!holdFolder(root, Folder::Root))
        return false;
    const QString settingsPath = paths::resolve(paths::settingsFile());
    if (!QFileInfo::exists(settingsPath)) {
        // A first start makes the default data directory: it is held first.
        const QString fresh = paths::resolve(paths::defaultDataDirectory());
        if (QDir().mkpath(fresh) && !holdFolder(fresh, Folder::Data))
            return false;
        const QStringList problems = datadir::prepareRoot(paths::root(), datadir::notesFile(paths::root()));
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
    if (!QDir().mkpath(paths::resolve(dir))) {
        msg::error(QStringLiteral("No se pudo crear el directorio de datos %1.").arg(dir));
        return false;
    }
    if (!holdFolder(dir, Folder::Data))
        return false;
    // A posting that a killed program left half-way is finished or undone
    // before anything else reads the files. When it can be neither, the
    // farm opens for reading only: a change made now would be undone, or
    // would keep the posting from being undone, by a later start.
    const QString data = paths::resolve(dir);
    try {
        QString done;
        {
            // Comparing whole files with their copies takes seconds on a
            // large farm: a box says which file while it goes on.
            WorkNote note;
            posting::setComparing([&note, &data](const QString& file) {
                note.say(QStringLiteral("Comprobando %1…").arg(paths::within(data, file).value_or(file)));
            });
            const auto quiet = qScopeGuard([] { posting::setComparing({}); });
            done = posting::recover(data);
        }
        if (!done.isEmpty())
            msg::info(done);
    } catch (const Failure& f) {
        const QString why = QStringLiteral("No se pudo terminar ni deshacer %1.\n%2\n"
                                           "Los datos se abren solo para consulta hasta que el programa, al "
                                           "abrirse, termine o deshaga esa operación: las ventanas la muestran tal "
                                           "como quedó, a medias, y no se guardará ningún cambio.")
                                .arg(posting::pendingPosting(data), f.text());
        db::refuseWrites(data, why);
        msg::error(why);
        setCamino(dir);
        return true;
    }
    // A scratch file that cannot be read is made anew before the files are
    // prepared: it holds nothing but what open windows staged. A file found
    // whole at an earlier start and not changed since is not checked again.
    const std::optional<filerepair::Outcome> scratch =
        filerepair::renewScratch(datadir::file(dir, QStringLiteral("temp.mdb")));
    QStringList problems = datadir::prepare(dir, datadir::notesFile(paths::root()));
    if (scratch && scratch->kind == filerepair::Outcome::Kind::Failed)
        problems << scratch->text;
    if (!problems.isEmpty())
        msg::error(QStringLiteral("Algunos archivos de datos no se pudieron preparar:\n%1").arg(problems.join(u'\n')));
    else if (scratch)
        msg::info(scratch->text);
    setCamino(dir);
    return true;
}

}  // namespace startup
