#pragma once
#include <functional>

class EscogeFecha;
class QLineEdit;

// Runs a box's check when it loses the focus to another control of its
// window: not to a message box, a pop-up or another window, nor to the date
// picker the box has open. The check runs once the focus has moved, and
// never inside itself.
void checkOnLeave(QLineEdit* box, std::function<void()> check, EscogeFecha* picker = nullptr);

