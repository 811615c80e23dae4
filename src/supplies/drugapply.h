#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "database.h"
#include "outcome.h"

// Drugs and procedures given to the animals of a fattening lot: one row of
// the lot's `Drogas` per animal treated, at the catalogue's unit price, and
// the catalogue's stock lowered when asked, all in one transaction.
namespace supplies {

// One entry of the drug catalogue as the application windows show it.
struct DrugItem {
    qint64 rowid = 0;
    QString codigo;
    QString nombre;
    QString descripcion;  // Label4Descripcion when it holds text, else Descripcion
    QString unidad;
    QString existencia;
    QString dosisxkilo;
    QString via;
    QString psologia;
    QString precio;       // as shown
    QByteArray picture;
};

// The catalogue in its stored order.
QList<DrugItem> drugCatalogue(const QString& dataDir);

// The active animals of a lot's file, their numbers without blanks around
// them, in the order of the lot's view of active animals.
QStringList activeAnimals(const QString& lotFile);

// The animal list of a lot chosen in the one-animal window: the refusal
// (no lot, a lot not active, a lot without active animals) or its animals.
struct AnimalList {
    QString message;
    bool clearLot = false;
    QStringList animals;
};
AnimalList animalsOf(const QString& dataDir, const QString& lotCode);

struct DrugOrder {
    QString lot;                    // the lot code as chosen
    std::optional<QString> animal;  // one animal, or every active animal of the lot
    qint64 drug = 0;                // rowid of the catalogue entry shown
    QString cantidad;               // quantity for each animal, as typed
    QString fecha;                  // the date box
    QString motivo;
    bool deduct = true;             // lower the catalogue's stock
};

// Checks and writes an application, the first failing check answering:
// the lot, (the animal,) the lot in the index, the quantity above 0, the
// date, the date not before the lot's start (answered with the start date
// as the box's replacement); for a whole lot, at least one active animal.
// Each row stores the quantity as typed and the drug's price; the stock
// falls by the quantity times the rows written. Throws Failure when a file
// cannot be read or written; nothing is then written.
Outcome applyDrug(const QString& dataDir, const DrugOrder& order);

// Takes a quantity of a catalogue entry inside a posting whose connection has
// "droga.mdb" attached as `alias`: answers the entry's `Nombre` and `Precio`
// as stored and, when asked, lowers its stock by the quantity (no lower
// bound). Throws Failure when the entry is no longer there.
struct DrugTaken {
    QVariant nombre;
    QVariant precio;
};
DrugTaken takeDrug(db::Connection& c, const QString& alias, qint64 rowid, double quantity, bool deduct);

// The cost of a lot's drug rows: quantity x unit cost summed, empty values 0.
double drugRowsTotal(const QString& lotFile);

}  // namespace supplies
