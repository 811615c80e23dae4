#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Every dead piglet recorded, of every sow and cycle, in the order recorded:
// the list as the grid shows it, its count and cost, and its printout.
namespace pigletdeaths {

struct List {
    // The grid's cells: Número, Fecha Nacimiento, Fecha Muerte, Peso
    // Nacimiento, Peso Muerte, Costo, Cerda, Verraco, Ciclo, Sexo, Causa.
    QList<QStringList> rows;
    // Each row's cost as printed, two decimals; empty when none is recorded.
    QStringList printedCosts;
    double cost = 0;    // the sum of the costs, an empty cost counting 0
    QString count;      // the number of rows after one blank
    QString costText;   // the sum as the total shows it
};

// The grid's headings, one a column.
const QStringList& headings();

// The dead piglets of "Muertes.mdb". Throws Failure when it cannot be read.
List build(const QString& dataDir);

// The printed list, lines ended by CR LF; the cost total is the one shown.
QString report(const List& list, const QDate& today, const QString& costText);

}  // namespace pigletdeaths
