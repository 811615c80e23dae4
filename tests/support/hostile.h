#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Hostile texts typed into the boxes of the lot windows: quotes, SQL
// fragments, path parts, a very long text, numbers too large for their field,
// impossible dates. Each has a name for its test row.
namespace hostile {

using Case = QPair<const char*, QString>;

// Texts that no number box may take.
inline QList<Case> notNumbers()
{
    return {
        {"quote", QStringLiteral("12'")},
        {"sql", QStringLiteral("1; DROP TABLE Lotesb")},
        {"sql comment", QStringLiteral("0 --")},
        {"path", QStringLiteral("../../1")},
        {"overflows a double", QStringLiteral("1e309")},
        {"overflows negative", QStringLiteral("-1e309")},
        {"ten thousand digits", QString(10000, u'9')},
        {"inf", QStringLiteral("inf")},
        {"nan", QStringLiteral("nan")},
        {"hex", QStringLiteral("0x10")},
        {"comma decimal", QStringLiteral("2,5")},
        {"arabic digits", QStringLiteral("\u0661\u0662")},
        {"empty", QString()},
    };
}

// Numbers that are numbers but no whole-number box may take.
inline QList<Case> notWholes()
{
    return {
        {"huge", QStringLiteral("1e308")},
        {"past an int", QStringLiteral("2147483648")},
        {"ten digits", QStringLiteral("1000000000")},
        {"negative ten digits", QStringLiteral("-1000000000")},
        {"fraction", QStringLiteral("2.5")},
    };
}

// Texts that no date box may take.
inline QList<Case> notDates()
{
    return {
        {"date and sql", QStringLiteral("2026-01-01 junk'; DROP")},
        {"typed date and more", QStringLiteral("01/01/2026 x")},
        {"year 1", QStringLiteral("0001-01-01")},
        {"typed year 1", QStringLiteral("01/01/0001")},
        {"year 1899", QStringLiteral("31/12/1899")},
        {"year 2101", QStringLiteral("01/01/2101")},
        {"year 9999", QStringLiteral("9999-12-31")},
        {"no such day", QStringLiteral("30/02/2024")},
        {"month 13", QStringLiteral("01/13/2024")},
        {"path", QStringLiteral("../01/2024")},
        {"arabic digits", QStringLiteral("\u0660\u0661/01/2024")},
        {"ten thousand characters", QStringLiteral("01/01/2024") + QString(10000, u'x')},
        {"empty", QString()},
    };
}

}  // namespace hostile
