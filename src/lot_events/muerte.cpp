/*
 * Works out what a dead animal cost, records the death and lists the deaths recorded.
 * registraMuerte repeats the day check and calls costoMuerte itself, then changes the index, the
 * lot's file and the log of deaths under a single commit. filas reads that log back as text, and
 * totales and reporte work on those rows without opening a database, so costoDe has to turn the
 * cost texts into amounts again.
 */
#include "muerte.h"

#include "animales.h"
#include "calc.h"
#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "posting.h"
#include "textcells.h"

#include <QSqlRecord>
#include <cmath>

namespace muertes {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRule = QString(76, u'_');

QString muertesFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("Muertes.mdb")); }

QString fieldText(const QVariant& v) { return Calc::sql::textOf(v); }

QString dateText(const QVariant& v)
{
    const QString t = fieldText(v);
    return t.isEmpty() ? t : dates::showText(t);
}

}  // namespace

QList<lots::Lot> lotesConAnimales(const QString& dataDir)
{
    QList<lots::Lot> out;
    for (const lots::Lot& lot : lots::activeLots(dataDir))
        if (lot.head > 0)
            out.append(lot);
    return out;
}

QStringList numerosDelLote(const QString& lotFile)
{
    db::Connection c(lotFile);
    QStringList out;
    // Inactive animals are listed as well, so a number taken from here may still come back from
    // costoMuerte with `found` false.
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid")))
        out << fieldText(r.value(0));
    return out;
}

// Gathers the items one by one and leaves at 0 what cannot be worked out, such as `feed` without a
// readable arrival date. An animal that is not active in the lot ends the work early, with `found`
// false and only `days` worked out.
CostoMuerte costoMuerte(const QString& dataDir, const lots::Lot& lot, const QString& numero, const QDate& death)
{
    using namespace Calc::sql;
    CostoMuerte out;
    const QDate start = dates::of(lot.start);
    // The first day is not counted: a lot begun on 1 March and a death on 11 March give 10 days.
    // If either date is not valid, `days` stays 0.
    if (start.isValid() && death.isValid())
        out.days = static_cast<double>(start.daysTo(death));

    db::Connection c(lot.file);
    // If several active rows carry the number, the first in table order is costed. registraMuerte
    // picks the row to delete in the same way, so cost and removed row belong together.
    const auto a = c.firstRow(QStringLiteral("SELECT FechaLlegada, PrecioAnimal, PesoInicial FROM Animales "
                                             "WHERE Activo <> 0 AND " NUMEROANIMAL_IGUAL("Numero") " "
                                             "ORDER BY rowid LIMIT 1"),
                              {numero});
    if (!a)
        return out;
    out.found = true;
    out.price = num::of(a->value(1));
    out.initialWeight = a->value(2);
    out.weight = Calc::ultimosPesos(c).value(numeroanimal::clave(numero), 0.0);

    // Every feeding day from the arrival on, also those after the death; a
    // day without a head count above 0 adds nothing.
    const QDate arrival = dates::of(a->value(0));
    if (arrival.isValid())
        out.feed = c.value(QStringLiteral("SELECT total(%1) FROM Alimxdia1 WHERE %2 AND date(trim(Fecha)) >= ?")
                               .arg(feedShare(), sharedDay()),
                           {dates::iso(arrival)})
                       .toDouble();

    // The animal's drug rows by value, as its removal below takes them.
    out.drugs = c.value(QStringLiteral("SELECT total(num(Costo) * num(Cantidad)) FROM Drogas "
                                       "WHERE " NUMEROANIMAL_VALOR_IGUAL("Codigo")),
                        {numero})
                    .toDouble();

    // Other expenses of 300 in a lot of 20 head put 15 on this animal. The count is the one read
    // with the lot; at 0 the item stays 0 and nothing is divided.
    if (lot.head > 0)
        out.expenses = c.value(QStringLiteral("SELECT total(num(Valor)) FROM OtrosGastos")).toDouble() / lot.head;

    db::Connection actual(lots::indexFile(dataDir));
    out.labour = labour(actual).share(out.days);
    return out;
}

QString costoTexto(double total) { return fmt::format(total, QStringLiteral("$#,####0.##;($#,##0)")); }

namespace {

// The death's day: a date, not before the lot began.
Check checkDay(const QDate& d, const QString& lotStart)
{
    if (!d.isValid())
        return {QStringLiteral("Fecha Invalida"), QStringLiteral("Text1"), {}};
    // A start date that cannot be read sets no lower limit, and a death on the start day itself
    // passes. The refusal carries the start date as the new text of the box.
    const QDate start = dates::of(lotStart);
    if (start.isValid() && d < start)
        return {QStringLiteral("La fecha de muerte es anterior a la de iniciación"), QStringLiteral("Text1"),
                dates::show(start)};
    return {};
}

}  // namespace

// The first check that fails answers alone, with the control to go back to. The lot is asked for
// first, as the earliest date allowed comes from it.
Check checkRegistro(bool lotChosen, const QString& numero, const QString& fecha, const QString& lotStart)
{
    if (!lotChosen)
        return {QStringLiteral("Por favor escoja el lote primero"), QStringLiteral("Combo1"), {}};
    if (numero.isEmpty())
        return {QStringLiteral("Por favor escoja el animal primero"), QStringLiteral("Combo2"), {}};
    return checkDay(dates::parse(fecha), lotStart);
}

// A refusal is answered before the posting is opened, so nothing has been written by then. An
// animal that has gone by the time of the posting is thrown as a Failure instead, and callers must
// be ready for both.
Registro registraMuerte(const QString& dataDir, const Muerte& m)
{
    Registro out;
    // The day is checked here too, whatever put it in the window's box.
    out.refusal = checkDay(m.fecha, m.lot.start).message;
    if (!out.refusal.isEmpty())
        return out;
    // The cost has to be taken now: it reads the animal's row, weighings and drugs, which the
    // posting deletes further down.
    out.cost = costoMuerte(dataDir, m.lot, m.numero, m.fecha);
    if (!out.cost.found) {
        out.refusal = QStringLiteral("El animal no se encontro.");
        return out;
    }
    switch (animales::breedingOf(dataDir, m.lot.code, m.numero)) {
    case animales::Breeding::Sow:
        out.refusal = QStringLiteral(
            "Lo siento, este animal esta registrado como cerda de cría, borre primero el registro de cría");
        return out;
    case animales::Breeding::Boar:
        out.refusal = QStringLiteral(
            "Lo siento, este animal esta registrado como reproductor, borre primero el registro de reproductor");
        return out;
    case animales::Breeding::None:
        break;
    }

    const CostoMuerte& cost = out.cost;
    const QString day = dates::iso(m.fecha);
    posting::Posting p(dataDir, lots::indexFile(dataDir),
                       QStringLiteral("la muerte del animal %1 del lote %2").arg(m.numero.trimmed(), m.lot.code));
    db::Connection& c = p.db();
    const QString lot = p.attach(m.lot.file);
    const QString log = p.attach(muertesFile(dataDir));

    // Looked up again inside the posting, since costoMuerte used a connection of its own. The
    // rowid ties the DELETE below to this one row, even if the number occurs twice.
    const QVariant animal = c.value(QStringLiteral("SELECT rowid FROM %1.Animales WHERE Activo <> 0 AND "
                                                   NUMEROANIMAL_IGUAL("Numero") " ORDER BY rowid LIMIT 1")
                                        .arg(lot),
                                    {m.numero});
    if (!animal.isValid())
        throw Failure(QStringLiteral("El animal %1 ya no está en el lote %2; no se registró nada.")
                          .arg(m.numero.trimmed(), m.lot.code.trimmed()));

    // Lot and animal are joined into one number, so lot "A3" and animal "12" are logged as
    // "A3.12". The cost is rounded through whole cents: 123.456 becomes 12345.6, then 12346, then
    // 123.46.
    c.write(QStringLiteral("INSERT INTO %1.Animales (numero, Fechamuerte, Pesoinicial, Pesomuerte, costoacumulado, "
                           "motivo, fechainicio) VALUES (?,?,?,?,?,?,?)")
                .arg(log),
            {m.lot.code.trimmed() + u'.' + m.numero.trimmed(), day, num::of(cost.initialWeight), cost.weight,
            std::round(cost.total() * 100.0) / 100.0, m.motivo + u' ', m.lot.start});
    // The head count is kept twice, in the index and in the lot's `Configuracion`, and both must
    // go down together or they would disagree.
    c.write(QStringLiteral("UPDATE main.Lotesb SET NumeroCerdos = num(NumeroCerdos) - 1 WHERE rowid = "
                           "(SELECT rowid FROM main.Lotesb WHERE trim(Codigo) = trim(?) ORDER BY rowid LIMIT 1)"),
            {m.lot.code});
    c.write(QStringLiteral("DELETE FROM %1.Animales WHERE rowid = ?").arg(lot), {animal});
    c.write(QStringLiteral("UPDATE %1.Configuracion SET Nocerdos = num(Nocerdos) - 1 WHERE rowid = "
                           "(SELECT rowid FROM %1.Configuracion ORDER BY rowid LIMIT 1)")
                .arg(lot));
    c.write(QStringLiteral("DELETE FROM %1.Pesos WHERE " NUMEROANIMAL_IGUAL("Numero")).arg(lot),
            {m.numero});
    c.write(QStringLiteral("DELETE FROM %1.Drogas WHERE " NUMEROANIMAL_VALOR_IGUAL("Codigo")).arg(c.schema(lot)),
            {m.numero});
    // With the animal's row and drugs deleted, this entry is what keeps their cost in the lot: a
    // price of 80 and drugs of 5 become an expense of 85. costoMuerte counts it among `expenses`
    // from then on, shared by the animals left.
    c.write(QStringLiteral("INSERT INTO %1.OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES (?,?,?,?)")
                .arg(lot),
            {QStringLiteral("Muerte animal No. ") + m.lot.code + u'.' + m.numero, 1, cost.chargeBack(), day});
    p.commit();
    return out;
}

// ---- The log of dead animals ------------------------------------------

QList<Fila> filas(const QString& dataDir)
{
    db::Connection c(muertesFile(dataDir));
    QList<Fila> out;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT numero, fechainicio, Fechamuerte, Pesoinicial, Pesomuerte, costoacumulado, "
                               "motivo FROM Animales ORDER BY rowid")))
        out.append({fieldText(r.value(0)), dateText(r.value(1)), dateText(r.value(2)), fieldText(r.value(3)),
                    fieldText(r.value(4)), fieldText(r.value(5)), fieldText(r.value(6))});
    return out;
}

// Brackets and a leading minus each turn the sign: "($1,234.50)" loses its brackets, then the `$`
// and the comma, and reads -1234.5, while "(-12)" reads 12. The comma is a thousands separator
// here, not a decimal one.
double costoDe(const QString& costo)
{
    QString t = costo.trimmed();
    bool negative = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(u'-')) {
        negative = !negative;
        t = t.mid(1).trimmed();
    }
    t.remove(u'$');
    t.remove(u',');
    const double v = num::leading(t);
    return negative ? -v : v;
}

Totales totales(const QList<Fila>& rows)
{
    Totales t;
    for (const Fila& f : rows) {
        ++t.count;
        t.cost += costoDe(f.costo);
    }
    return t;
}

QString totalTexto(double cost) { return fmt::format(cost, QStringLiteral("$#,##.##;$#,##:##")); }

QString costoCelda(const QString& costo)
{
    return fmt::formatText(costo, QStringLiteral("$#,##0.00;($#,##0.00)"));
}

// Builds the whole listing as one string. Without rows the headings still appear, followed by
// totals of 0.
QString reporte(const QString& header, const QDate& today, const QList<Fila>& rows)
{
    const QString printed = QStringLiteral("$#,##.00;$#,##:##");
    QString t = header;
    t += kRule + kCrLf + kCrLf;
    t += QString(30, u' ') + QStringLiteral("ANIMALES MUERTOS") + kCrLf;
    t += QString(34, u' ') + dates::show(today) + kCrLf;
    t += kRule + kCrLf + kCrLf;
    t += QStringLiteral("LOTE.ANIM    FECHA      FECHA   PESO   PESO       COSTO     POSIBLE CAUSA") + kCrLf;
    t += QStringLiteral("            LLEGADA     MUERTE  INICI  FINAL       ") + kCrLf;
    t += kRule + kCrLf;
    for (const Fila& f : rows) {
        // The widths given here must stay in step with the two heading lines above, which are
        // spaced by hand.
        t += Calc::Linea()
                 .codigo(f.numero, 9)
                 .codigo(f.fechainicio, 11, 1)
                 .codigo(f.fechamuerte, 11, 1)
                 .kilos(f.pesoinicial, 6)
                 .kilos(f.pesomuerte, 6)
                 .cifra(fmt::formatText(f.costo, printed), 16)
                 .literal(QStringLiteral(" "))
                 .texto(f.motivo, 18)
                 .text()
             + kCrLf;
    }
    const Totales tot = totales(rows);
    t += kRule + kCrLf + kCrLf;
    t += QStringLiteral("Total animales:") + num::withSign(tot.count) + kCrLf;
    t += QStringLiteral("Total costo   :") + fmt::format(tot.cost, printed) + kCrLf;
    t += kRule + kCrLf;
    return t;
}

}  // namespace muertes
