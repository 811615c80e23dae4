// A data folder this program must not write while it runs (a farm open for
// reading only), and what can be written at all.
#include "writerefusal.h"
#include "database_detail.h"

#include "paths.h"

#include <QFile>
#include <QHash>

#include <unistd.h>

namespace db {
namespace detail {

// The folders that may not be written now, as named, and why.
QList<QPair<QString, QString>>& unwritten()
{
    static QList<QPair<QString, QString>> u;
    return u;
}

// Whether a folder can take a new file (SQLite's rollback journal beside a
// file it writes): not when it is read-only, immutable or on read-only media.
bool folderWritable(const QString& dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}

// The files not to be opened, by where they really lie, and why.
QHash<QString, QString>& unopened()
{
    static QHash<QString, QString> u;
    return u;
}

}  // namespace detail

void refuseWrites(const QString& dir, const QString& why)
{
    detail::unwritten().append({paths::absolute(dir), why});
}

void allowWrites()
{
    detail::unwritten().clear();
    detail::unopened().clear();
}

void refuseOpening(const QStringList& files, const QString& why)
{
    for (const QString& f : files)
        detail::unopened().insert(paths::real(f), why);
}

QString openRefusal(const QString& path)
{
    if (detail::unopened().isEmpty())
        return {};
    const auto it = detail::unopened().constFind(paths::real(path));
    if (it == detail::unopened().constEnd())
        return {};
    return QStringLiteral("El archivo %1 quedó a medias de una escritura que no se pudo terminar ni deshacer; no se "
                          "abre hasta que el programa, al iniciarse, la termine o la deshaga:\n")
               .arg(paths::resolve(path)) +
           *it;
}

QString writeRefusal(const QString& path)
{
    if (detail::unwritten().isEmpty())
        return {};
    // A file of the folder reached through a link (the folder's own, or
    // one of its folders kept elsewhere) is the folder's too.
    for (const auto& [dir, why] : detail::unwritten())
        if (paths::within(dir, path))
            return why;
    return {};
}

bool isWriteRefusal(const QString& text)
{
    for (const auto& [dir, why] : detail::unwritten())
        if (text == why)
            return true;
    return false;
}

}  // namespace db
