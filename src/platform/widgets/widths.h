#pragma once
#include <QList>
#include <QSize>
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
//
// A display label keeps the width it is measured at, whatever it shows: a
// longer text is cut with "…" and shown whole in its tooltip, so that a
// window keeps its width while the user works. A box or a list of a figure's
// kind (a date, money, kilos, a code, a count) is no wider than its kind
// needs. A list of names ("names") is as wide as its longest entry, within
// reason. A window that would not fit the screen scrolls its content; a
// change of font leaves a window as it opens at that font.
namespace widths {

// The characters the usual values of a kind need.
constexpr int kDate = 10;   // "13/03/2025"
constexpr int kMoney = 13;  // "$1,250,000.00", as the program prints money
constexpr int kKilos = 9;   // "1,105.125" or "12,500.75"
constexpr int kName = 20;   // a name or a description of one line
constexpr int kCode = 6;    // a lot's, a sow's or a boar's code
constexpr int kCount = 6;   // a count, a percentage or a number of days: "12,500", "16.5", "114"
// A file's path ("path"): a label or a cell shows as much of it as its room
// holds, its end (the file's name) always, its start cut with "…" as a
// printed path is ("…/Lotes/12.mdb"), the whole path in its tooltip.
constexpr int kPath = 40;
// A list of names (drugs, feeds, suppliers, banks): as wide as its longest
// entry, between these; a longer name shows whole in its tooltip. A box
// that takes such a name is as wide as the most.
constexpr int kNamesLeast = 12;
constexpr int kNamesMost = 30;

// The smallest screen the windows are laid out for, and the height of a
// window's title bar: a window larger than the room its screen leaves
// scrolls.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr int kTitleBar = 30;

// The header role by which a grid's model tells a column's kind ("path",
// "kilos", "money", a count of characters...): the column is as wide as
// its kind and its header, its cells never measured, so that a grid of
// thousands of rows opens at once; a path column shows a path's end. On the
// vertical header, the characters of the longest row heading: the headings
// are as wide as it, in their own font.
constexpr int kColumnKindRole = Qt::UserRole + 0x5744;

// A count, or a kind's name ("date", "money", "kilos", "name", "code",
// "count", "path"); 0 for anything else. A list of names ("names") counts its most.
int chars(const QVariant& value);
// Whether a value names the kind of a figure: a date, money, kilos, a code
// or a count.
bool isFigure(const QVariant& value);
// Whether a widget is a list (or a box) of names, sized from its entries.
bool isNameList(const QWidget* w);
// Whether a value names a file's path.
bool isPath(const QVariant& value);

// The whole text of a label, box or list that shows it cut (a label with
// "…"), which its tooltip shows; empty when it shows its text whole.
QString cutText(const QWidget* w);

// The room a window has on its screen: the screen's available area (the
// desktop's panels left out), its frame and title bar taken off.
QSize room(const QWidget* window);

// Moves a window back inside its screen's available area, its title bar
// and frame included, where it reaches past an edge.
void keepOnScreen(QWidget* window);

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

// Holds a grid at least as wide as columns of these characters, its row
// headings, frame and vertical scroll bar included, now and after every
// change of its font: the window grows so that the grid shows every column.
void wholeColumns(QTableView* grid, const QList<int>& columnChars);

// Keeps each column of a grid at least as wide as its header and the values
// it shows: a column grows when its header or its rows change, or when the
// grid is given another model, and never shrinks below a width the window
// gave it.
void keepColumnsWhole(QTableView* view);

}  // namespace widths
