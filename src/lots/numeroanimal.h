#pragma once
// An animal's number as every reader of a lot compares it. A number is kept
// as it was written: " 7" when it came from a numbered range (the blank holds
// the sign's place), "7" when typed. Two numbers name one animal when they are
// the same text without the blanks around them, on both sides; the readers
// that match by value take "07" and "7" as one animal too.
//
// A drug row (`Drogas` of a lot) names its animal by value, everywhere it is
// read or removed: its code and the animal's number have one claveValor(),
// in SQL NUMEROANIMAL_VALOR_IGUAL. Rows are written with the animal's number
// as the lot's animal table holds it (animales::numeroEnLote), but a row
// typed as "07" before is still animal 7's, for its cost, its summary and
// its removal alike.
#include "numbers.h"
#include "valuekey.h"

#include <QString>
#include <QVariant>

namespace numeroanimal {

// The number as compared: the text without the blanks around it, exactly as
// SQL's trim() leaves it, so that a key made here and one made in SQL agree.
inline QString clave(const QString& numero) { return num::trimSpaces(numero); }

// A field's value as compared: a stored number as the program writes it
// ("7", not "7.0"), a text trimmed, an empty value as an empty text.
inline QString clave(const QVariant& numero)
{
    if (!numero.isValid() || numero.isNull())
        return {};
    switch (numero.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return num::text(numero.toDouble());
    default:
        return clave(numero.toString());
    }
}

// The number as matched by value (num::valueKey): its exact figure when it
// reads as a number ("07", " 7" and "7.0" give "7", every digit kept), else
// its trimmed text, marked so that no text can pass for a figure.
inline QString claveValor(const QString& numero) { return num::valueKey(numero); }

// A field's value as matched by value, as SQL's valuekey() keys it: a stored
// number by its figure (7.0 as 7), an empty value (NULL) as an empty text.
inline QString claveValor(const QVariant& numero) { return num::valueKey(numero); }

// Whether two numbers name one animal as texts, blanks aside.
inline bool mismo(const QString& a, const QString& b) { return clave(a) == clave(b); }

}  // namespace numeroanimal

// The same rule in SQL, as text fixed when the program is compiled, so that
// a statement that uses it is written whole and its values are all bound:
// NUMEROANIMAL_SQL("Numero") is a field's number as clave() gives it (the
// lot's animal table has an index on this very expression, which a match
// written with it uses); NUMEROANIMAL_IGUAL tests it against the number
// bound at its "?", both sides trimmed; NUMEROANIMAL_EN_LISTA against the
// numbers of a JSON list bound at its "?", as clave() gives them.
#define NUMEROANIMAL_SQL(field) "trim(" field ")"
#define NUMEROANIMAL_IGUAL(field) NUMEROANIMAL_SQL(field) " = trim(?)"
#define NUMEROANIMAL_EN_LISTA(field) NUMEROANIMAL_SQL(field) " IN (SELECT value FROM json_each(?))"
// The drug rows' rule by value: NUMEROANIMAL_VALOR_SQL("Codigo") is a
// field's key as claveValor() gives it; NUMEROANIMAL_VALOR_IGUAL tests it
// against the number bound at its "?"; NUMEROANIMAL_VALOR_EN_LISTA against
// the numbers of a JSON list bound at its "?".
#define NUMEROANIMAL_VALOR_SQL(field) "valuekey(" field ")"
#define NUMEROANIMAL_VALOR_IGUAL(field) NUMEROANIMAL_VALOR_SQL(field) " = valuekey(?)"
#define NUMEROANIMAL_VALOR_EN_LISTA(field) \
    NUMEROANIMAL_VALOR_SQL(field) " IN (SELECT valuekey(value) FROM json_each(?))"
