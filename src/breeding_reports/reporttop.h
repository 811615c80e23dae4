#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include "dates.h"

namespace breeding {

inline const QString kCrLf = QStringLiteral("\r\n");

// A rule of the report's width, ending its line.
inline QString rule(int width)
{
    return QString(width, u'_') + kCrLf;
}

// A stored date as a report shows it; nothing for an empty one.
inline QString dateText(const QVariant& v)
{
    return v.isNull() ? QString() : dates::showText(v);
}

// The top of a breeding report: the company block, a rule, the title line,
// today's date indented, a rule, the two heading lines and a rule.
QString reportTop(int width, const QString& title, int dateIndent, const QDate& today, const QString& heading1,
                  const QString& heading2);

}  // namespace breeding
