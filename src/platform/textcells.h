#pragma once
#include <QString>
#include <QVariant>

// Fixed-width text cells of the printed reports.
namespace Calc {

// A cell of exactly largodeseado characters: Justificacion 0 pads on the
// right or cuts the end, 1 pads on the left or cuts the start; any other
// alignment gives cadena unchanged. An empty cadena gives blanks.
QString espacio(const QString& cadena, int largodeseado, int Justificacion);

// A right-aligned figure or code (an amount, kilos, a count, an animal's
// code) in a cell of `width` characters: padded on the left like espacio, but
// a text wider than the cell prints whole and its line grows by the overflow,
// since a figure cut from the left reads as another figure.
QString cifra(const QString& text, int width);

// Kilos as the printed documents show them: at most two decimals, trailing
// zeros dropped (23.3333333333333 as 23.33, 95.5 as 95.5, 100 as 100); a
// value that is no number as it stands, no value as an empty text. Only the
// print is rounded: the stored kilos keep every decimal.
QString kilos(const QVariant& value);
// Kilos in a right-aligned cell of `width` characters: rounded to the most
// decimals, two at most, that fit the cell, trailing zeros dropped (369.375
// in five characters as 369.4, 1910.4 as 1910); only a whole number wider
// than the cell prints whole, as cifra prints it. A value that is no number
// as it stands is printed as cifra prints it.
QString kilosCelda(const QVariant& value, int width);

// A stored or shown date in a printed cell of `width` characters: a cell
// narrower than ten characters gets dd/MM/yy, so that a cut never makes
// another plausible date; a value that is no date is printed as it is.
// Aligned as espacio with `Justificacion`.
QString fechaCelda(const QVariant& date, int width, int Justificacion);

}  // namespace Calc
