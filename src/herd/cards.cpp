/*
 * Reads and corrects the cards of sows and boars. A code is looked up in the farm file's register,
 * Cerdas or Verracos; that row leads to the animal's own file, where the first row of
 * configuracion is the card. Reading turns stored values into box texts. Saving checks the typed
 * texts one after another, returns the first refusal, and writes only when none is left. Bad input
 * comes back as a Refusal, while a file without a card row throws Failure.
 */
#include "cards.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "numbers.h"
#include "registers.h"

namespace herd {
namespace {

// A stored value as a box shows it: dates as typed, numbers without their
// sign blank, nothing for an empty value.
QString shownDate(const QVariant& v) { return v.isNull() ? QString() : dates::showText(v); }

// Text that is no number is passed through unchanged instead of being turned into 0, so the user
// sees what the file really holds.
QString shownNumber(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString();
    return num::isNumber(t) ? num::text(num::leading(t)) : t;
}

// A counter the mating and the farrowing keep. The file holds it as a number;
// it is shown with the sign blank put back (" 4").
QString shownCount(const QVariant& v) { return listed(v); }

QString shownText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The register row of a code: its own file and the row itself.
std::optional<QSqlRecord> registerRow(const QString& dataDir, const QString& table, const QString& code)
{
    // The farm file is open only for this lookup; callers go on using the returned row after the
    // connection is gone.
    db::Connection farm(farmFile(dataDir));
    return db::firstTrimmedMatch(farm, table, QStringLiteral("Numero"), code.trimmed());
}

QString ownFile(const QString& dataDir, const QSqlRecord& row, bool sow)
{
    return sow ? registers::ownSowFile(dataDir, row) : registers::ownBoarFile(dataDir, row);
}

// Takes the row with the lowest rowid, the same one writeCard updates, so what is shown and what
// is corrected cannot be different rows.
QSqlRecord card(db::Connection& c)
{
    const auto r = c.firstRow(QStringLiteral("SELECT * FROM configuracion ORDER BY rowid LIMIT 1"));
    if (!r)
        throw Failure(QStringLiteral("El archivo %1 no tiene la ficha del animal.").arg(c.path()));
    return *r;
}

// Writes fields to the card's one row, in one transaction.
void writeCard(const QString& file, const QStringList& fields, const QVariantList& values)
{
    db::Connection c(file);
    db::Transaction tx(c);
    // Each field gives one "= ?" term and the values are bound by position, so both lists need the
    // same length and order. Field names cannot be bound, which is why they are quoted into the
    // text.
    QStringList sets;
    for (const QString& f : fields)
        sets << db::quote(f) + QStringLiteral(" = ?");
    // On an empty table min(rowid) is NULL and matches no row, so the count is 0 and the check
    // below throws.
    const int changed = c.write(QStringLiteral("UPDATE configuracion SET %1 WHERE rowid = (SELECT min(rowid) FROM configuracion)")
                                    .arg(sets.join(QStringLiteral(", "))),
                                values);
    // Thrown before the commit, so the transaction is never completed for a file without a card.
    if (changed != 1)
        throw Failure(QStringLiteral("El archivo %1 no tiene la ficha del animal; no se guardó nada.").arg(file));
    tx.commit();
}

QVariant isoOf(const QString& typed) { return dates::iso(dates::parse(typed.trimmed())); }

}  // namespace

std::optional<SowCard> readSowCard(const QString& dataDir, const QString& code)
{
    const auto row = registerRow(dataDir, QStringLiteral("Cerdas"), code);
    if (!row)
        return std::nullopt;
    db::Connection c(ownFile(dataDir, *row, true));
    const QSqlRecord r = card(c);
    const auto v = [&r](const char* f) { return r.value(QString::fromLatin1(f)); };
    SowCard out;
    // Only the file name comes from the register row; the other values are read from her own card.
    out.archivo = row->value(QStringLiteral("Archivo")).toString();
    out.born = shownDate(v("Fechanacimiento"));
    out.previous = shownNumber(v("AntNoPartos"));
    out.lastFarrowing = shownDate(v("FechaIniciaLactatancia"));
    out.weight = shownNumber(v("Peso"));
    out.teats = shownNumber(v("Notetas"));
    out.notes = shownText(v("Observaciones"));
    // The position in this list is the index of the label that shows the value, so an entry added
    // in the middle would shift those after it.
    out.info = {shownText(v("estado")),       shownNumber(v("CicloNo")),    shownCount(v("AcumMontas")),
                shownNumber(v("AcumPartos")), shownNumber(v("NoLechones")), shownNumber(v("PromedioLechones")),
                shownNumber(v("Acumlechones")), shownText(v("Procedencia")), shownText(v("JaulaGest")),
                shownText(v("Modulo"))};
    return out;
}

std::optional<Refusal> saveSowCard(const QString& dataDir, const QString& code, const SowEdit& e)
{
    if (code.trimmed().isEmpty())
        return refusal(QStringLiteral("Escoja la cerda a modificar"), QStringLiteral("Combo1"));
    const QString invalidDate = QStringLiteral("Fecha Invalida");
    if (!dates::isDate(e.born.trimmed()))
        return refusal(invalidDate, QStringLiteral("Text1"));
    // A code that is typed but not in the register gets the same answer as no code at all.
    const auto row = registerRow(dataDir, QStringLiteral("Cerdas"), code);
    if (!row)
        return refusal(QStringLiteral("Escoja la cerda a modificar"), QStringLiteral("Combo1"));
    const QString file = ownFile(dataDir, *row, true);
    // Stays null when the box is empty, and is then written as null. That is reached only when the
    // card shows no date either, so nothing is lost.
    QVariant lactation;
    if (e.lastFarrowing.trimmed().isEmpty()) {
        // A sow not farrowed since her registration has no lactation date to
        // give; a date once stored is never erased.
        db::Connection c(file);
        // Tested through shownDate, so "holds a date" means here exactly what the editor displays.
        if (!shownDate(card(c).value(QStringLiteral("FechaIniciaLactatancia"))).trimmed().isEmpty())
            return refusal(invalidDate, QStringLiteral("Text3"));
    } else if (!dates::isDate(e.lastFarrowing.trimmed())) {
        return refusal(invalidDate, QStringLiteral("Text3"));
    } else {
        lactation = isoOf(e.lastFarrowing);
    }
    // A well-formed figure is not enough: the weight must be at least 1, so 0.5 is refused.
    if (!num::figure(e.weight, num::Kind::Kilos) || num::leading(e.weight) < 1)
        return refusal(QStringLiteral("Peso Invalido"), QStringLiteral("Text5"));
    const double teats = num::leading(e.teats);
    // Both ends are allowed: 1 and 20 pass, 0 and 21 are refused. The value read above counts only
    // once the text is known to be a number.
    if (!num::isNumber(e.teats) || teats < 1 || teats > 20)
        return refusal(QStringLiteral("Número de tetas Invalido"), QStringLiteral("Text6"));
    // Farrowings before registration as registration takes them: a text that
    // is no number counts 0.
    const double previous = num::isNumber(e.previous) ? num::leading(e.previous) : 0.0;
    // The lists pair up by position, Notetas with teats for example. All checks are behind this
    // point, so a refused edit leaves the card untouched.
    writeCard(file,
              {"Fechanacimiento", "AntNoPartos", "FechaIniciaLactatancia", "Peso", "Notetas", "Observaciones"},
              {isoOf(e.born), previous, lactation, num::leading(e.weight), teats, e.notes});
    return std::nullopt;
}

std::optional<BoarCard> readBoarCard(const QString& dataDir, const QString& code)
{
    const auto row = registerRow(dataDir, QStringLiteral("Verracos"), code);
    if (!row)
        return std::nullopt;
    db::Connection c(ownFile(dataDir, *row, false));
    const QSqlRecord r = card(c);
    BoarCard out;
    out.archivo = row->value(QStringLiteral("Archivo")).toString();
    out.registered = shownDate(r.value(QStringLiteral("Fecharegistro")));
    out.born = shownDate(r.value(QStringLiteral("FechaNacimient")));
    out.weight = shownNumber(r.value(QStringLiteral("Peso")));
    out.notes = shownText(r.value(QStringLiteral("Observaciones")));
    // His counters are kept in the register row, not on his card, and saveBoarCard does not write
    // them. The middle one is a date and is shown as such.
    out.counters = {shownCount(row->value(QStringLiteral("numeromontas"))),
                    shownDate(row->value(QStringLiteral("Ultimamonta"))),
                    shownCount(row->value(QStringLiteral("numerocrias")))};
    return out;
}

std::optional<Refusal> saveBoarCard(const QString& dataDir, const QString& code, const BoarEdit& e)
{
    // Built once because it answers two cases: a blank code, and a code without a register row.
    const Refusal noBoar =
        refusal(QStringLiteral("Por favor entre el número de animal a modificar"), QStringLiteral("Combo3"));
    if (code.trimmed().isEmpty())
        return noBoar;
    const QString invalidDate = QStringLiteral("Fecha Invalida");
    // The parsed dates are kept, since they are compared with each other below and then stored.
    const QDate registered = dates::parse(e.registered.trimmed());
    if (!registered.isValid())
        return refusal(invalidDate, QStringLiteral("Text8"));
    const QDate born = dates::parse(e.born.trimmed());
    if (!born.isValid())
        return refusal(invalidDate, QStringLiteral("Text1"));
    // A birth on 2 May with registration on 1 May is refused; the same day for both passes. The
    // focus goes to the registration date.
    if (born > registered)
        return refusal(QStringLiteral("La fecha de nacimiento no puede ser posterior a la de registro"),
                       QStringLiteral("Text8"));
    if (!num::figure(e.weight, num::Kind::Kilos) || num::leading(e.weight) < 1)
        return refusal(QStringLiteral("Peso inválido"), QStringLiteral("Text3"));
    // Looked up only after the typed values pass, so a bad date or weight is reported before an
    // unknown code.
    const auto row = registerRow(dataDir, QStringLiteral("Verracos"), code);
    if (!row)
        return noBoar;
    writeCard(ownFile(dataDir, *row, false), {"Fecharegistro", "FechaNacimient", "Peso", "Observaciones"},
              {dates::iso(registered), dates::iso(born), num::leading(e.weight), e.notes});
    return std::nullopt;
}

}  // namespace herd
