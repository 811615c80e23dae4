#include "textcells.h"

#include <algorithm>

namespace Calc {

QString espacio(const QString& cadena, int largodeseado, int Justificacion)
{
    const qsizetype width = std::max(largodeseado, 0);
    if (cadena.isEmpty())
        return QString(width, u' ');
    const qsizetype d = width - cadena.size();
    switch (Justificacion) {
    case 0:
        return d >= 0 ? cadena + QString(d, u' ') : cadena.left(width);
    case 1:
        return d >= 0 ? QString(d, u' ') + cadena : cadena.right(width);
    default:
        return cadena;
    }
}

QString cifra(const QString& figure, int width)
{
    return figure.size() > width ? figure : espacio(figure, width, 1);
}

}  // namespace Calc
