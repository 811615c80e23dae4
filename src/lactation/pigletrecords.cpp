/*
 * Moves a sow's piglet rows between her own file and a scratch table in temp.mdb, and reads or
 * sets the piglets' job flags directly in her file. copyPigletsToScratch fills the scratch table;
 * writeBackPiglets validates it and then replaces her rows with it. Neither call checks whose rows
 * the scratch table holds, so both must get the same sowFile with no other sow copied in between.
 */
#include "pigletrecords.h"

#include "database.h"
#include "datadir.h"
#include "numbers.h"
#include "posting.h"

#include <QHash>

namespace lactation {
namespace {

const QString kScratch = QStringLiteral("lechonesall");
const QString kPiglets = QStringLiteral("lechones");

QString tempFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("temp.mdb")); }

// The fields both tables have, spelled as the target spells them; the names
// compare without regard to case.
QStringList sharedFields(db::Connection& c, const QString& fromAlias, const QString& from, const QString& toAlias,
                         const QString& to)
{
    // Serves as a set of lower-cased names; the bool carries no meaning.
    QHash<QString, bool> source;
    for (const QString& f : c.columns(from, fromAlias))
        source.insert(f.toLower(), true);
    QStringList out;
    // Source fields numero and Peso against target fields Numero and Sexo give just Numero: Peso
    // is not copied, and Sexo is left to its column default.
    for (const QString& f : c.columns(to, toAlias))
        if (source.contains(f.toLower()))
            out << db::quote(f);
    return out;
}

// Empties the target and refills it, so it must run inside a posting that covers both steps. One
// field list serves both sides of the INSERT, which pairs columns by name whatever their order in
// the tables.
void copyRows(db::Connection& c, const QString& fromAlias, const QString& from, const QString& toAlias,
              const QString& to)
{
    const QString fields = sharedFields(c, fromAlias, from, toAlias, to).join(QStringLiteral(", "));
    c.write(QStringLiteral("DELETE FROM %1.%2").arg(toAlias, to));
    c.write(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %4.%5 ORDER BY rowid")
                .arg(toAlias, to, fields, fromAlias, from));
}

}  // namespace

int copyPigletsToScratch(const QString& dataDir, const QString& sowFile)
{
    // Opened on temp.mdb, so the scratch table is in main and the sow's file is the attached one;
    // writeBackPiglets does the same.
    posting::Posting p(dataDir, tempFile(dataDir), QStringLiteral("la lectura de los lechones de una cerda"));
    const QString sow = p.attach(sowFile);
    copyRows(p.db(), sow, kPiglets, QStringLiteral("main"), kScratch);
    const int count = p.db().value(QStringLiteral("SELECT count(*) FROM %1.%2").arg(sow, kPiglets)).toInt();
    p.commit();
    return count;
}

void writeBackPiglets(const QString& dataDir, const QString& sowFile)
{
    posting::Posting p(dataDir, tempFile(dataDir), QStringLiteral("el registro de los lechones de una cerda"));
    db::Connection& c = p.db();
    QHash<QString, int> seen;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM lechonesall ORDER BY rowid"))) {
        // Compared as trimmed text, so "7" and "7 " count as repeated.
        const QString number = num::shown(r.value(0)).trimmed();
        if (number.isEmpty())
            throw Failure(QStringLiteral("Numero de animal vacio"));
        if (seen.contains(number))
            throw Failure(QStringLiteral("Numero de animal repetido"));
        seen.insert(number, 1);
    }
    // Attached only after every number has passed, so a refused scratch table leaves her file
    // untouched.
    const QString sow = p.attach(sowFile);
    copyRows(c, QStringLiteral("main"), kScratch, sow, kPiglets);
    p.commit();
}

QStringList pigletNumbers(const QString& sowFile)
{
    db::Connection c(sowFile);
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM lechones ORDER BY rowid")))
        out << num::shown(r.value(0));
    return out;
}

std::optional<PigletJobs> pigletJobs(const QString& sowFile, const QString& piglet)
{
    db::Connection c(sowFile);
    const auto row = c.firstRow(QStringLiteral("SELECT castrado, descolmillado, descolado, marcado FROM lechones "
                                               "WHERE trim(Numero) = trim(?) ORDER BY rowid LIMIT 1"),
                                {piglet});
    if (!row)
        return std::nullopt;
    // The index follows the SELECT list, which has the same order as the fields of PigletJobs;
    // changing one without the other would swap flags silently.
    const auto flag = [&](int i) { return num::of(row->value(i)) != 0; };
    return PigletJobs{flag(0), flag(1), flag(2), flag(3)};
}

void registerJobs(const QString& dataDir, const QString& sowFile, const std::optional<QString>& piglet,
                  const PigletJobs& jobs)
{
    posting::Posting p(dataDir, sowFile, QStringLiteral("el registro de los trabajos de los lechones"));
    // This order follows the SET list below, not the field order of PigletJobs.
    const QVariantList flags{int(jobs.castrado), int(jobs.descolado), int(jobs.marcado), int(jobs.descolmillado)};
    const QString set = QStringLiteral("UPDATE lechones SET castrado = ?, descolado = ?, marcado = ?, descolmillado = ?");
    // The subquery picks the same row pigletJobs reads when a number occurs more than once. Its
    // parameter comes after the four flags, so the number is appended last.
    if (piglet)
        p.db().write(set + QStringLiteral(" WHERE rowid = (SELECT rowid FROM lechones WHERE trim(Numero) = trim(?) "
                                          "ORDER BY rowid LIMIT 1)"),
                     flags + QVariantList{*piglet});
    else
        p.db().write(set, flags);
    p.commit();
}

}  // namespace lactation
