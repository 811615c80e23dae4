/*
 * Turns breeding codes and stored file names into paths inside the `cerdas` and `verracos`
 * folders. Both routes end in inFolder, which answers an empty string for a name it refuses, and
 * the functions that take a register row turn that empty answer into a Failure.
 */
#include "registers.h"

#include "datadir.h"
#include "failure.h"
#include "paths.h"

namespace herd::registers {
namespace {

// A quote would end a criterion built from the name by another program
// reading these files; it is kept out of every breeding code.
bool hasQuote(const QString& name) { return name.contains(u'\'') || name.contains(u'"'); }

QString inFolder(const QString& dataDir, const QString& folder, const QString& name)
{
    const QString n = name.trimmed();
    // The check runs on the trimmed name, the same text that is joined to the folder, so what was
    // tested is what gets used.
    if (!paths::isSafeName(n) || n.contains(QStringLiteral("..")) || hasQuote(n))
        return {};
    return paths::resolve(paths::join(datadir::folder(dataDir, folder), n));
}

}  // namespace

bool isFitCode(const QString& code)
{
    // Outer blanks are refused here because inFolder could not remove them later: "12 " would
    // become "12 .mdb", with the blank inside the name.
    return !code.isEmpty() && paths::isSafeName(code) && !code.contains(QStringLiteral("..")) &&
           code.trimmed() == code && !hasQuote(code);
}

QString sowFile(const QString& dataDir, const QString& code)
{
    return inFolder(dataDir, QStringLiteral("cerdas"), code + QStringLiteral(".mdb"));
}

QString boarFile(const QString& dataDir, const QString& code)
{
    return inFolder(dataDir, QStringLiteral("verracos"), code + QStringLiteral(".mdb"));
}

QString storedSowFile(const QString& dataDir, const QString& archivo)
{
    return inFolder(dataDir, QStringLiteral("cerdas"), archivo);
}

QString storedBoarFile(const QString& dataDir, const QString& archivo)
{
    return inFolder(dataDir, QStringLiteral("verracos"), archivo);
}

namespace {

QString ownFile(const QString& dataDir, const QSqlRecord& row, bool sow)
{
    const QString archivo = row.value(QStringLiteral("Archivo")).toString();
    const QString file = sow ? storedSowFile(dataDir, archivo) : storedBoarFile(dataDir, archivo);
    // An empty path means inFolder refused the stored name, so the message quotes it as stored.
    if (file.isEmpty())
        throw Failure(QStringLiteral("El nombre de archivo \"%1\" del animal %2 no es válido.")
                          .arg(archivo, row.value(QStringLiteral("Numero")).toString()));
    return file;
}

}  // namespace

QString ownSowFile(const QString& dataDir, const QSqlRecord& row) { return ownFile(dataDir, row, true); }
QString ownBoarFile(const QString& dataDir, const QSqlRecord& row) { return ownFile(dataDir, row, false); }

}  // namespace herd::registers
