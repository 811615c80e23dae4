/*
 * Works out what one active animal has cost and how it has grown, and turns the figures into box
 * texts. A lot code leads to its row in the index of active lots, that row names the lot's own
 * file, and animalSummary reads the animal's arrival, weighings, feed and drugs from there. Costs
 * of the whole lot or farm are divided by a head count before they are added. The resulting
 * AnimalSummary is plain data that animalSummaryBoxes formats without further reading.
 */
#include "animalsummary.h"

#include "calc_sql.h"
#include "clock.h"
#include "database.h"
#include "dates.h"
#include "farmvalues.h"
#include "format.h"
#include "handover.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "paths.h"

#include <QSet>

namespace resumen {
namespace {

using Calc::sql::textOf;

// The value boxes of the feed table, slot by slot.
constexpr std::array<const char*, feedslots::kCount> kAnimalQuantityBoxes{"Label14", "Label18", "Label22", "Label26",
                                                                   "Label30", "Label34", "Label38"};
constexpr std::array<const char*, feedslots::kCount> kAnimalCostBoxes{"Label16", "Label20", "Label24", "Label28",
                                                               "Label32", "Label36", "Label40"};
// The numbers skip Label44, which takes the feed total in animalSummaryBoxes.
constexpr std::array<const char*, feedslots::kCount> kNameBoxes{"Label42", "Label43", "Label45", "Label46",
                                                               "Label47", "Label48", "Label49"};

}  // namespace

std::optional<QStringList> animalSummaryLots(const QString& dataDir)
{
    db::Connection actual(lots::indexFile(dataDir));
    const QList<QSqlRecord> rows =
        actual.rows(QStringLiteral("SELECT Codigo, num(NumeroCerdos) FROM Activo ORDER BY rid"));
    // Tested before the head counts are looked at, so that "no active lot" (nothing) stays apart
    // from "no active lot holds animals" (an empty list).
    if (rows.isEmpty())
        return std::nullopt;
    QStringList codes;
    for (const QSqlRecord& r : rows)
        if (r.value(1).toDouble() > 0)
            codes << textOf(r.value(0)).trimmed();
    return codes;
}

// Blanks around the code are ignored on both sides of the comparison, and of rows sharing a code
// the one with the lowest rid is taken.
std::optional<lots::Lot> activeLot(const QString& dataDir, const QString& code)
{
    db::Connection actual(lots::indexFile(dataDir));
    const auto r = actual.firstRow(QStringLiteral("SELECT Codigo, archivo, FechaInicia, NumeroCerdos FROM Activo "
                                                  "WHERE trim(Codigo) = trim(?) ORDER BY rid LIMIT 1"),
                                   {code.trimmed()});
    if (!r)
        return std::nullopt;
    return lots::Lot{textOf(r->value(0)).trimmed(), paths::normalize(r->value(1).toString()),
                     dates::storeText(r->value(2).toString()), num::of(r->value(3)), true};
}

// The numbers are not trimmed or normalised here; animalSummary does that through
// numeroanimal::clave when one of them is passed to it.
QStringList activeAnimals(const QString& lotFile)
{
    db::Connection lot(paths::resolve(lotFile));
    QStringList numbers;
    QSqlQuery q = lot.exec(QStringLiteral("SELECT Numero FROM AnimActivos ORDER BY rid"));
    while (q.next())
        numbers << textOf(q.value(0));
    return numbers;
}

// Fills the summary in order of dependence: the animal's row first, then weighings, feed and
// drugs, then the shared costs, and last the sums and the final weight that need them all. An
// animal missing from AnimActivos returns early with found false and only the lot, its days and
// the estimate text set.
AnimalSummary animalSummary(const QString& dataDir, const lots::Lot& lot, const QString& animal,
                            const QString& estimate)
{
    AnimalSummary s;
    s.lot = lot;
    s.finalText = estimate;
    // days stays empty for an unreadable start date; a lot started today has 0 and one with a
    // later start a negative count.
    const QDate start = dates::of(lot.start);
    if (start.isValid())
        s.days = start.daysTo(Clock::today());

    const QString numero = numeroanimal::clave(animal);
    db::Connection file(lots::readableFile(lot));
    const auto a = file.firstRow(QStringLiteral("SELECT FechaLlegada, PesoInicial, PrecioAnimal FROM AnimActivos "
                                                "WHERE " NUMEROANIMAL_IGUAL("Numero") " ORDER BY rid LIMIT 1"),
                                 {numero});
    if (!a)
        return s;
    s.found = true;
    s.arrival = a->value(0);
    s.pesoInicial = a->value(1);
    s.precioAnimal = a->value(2);
    s.price = num::of(s.precioAnimal);

    // Weighings: each distinct day counts once, whatever the order the rows
    // were stored in; of two rows of the latest day the first stored stands.
    {
        QSet<qint64> days;
        QSqlQuery q =
            file.exec(QStringLiteral("SELECT Fecha, Peso FROM Pesos WHERE " NUMEROANIMAL_IGUAL("Numero") " ORDER BY rowid"),
                      {numero});
        while (q.next()) {
            const QDate d = dates::of(q.value(0));
            if (!d.isValid())
                continue;
            days.insert(d.toJulianDay());
            // The strict comparison keeps the first stored row of a day. Rows of 3 May with 80, 10
            // May with 95 and 10 May with 97 give two weighing days and a latest weight of 95.
            if (!s.latestDay.isValid() || d > s.latestDay) {
                s.latestDay = d;
                s.latestWeight = q.value(1);
            }
        }
        s.weighingDays = int(days.size());
    }

    // Feed: the animal's share of every day from its arrival on, later days
    // included; a day without a head count above 0 shares nothing.
    const QDate arrival = dates::of(s.arrival);
    // Without a readable arrival date no feed is counted and the feed cost stays 0.
    if (arrival.isValid()) {
        // The reads below rely on this column order: date, head count, then feed, quantity and
        // value for each slot. Slot 2 therefore starts at column 2 + 3 * 2 = 8, with its quantity
        // in 9 and its value in 10.
        QStringList fields{QStringLiteral("Fecha"), QStringLiteral("animales")};
        for (const feedslots::Slot& k : feedslots::kLot)
            fields << db::quote(k.feedField()) << db::quote(k.quantityField()) << db::quote(k.valueField());
        QSqlQuery q = file.exec(QStringLiteral("SELECT %1 FROM Alimxdia1 ORDER BY rowid").arg(fields.join(u',')));
        while (q.next()) {
            const QDate d = dates::of(q.value(0));
            if (!d.isValid() || d < arrival)
                continue;
            const double n = num::of(q.value(1));
            for (int k = 0; k < feedslots::kCount; ++k) {
                const QVariant quantity = q.value(2 + 3 * k + 1);
                const QVariant value = q.value(2 + 3 * k + 2);
                if (!holds(quantity))
                    continue;
                // Set before the head count is tested, so a day that shares nothing still updates
                // the name; the last such row in stored order wins.
                s.feedName[size_t(k)] = textOf(q.value(2 + 3 * k));
                if (n <= 0)
                    continue;
                // 50 units at 1200 shared by 20 animals add 2.5 to the quantity and 3000 to the
                // cost. A quantity without a value adds to the quantity alone.
                s.quantity[size_t(k)] += num::of(quantity) / n;
                if (holds(value))
                    s.cost[size_t(k)] += num::of(quantity) * num::of(value) / n;
            }
        }
    }
    for (double c : s.cost)
        s.feed += c;

    // The animal's own drugs and procedures, whatever their date; a drug row's
    // code names the animal by value ("07" is animal 7, numeroanimal.h).
    {
        QSqlQuery q = file.exec(QStringLiteral("SELECT Fecha, Nombre, Cantidad, Motivo, Costo FROM Drogas WHERE "
                                               NUMEROANIMAL_VALOR_IGUAL("Codigo") " ORDER BY rowid"),
                                {numero});
        while (q.next()) {
            s.drugLines << dates::showText(q.value(0)) + u' ' + textOf(q.value(1)) + QStringLiteral("  Uni.: ") +
                               textOf(q.value(2)) + QStringLiteral("  :   ") + textOf(q.value(3));
            // Costo is a price per unit: 3 units at 500 add 1500.
            s.drugs += num::of(q.value(4)) * num::of(q.value(2));
        }
    }

    // The lot's expenses are summed whatever their date and divided by its present head count, not
    // by the count of each day as feed is.
    const double expenses = file.value(QStringLiteral("SELECT total(num(Valor)) FROM OtrosGastos")).toDouble();
    if (lot.head > 0)
        s.otherExpenses = expenses / lot.head;

    const FarmLabour farm = farmLabour(dataDir, false);
    s.wagePerDay = farm.wagePerDay;
    s.farmHead = farm.head;
    // A daily wage bill of 60000 over 300 animals is 200 an animal a day, so 40 days cost 8000.
    if (s.days && s.farmHead > 0)
        s.labour = s.wagePerDay / s.farmHead * double(*s.days);

    // The period cost leaves out the purchase price. The cost per kilo gained is worked out from
    // the period cost, the break-even price from the total.
    s.period = s.otherExpenses.value_or(0) + s.labour.value_or(0) + s.drugs + s.feed;
    s.total = s.period + s.price;

    const double e = num::leading(estimate);
    const bool inLot = s.days && *s.days > 0;
    // A typed estimate wins over the weighings. A single weighing is not enough for Latest, and
    // finalText keeps the typed text unless Latest replaces it.
    if (e > 0 && inLot) {
        s.final = AnimalSummary::Final::Estimate;
        s.finalWeight = e;
    } else if (s.weighingDays > 1 && inLot) {
        s.final = AnimalSummary::Final::Latest;
        s.finalWeight = num::of(s.latestWeight);
        s.finalText = textOf(s.latestWeight);
    }
    return s;
}

// Writes into the object shared through Variables(), replacing what an earlier lot left in these
// four fields.
void handOverLot(const lots::Lot& lot)
{
    HandOver& v = Variables();
    v.Text1 = lot.file;
    v.Text3 = lot.code;
    v.Text4 = num::text(lot.head);
    v.Text5 = dates::showText(lot.start);
}

// Returns pairs of control name and text. For an animal that was not found the remaining boxes get
// no entry at all, not an empty text, so their controls are left to the caller.
QList<QPair<QString, QString>> animalSummaryBoxes(const AnimalSummary& s)
{
    QList<QPair<QString, QString>> b;
    auto put = [&b](const char* box, const QString& text) { b.append({QString::fromLatin1(box), text}); };
    auto money = [](double v) { return fmt::format(v, kMoney); };

    put("Label5", num::text(s.lot.head));
    put("Label6", dates::showText(s.lot.start));
    put("Label8", s.days ? num::text(double(*s.days)) : QString());
    if (!s.found)
        return b;

    put("Label74", dates::showText(s.arrival));
    put("Label52", textOf(s.pesoInicial));
    put("Label68", fmt::format(s.price, kWholeMoney));
    for (size_t k = 0; k < size_t(feedslots::kCount); ++k) {
        put(kAnimalQuantityBoxes[k], fmt::format(s.quantity[k], kQuantity));
        put(kAnimalCostBoxes[k], money(s.cost[k]));
        put(kNameBoxes[k], s.feedName[k]);
    }
    const QString feed = fmt::format(s.feed, kWholeMoney);
    put("Label44", feed);
    put("Label63", feed);
    put("Label19", money(s.drugs));
    put("Label64", money(s.drugs));
    put("Label65", s.labour ? money(*s.labour) : QString());
    put("Label66", s.otherExpenses ? money(*s.otherExpenses) : QString());
    put("Label67", money(s.period));
    put("Label70", money(s.total));

    put("Label57", s.finalText);
    QString note, gain, daily, perKilo, breakEven;
    // Final differs from None only when days is set and above 0, which the division by days below
    // relies on.
    if (s.final != AnimalSummary::Final::None) {
        note = s.final == AnimalSummary::Final::Estimate ? QStringLiteral("Utilizando final estimado.")
                                                         : QStringLiteral("Ultimo peso:") + dates::show(s.latestDay);
        // From 25 to 95 kilos in 100 days the gain is 70 and the daily gain 0.7. A period cost of
        // 140000 then makes 2000 a kilo gained, and a total of 237500 breaks even at 2500. A gain
        // or final weight of 0 leaves its quotient blank.
        const double g = s.finalWeight - num::of(s.pesoInicial);
        gain = num::text(g);
        daily = num::text(g / double(*s.days));
        if (g != 0)
            perKilo = num::text(s.period / g);
        if (s.finalWeight != 0)
            breakEven = money(s.total / s.finalWeight);
    }
    put("Label75", note);
    put("Label54", gain);
    put("Label55", daily);
    put("Label56", perKilo);
    put("Label72", breakEven);
    return b;
}

}  // namespace resumen
