#include "schema.h"

#include "database.h"
#include "files/files.h"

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

void ensure(const QString& path, const File& decl)
{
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
            c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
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
                                 .toInt() > 0)
            continue;
        c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), db::quote(ix.name), db::quote(ix.table),
                        ix.expression));
    }
    tx.commit();
}

}  // namespace schema
