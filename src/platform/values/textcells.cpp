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

QString cifra(const QString& text, int width, int Justificacion)
{
    return text.size() > width ? text : espacio(text, width, Justificacion);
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

QString rutaCelda(const QString& path, int width)
{
    if (path.size() <= width || width <= 0)
        return espacio(path, width, 1);
    return QStringLiteral("\u2026") + path.right(width - 1);
}

Linea& Linea::put(const QString& cell, const QString& apart, Kind kind, const QString& text, int width,
                  int Justificacion)
{
    if (cell.isEmpty())
        return *this;  // a cell of no width is no neighbour
    const bool touches = !line_.isEmpty() && !line_.back().isSpace() && !cell.front().isSpace();
    const QString* laid = &cell;
    if (touches && lastKind_ != Kind::Other) {
        // The text before gives up its last place for the blank.
        // A text laid apart from its own left neighbour keeps that blank too.
        line_.truncate(lastStart_);
        const QString lead = lastApart_ ? QStringLiteral(" ") : QString();
        const int room = lastWidth_ - int(lead.size()) - 1;
        line_ += lead
                 + (lastKind_ == Kind::Path ? rutaCelda(lastText_, room) : espacio(lastText_, room, lastJustificacion_))
                 + u' ';
    } else if (touches) {
        laid = &apart;
    }
    lastStart_ = line_.size();
    line_ += *laid;
    lastKind_ = kind;
    lastApart_ = laid == &apart;
    lastText_ = text;
    lastWidth_ = width;
    lastJustificacion_ = Justificacion;
    return *this;
}

Linea& Linea::texto(const QString& cadena, int width, int Justificacion)
{
    return put(espacio(cadena, width, Justificacion), u' ' + espacio(cadena, width - 1, Justificacion), Kind::Text,
               cadena, width, Justificacion);
}

Linea& Linea::ruta(const QString& path, int width)
{
    return put(rutaCelda(path, width), u' ' + rutaCelda(path, width - 1), Kind::Path, path, width);
}

Linea& Linea::literal(const QString& text) { return put(text, u' ' + text); }

Linea& Linea::codigo(const QString& text, int width, int Justificacion)
{
    // Apart from the cell before it; a code is never cut for the blank.
    return put(espacio(text, width, Justificacion),
               u' ' + (text.size() < width ? espacio(text, width - 1, Justificacion) : text));
}

Linea& Linea::cifra(const QString& text, int width, int Justificacion)
{
    return put(Calc::cifra(text, width, Justificacion), u' ' + Calc::cifra(text, width - 1, Justificacion));
}

Linea& Linea::kilos(const QVariant& value, int width)
{
    return put(kilosCelda(value, width), u' ' + kilosCelda(value, width - 1));
}

Linea& Linea::fecha(const QVariant& date, int width, int Justificacion)
{
    const QDate d = dates::of(date);
    // The short date is the least a date prints in; narrower, it prints whole.
    const int room = d.isValid() ? std::max(width - 1, 8) : width - 1;
    return put(fechaCelda(date, width, Justificacion), u' ' + fechaCelda(date, room, Justificacion));
}

}  // namespace Calc
