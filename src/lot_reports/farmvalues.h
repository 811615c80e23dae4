#pragma once
#include <QString>
#include <QVariant>

// What the lot reports read alike: stored values that hold something, the
// formats of the summaries' boxes, and the labour the whole farm shares.
namespace resumen {

inline const QString kMoney = QStringLiteral("$#,####0.##;($#,##0)");
inline const QString kWholeMoney = QStringLiteral("$#,##0;($#,##0)");
inline const QString kQuantity = QStringLiteral("#,##0;(#,##0)");

// A stored value that holds something: not Null and not a blank text.
inline bool holds(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

struct FarmLabour {
    double wagePerDay = 0;  // W: the daily wages of the employees counted
    double head = 0;        // H: the head count of every active lot
};

// The daily wage bill of the active employees (activeOnly) or of all of them,
// an employee without working days adding nothing, and the farm's head count.
// Throws Failure.
FarmLabour farmLabour(const QString& dataDir, bool activeOnly);

}  // namespace resumen
