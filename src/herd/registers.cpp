#include "registers.h"

#include "datadir.h"
#include "paths.h"

namespace herd::registers {
namespace {

QString inFolder(const QString& dataDir, const QString& folder, const QString& name)
{
    const QString n = name.trimmed();
    if (!paths::isSafeName(n) || n.contains(QStringLiteral("..")))
        return {};
    return paths::resolve(paths::join(datadir::folder(dataDir, folder), n));
}

}  // namespace

bool isFitCode(const QString& code)
{
    return !code.isEmpty() && paths::isSafeName(code) && !code.contains(QStringLiteral("..")) &&
           code.trimmed() == code;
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

}  // namespace herd::registers
