/*
 * Looks up single rows in the farm index and in an animal's own file, and judges from a sow's
 * stored state what may happen to her next. The row lookups share one helper and differ in table,
 * column, comparison and which duplicate wins; nothing here writes. The caller supplies the
 * connection and alias, so a lookup also works inside a posting: the weaning takes the sow's row,
 * gets her file from it, then attaches that file.
 */
#include "records.h"

#include "failure.h"
#include "numbers.h"
#include "registers.h"

#include <QFileInfo>

namespace cycle {
namespace {

// The sought value is trimmed either way; this decides the stored side. A stored " 12" is found
// for "12" under Trimmed and missed under Stored.
enum class Compare { Trimmed, Stored };

// One row of `table` in the file at `alias` whose `field` matches the value:
// both trimmed, or the stored text against the trimmed value.
std::optional<QSqlRecord> find(db::Connection& c, const QString& alias, const QString& table, const QString& field,
                               const QString& value, Compare compare, Pick pick = Pick::First)
{
    const QString column = db::quote(field);
    const QString left = compare == Compare::Trimmed ? QStringLiteral("trim(%1)").arg(column) : column;
    // The rowid comes back as "rid" so that a caller can update exactly this row. It also settles
    // duplicates: with matches at rowids 3 and 8, First gives 3 and Last gives 8.
    return c.firstRow(QStringLiteral("SELECT rowid AS rid, * FROM %1.%2 WHERE %3 = ? ORDER BY rowid %4 LIMIT 1")
                          .arg(db::quote(alias), db::quote(table), left,
                               pick == Pick::First ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                      {value.trimmed()});
}

}  // namespace

bool mateable(const QVariant& estado)
{
    // A null turns into empty text, which differs from both states below and would pass as
    // mateable.
    if (estado.isNull())
        return false;
    const QString s = estado.toString();
    return s != kGestation && s != kLactation;
}

bool inGestation(const QVariant& estado) { return !estado.isNull() && estado.toString() == kGestation; }
bool inLactation(const QVariant& estado) { return !estado.isNull() && estado.toString() == kLactation; }

QString nextCycle(const QVariant& cicloNo) { return num::text(num::of(cicloNo) + 1); }

std::optional<QSqlRecord> cycleToFarrow(db::Connection& c, const QString& alias, const QString& cycle)
{
    return find(c, alias, QStringLiteral("Ciclos"), QStringLiteral("Numero"), cycle, Compare::Stored);
}

std::optional<QSqlRecord> cycleOfPiglet(db::Connection& c, const QString& alias, const QString& cycle)
{
    return find(c, alias, QStringLiteral("Ciclos"), QStringLiteral("Numero"), cycle, Compare::Trimmed);
}

std::optional<QSqlRecord> matingOfCycle(db::Connection& c, const QString& alias, const QString& cycle, Pick pick)
{
    return find(c, alias, QStringLiteral("Montas"), QStringLiteral("Ciclo"), cycle, Compare::Trimmed, pick);
}

std::optional<QSqlRecord> piglet(db::Connection& c, const QString& alias, const QString& numero)
{
    return find(c, alias, QStringLiteral("lechones"), QStringLiteral("Numero"), numero, Compare::Trimmed);
}

std::optional<QSqlRecord> sowRow(db::Connection& c, const QString& alias, const QString& code)
{
    return find(c, alias, QStringLiteral("Cerdas"), QStringLiteral("Numero"), code, Compare::Trimmed);
}

std::optional<QSqlRecord> sowRowToFarrow(db::Connection& c, const QString& alias, const QString& code)
{
    return find(c, alias, QStringLiteral("Cerdas"), QStringLiteral("Numero"), code, Compare::Stored);
}

std::optional<QSqlRecord> boarRow(db::Connection& c, const QString& alias, const QString& code)
{
    return find(c, alias, QStringLiteral("Verracos"), QStringLiteral("Numero"), code, Compare::Trimmed);
}

QString existingSowFile(const QString& dataDir, const QSqlRecord& row, const QString& code)
{
    const QString file = herd::registers::ownSowFile(dataDir, row);
    // Tested before a caller attaches the file, because SQLite's ATTACH by default creates a
    // missing database instead of failing.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo de la cerda %1").arg(code.trimmed()));
    return file;
}

}  // namespace cycle
