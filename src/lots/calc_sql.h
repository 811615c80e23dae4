#pragma once
// SQL pieces the cost model and the removal of an animal share.
#include "database.h"
#include "feedslots.h"
#include "numbers.h"
#include "paths.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Calc::sql {

// A loose value or a field's value turned into text, as a code is compared:
// numbers without trailing zeros, an empty value as an empty text.
inline QString textOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return num::text(v.toDouble());
    default:
        return v.toString();
    }
}

// SQL test that a field holds something (neither empty nor blank). A stored
// number is never blank: only texts are trimmed, since turning every number
// into text would dominate a walk over many rows.
inline QString present(const QString& field)
{
    const QString f = db::quote(field);
    return QStringLiteral("(%1 IS NOT NULL AND (typeof(%1) IN ('integer', 'real') OR trim(%1) <> ''))").arg(f);
}

// The seven feed slots of a lot's feeding day.
using Slot = feedslots::Slot;
inline constexpr const feedslots::Layout& kSlots = feedslots::kLot;

inline QString slotFilled(const Slot& s)
{
    return present(QString::fromLatin1(s.quantity)) + QStringLiteral(" AND ") + present(QString::fromLatin1(s.value));
}

// A feeding day that shares its feed: a head count above 0.
inline QString sharedDay()
{
    return present(QStringLiteral("animales")) + QStringLiteral(" AND num(animales) > 0");
}

// One feeding day's feed per head, slot by slot (slotShare) or whole: each
// slot's quantity x unit value over the day's head count; a slot lacking
// either value adds nothing (slotFilled()). Meant for the days that share
// their feed (sharedDay()). One call a row (shares(), see database.h), which
// keeps a walk over a long feeding record short.
inline QString slotShare(const Slot& s)
{
    return QStringLiteral("shares(animales, %1, %2)").arg(db::quote(s.quantityField()), db::quote(s.valueField()));
}
inline QString feedShare()
{
    QStringList args{QStringLiteral("animales")};
    for (const Slot& s : kSlots)
        args << db::quote(s.quantityField()) << db::quote(s.valueField());
    return QStringLiteral("shares(%1)").arg(args.join(QStringLiteral(", ")));
}

// ---- The cost model ---------------------------------------------------------

// What the whole farm shares out: the daily wage bill and the head count of
// every active lot. An employee without working days adds nothing.
struct Labour {
    double wagePerDay = 0;  // W
    double head = 0;        // H

    // The labour of one animal over a number of days; nothing without a head count.
    double share(double days) const { return head > 0 ? days * wagePerDay / head : 0.0; }
};

// Read from "actual.mdb", opened or attached on the connection as `schema`.
inline Labour labour(db::Connection& actual, const QString& schema = QStringLiteral("main"))
{
    Labour l;
    l.wagePerDay = actual
                       .value(QStringLiteral("SELECT total(CASE WHEN num(Horasmensual) > 0 "
                                             "THEN num(SalarioMensual) / num(Horasmensual) ELSE 0 END) FROM %1.Empleados")
                                  .arg(schema))
                       .toDouble();
    l.head = actual.value(QStringLiteral("SELECT total(num(NumeroCerdos)) FROM %1.Activo").arg(schema)).toDouble();
    return l;
}

struct ActiveLot {
    qint64 rid = 0;
    QString file;
    double head = 0;  // N, the index's head count
};

// The first active lot whose code matches, blanks aside.
inline std::optional<ActiveLot> activeLot(db::Connection& actual, const QVariant& lote)
{
    const auto r = actual.firstRow(QStringLiteral("SELECT rid, archivo, num(NumeroCerdos) FROM Activo "
                                                  "WHERE trim(Codigo) = trim(?) ORDER BY rid LIMIT 1"),
                                   {textOf(lote)});
    if (!r)
        return std::nullopt;
    return ActiveLot{r->value(0).toLongLong(), paths::normalize(r->value(1).toString()), r->value(2).toDouble()};
}

}  // namespace Calc::sql
