#pragma once
#include <functional>

class EscogeFecha;
class QComboBox;
class QLineEdit;
class QWidget;

// Runs a box's check when it loses the focus to another control of its
// window: not to a message box, a pop-up or another window, nor to the date
// picker the box has open. The check runs once the focus has moved, and
// never inside a check of its window: one left meanwhile waits for it to
// end. None runs once the window has ended its work or the focus is back in
// the box. From the moment the box is left until its check has run, the
// check is due.
void checkOnLeave(QLineEdit* box, std::function<void()> check, EscogeFecha* picker = nullptr);
// The same for a list one may type into: the focus moving between the list,
// its line edit and its pop-up does not leave it.
void checkOnLeave(QComboBox* box, std::function<void()> check);

// Runs now, in the order their boxes were left, the due checks of the
// window's boxes: a step that acts on what the boxes hold runs them first,
// for a click whose press and release come together (a quick click, a tap)
// reaches its button before the check queued as the press took the focus.
// Answers whether every one passed. A check that shows a message, puts
// another text into its box or moves the focus stops there; a check still
// due after it keeps its turn.
bool leaveChecksPass(QWidget* window);
