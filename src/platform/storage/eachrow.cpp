// A query's rows walked one at a time, each value read where SQLite holds
// it, for a reader of many thousand rows: QSqlQuery turns every value of
// every row into a QVariant, each text into UTF-16.
#include "database.h"
#include "database_detail.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <memory>

namespace db {
using namespace detail;

namespace {

sqlite3_stmt* statementOf(void* s) { return static_cast<sqlite3_stmt*>(s); }

// A value of the row. Read through the value, not the statement: the
// statement's own readers lock the connection at every call, and a
// connection is used by one thread at a time.
sqlite3_value* valueOf(void* s, int column) { return sqlite3_column_value(statementOf(s), column); }

// The engine's error on the handle as Qt's driver words it.
QSqlError lastErrorOf(sqlite3* h)
{
    return QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(h)),
                     QSqlError::StatementError, QString::number(sqlite3_extended_errcode(h)));
}

// Binds a value as Qt's driver binds it: numbers as numbers, bytes as a
// blob, anything else as its text.
int bind(sqlite3_stmt* s, int at, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(s, at);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return sqlite3_bind_int64(s, at, v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return sqlite3_bind_int64(s, at, qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, at, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(s, at, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text64(s, at, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

}  // namespace

int Row::columns() const { return sqlite3_column_count(statementOf(statement_)); }

Row::Kind Row::kind(int column) const
{
    switch (sqlite3_value_type(valueOf(statement_, column))) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

double Row::number(int column) const
{
    sqlite3_value* v = valueOf(statement_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        return 0;
    }
}

qint64 Row::integer(int column) const
{
    sqlite3_value* v = valueOf(statement_, column);
    return sqlite3_value_type(v) == SQLITE_INTEGER ? qint64(sqlite3_value_int64(v)) : 0;
}

QByteArrayView Row::bytes(int column) const
{
    sqlite3_value* v = valueOf(statement_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB:
        return QByteArrayView(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return {};
    }
}

QByteArrayView Row::text(int column) const
{
    sqlite3_value* v = valueOf(statement_, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(t, sqlite3_value_bytes(v));
}

QVariant Row::value(int column) const
{
    sqlite3_value* v = valueOf(statement_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(text(column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        // As Qt's driver gives a null: a null text.
        return QVariant(QMetaType::fromType<QString>());
    }
}

void Connection::each(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& row)
{
    sqlite3* h = rawHandle(db_);
    if (!h)
        throw Failure(QStringLiteral("Error en la base de datos %1: no hay conexión").arg(QFileInfo(path_).fileName()));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* compiled = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &compiled, nullptr) != SQLITE_OK)
        throw Failure(failure(lastErrorOf(h), sql));
    if (!compiled)
        return;  // no statement in the text
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(compiled, sqlite3_finalize);
    if (!sqlite3_stmt_readonly(compiled))
        throw Failure(QStringLiteral("Error en la base de datos %1: una escritura se hace con write(): %2")
                          .arg(QFileInfo(path_).fileName(), sql));
    for (int i = 0; i < params.size(); ++i)
        if (bind(compiled, i + 1, params[i]) != SQLITE_OK)
            throw Failure(failure(lastErrorOf(h), sql));
    const Row r(compiled);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(compiled)) == SQLITE_ROW)
        row(r);
    if (step != SQLITE_DONE)
        throw Failure(failure(lastErrorOf(h), sql));
}

}  // namespace db
