#include "catalog.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "numbers.h"

namespace supplies {
namespace {

using K = Kind;

db::Connection openFile(const QString& dataDir, const QString& file)
{
    return db::Connection(datadir::file(dataDir, file));
}

QString quotedList(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::quote(f);
    return quoted.join(QStringLiteral(", "));
}

Kind kindOf(const Catalogue& c, const QString& field)
{
    for (const FieldBox& f : c.fields)
        if (f.field == field)
            return f.kind;
    return Kind::Text;
}

// The fields of texts that the catalogue binds, in the catalogue's order.
QStringList boundFields(const Catalogue& c, const Texts& texts)
{
    QStringList out;
    for (const FieldBox& f : c.fields)
        if (texts.contains(f.field))
            out << f.field;
    return out;
}

}  // namespace

const Catalogue& feeds()
{
    static const Catalogue c{
        QStringLiteral("alimentos.mdb"),
        QStringLiteral("Alimentos"),
        QStringLiteral("alimento"),
        {
            {"Codigo", "txtFields(1)", K::Number},
            {"Nombre", "txtFields(0)"},
            {"Descripcion del alimento", "txtFields(7)"},
            {"Fabricante", "txtFields(8)"},
            {"Presentacion", "txtFields(9)"},
            {"Unidades por presentacion", "txtFields(10)"},
            {"Unidad", "txtFields(11)"},
            {"Precio", "Text1", K::Number},
            {"Proveedor", "txtFields(2)"},
            {"Telefono", "txtFields(3)"},
            {"Direccion", "txtFields(4)"},
            {"Ciudad", "txtFields(5)"},
            {"Fax", "txtFields(6)"},
            {"proteina", "txtFields(12)"},
            {"grasa", "txtFields(13)"},
            {"humedad", "txtFields(14)"},
            {"cenizas", "txtFields(15)"},
            {"fibra", "txtFields(16)"},
            {"cantidadlevante", "txtFields(17)"},
            {"cantidadengorde", "txtFields(18)"},
            {"cantidad cebe", "txtFields(19)"},
            {"cantidad gestacion", "txtFields(20)"},
            {"cantidad cria", "txtFields(21)"},
        }};
    return c;
}

const Catalogue& drugs()
{
    static const Catalogue c{QStringLiteral("droga.mdb"),
                             QStringLiteral("Drogas"),
                             QStringLiteral("droga"),
                             {
                                 {"Codigo", "txtFields(0)", K::Number},
                                 {"Nombre", "txtFields(1)"},
                                 {"Descripcion", "txtFields(2)"},
                                 {"Unidadxprese", "txtFields(3)"},
                                 {"Unidad", "txtFields(4)"},
                                 {"Precio", "Text1", K::Number},
                                 {"Existencia", "txtFields(5)"},
                                 {"Dosisxkilo", "txtFields(6)"},
                                 {"ViaAdministracion", "txtFields(7)"},
                                 {"Marca", "txtFields(8)"},
                                 {"Proveedor", "txtFields(9)"},
                                 {"Psologia", "txtFields(10)"},
                                 {"Comentarios", "txtFields(11)"},
                                 {"VidaUtil", "txtFields(12)"},
                             }};
    return c;
}

const Catalogue& tools()
{
    static const Catalogue c{QStringLiteral("Inventario.mdb"),
                             QStringLiteral("Herramientas"),
                             QStringLiteral("inventario"),
                             {
                                 {"Codigo", "txtFields(0)", K::Number},
                                 {"Nombre", "txtFields(1)"},
                                 {"Cantidad", "txtFields(2)", K::Number},
                                 {"ValorUnit", "txtFields(3)"},
                                 {"Uso", "txtFields(4)"},
                                 {"ExistenciaMin", "txtFields(5)"},
                                 {"Proveedor", "txtFields(6)"},
                             }};
    return c;
}

const Catalogue& employees()
{
    static const Catalogue c{QStringLiteral("actual.mdb"),
                             QStringLiteral("Empleados"),
                             QStringLiteral("empleado"),
                             {
                                 {"Codigo", "txtFields(0)", K::Number},
                                 {"Nombre", "txtFields(1)"},
                                 {"apellido", "txtFields(2)", K::Date},
                                 {"Telefono", "txtFields(3)"},
                                 {"Direccion", "txtFields(4)"},
                                 {"Cedula", "txtFields(5)"},
                                 {"SalarioMensual", "txtFields(6)", K::Number},
                                 {"Horasmensual", "txtFields(7)", K::Number},
                                 {"Funcion", "txtFields(8)"},
                                 {"Comentarios", "txtFields(9)"},
                                 {"Activo", "chkFields(10)", K::Check},
                             }};
    return c;
}

long long nextCode(const QString& dataDir, const QString& counter)
{
    db::Connection c = openFile(dataDir, QStringLiteral("actual.mdb"));
    db::Transaction tx(c);
    const auto row =
        c.firstRow(QStringLiteral("SELECT rowid AS rid, %1 AS v FROM Ultimo ORDER BY rowid LIMIT 1").arg(db::quote(counter)));
    const long long n = static_cast<long long>(row ? num::of(row->value(QStringLiteral("v"))) : 0.0) + 1;
    if (row)
        c.write(QStringLiteral("UPDATE Ultimo SET %1 = ? WHERE rowid = ?").arg(db::quote(counter)),
                {n, row->value(QStringLiteral("rid"))});
    else
        c.write(QStringLiteral("INSERT INTO Ultimo (%1) VALUES (?)").arg(db::quote(counter)), {n});
    tx.commit();
    return n;
}

QStringList names(const QString& dataDir, const Catalogue& c)
{
    db::Connection con = openFile(dataDir, c.file);
    QStringList out;
    for (const QSqlRecord& r :
         con.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(db::quote(c.nameField), db::quote(c.table))))
        out << shownText(Kind::Text, r.value(0));
    return out;
}

std::optional<qint64> findByName(const QString& dataDir, const Catalogue& c, const QString& name, Match match)
{
    db::Connection con = openFile(dataDir, c.file);
    const QString field = db::quote(c.nameField);
    const QString where = match == Match::Exact ? QStringLiteral("%1 = ?").arg(field)
                                                : QStringLiteral("trim(%1) = trim(?)").arg(field);
    const QVariant rid = con.value(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1").arg(db::quote(c.table), where), {name});
    if (!rid.isValid() || rid.isNull())
        return std::nullopt;
    return rid.toLongLong();
}

Texts readRow(const QString& dataDir, const Catalogue& c, qint64 rowid)
{
    db::Connection con = openFile(dataDir, c.file);
    QStringList fields;
    for (const FieldBox& f : c.fields)
        fields << f.field;
    const auto row = con.firstRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quotedList(fields), db::quote(c.table)), {rowid});
    Texts t;
    if (!row)
        return t;
    for (int i = 0; i < c.fields.size(); ++i)
        t.insert(c.fields[i].field, shownText(c.fields[i].kind, row->value(i)));
    return t;
}

void updateRow(const QString& dataDir, const Catalogue& c, qint64 rowid, const Texts& texts)
{
    const QStringList fields = boundFields(c, texts);
    if (fields.isEmpty())
        return;
    QStringList sets;
    QVariantList values;
    for (const QString& f : fields) {
        sets << db::quote(f) + QStringLiteral(" = ?");
        values << storedValue(kindOf(c, f), texts.value(f));
    }
    values << rowid;
    db::Connection con = openFile(dataDir, c.file);
    con.write(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(db::quote(c.table), sets.join(QStringLiteral(", "))),
              values);
}

qint64 insertRow(const QString& dataDir, const Catalogue& c, const Texts& texts)
{
    const QStringList fields = boundFields(c, texts);
    QStringList marks;
    QVariantList values;
    for (const QString& f : fields) {
        marks << QStringLiteral("?");
        values << storedValue(kindOf(c, f), texts.value(f));
    }
    db::Connection con = openFile(dataDir, c.file);
    db::Transaction tx(con);
    if (fields.isEmpty())
        con.write(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quote(c.table)));
    else
        con.write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quote(c.table), quotedList(fields), marks.join(QStringLiteral(", "))),
                  values);
    const qint64 rid = con.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    tx.commit();
    return rid;
}

void deleteRow(const QString& dataDir, const Catalogue& c, qint64 rowid)
{
    db::Connection con = openFile(dataDir, c.file);
    con.write(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::quote(c.table)), {rowid});
}

QVariant storedValue(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Number:
        if (text.isEmpty())
            return QVariant();
        if (num::isNumber(text))
            return num::leading(text);
        return text;  // kept as typed, read as 0 by every reader
    case Kind::Date:
        return text.isEmpty() ? QVariant(QString()) : QVariant(dates::storeText(text));
    case Kind::Check:
        return text == QLatin1String("1") ? 1 : 0;
    }
    return text;
}

QString shownText(Kind kind, const QVariant& v)
{
    if (kind == Kind::Check)
        return num::of(v) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (!v.isValid() || v.isNull())
        return {};
    if (kind == Kind::Date)
        return dates::showText(v);
    return num::shown(v);
}

std::optional<Refusal> checkDrug(const Texts& t)
{
    if (t.value("Nombre").isEmpty())
        return Refusal{QStringLiteral("Nombre no válido"), QStringLiteral("txtFields(1)")};
    if (t.value("Unidad").isEmpty())
        return Refusal{QStringLiteral("Unidad no válida"), QStringLiteral("txtFields(4)")};
    if (!num::figure(t.value("Precio"), num::Kind::Money))
        return Refusal{QStringLiteral("Precio no válido"), QStringLiteral("Text1")};
    if (!num::figure(t.value("Existencia"), num::Kind::Kilos))
        return Refusal{QStringLiteral("Existencia no válida"), QStringLiteral("txtFields(5)")};
    return std::nullopt;
}

std::optional<Refusal> checkTool(const Texts& t)
{
    if (t.value("Nombre").isEmpty())
        return Refusal{QStringLiteral("Entre un nombre"), QStringLiteral("txtFields(1)")};
    if (!num::figure(t.value("Cantidad"), num::Kind::Kilos))
        return Refusal{QStringLiteral("Existencia Invalida"), QStringLiteral("txtFields(2)")};
    if (!num::figure(t.value("ValorUnit"), num::Kind::Money))
        return Refusal{QStringLiteral("Valor  Invalido"), QStringLiteral("txtFields(3)")};
    if (!num::figure(t.value("ExistenciaMin"), num::Kind::Kilos))
        return Refusal{QStringLiteral("Cantidad  Invalida"), QStringLiteral("txtFields(5)")};
    return std::nullopt;
}

std::optional<Refusal> checkEmployee(const Texts& t)
{
    if (t.value("Nombre").isEmpty())
        return Refusal{QStringLiteral("Nombre no válido"), QStringLiteral("txtFields(1)")};
    if (!dates::isDate(t.value("apellido")))
        return Refusal{QStringLiteral("Fecha no válida"), QStringLiteral("txtFields(2)")};
    if (!num::figure(t.value("SalarioMensual"), num::Kind::Money))
        return Refusal{QStringLiteral("Salario mensual no válido"), QStringLiteral("txtFields(6)")};
    const QString days = t.value("Horasmensual");
    if (!num::isNumber(days))
        return Refusal{QStringLiteral("Días de trabajo al mes no validos"), QStringLiteral("txtFields(7)")};
    const double d = num::leading(days);
    if (d < 1 || d > 31)
        return Refusal{QStringLiteral("Entre una cantidad de dias de trabajo entre 1 y 31"), QStringLiteral("txtFields(7)")};
    return std::nullopt;
}

}  // namespace supplies
