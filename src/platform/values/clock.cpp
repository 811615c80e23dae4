/*
 * Gives the current day, which one process-wide date can override.
 */
#include "clock.h"

namespace {
QDate g_fixed;
}

namespace Clock {
QDate today() { return g_fixed.isValid() ? g_fixed : QDate::currentDate(); }
// An invalid date acts as reset().
void setToday(const QDate& date) { g_fixed = date; }
void reset() { g_fixed = QDate(); }
}
