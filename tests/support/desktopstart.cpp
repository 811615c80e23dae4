// Every test program starts as the program does: Qt's own words in Spanish,
// the calendars' Spanish names and the look of read-only boxes, installed
// as the application is made (before the test's first line runs).
#include "desktop.h"

#include <QCoreApplication>

namespace {
void startAsTheProgram() { desktop::install(); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startAsTheProgram)
