#include "resumen.h"

#include "bank.h"
#include "calc.h"
#include "calc_sql.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "format.h"
#include "lot.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "paths.h"
#include "texthash.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace resumen {
namespace {

using Calc::sql::textOf;

// What an active lot gives its animals, by number without the blanks around
// it (numeroanimal::clave): each one's cost to date and latest weight.
struct LotResults {
    texthash::Map<double> cost;
    texthash::Map<double> weight;
};

// Every animal row of the active lots, each lot costed once and weighed in
// one read; the results kept by trimmed lot code for the breeding stock (the
// first active lot of a code, as the cost model finds it). A lot whose file
// cannot be read refuses the whole summary: no figure leaves a lot out.
QHash<QString, LotResults> lotFigures(db::Connection& actual, const Calc::Precios& prices, const QDate& today,
                                      Figures& f)
{
    QHash<QString, LotResults> byCode;
    const QString day = dates::show(today);
    for (const lots::Lot& l : lots::readableActiveLots(actual)) {
        f.lotCount += 1;
        LotResults results;
        // The file is opened once for its costs, weighings and animals.
        db::Connection lot(l.file);
        for (const Calc::AnimalCost& a : Calc::CostoAnimales(actual, lot, l.code, day))
            results.cost.insert_or_assign(a.numero, a.costo);
        results.weight = Calc::ultimosPesos(lot);
        QSqlQuery q = lot.exec(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid"));
        while (q.next()) {
            const QString numero = numeroanimal::clave(q.value(0));
            const double weight = results.weight.value(numero, 0.0);
            f.lots.count += 1;
            f.lots.cost += results.cost.value(numero, 0.0);
            f.lots.weight += weight;
            f.lotSale += prices.valor(weight);
        }
        if (!byCode.contains(l.code))
            byCode.insert(l.code, results);
    }
    return byCode;
}

// The latest weights of the lots no longer active that breeding animals
// come from, each lot found in the index and its file read once for the
// whole summary, as Calc::peso finds and reads them one animal at a time.
class FormerLots {
public:
    explicit FormerLots(db::Connection& index) : index_(index) {}

    // Calc::peso(lote, numero) read as a number: 0 when the lot is not in the
    // index or the animal was never weighed. A lot of the index whose file
    // cannot be read refuses the summary, as an active one does.
    double weight(const QVariant& lote, const QString& numero)
    {
        const QString code = num::withSign(num::of(lote));
        auto it = weights_.find(code);
        if (it == weights_.end()) {
            texthash::Map<double> weights;
            if (const auto lot = lots::findLot(index_, code)) {
                db::Connection c(lots::readableFile(*lot));
                weights = Calc::ultimosPesos(c);
            }
            it = weights_.insert(code, std::move(weights));
        }
        // As Calc::peso's text gives it.
        return num::of(num::text(it->value(numero, 0.0)));
    }

private:
    db::Connection& index_;
    QHash<QString, texthash::Map<double>> weights_;  // by code as Calc::peso looks it up
};

// A breeding animal's cost and weight: from its lot's results when the lot is
// active; otherwise no cost, and the weight from its lot's weighings.
Animals breeding(const QHash<QString, LotResults>& lots, FormerLots& former, const QVariant& lote,
                 const QVariant& animal)
{
    const QString numero = numeroanimal::clave(animal);
    const auto it = lots.constFind(textOf(lote).trimmed());
    if (it != lots.cend())
        return {1, it->weight.value(numero, 0.0), it->cost.value(numero, 0.0)};
    return {1, former.weight(lote, numero), 0};
}

void add(Animals& to, const Animals& a)
{
    to.count += a.count;
    to.weight += a.weight;
    to.cost += a.cost;
}

// The piglets of one sow's own file.
void piglets(const QString& file, const Calc::Precios& prices, const QDate& today, Figures& f)
{
    db::Connection c(file);
    QSqlQuery q = c.exec(QStringLiteral("SELECT CostoAcumulado, sexo, Fechaparto, Pesoactual FROM lechones "
                                        "ORDER BY rowid"));
    while (q.next()) {
        const double weight = num::of(q.value(3));
        f.piglets.count += 1;
        f.piglets.cost += num::of(q.value(0));
        f.piglets.weight += weight;
        f.pigletSale += prices.valor(weight);
        const QString sex = textOf(q.value(1)).trimmed().toUpper();
        if (sex == QLatin1String("H"))
            f.females += 1;
        else if (sex == QLatin1String("M"))
            f.males += 1;
        // A farrowing date that is no date puts the piglet in no age class.
        const QDate born = dates::of(q.value(2));
        if (born.isValid()) {
            const qint64 age = born.daysTo(today);
            f.ages[age < 30 ? 0 : age < 60 ? 1 : 2] += 1;
        }
    }
}

// A sow's own file in the folder "cerdas"; empty when its name is unfit or
// the file is missing.
QString sowFile(const QString& dataDir, const QVariant& archivo)
{
    const QString name = paths::normalize(textOf(archivo)).trimmed();
    if (!paths::isSafeName(name))
        return {};
    const QString file = paths::resolve(paths::join(datadir::folder(dataDir, QStringLiteral("cerdas")), name));
    return files::exists(file) ? file : QString();
}

double stockOf(db::Connection& c, const QString& table, const QString& quantity, const QString& price)
{
    return c
        .value(QStringLiteral("SELECT total(num(%1) * num(%2)) FROM %3")
                   .arg(db::quote(quantity), db::quote(price), db::quote(table)))
        .toDouble();
}

double openBalances(db::Connection& contab, const QString& table)
{
    return contab.value(QStringLiteral("SELECT total(num(saldo)) FROM %1 WHERE num(saldo) > 0").arg(db::quote(table)))
        .toDouble();
}

}  // namespace

Animals Figures::rearing() const
{
    return {lots.count - boars.count - sows.count, lots.weight - boars.weight - sows.weight,
            lots.cost - boars.cost - sows.cost};
}

Animals Figures::whole() const
{
    return {lots.count + piglets.count, lots.weight + piglets.weight, lots.cost + piglets.cost};
}

double Figures::stock() const { return feed + drugs + semen + tools; }

double Figures::animalSale() const { return lotSale + pigletSale; }

double Figures::grandTotal() const { return stock() + animalSale() + bank + receivables - payables; }

Figures totalcerdos(const QString& dataDir, const QDate& today)
{
    Figures f;
    db::Connection actual(datadir::file(dataDir, QStringLiteral("actual.mdb")));
    const Calc::Precios prices(actual);
    const QHash<QString, LotResults> lots = lotFigures(actual, prices, today, f);
    FormerLots former(actual);

    // Sows and their litters.
    for (const QSqlRecord& r :
         actual.rows(QStringLiteral("SELECT Archivo, Estado, Lote, Animal FROM Cerdas ORDER BY rowid"))) {
        const QString file = sowFile(dataDir, r.value(0));
        if (!file.isEmpty())
            piglets(file, prices, today, f);
        const Animals sow = breeding(lots, former, r.value(2), r.value(3));
        add(f.sows, sow);
        // The state must match exactly: letters, accents and case.
        const qsizetype state = kStates.indexOf(textOf(r.value(1)));
        if (state >= 0) {
            f.stateCount[state] += 1;
            f.stateCost[state] += sow.cost;
        }
    }

    // The active boars.
    for (const QSqlRecord& r :
         actual.rows(QStringLiteral("SELECT Lote, Animal FROM Verracos WHERE Activo <> 0 ORDER BY rowid")))
        add(f.boars, breeding(lots, former, r.value(0), r.value(1)));

    const auto stockIn = [&](const QString& fileName, const QString& table, const QString& quantity,
                             const QString& price) {
        db::Connection c(datadir::file(dataDir, fileName));
        return stockOf(c, table, quantity, price);
    };
    f.feed = stockIn(QStringLiteral("alimentos.mdb"), QStringLiteral("Alimentos"), QStringLiteral("Unidad"),
                     QStringLiteral("Precio"));
    f.drugs = stockIn(QStringLiteral("droga.mdb"), QStringLiteral("Drogas"), QStringLiteral("Existencia"),
                      QStringLiteral("precio"));
    f.tools = stockIn(QStringLiteral("Inventario.mdb"), QStringLiteral("Herramientas"), QStringLiteral("Cantidad"),
                      QStringLiteral("ValorUnit"));
    f.semen = stockOf(actual, QStringLiteral("semen"), QStringLiteral("existencia"), QStringLiteral("costo"));

    db::Connection contab(datadir::file(dataDir, QStringLiteral("contab.mdb")));
    f.payables = openBalances(contab, QStringLiteral("ctasxpagar"));
    f.receivables = openBalances(contab, QStringLiteral("ctasxcobrar"));
    f.bank = bank::currentBalance(contab).value_or(0.0);
    return f;
}

QList<QPair<QString, QString>> boxes(const Figures& f)
{
    const QString heads = QStringLiteral("#,##0;(#,##0)");
    const QString counts = QStringLiteral("#,##0;(#,##0.00)");
    const QString kilos = QStringLiteral("#,##0.00;(#,##0.00)");
    const QString money = QStringLiteral("$#,##0.00;($#,##0.00)");
    const auto put = [](double v, const QString& pattern) { return fmt::format(v, pattern); };
    const Animals rearing = f.rearing();
    const Animals whole = f.whole();
    QList<QPair<QString, QString>> b{
        {"Label7", put(rearing.count, heads)},     {"Label19", put(rearing.weight, kilos)},
        {"Label14", put(rearing.cost, money)},     {"Label8", put(f.sows.count, counts)},
        {"Label20", put(f.sows.weight, kilos)},    {"Label15", put(f.sows.cost, money)},
        {"Label9", put(f.boars.count, heads)},     {"Label21", put(f.boars.weight, kilos)},
        {"Label16", put(f.boars.cost, money)},     {"Label10", put(f.piglets.count, heads)},
        {"Label22", put(f.piglets.weight, kilos)}, {"Label17", put(f.piglets.cost, money)},
        {"Label11", put(whole.count, heads)},      {"Label23", put(whole.weight, kilos)},
        {"Label18", put(whole.cost, money)},       {"Label64", put(f.lotCount, heads)},
        {"Label28", put(f.stateCount[0], counts)}, {"Label59", put(f.stateCost[0], money)},
        {"Label29", put(f.stateCount[1], counts)}, {"Label58", put(f.stateCost[1], money)},
        {"Label30", put(f.stateCount[2], counts)}, {"Label57", put(f.stateCost[2], money)},
        {"Label54", put(f.ages[0], counts)},       {"Label55", put(f.ages[1], counts)},
        {"Label56", put(f.ages[2], counts)},       {"Label63", put(f.males, counts)},
        {"Label62", put(f.females, counts)},       {"Label36", put(f.feed, money)},
        {"Label37", put(f.drugs, money)},          {"Label38", put(f.semen, money)},
        {"Label39", put(f.tools, money)},          {"Label40", put(f.stock(), money)},
        {"Label46", put(f.receivables, money)},    {"Label47", put(f.payables, money)},
        {"Label49", put(f.animalSale(), money)},   {"Label50", put(f.bank, money)},
        {"Label68", put(f.grandTotal(), money)},
    };
    return b;
}

}  // namespace resumen
