#pragma once
#include <QString>

// The program's version, shown by the splash and About windows.
namespace version {
constexpr int kMajor = 2;
constexpr int kMinor = 1;
constexpr int kRevision = 20;

// "2.1.20": the three numbers without leading zeros.
inline QString dotted()
{
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}
}  // namespace version
