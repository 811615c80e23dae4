#pragma once
#include <QString>
#include <QVariant>

// Fixed-width text cells of the printed reports.
namespace Calc {

// A cell of exactly largodeseado characters: Justificacion 0 pads on the
// right or cuts the end, 1 pads on the left or cuts the start; any other
// alignment gives cadena unchanged. An empty cadena gives blanks.
QString espacio(const QString& cadena, int largodeseado, int Justificacion);

// A figure or code (an amount, kilos, a count, an animal's code) in a cell of
// `width` characters: padded like espacio, on the left unless Justificacion
// is 0, but a text wider than the cell prints whole and its line grows by the
// overflow, since a cut figure reads as another figure.
QString cifra(const QString& text, int width, int Justificacion = 1);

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

// A file path in a cell of `width` characters, right-aligned: a path too
// long for its cell shows its end after the mark "…", which takes the first
// character, so that a cut path never reads as a whole one.
QString rutaCelda(const QString& path, int width);

// One fixed report line, built cell by cell from the left. No two cells
// touch: a cell that would start right after a cell reaching its right edge
// keeps a blank between them, and the columns and the line's length stay
// where they are. A text (a description, a path) before it gives up the blank
// from its own width: it is fitted in the width less one, giving up its last
// character (a path one more of its start). After a figure (a figure, kilos,
// a date, a number or code read as a figure) or a label, the new cell keeps
// the blank inside its own width; only a figure that does not fit even so
// prints whole and grows the line, as cifra prints it.
class Linea {
public:
    // A description: cut or padded as espacio.
    Linea& texto(const QString& cadena, int width, int Justificacion = 0);
    // A file path, as rutaCelda.
    Linea& ruta(const QString& path, int width);
    // Text laid as it is: a label, blanks.
    Linea& literal(const QString& text);
    // A number or code aligned as espacio with Justificacion.
    Linea& codigo(const QString& text, int width, int Justificacion = 0);
    Linea& cifra(const QString& text, int width, int Justificacion = 1);
    Linea& kilos(const QVariant& value, int width);
    Linea& fecha(const QVariant& date, int width, int Justificacion);

    const QString& text() const { return line_; }
    operator QString() const { return line_; }

private:
    // What the last cell is, for the cell after it: a text gives up its last
    // place to keep the blank, anything else keeps its place.
    enum class Kind { Other, Text, Path };
    // Lays `cell`, or, when it would touch the cell before it and that one is
    // no text, `apart` (the cell with a blank first, in its own width).
    Linea& put(const QString& cell, const QString& apart, Kind kind = Kind::Other, const QString& text = {},
               int width = 0, int Justificacion = 0);

    QString line_;
    // The last cell: where it starts and what it was made of.
    qsizetype lastStart_ = 0;
    Kind lastKind_ = Kind::Other;
    bool lastApart_ = false;
    QString lastText_;
    int lastWidth_ = 0;
    int lastJustificacion_ = 0;
};

}  // namespace Calc
