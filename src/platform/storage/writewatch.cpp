// The watch over what a connection writes: the rows SQLite tells as they are
// written, and the statements refused because it would not tell them all.
#include "stamp.h"

#include "database.h"
#include "database_detail.h"

#include <QSqlRecord>
#include <algorithm>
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

// The words of SQL text outside strings, quoted names and comments, each
// with its depth in parentheses and whether a "(" follows it (a function
// called, a table's columns).
struct Word {
    QString text;
    int depth = 0;
    bool call = false;
};
QList<Word> wordsOf(const QString& sql)
{
    QList<Word> words;
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar ch = sql[i];
        if (ch.isSpace()) {
            ++i;
        } else if (ch == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            i = sql.indexOf(u'\n', i);
            i = i < 0 ? n : i + 1;
        } else if (ch == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = i < 0 ? n : i + 2;
        } else if (ch == u'\'' || ch == u'"' || ch == u'`' || ch == u'[') {
            // A quote doubled inside reads as two quoted pieces: the same here.
            i = sql.indexOf(ch == u'[' ? u']' : ch, i + 1);
            i = i < 0 ? n : i + 1;
        } else if (isWordChar(ch)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            words.append({sql.mid(i, j - i).toUpper(), depth, false});
            i = j;
        } else {
            if (ch == u'(' && !words.isEmpty() && words.last().depth == depth)
                words.last().call = true;
            depth += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
            ++i;
        }
    }
    return words;
}

// Whether SQL text uses REPLACE as a keyword (INSERT OR REPLACE, REPLACE
// INTO, UPDATE OR REPLACE, ON CONFLICT REPLACE), not the function replace().
bool saysReplace(const QList<Word>& words)
{
    return std::any_of(words.begin(), words.end(),
                       [](const Word& w) { return w.text == QLatin1String("REPLACE") && !w.call; });
}
bool saysReplace(const QString& sql) { return saysReplace(wordsOf(sql)); }

}  // namespace

struct WriteWatch::Impl {
    sqlite3* h = nullptr;
    Connection* c = nullptr;
    // schema name '\0' table -> what was written to it
    QHash<QByteArray, RowsSeen> rows;
    QHash<QString, qint64> schemaVersion;

    // What the watch needs to know of a table written: why none of its
    // writes is told (empty when they are), and whether its declaration
    // resolves a conflict by REPLACE.
    struct Table {
        QString untold;
        bool replaces = false;
    };
    QHash<QString, Table> tables;  // schema '\0' table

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

    // The definitions of a file's tables and triggers, read once, by name.
    struct Definitions {
        QHash<QString, QString> tables;
        QHash<QString, QString> triggers;
    };
    QHash<QString, Definitions> definitions;  // by schema
    const Definitions& definitionsOf(const QString& schema)
    {
        if (const auto it = definitions.constFind(schema); it != definitions.constEnd())
            return *it;
        Definitions d;
        for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE type IN "
                                                          "('table', 'trigger')")
                                               .arg(quote(schema))))
            (r.value(0).toString() == QLatin1String("table") ? d.tables : d.triggers)
                .insert(r.value(1).toString(), r.value(2).toString());
        return *definitions.insert(schema, d);
    }

    const Table& table(const QString& schema, const QString& name)
    {
        const QString key = schema + u'\0' + name;
        if (const auto it = tables.constFind(key); it != tables.constEnd())
            return *it;
        // Told by its declaration: CREATE VIRTUAL TABLE ..., or WITHOUT
        // ROWID after its columns.
        const QList<Word> words = wordsOf(definitionsOf(schema).tables.value(name));
        Table t;
        if (words.size() > 1 && words[1].text == QLatin1String("VIRTUAL"))
            t.untold = QStringLiteral("una tabla virtual");
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words[i].depth == 0 && words[i].text == QLatin1String("WITHOUT") &&
                words[i + 1].text == QLatin1String("ROWID"))
                t.untold = QStringLiteral("una tabla sin número de fila (WITHOUT ROWID)");
        t.replaces = saysReplace(words);
        return *tables.insert(key, t);
    }

    // Whether a column of a table is its rowid: by one of the rowid's three
    // names, or as the one key column of a table, declared INTEGER.
    bool isRowid(const QString& schema, const QString& table, const QString& column)
    {
        for (const char* name : {"rowid", "oid", "_rowid_"})
            if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
        const QString key = schema + u'\0' + table;
        auto it = integerKeys.constFind(key);
        if (it == integerKeys.constEnd()) {
            QStringList keys;
            QString keyType;
            for (const QSqlRecord& col :
                 c->rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) WHERE pk > 0"), {table, schema})) {
                keys << col.value(0).toString();
                keyType = col.value(1).toString();
            }
            const bool integer = keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
            it = integerKeys.insert(key, integer ? keys.first() : QString());
        }
        return !it->isEmpty() && column.compare(*it, Qt::CaseInsensitive) == 0;
    }
    QHash<QString, QString> integerKeys;  // schema '\0' table -> its INTEGER key column, empty for none

    bool replacesIn(const QString& schema, const QString& trigger)
    {
        // A trigger of the file, or a temporary one.
        for (const QString& s : {schema, QStringLiteral("temp")}) {
            const auto it = definitionsOf(s).triggers.constFind(trigger);
            if (it != definitionsOf(s).triggers.constEnd())
                return saysReplace(*it);
        }
        return false;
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
        if (why.isEmpty() && w.action == SQLITE_UPDATE && d_->isRowid(w.schema, w.table, w.column))
            why = QStringLiteral("cambiaría el número de fila de una fila");
        if (why.isEmpty() && w.action != SQLITE_DELETE) {
            if (!statementReplaces)
                statementReplaces = saysReplace(sql);
            if (*statementReplaces || t.replaces || (!w.trigger.isEmpty() && d_->replacesIn(w.schema, w.trigger)))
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
