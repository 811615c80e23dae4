#include "file_repair.h"

#include "database.h"
#include "failure.h"
#include "fileops.h"
#include "paths.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <optional>

namespace filerepair {
namespace {

bool looksLikeDatabase(const QString& path)
{
    QFile f;
    try {
        if (!files::openPlain(f, path))
            return false;
    } catch (const Failure&) {
        return false;
    }
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

Outcome failed(const QString& text) { return {Outcome::Kind::Failed, text}; }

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

// A name in the file's folder that nothing uses yet (a link included).
QString freeName(const QString& base)
{
    for (int i = 0;; ++i) {
        const QString n = base + (i ? QStringLiteral(".%1").arg(i) : QString());
        if (!files::taken(n))
            return n;
    }
}

// Runs the engine's command-line tool; its output, or nothing when it failed.
std::optional<QByteArray> runTool(const QStringList& args, const QByteArray& input, QString* error)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) {
        *error = QStringLiteral("falta la herramienta sqlite3");
        return std::nullopt;
    }
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted()) {
        *error = p.errorString();
        return std::nullopt;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError()).trimmed();
        if (error->isEmpty())
            *error = p.errorString();
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

// Salvages what can still be read of a damaged file into a new file that
// takes its name; the damaged original stays beside it. Reports per table
// what was saved.
Outcome salvage(const QString& file, const QString& name)
{
    const QString damaged = QStringLiteral("El archivo %1 está dañado y no se pudo reparar (%2); se dejó como estaba.");
    // The tool's ".recover" reads every page it can; where the engine lacks
    // what it needs, ".dump" still reads each table up to the damage and
    // from its end back to the damage. Both keep the rows' rowids (their order).
    QString error;
    auto script = runTool({file, QStringLiteral(".recover")}, {}, &error);
    if (!script) {
        script = runTool({QStringLiteral("-readonly"), file, QStringLiteral(".dump --preserve-rowids")}, {}, &error);
        if (!script)
            return failed(damaged.arg(name, error));
        // The dump of a damaged file ends by undoing itself; what it read is kept.
        script->replace("\nROLLBACK; -- due to errors\n", "\nCOMMIT;\n");
    }
    const QString fresh = freeName(file + QStringLiteral(".recuperado"));
    auto dropFresh = qScopeGuard([&] { QFile::remove(fresh); });
    if (!runTool({fresh}, *script, &error))
        return failed(damaged.arg(name, error));

    QStringList saved;
    try {
        db::Connection c(fresh);
        if (!problems(c).isEmpty())
            return failed(damaged.arg(name, QStringLiteral("la copia recuperada no quedó sana")));
        for (const QSqlRecord& r : c.rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
            const QString table = r.value(0).toString();
            const qint64 n = c.value(QStringLiteral("SELECT count(*) FROM %1").arg(db::quote(table))).toLongLong();
            saved << QStringLiteral("%1: %2 filas").arg(table).arg(n);
        }
    } catch (const Failure& f) {
        return failed(damaged.arg(name, f.text()));
    }
    if (saved.isEmpty())
        return failed(damaged.arg(name, QStringLiteral("no se pudo leer ninguna tabla")));

    // The salvaged file takes the damaged one's name; the damaged one stays beside it.
    const QFileDevice::Permissions permissions = QFile::permissions(file);
    const QString kept = freeName(file + QStringLiteral(".dañado"));
    if (!files::rename(file, kept))
        return failed(damaged.arg(name, QStringLiteral("no se pudo apartar el original")));
    if (!files::rename(fresh, file)) {
        files::rename(kept, file);
        return failed(damaged.arg(name, QStringLiteral("no se pudo poner la copia en su lugar")));
    }
    dropFresh.dismiss();
    QFile::setPermissions(file, permissions);
    return {Outcome::Kind::Salvaged,
            QStringLiteral("El archivo %1 estaba dañado; se recuperó lo que se pudo leer (%2). El original dañado "
                           "quedó como %3.")
                .arg(name, saved.join(QStringLiteral("; ")), QFileInfo(kept).fileName())};
}

// Why the scratch file cannot hold an entry window's lines: it cannot be
// read whole, or it can be read but is no plain file (a folder, a link) or
// cannot be written. Nothing when it serves.
struct Unfit {
    QString why;
    bool readable = false;
};
std::optional<Unfit> unfitScratch(const QString& file)
{
    const QFileInfo info(file);
    if (info.isSymLink())
        return Unfit{QStringLiteral("es un enlace, no un archivo"), true};
    if (info.isDir())
        return Unfit{QStringLiteral("es una carpeta, no un archivo"), true};
    if (!info.isFile())
        return Unfit{QStringLiteral("no es un archivo")};
    try {
        db::Connection c(file);
        if (const QStringList found = problems(c); !found.isEmpty())
            return Unfit{found.first()};
        if (c.readOnly())
            return Unfit{QStringLiteral("no se puede escribir"), true};
        return std::nullopt;
    } catch (const Failure& f) {
        return Unfit{f.text()};
    }
}

}  // namespace

std::optional<Outcome> renewScratch(const QString& path)
{
    const QString file = paths::resolve(path);
    const QString name = QFileInfo(file).fileName();
    if (!db::isScratch(file) || !files::taken(file) || db::isHeld(file) || !db::writeRefusal(file).isEmpty())
        return std::nullopt;
    const std::optional<Unfit> unfit = unfitScratch(file);
    if (!unfit)
        return std::nullopt;
    const QString* why = &unfit->why;
    const schema::File* decl = schema::findFile(QStringLiteral("temp.mdb"));
    if (!decl)
        return failed(QStringLiteral("No se pudo rehacer el archivo %1: no está declarado.").arg(name));
    // What the user can do when the program cannot: the file it names
    // out of the way, and a new start makes it again.
    const QString byHand = QStringLiteral(" Quite %1 de la carpeta %2 (bórrelo o cámbiele el nombre) y vuelva a "
                                          "iniciar el programa: se hace de nuevo, vacío.")
                               .arg(name, QFileInfo(file).absolutePath());
    // The unfit file goes aside with its rollback journal, which would
    // otherwise be played into the new file.
    const QString kept = freeName(file + QStringLiteral(".dañado"));
    const QString journal = file + QStringLiteral("-journal");
    if (!files::rename(file, kept))
        return failed(QStringLiteral("El archivo %1 no sirve (%2) y no se pudo apartar para hacerlo de nuevo.")
                          .arg(name, *why) +
                      byHand);
    if (files::taken(journal) && !files::rename(journal, kept + QStringLiteral("-journal"))) {
        files::rename(kept, file);
        return failed(QStringLiteral("El archivo %1 no sirve (%2) y no se pudo apartar su diario %3.")
                          .arg(name, *why, QFileInfo(journal).fileName()) +
                      byHand);
    }
    try {
        schema::ensure(file, *decl);
    } catch (const Failure& f) {
        return failed(QStringLiteral("El archivo %1 no servía; se apartó como %2, pero no se pudo hacer de "
                                     "nuevo: %3")
                          .arg(name, QFileInfo(kept).fileName(), f.text()));
    }
    return Outcome{Outcome::Kind::Renewed,
                   QStringLiteral("El archivo de trabajo %1 no se podía %2 (%3); se hizo de nuevo, vacío (solo "
                                  "guarda las líneas de las ventanas abiertas). El dañado quedó como %4.")
                       .arg(name, unfit->readable ? QStringLiteral("usar") : QStringLiteral("leer"), *why,
                            QFileInfo(kept).fileName())};
}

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

Outcome repairFile(const QString& path)
{
    const QString file = paths::resolve(path);
    const QFileInfo info(file);
    const QString name = info.fileName();
    // A farm open for reading only keeps its files as they are.
    if (const QString why = db::writeRefusal(file); !why.isEmpty())
        return failed(why);
    if (db::isHeld(file))
        return failed(QStringLiteral("El archivo %1 está abierto en el programa; ciérrelo antes de repararlo.").arg(name));
    // The scratch file that is no file (a folder) is renewed too.
    if (std::optional<Outcome> renewed = renewScratch(file))
        return *renewed;
    if (!info.isFile())
        return failed(QStringLiteral("No se encuentra el archivo %1.").arg(name));
    if (info.size() == 0)
        return {Outcome::Kind::Empty,
                QStringLiteral("El archivo %1 está vacío (0 bytes): no tiene nada que reparar; se dejó como estaba.")
                    .arg(name)};
    if (!looksLikeDatabase(file))
        return failed(QStringLiteral("El archivo %1 no es una base de datos.").arg(name));

    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.reparando-XXXXXX"));
    Contents before;
    bool sound = false;
    try {
        db::Connection c(file);
        sound = problems(c).isEmpty();
        if (sound) {
            before = contents(c);
            // The engine writes the compacted copy into an empty file.
            if (!copy.open())
                return failed(QStringLiteral("No se pudo reparar el archivo %1: no se pudo crear la copia (%2).")
                                  .arg(name, copy.errorString()));
            copy.close();
            c.exec(QStringLiteral("VACUUM INTO ?"), {copy.fileName()});
        }
    } catch (const Failure&) {
        sound = false;
    }
    if (!sound) {
        // Closed by now: the tool reads the damaged file on its own.
        copy.remove();
        return salvage(file, name);
    }

    try {
        db::Connection c(copy.fileName());
        if (!problems(c).isEmpty() || contents(c) != before)
            return failed(
                QStringLiteral("No se pudo reparar el archivo %1: la copia no quedó completa; se dejó como estaba.")
                    .arg(name));
    } catch (const Failure& f) {
        return failed(QStringLiteral("No se pudo reparar el archivo %1: %2").arg(name, f.text()));
    }

    // The whole copy takes the file's place; the file is put back if that fails.
    const QFileDevice::Permissions permissions = QFile::permissions(file);
    const QString previous = freeName(file + QStringLiteral(".anterior"));
    if (!files::rename(file, previous))
        return failed(QStringLiteral("No se pudo reparar el archivo %1: no se pudo reemplazar.").arg(name));
    if (!files::rename(copy.fileName(), file)) {
        files::rename(previous, file);
        return failed(QStringLiteral("No se pudo reparar el archivo %1: no se pudo reemplazar.").arg(name));
    }
    copy.setAutoRemove(false);
    QFile::setPermissions(file, permissions);
    if (!QFile::remove(previous))
        return failed(QStringLiteral("El archivo %1 se reparó, pero no se pudo borrar la copia anterior %2.")
                          .arg(name, QFileInfo(previous).fileName()));
    return {};
}

}  // namespace filerepair
