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

// One fixed report line, built cell by cell from the left. A figure cell (a
// figure, kilos, a date, a number or code read as a figure) whose left
// neighbour is a figure that reaches its cell's right edge keeps one blank
// before it, inside its own width: it is fitted in the width less one, so
// that two figures never read as one and the columns stay where they are.
// Only what does not fit even so prints whole and grows the line, as cifra
// prints it. A cell after a text or a blank keeps the plain cell rules.
class Linea {
public:
    // A description: cut or padded as espacio.
    Linea& texto(const QString& cadena, int width, int Justificacion = 0);
    // Text laid as it is: a label, blanks.
    Linea& literal(const QString& text);
    // A number or code aligned as espacio with Justificacion.
    Linea& codigo(const QString& text, int width, int Justificacion = 0);
    Linea& cifra(const QString& text, int width);
    Linea& kilos(const QVariant& value, int width);
    Linea& fecha(const QVariant& date, int width, int Justificacion);

    const QString& text() const { return line_; }
    operator QString() const { return line_; }

private:
    // Whether a figure put now would touch the figure before it.
    bool touches() const;
    Linea& figure(const QString& cell);

    QString line_;
    bool lastFigure_ = false;
};

}  // namespace Calc
