#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "textcells.h"
#include "texthash.h"

namespace posting {
class Posting;
}
namespace db {
class Connection;
}

// The shared computations of the fattening lots: an animal's cost to date,
// the sale value of a live weight, the removal of an animal from its lot,
// latest weights, file paths and fixed-width text cells.
//
// Every function reads the data directory from Camino() and opens the files
// it needs for the length of the call: nothing stays open between calls.
// Database and file failures throw Failure; the callers show its text.
// A "loose" value may hold a number or a text (a code, a number typed in a
// box or read from a field); it is read as text where a code is compared and
// as a number where an amount is used.
namespace Calc {

// The sale value of a live weight of X kilograms: the price per kilo of its
// weight band in the price table times X. An empty price reads 0.
double costokilo(double X);

// The price table read once, for the sale values of many weights: valor(X)
// is costokilo(X) without reading the table again.
class Precios {
public:
    // Reads the one row of the price table of "actual.mdb", opened on c.
    explicit Precios(db::Connection& actual);
    double valor(double X) const;

private:
    QVector<double> perKilo_;  // by weight band, heaviest first
};

// The cost of one animal of an active lot from its arrival up to the day
// Fecha (dd/MM/yyyy or ISO): its entry price, its share of each feeding day,
// its drugs, its share of the lot's other expenses and its share of the
// farm's labour. 0 for a lot that is not active, an animal that is not in
// the lot, or a Fecha that is not a date.
double CostoAnimal(const QVariant& lote, const QVariant& animal, const QString& Fecha);

struct AnimalCost {
    QString numero;  // the animal's number, blanks around it removed
    double costo = 0;
};

// Every animal of an active lot costed to Fecha, in the order of the lot's
// animal table, each number once (the first row of a number is the one
// costed, as CostoAnimal does). Works from a few set-based reads of the lot,
// so its time grows with the size of the lot's tables, not with animals
// times feeding days. Empty for a lot that is not active or a bad Fecha.
QList<AnimalCost> CostoAnimales(const QVariant& lote, const QString& Fecha);
// The same on "actual.mdb" opened by the caller, for a caller that costs
// many lots.
QList<AnimalCost> CostoAnimales(db::Connection& actual, const QVariant& lote, const QString& Fecha);
// The same with the lot's own file, when the caller holds it open already
// (to read more of it): `lot` is read when it is the file of the lot costed,
// otherwise that file is opened.
QList<AnimalCost> CostoAnimales(db::Connection& actual, db::Connection& lot, const QVariant& lote,
                                const QString& Fecha);

// Takes animal out of its active lot as it leaves on Fecha by a sale (the
// invoice number in factura) or a transfer ("Transferencia"): logs it in the
// sales log, deletes its animal rows, drug rows and weighings, takes its share
// out of each feeding day it shared and out of the lot's other expenses, and
// stores the number of animals left as the lot's head count. Answers -22 when
// no animal is left (the lot's index row is then deleted and the caller
// archives its file), otherwise 0. A lot that is not active or an animal that
// is not in the lot changes nothing and answers 0. Everything is written in
// one transaction over the three files; a failure leaves them as they were.
double EliminaAnimal(const QVariant& lote, const QVariant& animal, const QVariant& Fecha,
                     const QVariant& PrecioVenta, const QVariant& peso, const QVariant& costoacumulado,
                     const QString& factura);

// The same inside a caller's posting (whose first file is "actual.mdb"),
// which attaches the lot's file and "Muertes.mdb" and neither begins nor
// commits: a sale or a transfer removes many animals in one transaction.
double EliminaAnimal(posting::Posting& p, const QVariant& lote, const QVariant& animal, const QVariant& Fecha,
                     const QVariant& PrecioVenta, const QVariant& peso, const QVariant& costoacumulado,
                     const QString& factura);

// One animal of a lot that leaves it in a removal of many (EliminaAnimales):
// the arguments EliminaAnimal takes for it.
struct Baja {
    QVariant animal;
    QVariant Fecha;
    QVariant PrecioVenta;
    QVariant peso;
    QVariant costoacumulado;
};

// Removes many animals of one lot in one pass over its tables, with the
// result, to the last digit, of one EliminaAnimal per animal in the given
// order (a number not in the lot, or met again, changes nothing). Works
// inside a caller's transaction on c, on which "actual.mdb" is open or
// attached as `actual` and "Muertes.mdb" as `muertes`; `aliasOf` answers the
// alias under which the caller holds a lot's file (from the lot index).
// Answers -22 when the lot was emptied (its index row is then gone), else 0;
// `vaciadoPor`, when given, then receives the index in `bajas` of the removal
// that emptied it, the one at whose turn one removal after the other would
// have answered -22.
// A Fecha that is no date throws Failure before anything is written.
double EliminaAnimales(db::Connection& c, const QString& actual, const QString& muertes,
                       const std::function<QString(const QString& lotFile)>& aliasOf, const QVariant& lote,
                       const QList<Baja>& bajas, const QString& factura, qsizetype* vaciadoPor = nullptr);

// The field of the price table that prices a live weight of X kilograms
// ("1a5" below 6 kg ... "50a" from 50 kg); each band includes its lower bound.
QString banda(double X);

// The latest weighing of an animal of a lot, as text; "0" when it was never
// weighed (or the lot is not in the index). The animal's number and the
// weighings' are compared without the blanks around them (numeroanimal.h):
// " 5" and "5" are one animal.
QString peso(const QVariant& lote, const QString& animal);

// The latest weighing of every animal in the weighings of a lot's file opened
// or attached on c as schema (the same weighings peso() reads, with the same
// rule), read in one pass for any number of animals, keyed by the number
// without the blanks around it (numeroanimal::clave). A number never weighed
// has no entry.
texthash::Map<double> ultimosPesos(db::Connection& c, const QString& schema = QStringLiteral("main"));

// The full path of a lot's own file as the lot index holds it ("\" turned
// into "/"); empty for a code that is not in the index.
QString arch(const QString& lote);

// Deletes every weighing of one animal of a lot, numbers compared as peso()
// compares them; always an empty text.
QString eliminapesos(const QVariant& lote, const QString& animal);

// The latest weighing of a piglet in its mother's own file, numbers compared
// as peso() compares them; 0 when it was never weighed (or the sow is not
// registered).
double pesolech(const QVariant& cerda, const QString& lechon);

// The full path of a breeding sow's own file; empty for a sow that is not
// registered.
QString archcerda(const QString& cerda);

// A lot's head count as the lot index holds it, as text; the code must match
// exactly (no blanks). "0" for an empty index, empty for a code not found.
QString Cuantosa(const QString& lote);

}  // namespace Calc
