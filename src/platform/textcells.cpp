#include "textcells.h"

#include "dates.h"
#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

// The kilos of a value; nothing for no value or a text that is no number as it stands.
std::optional<double> kilosOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const bool text = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    if (text && !num::isNumber(value.toString()))
        return std::nullopt;
    return num::of(value);
}

// Kilos rounded to `decimals` decimals, as number text without trailing zeros.
QString rounded(double kilos, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return num::text(std::round(kilos * scale) / scale);
}

}  // namespace

QString kilos(const QVariant& value)
{
    const std::optional<double> k = kilosOf(value);
    return k ? rounded(*k, 2) : value.toString();
}

QString kilosCelda(const QVariant& value, int width)
{
    const std::optional<double> k = kilosOf(value);
    if (!k)
        return cifra(value.toString(), width);
    // The most decimals, two at most, that fit; each try rounds the kilos
    // themselves, not the try before.
    QString shown;
    for (int decimals = 2; decimals >= 0; --decimals) {
        shown = rounded(*k, decimals);
        if (shown.size() <= width)
            break;
    }
    return cifra(shown, width);
}

QString fechaCelda(const QVariant& date, int width, int Justificacion)
{
    const QDate d = dates::of(date);
    if (!d.isValid())
        return espacio(date.toString(), width, Justificacion);
    const QString shown = width < 10 ? d.toString(QStringLiteral("dd/MM/yy")) : dates::show(d);
    return espacio(shown, width, Justificacion);
}

Linea& Linea::texto(const QString& cadena, int width, int Justificacion)
{
    line_ += espacio(cadena, width, Justificacion);
    lastFigure_ = false;
    return *this;
}

Linea& Linea::literal(const QString& text)
{
    line_ += text;
    lastFigure_ = false;
    return *this;
}

bool Linea::touches() const { return lastFigure_ && !line_.isEmpty() && !line_.back().isSpace(); }

Linea& Linea::figure(const QString& cell)
{
    line_ += cell;
    lastFigure_ = true;
    return *this;
}

Linea& Linea::codigo(const QString& text, int width, int Justificacion)
{
    if (!touches() || text.isEmpty())
        return figure(espacio(text, width, Justificacion));
    // Apart from the figure before it; a code is never cut for the blank.
    return figure(u' ' + (text.size() < width ? espacio(text, width - 1, Justificacion) : text));
}

Linea& Linea::cifra(const QString& text, int width)
{
    if (!touches() || text.isEmpty())
        return figure(Calc::cifra(text, width));
    return figure(u' ' + Calc::cifra(text, width - 1));
}

Linea& Linea::kilos(const QVariant& value, int width)
{
    if (!touches())
        return figure(kilosCelda(value, width));
    const QString cell = kilosCelda(value, width - 1);
    return figure(cell.trimmed().isEmpty() ? QString(width, u' ') : u' ' + cell);
}

Linea& Linea::fecha(const QVariant& date, int width, int Justificacion)
{
    const QDate d = dates::of(date);
    if (!touches() || !d.isValid())
        return figure(fechaCelda(date, width, Justificacion));
    // The short date is the least a date prints in; narrower, it prints whole.
    const int room = std::max(width - 1, 8);
    return figure(u' ' + fechaCelda(date, room, Justificacion));
}

}  // namespace Calc
