#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Figures typed into money, weight and day boxes that no farm can have: too
// large for a double, not finite, beyond what the database's currency holds,
// beyond any weight or quantity, or days that take a date out of the
// program's dates. Each has a name for its test row.
namespace hostile {

using Figure = QPair<const char*, QString>;

// Not finite, or no number a double holds: wrong for every kind.
inline QList<Figure> notFinite()
{
    return {
        {"ten times the largest double", QStringLiteral("1e309")},
        {"negative ten times the largest double", QStringLiteral("-1e309")},
        {"inf", QStringLiteral("inf")},
        {"nan", QStringLiteral("nan")},
    };
}

// Amounts beyond the currency: one unit past its whole part, either sign.
inline QList<Figure> money()
{
    return notFinite() + QList<Figure>{
        {"largest double", QStringLiteral("1e308")},
        {"negative largest double", QStringLiteral("-1e308")},
        {"past the currency", QStringLiteral("922337203685478")},
        {"past the currency negative", QStringLiteral("-922337203685478")},
        {"1e20", QStringLiteral("1e20")},
    };
}

// Weights and quantities beyond any a farm weighs or stocks.
inline QList<Figure> kilos()
{
    return notFinite() + QList<Figure>{
        {"largest double", QStringLiteral("1e308")},
        {"negative largest double", QStringLiteral("-1e308")},
        {"one past the heaviest", QStringLiteral("100001")},
        {"past an int", QStringLiteral("2147483648")},
        {"1e20", QStringLiteral("1e20")},
        {"negative past the heaviest", QStringLiteral("-100001")},
    };
}

// Days that give no date.
inline QList<Figure> days()
{
    return notFinite() + QList<Figure>{
        {"largest double", QStringLiteral("1e308")},
        {"negative largest double", QStringLiteral("-1e308")},
        {"past the program's dates", QStringLiteral("100000")},
        {"past an int", QStringLiteral("2147483648")},
    };
}

}  // namespace hostile
