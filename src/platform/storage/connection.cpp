// A connection to one data file and the files it attaches, its statements
// and its transactions.
#include "database.h"
#include "database_detail.h"

#include "numbers.h"
#include "diskwords.h"
#include "paths.h"
#include "stored.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>

namespace db {
using namespace detail;
namespace {

int g_counter = 0;
int g_busyTimeout = kBusyTimeout;

// A file that is not there; when a folder on its way is missing too, that
// folder is named, with where its link leads when it is a link whose disk
// is away, and what to do.
QString notFound(const QString& path)
{
    const QString text = QStringLiteral("No se encuentra el archivo %1").arg(path);
    const auto m = paths::missingFolder(path);
    if (!m)
        return text;
    return text + QStringLiteral(". ") + files::folderAway(m->folder, files::Again::Window);
}

}  // namespace

int busyTimeout() { return g_busyTimeout; }

void setBusyTimeout(int ms) { g_busyTimeout = ms; }

Connection::Connection(const QString& path, Open mode)
    : path_(paths::resolve(path)), name_(QStringLiteral("tirsal_%1").arg(++g_counter)),
      auth_(std::make_unique<Authorizing>())
{
    files::refuseLink(path_);
    if (const QString why = openRefusal(path_); !why.isEmpty())
        throw Failure(why);
    if (mode == Open::Existing && !QFileInfo(path_).isFile())
        throw Failure(notFound(path_));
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
        addFunctions(h);
        keepAuthorizer(h, *auth_);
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

bool Connection::writesRows(const QString& sql)
{
    QSqlQuery q(db_);
    bool writes = false;
    if (!prepareNoting(db_, *auth_, q, sql, writes))
        throw Failure(failure(q.lastError(), sql));
    return writes;
}

void Connection::prepare(QSqlQuery& q, const QString& sql, Kind kind)
{
    q.setForwardOnly(true);
    bool writes = false;
    bool schema = false;
    QList<RowWrite> rowWrites;
    if (!prepareNoting(db_, *auth_, q, sql, writes, &schema, watch_ ? &rowWrites : nullptr))
        throw Failure(failure(q.lastError(), sql));
    if (watch_ && !rowWrites.isEmpty())
        watch_->refuseUntold(sql, rowWrites);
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
            for (const QString& schema : schemasWritten(h, *auth_, sql))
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
    // A step that fails after the first row (a damaged page met on the way)
    // ends the walk as its end would: it is told, never taken for the end.
    if (q.lastError().isValid())
        throw Failure(failure(q.lastError(), sql));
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
    files::refuseLink(p);
    if (const QString why = openRefusal(p); !why.isEmpty())
        throw Failure(why);
    if (!QFileInfo(p).isFile())
        throw Failure(notFound(p));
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

QString Connection::schema(const QString& alias) const
{
    const bool own = alias == QLatin1String("main") ||
                     std::any_of(attached_.cbegin(), attached_.cend(), [&](const auto& a) { return a.first == alias; });
    if (!own)
        throw Failure(QStringLiteral("El archivo %1 no tiene un archivo adjunto llamado %2.").arg(path_, alias));
    return quote(alias);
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
    // written; a file whose header moved on then holds the commit. A header
    // that cannot be read tells nothing: the commit is then not known.
    for (int i = 0; const char* name = sqlite3_db_name(h, i); ++i)
        probe(db_, QString(), QString::fromUtf8(name));  // read for its side effect; a failure shows below
    QStringList unread;
    for (const auto& [file, before] : begun_) {
        const std::optional<Stamp> now = stampOf(file);
        if (!now)
            unread << file;
        else if (now != before) {
            stored();
            return;
        }
    }
    if (!unread.isEmpty())
        throw Failure(QStringLiteral("%1\nNo se pudo saber si los cambios quedaron guardados: no se pudo leer el "
                                     "archivo %2.")
                          .arg(why, unread.join(QStringLiteral(", "))));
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

bool Connection::readOnly()
{
    sqlite3* h = rawHandle(db_);
    return h && sqlite3_db_readonly(h, "main") == 1;
}

bool Connection::hasTable(const QString& table, const QString& schema)
{
    // The schema's own list of tables: pragma_table_list would read every
    // attached file's. The schema's name is quoted as an identifier.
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

}  // namespace db
