#pragma once
#include <QString>

// Fixed-width text cells of the printed reports.
namespace Calc {

// A cell of exactly largodeseado characters: Justificacion 0 pads on the
// right or cuts the end, 1 pads on the left or cuts the start; any other
// alignment gives cadena unchanged. An empty cadena gives blanks.
QString espacio(const QString& cadena, int largodeseado, int Justificacion);

}  // namespace Calc
