#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "feedslots.h"

// What a nursing litter has cost up to a cut-off date (the weaning day): the
// piglets' accumulated cost, what the sow's own file booked during the
// lactation, and the sow's share of her fattening lot's feed and her own drug
// rows in the lot since she farrowed.
namespace cycle {

// One feed slot summed over a feeding table: the quantity, its value and the
// name of the feed last given in it.
struct FeedSlot {
    double quantity = 0;
    double value = 0;
    QString name;
};
using FeedSlots = std::array<FeedSlot, feedslots::kCount>;

struct LitterCost {
    // The facts of the sow the weaning needs, as stored.
    QString archivo;          // Cerdas.Archivo
    QString lote;             // Cerdas.Lote
    QString animal;           // Cerdas.Animal
    QString ciclo;            // the card's CicloNo
    std::optional<QString> verraco;  // the cycle's first mating's Verraco; none without a mating row
    QString jaula;            // the card's Jaula
    QString noLechones;       // the card's NoLechones: the nursing count
    QString inicioLactancia;  // the card's FechaIniciaLactatancia
    QString corte;            // the cut-off date text used

    QStringList pigletList;  // each piglet row as "Numero - Pesoactual", in table order

    double piglets = 0;  // sum of CostoAcumulado
    double weight = 0;   // sum of Pesoactual
    // The sow's own feeding tables: each slot's quantity, quantity times
    // unit cost, and the name of the last row that gave some of it.
    double sowFeed = 0;  // alimentacioncerda
    FeedSlots sowFeedSlots{};
    double pigletFeed = 0;  // alimentacionlechones
    FeedSlots pigletFeedSlots{};
    double litterDrugs = 0;  // Drogalechones
    double sowDrugs = 0;     // DrogaCerda of her current cycle
    double other = 0;        // otrosgastos
    double lotFeed = 0;      // her share of the lot's feeding days in the lactation
    // Her share slot by slot: quantity and value over each day's head count;
    // once a slot has had some, each later day names it.
    FeedSlots lotFeedSlots{};
    double lotDrugs = 0;     // her own drug rows in the lot in the lactation
    double total = 0;
    double perPiglet = 0;  // total over the nursing count; 0 when she nurses none
    double perKilo = 0;    // total over the litter weight; 0 when it weighs nothing
};

// The litter cost of the sow with breeding code `code` up to `cutoff`
// (dd/MM/yyyy or ISO; empty: the lactation start plus 28 days, given back as
// dd/MM/yyyy in `corte`). The lot rows charged lie from the lactation start
// to the cut-off, both included; the sow file's rows count whatever their
// date. Drug rows of the sow file are row totals; a lot drug row costs its
// quantity times its unit cost. No result for an empty code or one no sow
// carries. Reads only. Throws Failure, with the message to show, when the
// cut-off or the lactation start is not a date, or her file or her lot's
// file cannot be found. All amounts are unrounded.
std::optional<LitterCost> CostoLechigada(const QString& dataDir, const QString& code, const QString& cutoff);

}  // namespace cycle
