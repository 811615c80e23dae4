#include "calc.h"

#include "calc_sql.h"

#include "database.h"
#include "dates.h"
#include "handover.h"
#include "lot.h"
#include "numbers.h"
#include "numeroanimal.h"
#include "paths.h"
#include "texthash.h"

#include <QDate>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <optional>

namespace Calc {
using namespace sql;
namespace {

// What one lot's tables give the animals of the lot, read once for any
// number of animals.
struct LotInputs {
    QVector<QString> days;   // ISO day of each counting feeding row, ascending
    QVector<double> tail;    // tail[i]: feed per head of rows i..end (one extra 0 at the end)
    texthash::Map<double> drugs;  // animal number by value (claveValor) -> drug total
    double expenseShare = 0;

    // Feed per head of the rows dated on or after the day (ISO).
    double feedFrom(const QString& day) const
    {
        const auto it = std::lower_bound(days.cbegin(), days.cend(), day);
        return tail[it - days.cbegin()];
    }
};

// Reads the counting feeding rows (dated up to F, from `from` on when given),
// the drug totals (of one animal when given) and the other-expense share.
LotInputs lotInputs(db::Connection& lot, const QString& fIso, double head, const QString& from = {},
                    const std::optional<QString>& animal = std::nullopt)
{
    LotInputs in;

    // A day without a head count above 0 or a slot lacking a value adds nothing.
    // The rows come in table order; the days are kept and ordered here (of
    // equal days, table order), so that each row's day is worked out once.
    const QString sql = QStringLiteral("SELECT date(trim(Fecha)), %1 FROM Alimxdia1 WHERE %2 ORDER BY rowid")
                            .arg(feedShare(), sharedDay());
    QVector<QPair<QString, double>> rows;
    {
        QSqlQuery q = lot.exec(sql);
        while (q.next()) {
            // A day that is no date is left out.
            const QString d = q.value(0).toString();
            if (d.isEmpty() || d > fIso || (!from.isEmpty() && d < from))
                continue;
            rows.append({d, q.value(1).toDouble()});
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<double> shares;
    shares.reserve(rows.size());
    in.days.reserve(rows.size());
    for (const auto& [day, share] : rows) {
        in.days << day;
        shares << share;
    }
    // Summed from the latest day back, so a lot's walk and one animal's walk
    // add the same numbers in the same order.
    in.tail.resize(shares.size() + 1);
    in.tail[shares.size()] = 0.0;
    for (qsizetype i = shares.size() - 1; i >= 0; --i)
        in.tail[i] = shares[i] + in.tail[i + 1];

    // Drugs of the animal, whatever their date, a row's code naming its
    // animal by value (numeroanimal.h).
    const QString drugSql =
        animal ? QStringLiteral("SELECT " NUMEROANIMAL_VALOR_SQL("Codigo") ", num(Costo) * num(Cantidad) FROM Drogas "
                                "WHERE " NUMEROANIMAL_VALOR_IGUAL("Codigo") " ORDER BY rowid")
               : QStringLiteral("SELECT " NUMEROANIMAL_VALOR_SQL("Codigo") ", num(Costo) * num(Cantidad) FROM Drogas "
                                "ORDER BY rowid");
    QVariantList drugParams;
    if (animal)
        drugParams << *animal;
    {
        QSqlQuery q = lot.exec(drugSql, drugParams);
        while (q.next())
            in.drugs[q.value(0).toString()] += q.value(1).toDouble();
    }

    // Other expenses, shared by the index's head count.
    const double expenses = lot.value(QStringLiteral("SELECT total(num(Valor)) FROM OtrosGastos")).toDouble();
    in.expenseShare = head > 0 ? expenses / head : 0.0;
    return in;
}

struct AnimalRow {
    QString numero;  // trimmed
    QVariant arrival;
    QVariant price;
};

double costOf(const AnimalRow& a, const LotInputs& in, const Labour& lab, const QDate& f)
{
    const QDate arrival = dates::of(a.arrival);
    double feed = 0.0;
    double labourShare = 0.0;
    // Feed and labour run from the arrival day; without one they add nothing.
    if (arrival.isValid()) {
        feed = in.feedFrom(dates::iso(arrival));
        labourShare = lab.share(static_cast<double>(arrival.daysTo(f)));
    }
    const double drugs = in.drugs.empty() ? 0.0 : in.drugs.value(numeroanimal::claveValor(a.numero), 0.0);
    return num::of(a.price) + feed + drugs + in.expenseShare + labourShare;
}

QString animalSql(bool one)
{
    return one ? QStringLiteral("SELECT " NUMEROANIMAL_SQL("Numero") ", FechaLlegada, PrecioAnimal FROM Animales "
                                "WHERE " NUMEROANIMAL_IGUAL("Numero") " ORDER BY rowid LIMIT 1")
               : QStringLiteral("SELECT " NUMEROANIMAL_SQL("Numero") ", FechaLlegada, PrecioAnimal FROM Animales "
                                "ORDER BY rowid");
}

// ---- Weighings ----------------------------------------------------------

// The latest of a number's weighings, offered in table order: a later date
// replaces the one kept, an equal date does not; dates on or before 1/1/1650
// and rows that are no date never count.
struct Latest {
    QDate best{1650, 1, 1};
    QVariant weight;  // empty while none counts

    // True when a weighing of the day d replaces the one kept.
    bool later(const QDate& d) const { return d.isValid() && d > best; }

    void offer(const QVariant& fecha, const QVariant& peso)
    {
        const QDate d = dates::of(fecha);
        if (later(d)) {
            best = d;
            weight = peso;
        }
    }
};

// The weight of the latest weighing of one animal in a file's weighings,
// its number matched blanks aside on both sides; empty when none counts.
QVariant latestWeight(const QString& file, const QString& numero)
{
    db::Connection c(file);
    Latest latest;
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT Fecha, Peso FROM Pesos WHERE " NUMEROANIMAL_IGUAL("Numero") " ORDER BY rowid"),
        {numero});
    while (q.next())
        latest.offer(q.value(0), q.value(1));
    return latest.weight;
}

}  // namespace

// ---- costokilo ----------------------------------------------------------

namespace {

// The weight bands of the price table, heaviest first: each starts at its
// lower bound; "1a5" takes every weight below 6.
struct Band {
    double from;
    const char* field;
};
constexpr Band kBands[] = {{50, "50a"},   {45, "45a50"}, {40, "40a45"}, {38, "38a40"}, {36, "36a38"},
                           {34, "34a36"}, {32, "32a34"}, {30, "30a32"}, {28, "28a30"}, {26, "26a28"},
                           {24, "24a26"}, {22, "22a24"}, {20, "20a22"}, {18, "18a20"}, {16, "16a18"},
                           {14, "14a16"}, {12, "12a14"}, {10, "10a12"}, {6, "6a10"},  {-1e308, "1a5"}};  // the last takes any weight
constexpr int kBandCount = int(std::size(kBands));

// The band of X kilograms, an index into kBands.
int bandOf(double X)
{
    for (int i = 0; i < kBandCount - 1; ++i)
        if (X >= kBands[i].from)
            return i;
    return kBandCount - 1;
}

}  // namespace

QString banda(double X) { return QString::fromLatin1(kBands[bandOf(X)].field); }

double costokilo(double X)
{
    const QString field = banda(X);
    db::Connection actual(dataPath(QStringLiteral("actual.mdb")));
    const QVariant price =
        actual.value(QStringLiteral("SELECT num(%1) FROM precios ORDER BY rowid LIMIT 1").arg(db::quote(field)));
    return price.toDouble() * X;
}

Precios::Precios(db::Connection& actual)
{
    perKilo_.fill(0.0, kBandCount);
    const auto row = actual.firstRow(QStringLiteral("SELECT * FROM precios ORDER BY rowid LIMIT 1"));
    if (!row)
        return;
    for (int i = 0; i < kBandCount; ++i)
        perKilo_[i] = num::of(row->value(QString::fromLatin1(kBands[i].field)));
}

double Precios::valor(double X) const { return perKilo_[bandOf(X)] * X; }

// ---- CostoAnimal ----------------------------------------------------------

double CostoAnimal(const QVariant& lote, const QVariant& animal, const QString& Fecha)
{
    const QDate f = dates::parse(Fecha);
    if (!f.isValid())
        return 0.0;
    db::Connection actual(dataPath(QStringLiteral("actual.mdb")));
    const auto l = activeLot(actual, lote);
    if (!l)
        return 0.0;
    const Labour lab = labour(actual);

    db::Connection lot(lots::readableFile(textOf(lote), l->file));
    const auto r = lot.firstRow(animalSql(true), {textOf(animal)});
    if (!r)
        return 0.0;
    const AnimalRow a{r->value(0).toString(), r->value(1), r->value(2)};
    const QDate arrival = dates::of(a.arrival);
    // Only the days from the arrival on count; with no arrival day none does.
    const QString from = arrival.isValid() ? dates::iso(arrival) : dates::iso(f.addDays(1));
    const LotInputs in = lotInputs(lot, dates::iso(f), l->head, from, a.numero);
    return costOf(a, in, lab, f);
}

QList<AnimalCost> CostoAnimales(const QVariant& lote, const QString& Fecha)
{
    if (!dates::parse(Fecha).isValid())
        return {};
    db::Connection actual(dataPath(QStringLiteral("actual.mdb")));
    return CostoAnimales(actual, lote, Fecha);
}

namespace {

// Every animal of an active lot costed; `held`, when given, is the caller's
// open connection, read when it is on the lot's own file.
QList<AnimalCost> costoAnimales(db::Connection& actual, db::Connection* held, const QVariant& lote,
                                const QString& Fecha)
{
    QList<AnimalCost> out;
    const QDate f = dates::parse(Fecha);
    if (!f.isValid())
        return out;
    const auto l = activeLot(actual, lote);
    if (!l)
        return out;
    const Labour lab = labour(actual);

    std::optional<db::Connection> own;
    db::Connection& lot = held && held->path() == paths::resolve(l->file)
                              ? *held
                              : own.emplace(lots::readableFile(textOf(lote), l->file));
    const LotInputs in = lotInputs(lot, dates::iso(f), l->head);
    texthash::Set seen;
    QSqlQuery q = lot.exec(animalSql(false));
    while (q.next()) {
        const AnimalRow a{q.value(0).toString(), q.value(1), q.value(2)};
        if (!seen.insert(a.numero).second)
            continue;
        out.append({a.numero, costOf(a, in, lab, f)});
    }
    return out;
}

}  // namespace

QList<AnimalCost> CostoAnimales(db::Connection& actual, const QVariant& lote, const QString& Fecha)
{
    return costoAnimales(actual, nullptr, lote, Fecha);
}

QList<AnimalCost> CostoAnimales(db::Connection& actual, db::Connection& lot, const QVariant& lote,
                                const QString& Fecha)
{
    return costoAnimales(actual, &lot, lote, Fecha);
}

// ---- Weighings, paths and head counts ---------------------------------

texthash::Map<double> ultimosPesos(db::Connection& c, const QString& schema)
{
    texthash::Map<Latest> latest;
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT " NUMEROANIMAL_SQL("Numero") ", Fecha, Peso FROM %1.Pesos ORDER BY rowid").arg(schema));
    // A row's number and weight are read only when its day can count, which
    // keeps a walk over many weighings short.
    const Latest none;
    while (q.next()) {
        const QDate d = dates::of(q.value(1));
        if (!none.later(d))
            continue;
        Latest& l = latest[q.value(0).toString()];
        if (l.later(d)) {
            l.best = d;
            l.weight = q.value(2);
        }
    }
    texthash::Map<double> out;
    out.reserve(latest.size());
    for (const auto& [numero, l] : latest)
        if (l.weight.isValid())
            out.emplace(numero, num::of(l.weight));
    return out;
}

QString arch(const QString& lote)
{
    const auto lot = lots::findLot(Camino(), lote);
    return lot ? lot->file : QString();
}

QString peso(const QVariant& lote, const QString& animal)
{
    const QString code = num::withSign(num::of(lote));
    const QString file = arch(code);
    if (file.isEmpty())
        return QStringLiteral("0");
    return num::text(num::of(latestWeight(lots::readableFile(code, file), animal)));
}

QString eliminapesos(const QVariant& lote, const QString& animal)
{
    const QString file = arch(num::withSign(num::of(lote)));
    if (!file.isEmpty()) {
        db::Connection c(file);
        c.write(QStringLiteral("DELETE FROM Pesos WHERE " NUMEROANIMAL_IGUAL("Numero")), {animal});
    }
    return {};
}

QString archcerda(const QString& cerda)
{
    db::Connection actual(dataPath(QStringLiteral("actual.mdb")));
    const auto r = db::firstTrimmedMatch(actual, QStringLiteral("Cerdas"), QStringLiteral("Numero"), cerda);
    if (!r)
        return {};
    return Camino() + QStringLiteral("cerdas/") + paths::normalize(textOf(r->value(QStringLiteral("Archivo"))));
}

double pesolech(const QVariant& cerda, const QString& lechon)
{
    const QString file = archcerda(num::withSign(num::of(cerda)));
    if (file.isEmpty())
        return 0.0;
    return num::of(latestWeight(file, lechon));
}

QString Cuantosa(const QString& lote)
{
    db::Connection actual(dataPath(QStringLiteral("actual.mdb")));
    if (actual.value(QStringLiteral("SELECT count(*) FROM Lotesb")).toInt() == 0)
        return QStringLiteral("0");
    const auto r = actual.firstRow(
        QStringLiteral("SELECT NumeroCerdos FROM Lotesb WHERE CAST(Codigo AS TEXT) = ? ORDER BY rowid LIMIT 1"), {lote});
    return r ? textOf(r->value(0)) : QString();
}

}  // namespace Calc
