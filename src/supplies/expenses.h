#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "database.h"
#include "lot.h"
#include "outcome.h"

// Other expenses of the fattening lots: one row of a lot's `OtrosGastos`
// per expense charged to it, spread over every active lot or charged to one.
namespace supplies {

// An expense as typed in its window.
struct Expense {
    QString descripcion;
    QString cantidad;  // units, as typed
    QString valor;     // unit value, as typed
    QString fecha;     // the date box
};

// Quantity x unit value (each read as a number) rounded to cents, for
// either sign.
double expenseTotal(const QString& cantidad, const QString& valor);
// The total as the windows show it.
QString totalText(double total);

// The active lots and their head count added up.
struct LotCount {
    int lots = 0;
    double head = 0;
};
LotCount countActiveLots(const QString& dataDir);

// The active lots that have animals, in the order of the view of active lots.
QList<lots::Lot> lotsWithAnimals(const QString& dataDir);

enum class Split { Equal, ByHead };

// Spreads an expense over every active lot, after these checks in order:
// the description, the quantity and the unit value (neither 0), the date,
// an active lot at all (answered with close set), every active lot with
// animals. Each lot gets its share of the quantity and of the total, equal
// or by head count. Every lot is written or none: in one transaction when
// the lots fit one connection (groupSize files), in groups of files
// otherwise, each file copied aside first and put back on a failure.
// Throws Failure when a file cannot be read or written.
Outcome spreadExpense(const QString& dataDir, const Expense& e, Split split, int groupSize = db::kMaxAttached + 1);

// Charges an expense to one lot, after these checks in order: a lot chosen,
// the date (not before the lot's start, answered with the start date as the
// box's replacement), the description, the quantity and the unit value.
// The row keeps the quantity as typed and the whole total.
Outcome chargeLot(const QString& dataDir, const std::optional<lots::Lot>& lot, const Expense& e);

// The date box after a lot is chosen: the lot's start when the box held an
// earlier date, today when it held a later one; unchanged otherwise (the
// start itself, or a box or start that is no date).
QString dateOnChoosing(const QString& box, const QString& lotStart, const QDate& today);

}  // namespace supplies
