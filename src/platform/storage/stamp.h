#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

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

}  // namespace db
