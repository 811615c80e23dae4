/*
 * Describes four catalogue listings as data and turns any of them into window cells or a printed
 * report. A Listing names its file, table, columns, value fields and print layout; read() runs one
 * query from it and answers a Sheet with the headings, the formatted rows, their count and their
 * summed value. The window shows that sheet, then hands its grid texts back to report(), so the
 * paper repeats what was on screen without reading the table again. Printed cells point at columns
 * by position, so the two lists must be changed together.
 */
#include "listados.h"

#include "calc_sql.h"
#include "database.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "paths.h"
#include "textcells.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace listings {
namespace {

const QString kEol = QStringLiteral("\r\n");

// A heading line of words starting at the given columns (counted from 1),
// padded with blanks to `width` when that is longer.
QString words(std::initializer_list<std::pair<int, const char*>> at, int width = 0)
{
    // Each word is placed by first padding the line to the column before it: "COD" at 1 is padded
    // to 8 characters, so "DESCRIPCION" at 9 starts in the ninth. Columns must ascend with room
    // between them, as padding does not shorten a line that is already too long.
    QString line;
    for (const auto& [column, word] : at) {
        line = line.leftJustified(column - 1, u' ');
        line += QString::fromUtf8(word);
    }
    return line.leftJustified(width, u' ');
}

QString blanks(int n) { return QString(n, u' '); }

QString toolHeading() { return words({{1, "COD"}, {9, "DESCRIPCION"}, {30, "EXISTENCIA"}, {43, "VALOR"}, {57, "VALOR"}, {69, "USO"}}); }

// The printed cells of a stock listing: code, name, stock, unit and total
// value, and with `lastText` a sixth column of text cut at the line's end.
QList<PrintedCell> stockCells(bool lastText)
{
    // The first number is the position of the cell in the listing's columns, the second its width,
    // the third whether a blank goes before it. A listing using these cells must therefore keep
    // code, name, stock, unit value and total value as its first five columns, in that order.
    QList<PrintedCell> cells{
        {0, 8, 0}, {1, 20, 0}, {2, 8, 1, Print::Figure}, {3, 14, 1, Print::Figure}, {4, 14, 1, Print::Figure}};
    if (lastText)
        cells << PrintedCell{5, 14, 0, Print::Text, true};
    return cells;
}

}  // namespace

const Listing& herramientas()
{
    // Static because Listado keeps a reference to the listing, not a copy. A row's value is
    // Cantidad times ValorUnit, shown in the column that has no field of its own.
    static const Listing l{
        QStringLiteral("r_inventario"),
        QStringLiteral("Listado de inventario"),
        QStringLiteral("Inventario.mdb"),
        QStringLiteral("Herramientas"),
        QStringLiteral("No existen items en el inventario"),
        QStringLiteral("Total Items:"),
        QStringLiteral("Costo total:"),
        {{"Codigo", "Codigo"},
         {"Nombre", "Nombre"},
         {"Cantidad", "Cantidad"},
         {"Valor Unitario", "ValorUnit", Cell::Money},
         {"Valor Total", {}, Cell::RowValue},
         {"Uso", "Uso"},
         {"Existencia Minima", "ExistenciaMin"},
         {"Proveedor", "Proveedor"}},
        {QStringLiteral("Cantidad"), QStringLiteral("ValorUnit")},
        false,
        83,
        blanks(30) + QStringLiteral("INVENTARIO DE HERRAMIENTAS"),
        40,
        toolHeading(),
        words({{42, "UNITARIO"}, {57, "TOTAL"}}),
        QStringLiteral("Total Items    :"),
        QStringLiteral("Total Costo    :"),
        stockCells(true),
    };
    return l;
}

const Listing& empleados()
{
    // The only value field is the salary, so the total is the plain sum of salaries. The entry
    // date is read from the field apellido. Printing starts at column 1, which leaves the code on
    // screen only.
    static const Listing l{
        QStringLiteral("r_listaempleados"),
        QStringLiteral("Listado de empleados"),
        QStringLiteral("actual.mdb"),
        QStringLiteral("Empleados"),
        QStringLiteral("No existen empleados registrados"),
        QStringLiteral("Total Empleados:"),
        QStringLiteral("Total sueldos:"),
        {{"Codigo", "Codigo"},
         {"Nombre", "Nombre"},
         {"Fecha Ingreso", "apellido", Cell::Date},
         {"Telefono", "Telefono"},
         {"Direccion", "Direccion"},
         {QStringLiteral("Cédula"), "Cedula"},
         {"Salario Mensual", "SalarioMensual", Cell::Salary},
         {"Horas Mensuales", "Horasmensual"},
         {"Funcion", "Funcion"}},
        {QStringLiteral("SalarioMensual")},
        false,
        76,
        blanks(30) + QStringLiteral("LISTADO DE EMPLEADOS"),
        36,
        words({{1, "NOMBRE"}, {22, "FECHA"}, {31, "TELEFONO"}, {43, "DIRECCION"}, {54, "CEDULA"}, {66, "SALARIO"}}),
        words({{22, "INGRESO"}}),
        QStringLiteral("Total Empleados :"),
        QStringLiteral("Total Salarios  :"),
        // The telephone and the identity number are printed whole, as figures;
        // the entry date as dd/MM/yy, so that the day is never cut off.
        {{1, 20, 0},
         {2, 8, 1, Print::Date},
         {3, 10, 1, Print::Figure},
         {4, 12, 1},
         {5, 10, 1, Print::Figure},
         {6, 14, 1, Print::Figure}},
    };
    return l;
}

const Listing& alimentos()
{
    // The stock of a feed is held in the field Unidad, which is why it is shown as Existencia and
    // multiplied by Precio.
    static const Listing l{
        QStringLiteral("r_alimentos"),
        QStringLiteral("Listado de inventario de alimentos"),
        QStringLiteral("alimentos.mdb"),
        QStringLiteral("Alimentos"),
        QStringLiteral("No existen items en el inventario"),
        QStringLiteral("Total Items:"),
        QStringLiteral("Costo total:"),
        {{"Codigo", "Codigo"},
         {"Nombre", "Nombre"},
         {"Existencia", "Unidad"},
         {"Valor Unitario", "Precio", Cell::Money},
         {"Valor Total", {}, Cell::RowValue},
         {"Proveedor", "Proveedor"},
         {"Telefono", "Telefono"},
         {QStringLiteral("Descripción"), "Descripcion del alimento"}},
        {QStringLiteral("Precio"), QStringLiteral("Unidad")},
        false,
        83,
        blanks(32) + QStringLiteral("INVENTARIO DE ALIMENTOS"),
        40,
        words({{1, "COD"}, {9, "DESCRIPCION"}, {31, "EXISTENCIA"}, {44, "VALOR"}, {58, "VALOR"}, {70, "PROVEEDOR"}}),
        words({{43, "UNITARIO"}, {58, "TOTAL"}}),
        QStringLiteral("Total Items    :"),
        QStringLiteral("Total Costo    :"),
        stockCells(true),
    };
    return l;
}

const Listing& drogas()
{
    // Here the stock is Existencia, and Unidad is only shown as text. This is the one listing with
    // yieldFirst set, so its window is drawn before the table is read. Without a sixth printed
    // cell, the unit stays off the paper.
    static const Listing l{
        QStringLiteral("r_invdrogas"),
        QStringLiteral("Inventario de drogas"),
        QStringLiteral("droga.mdb"),
        QStringLiteral("Drogas"),
        QStringLiteral("No existen items en el inventario"),
        QStringLiteral("Total Items:"),
        QStringLiteral("Costo total:"),
        {{"Codigo", "Codigo"},
         {"Nombre", "Nombre"},
         {"Existencia", "Existencia"},
         {"Valor Unitario", "precio", Cell::Money},
         {"Valor total", {}, Cell::RowValue},
         {"Unidad", "Unidad"},
         {"Proveedor", "Proveedor"},
         {"Psologia", "Psologia"}},
        {QStringLiteral("precio"), QStringLiteral("Existencia")},
        true,
        66,
        blanks(18) + QStringLiteral("INVENTARIO DE DROGAS"),
        26,
        words({{1, "COD"}, {9, "DESCRIPCION"}, {31, "EXISTENCIA"}, {44, "VALOR"}, {58, "VALOR"}}, 68),
        words({{43, "UNITARIO"}, {58, "TOTAL"}}),
        QStringLiteral("Total Items    :"),
        QStringLiteral("Total Costo    :"),
        stockCells(false),
    };
    return l;
}

const QList<const Listing*>& all()
{
    static const QList<const Listing*> l{&herramientas(), &empleados(), &alimentos(), &drogas()};
    return l;
}

// Keeps the text before the first tab or line break, so that a cell stays on one line:
// "Pala\r\nnueva" gives "Pala".
QString cut(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\t\\r\\n]")));
    return end < 0 ? text : text.left(end);
}

Sheet read(const QString& dataDir, const Listing& l)
{
    // The fields each row needs, every one read once: the columns' and the row value's.
    QStringList fields;
    for (const Column& c : l.columns)
        if (!c.field.isEmpty() && !fields.contains(c.field, Qt::CaseInsensitive))
            fields << c.field;
    for (const QString& f : l.valueFields)
        if (!fields.contains(f, Qt::CaseInsensitive))
            fields << f;
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::quote(f);
    // Finds a field's position in the query, blind to case because the list above dropped names
    // differing only in case. The -1 is not reached for the listing's own fields, since each was
    // put in the list.
    const auto at = [&](const QString& f) {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(f, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };

    Sheet s;
    QStringList headings;
    for (const Column& c : l.columns)
        headings << c.heading;
    // The headings take index 0, so data rows run from 1 to count, as Listado::fill reads them.
    s.cells << headings;

    db::Connection c(paths::resolve(paths::join(dataDir, l.file)));
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(u','), db::quote(l.table)));
    while (q.next()) {
        // Starts at 1 because the value is a product: 3 units at 2.5 give 7.5, and a single field
        // gives itself.
        double value = 1;
        for (const QString& f : l.valueFields)
            value *= num::of(q.value(at(f)));
        // The unformatted product is summed, so the total does not pick up rounding from the cells
        // shown.
        s.total += value;
        QStringList row;
        for (const Column& col : l.columns) {
            const QVariant v = col.field.isEmpty() ? QVariant() : q.value(at(col.field));
            const QString text = Calc::sql::textOf(v);
            // Each case adds exactly one cell, which keeps the row in step with the headings and
            // with the positions used for printing.
            switch (col.cell) {
            case Cell::Text:
                row << cut(text);
                break;
            case Cell::Money:
                row << cut(fmt::formatText(text, kMoney));
                break;
            case Cell::Salary:
                row << cut(fmt::formatText(text, kTotal));
                break;
            case Cell::Date:
                row << cut(dates::showText(v));
                break;
            case Cell::RowValue:
                row << fmt::format(value, kMoney);
                break;
            }
        }
        s.cells << row;
        ++s.count;
    }
    return s;
}

QString countText(int count) { return QString::number(count); }

QString totalText(double total) { return fmt::format(total, kTotal); }

// Rows come without the heading row, and count and total as ready text, since the window passes
// what it displays.
QString report(const QString& companyBlock, const QDate& today, const Listing& l, const QList<QStringList>& rows,
               const QString& count, const QString& total)
{
    const QString rule(l.rule, u'_');
    QString t = companyBlock;
    t += rule + kEol + kEol;
    t += l.title + kEol;
    t += blanks(l.dateBlanks) + dates::show(today) + kEol;
    t += rule + kEol + kEol;
    t += l.heading1 + kEol;
    t += l.heading2 + kEol;
    t += rule + kEol;
    for (const QStringList& row : rows) {
        Calc::Linea line;
        for (const PrintedCell& p : l.printed) {
            // A position beyond the row gives an empty text rather than failing, so a short row
            // still prints its line.
            const QString cell = cut(row.value(p.column));
            if (p.blankBefore)
                line.literal(QStringLiteral(" "));
            switch (p.kind) {
            case Print::Text:
                line.texto(cell, p.width, p.align);
                break;
            case Print::Figure:
                line.cifra(cell, p.width);
                break;
            case Print::Date:
                line.fecha(cell, p.width, p.align);
                break;
            }
        }
        t += line.text() + kEol;
    }
    t += rule + kEol + kEol;
    // The number follows the label directly: 12 items print as "Total Items    :12".
    t += l.countLine + count + kEol;
    t += l.totalLine + total + kEol;
    t += rule + kEol;
    return t;
}

}  // namespace listings
