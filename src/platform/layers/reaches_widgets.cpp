// Built only by the layering test, against values and against storage, which
// must not see Qt Widgets: this file failing to build is the test passing.
#include <QWidget>

int reachesWidgets() { return QWidget().width(); }
