/*
 * Turns a computed litter cost into the texts the summary window shows. The code and date go
 * unchanged to the cost calculation, and a missing result is passed on as such. Nothing is
 * recalculated here except one sum of drug costs.
 */
#include "littersummary.h"

#include "dates.h"
#include "format.h"
#include "nursing.h"
#include "numbers.h"

namespace littersummary {
namespace {

QString money(double v)
{
    return fmt::format(v, kMoney);
}

FeedTab tab(const cycle::FeedSlots& feed, double total)
{
    FeedTab t;
    for (int i = 0; i < feedslots::kCount; ++i)
        t.rows[i] = {num::text(feed[i].quantity), money(feed[i].value), feed[i].name};
    t.total = money(total);
    return t;
}

}  // namespace

QStringList sows(const QString& dataDir)
{
    return lactation::nursingSows(dataDir).items;
}

std::optional<Shown> summary(const QString& dataDir, const QString& code, const QString& reportDate)
{
    const auto c = cycle::CostoLechigada(dataDir, code, reportDate);
    if (!c)
        return std::nullopt;
    return shown(*c);
}

Shown shown(const cycle::LitterCost& c)
{
    Shown s;
    s.boar = c.verraco.value_or(QString());
    s.weight = num::text(c.weight);
    s.pen = c.jaula;
    s.nursing = c.noLechones;
    s.cycle = c.ciclo;
    s.farrowed = dates::showText(c.inicioLactancia);
    s.lotFeed = money(c.lotFeed);
    s.sowFeed = money(c.sowFeed);
    s.pigletFeed = money(c.pigletFeed);
    // The lot's drugs have no box of their own: 10 for the sow and 4 for the lot show as 14.
    s.sowDrugs = money(c.sowDrugs + c.lotDrugs);
    s.litterDrugs = money(c.litterDrugs);
    s.other = money(c.other);
    s.piglets = money(c.piglets);
    s.total = money(c.total);
    // Undefined without piglets nursed or without weight: left empty.
    if (num::leading(c.noLechones) > 0)
        s.perPiglet = money(c.perPiglet);
    if (c.weight > 0)
        s.perKilo = money(c.perKilo);
    s.pigletList = c.pigletList;
    // The tab's total is the lot feed amount already shown above, not a sum over the slots.
    s.lotTab = tab(c.lotFeedSlots, c.lotFeed);
    s.sowTab = tab(c.sowFeedSlots, c.sowFeed);
    s.pigletTab = tab(c.pigletFeedSlots, c.pigletFeed);
    s.corte = c.corte;
    return s;
}

}  // namespace littersummary
