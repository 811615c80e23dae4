#include "textcells.h"

#include "dates.h"
#include "numbers.h"

#include <algorithm>
#include <cmath>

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

QString cifra(const QString& text, int width)
{
    return text.size() > width ? text : espacio(text, width, 1);
}

QString kilos(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const bool text = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    if (text && !num::isNumber(value.toString()))
        return value.toString();
    return num::text(std::round(num::of(value) * 100) / 100);
}

QString kilosCelda(const QVariant& value, int width) { return cifra(kilos(value), width); }

QString fechaCelda(const QVariant& date, int width, int Justificacion)
{
    const QDate d = dates::of(date);
    if (!d.isValid())
        return espacio(date.toString(), width, Justificacion);
    const QString shown = width < 10 ? d.toString(QStringLiteral("dd/MM/yy")) : dates::show(d);
    return espacio(shown, width, Justificacion);
}

}  // namespace Calc
