#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "lot.h"

// The death of an animal of a fattening lot: what it cost up to its death,
// its record in the log of dead animals ("Muertes.mdb" `Animales`) with the
// lot's counts lowered and its rows removed, and the listing of that log.
namespace muertes {

// The active lots that have animals (a head count above 0), in the order of
// the view of active lots.
QList<lots::Lot> lotesConAnimales(const QString& dataDir);

// Every animal number of a lot's file, active or not, in table order.
QStringList numerosDelLote(const QString& lotFile);

// The cost of an animal at its death, item by item. The lot is as it was read
// when it was chosen: its file, its start date and its head count, which
// shares out the lot's other expenses.
struct CostoMuerte {
    bool found = false;        // the animal stands among the lot's active animals
    double days = 0;           // death date minus the lot's start date
    double weight = 0;         // latest weighing, 0 when never weighed
    QVariant initialWeight;    // its arrival weight as stored
    double price = 0;          // P, its entry price
    double feed = 0;           // F, its share of every feeding day from its arrival on
    double drugs = 0;          // G, its own drugs, matched by number value (7 and 07 alike)
    double labour = 0;         // L, the farm's daily wage bill per head of all active lots, times days
    double expenses = 0;       // O, the lot's other expenses over the lot's head count

    double total() const { return price + feed + drugs + labour + expenses; }
    // What stays charged to the lot: the entry price and the own drugs.
    double chargeBack() const { return price + drugs; }
};
CostoMuerte costoMuerte(const QString& dataDir, const lots::Lot& lot, const QString& numero, const QDate& death);

// The captions of the cost: the total ("$#,####0.##;($#,##0)"), a number with
// its sign blank (days, weights).
QString costoTexto(double total);

// The checks of "Registrar" before anything is computed, in order: a lot, an
// animal, a date, a date not before the lot's start. Empty message: it passes.
struct Check {
    QString message;
    QString focus;        // the control that takes the focus
    QString replacement;  // the date box's new text, when it changes
};
Check checkRegistro(bool lotChosen, const QString& numero, const QString& fecha, const QString& lotStart);

// A death to record, as the window gathered it.
struct Muerte {
    lots::Lot lot;
    QString numero;  // as listed
    QDate fecha;
    QString motivo;
};

// Records the death: a day that checkRegistro refuses is refused with its
// message; the cost is worked out again; an animal that is not
// among the lot's active animals or is registered as breeding stock is refused
// with its message; otherwise the death row, the lowered counts of the index
// and the card, the removal of the animal with its weighings and drugs, and
// the expense row charging its price and drugs back to the lot are written in
// one posting. The death row keeps the total cost rounded to cents.
struct Registro {
    QString refusal;  // empty when recorded
    CostoMuerte cost;
};
Registro registraMuerte(const QString& dataDir, const Muerte& m);

// ---- The log of dead animals ------------------------------------------

// One death as the listing shows it: each field as text (dates dd/MM/yyyy,
// numbers as plain text, empty fields empty).
struct Fila {
    QString numero, fechainicio, fechamuerte, pesoinicial, pesomuerte, costo, motivo;
};
QList<Fila> filas(const QString& dataDir);

// A cost as stored or as a money text ("$1,234.50", "(12)") as an amount;
// an empty text reads 0.
double costoDe(const QString& costo);

struct Totales {
    int count = 0;
    double cost = 0;
};
Totales totales(const QList<Fila>& rows);

// The window's total cost ("$#,##.##;$#,##:##") and a grid's cost cell.
QString totalTexto(double cost);
QString costoCelda(const QString& costo);

// The printed listing "ANIMALES MUERTOS": the company block, then one line a
// death in table order and the totals. Lines end in CR LF.
QString reporte(const QString& header, const QDate& today, const QList<Fila>& rows);

}  // namespace muertes
