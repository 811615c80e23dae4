// What SQLite tells of a statement: the files it writes, as it compiles it,
// and a failure in the user's words, naming the file it failed on.
#include "database.h"
#include "database_detail.h"
#include "diskwords.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

#include <fcntl.h>

namespace db {
namespace detail {

sqlite3* rawHandle(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

QString describe(const QSqlError& e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    return t;
}

// Why a file could not be read as a database, in the user's words: a file
// held by another program says so with the engine's reason, a file that is
// not a database (or is damaged) says that; the file is always named.
QString openFailure(const QString& path, const QSqlError& e)
{
    const int code = e.nativeErrorCode().toInt() & 0xff;  // the primary result code
    const QString reason = describe(e);
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("El archivo %1 está en uso por otro programa (%2).").arg(path, reason);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("El archivo %1 no es una base de datos válida.").arg(path);
    default:
        return QStringLiteral("No se pudo leer el archivo %1: %2").arg(path, reason);
    }
}

// Reads the schema of a file (main or an attached alias): proves it is a
// database that can be read now. Empty when it can, else why not.
QString probe(QSqlDatabase& db, const QString& path, const QString& schemaName)
{
    // Counting the file's own schema rows reads its schema, and only its:
    // pragma_table_list would read every attached file's. The schema's name
    // is quoted as an identifier.
    QSqlQuery q(db);
    // The file is read as the statement compiles, so either step may fail.
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quote(schemaName))))
        return openFailure(path, q.lastError());
    if (!q.exec())
        return openFailure(path, q.lastError());
    return {};
}

// Whether another program holds a lock on SQLite's lock bytes of a file this
// program has open: a read lock keeps a commit from writing it, a write lock
// any write. Asked on the program's own open descriptor of the file (a new
// one, once closed, would drop this program's locks on it).
bool lockedByAnother(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fds.filePath(name)).symLinkTarget() != target)
            continue;
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0x40000000;  // the pending, reserved and shared lock bytes
        fl.l_len = 512;
        if (::fcntl(name.toInt(), F_GETLK, &fl) == 0)
            return fl.l_type != F_UNLCK;
    }
    return false;
}

}  // namespace detail

namespace {

// The files a statement writes, by schema name: SQLite tells each write to
// the authorizer while the statement is compiled (triggers included).
int noteWrite(void* out, int action, const char* a1, const char* a2, const char* a3, const char*)
{
    const char* schema = nullptr;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
        schema = a3;
        break;
    case SQLITE_ALTER_TABLE:
        schema = a1;
        break;
    case SQLITE_PRAGMA:  // a pragma given a value sets it
        if (a2)
            schema = a3 ? a3 : "main";
        break;
    default:
        break;
    }
    auto* names = static_cast<QStringList*>(out);
    if (schema && qstrcmp(schema, "temp") != 0 && !names->contains(QString::fromUtf8(schema)))
        names->append(QString::fromUtf8(schema));
    return SQLITE_OK;
}

// Whether a statement writes rows, as SQLite tells the authorizer while it
// compiles it (whatever comes first in its text: a comment, WITH, a
// trigger's body): an insert, update or delete of a table or view of the
// data. A statement that changes the schema (CREATE, DROP, ALTER, which
// also report writes to SQLite's own tables and to a table dropped) is none.
struct Noted {
    bool rows = false;
    bool schema = false;
    bool durable = false;  // a schema change of a file (not of temporary tables)
    QList<RowWrite>* writes = nullptr;  // each write of rows, when asked
};

int noteRowWrite(void* out, int action, const char* table, const char* column, const char* schema,
                 const char* trigger)
{
    auto* n = static_cast<Noted*>(out);
    const auto note = [&] {
        if (n->writes)
            n->writes->append({action, QString::fromUtf8(schema ? schema : "main"), QString::fromUtf8(table),
                               QString::fromUtf8(column), QString::fromUtf8(trigger)});
    };
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        if (table && qstrnicmp(table, "sqlite_", 7) != 0) {
            n->rows = true;
            note();
        }
        break;
    case SQLITE_DELETE:
        if (table && qstrnicmp(table, "sqlite_", 7) != 0) {
            n->rows = true;
            note();
            // A DELETE told "ignore" still runs, row by row: one of a whole
            // table then tells each row it removes (db::WriteWatch), as any
            // other does. Not so a DROP, told first, which it would skip.
            if (!n->schema)
                return SQLITE_IGNORE;
        }
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        n->schema = true;
        n->durable = true;
        break;
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
        n->schema = true;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// The files a statement reads or writes, by schema name, as SQLite tells
// the authorizer while it compiles it.
int noteUse(void* out, int action, const char*, const char*, const char* schema, const char*)
{
    switch (action) {
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        break;
    default:
        return SQLITE_OK;
    }
    auto* names = static_cast<QStringList*>(out);
    if (schema && qstrcmp(schema, "temp") != 0 && !names->contains(QString::fromUtf8(schema)))
        names->append(QString::fromUtf8(schema));
    return SQLITE_OK;
}

using Authorizer = int (*)(void*, int, const char*, const char*, const char*, const char*);

// Tells the compiles made while it lives to a note.
class Noting {
public:
    Noting(Authorizing& a, Authorizer note, void* out) : a_(a)
    {
        a_.note = note;
        a_.out = out;
    }
    ~Noting()
    {
        a_.note = nullptr;
        a_.out = nullptr;
    }
    Noting(const Noting&) = delete;
    Noting& operator=(const Noting&) = delete;

private:
    Authorizing& a_;
};

int authorize(void* self, int action, const char* a1, const char* a2, const char* a3, const char* a4)
{
    auto* a = static_cast<Authorizing*>(self);
    if (a->note)
        return a->note(a->out, action, a1, a2, a3, a4);
    switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VTABLE:
        a->dropping = a1;  // told next as a DELETE of the table, which must go on
        break;
    case SQLITE_DELETE:
        if (a1 && qstrnicmp(a1, "sqlite_", 7) != 0 && a->dropping != a1)
            return SQLITE_IGNORE;  // row by row (noteRowWrite)
        a->dropping.clear();
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// The schema names an authorizer notes while the statement compiles; none
// when it does not compile.
QStringList schemasNoted(sqlite3* h, Authorizing& a, const QString& sql, Authorizer note)
{
    QStringList names;
    const Noting noting(a, note, &names);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        names.clear();
    sqlite3_finalize(stmt);
    return names;
}

QStringList schemasUsed(sqlite3* h, Authorizing& a, const QString& sql) { return schemasNoted(h, a, sql, noteUse); }

// Whether SQLite's quick check finds a file of the connection damaged (or
// cannot read it at all).
bool damaged(sqlite3* h, const QString& schema)
{
    const QByteArray text = QStringLiteral("PRAGMA %1.quick_check(1)").arg(quote(schema)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    bool whole = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK &&
                 sqlite3_step(stmt) == SQLITE_ROW &&
                 qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
    sqlite3_finalize(stmt);
    return !whole;
}

// A statement that reads rows by their number (rowid) fails on a table
// made WITHOUT ROWID by another program as "no such column: rowid": the
// table and its file are named, as the write watch names a table whose
// rows it cannot note. The table is one the statement names among the
// connection's files' tables WITHOUT ROWID, one named after its file's
// alias ("f2.last") first. Empty for any other failure.
QString withoutRowid(sqlite3* h, const QList<QPair<QString, QString>>& files, const QString& sql,
                     const QString& reason)
{
    static const QRegularExpression rowidMissing(QStringLiteral("^no such column: (rowid|oid|_rowid_)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (!rowidMissing.match(reason).hasMatch())
        return {};
    // A name as a word of the statement, quoted or not.
    const auto named = [&sql](const QString& prefix, const QString& name) {
        return QRegularExpression(QStringLiteral("(?<![\\w$])%1[\"`\\[]?%2(?![\\w$])")
                                      .arg(prefix, QRegularExpression::escape(name)),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(sql)
            .hasMatch();
    };
    QString found;
    for (const auto& [schema, path] : files) {
        const QByteArray text = QByteArrayLiteral("SELECT name FROM pragma_table_list WHERE schema = ? AND wr = 1");
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK) {
            const QByteArray name = schema.toUtf8();
            sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                if (!named(QString(), table))
                    continue;
                const QString said = QStringLiteral("No se pudo usar la tabla %1 del archivo %2: es una tabla sin "
                                                    "número de fila (WITHOUT ROWID), que el programa no lee ni "
                                                    "escribe (%3).")
                                         .arg(table, path, reason);
                const QString alias = QStringLiteral("[\"`\\[]?%1[\"`\\]]?\\s*\\.\\s*")
                                          .arg(QRegularExpression::escape(schema));
                if (named(alias, table)) {
                    sqlite3_finalize(stmt);
                    return said;
                }
                if (found.isEmpty())
                    found = said;
            }
        }
        sqlite3_finalize(stmt);
    }
    return found;
}

}  // namespace

namespace detail {

void keepAuthorizer(sqlite3* h, Authorizing& a) { sqlite3_set_authorizer(h, authorize, &a); }

QStringList schemasWritten(sqlite3* h, Authorizing& a, const QString& sql)
{
    return schemasNoted(h, a, sql, noteWrite);
}

// Compiles a statement through Qt with the row-write authorizer installed;
// answers whether it writes rows, and whether it changes a file's schema.
// False, with the query's error, when it does not compile.
bool prepareNoting(QSqlDatabase& db, Authorizing& a, QSqlQuery& q, const QString& sql, bool& writesRows,
                   bool* changesSchema, QList<RowWrite>* writes)
{
    Noted noted;
    noted.writes = writes;
    bool ok = false;
    {
        const Noting noting(a, noteRowWrite, &noted);
        ok = q.prepare(sql);
    }
    writesRows = noted.rows && !noted.schema;
    if (writes && noted.schema)
        writes->clear();  // a schema change: what it writes is no row of the data
    if (changesSchema)
        *changesSchema = noted.durable;
    return ok;
}

}  // namespace detail

using namespace detail;

QString Connection::failure(const QSqlError& e, const QString& sql)
{
    const int code = e.nativeErrorCode().toInt() & 0xff;
    // A fault of the disk in the farmer's words, the file's folder named.
    const QString disk = files::sqliteWords(code);
    const QString reason = disk.isEmpty() ? describe(e) : disk;
    const auto plain = [&](const QString& file) {
        if (!disk.isEmpty())
            return QStringLiteral("Error en la base de datos %1: %2. El archivo está en %3.")
                .arg(QFileInfo(file).fileName(), disk, files::folderNamed(QFileInfo(file).absolutePath()));
        return QStringLiteral("Error en la base de datos %1: %2").arg(QFileInfo(file).fileName(), reason);
    };
    sqlite3* h = rawHandle(db_);
    if (!h)
        return plain(path_);
    // The connection's files, main first: schema name and path.
    QList<QPair<QString, QString>> files;
    for (int i = 0; const char* name = sqlite3_db_name(h, i); ++i) {
        const char* file = sqlite3_db_filename(h, name);
        if (file && *file)
            files.append({QString::fromUtf8(name), QString::fromUtf8(file)});
    }
    const auto pathOf = [&](const QString& schema) {
        for (const auto& f : files)
            if (f.first == schema)
                return f.second;
        return QString();
    };
    // The files the statement writes, else those the transaction has
    // written (a COMMIT writes no table of its own), else every file.
    QStringList candidates;
    for (const QString& schema : schemasWritten(h, *auth_, sql))
        if (const QString p = pathOf(schema); !p.isEmpty())
            candidates << p;
    if (candidates.isEmpty())
        for (const auto& f : files)
            if (sqlite3_txn_state(h, f.first.toUtf8().constData()) == SQLITE_TXN_WRITE)
                candidates << f.second;
    const QStringList written = candidates;
    if (candidates.isEmpty())
        for (const auto& f : files)
            candidates << f.second;

    if (const QString table = withoutRowid(h, files, sql, reason); !table.isEmpty())
        return table;
    if (code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_IOERR) {
        // A file whose folder cannot take its rollback journal.
        for (const QString& p : candidates) {
            const QString dir = QFileInfo(p).absolutePath();
            if (!folderWritable(dir))
                return QStringLiteral("Error en la base de datos %1: no se puede escribir en %2 (%3).")
                    .arg(QFileInfo(p).fileName(), files::folderNamed(dir), reason);
        }
    }
    switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: {
        // The damaged file, as the start names it: among those the
        // statement reads or writes first, else among all of the
        // connection's, the one SQLite's check finds damaged.
        QStringList order = schemasUsed(h, *auth_, sql);
        for (const auto& f : files)
            if (!order.contains(f.first))
                order << f.first;
        for (const QString& schema : std::as_const(order))
            if (const QString p = pathOf(schema); !p.isEmpty() && damaged(h, schema))
                return openFailure(p, e);
        break;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // The files it writes first; a read (or a commit) meets another
        // program's lock on any file of the connection.
        for (const QString& p : candidates)
            if (lockedByAnother(p))
                return openFailure(p, e);
        for (const auto& f : files)
            if (lockedByAnother(f.second))
                return openFailure(f.second, e);
        break;
    case SQLITE_READONLY:
        for (const auto& f : files)
            if (candidates.contains(f.second) && sqlite3_db_readonly(h, f.first.toUtf8().constData()) == 1)
                return plain(f.second);
        break;
    default:
        break;
    }
    return plain(written.size() == 1 ? written.first() : path_);
}

}  // namespace db
