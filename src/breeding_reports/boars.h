#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The boar register as a list: every boar, active or not, in register order,
// with his lot, registration date, matings, piglets sired and last mating.
namespace boars {

// One boar's cells: Numero, Lote, Fecha, numeromontas, numerocrias,
// Ultimamonta, as text (dates dd/MM/yyyy, an empty field as an empty text).
using Row = QStringList;

// Every row of `Verracos`. Throws Failure when the register cannot be read.
QList<Row> rows(const QString& dataDir);

// The printed list, lines ended by CR LF.
QString report(const QList<Row>& rows, const QDate& today);

}  // namespace boars
