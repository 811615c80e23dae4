#include "textcells.h"

#include "dates.h"
#include "numbers.h"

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

QString cifra(const QString& text, int width)
{
    return text.size() > width ? text : espacio(text, width, 1);
}

QString kilos(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    double v = 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        v = value.toDouble();
        break;
    default:
        if (!num::isNumber(value.toString()))
            return value.toString();
        v = num::leading(value.toString());
    }
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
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
