#pragma once
#include <QString>
#include <QVariant>

// A stored figure as exact text, 17 significant digits: money is compared so,
// since a fuzzy comparison of doubles takes 349.999999999999 for 350.
inline QString exactly(double v) { return QString::number(v, 'g', 17); }
inline QString exactly(const QVariant& v) { return exactly(v.toDouble()); }
