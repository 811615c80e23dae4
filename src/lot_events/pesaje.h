#pragma once
#include <QDate>
#include <QString>

#include "lot.h"

// A weighing session of a lot: the weights wait in the scratch table
// `PesosTemp` of "temp.mdb" until every row has passed the check, then go to
// the lot's `Pesos` in one transaction.
namespace pesos {

// Empties the scratch table and gives it one row per animal of the lot (in
// the order of its `Animales`, active or not), each at weight 0. Answers how
// many animals the lot has; with none nothing is written.
int preparaPesaje(const QString& dataDir, const QString& lotFile);

// The check of the date box on leaving it: an empty box passes, a text that
// is not a date is refused ("Fecha Invalida", the text stays), a date before
// the lot's start is refused and replaced by the start date.
struct DateCheck {
    QString message;      // empty when the date passes
    QString replacement;  // the box's new text, when it changes
    bool replace = false;
};
DateCheck checkFecha(const QString& typed, const QString& lotStart);

// Posts the scratch rows as weighings of the day: every row is checked first
// (its weight, then its number, must be numbers: "Peso invalido", "Numero
// invalido"), and a weighed row must name an animal of the lot (the refusal
// names the number); then each row weighing more than 0 becomes a `Pesos` row and
// the scratch table is emptied, all in one transaction. A refusal writes
// nothing and leaves the scratch rows as they are. No day (kNoDay), or a
// day before the lot's start (kBeforeStart, as its date box refuses it), is
// refused by a Failure, nothing written.
struct Pesaje {
    QString refusal;  // empty when posted
    int stored = 0;   // weighings added
};
Pesaje postPesaje(const QString& dataDir, const lots::Lot& lot, const QDate& day);

inline const QString kNoDay = QStringLiteral("Introduzca la fecha del pesaje");
inline const QString kBeforeStart = QStringLiteral("La fecha es anterior a la iniciación del lote.");

// The scratch table of a data directory.
QString scratchFile(const QString& dataDir);

}  // namespace pesos
