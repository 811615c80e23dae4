#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The animals available in the active lots: a list line per lot (code, head
// count, start date, days on the farm), their total, the printed list and
// the figures under the chart.
namespace disponibles {

// Blanks that fill a text to 12 characters; none for a text of 12 or more.
QString space(const QString& x);

// An active lot of the lot index, its fields as stored.
struct ActiveLot {
    QVariant codigo;
    QVariant numeroCerdos;
    QVariant fechaInicia;
};

// The active lots in the order of the view of active lots. Throws Failure.
QList<ActiveLot> activeLots(const QString& dataDir);

// One lot's list line: the code, the head count and the start date, each
// left-aligned in 12 characters as space() pads it and never cut, then the
// days from the start date to today; a cell that fills its 12 characters
// keeps a blank before the next.
QString listLine(const ActiveLot& lot, const QDate& today);

struct Listing {
    QStringList lines;
    double total = 0;  // animals of every active lot
};
Listing listing(const QList<ActiveLot>& lots, const QDate& today);

// The printed list: the company heading, the title, the list's lines as
// shown and the total as the total box shows it.
QString report(const QString& heading, const QStringList& lines, const QString& totalText);

// The chart's figures: total animals, number of lots, average per lot.
struct ChartFigures {
    QStringList labels;     // lot codes
    QList<double> values;   // head counts
    QString total, lots, average;
};
ChartFigures chartFigures(const QList<ActiveLot>& lots);

}  // namespace disponibles
