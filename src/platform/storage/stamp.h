#pragma once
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

}  // namespace db
