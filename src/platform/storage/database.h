#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "failure.h"
#include "fileops.h"
#include "stamp.h"
#include "writerefusal.h"

// The database layer: one SQLite file per data file, reached through Qt SQL
// in rollback-journal mode. Values always go in as bound parameters. Table
// order is rowid order. Every failure throws Failure.
// SQL on a connection reads a stored number as the program does with num(x),
// and sums shares per head with shares(n, q1, v1, q2, v2, ...): num(q) x
// num(v) / num(n) over the pairs whose two values are filled; valuekey(x)
// is a code as compared by its value (num::valueKey).
namespace db {

namespace detail {
struct Authorizing;
}

enum class Open { Existing, Create };

// The files one connection can have attached besides its own (SQLite's limit).
constexpr int kMaxAttached = 10;

// How long a statement waits for another program's lock before it is
// refused, in milliseconds: the program's own wait.
constexpr int kBusyTimeout = 5000;
// The wait of the connections opened from now on (kBusyTimeout until set).
int busyTimeout();
void setBusyTimeout(int ms);

// Sets the wait of the connections opened while it lives and puts back the
// one before: a test of a refusal waits only as long as it needs.
class BusyTimeout {
public:
    explicit BusyTimeout(int ms) : before_(busyTimeout()) { setBusyTimeout(ms); }
    ~BusyTimeout() { setBusyTimeout(before_); }
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;

private:
    int before_;
};

// One row of a query walked by Connection::each(), read where SQLite holds
// it: each value's kind, its number, its text as stored (UTF-8), or the
// value exec() would give. What it answers lasts until the next row.
class Row {
public:
    enum class Kind { Null, Integer, Real, Text, Blob };
    int columns() const;
    Kind kind(int column) const;
    // An integer or real as stored; 0 for any other kind.
    double number(int column) const;
    // An integer as stored, every digit; 0 for any other kind.
    qint64 integer(int column) const;
    // A text's bytes as stored, UTF-8; empty for any other kind.
    QByteArrayView text(int column) const;
    // A text's or a blob's bytes as stored; empty for any other kind.
    QByteArrayView bytes(int column) const;
    // The value as a query run by exec() reads it.
    QVariant value(int column) const;

private:
    friend class Connection;
    explicit Row(void* statement) : statement_(statement) {}
    void* statement_;
};

class Connection {
public:
    explicit Connection(const QString& path, Open mode = Open::Existing);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return path_; }

    // Runs a statement that reads, or that changes the schema or the
    // connection (SELECT, PRAGMA, CREATE, BEGIN ...), with bound parameters;
    // the query is finished (no lock kept) unless the caller reads from it.
    // A statement that writes rows is refused: it goes through write(). What
    // a statement does is told by SQLite as it compiles it, not by its text.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // Runs a statement that writes rows (an INSERT, UPDATE, DELETE or
    // REPLACE, also after a WITH or a comment) with bound parameters and
    // answers the number of rows it changed; any other statement is refused. Its compiled statement is kept
    // for the next run of the same text (a posting writes one row a line or
    // an animal): at most kKeptWrites of them, dropped on attach and detach.
    int write(const QString& sql, const QVariantList& params = {});
    static constexpr int kKeptWrites = 64;
    // How many compiled writes the connection keeps now.
    int keptWrites() const { return int(writes_.size()); }
    // Whether a statement writes rows (compiled on this connection's files;
    // Failure when it does not compile).
    bool writesRows(const QString& sql);
    // Runs a reading statement as exec() does and hands each row to `row` in
    // turn, its values read in place: no row is kept, no text converted
    // unless asked, for a walk over a table of many thousand rows.
    void each(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& row);
    // Every row of a query, read at once.
    QList<QSqlRecord> rows(const QString& sql, const QVariantList& params = {});
    std::optional<QSqlRecord> firstRow(const QString& sql, const QVariantList& params = {});
    // The first column of the first row; an invalid value when there is none.
    QVariant value(const QString& sql, const QVariantList& params = {});

    // Attaches another existing file under an alias (for one transaction
    // over several files). The file counts as held while attached. Past
    // kMaxAttached files the attach is refused with a Failure.
    void attach(const QString& path, const QString& alias);
    void detach(const QString& alias);
    // One of the connection's own files as SQL text names it ("main", or
    // an alias it attached), for "<schema>.<table>": SQLite binds values,
    // never a schema, so this is the only way a file's name reaches a
    // statement. Any other name is refused (Failure), so no text from
    // elsewhere can pass for one.
    QString schema(const QString& alias) const;

    // Begins a write transaction (refused in a folder that may not be
    // written now).
    void begin();
    // Commits. A COMMIT that fails after its commit point (the rows are in
    // the file, and cleaning up after it failed) is no failure: it answers as
    // any commit does, for the rows are stored. Any other failure throws,
    // with nothing stored.
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // Whether SQLite opened the connection's own file for reading only (a
    // file the program may not write), once it has read it.
    bool readOnly();

    bool hasTable(const QString& table, const QString& schema = QStringLiteral("main"));
    QStringList columns(const QString& table, const QString& schema = QStringLiteral("main"));

    QSqlDatabase& handle() { return db_; }

private:
    // What a failed statement is reported as, naming the file it failed on:
    // the one whose lock another program holds, the read-only one it writes,
    // or the one file it writes.
    QString failure(const QSqlError& e, const QString& sql);
    // Refuses a write to any of the connection's files in a folder that
    // may not be written now.
    void refuseUnwritten() const;
    // Compiles a statement into `q`, refusing one of the wrong kind.
    enum class Kind { Write, Other };
    void prepare(QSqlQuery& q, const QString& sql, Kind kind);
    // Binds and runs a compiled statement.
    void run(QSqlQuery& q, const QString& sql, const QVariantList& params);

    QString path_;
    QString name_;
    std::unique_ptr<detail::Authorizing> auth_;  // the connection's authorizer, set once
    QSqlDatabase db_;
    QList<QPair<QString, QString>> attached_;  // alias, path
    // Writes run again with other values reuse their compiled statement
    // (a posting writes one row a line or an animal).
    QHash<QString, std::shared_ptr<QSqlQuery>> writes_;
    bool inTransaction_ = false;
    // The watch over what the connection writes, while one lives: every
    // statement compiled then is shown to it.
    friend class WriteWatch;
    WriteWatch* watch_ = nullptr;
    // Each file's state as the transaction began (path, stamp), to tell after
    // a failed COMMIT whether it went through all the same.
    QList<QPair<QString, std::optional<Stamp>>> begun_;
};

// Commits when asked; rolls back when it goes out of scope uncommitted.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};

// A table or field name quoted for SQL ("1a5", "Camino para archivos").
QString quote(const QString& name);

// The first row of a table (rowid order) whose trimmed field equals the
// trimmed value; the record carries the row's rowid as "rid".
std::optional<QSqlRecord> firstTrimmedMatch(Connection& c, const QString& table, const QString& field,
                                            const QVariant& value);

// Whether the file is the data directory's scratch file ("temp.mdb"), whose
// tables hold what a window has not posted yet.
bool isScratch(const QString& path);

}  // namespace db
