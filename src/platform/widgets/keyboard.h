#pragma once
#include <QList>
#include <QString>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class QWidget;

// The keyboard rules every window follows, whatever its form says:
// - Tab and Shift+Tab stop only on controls the user can work: shown,
//   enabled, inside the window, and for a box one that can be typed into;
//   labels, read-only boxes, charts, hidden and off-screen controls are
//   passed over. Options that exclude one another are one stop, the chosen
//   one (the first when none is), as the arrow keys move between them.
// - A grid whose Tab moves between its cells lets Tab out after its last
//   editable cell and Shift+Tab before its first; Ctrl+Tab and
//   Ctrl+Shift+Tab leave it from any cell. A read-only grid is one stop.
// - A box of several lines passes Tab on (Return still breaks its line).
// - No button takes Return for the window: Return presses the focused
//   button, and in a one-line box or a drop-down it moves on as Tab does,
//   to the next box or button, passing by what chooses: a record navigator
//   and the lists (Return there would change what is chosen), and the
//   buttons that start or remove a record ("Nuevo", "Borrar"...): Return
//   alone never creates nor deletes anything, Tab and Shift+Tab still stop
//   on them and Return or a click on one focused presses it.
// - A list whose entries a double click acts on takes Return for the same.
namespace keys {

// The dynamic property that marks a control choosing what the window works
// on (a record navigator): Tab stops on it, Return moving on passes it by.
inline constexpr const char* kChooser = "keysChooser";

// The dynamic property that marks a button starting or removing a record:
// Tab stops on it, Return moving on passes it by. `fit` sets it on the
// buttons whose caption says so (recordCaption); a form may set it itself,
// true or false, before its first showing.
inline constexpr const char* kRecordButton = "keysRecordButton";

// Whether a button's caption (its "&" aside) is one that starts or removes
// a record: "Nuevo", and those that begin "Borrar" or "Eliminar". "Agregar"
// is not one: it adds the line just typed, where Return leads on purpose.
bool recordCaption(const QString& caption);

// Whether the control is a stop of its window's Tab chain.
bool isStop(const QWidget* w);
// The control that stands for w in the chain: the grid, drop-down or spin
// box that holds it (a cell editor, a list's own box), or w itself.
QWidget* stopOf(QWidget* w);
// The next stop after from (or before it), going round the window's chain;
// null when the window has none.
QWidget* nextStop(QWidget* window, QWidget* from, bool forward);
// The window's stops in Tab order, from the first.
QList<QWidget*> chain(QWidget* window);
// Whether the control is one the user types or picks into (not a button).
bool isField(const QWidget* w);
// The stop Return moves on to from `from`: the next one in Tab order that
// is not a list, part of a chooser nor a record button; null when the
// window has none.
QWidget* nextOnReturn(QWidget* window, QWidget* from);
// The first field of the chain, else its first stop; null when none.
QWidget* firstField(QWidget* window);
// Moves the focus to a stop as Tab (or Shift+Tab) does; a box reached so
// has its text selected and shows its start, and is scrolled into view
// where the window scrolls its content. Nothing when target is null.
void moveTo(QWidget* target, bool forward);
// Scrolls every area that holds the control until it is in view.
void showInView(QWidget* w);

// Sets the Tab order of these controls, one after the other; a control
// made of others (a record navigator) stands for its own parts, in order.
void order(const QList<QWidget*>& controls);

// Puts the rules on a window's controls: buttons leave Return alone, boxes
// of several lines pass Tab on, read-only grids are one stop and editable
// grids let Tab out. Safe to run again after controls were added.
void fit(QWidget* window);

// The handling of a key that reached the window: Return or Enter on a
// button presses it and in a field moves on; Ctrl+Tab moves on. Answers
// whether the key was taken.
bool windowKey(QWidget* window, QKeyEvent* event);

}  // namespace keys
