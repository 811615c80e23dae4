// The watch over what a connection writes: the rows SQLite tells as they are
// written, and the statements refused because it would not tell them all.
#include "stamp.h"

#include "database.h"
#include "database_detail.h"

#include <QSqlRecord>
#include <sqlite3.h>

namespace db {
using namespace detail;

void RowsSeen::merge(const RowsSeen& later)
{
    for (qint64 id : later.added)
        if (!written.contains(id))
            added.insert(id);
    if (!removed.isEmpty())
        removed.subtract(later.written);
    removed.unite(later.removed);
    written.unite(later.written);
}

QSet<qint64> RowsSeen::noted() const
{
    if (added.isEmpty() || removed.isEmpty())
        return written;
    QSet<qint64> out = written;
    for (qint64 id : added)
        if (removed.contains(id))
            out.remove(id);
    return out;
}

namespace {

bool isWordChar(QChar ch) { return ch.isLetterOrNumber() || ch == u'_' || ch == u'$' || ch.unicode() > 127; }

// Whether SQL text uses REPLACE as a keyword (INSERT OR REPLACE, REPLACE
// INTO, UPDATE OR REPLACE, ON CONFLICT REPLACE): the word read outside
// strings, quoted names and comments, and not followed by "(" (the
// function replace()).
bool saysReplace(const QString& sql)
{
    const qsizetype n = sql.size();
    bool word = false;  // the word REPLACE was the last one read
    for (qsizetype i = 0; i < n;) {
        const QChar ch = sql[i];
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        if (ch == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            i = sql.indexOf(u'\n', i);
            i = i < 0 ? n : i + 1;
            continue;
        }
        if (ch == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = i < 0 ? n : i + 2;
            continue;
        }
        if (word && ch != u'(')
            return true;
        word = false;
        if (ch == u'\'' || ch == u'"' || ch == u'`' || ch == u'[') {
            // A quote doubled inside reads as two quoted pieces: the same here.
            i = sql.indexOf(ch == u'[' ? u']' : ch, i + 1);
            i = i < 0 ? n : i + 1;
            continue;
        }
        if (isWordChar(ch)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            word = QStringView(sql).mid(i, j - i).compare(u"replace", Qt::CaseInsensitive) == 0;
            i = j;
            continue;
        }
        ++i;
    }
    return word;
}

}  // namespace

struct WriteWatch::Impl {
    sqlite3* h = nullptr;
    Connection* c = nullptr;
    // schema name '\0' table -> what was written to it
    QHash<QByteArray, RowsSeen> rows;
    QHash<QString, qint64> schemaVersion;

    // What the watch needs to know of a table written: why none of its
    // writes is told (empty when they are), the names its rowid goes by
    // (lower case), and whether its declaration resolves a conflict by
    // REPLACE.
    struct Table {
        QString untold;
        QStringList rowidNames;
        bool replaces = false;
    };
    QHash<QString, Table> tables;          // schema '\0' table
    QHash<QString, bool> triggerReplaces;  // trigger -> its body says REPLACE

    static void written(void* self, int op, const char* schema, const char* table, sqlite3_int64 rowid)
    {
        RowsSeen& s = static_cast<Impl*>(self)->rows[QByteArray(schema) + '\0' + QByteArray(table)];
        const qsizetype before = s.written.size();
        s.written.insert(rowid);
        if (op == SQLITE_INSERT && s.written.size() != before)
            s.added.insert(rowid);
        if (op == SQLITE_DELETE)
            s.removed.insert(rowid);
        else if (!s.removed.isEmpty())
            s.removed.remove(rowid);
    }
    qint64 version(const QString& schema)
    {
        return c->value(QStringLiteral("PRAGMA %1.schema_version").arg(quote(schema))).toLongLong();
    }

    const Table& table(const QString& schema, const QString& name)
    {
        const QString key = schema + u'\0' + name;
        if (const auto it = tables.constFind(key); it != tables.constEnd())
            return *it;
        Table t;
        if (const std::optional<QSqlRecord> r =
                c->firstRow(QStringLiteral("PRAGMA %1.table_list(%2)").arg(quote(schema), quote(name)))) {
            if (r->value(QStringLiteral("type")).toString() == QLatin1String("virtual"))
                t.untold = QStringLiteral("una tabla virtual");
            else if (r->value(QStringLiteral("wr")).toInt() != 0)
                t.untold = QStringLiteral("una tabla sin número de fila (WITHOUT ROWID)");
        }
        // A rowid goes by its three names and, in a table whose one key
        // column is an INTEGER, by that column's name.
        t.rowidNames = {QStringLiteral("rowid"), QStringLiteral("oid"), QStringLiteral("_rowid_")};
        QStringList keys;
        QString keyType;
        for (const QSqlRecord& col :
             c->rows(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?, ?)"), {name, schema}))
            if (col.value(2).toInt() > 0) {
                keys << col.value(0).toString();
                keyType = col.value(1).toString();
            }
        if (keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            t.rowidNames << keys.first().toLower();
        t.replaces = saysReplace(
            c->value(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(quote(schema)),
                     {name})
                .toString());
        return *tables.insert(key, t);
    }

    bool replacesIn(const QString& trigger)
    {
        if (const auto it = triggerReplaces.constFind(trigger); it != triggerReplaces.constEnd())
            return *it;
        bool replaces = false;
        for (int i = 0; const char* schema = sqlite3_db_name(h, i); ++i)
            replaces = replaces ||
                       saysReplace(c->value(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'trigger' "
                                                           "AND name = ?")
                                                .arg(quote(QString::fromUtf8(schema))),
                                            {trigger})
                                       .toString());
        triggerReplaces.insert(trigger, replaces);
        return replaces;
    }
};

WriteWatch::WriteWatch(Connection& c) : d_(std::make_unique<Impl>())
{
    d_->c = &c;
    d_->h = detail::rawHandle(c.handle());
    if (!d_->h)
        throw Failure(QStringLiteral("No se puede seguir lo que se escribe en %1.").arg(c.path()));
    for (int i = 0; const char* name = sqlite3_db_name(d_->h, i); ++i)
        if (qstrcmp(name, "temp") != 0)
            d_->schemaVersion.insert(QString::fromUtf8(name), d_->version(QString::fromUtf8(name)));
    // Statements compiled before are compiled again, seen by the watch.
    c.writes_.clear();
    c.watch_ = this;
    sqlite3_update_hook(d_->h, &Impl::written, d_.get());
}

WriteWatch::~WriteWatch()
{
    sqlite3_update_hook(d_->h, nullptr, nullptr);
    d_->c->watch_ = nullptr;
}

QHash<QString, RowsSeen> WriteWatch::seen(const QString& schema) const
{
    QHash<QString, RowsSeen> out;
    const QByteArray prefix = schema.toUtf8() + '\0';
    for (auto it = d_->rows.cbegin(); it != d_->rows.cend(); ++it)
        if (it.key().startsWith(prefix))
            out.insert(QString::fromUtf8(it.key().mid(prefix.size())), it.value());
    return out;
}

bool WriteWatch::schemaChanged(const QString& schema)
{
    const auto it = d_->schemaVersion.constFind(schema);
    return it == d_->schemaVersion.constEnd() || d_->version(schema) != *it;
}

void WriteWatch::refuseUntold(const QString& sql, const QList<RowWrite>& writes)
{
    std::optional<bool> statementReplaces;
    for (const RowWrite& w : writes) {
        if (w.schema == QLatin1String("temp"))
            continue;  // a temporary table, of no file
        const Impl::Table& t = d_->table(w.schema, w.table);
        QString why = t.untold;
        if (why.isEmpty() && w.action == SQLITE_UPDATE && t.rowidNames.contains(w.column.toLower()))
            why = QStringLiteral("cambiaría el número de fila de una fila");
        if (why.isEmpty() && w.action != SQLITE_DELETE) {
            if (!statementReplaces)
                statementReplaces = saysReplace(sql);
            if (*statementReplaces || t.replaces || (!w.trigger.isEmpty() && d_->replacesIn(w.trigger)))
                why = QStringLiteral("un REPLACE borraría filas sin decir cuáles");
        }
        if (!why.isEmpty())
            throw Failure(QStringLiteral("No se hizo la operación: no se pueden anotar las filas que escribiría en la "
                                         "tabla %1 del archivo %2 (%3).")
                              .arg(w.table, QString::fromUtf8(sqlite3_db_filename(d_->h, w.schema.toUtf8().constData())),
                                   why));
    }
}

}  // namespace db
