/*
 * Reads the breeding register in actual.mdb and the separate file each sow has. findSow turns a
 * code into the stored code and the file's path, and sowShown and pigletsOf then open that file on
 * a connection of their own. A code without a row gives an empty result, while a sow's file
 * without its card row raises a Failure.
 */
#include "nursing.h"

#include "datadir.h"
#include "dates.h"
#include "numbers.h"
#include "failure.h"
#include "posting.h"
#include "records.h"
#include "registers.h"

namespace lactation {

QString farmFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("actual.mdb")); }

cycle::Choices nursingSows(const QString& dataDir)
{
    db::Connection farm(farmFile(dataDir));
    cycle::Choices out;
    for (const QSqlRecord& r : farm.rows(QStringLiteral("SELECT Numero, Estado FROM Cerdas ORDER BY rowid"))) {
        // Set before the state is tested, so a caller can tell a register without sows from one
        // where no sow is in lactation.
        out.any = true;
        if (cycle::inLactation(r.value(1)))
            out.items << r.value(0).toString();
    }
    return out;
}

std::optional<Sow> findSow(const QString& dataDir, const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    db::Connection farm(farmFile(dataDir));
    const auto row = cycle::sowRow(farm, QStringLiteral("main"), code);
    if (!row)
        return std::nullopt;
    return Sow{row->value(QStringLiteral("Numero")).toString().trimmed(),
               herd::registers::ownSowFile(dataDir, *row)};
}

// rowid is asked for by name because * does not bring it. The alias lets the card be read from an
// attached file as well as from main.
QSqlRecord card(db::Connection& c, const QString& alias, const QString& code)
{
    const auto r = c.firstRow(
        QStringLiteral("SELECT rowid AS rid, * FROM %1.configuracion ORDER BY rowid LIMIT 1").arg(db::quote(alias)));
    if (!r)
        throw Failure(QStringLiteral("El archivo de la cerda %1 no tiene su ficha; no se registró nada.").arg(code));
    return *r;
}

std::optional<SowShown> sowShown(const QString& dataDir, const QString& code)
{
    const auto s = findSow(dataDir, code);
    if (!s)
        return std::nullopt;
    db::Connection c(s->file);
    const QSqlRecord r = card(c, QStringLiteral("main"), s->code);
    // A NULL date is shown as empty text and does not go through showText.
    const QVariant farrowed = r.value(QStringLiteral("FechaIniciaLactatancia"));
    return SowShown{s->file, num::shown(r.value(QStringLiteral("NoLechones"))),
                    num::shown(r.value(QStringLiteral("Notetas"))),
                    farrowed.isNull() ? QString() : dates::showText(farrowed)};
}

QStringList pigletsOf(const QString& dataDir, const QString& sow)
{
    const auto s = findSow(dataDir, sow);
    if (!s)
        return {};
    db::Connection c(s->file);
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM lechones ORDER BY rowid")))
        out << r.value(0).toString();
    return out;
}

}  // namespace lactation
