// What a database file's header says of its last committed state.
#include "stamp.h"

#include "database.h"
#include "paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

std::optional<Header> headerOf(const QString& path)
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
    return Header{be32(24), be32(40), qint32(be32(60))};
}

std::optional<Stamp> stampOf(const QString& path)
{
    const std::optional<Header> h = headerOf(path);
    if (!h)
        return std::nullopt;
    return Stamp{h->counter, h->userVersion};
}

QByteArray contentHash(Connection& c, const QString& schema)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Each piece goes in with its length, so that no two sequences of
    // pieces run together into the same bytes.
    const auto add = [&h](const QByteArray& piece) {
        h.addData(QByteArray::number(piece.size()) + ':');
        h.addData(piece);
    };
    const auto addValue = [&add](const QVariant& v) {
        if (v.isNull())
            add(QByteArrayLiteral("n"));
        else if (v.typeId() == QMetaType::Double)
            add('r' + QByteArray::number(v.toDouble(), 'g', 17));
        else if (v.typeId() == QMetaType::QByteArray)
            add('b' + v.toByteArray());
        else
            add('t' + v.toString().toUtf8());
    };
    const QString s = quote(schema);
    add(QByteArray::number(c.value(QStringLiteral("PRAGMA %1.user_version").arg(s)).toLongLong()));
    const QList<QSqlRecord> objects =
        c.rows(QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master ORDER BY type, name").arg(s));
    for (const QSqlRecord& o : objects) {
        for (int i = 0; i < 3; ++i)
            addValue(o.value(i));
        if (o.value(0).toString() != QLatin1String("table"))
            continue;
        // Each value with its storage type: 5000 and 5000.0 are not the same.
        const QString table = o.value(1).toString();
        QStringList cells{QStringLiteral("rowid")};
        for (const QString& column : c.columns(table, schema))
            cells << QStringLiteral("typeof(%1)").arg(quote(column)) << quote(column);
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT %1 FROM %2.%3 ORDER BY rowid").arg(cells.join(QStringLiteral(", ")), s, quote(table)));
        const int n = int(cells.size());
        while (q.next()) {
            add(QByteArrayLiteral("row"));
            for (int i = 0; i < n; ++i)
                addValue(q.value(i));
        }
    }
    return h.result();
}

std::optional<QByteArray> contentHashOf(const QString& path)
{
    try {
        Connection c(path);
        return contentHash(c);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace db
