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
#include "registers.h"

#include <QFileInfo>

namespace cycle {
namespace {

using Calc::sql::textOf;

// The seven slot sums of quantity times unit cost over a feeding table, and
// their sum.
double feeding(db::Connection& own, const QString& table, std::array<double, 7>& sums)
{
    double sum = 0;
    for (int i = 0; i < feedslots::kCount; ++i) {
        const feedslots::Slot& s = feedslots::kLactation[i];
        sums[i] = own.value(QStringLiteral("SELECT total(num(%1) * num(%2)) FROM %3")
                                 .arg(s.quantityField(), s.valueField(), table))
                       .toDouble();
        sum += sums[i];
    }
    return sum;
}

}  // namespace

std::optional<LitterCost> CostoLechigada(const QString& dataDir, const QString& code, const QString& cutoff)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    LitterCost r;
    QString file;
    {
        db::Connection actual(datadir::file(dataDir, QStringLiteral("actual.mdb")));
        const auto sow = sowRow(actual, QStringLiteral("main"), code);
        if (!sow)
            return std::nullopt;
        r.archivo = textOf(sow->value(QStringLiteral("Archivo")));
        r.lote = textOf(sow->value(QStringLiteral("Lote")));
        r.animal = textOf(sow->value(QStringLiteral("Animal")));
        file = herd::registers::ownSowFile(dataDir, *sow);
    }
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw Failure(QStringLiteral("No se encuentra el archivo de la cerda %1").arg(code.trimmed()));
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
    if (const auto mating = matingOfCycle(own, QStringLiteral("main"), r.ciclo, Pick::First))
        r.verraco = textOf(mating->value(QStringLiteral("Verraco")));

    const QDate start = dateOf(r.inicioLactancia);
    if (!start.isValid())
        throw Failure(QStringLiteral("La cerda no tiene fecha de inicio de lactancia"));
    r.corte = cutoff.trimmed().isEmpty() ? dates::show(start.addDays(28)) : cutoff;
    const QDate end = dateOf(r.corte);
    if (!end.isValid())
        throw Failure(QStringLiteral("Entre una fecha valida"));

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

    const LotShare share = lotShare(lot, r.animal, dates::iso(start), dates::iso(end));
    r.lotFeed = share.feed;
    r.lotDrugs = share.drugs;

    r.total = r.piglets + (r.sowFeed + r.pigletFeed) + (r.litterDrugs + r.sowDrugs + r.other) + r.lotFeed +
              r.lotDrugs;
    const double nursing = num::leading(r.noLechones);
    r.perPiglet = nursing > 0 ? r.total / nursing : 0.0;
    r.perKilo = r.weight > 0 ? r.total / r.weight : 0.0;
    return r;
}

}  // namespace cycle
