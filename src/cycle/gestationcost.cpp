/*
 * Prices a gestation by following references from one database to the next. The sow's row in
 * actual.mdb gives her lot and animal number, and the lot's own file gives the feed, drugs and
 * expenses between the two dates. When a boar sired the litter, his own file gives his lot, his
 * animal number and the matings his share is divided by; otherwise a numeric marker is added as
 * the insemination's cost. Labour comes from actual.mdb and is worked out from the days between
 * the dates, apart from the lot sums. The lot helpers also serve the litter cost.
 */
#include "gestationcost.h"

#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "lot.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "paths.h"
#include "records.h"
#include "registers.h"

#include <QDate>
#include <QFileInfo>

namespace cycle {

using Calc::sql::textOf;

// A lot's own file: "lotes/<code>.mdb", the code trimmed; Failure when the
// code cannot name a file or the file is not there.
QString lotFile(const QString& dataDir, const QVariant& lote)
{
    const QString code = textOf(lote).trimmed();
    const QString name = code + QStringLiteral(".mdb");
    // An empty code would otherwise pass on as the bare name ".mdb", so it is refused here along
    // with names holding "..". A code stored as " 12 " looks for "12.mdb".
    if (!paths::isSafeName(name) || code.isEmpty() || code.contains(QStringLiteral("..")))
        throw Failure(QStringLiteral("No se encuentra el archivo del lote %1").arg(code));
    return lots::readableFile(code, paths::join(datadir::folder(dataDir, QStringLiteral("Lotes")), name));
}

// The share of one animal (number `animal`) of the lot in `file` over the
// days from s to f (ISO, both included), labour aside.
LotShare lotShare(const QString& file, const QString& animal, const QString& s, const QString& f)
{
    db::Connection lot(file);
    return lotShare(lot, animal, s, f);
}

// Works on the caller's connection, so a caller that needs more from the same lot opens it once.
// SQLite's total() answers 0.0 when no row matches, so a period without rows costs 0. The labour
// field stays 0 for the caller to fill.
LotShare lotShare(db::Connection& lot, const QString& animal, const QString& s, const QString& f)
{
    LotShare share;
    // Each feeding day with a head count above 0 adds its cost per head.
    share.feed = lot.value(QStringLiteral("SELECT total(share) FROM (SELECT date(trim(Fecha)) AS d, %1 AS share "
                                          "FROM Alimxdia1 WHERE %2) WHERE d BETWEEN ? AND ?")
                               .arg(Calc::sql::feedShare(), Calc::sql::sharedDay()),
                           {s, f})
                     .toDouble();
    // Unlike the feed, drug rows carry an animal number and count for that animal alone: 2 units
    // at 1500 add 3000.
    share.drugs = lot.value(QStringLiteral("SELECT total(num(Costo) * num(Cantidad)) FROM Drogas "
                                           "WHERE " NUMEROANIMAL_VALOR_IGUAL("Codigo") " AND date(trim(Fecha)) BETWEEN ? AND ?"),
                            {animal, s, f})
                      .toDouble();
    // Expense rows are read for the whole lot, with no animal number to filter by. 90000 spent in
    // a lot of 30 head gives 3000 to one animal.
    const double expenses = lot.value(QStringLiteral("SELECT total(num(Valor)) FROM OtrosGastos "
                                                     "WHERE date(trim(Fecha)) BETWEEN ? AND ?"),
                                      {s, f})
                                .toDouble();
    // Shared by the lot's present head count.
    const double head =
        lot.value(QStringLiteral("SELECT num(Nocerdos) FROM Configuracion ORDER BY rowid LIMIT 1")).toDouble();
    share.other = head > 0 ? expenses / head : 0.0;
    return share;
}

// The typed form is tried before the stored one. The result can be an invalid date, so callers
// test isValid() before doing arithmetic with it.
QDate dateOf(const QString& text)
{
    const QDate d = dates::parse(text.trimmed());
    return d.isValid() ? d : dates::of(text.trimmed());
}


GestationCost CalculaCostoGestacion(const QString& dataDir, const GestationInput& in, const Stage& stage)
{
    // The callback is optional, and calling an empty std::function throws, hence the test.
    auto step = [&](const char* caption, int yields = 1) {
        if (stage)
            stage(QString::fromUtf8(caption), yields);
    };

    // The dates are checked before a database is opened. A farrowing on the start day passes and
    // gives 0 days of labour.
    const QDate start = dateOf(in.start);
    const QDate farrowing = dateOf(in.farrowing);
    if (!start.isValid())
        throw Failure(QStringLiteral("La cerda no tiene fecha de inicio de gestación"));
    if (!farrowing.isValid())
        throw Failure(QStringLiteral("Por favor entre la fecha del parto"));
    if (farrowing < start)
        throw Failure(QStringLiteral("La fecha del parto no puede ser anterior a la fecha de inicio del ciclo"));
    const QString s = dates::iso(start);
    const QString f = dates::iso(farrowing);
    // Counts the days between the dates, while the lot queries include both ends: from 1 March to
    // 23 June is 114 days of labour but 115 dates of feed.
    const double days = static_cast<double>(start.daysTo(farrowing));

    GestationCost cost;
    const QString actualPath = datadir::file(dataDir, QStringLiteral("actual.mdb"));

    step("Costo alimentación");
    QVariant sowLot, sowAnimal;
    Calc::sql::Labour labour;
    std::optional<QSqlRecord> boar;
    const bool boarMating = in.marker.trimmed() == QStringLiteral("AI");
    {
        // The connection lives only inside this block, so the rows and the labour figures needed
        // later are copied to the variables above.
        db::Connection actual(actualPath);
        const auto sow = sowRow(actual, QStringLiteral("main"), in.sow);
        if (!sow)
            throw Failure(QStringLiteral("No existe esa cerda"));
        sowLot = sow->value(QStringLiteral("Lote"));
        sowAnimal = sow->value(QStringLiteral("Animal"));
        labour = Calc::sql::labour(actual);
        if (boarMating) {
            const auto found = boarRow(actual, QStringLiteral("main"), in.boar);
            if (!found)
                throw Failure(QStringLiteral("No existe el verraco %1").arg(in.boar.trimmed()));
            boar = *found;
        }
    }
    // Every file is found before anything is computed.
    const QString sowLotFile = lotFile(dataDir, sowLot);
    QString boarFile, boarLotFile, boarAnimal;
    if (boarMating) {
        boarFile = herd::registers::ownBoarFile(dataDir, *boar);
        if (!QFileInfo(boarFile).isFile())
            throw Failure(QStringLiteral("No se encuentra el archivo del verraco %1").arg(in.boar.trimmed()));
        db::Connection own(boarFile);
        // The boar's lot and animal number come from the card in his own file, whereas the sow's
        // come from her register row.
        const auto card = own.firstRow(QStringLiteral("SELECT Lote, Animal FROM configuracion ORDER BY rowid LIMIT 1"));
        boarLotFile = lotFile(dataDir, card ? card->value(0) : QVariant());
        boarAnimal = card ? textOf(card->value(1)) : QString();
        // Matings are counted whatever the sow, because this number spreads his upkeep over all he
        // served in the period.
        cost.matings = own.value(QStringLiteral("SELECT count(*) FROM Montas WHERE date(trim(Fecha)) BETWEEN ? AND ?"),
                                 {s, f})
                           .toInt();
    }

    const LotShare sowShare = lotShare(sowLotFile, textOf(sowAnimal), s, f);
    cost.sow.feed = sowShare.feed;
    step("Costo drogas");
    cost.sow.drugs = sowShare.drugs;
    step("Otros gastos");
    cost.sow.other = sowShare.other;
    step("Mano de obra", 2);
    cost.sow.labour = labour.share(days);

    cost.total = cost.sow.feed + cost.sow.drugs + cost.sow.other + cost.sow.labour;
    if (boarMating) {
        step("Alimentación");
        if (cost.matings > 0) {
            // His share of the lot covers the same dates as hers and is then split: 240000 of feed
            // over 4 matings charges 60000 to this gestation.
            const LotShare his = lotShare(boarLotFile, boarAnimal, s, f);
            const double m = cost.matings;
            cost.boar.feed = his.feed / m;
            step("Drogas");
            cost.boar.drugs = his.drugs / m;
            step("Otros gastos");
            cost.boar.other = his.other / m;
            cost.boar.labour = labour.share(days) / m;
        } else {
            // With no matings there is nothing to divide by and his items stay 0, but the captions
            // are still sent so that both branches report the same steps.
            step("Drogas");
            step("Otros gastos");
        }
        cost.total += cost.boar.feed + cost.boar.drugs + cost.boar.other + cost.boar.labour;
    } else if (num::isNumber(in.marker)) {
        cost.insemination = num::leading(in.marker);
        cost.total += cost.insemination;
    }
    return cost;
}

}  // namespace cycle
