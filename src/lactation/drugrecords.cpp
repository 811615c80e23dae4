#include "drugrecords.h"

#include "database.h"
#include "dates.h"
#include "numbers.h"
#include "nursing.h"

namespace lactation {

std::optional<DrugRecordsSow> drugRecordsSow(const QString& dataDir, const QString& code)
{
    const auto s = findSow(dataDir, code);
    if (!s)
        return std::nullopt;
    db::Connection c(s->file);
    const QSqlRecord r = card(c, QStringLiteral("main"), s->code);
    const QVariant farrowed = r.value(QStringLiteral("FechaIniciaLactatancia"));
    return DrugRecordsSow{s->file, farrowed.isNull() ? QString() : dates::showText(farrowed),
                          num::shown(r.value(QStringLiteral("NoLechones")))};
}

double drugRecordsTotal(const QString& sowFile)
{
    db::Connection c(sowFile);
    return c.value(QStringLiteral("SELECT total(num(costo)) FROM Drogalechones")).toDouble();
}

}  // namespace lactation
