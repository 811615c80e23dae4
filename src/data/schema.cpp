#include "schema.h"

#include "database.h"

namespace schema {
namespace {

using T = Type;

QList<Field> priceBands()
{
    QList<Field> f;
    for (const char* band : {"1a5", "6a10", "10a12", "12a14", "14a16", "16a18", "18a20", "20a22", "22a24",
                             "24a26", "26a28", "28a30", "30a32", "32a34", "34a36", "36a38", "38a40", "40a45",
                             "45a50", "50a"})
        f << Field{QString::fromLatin1(band), T::Money};
    return f;
}

QList<Field> feedSlots()
{
    return {
        {"Fecha", T::Date}, {"lote", T::Number}, {"animales", T::Integer},
        {"Alimento", T::Text}, {"cantidad", T::Number}, {"valor", T::Money},
        {"Ali02", T::Text}, {"cant02", T::Number}, {"val02", T::Money},
        {"Ali03", T::Text}, {"cant03", T::Number}, {"val03", T::Money},
        {"Ali04", T::Text}, {"can04", T::Number}, {"val04", T::Money},
        {"Ali05", T::Text}, {"can05", T::Number}, {"val05", T::Money},
        {"Ali06", T::Text}, {"cant06", T::Number}, {"val06", T::Money},
        {"Ali07", T::Text}, {"cant07", T::Number}, {"val07", T::Money},
    };
}

Table weighings(const QString& name)
{
    return {name, {{"Numero", T::Text}, {"Peso", T::Number}, {"Fecha", T::Date}}};
}

QList<File> makeFiles()
{
    QList<File> files;

    files << File{"actual.mdb",
                  {
                      {"Lotesb",
                       {{"Codigo", T::Integer},
                        {"archivo", T::Text},
                        {"NumeroCerdos", T::Number},
                        {"FechaInicia", T::Date},
                        {"Activo", T::YesNo}}},
                      {"Ultimo",
                       {{"ultimocodigo", T::Integer},
                        {"alimento", T::Integer},
                        {"droga", T::Integer},
                        {"empleado", T::Integer},
                        {"inventario", T::Integer},
                        {"semen", T::Integer}},
                       true,
                       {0, 0, 0, 0, 0, 0}},
                      {"deleted", {{"codigo", T::Integer}}},
                      {"Cerdas", {{"Numero", T::Text}, {"Lote", T::Text}, {"Archivo", T::Text}}},
                      {"Verracos", {{"Numero", T::Text}, {"Lote", T::Text}, {"Archivo", T::Text}}},
                      {"Empleados", {{"SalarioMensual", T::Money}, {"Horasmensual", T::Number}}},
                      {"precios", priceBands(), true, {}},
                  },
                  {
                      // The active lots; rid keeps the index's row order.
                      {"Activo", "SELECT rowid AS rid, * FROM Lotesb WHERE Activo <> 0"},
                  }};
    files << File{"alimentos.mdb", {{"Alimentos", {{"Nombre", T::Text}}}}, {}};
    files << File{"block.mdb", {}, {}};
    files << File{"cerdas.mdb", {weighings("pesos")}, {}};
    files << File{"configuracion.mdb",
                  {{"Configuracion",
                    {{"Camino para archivos", T::Text},
                     {"Compania", T::Text},
                     {"nit", T::Text},
                     {"telefono", T::Text},
                     {"direccion", T::Text},
                     {"ciudad", T::Text},
                     {"pais", T::Text},
                     {"iva", T::Text},
                     {"banco", T::Text},
                     {"diascerdas", T::Text}},
                    true,
                    {"", "", "", "", "", "", "", "", "", ""}}},
                  {}};
    files << File{"contab.mdb", {}, {}};
    files << File{"droga.mdb", {{"Drogas", {{"Nombre", T::Text}, {"Precio", T::Money}}}}, {}};
    files << File{"Indicelotes.mdb", {}, {}};
    files << File{"Inventario.mdb", {}, {}};
    files << File{"Lechones.mdb", {}, {}};
    files << File{"Lote.mdb",
                  {
                      {"Configuracion",
                       {{"Lote", T::Integer},
                        {"fechainicio", T::Date},
                        {"Nocerdos", T::Number},
                        {"costoxcerdo", T::Money},
                        {"pesolote", T::Number},
                        {"fuente", T::Text},
                        {"flete", T::Money},
                        {"manoO", T::Money},
                        {"Ubicacio", T::Text},
                        {"Espacio", T::Number},
                        {"temp", T::Number},
                        {"chups", T::Integer},
                        {"raza", T::Text},
                        {"comentarios", T::Memo},
                        {"verm", T::YesNo},
                        {"vermifugo", T::Text},
                        {"peste", T::YesNo},
                        {"vacuna", T::Text}},
                       true,
                       {0, QVariant(), 0, 0, 0, "", 0, 0, "", 0, 0, 0, "", " ", 0, "", 0, ""}},
                      {"Animales",
                       {{"Numero", T::Text},
                        {"Activo", T::YesNo, 1},  // an animal typed in by hand counts as active
                        {"PesoInicial", T::Number},
                        {"PrecioAnimal", T::Money},
                        {"FechaLlegada", T::Date},
                        {"Costoacum", T::Money},
                        {"PesoFinal", T::Number},
                        {"Precioventa", T::Money}}},
                      {"Alimxdia1", feedSlots()},
                      weighings("Pesos"),
                      {"Drogas",
                       {{"Codigo", T::Text},
                        {"Nombre", T::Text},
                        {"Cantidad", T::Number},
                        {"Costo", T::Money},
                        {"Motivo", T::Text},
                        {"Fecha", T::Date}}},
                      {"OtrosGastos",
                       {{"Descripcion", T::Text}, {"Cantidad", T::Number}, {"Valor", T::Money}, {"Fecha", T::Date}}},
                  },
                  {
                      {"AnimActivos",
                       "SELECT rowid AS rid, Numero, FechaLlegada, PesoInicial, PrecioAnimal FROM Animales "
                       "WHERE Activo <> 0"},
                  }};
    files << File{"Muertes.mdb",
                  {{"vendidos",
                    {{"Numero", T::Text},
                     {"fechaventa", T::Date},
                     {"precioventa", T::Money},
                     {"costoacumulado", T::Money},
                     {"factura", T::Text},
                     {"Pesoventa", T::Number},
                     {"Pesoinicial", T::Number}}}},
                  {}};
    files << File{"Notas.mdb", {{"notas", {{"Nombre", T::Text}, {"Nota", T::Memo}, {"Fecha", T::Date}}}}, {}};
    files << File{"temp.mdb", {}, {}};
    files << File{"verracos.mdb", {}, {}};
    // An animal's number is unique within its lot, compared without blanks around it.
    for (File& f : files)
        if (f.name == QLatin1String("Lote.mdb"))
            f.indexes << Index{"AnimalesNumero", "Animales", "trim(Numero)", true};
    return files;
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
