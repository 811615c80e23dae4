/*
 * Adds up what a nursing litter has cost and derives the cost per piglet and per kilo. The sow's
 * register row leads to two files, her own and her lot's; the card in her own file then supplies
 * the cycle and the lactation start that the later queries depend on. Sums from her own file take
 * no date limits, while the lot is read from the lactation start to the cut-off. The slot tables
 * break down feed sums that are already in the total and are not added again.
 */
#include "littercost.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "feedslots.h"
#include "gestationcost.h"
#include "numbers.h"
#include "records.h"


namespace cycle {
namespace {

using Calc::sql::textOf;

// Each slot of a sow's feeding table summed over every row: its quantity,
// quantity times unit cost, and the name of the last row that gave some of
// it under a name. Answers the sum of the values.
double feeding(db::Connection& own, const QString& table, FeedSlots& out)
{
    // Each slot adds three columns in a fixed order: quantity, value, name. The reading loop below
    // finds slot i at 3i, 3i+1 and 3i+2, so a column added here must change those positions too.
    QStringList columns;
    for (const feedslots::Slot& s : feedslots::kLactation) {
        const QString q = db::quote(s.quantityField());
        const QString n = db::quote(s.feedField());
        columns << QStringLiteral("total(num(%1))").arg(q)
                << QStringLiteral("total(num(%1) * num(%2))").arg(q, db::quote(s.valueField()))
                << QStringLiteral("(SELECT %1 FROM %3 WHERE trim(%1) <> '' AND num(%2) > 0 "
                                  "ORDER BY rowid DESC LIMIT 1)")
                       .arg(n, q, table);
    }
    // Aggregates without GROUP BY answer one row even for an empty table, which is why the row is
    // read without a test.
    const auto row = own.firstRow(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    double sum = 0;
    for (int i = 0; i < feedslots::kCount; ++i) {
        out[i] = {row->value(3 * i).toDouble(), row->value(3 * i + 1).toDouble(), textOf(row->value(3 * i + 2))};
        sum += out[i].value;
    }
    return sum;
}

// Her share of the lot's feeding days from s to f (ISO, both included), slot
// by slot: each day with a head count above 0 adds its quantity and value
// over that count; once a slot's quantity is above 0, every later day's feed
// name in it replaces its name.
FeedSlots lotSlots(db::Connection& lot, const QString& s, const QString& f)
{
    // Two columns, rid and d, come before the slots, so slot 0 sits at 2, 3 and 4 and slot 1 at 5,
    // 6 and 7, as value, quantity and name.
    QStringList columns;
    for (const feedslots::Slot& slot : Calc::sql::kSlots)
        columns << Calc::sql::slotShare(slot)
                << QStringLiteral("num(%1) / num(animales)").arg(db::quote(slot.quantityField()))
                << db::quote(slot.feedField());
    // The outer SELECT lets the date filter use the alias d. Rows come in table order, so the
    // "later" day that names a slot is the later row, even if its date is earlier.
    const auto days = lot.rows(QStringLiteral("SELECT * FROM (SELECT rowid AS rid, date(trim(Fecha)) AS d, %1 "
                                              "FROM Alimxdia1 WHERE %2) WHERE d BETWEEN ? AND ? ORDER BY rid")
                                   .arg(columns.join(QStringLiteral(", ")), Calc::sql::sharedDay()),
                               {s, f});
    FeedSlots out{};
    for (const QSqlRecord& day : days)
        for (int i = 0; i < feedslots::kCount; ++i) {
            FeedSlot& slot = out[i];
            slot.value += day.value(2 + 3 * i).toDouble();
            slot.quantity += day.value(3 + 3 * i).toDouble();
            // The test is on the running sum, not on the day's own quantity: after a day that gave
            // 2, a day that gives 0 still sets the name.
            if (slot.quantity > 0)
                slot.name = textOf(day.value(4 + 3 * i));
        }
    return out;
}

}  // namespace

std::optional<LitterCost> CostoLechigada(const QString& dataDir, const QString& code, const QString& cutoff)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    LitterCost r;
    QString file;
    {
        // The farm database is open only while her row is read and her file is located; what is
        // needed later is copied into the result.
        db::Connection actual(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        const auto sow = sowRow(actual, QStringLiteral("main"), code);
        if (!sow)
            return std::nullopt;
        r.archivo = textOf(sow->value(QStringLiteral("Archivo")));
        r.lote = textOf(sow->value(QStringLiteral("Lote")));
        r.animal = textOf(sow->value(QStringLiteral("Animal")));
        file = existingSowFile(dataDir, *sow, code);
    }
    // Looked up before her own file is read, so a missing lot file fails before any sum is made.
    const QString lot = lotFile(dataDir, r.lote);

    db::Connection own(file);
    const auto card = own.firstRow(QStringLiteral(
        "SELECT CicloNo, Jaula, NoLechones, FechaIniciaLactatancia FROM configuracion ORDER BY rowid LIMIT 1"));
    if (card) {
        r.ciclo = textOf(card->value(0));
        r.jaula = textOf(card->value(1));
        r.noLechones = textOf(card->value(2));
        r.inicioLactancia = textOf(card->value(3));
    }
    // Needs the cycle number just read from the card. Without a mating row verraco keeps no value,
    // which a caller can tell apart from an empty name.
    if (const auto mating = matingOfCycle(own, QStringLiteral("main"), r.ciclo, Pick::First))
        r.verraco = textOf(mating->value(QStringLiteral("Verraco")));

    const QDate start = dateOf(r.inicioLactancia);
    if (!start.isValid())
        throw Failure(QStringLiteral("La cerda no tiene fecha de inicio de lactancia"));
    // A start of 1 March gives a cut-off of 29 March. A typed cut-off is kept as written, and both
    // kinds go through dateOf below.
    r.corte = cutoff.trimmed().isEmpty() ? dates::show(start.addDays(28)) : cutoff;
    const QDate end = dateOf(r.corte);
    if (!end.isValid())
        throw Failure(QStringLiteral("Entre una fecha valida"));

    for (const QSqlRecord& p : own.rows(QStringLiteral("SELECT Numero, Pesoactual FROM lechones ORDER BY rowid")))
        r.pigletList << textOf(p.value(0)) + QStringLiteral(" - ") + textOf(p.value(1));
    r.piglets = own.value(QStringLiteral("SELECT total(num(CostoAcumulado)) FROM lechones")).toDouble();
    r.weight = own.value(QStringLiteral("SELECT total(num(Pesoactual)) FROM lechones")).toDouble();
    r.sowFeed = feeding(own, QStringLiteral("alimentacioncerda"), r.sowFeedSlots);
    r.pigletFeed = feeding(own, QStringLiteral("alimentacionlechones"), r.pigletFeedSlots);
    r.litterDrugs = own.value(QStringLiteral("SELECT total(num(costo)) FROM Drogalechones")).toDouble();
    // Only the drugs of her current cycle: earlier cycles were charged to
    // their own litters.
    r.sowDrugs = own.value(QStringLiteral("SELECT total(num(costo)) FROM DrogaCerda WHERE trim(ciclo) = trim(?)"),
                           {r.ciclo})
                     .toDouble();
    r.other = own.value(QStringLiteral("SELECT total(num(valor)) FROM otrosgastos")).toDouble();

    db::Connection lotDb(lot);
    // Only the feed and drugs of this share are used. The lot's general expenses stay out of the
    // litter's cost, and r.other comes from her own file.
    const LotShare share = lotShare(lotDb, r.animal, dates::iso(start), dates::iso(end));
    r.lotFeed = share.feed;
    // A breakdown of the same days for display by slot; the total takes share.feed instead.
    r.lotFeedSlots = lotSlots(lotDb, dates::iso(start), dates::iso(end));
    r.lotDrugs = share.drugs;

    r.total = r.piglets + (r.sowFeed + r.pigletFeed) + (r.litterDrugs + r.sowDrugs + r.other) + r.lotFeed +
              r.lotDrugs;
    // Divides by the nursing count on the card, not by the number of piglet rows. A total of
    // 600000 with 10 nursing and 80 of weight gives 60000 per piglet and 7500 per kilo.
    const double nursing = num::leading(r.noLechones);
    r.perPiglet = nursing > 0 ? r.total / nursing : 0.0;
    r.perKilo = r.weight > 0 ? r.total / r.weight : 0.0;
    return r;
}

}  // namespace cycle
