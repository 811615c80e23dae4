#pragma once
#include <QList>
#include <QString>

// The correction of a lot's stored weighings.
namespace pesos {

struct ActiveLot {
    QString code;  // as listed, without blanks
    QString file;  // the lot's own file
};

// The active lots, in the order of the view of active lots.
QList<ActiveLot> activeLots(const QString& dataDir);

// The check of a typed cell of the weighings grid: a date that is not a date
// gets "Fecha Invalida", a weight or animal number that is not a number
// "Valor invalido"; an empty cell passes. Empty answer: the cell is taken.
QString checkCelda(const QString& field, const QString& typed);

}  // namespace pesos
