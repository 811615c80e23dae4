#include "staging.h"

#include "database.h"
#include "paths.h"

#include <QDir>
#include <QTemporaryDir>

namespace db {
namespace {

// The folder of the program's own scratch file, made on first use and
// removed when the program ends.
const QTemporaryDir& scratchFolder()
{
    static const QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("tirsal-consulta-XXXXXX")));
    return dir;
}

}  // namespace

QString stagingFile(const QString& file, const QString& table)
{
    const QString source = paths::resolve(file);
    if (writeRefusal(source).isEmpty())
        return source;
    const QTemporaryDir& dir = scratchFolder();
    if (!dir.isValid())
        throw Failure(QStringLiteral("No se pudo crear una carpeta temporal para mostrar los datos: %1")
                          .arg(dir.errorString()));
    const QString scratch = dir.filePath(QStringLiteral("temp.mdb"));
    Connection c(scratch, Open::Create);
    if (c.hasTable(table))
        return scratch;
    // The table as the data file declares it, read from that file.
    const QString create = Connection(source)
                               .value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                                     "lower(name) = lower(?)"),
                                      {table})
                               .toString();
    if (create.isEmpty())
        throw Failure(QStringLiteral("El archivo %1 no tiene la tabla %2.").arg(source, table));
    c.exec(create);
    return scratch;
}

}  // namespace db
