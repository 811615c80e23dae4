#pragma once
#include <QString>

// Fixed-width text cells of the printed reports.
namespace Calc {

// A cell of exactly largodeseado characters: Justificacion 0 pads on the
// right or cuts the end, 1 pads on the left or cuts the start; any other
// alignment gives cadena unchanged. An empty cadena gives blanks.
QString espacio(const QString& cadena, int largodeseado, int Justificacion);

// A right-aligned figure (an amount, a weight, a count) in a cell of width
// characters: padded on the left as espacio does, but one wider than the cell
// prints whole, since a figure cut from the left would be another figure.
QString cifra(const QString& figure, int width);

}  // namespace Calc
