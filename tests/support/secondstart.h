#pragma once
// A second start of the program, for tests of one program on a folder at a
// time: the start in a process of its own, and what it says when the folder
// is held by the test program.
#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>

#include "childproc.h"
#include "database.h"
#include "datadir.h"
#include "messages.h"
#include "startup.h"

namespace secondstart {

// The program's start on a root: its exit code says whether it went on (0)
// or ended (3); it prints every message shown, a line each ("|" for a break).
inline const childproc::Named start("start", [](const QStringList& a) {
    qputenv("TIRSAL_ROOT", a.value(0).toUtf8());
    msg::Script answers;
    const bool goesOn = startup::prepareFolders();
    for (const QString& t : answers.texts())
        std::printf("%s\n", qPrintable(QString(t).replace(u'\n', u'|')));
    return goesOn ? 0 : 3;
});

enum class Held { Root, Data };

// What a second start prints when `folder` is held: the root or the data,
// and who holds it: the test program when the system names the holder of
// the folder's lock file, else another program.
inline QString alreadyOpen(const QString& folder, Held held, bool named = true)
{
    QString text = held == Held::Root
                       ? QStringLiteral("El programa ya está abierto en la carpeta del programa %1.|Solo un programa "
                                        "a la vez puede trabajar en esa carpeta; use el que está abierto.")
                       : QStringLiteral("El programa ya está abierto con los datos de %1.|Solo un programa a la vez "
                                        "puede trabajar con esos datos; use el que está abierto.");
    text = text.arg(QDir::cleanPath(folder));
    if (named) {
        const passwd* pw = ::getpwuid(::geteuid());
        text += QStringLiteral("|Lo tiene abierto el proceso %1 del usuario %2 en el equipo %3.")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QString::fromUtf8(pw ? pw->pw_name : ""), QSysInfo::machineHostName());
    } else {
        text += QStringLiteral("|Lo tiene abierto otro programa.");
    }
    return text + u'\n';
}

// Makes `root` a program root whose settings name `dataDir` as their data
// folder: another way into the same farm. False when it cannot be made.
inline bool rootNaming(const QString& root, const QString& dataDir)
{
    if (!datadir::prepareRoot(root).isEmpty())
        return false;
    db::Connection settings(root + QStringLiteral("/Data/configuracion.mdb"));
    return settings.write(QStringLiteral("UPDATE Configuracion SET \"Camino para archivos\" = ?"), {dataDir}) == 1;
}

}  // namespace secondstart
