#pragma once
#include <QString>
#include <QVariant>

class QTableView;
class QWidget;

// Widths from characters, not pixels. A box, list or display label is sized
// by the characters its value needs, measured in the widget's own font and
// with its own frame and margins, so that a window holds what it shows at
// the normal font and at a larger one. A form's .ui names the characters in
// a widget's dynamic properties "minChars" and "maxChars" (a count, or one
// of the kinds below); fit() applies them, and again whenever the widget's
// font changes.
namespace widths {

// The characters the usual values of a kind need.
constexpr int kDate = 10;   // "13/03/2025"
constexpr int kMoney = 13;  // "$1,250,000.00", as the program prints money
constexpr int kKilos = 9;   // "1,105.125" or "12,500.75"
constexpr int kName = 20;   // a name or a description of one line
constexpr int kCode = 6;    // a lot's, a sow's or a boar's code

// A count, or a kind's name ("date", "money", "kilos", "name", "code"); 0 for
// anything else.
int chars(const QVariant& value);

// The pixels that a widget needs to show `chars` characters whole in its own
// font, frame, margins and (for a list) drop-down arrow included.
int forChars(const QWidget* w, int chars);
// The pixels of a grid's cell that shows `chars` characters whole in the
// grid's font, the cell's padding and its grid line included.
int forCell(const QTableView* grid, int chars);

// Holds the widget at least (at most) that many characters wide, now and
// after every change of its font. At least never lowers a least width the
// widget already has; at most 0 characters lifts the limit.
void atLeast(QWidget* w, int chars);
void atMost(QWidget* w, int chars);

// Applies the character widths that the window's widgets carry, keeps every
// grid's columns whole (keepColumnsWhole), and keeps both after a change of
// font. Runs on its own when the window is first polished, once watch()
// has been called on it.
void fit(QWidget* window);
void watch(QWidget* window);

// Keeps each column of a grid at least as wide as its header and the values
// it shows: a column grows when its header or its rows change, or when the
// grid is given another model, and never shrinks below a width the window
// gave it.
void keepColumnsWhole(QTableView* view);

}  // namespace widths
