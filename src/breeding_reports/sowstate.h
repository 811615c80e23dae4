#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The sows in one state of their cycle (gestation, rest, lactation): one row
// a sow with figures from her own card, their count and their printout. The
// three lists share one design; what differs is held in a Kind.
namespace sowstate {

// One column of a list beyond the first four.
struct Column {
    QString caption;   // the grid's heading
    QString field;     // the card field it shows; empty for the expected farrowing
    bool date = false;
    int width = 0;     // printed width, right-aligned
};

struct Kind {
    QString name;          // the window's given name
    QString caption;       // the window's caption
    QString state;         // the `Cerdas.Estado` listed, compared exactly
    QString emptyMessage;  // told when no sow is registered at all
    QString title;         // the printout's title line
    QString heading1, heading2;
    QList<Column> columns; // columns 4 to 8
    bool piglets = false;  // also totals the piglets nursed
    QString totalLabel;    // the printout's sow total label
    bool tips = false;     // the buttons carry tool tips
};

// The three lists, in menu order.
const QList<Kind>& kinds();
// The list of a given name; null when there is none.
const Kind* kind(const QString& name);
// The nine grid headings of a list.
QStringList headings(const Kind& kind);

using Row = QStringList;

struct List {
    bool noSows = false;     // `Cerdas` has no row at all: nothing else is filled
    QList<Row> rows;         // the listed sows in register order
    double piglets = 0;      // the sum of the listed sows' `NoLechones`
    QString count;           // the number of rows after one blank
    QString pigletCount;     // the piglet total after one blank
};

// A count as the totals show it: one blank, then the digits.
QString count(double value);

// The sows whose `Estado` equals the kind's state exactly, each with the cells
// of her card. A sow whose own file is missing or unreadable is listed with
// empty cells beyond her code. Throws Failure when the register cannot be read.
List build(const QString& dataDir, const Kind& kind);

// The printed list, lines ended by CR LF.
QString report(const Kind& kind, const QDate& today, const QList<Row>& rows, const QString& count,
               const QString& pigletCount);

}  // namespace sowstate
