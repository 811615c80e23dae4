#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace db {

// What a database file's header says of its last committed state: SQLite's
// change counter (one more for each transaction that changed the file) and
// the user version. Nothing when the file cannot be read or has no header
// yet. Read from the file itself, with no connection.
struct Stamp {
    quint32 counter = 0;
    qint32 userVersion = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> stampOf(const QString& path);

// The counters of a database file's header: the change counter, the schema
// cookie (one more for each change of the schema) and the user version.
// Nothing when the file cannot be read or has no header yet.
struct Header {
    quint32 counter = 0;
    quint32 schemaCookie = 0;
    qint32 userVersion = 0;
};
std::optional<Header> headerOf(const QString& path);

class Connection;

// What a database file holds, as one hash: its user version, the definition
// of every table, view and index, and every table's rows in rowid order,
// each value with its type. Two files that hold the same have the same hash,
// whatever their pages and header counters, so a file brought back by hand
// to what it held hashes as it did. Read on one of the connection's files
// ("main" or an attached alias), as its open transaction sees it. Failure
// when the file cannot be read.
QByteArray contentHash(Connection& c, const QString& schema = QStringLiteral("main"));
// The same, for a file read through a connection of its own.
std::optional<QByteArray> contentHashOf(const QString& path);

// The rows a transaction wrote in one file: each table's rowids (inserted,
// changed or deleted).
using RowsWritten = QHash<QString, QSet<qint64>>;

// What a transaction wrote, as two hashes whose cost follows the rows it
// names rather than the file's size. writtenHash: the file's user version,
// SQLite's own tables ("sqlite_sequence"...) whole, and the named rows of
// each named table as they stand (a row gone counts as gone); restHash:
// every definition and every row it does not name. A file holds what a
// transaction left in it when its writtenHash is the one noted then and its
// restHash is that of the file's copy from before the transaction. Each
// value goes in with its storage type: 5000 and 5000.0 are not the same.
// Failure when the file cannot be read.
QByteArray writtenHash(Connection& c, const QString& schema, const RowsWritten& rows);
QByteArray restHash(Connection& c, const QString& schema, const RowsWritten& rows);

// What a watch saw of one table's rows: every rowid written (inserted,
// changed or deleted), those whose first write was an insert (rows that
// were not there before), and those whose last write deleted them.
struct RowsSeen {
    QSet<qint64> written;
    QSet<qint64> added;
    QSet<qint64> removed;
    // Takes in what a later watch saw of the same table.
    void merge(const RowsSeen& later);
    // The rows to note: those written, less those added and removed again,
    // which neither the file nor its copy from before holds.
    QSet<qint64> noted() const;
};

namespace detail {
struct RowWrite;
}

// Watches a connection while it lives: the rows written to each of its
// files (by schema name: "main" or an attached alias), and whether a
// file's schema changed (then its rows are not all told). Statements the
// connection compiles delete row by row, so that a DELETE of a whole table
// names its rows too. A statement that would write rows SQLite does not
// tell is refused as it is compiled (Failure naming the file and the
// table): a REPLACE, which deletes the rows it meets without telling them
// (from the statement, a trigger it fires or the table's declaration); an
// UPDATE of a rowid, told by its new rowid only; any write to a table
// WITHOUT ROWID or virtual, never told.
class WriteWatch {
public:
    explicit WriteWatch(Connection& c);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    // What was written so far to each table of a file, by its schema name.
    QHash<QString, RowsSeen> seen(const QString& schema) const;
    // Whether the file's schema changed since the watch began.
    bool schemaChanged(const QString& schema);

private:
    friend class Connection;
    // Refuses a statement whose writes would not all be told.
    void refuseUntold(const QString& sql, const QList<detail::RowWrite>& writes);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace db
