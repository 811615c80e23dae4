#include "schema.h"

#include "database.h"
#include "files/files.h"
#include "numbers.h"

#include <QCryptographicHash>

namespace schema {
namespace {

QList<File> makeFiles()
{
    // In name order, blind to case: the order of the repair.
    return {declareActual(),   declareAlimentos(),  declareBlock(),      declareCerdas(),
            declareConfiguracion(), declareContab(), declareDroga(),     declareIndicelotes(),
            declareInventario(), declareLechones(), declareLote(),       declareMuertes(),
            declareNotas(),    declareTemp(),       declareVerracos()};
}

QString defaultClause(const QVariant& v)
{
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return QStringLiteral(" DEFAULT %1").arg(v.toString());
    QString s = v.toString();
    s.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral(" DEFAULT '%1'").arg(s);
}

QString columnDef(const Field& f)
{
    return db::quote(f.name) + u' ' + sqlType(f.type) + defaultClause(f.defaultValue);
}

}  // namespace

const Table* File::table(const QString& n) const
{
    for (const Table& t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QList<File>& dataFiles()
{
    static const QList<File> files = makeFiles();
    return files;
}

const File* findFile(const QString& name)
{
    for (const File& f : dataFiles())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const File& settings() { return *findFile(QStringLiteral("configuracion.mdb")); }
const File& lotTemplate() { return *findFile(QStringLiteral("Lote.mdb")); }
const File& sowTemplate() { return *findFile(QStringLiteral("cerdas.mdb")); }
const File& boarTemplate() { return *findFile(QStringLiteral("verracos.mdb")); }

QString sqlType(Type t)
{
    switch (t) {
    case Type::Text: return QStringLiteral("TEXT");
    case Type::Memo: return QStringLiteral("TEXT");
    case Type::Number: return QStringLiteral("DOUBLE");
    case Type::Integer: return QStringLiteral("INTEGER");
    case Type::Money: return QStringLiteral("CURRENCY");
    case Type::Date: return QStringLiteral("DATE");
    case Type::YesNo: return QStringLiteral("YESNO");
    case Type::Picture: return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

namespace {

// The fields of a table that are rounded as money in its file.
QStringList roundedFields(const File& decl, const Table& t)
{
    QStringList out;
    for (const Field& f : t.fields)
        if (f.rounding == Rounding::Money || (decl.rounding == Rounding::Money && f.type == Type::Money))
            out << db::quote(f.name);
    return out;
}

// The triggers that round a table's money fields to four decimals as they are
// stored: one after a row is added, one after a money field is changed. Only a
// real number with more decimals is rounded; text, integers and empty values
// are kept as written, and so is a figure an update leaves as it was.
QList<QPair<QString, QString>> moneyTriggers(const Table& t, const QStringList& money)
{
    if (money.isEmpty())
        return {};
    const QString table = db::quote(t.name);
    auto round = [](const QString& v) {
        return QStringLiteral("round(%1, %2)").arg(v, QString::number(num::kMoneyDecimals));
    };
    auto unrounded = [&](const QString& v) {
        return QStringLiteral("(typeof(%1) = 'real' AND %1 <> %2)").arg(v, round(v));
    };
    QStringList insertWhen, insertSet, updateWhen, updateSet;
    for (const QString& m : money) {
        insertWhen << unrounded(QStringLiteral("NEW.") + m);
        insertSet << QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END").arg(m, unrounded(m), round(m));
        const QString changed = QStringLiteral("(%1 AND NEW.%2 IS NOT OLD.%2)").arg(unrounded(QStringLiteral("NEW.") + m), m);
        updateWhen << changed;
        updateSet << QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END").arg(m, changed, round(m));
    }
    const QString insertName = db::quote(QStringLiteral("dinero_alta_") + t.name);
    const QString updateName = db::quote(QStringLiteral("dinero_cambio_") + t.name);
    return {
        {QStringLiteral("dinero_alta_") + t.name,
         QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN %3 BEGIN UPDATE %2 SET %4 WHERE "
                        "rowid = NEW.rowid; END")
             .arg(insertName, table, insertWhen.join(QStringLiteral(" OR ")), insertSet.join(QStringLiteral(", ")))},
        {QStringLiteral("dinero_cambio_") + t.name,
         QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN %4 BEGIN UPDATE %3 SET %5 "
                        "WHERE rowid = NEW.rowid; END")
             .arg(updateName, money.join(QStringLiteral(", ")), table, updateWhen.join(QStringLiteral(" OR ")),
                  updateSet.join(QStringLiteral(", ")))},
    };
}

// Makes a trigger, or makes it anew when its stored text differs (a field added since).
void ensureTrigger(db::Connection& c, const QString& name, const QString& sql)
{
    const QVariant have =
        c.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), {name});
    if (have.toString() == sql)
        return;
    if (have.isValid())
        c.exec(QStringLiteral("DROP TRIGGER %1").arg(db::quote(name)));
    c.exec(sql);
}

}  // namespace

bool ensure(const QString& path, const File& decl)
{
    bool whole = true;
    db::Connection c(path, db::Open::Create);
    db::Transaction tx(c);
    for (const Table& t : decl.tables) {
        if (!c.hasTable(t.name)) {
            QStringList cols;
            for (const Field& f : t.fields)
                cols << columnDef(f);
            c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::quote(t.name), cols.join(QStringLiteral(", "))));
        } else {
            const QStringList have = c.columns(t.name);
            for (const Field& f : t.fields) {
                if (!have.contains(f.name, Qt::CaseInsensitive))
                    c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(db::quote(t.name), columnDef(f)));
            }
        }
        if (t.oneRow && c.value(QStringLiteral("SELECT count(*) FROM %1").arg(db::quote(t.name))).toInt() == 0) {
            QStringList names, marks;
            QVariantList values;
            for (int i = 0; i < t.fields.size(); ++i) {
                names << db::quote(t.fields[i].name);
                marks << QStringLiteral("?");
                values << (i < t.firstRow.size() ? t.firstRow[i] : QVariant());
            }
            c.write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(db::quote(t.name), names.join(u','), marks.join(u',')),
                    values);
        }
    }
    for (const View& v : decl.views) {
        if (!c.hasTable(v.name))
            c.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(db::quote(v.name), v.select));
    }
    for (const Index& ix : decl.indexes) {
        if (c.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)"),
                    {ix.name})
                .toInt() > 0)
            continue;
        // Rows that already break a unique index keep the file without it for now.
        if (ix.unique && c.value(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE (%2) IS NOT NULL "
                                                "GROUP BY %2 HAVING count(*) > 1)")
                                     .arg(db::quote(ix.table), ix.expression))
                                 .toInt() > 0) {
            whole = false;
            continue;
        }
        c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), db::quote(ix.name), db::quote(ix.table),
                        ix.expression));
    }
    for (const Table& t : decl.tables)
        for (const auto& [name, sql] : moneyTriggers(t, roundedFields(decl, t)))
            ensureTrigger(c, name, sql);
    tx.commit();
    return whole;
}

namespace {

// A declared value with its type, so that 0 and "0" differ.
QString valueText(const QVariant& v) { return QString::fromLatin1(v.typeName()) + u':' + v.toString(); }

}  // namespace

QString fingerprint(const File& decl)
{
    // Raise when ensure comes to make something more of an unchanged
    // declaration. A change to the declaration itself needs nothing here:
    // every member of every part of it is written out below, taken apart by
    // structured bindings, so that a member added to one of these structs
    // does not compile until it is written out too.
    constexpr int kEnsureVersion = 1;
    const auto& [fileName, tables, views, indexes, fileRounding] = decl;
    QStringList text{QString::number(kEnsureVersion),
                     QStringLiteral("F ") + fileName + u' ' + QString::number(int(fileRounding))};
    for (const Table& t : tables) {
        const auto& [tableName, fields, oneRow, firstRow] = t;
        text << QStringLiteral("T ") + tableName + u' ' + QString::number(int(oneRow));
        for (const Field& f : fields) {
            const auto& [fieldName, type, defaultValue, rounding] = f;
            // The column as ensure makes it, and what the declaration says of it.
            text << QStringLiteral("C ") + fieldName + u' ' + QString::number(int(type)) + u' ' +
                        valueText(defaultValue) + u' ' + QString::number(int(rounding)) + u' ' + columnDef(f);
        }
        for (const QVariant& v : firstRow)
            text << QStringLiteral("R ") + valueText(v);
        for (const auto& [name, sql] : moneyTriggers(t, roundedFields(decl, t)))
            text << sql;
    }
    for (const View& v : views) {
        const auto& [viewName, select] = v;
        text << QStringLiteral("V ") + viewName + u' ' + select;
    }
    for (const Index& ix : indexes) {
        const auto& [indexName, table, expression, unique] = ix;
        text << QStringLiteral("I ") + indexName + u' ' + table + u' ' + expression + u' ' + QString::number(int(unique));
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(text.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace schema
