/*
 * Computes what a lot has cost and weighs, then words it for the window. lotSummary() reads feed,
 * card, expenses and drugs from the lot's own file and the wages and farm head count from the lot
 * index, and adds up the total once all parts are known. lotSummaryBoxes() reads no file: it
 * formats the struct and decides which boxes stay empty. Two head counts run side by side: n from
 * the lot's card, which the costs use, and head from the caller, which the weight uses.
 */
#include "lotsummary.h"

#include "calc_sql.h"
#include "clock.h"
#include "database.h"
#include "dates.h"
#include "farmvalues.h"
#include "format.h"
#include "numbers.h"
#include "paths.h"
#include "tablapesos.h"

#include <QStringList>

namespace resumen {
namespace {

// Text must read as a number and other types must convert to double; Null and blank text are
// refused first.
bool isNumeric(const QVariant& v)
{
    if (!holds(v))
        return false;
    return v.typeId() == QMetaType::QString ? num::isNumber(v.toString()) : v.canConvert<double>();
}

// The value boxes of the feed slots, quantity and cost, slot by slot.
constexpr std::array<const char*, feedslots::kCount> kQuantityBoxes{"Label11", "Label15", "Label17", "Label19",
                                                                   "Label21", "Label23", "Label25"};
// Both arrays are indexed by slot and must keep the same order: index 1 pairs Label15 with
// Label16, while index 0 pairs Label11 with Label14.
constexpr std::array<const char*, feedslots::kCount> kCostBoxes{"Label14", "Label16", "Label18", "Label20",
                                                               "Label22", "Label24", "Label26"};

}  // namespace

LotSummary lotSummary(const QString& dataDir, const QString& lotFile, double N)
{
    LotSummary s;
    s.head = N;
    db::Connection lot(paths::resolve(paths::normalize(lotFile)));

    // Feed: every feeding day whatever its date, nothing shared by a head count.
    QStringList sums;
    for (const feedslots::Slot& k : feedslots::kLot) {
        const QString q = db::quote(k.quantityField());
        const QString v = db::quote(k.valueField());
        // Adds two columns per slot, quantity then cost, which the reading loop relies on. Each
        // sum has its own condition: the quantity needs only its own field present, the cost needs
        // slotFilled().
        sums << QStringLiteral("total(CASE WHEN %1 THEN num(%2) ELSE 0 END)").arg(Calc::sql::present(k.quantityField()), q)
             << QStringLiteral("total(CASE WHEN %1 THEN num(%2) * num(%3) ELSE 0 END)")
                    .arg(Calc::sql::slotFilled(k), q, v);
    }
    if (const auto feed = lot.firstRow(QStringLiteral("SELECT %1 FROM Alimxdia1").arg(sums.join(QStringLiteral(", "))))) {
        for (int k = 0; k < feedslots::kCount; ++k) {
            // Slot k sits in columns 2k and 2k + 1, so slot 3 is read from columns 6 and 7.
            s.quantity[size_t(k)] = feed->value(2 * k).toDouble();
            s.cost[size_t(k)] = feed->value(2 * k + 1).toDouble();
            s.feed += s.cost[size_t(k)];
        }
    }

    QVariant flete;
    // Only the first card row counts. Without one, flete stays an invalid value, which isNumeric()
    // turns into a freight of 0.
    if (const auto card = lot.firstRow(QStringLiteral(
            "SELECT fechainicio, Nocerdos, costoxcerdo, pesolote, flete FROM Configuracion ORDER BY rowid LIMIT 1"))) {
        s.fechainicio = card->value(0);
        s.nocerdos = card->value(1);
        s.costoxcerdo = card->value(2);
        s.pesolote = card->value(3);
        flete = card->value(4);
    }
    s.n = num::of(s.nocerdos);

    s.otherExpenses = (isNumeric(flete) ? num::of(flete) : 0.0) +
                      lot.value(QStringLiteral("SELECT total(num(Valor)) FROM OtrosGastos")).toDouble();
    s.drugs = lot.value(QStringLiteral("SELECT total(num(Cantidad) * num(Costo)) FROM Drogas")).toDouble();

    const FarmLabour farm = farmLabour(dataDir, true);
    s.wagePerDay = farm.wagePerDay;
    s.farmHead = farm.head;

    const QDate start = dates::of(s.fechainicio);
    if (start.isValid())
        s.days = start.daysTo(Clock::today());
    // The lot bears its share of the farm's daily wages by heads. With n = 50, wages of 200, 400
    // heads and 10 days it is 50 * (200 / 400) * 10 = 250. The test on days asks whether a count
    // exists, so a lot started today passes with 0 days.
    if (s.days && s.farmHead > 0)
        s.labour = s.n * (s.wagePerDay / s.farmHead) * double(*s.days);
    s.animals = s.n * (holds(s.costoxcerdo) ? num::of(s.costoxcerdo) : 0.0);
    s.total = s.labour + s.drugs + s.otherExpenses + s.feed + s.animals;

    // The weight of the latest weighing day only: its weights above 0.
    const pesos::WeightTable t = pesos::TablaPesosUltimoDia(lot.path(), N);
    // With no weight found, weight stays unset rather than 0, and the boxes that depend on it come
    // out empty.
    s.weighed = t.R > 0;
    if (s.weighed) {
        s.weight = t.total(t.D);
        s.estimated = t.estimated(t.D);
    }
    return s;
}

QList<QPair<QString, QString>> lotSummaryBoxes(const LotSummary& s, const QString& codeText)
{
    QList<QPair<QString, QString>> b;
    auto put = [&b](const char* box, const QString& text) { b.append({QString::fromLatin1(box), text}); };
    auto money = [](double v) { return fmt::format(v, kMoney); };
    const bool perAnimal = s.n > 0;
    // Keeps unknown labour apart from labour of 0: the labour boxes stay empty when it is unknown,
    // while the total then contains 0 for it.
    const bool labourKnown = s.days && s.farmHead > 0;

    put("Label63", QStringLiteral("Lote") + codeText);
    put("Label64", dates::showText(s.fechainicio));
    put("Label65", Calc::sql::textOf(s.nocerdos));
    put("Label42", s.days ? num::withSign(double(*s.days)) : QString());
    put("Label37", money(s.wagePerDay));
    put("Label36", s.farmHead > 0 ? money(s.wagePerDay / s.farmHead) : QString());

    // The index is a size_t because it addresses four arrays of the same length, two of names and
    // two of figures.
    for (size_t k = 0; k < size_t(feedslots::kCount); ++k) {
        put(kQuantityBoxes[k], fmt::format(s.quantity[k], kQuantity));
        put(kCostBoxes[k], money(s.cost[k]));
    }
    put("Label28", fmt::format(s.feed, kWholeMoney));
    put("Label43", labourKnown ? money(s.labour) : QString());
    put("Label45", money(s.drugs));
    put("Label57", money(s.animals));
    put("Label58", money(s.otherExpenses));
    put("Label53", money(s.total));

    put("Label30", perAnimal ? money(s.feed / s.n) : QString());
    put("Label32", perAnimal && labourKnown ? money(s.labour / s.n) : QString());
    put("Label47", perAnimal ? money(s.drugs / s.n) : QString());
    put("Label38", holds(s.costoxcerdo) ? fmt::format(num::of(s.costoxcerdo), kWholeMoney) : QString());
    put("Label61", perAnimal ? money(s.otherExpenses / s.n) : QString());
    put("Label55", perAnimal ? money(s.total / s.n) : QString());

    put("Label69", Calc::sql::textOf(s.pesolote));
    const std::optional<double> w = s.weight;
    // Gain since arrival: 1500 now against a pesolote of 400 shows 1100.
    put("Label68", w ? num::text(*w - num::of(s.pesolote)) : QString());
    put("Label49", w ? (s.estimated ? QStringLiteral("E:") : QString()) + fmt::format(*w, pesos::kFormat) : QString());
    // Divided by the head count given by the caller, not by the card's n as in the per-animal
    // costs, because the weight was estimated for that count.
    put("Label50", w && s.head > 0 ? num::withSign(*w / s.head) : QString());
    // Cost per unit of weight: a total of 3000 over a weight of 1500 gives 2. A weight of 0 leaves
    // the box empty.
    put("Label51", w && *w != 0 ? money(s.total / *w) : QString());
    return b;
}

}  // namespace resumen
