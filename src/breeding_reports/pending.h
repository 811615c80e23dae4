#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The lists of piglets still waiting for one routine task (castration,
// deworming, marking, teeth clipping, tail docking): for every sow nursing a
// litter, her piglets whose flag for that task is False.
namespace pending {

// One list of the family: the window's given name, its caption, the flag
// field of `lechones` it tests and the title line of its printout.
struct Member {
    QString name;
    QString caption;
    QString flag;
    QString title;
};

// The five lists, in menu order.
const QList<Member>& members();
// The list of every piglet the nursing sows nurse, no task tested (its flag
// is empty); built by the same window.
const Member& available();
// The member of a given name; null when there is none.
const Member* member(const QString& name);

// The grid's headings, one a column.
const QStringList& headings();

// One listed piglet as the grid shows it: Número, Cerda, Parto, Edad, Ciclo,
// Peso Nacimiento, Peso Actual, Costo Inicial, Sexo.
using Row = QStringList;

struct List {
    bool noSows = false;   // `Cerdas` has no row at all: nothing else is filled
    QList<Row> rows;       // sows in register order, each one's piglets in litter order
    double cost = 0;       // the sum of the listed piglets' costs, an empty cost counting as 0
    QString count;         // how many rows, as plain digits
    QString costText;      // the cost total in the money format
    QStringList missing;   // codes of nursing sows whose own file could not be read
    double nursed = 0;     // the sum of the read sows' `NoLechones`, when every piglet is listed
};

// The list of the piglets of every sow in "Lactancia" whose `flag` is False
// (True and an empty flag are not listed), their age counted up to `today`.
// A nursing sow whose own file is missing or cannot be read is skipped and
// named in `missing`. With an empty `flag` every piglet is listed, the count
// is the sum of the nursing sows' `NoLechones` (an empty one counting 0; never
// fewer than the rows listed) and the list is made up to that count with
// empty rows. Throws Failure when the register cannot be read.
List build(const QString& dataDir, const QString& flag, const QDate& today);

// A cost as the list shows it: "$2,500.", "$12.5", "($6)".
QString money(double value);

// The printed list: the company block, the title line, the day, the column
// headings, one line a row of cells and the two totals, lines ended by CR LF.
// A cell too wide for its column prints whole (the piglet number keeps its
// first characters), so that no code or figure turns into another.
QString report(const QString& title, const QDate& today, const QList<Row>& rows, const QString& count,
               const QString& costText);

}  // namespace pending
