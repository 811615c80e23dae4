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

namespace {

// An index row read as Codigo, archivo, FechaInicia, NumeroCerdos, Activo.
Lot lotOf(const QSqlRecord& r)
{
    return Lot{r.value(0).toString().trimmed(), paths::normalize(r.value(1).toString()),
               dates::storeText(r.value(2).toString()), num::of(r.value(3)), num::of(r.value(4)) != 0};
}

const QString kLotFields = QStringLiteral("SELECT Codigo, archivo, FechaInicia, NumeroCerdos, Activo FROM ");

// The first row of the index table or view (ordered by `order`) whose code
// matches, blanks aside.
std::optional<Lot> firstWithCode(db::Connection& c, const QString& source, const QString& order, const QString& code)
{
    const auto r = c.firstRow(kLotFields + source + QStringLiteral(" WHERE trim(Codigo) = trim(?) ORDER BY ") + order +
                                  QStringLiteral(" LIMIT 1"),
                              {code.trimmed()});
    if (!r)
        return std::nullopt;
    return lotOf(*r);
}

}  // namespace

std::optional<Lot> findLot(db::Connection& c, const QString& code)
{
    return firstWithCode(c, QStringLiteral("main.Lotesb"), QStringLiteral("rowid"), code);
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

QList<Lot> activeLots(const QString& dataDir)
{
    db::Connection c(indexFile(dataDir));
    QList<Lot> out;
    for (const QSqlRecord& r : c.rows(kLotFields + QStringLiteral("Activo ORDER BY rid")))
        out << lotOf(r);
    return out;
}

std::optional<Lot> findActiveLot(const QString& dataDir, const QString& code)
{
    db::Connection c(indexFile(dataDir));
    return firstWithCode(c, QStringLiteral("Activo"), QStringLiteral("rid"), code);
}

}  // namespace lots
