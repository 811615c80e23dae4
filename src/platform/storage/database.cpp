#include "database.h"

#include "numbers.h"
#include "paths.h"
#include "stored.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace db {
namespace {

QHash<QString, int>& heldFiles()
{
    static QHash<QString, int> h;
    return h;
}

QString key(const QString& path)
{
    const QFileInfo fi(paths::resolve(path));
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}

void hold(const QString& path) { ++heldFiles()[key(path)]; }

void release(const QString& path)
{
    auto& h = heldFiles();
    const QString k = key(path);
    auto it = h.find(k);
    if (it != h.end() && --it.value() <= 0)
        h.erase(it);
}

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

// The program's reading of a stored number.
double numberOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return 0.0;
    default: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return t ? num::leading(QString::fromUtf8(t)) : 0.0;
    }
    }
}

// num(x): the program's reading of a stored number, for SQL.
void sqlNum(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, numberOf(argv[0]));
}

// A value that holds something: a number, or a text (or blob) with more
// than blanks, as SQL's `x IS NOT NULL AND (typeof(x) IN ('integer', 'real')
// OR trim(x) <> '')` tells (trim() takes off spaces only).
bool filled(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return true;
    default: {
        const unsigned char* t = sqlite3_value_text(v);
        const int n = sqlite3_value_bytes(v);
        for (int i = 0; t && i < n; ++i)
            if (t[i] != ' ')
                return true;
        return false;
    }
    }
}

// shares(n, q1, v1, q2, v2, ...): the sum of num(q) * num(v) / num(n) over
// the pairs whose two values are filled, a pair lacking either adding 0, in
// one call instead of the same sum written out in SQL, with the result that
// sum gives to the last digit: terms added from the left; the integer 0 while
// no pair counts; NULL where SQL's arithmetic gives NULL (a division by 0, a
// NaN).
void sqlShares(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1 || argc % 2 == 0) {
        sqlite3_result_error(ctx, "shares() takes a head count and pairs of values", -1);
        return;
    }
    const double head = numberOf(argv[0]);
    bool first = true;
    bool integer = true;  // the sum so far is the integer 0
    double sum = 0.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const bool counts = filled(argv[i]) && filled(argv[i + 1]);
        double share = 0.0;
        if (counts) {
            const double product = numberOf(argv[i]) * numberOf(argv[i + 1]);
            if (std::isnan(product) || head == 0.0) {
                sqlite3_result_null(ctx);
                return;
            }
            share = product / head;
            if (std::isnan(share)) {
                sqlite3_result_null(ctx);
                return;
            }
        }
        if (first) {
            sum = share;
            integer = !counts;
            first = false;
        } else if (!(integer && !counts)) {
            sum += share;
            integer = false;
            if (std::isnan(sum)) {
                sqlite3_result_null(ctx);
                return;
            }
        }
    }
    if (integer)
        sqlite3_result_int(ctx, 0);
    else
        sqlite3_result_double(ctx, sum);
}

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

int g_counter = 0;
int g_busyTimeout = kBusyTimeout;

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
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quote(schemaName))))
        return openFailure(path, q.lastError());
    return {};
}

}  // namespace

int busyTimeout() { return g_busyTimeout; }

void setBusyTimeout(int ms) { g_busyTimeout = ms; }

Connection::Connection(const QString& path, Open mode)
    : path_(paths::resolve(path)), name_(QStringLiteral("tirsal_%1").arg(++g_counter))
{
    if (mode == Open::Existing && !QFileInfo(path_).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(path_));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path_);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout));
    if (!db_.open()) {
        const QString err = describe(db_.lastError());
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw Failure(QStringLiteral("No se pudo abrir el archivo %1: %2").arg(path_, err));
    }
    hold(path_);
    if (sqlite3* h = rawHandle(db_)) {
        sqlite3_create_function_v2(h, "num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlNum, nullptr,
                                   nullptr, nullptr);
        sqlite3_create_function_v2(h, "shares", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlShares, nullptr,
                                   nullptr, nullptr);
    }
    // Reading the schema proves the file is a database; one file is the
    // whole database (rollback journal, never WAL).
    QString why = probe(db_, path_, QStringLiteral("main"));
    if (why.isEmpty()) {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
            why = openFailure(path_, q.lastError());
    }
    if (!why.isEmpty()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        release(path_);
        throw Failure(why);
    }
}

Connection::~Connection()
{
    writes_.clear();
    if (inTransaction_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    for (const auto& a : attached_)
        release(a.second);
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    release(path_);
}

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

QStringList schemasWritten(sqlite3* h, const QString& sql)
{
    QStringList names;
    sqlite3_set_authorizer(h, noteWrite, &names);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        names.clear();
    sqlite3_finalize(stmt);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    return names;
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
};

int noteRowWrite(void* out, int action, const char* table, const char*, const char*, const char*)
{
    auto* n = static_cast<Noted*>(out);
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (table && qstrnicmp(table, "sqlite_", 7) != 0)
            n->rows = true;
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

// Compiles a statement through Qt with the row-write authorizer installed;
// answers whether it writes rows, and whether it changes a file's schema.
// False, with the query's error, when it does not compile.
bool prepareNoting(QSqlDatabase& db, QSqlQuery& q, const QString& sql, bool& writesRows, bool* changesSchema = nullptr)
{
    Noted noted;
    sqlite3* h = rawHandle(db);
    if (h)
        sqlite3_set_authorizer(h, noteRowWrite, &noted);
    const bool ok = q.prepare(sql);
    if (h)
        sqlite3_set_authorizer(h, nullptr, nullptr);
    writesRows = noted.rows && !noted.schema;
    if (changesSchema)
        *changesSchema = noted.durable;
    return ok;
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

}  // namespace

QString Connection::failure(const QSqlError& e, const QString& sql)
{
    const QString reason = describe(e);
    const auto plain = [&](const QString& file) {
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
    for (const QString& schema : schemasWritten(h, sql))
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

    const int code = e.nativeErrorCode().toInt() & 0xff;
    if (code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_IOERR) {
        // A file whose folder cannot take its rollback journal.
        for (const QString& p : candidates) {
            const QString dir = QFileInfo(p).absolutePath();
            if (!folderWritable(dir))
                return QStringLiteral("Error en la base de datos %1: la carpeta %2 no se puede escribir (%3).")
                    .arg(QFileInfo(p).fileName(), dir, reason);
        }
    }
    switch (code) {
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

bool Connection::writesRows(const QString& sql)
{
    QSqlQuery q(db_);
    bool writes = false;
    if (!prepareNoting(db_, q, sql, writes))
        throw Failure(failure(q.lastError(), sql));
    return writes;
}

void Connection::prepare(QSqlQuery& q, const QString& sql, Kind kind)
{
    q.setForwardOnly(true);
    bool writes = false;
    bool schema = false;
    if (!prepareNoting(db_, q, sql, writes, &schema))
        throw Failure(failure(q.lastError(), sql));
    if (schema)
        refuseUnwritten();
    if (writes && kind == Kind::Other)
        throw Failure(QStringLiteral("Error en la base de datos %1: una escritura se hace con write(): %2")
                          .arg(QFileInfo(path_).fileName(), sql));
    if (!writes && kind == Kind::Write)
        throw Failure(QStringLiteral("Error en la base de datos %1: no es una escritura: %2")
                          .arg(QFileInfo(path_).fileName(), sql));
}

void Connection::run(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        q.finish();
        throw Failure(failure(e, sql));
    }
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(db_);
    prepare(q, sql, Kind::Other);
    run(q, sql, params);
    if (!q.isSelect())
        q.finish();
    return q;
}

int Connection::write(const QString& sql, const QVariantList& params)
{
    refuseUnwritten();
    std::shared_ptr<QSqlQuery> kept = writes_.value(sql);
    const bool fresh = !kept;
    if (fresh) {
        kept = std::make_shared<QSqlQuery>(db_);
        prepare(*kept, sql, Kind::Write);
    }
    run(*kept, sql, params);
    kept->finish();
    sqlite3* h = rawHandle(db_);
    const int changed = h ? sqlite3_changes(h) : kept->numRowsAffected();
    if (!inTransaction_ && changed > 0) {
        // Stored at once: counted when it reached a file that is no draft.
        QStringList files{path_};
        if (!attached_.isEmpty() && h) {
            files.clear();
            for (const QString& schema : schemasWritten(h, sql))
                if (const char* f = sqlite3_db_filename(h, schema.toUtf8().constData()))
                    files << QString::fromUtf8(f);
        }
        if (std::any_of(files.begin(), files.end(), [](const QString& f) { return !isScratch(f); }))
            stored::reached();
    }
    if (fresh) {
        if (writes_.size() >= kKeptWrites)
            writes_.clear();
        writes_.insert(sql, kept);
    }
    return changed;
}

QList<QSqlRecord> Connection::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    QList<QSqlRecord> out;
    while (q.next())
        out << q.record();
    q.finish();
    return out;
}

std::optional<QSqlRecord> Connection::firstRow(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    std::optional<QSqlRecord> r;
    if (q.next())
        r = q.record();
    q.finish();
    return r;
}

QVariant Connection::value(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

void Connection::attach(const QString& path, const QString& alias)
{
    const QString p = paths::resolve(path);
    if (!QFileInfo(p).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(p));
    writes_.clear();  // statements are compiled anew over the files attached
    if (attached_.size() >= kMaxAttached)
        throw Failure(QStringLiteral("Una sola operación no puede abrir más de %1 archivos a la vez (%2); no se "
                                     "escribió nada.")
                          .arg(kMaxAttached + 1)
                          .arg(p));
    {
        // A failure here is the attached file's, and is named after it.
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quote(alias)));
        q.addBindValue(p);
        if (!q.exec())
            throw Failure(openFailure(p, q.lastError()));
    }
    attached_.append({alias, p});
    hold(p);
    if (inTransaction_)
        begun_.append({p, stampOf(p)});
    if (const QString why = probe(db_, p, alias); !why.isEmpty()) {
        detach(alias);
        throw Failure(why);
    }
}

void Connection::detach(const QString& alias)
{
    writes_.clear();
    exec(QStringLiteral("DETACH DATABASE %1").arg(quote(alias)));
    for (int i = 0; i < attached_.size(); ++i) {
        if (attached_[i].first == alias) {
            release(attached_[i].second);
            attached_.removeAt(i);
            break;
        }
    }
}

void Connection::refuseUnwritten() const
{
    if (unwritten().isEmpty())
        return;
    QStringList mine{path_};
    for (const auto& a : attached_)
        mine << a.second;
    for (const QString& p : mine)
        if (const QString why = writeRefusal(p); !why.isEmpty())
            throw Failure(why);
}

void Connection::begin()
{
    refuseUnwritten();
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
    // Under the transaction's write locks each file is as last committed.
    begun_.clear();
    begun_.append({path_, stampOf(path_)});
    for (const auto& a : attached_)
        begun_.append({a.second, stampOf(a.second)});
}

void Connection::commit()
{
    // The files the transaction wrote, counted once they are stored.
    bool lasting = false;
    if (sqlite3* h = rawHandle(db_)) {
        for (int i = 0; const char* name = sqlite3_db_name(h, i); ++i) {
            const char* file = sqlite3_db_filename(h, name);
            if (file && *file && sqlite3_txn_state(h, name) == SQLITE_TXN_WRITE && !isScratch(QString::fromUtf8(file)))
                lasting = true;
        }
    }
    const auto stored = [lasting] {
        if (lasting)
            stored::reached();
    };
    QSqlQuery q(db_);
    if (q.exec(QStringLiteral("COMMIT"))) {
        inTransaction_ = false;
        stored();
        return;
    }
    const QSqlError e = q.lastError();
    q.finish();
    const QString why = failure(e, QStringLiteral("COMMIT"));
    sqlite3* h = rawHandle(db_);
    if (!h || sqlite3_get_autocommit(h) == 0)
        throw Failure(why);  // still in the transaction: nothing was stored
    inTransaction_ = false;
    // The transaction ended with the failure: either it was rolled back, or
    // it had passed its commit point (its journal gone) and failed cleaning
    // up. Reading each file first rolls back what a failure left half
    // written; a file whose header moved on then holds the commit.
    for (int i = 0; const char* name = sqlite3_db_name(h, i); ++i)
        probe(db_, QString(), QString::fromUtf8(name));  // read for its side effect; a failure shows below
    for (const auto& [file, before] : begun_)
        if (stampOf(file) != before) {
            stored();
            return;
        }
    throw Failure(why);
}

void Connection::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
}

bool Connection::hasTable(const QString& table, const QString& schema)
{
    return value(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type IN ('table','view') AND "
                                "lower(name) = lower(?)")
                     .arg(quote(schema)),
                 {table})
               .toInt() > 0;
}

QStringList Connection::columns(const QString& table, const QString& schema)
{
    QStringList out;
    for (const QSqlRecord& r :
         rows(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema}))
        out << r.value(0).toString();
    return out;
}

Transaction::~Transaction()
{
    if (!done_)
        c_.rollback();
}

void Transaction::commit()
{
    c_.commit();
    done_ = true;
}

QString quote(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

std::optional<QSqlRecord> firstTrimmedMatch(Connection& c, const QString& table, const QString& field,
                                            const QVariant& value)
{
    QString text = value.typeId() == QMetaType::Double ? num::text(value.toDouble()) : value.toString();
    return c.firstRow(QStringLiteral("SELECT rowid AS rid, * FROM %1 WHERE trim(%2) = trim(?) ORDER BY rowid LIMIT 1")
                          .arg(quote(table), quote(field)),
                      {text});
}

bool isScratch(const QString& path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("temp.mdb"), Qt::CaseInsensitive) == 0;
}

bool isHeld(const QString& path)
{
    return heldFiles().contains(key(path));
}

int holdCount(const QString& path)
{
    return heldFiles().value(key(path), 0);
}

void refuseWrites(const QString& dir, const QString& why)
{
    unwritten().append({key(dir), why});
}

void allowWrites() { unwritten().clear(); }

QString writeRefusal(const QString& path)
{
    if (unwritten().isEmpty())
        return {};
    const QString k = key(path);
    for (const auto& [dir, why] : unwritten())
        if (k == dir || k.startsWith(dir + u'/'))
            return why;
    return {};
}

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

namespace files {
namespace {
// A file in a folder that may not be written now is not touched.
void refuseUnwritten(const QString& path)
{
    if (const QString why = db::writeRefusal(path); !why.isEmpty())
        throw Failure(why);
}

void refuseHeld(const QString& path)
{
    if (db::isHeld(path))
        throw Failure(QStringLiteral("El archivo %1 está abierto por el programa; no se puede copiar, mover ni borrar.")
                          .arg(path));
}
}  // namespace

bool exists(const QString& path)
{
    return QFileInfo::exists(paths::resolve(path));
}

void copy(const QString& from, const QString& to)
{
    const QString src = paths::resolve(from);
    const QString dst = paths::resolve(to);
    refuseHeld(src);
    refuseUnwritten(dst);
    if (!QFileInfo(src).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(src));
    if (QFileInfo::exists(dst))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(dst));
    QFile f(src);
    if (!f.copy(dst))
        throw Failure(QStringLiteral("No se pudo copiar %1 a %2: %3").arg(src, dst, f.errorString()));
}

void remove(const QString& path)
{
    const QString p = paths::resolve(path);
    refuseHeld(p);
    refuseUnwritten(p);
    QFile f(p);
    if (!f.exists())
        throw Failure(QStringLiteral("No se encuentra el archivo %1").arg(p));
    if (!f.remove())
        throw Failure(QStringLiteral("No se pudo borrar el archivo %1: %2").arg(p, f.errorString()));
}

void move(const QString& from, const QString& to)
{
    const QString src = paths::resolve(from);
    const QString dst = paths::resolve(to);
    refuseHeld(src);
    refuseHeld(dst);
    refuseUnwritten(src);
    refuseUnwritten(dst);
    if (QFileInfo::exists(dst))
        throw Failure(QStringLiteral("Ya existe el archivo %1").arg(dst));
    QFile f(src);
    if (!f.rename(dst))
        throw Failure(QStringLiteral("No se pudo mover %1 a %2: %3").arg(src, dst, f.errorString()));
}

}  // namespace files
