/*
 * Adds up the costs inside SQL, where total() gives 0 for no rows.
 */
#include "drugrecords.h"

#include "database.h"
#include "numbers.h"

namespace lactation {

double drugRecordsTotal(const QString& sowFile)
{
    db::Connection c(sowFile);
    return c.value(QStringLiteral("SELECT total(num(costo)) FROM Drogalechones")).toDouble();
}

}  // namespace lactation
