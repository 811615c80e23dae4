#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The four read-only listings of a catalogue table (tools, employees, feed
// stock, drug stock): one implementation, each listing told by its data.
namespace listings {

// What a grid cell shows of its row.
enum class Cell {
    Text,      // the field's text
    Money,     // the field's text in the money format
    Salary,    // the field's text in the total format
    Date,      // a stored date as shown, other text as it stands
    RowValue,  // the row value (the product of the listing's value fields) in the money format
};

struct Column {
    QString heading;
    QString field;
    Cell cell = Cell::Text;
};

// How a grid cell is printed.
enum class Print {
    Text,    // cut to its width
    Figure,  // right-aligned, printed whole when wider than its cell
    Date,    // a date as dd/MM/yy in a cell narrower than ten characters
};

struct PrintedCell {
    int column;  // grid column
    int width;
    int align;   // 0 left, 1 right
    Print kind = Print::Text;
    bool blankBefore = false;
};

struct Listing {
    QString window;        // the window's name
    QString caption;
    QString file;
    QString table;
    QString emptyMessage;  // shown when the table has no row
    QString countCaption;  // Label1
    QString totalCaption;  // Label3
    QList<Column> columns;
    QStringList valueFields;  // multiplied into each row's value, summed into the total
    bool yieldFirst = false;  // lets the window be drawn before it fills
    // The printed text.
    int rule = 0;
    QString title;  // with its leading blanks
    int dateBlanks = 0;
    QString heading1;
    QString heading2;
    QString countLine;
    QString totalLine;
    QList<PrintedCell> printed;
};

const Listing& herramientas();  // r_inventario
const Listing& empleados();     // r_listaempleados
const Listing& alimentos();     // r_alimentos
const Listing& drogas();        // r_invdrogas
const QList<const Listing*>& all();

// The money format of the price and value cells.
inline const QString kMoney = QStringLiteral("$#,####0.00;($#,##0)");
// The format of the total and of the salary cells.
inline const QString kTotal = QStringLiteral("$#,####0.##;($#,##0)");

// A field's text as a cell shows it: up to its first tab or line end.
QString cut(const QString& text);

// The listing gathered from its table, read in one query, in table order.
struct Sheet {
    QList<QStringList> cells;  // row 0 the headings, then one row a table row
    int count = 0;             // table rows
    double total = 0;          // the sum of the row values, unrounded
};
Sheet read(const QString& dataDir, const Listing& l);

QString countText(int count);
QString totalText(double total);

// The printed listing. rows are the grid's rows below the headings, as shown;
// count and total the texts of the two total boxes. Lines end in CR LF.
QString report(const QString& companyBlock, const QDate& today, const Listing& l, const QList<QStringList>& rows,
               const QString& count, const QString& total);

}  // namespace listings
