/*
 * Reads, checks and writes the rows of four catalogues, each described by one static Catalogue
 * that names its file, table, counter and fields. The row functions build their SQL from that
 * description, so a field added there is read, shown and written without further code. Box texts
 * travel as Texts: storedValue() turns them into field values on the way in and shownText() turns
 * them back. The check functions return a refusal that points at a box, for use before writing;
 * updateRow() and insertRow() test names and figures again and throw a Failure.
 */
#include "catalog.h"

#include "database.h"
#include "datadir.h"
#include "failure.h"
#include "dates.h"
#include "numbers.h"

#include <functional>

namespace supplies {
namespace {

using K = Kind;

// Each function keeps its connection in a local variable, so no file stays open between calls.
db::Connection openFile(const QString& dataDir, const QString& file)
{
    return db::Connection(datadir::file(dataDir, file));
}

QString quotedList(const QStringList& fields)
{
    // Quoting is needed because some field names contain blanks, such as "cantidad cebe".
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
    // Not reached from updateRow() or insertRow(), whose names come from boundFields() and so are
    // in the catalogue.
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

// No figure no farm can have is written: each figure field's text is empty
// or a number its kind holds.
void requireFigures(const Catalogue& c, const Texts& texts)
{
    // Only fields present in texts are tested, so an edit of one field is not refused for what
    // another already holds.
    for (const FieldBox& f : c.fields) {
        if (!f.figure || !texts.contains(f.field))
            continue;
        const QString text = texts.value(f.field);
        if (text.trimmed().isEmpty())
            continue;
        // The text must be a number as a whole before num::leading() takes its value; the range of
        // the kind is tested after that.
        if (!num::isNumber(text))
            throw Failure(f.refusal);
        num::require(num::leading(text), *f.figure, f.refusal);
    }
}

// No row of a catalogue whose rows must have a name is written without one:
// a new row, or a stored one whose name is given, with an empty name. As the
// windows' checks, a name of blanks is a name.
void requireName(const Catalogue& c, const Texts& texts, bool newRow)
{
    // An update that gives only "Precio" passes, as the stored name stays. A new row without a
    // "Nombre" entry is refused, because value() answers an empty text for a missing key.
    if (c.nameRefusal.isEmpty() || (!newRow && !texts.contains(c.nameField)))
        return;
    if (texts.value(c.nameField).isEmpty())
        throw Failure(c.nameRefusal);
}

}  // namespace

// Built on the first call and then shared, so the reference stays valid for the whole run. No
// nameRefusal is given, so a feed may be written without a name. The stock figure is kept in
// "Unidad", which is why that field carries the stock message.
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
            {"Unidad", "txtFields(11)", K::Text, num::Kind::Kilos, QStringLiteral("Existencia no válida")},
            {"Precio", "Text1", K::Number, num::Kind::Money, QStringLiteral("Precio no válido")},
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

// "Existencia" has kind Text and also a figure: it must be a number to be accepted, yet it is
// stored as typed. "Precio" is stored as a number.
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
                                 {"Precio", "Text1", K::Number, num::Kind::Money, QStringLiteral("Precio no válido")},
                                 {"Existencia", "txtFields(5)", K::Text, num::Kind::Kilos,
                                  QStringLiteral("Existencia no válida")},
                                 {"Dosisxkilo", "txtFields(6)"},
                                 {"ViaAdministracion", "txtFields(7)"},
                                 {"Marca", "txtFields(8)"},
                                 {"Proveedor", "txtFields(9)"},
                                 {"Psologia", "txtFields(10)"},
                                 {"Comentarios", "txtFields(11)"},
                                 {"VidaUtil", "txtFields(12)"},
                             },
                             QStringLiteral("Nombre"),
                             QStringLiteral("Nombre no válido")};
    return c;
}

// The messages repeat those of checkTool(), double blanks included. A change to one has to be made
// in the other if both are to show the same text.
const Catalogue& tools()
{
    static const Catalogue c{QStringLiteral("Inventario.mdb"),
                             QStringLiteral("Herramientas"),
                             QStringLiteral("inventario"),
                             {
                                 {"Codigo", "txtFields(0)", K::Number},
                                 {"Nombre", "txtFields(1)"},
                                 {"Cantidad", "txtFields(2)", K::Number, num::Kind::Kilos,
                                  QStringLiteral("Existencia Invalida")},
                                 {"ValorUnit", "txtFields(3)", K::Text, num::Kind::Money,
                                  QStringLiteral("Valor  Invalido")},
                                 {"Uso", "txtFields(4)"},
                                 {"ExistenciaMin", "txtFields(5)", K::Text, num::Kind::Kilos,
                                  QStringLiteral("Cantidad  Invalida")},
                                 {"Proveedor", "txtFields(6)"},
                             },
                             QStringLiteral("Nombre"),
                             QStringLiteral("Entre un nombre")};
    return c;
}

// "apellido" holds a date, so its text goes through the date conversions both ways. The table
// shares "actual.mdb" with Ultimo, the table of counters. "Horasmensual" carries no figure, so its
// range is tested in checkEmployee() and not on writing.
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
                                 {"SalarioMensual", "txtFields(6)", K::Number, num::Kind::Money,
                                  QStringLiteral("Salario mensual no válido")},
                                 {"Horasmensual", "txtFields(7)", K::Number},
                                 {"Funcion", "txtFields(8)"},
                                 {"Comentarios", "txtFields(9)"},
                                 {"Activo", "chkFields(10)", K::Check},
                             },
                             QStringLiteral("Nombre"),
                             QStringLiteral("Nombre no válido")};
    return c;
}

long long nextCode(const QString& dataDir, const QString& counter)
{
    db::Connection c = openFile(dataDir, QStringLiteral("actual.mdb"));
    // Reading the counter and writing it back belong to one transaction, so a failure between them
    // leaves the old value.
    db::Transaction tx(c);
    const auto row =
        c.firstRow(QStringLiteral("SELECT rowid AS rid, %1 AS v FROM Ultimo ORDER BY rowid LIMIT 1").arg(db::quote(counter)));
    // The fraction is cut before one is added: a stored 41 gives 42, 7.9 gives 8, and an empty
    // counter or a missing row gives 1.
    const long long n = static_cast<long long>(row ? num::of(row->value(QStringLiteral("v"))) : 0.0) + 1;
    // The update is tied to the rowid just read, so further rows of Ultimo stay as they are. An
    // empty table gets its first row here, with only this counter set.
    if (row)
        c.write(QStringLiteral("UPDATE Ultimo SET %1 = ? WHERE rowid = ?").arg(db::quote(counter)),
                {n, row->value(QStringLiteral("rid"))});
    else
        c.write(QStringLiteral("INSERT INTO Ultimo (%1) VALUES (?)").arg(db::quote(counter)), {n});
    // The code is handed out only after the commit; if the write throws, the caller gets none.
    tx.commit();
    return n;
}

QStringList names(const QString& dataDir, const Catalogue& c)
{
    db::Connection con = openFile(dataDir, c.file);
    QStringList out;
    // A row with a null name still adds an empty entry, so the list has one item per row and
    // positions match the table order.
    for (const QSqlRecord& r :
         con.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(db::quote(c.nameField), db::quote(c.table))))
        out << shownText(Kind::Text, r.value(0));
    return out;
}

std::optional<qint64> findByName(const QString& dataDir, const Catalogue& c, const QString& name, Match match)
{
    db::Connection con = openFile(dataDir, c.file);
    const QString field = db::quote(c.nameField);
    // Only the quoted field name goes into the SQL text; the name sought is bound as a value, so
    // quotes in it do no harm. Trimmed strips blanks on both sides of the comparison: a stored "
    // Maiz" is found by "Maiz ", which Exact would miss.
    const QString where = match == Match::Exact ? QStringLiteral("%1 = ?").arg(field)
                                                : QStringLiteral("trim(%1) = trim(?)").arg(field);
    // Names may repeat; the row with the lowest rowid is the one found.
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
    // The columns are selected in the order of c.fields, which lets the loop below pair value i
    // with field i.
    const auto row = con.firstRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quotedList(fields), db::quote(c.table)), {rowid});
    Texts t;
    // A rowid with no row answers an empty hash. A row that exists has an entry for every field,
    // even the null ones, so the caller can tell the two apart.
    if (!row)
        return t;
    for (int i = 0; i < c.fields.size(); ++i)
        t.insert(c.fields[i].field, shownText(c.fields[i].kind, row->value(i)));
    return t;
}

void updateRow(const QString& dataDir, const Catalogue& c, qint64 rowid, const Texts& texts)
{
    // Both tests come before the file is opened, so a refused edit changes nothing.
    requireName(c, texts, false);
    requireFigures(c, texts);
    const QStringList fields = boundFields(c, texts);
    // With no known field there would be nothing after SET, which is not valid SQL.
    if (fields.isEmpty())
        return;
    QStringList sets;
    QVariantList values;
    // One loop fills both lists, so the nth mark and the nth value belong to the same field.
    for (const QString& f : fields) {
        sets << db::quote(f) + QStringLiteral(" = ?");
        values << storedValue(kindOf(c, f), texts.value(f));
    }
    // The rowid goes last because its mark, in the WHERE clause, is the last in the statement.
    values << rowid;
    db::Connection con = openFile(dataDir, c.file);
    con.write(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(db::quote(c.table), sets.join(QStringLiteral(", "))),
              values);
}

qint64 insertRow(const QString& dataDir, const Catalogue& c, const Texts& texts)
{
    // Passing true makes a missing name count as an empty one, where updateRow() lets it pass.
    requireName(c, texts, true);
    requireFigures(c, texts);
    const QStringList fields = boundFields(c, texts);
    QStringList marks;
    QVariantList values;
    for (const QString& f : fields) {
        marks << QStringLiteral("?");
        values << storedValue(kindOf(c, f), texts.value(f));
    }
    db::Connection con = openFile(dataDir, c.file);
    db::Transaction tx(con);
    // SQL has no INSERT with empty lists, hence DEFAULT VALUES. Only a catalogue without a
    // nameRefusal gets this far with no fields; for the others requireName() has already thrown.
    if (fields.isEmpty())
        con.write(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quote(c.table)));
    else
        con.write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quote(c.table), quotedList(fields), marks.join(QStringLiteral(", "))),
                  values);
    // SQLite keeps the last rowid per connection, so it has to be asked on con, right after the
    // insert.
    const qint64 rid = con.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    tx.commit();
    return rid;
}

// The counter in Ultimo is not touched, so the code of a deleted row does not come free.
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
        // An empty box is stored as null and not as 0, so the field shows empty again when read
        // back.
        if (text.isEmpty())
            return QVariant();
        if (num::isNumber(text))
            return num::leading(text);
        return text;  // kept as typed, read as 0 by every reader
    case Kind::Date:
        // An empty date is stored as an empty text, unlike an empty number, which becomes null.
        return text.isEmpty() ? QVariant(QString()) : QVariant(dates::storeText(text));
    case Kind::Check:
        // Only the exact text "1" counts as ticked; an empty text is stored as 0.
        return text == QLatin1String("1") ? 1 : 0;
    }
    return text;
}

QString shownText(Kind kind, const QVariant& v)
{
    // This comes before the null test because a check box needs "0" or "1" even for an empty
    // field. Any value other than zero reads as ticked, so a stored -1 shows as "1" and is written
    // back as 1.
    if (kind == Kind::Check)
        return num::of(v) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (!v.isValid() || v.isNull())
        return {};
    if (kind == Kind::Date)
        return dates::showText(v);
    return num::shown(v);
}

std::optional<Refusal> checkFigures(const Catalogue& c, const Texts& t)
{
    for (const FieldBox& f : c.fields) {
        if (!f.figure || !t.contains(f.field))
            continue;
        const QString text = t.value(f.field);
        // Empty and blank texts pass, as they do in requireFigures(), so a row may be left without
        // a figure.
        if (!text.trimmed().isEmpty() && !num::figure(text, *f.figure))
            return Refusal{f.refusal, f.box};
    }
    return std::nullopt;
}

namespace {

// A field given in t whose text fails the test.
bool fieldFails(const Texts& t, const char* field, const std::function<bool(const QString&)>& pass)
{
    const QString f = QString::fromLatin1(field);
    // A field missing from t does not fail, whatever the test. One that is present but empty is
    // handed to the test, without the exception for empty texts that checkFigures() makes.
    return t.contains(f) && !pass(t.value(f));
}

bool filledIn(const QString& text) { return !text.isEmpty(); }

std::function<bool(const QString&)> figureTest(num::Kind kind)
{
    // The kind is captured by value, since the test is used after this function has returned.
    return [kind](const QString& text) { return num::figure(text, kind).has_value(); };
}

}  // namespace

// The order of the tests decides which message the user sees first when several fields are wrong.
// The box names must stay equal to those in drugs(), as each refusal points at the control to
// correct.
std::optional<Refusal> checkDrug(const Texts& t)
{
    if (fieldFails(t, "Nombre", filledIn))
        return Refusal{QStringLiteral("Nombre no válido"), QStringLiteral("txtFields(1)")};
    if (fieldFails(t, "Unidad", filledIn))
        return Refusal{QStringLiteral("Unidad no válida"), QStringLiteral("txtFields(4)")};
    if (fieldFails(t, "Precio", figureTest(num::Kind::Money)))
        return Refusal{QStringLiteral("Precio no válido"), QStringLiteral("Text1")};
    if (fieldFails(t, "Existencia", figureTest(num::Kind::Kilos)))
        return Refusal{QStringLiteral("Existencia no válida"), QStringLiteral("txtFields(5)")};
    return std::nullopt;
}

// Goes through the fields in the order of tools(), whose box names it repeats. "Uso" and
// "Proveedor" are free text and are not tested.
std::optional<Refusal> checkTool(const Texts& t)
{
    if (fieldFails(t, "Nombre", filledIn))
        return Refusal{QStringLiteral("Entre un nombre"), QStringLiteral("txtFields(1)")};
    if (fieldFails(t, "Cantidad", figureTest(num::Kind::Kilos)))
        return Refusal{QStringLiteral("Existencia Invalida"), QStringLiteral("txtFields(2)")};
    if (fieldFails(t, "ValorUnit", figureTest(num::Kind::Money)))
        return Refusal{QStringLiteral("Valor  Invalido"), QStringLiteral("txtFields(3)")};
    if (fieldFails(t, "ExistenciaMin", figureTest(num::Kind::Kilos)))
        return Refusal{QStringLiteral("Cantidad  Invalida"), QStringLiteral("txtFields(5)")};
    return std::nullopt;
}

std::optional<Refusal> checkEmployee(const Texts& t)
{
    if (fieldFails(t, "Nombre", filledIn))
        return Refusal{QStringLiteral("Nombre no válido"), QStringLiteral("txtFields(1)")};
    if (fieldFails(t, "apellido", [](const QString& d) { return dates::isDate(d); }))
        return Refusal{QStringLiteral("Fecha no válida"), QStringLiteral("txtFields(2)")};
    if (fieldFails(t, "SalarioMensual", figureTest(num::Kind::Money)))
        return Refusal{QStringLiteral("Salario mensual no válido"), QStringLiteral("txtFields(6)")};
    // This field is read directly below, so its absence has to be handled here; fieldFails() does
    // that for the others.
    if (!t.contains(QStringLiteral("Horasmensual")))
        return std::nullopt;
    const QString days = t.value("Horasmensual");
    // Text that is no number gets its own message, apart from the one for a number out of range.
    if (!num::isNumber(days))
        return Refusal{QStringLiteral("Días de trabajo al mes no validos"), QStringLiteral("txtFields(7)")};
    const double d = num::leading(days);
    // Both limits are allowed and so are fractions: 1, 30.5 and 31 pass, while 0.5 and 32 are
    // refused. Despite the field's name, the value is checked as days in a month.
    if (d < 1 || d > 31)
        return Refusal{QStringLiteral("Entre una cantidad de dias de trabajo entre 1 y 31"), QStringLiteral("txtFields(7)")};
    return std::nullopt;
}

}  // namespace supplies
