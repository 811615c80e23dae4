// A data folder this program must not write while it runs (a farm open for
// reading only), and what can be written at all.
#include "writerefusal.h"
#include "database_detail.h"

#include <QFile>

#include <unistd.h>

namespace db {
namespace detail {

// The folders that may not be written now (canonical path) and why.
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

}  // namespace detail

void refuseWrites(const QString& dir, const QString& why)
{
    detail::unwritten().append({detail::key(dir), why});
}

void allowWrites() { detail::unwritten().clear(); }

QString writeRefusal(const QString& path)
{
    if (detail::unwritten().isEmpty())
        return {};
    const QString k = detail::key(path);
    for (const auto& [dir, why] : detail::unwritten())
        if (k == dir || k.startsWith(dir + u'/'))
            return why;
    return {};
}

}  // namespace db
