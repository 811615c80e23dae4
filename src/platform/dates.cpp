/*
 * Turns typed or stored text into dates and back. Text goes through parse, which tries year-first
 * and then day-first forms; a missing or unreadable value comes out as an invalid QDate, not an
 * error. storeText and showText build on that: a readable date is rewritten, and anything else
 * passes through as it was, so free text survives both ways.
 */
#include "dates.h"

#include <QRegularExpression>

namespace dates {

QDate parse(const QString& text)
{
    const QString t = text.trimmed();
    // A time after T or a blank is matched but dropped.
    static const QRegularExpression isoRe(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[T ].*)?$"));
    static const QRegularExpression dmyRe(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    if (auto m = isoRe.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (auto m = dmyRe.match(t); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    return {};
}

QDate of(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return parse(value.toString());
}

bool isDate(const QString& text)
{
    return parse(text).isValid();
}

QString show(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString iso(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString archiveDay(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yy"));
}

QString storeText(const QString& typed)
{
    const QDate d = parse(typed);
    return d.isValid() ? iso(d) : typed;
}

QString showText(const QVariant& stored)
{
    const QDate d = of(stored);
    return d.isValid() ? show(d) : stored.toString();
}

}  // namespace dates
