#include "mating.h"

#include "clock.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "numbers.h"
#include "posting.h"
#include "records.h"
#include "registers.h"

#include <cmath>
#include <functional>

namespace cycle {
namespace {

const QString kMain = QStringLiteral("main");

QString farmFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("actual.mdb")); }

// Stored values as the window's labels show them: numbers without their
// sign blank, dates as typed, nothing for an empty value.
QString shownNumber(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString();
    return num::isNumber(t) ? num::text(num::leading(t)) : t;
}

QString shownDate(const QVariant& v) { return v.isNull() ? QString() : dates::showText(v); }

QString shownText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Whole days from a stored birth date to today; empty without a date.
QString ageOf(const QVariant& born)
{
    const QDate d = dates::of(born);
    return d.isValid() ? QString::number(d.daysTo(Clock::today())) : QString();
}

// The one row of a card; a file without it has no animal to show or count.
QSqlRecord card(db::Connection& c, const QString& alias, const QString& code)
{
    const auto r = c.firstRow(
        QStringLiteral("SELECT rowid AS rid, * FROM %1.configuracion ORDER BY rowid LIMIT 1").arg(db::quote(alias)));
    if (!r)
        throw Failure(QStringLiteral("El archivo del animal %1 no tiene su ficha; no se registró nada.").arg(code));
    return *r;
}

// The first column of the rows whose second the filter takes.
Choices listed(const QString& dataDir, const QString& sql, const std::function<bool(const QVariant&)>& offered)
{
    db::Connection farm(farmFile(dataDir));
    Choices out;
    for (const QSqlRecord& r : farm.rows(sql)) {
        out.any = true;
        if (offered(r.value(1)))
            out.items << r.value(0).toString();
    }
    return out;
}

const QString kIncomplete = QStringLiteral("Por favor introduzca los datos completos");

}  // namespace

Choices mateableSows(const QString& dataDir)
{
    return listed(dataDir, QStringLiteral("SELECT Numero, Estado FROM Cerdas ORDER BY rowid"),
                  [](const QVariant& estado) { return mateable(estado); });
}

Choices activeBoars(const QString& dataDir)
{
    return listed(dataDir, QStringLiteral("SELECT Numero, Activo FROM Verracos ORDER BY rowid"),
                  [](const QVariant& activo) { return num::of(activo) != 0; });
}

Choices products(const QString& dataDir)
{
    return listed(dataDir, QStringLiteral("SELECT descripcion, NULL FROM semen ORDER BY rowid"),
                  [](const QVariant&) { return true; });
}

std::optional<SowInfo> sowInfo(const QString& dataDir, const QString& code)
{
    std::optional<QSqlRecord> row;
    {
        db::Connection farm(farmFile(dataDir));
        row = sowRow(farm, kMain, code);
    }
    if (!row)
        return std::nullopt;
    db::Connection own(herd::registers::ownSowFile(dataDir, *row));
    const QSqlRecord r = card(own, kMain, code.trimmed());
    const auto v = [&r](const char* f) { return r.value(QString::fromLatin1(f)); };
    return SowInfo{nextCycle(v("CicloNo")),       shownNumber(v("AcumPartos")), ageOf(v("Fechanacimiento")),
                   shownDate(v("Fechanacimiento")), shownNumber(v("Peso")),     shownText(v("JaulaGest")),
                   shownText(v("Modulo")),          shownNumber(v("Acumlechones")), shownNumber(v("Notetas"))};
}

std::optional<SireInfo> boarInfo(const QString& dataDir, const QString& code)
{
    std::optional<QSqlRecord> row;
    {
        db::Connection farm(farmFile(dataDir));
        row = boarRow(farm, kMain, code);
    }
    if (!row)
        return std::nullopt;
    db::Connection own(herd::registers::ownBoarFile(dataDir, *row));
    const QSqlRecord r = card(own, kMain, code.trimmed());
    const QVariant born = r.value(QStringLiteral("FechaNacimient"));
    return SireInfo{shownDate(born), ageOf(born), shownNumber(r.value(QStringLiteral("Peso")))};
}

std::optional<SireInfo> productInfo(const QString& dataDir, const QString& description)
{
    db::Connection farm(farmFile(dataDir));
    const auto r = farm.firstRow(QStringLiteral("SELECT Numero, costo, existencia FROM semen "
                                                "WHERE trim(descripcion) = trim(?) ORDER BY rowid DESC LIMIT 1"),
                                 {description});
    if (!r)
        return std::nullopt;
    return SireInfo{shownNumber(r->value(0)), shownNumber(r->value(1)), shownNumber(r->value(2))};
}

QString expectedFarrowing(const QString& date, const QString& gestationDays)
{
    const QDate d = dates::parse(date.trimmed());
    const double days = num::leading(gestationDays);
    // A length no calendar reaches gives no date rather than a wrapped one.
    if (!d.isValid() || !std::isfinite(days) || std::abs(days) > 1e7)
        return {};
    return dates::show(d.addDays(static_cast<qint64>(days)));
}

std::optional<herd::Refusal> registerMating(const QString& dataDir, const MatingInput& in)
{
    const QDate day = dates::parse(in.date.trimmed());
    if (in.sow.trimmed().isEmpty() || in.sire.trimmed().isEmpty() || in.cycle.trimmed().isEmpty() ||
        in.shown.first.trimmed().isEmpty() || !day.isValid())
        return herd::refusal(kIncomplete);
    const QDate sowBorn = dates::parse(in.sowBorn.trimmed());
    if (sowBorn.isValid() && day < sowBorn)
        return herd::refusal(QStringLiteral("No puede cargar una cerda antes de su nacimiento"), QStringLiteral("Text1"));
    if (in.mode == Mode::Boar) {
        const QDate boarBorn = dates::parse(in.shown.first.trimmed());
        if (boarBorn.isValid() && day < boarBorn)
            return herd::refusal(QStringLiteral("No puede usar un reproductor que no ha nacido en esa fecha"),
                           QStringLiteral("Text1"));
    }
    posting::Posting p(dataDir, farmFile(dataDir), QStringLiteral("la monta de la cerda %1").arg(in.sow.trimmed()));
    // A pick the registers no longer hold is a missing pick: a boar is never
    // taken for a product, nor a product for a boar.
    db::Connection& c = p.db();
    const bool sireKnown =
        in.mode == Mode::Boar
            ? boarRow(c, kMain, in.sire).has_value()
            : c.firstRow(QStringLiteral("SELECT 1 FROM main.semen WHERE trim(descripcion) = trim(?)"), {in.sire})
                  .has_value();
    if (!sowRow(c, kMain, in.sow) || !sireKnown)
        return herd::refusal(kIncomplete);
    postMating(p, in);
    p.commit();
    return std::nullopt;
}

void postMating(posting::Posting& p, const MatingInput& in)
{
    db::Connection& c = p.db();
    const QString day = dates::iso(dates::parse(in.date.trimmed()));
    const QString cycleNo = in.cycle.trimmed();
    const QString sowCode = in.sow.trimmed();
    const QString sire = in.sire.trimmed();

    const auto sow = sowRow(c, kMain, sowCode);
    if (!sow)
        throw Failure(QStringLiteral("La cerda %1 no está registrada; no se registró la monta.").arg(sowCode));
    const QString ownAlias = p.attach(herd::registers::ownSowFile(p.dataDir(), *sow));
    const QString own = db::quote(ownAlias);

    c.write(QStringLiteral("UPDATE main.Cerdas SET Estado = ? WHERE rowid = ?"), {kGestation, sow->value(QStringLiteral("rid"))});
    // The mating counts (her AcumMontas here, his numeromontas and Numeromontas
    // below) are handed over as number text with the sign blank (" 5"). Their
    // columns are numbers, so the files keep the number 5; the record editors
    // put the blank back when they show a count.
    const QSqlRecord sowCard = card(c, ownAlias, sowCode);
    c.write(QStringLiteral("UPDATE %1.configuracion SET estado = ?, FechaIniciaGestacion = ?, CicloNo = ?, "
                           "AcumMontas = ? WHERE rowid = ?")
                .arg(own),
            {kGestation, day, num::leading(cycleNo),
            num::withSign(num::of(sowCard.value(QStringLiteral("AcumMontas"))) + 1), sowCard.value(QStringLiteral("rid"))});
    c.write(QStringLiteral("INSERT INTO %1.Ciclos (Numero, FechaGestacion, Activo) VALUES (?, ?, 1)").arg(own),
            {cycleNo, day});

    if (in.mode == Mode::Insemination) {
        // Every row of the product takes the stock shown at the pick less one
        // dose, held to what a farm can stock as every stock is.
        c.write(QStringLiteral("UPDATE main.semen SET existencia = ? WHERE trim(descripcion) = ?"),
                {num::requireSum(QVariant(in.shown.third), -1, num::Kind::Kilos, num::stockPastMost(sire)), sire});
        c.write(QStringLiteral("INSERT INTO %1.Montas (Ciclo, Fecha, Verraco, semen, costo) VALUES (?, ?, ?, 1, ?)")
                    .arg(own),
                {cycleNo, day, sire, num::leading(in.shown.second)});
        return;
    }

    c.write(QStringLiteral("INSERT INTO %1.Montas (Ciclo, Fecha, Verraco, semen, costo) VALUES (?, ?, ?, 0, 0)")
                .arg(own),
            {cycleNo, day, sire});
    const auto boar = boarRow(c, kMain, sire);
    if (!boar)
        throw Failure(QStringLiteral("El verraco %1 no está registrado; no se registró la monta.").arg(sire));
    const QString hisAlias = p.attach(herd::registers::ownBoarFile(p.dataDir(), *boar));
    const QString his = db::quote(hisAlias);
    // His card counts what the register counts, whatever it held itself.
    const QString matings = num::withSign(num::of(boar->value(QStringLiteral("numeromontas"))) + 1);
    c.write(QStringLiteral("UPDATE main.Verracos SET numeromontas = ?, Ultimamonta = ?, ciclo = 1 WHERE rowid = ?"),
            {matings, day, boar->value(QStringLiteral("rid"))});
    const QSqlRecord boarCard = card(c, hisAlias, sire);
    c.write(QStringLiteral("UPDATE %1.configuracion SET Numeromontas = ? WHERE rowid = ?").arg(his),
            {matings, boarCard.value(QStringLiteral("rid"))});
    c.write(QStringLiteral("INSERT INTO %1.Montas (Ciclo, Fecha, Cerdano) VALUES (?, ?, ?)").arg(his),
            {cycleNo, day, sowCode});
}

}  // namespace cycle
