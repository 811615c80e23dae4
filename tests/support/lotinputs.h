#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "fixture.h"

// Rows of a lot's inputs and of the farm's catalogues, written straight into
// the files of a FixtureFarm.
namespace lotinputs {

// One feed slot of a feeding day: quantity and unit value (an invalid
// QVariant leaves the field empty).
using Slot = QPair<QVariant, QVariant>;

// A feeding day of a lot; feed fill slot 1, 2, ... in order (at most seven).
void addFeedDay(const FixtureFarm& farm, int lot, const QDate& day, const QVariant& animales,
                const QList<Slot>& feed);
// A feeding day of a lot whose slots name their feed: each a name and a
// quantity (an invalid QVariant leaves it empty), slot 1 first, no unit value.
using NamedSlot = QPair<QString, QVariant>;
void addNamedFeedDay(const FixtureFarm& farm, int lot, const QDate& day, const QVariant& animales,
                     const QList<NamedSlot>& feed);
void addDrug(const FixtureFarm& farm, int lot, const QString& codigo, double cantidad, double costo,
             const QDate& day);
void addExpense(const FixtureFarm& farm, int lot, const QVariant& valor);
void addEmployee(const FixtureFarm& farm, const QVariant& salarioMensual, const QVariant& horasMensual);

// Every row of every table of a file, as text, to compare a file before and
// after an operation.
QString dump(const QString& file);

// Every file under the data directory (a folder of it linked from elsewhere
// included), named from it, with the rows of each database file: two equal
// snapshots are two equal data directories. The
// farm's root folder reads "<root>", so that two farms compare.
QString snapshot(const FixtureFarm& farm);

}  // namespace lotinputs
