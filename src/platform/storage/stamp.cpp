// What a database file's header says of its last committed state.
#include "stamp.h"

#include "paths.h"

#include <QFile>

namespace db {

std::optional<Stamp> stampOf(const QString& path)
{
    QFile f(paths::resolve(path));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || h.left(16) != QByteArray("SQLite format 3\0", 16))
        return std::nullopt;
    const auto be32 = [&h](int at) {
        return (quint32(quint8(h[at])) << 24) | (quint32(quint8(h[at + 1])) << 16) |
               (quint32(quint8(h[at + 2])) << 8) | quint32(quint8(h[at + 3]));
    };
    return Stamp{be32(24), qint32(be32(60))};
}

}  // namespace db
