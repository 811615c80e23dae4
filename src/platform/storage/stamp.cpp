// What a database file's header says of its last committed state, and
// what the file holds, as hashes.
#include "stamp.h"

#include "database.h"
#include "fileops.h"
#include "paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace db {

std::optional<Header> headerOf(const QString& path)
{
    // Only a plain file has a header: a FIFO in a file's place is not waited on.
    QFile f;
    try {
        if (!files::openPlain(f, path))
            return std::nullopt;
    } catch (const Failure&) {
        return std::nullopt;
    }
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

namespace {

// A SHA-256 of pieces, each going in with its length, so that no two
// sequences of pieces run together into the same bytes.
class Hasher {
public:
    void add(const QByteArray& piece)
    {
        h_.addData(QByteArray::number(piece.size()) + ':');
        h_.addData(piece);
    }
    void addValue(const QVariant& v)
    {
        if (v.isNull())
            add(QByteArrayLiteral("n"));
        else if (v.typeId() == QMetaType::Double)
            add('r' + QByteArray::number(v.toDouble(), 'g', 17));
        else if (v.typeId() == QMetaType::QByteArray)
            add('b' + v.toByteArray());
        else
            add('t' + v.toString().toUtf8());
    }
    QByteArray result() const { return h_.result(); }

private:
    QCryptographicHash h_{QCryptographicHash::Sha256};
};

void addUserVersion(Hasher& h, Connection& c, const QString& s)
{
    h.add(QByteArray::number(c.value(QStringLiteral("PRAGMA %1.user_version").arg(s)).toLongLong()));
}

// Adds the rows of a table in rowid order, each value with its storage type.
void addRows(Hasher& h, Connection& c, const QString& schema, const QString& table)
{
    QStringList cells{QStringLiteral("rowid")};
    for (const QString& column : c.columns(table, schema))
        cells << QStringLiteral("typeof(%1)").arg(quote(column)) << quote(column);
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2.%3 ORDER BY rowid")
                             .arg(cells.join(QStringLiteral(", ")), quote(schema), quote(table)));
    const int n = int(cells.size());
    while (q.next()) {
        h.add(QByteArrayLiteral("row"));
        for (int i = 0; i < n; ++i)
            h.addValue(q.value(i));
    }
}

// The file's objects in name order: type, name and definition.
QList<QSqlRecord> objects(Connection& c, const QString& schema)
{
    return c.rows(QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master ORDER BY type, name").arg(quote(schema)));
}

bool isTable(const QSqlRecord& o) { return o.value(0).toString() == QLatin1String("table"); }
// SQLite's own tables, which it writes without telling which rows.
bool isInternal(const QString& table) { return table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); }

// The hash of what a posting wrote: each value's storage type and bytes as
// SQLite holds them, read in place (Connection::each) and gathered before they
// are hashed, so that its cost follows the values read.
class RowHasher {
public:
    void add(const QByteArray& piece)
    {
        put('p');
        putLength(piece.size());
        buf_.append(piece);
        flushIfFull();
    }
    // Which rows of a table: all, those whose rowid is in a JSON array,
    // or those whose rowid is not.
    enum class Rows { All, In, NotIn };
    // The rows of a table, in rowid order; `rowids` is the JSON array bound
    // for Rows::In and Rows::NotIn.
    void addRows(Connection& c, const QString& schema, const QString& table, Rows which = Rows::All,
                 const QByteArray& rowids = {})
    {
        const QString text = which == Rows::In      ? QStringLiteral("SELECT rowid, * FROM %1.%2 WHERE rowid IN "
                                                                          "(SELECT value FROM json_each(?)) ORDER BY rowid")
                             : which == Rows::NotIn ? QStringLiteral("SELECT rowid, * FROM %1.%2 WHERE rowid NOT IN "
                                                                     "(SELECT value FROM json_each(?)) ORDER BY rowid")
                                                    : QStringLiteral("SELECT rowid, * FROM %1.%2 ORDER BY rowid");
        const QVariantList params =
            which == Rows::All ? QVariantList{} : QVariantList{QString::fromLatin1(rowids)};  // JSON is text
        c.each(text.arg(quote(schema), quote(table)), params, [this](const Row& row) {
            put('R');
            for (int i = 0, n = row.columns(); i < n; ++i)
                addValue(row, i);
            flushIfFull();
        });
    }
    QByteArray result()
    {
        h_.addData(buf_);
        buf_.clear();
        return h_.result();
    }

private:
    void put(char tag) { buf_.append(tag); }
    void putLength(qint64 n) { buf_.append(reinterpret_cast<const char*>(&n), sizeof n); }
    void addValue(const Row& row, int i)
    {
        switch (row.kind(i)) {
        case Row::Kind::Integer: {
            const qint64 v = row.integer(i);
            put('i');
            buf_.append(reinterpret_cast<const char*>(&v), sizeof v);
            break;
        }
        case Row::Kind::Real: {
            const double v = row.number(i);
            put('r');
            buf_.append(reinterpret_cast<const char*>(&v), sizeof v);
            break;
        }
        case Row::Kind::Text:
        case Row::Kind::Blob: {
            const QByteArrayView bytes = row.bytes(i);
            put(row.kind(i) == Row::Kind::Text ? 't' : 'b');
            putLength(bytes.size());
            buf_.append(bytes);
            break;
        }
        case Row::Kind::Null:
            put('n');
        }
    }
    void flushIfFull()
    {
        if (buf_.size() < (1 << 16))
            return;
        h_.addData(buf_);
        buf_.clear();
    }

    QByteArray buf_;
    QCryptographicHash h_{QCryptographicHash::Blake2b_256};
};

// A table's written rowids as one JSON array, in order: bound as it is,
// and hashed as the list of rows named.
QByteArray rowidArray(const QSet<qint64>& rowids)
{
    QList<qint64> sorted = rowids.values();
    std::sort(sorted.begin(), sorted.end());
    QByteArray out = "[";
    for (qint64 id : sorted)
        out += QByteArray::number(id) + ',';
    if (out.size() > 1)
        out.chop(1);
    return out + ']';
}

}  // namespace

QByteArray contentHash(Connection& c, const QString& schema)
{
    Hasher h;
    addUserVersion(h, c, quote(schema));
    for (const QSqlRecord& o : objects(c, schema)) {
        for (int i = 0; i < 3; ++i)
            h.addValue(o.value(i));
        if (isTable(o))
            addRows(h, c, schema, o.value(1).toString());
    }
    return h.result();
}

QByteArray writtenHash(Connection& c, const QString& schema, const RowsWritten& rows)
{
    RowHasher h;
    h.add(QByteArray::number(c.value(QStringLiteral("PRAGMA %1.user_version").arg(quote(schema))).toLongLong()));
    QSet<QString> tables;
    for (const QSqlRecord& o : objects(c, schema))
        if (isTable(o))
            tables << o.value(1).toString();
    QStringList internal;
    for (const QString& t : tables)
        if (isInternal(t))
            internal << t;
    internal.sort();
    for (const QString& t : internal) {
        h.add(t.toUtf8());
        h.addRows(c, schema, t);
    }
    QStringList named = rows.keys();
    named.sort();
    for (const QString& t : named) {
        if (isInternal(t))
            continue;
        const QByteArray ids = rowidArray(rows.value(t));
        h.add(QByteArrayLiteral("written ") + t.toUtf8());
        h.add(ids);
        if (!tables.contains(t)) {
            h.add(QByteArrayLiteral("absent"));
            continue;
        }
        h.addRows(c, schema, t, RowHasher::Rows::In, ids);
    }
    return h.result();
}

QByteArray restHash(Connection& c, const QString& schema, const RowsWritten& rows)
{
    RowHasher h;
    for (const QSqlRecord& o : objects(c, schema)) {
        for (int i = 0; i < 3; ++i)
            h.add(o.value(i).toString().toUtf8());
        const QString table = o.value(1).toString();
        if (!isTable(o) || isInternal(table))
            continue;
        if (const auto it = rows.constFind(table); it != rows.constEnd())
            h.addRows(c, schema, table, RowHasher::Rows::NotIn, rowidArray(*it));
        else
            h.addRows(c, schema, table);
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
