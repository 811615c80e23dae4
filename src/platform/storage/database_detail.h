#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

struct sqlite3;

// What the files of the database layer share among themselves; not for use
// outside src/platform/storage.
namespace db::detail {

// The SQLite handle under a Qt connection; null when there is none.
sqlite3* rawHandle(QSqlDatabase& db);
// The engine's own words for an error.
QString describe(const QSqlError& e);

// Why a file could not be read as a database, in the user's words: a file
// held by another program says so with the engine's reason, a file that is
// not a database (or is damaged) says that; the file is always named.
QString openFailure(const QString& path, const QSqlError& e);
// Reads the schema of a file (main or an attached alias): proves it is a
// database that can be read now. Empty when it can, else why not.
QString probe(QSqlDatabase& db, const QString& path, const QString& schemaName);
// Whether another program holds a lock on SQLite's lock bytes of a file this
// program has open.
bool lockedByAnother(const QString& path);

// The SQL functions num() and shares(), added to every connection.
void addFunctions(sqlite3* h);

// The authorizer a connection keeps from its opening to its close. SQLite
// compiles every statement of a connection again at its next run once an
// authorizer is set, and then with the one set at that time: so it is set
// once, and each compile is told to the note of the moment. A compile with
// no note (a statement compiled again because a schema changed) deletes row
// by row all the same, as the program's compiles do.
struct Authorizing {
    int (*note)(void*, int, const char*, const char*, const char*, const char*) = nullptr;
    void* out = nullptr;
    QByteArray dropping;  // the table a DROP names, whose DELETE it must not skip
};
void keepAuthorizer(sqlite3* h, Authorizing& a);

// The schema names of the files a statement writes, as SQLite tells them
// while it compiles it.
QStringList schemasWritten(sqlite3* h, Authorizing& a, const QString& sql);
// A write of rows a statement makes, as SQLite tells it while it compiles
// the statement, the bodies of the triggers it fires included.
struct RowWrite {
    int action = 0;  // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
    QString schema;
    QString table;
    QString column;   // the column an UPDATE sets
    QString trigger;  // the trigger whose body writes; empty for the statement itself
};
// Compiles a statement through Qt, noting whether it writes rows and
// whether it changes a file's schema, and, when asked, each write of rows
// to a table of a file (not SQLite's own tables). False, with the query's
// error, when it does not compile.
bool prepareNoting(QSqlDatabase& db, Authorizing& a, QSqlQuery& q, const QString& sql, bool& writesRows,
                   bool* changesSchema = nullptr, QList<RowWrite>* writes = nullptr);

// The files held by this program's connections, by where they really lie
// (paths::real).
QString key(const QString& path);
void hold(const QString& path);
void release(const QString& path);

// The folders that may not be written now, as named, and why.
QList<QPair<QString, QString>>& unwritten();
// Whether a folder can take a new file (SQLite's rollback journal beside a
// file it writes): not when it is read-only, immutable or on read-only media.
bool folderWritable(const QString& dir);

}  // namespace db::detail
