#pragma once
#include <QDate>

// The program's "today". Tests set it; otherwise it is the system date.
namespace Clock {
QDate today();
void setToday(const QDate& date);
void reset();
}
