/*
 * Sums the daily wages and the active lots' heads from the lot index file, so that a report can
 * charge each lot its share of the labour.
 */
#include "farmvalues.h"

#include "database.h"
#include "lot.h"

namespace resumen {

FarmLabour farmLabour(const QString& dataDir, bool activeOnly)
{
    db::Connection actual(lots::indexFile(dataDir));
    FarmLabour l;
    // A SalarioMensual of 900 over a Horasmensual of 30 adds 30; total() gives 0, not Null, for a
    // table without rows.
    l.wagePerDay = actual
                       .value(QStringLiteral("SELECT total(CASE WHEN num(Horasmensual) <> 0 "
                                             "THEN num(SalarioMensual) / num(Horasmensual) ELSE 0 END) FROM %1")
                                  .arg(activeOnly ? QStringLiteral("EmpActivo") : QStringLiteral("Empleados")))
                       .toDouble();
    l.head = actual.value(QStringLiteral("SELECT total(num(NumeroCerdos)) FROM Activo")).toDouble();
    return l;
}

}  // namespace resumen
