#include "lot.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "handover.h"
#include "numbers.h"
#include "paths.h"

namespace lots {

QString indexFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("actual.mdb")); }

std::optional<Lot> findLot(const QString& dataDir, const QString& code)
{
    db::Connection c(indexFile(dataDir));
    return findLot(c, code);
}

std::optional<Lot> findLot(db::Connection& c, const QString& code)
{
    const auto r = c.firstRow(QStringLiteral("SELECT Codigo, archivo, FechaInicia, NumeroCerdos, Activo FROM main.Lotesb "
                                             "WHERE trim(Codigo) = trim(?) ORDER BY rowid LIMIT 1"),
                              {code.trimmed()});
    if (!r)
        return std::nullopt;
    return Lot{r->value(0).toString().trimmed(), paths::normalize(r->value(1).toString()),
               dates::storeText(r->value(2).toString()), num::of(r->value(3)), num::of(r->value(4)) != 0};
}

QList<Lot> activeLots(const QString& dataDir)
{
    db::Connection c(indexFile(dataDir));
    QList<Lot> out;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT Codigo, archivo, FechaInicia, NumeroCerdos FROM Activo ORDER BY rid"))) {
        const QString code = r.value(0).toString().trimmed();
        out.append(Lot{num::isNumber(code) ? num::text(num::leading(code)) : code,
                       paths::normalize(r.value(1).toString()), dates::storeText(r.value(2).toString()),
                       num::of(r.value(3)), true});
    }
    return out;
}

Lot chosenLot()
{
    const HandOver& v = Variables();
    return Lot{v.Text3.trimmed(), paths::normalize(v.Text1), dates::storeText(v.Text5), num::leading(v.Text4), true};
}

void handOver(const Lot& lot)
{
    HandOver& v = Variables();
    v.Text1 = lot.file;
    v.Text3 = num::withSign(num::leading(lot.code));
    v.Text4 = num::text(lot.head);
    v.Text5 = dates::showText(lot.start);
}

}  // namespace lots
