#include "tablapesos.h"

#include "database.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "numeroanimal.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <optional>
#include <algorithm>
#include <cmath>
#include <limits>

namespace pesos {

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

std::optional<double> at(const std::vector<double>& v, size_t i)
{
    if (i >= v.size() || std::isnan(v[i]))
        return std::nullopt;
    return v[i];
}

// An empty field: null, or a text of blanks.
bool blank(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// The day of a weighing's stored date: a text as typed or stored, else a date value.
QDate weighingDay(const QVariant& fecha)
{
    return fecha.typeId() == QMetaType::QString ? dates::parse(fecha.toString()) : dates::of(fecha);
}

QString animalLabel(const QString& numero)
{
    const QString t = numero.trimmed();
    return QStringLiteral("Anim No. ") + (num::isNumber(t) ? num::withSign(num::leading(t)) : QStringLiteral(" ") + t);
}

}  // namespace

std::optional<double> WeightTable::cell(int day, int column) const
{
    if (day < 0 || day > D || column < 0 || column >= columns())
        return std::nullopt;
    return at(cells_, size_t(day) * size_t(columns()) + size_t(column));
}

std::optional<double> WeightTable::recorded(int day, int column) const
{
    if (day < 0 || day > D || column < 0 || column >= columns())
        return std::nullopt;
    const size_t i = size_t(day) * size_t(columns()) + size_t(column);
    return recorded_[i] ? at(cells_, i) : std::nullopt;
}

bool WeightTable::weighed(int day) const
{
    for (int k = 0; k < columns(); ++k)
        if (recorded(day, k))
            return true;
    return false;
}

std::optional<double> WeightTable::average(int day) const
{
    if (day < 0 || day > D || count[day] == 0)
        return std::nullopt;
    return sum[day] / count[day];
}

bool WeightTable::estimated(int day) const
{
    return day >= 0 && day <= D && count[day] > 0 && count[day] < N;
}

std::optional<double> WeightTable::total(int day) const
{
    if (day < 0 || day > D || count[day] == 0)
        return std::nullopt;
    return estimated(day) ? N * sum[day] / count[day] : sum[day];
}

QString WeightTable::averageText(int day) const
{
    const auto a = average(day);
    return a ? fmt::format(*a, kFormat) : QString();
}

QString WeightTable::totalText(int day) const
{
    const auto t = total(day);
    if (!t)
        return {};
    return (estimated(day) ? QStringLiteral("E:") : QString()) + fmt::format(*t, kFormat);
}

namespace {

// The table being built: the lot's columns first, then the weighings one by
// one as they are read, each kept only as its day, weight and column.
class Builder {
public:
    // `expected`: how many weighings will be added, to size the storage once.
    Builder(const QStringList& animals, double N, qsizetype expected)
    {
        t.N = N;
        // The columns: the lot's animals with a number, in stored order; a
        // number given twice goes to the later animal.
        for (const QString& numero : animals) {
            if (numero.trimmed().isEmpty())
                continue;
            columnOf.insert(numeroanimal::claveValor(numero), int(t.animalLabels.size()));
            t.animalLabels << animalLabel(numero);
            t.animalNumbers << numeroanimal::clave(numero);
        }
        placed.reserve(size_t(std::max<qsizetype>(expected, 0)));
    }

    // One weighing row as stored. Dates and animal numbers repeat from row
    // to row: each distinct text is read once.
    void add(const QVariant& numero, const QVariant& peso, const QVariant& fecha)
    {
        if (blank(fecha) || blank(peso) || blank(numero))
            return;
        qint64 day = kNoDate;
        if (fecha.typeId() == QMetaType::QString) {
            const QString text = fecha.toString();
            auto it = dayOf.constFind(text);
            if (it == dayOf.cend()) {
                const QDate d = weighingDay(fecha);
                it = dayOf.insert(text, d.isValid() ? d.toJulianDay() : kNoDate);
            }
            day = *it;
        } else if (const QDate d = weighingDay(fecha); d.isValid()) {
            day = d.toJulianDay();
        }
        if (day == kNoDate)
            return;  // no date
        ++t.R;
        first = std::min(first, day);
        last = std::max(last, day);
        const QString number = numero.toString();
        auto col = columnOfText.constFind(number);
        if (col == columnOfText.cend())
            col = columnOfText.insert(number, columnOf.value(numeroanimal::claveValor(number), -1));
        if (*col < 0)
            return;  // an animal the lot does not have: counts nowhere
        placed.push_back({day, num::of(peso), *col});
    }

    WeightTable finish();

private:
    static constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();
    struct Placed {
        qint64 day;
        double peso;
        int column;
    };
    WeightTable t;
    QHash<QString, int> columnOf;
    std::vector<Placed> placed;
    QHash<QString, qint64> dayOf;
    QHash<QString, int> columnOfText;  // -1: no animal of the lot
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = kNoDate;
};

WeightTable Builder::finish()
{
    const int n = t.columns();
    t.singleWeighing = double(t.R) == t.N;
    if (t.R == 0)
        return std::move(t);

    t.F = QDate::fromJulianDay(first);
    t.L = QDate::fromJulianDay(last);
    t.D = int(last - first);
    const int days = t.D + 1;
    t.dayLabels.reserve(days);
    for (int r = 0; r < days; ++r)
        t.dayLabels << dates::show(t.F.addDays(r));

    // Placing the weights: of two weighings of an animal on one day the later stands.
    // The gaps are filled only in cells left empty, so a recorded weight
    // keeps its cell.
    t.cells_.assign(size_t(days) * size_t(n), kEmpty);
    for (const Placed& p : placed)
        t.cells_[size_t(p.day - first) * size_t(n) + size_t(p.column)] = p.peso;
    t.recorded_.assign(t.cells_.size(), false);
    for (size_t i = 0; i < t.cells_.size(); ++i)
        if (!std::isnan(t.cells_[i]))
            t.recorded_[i] = true;

    // Filling the gaps of each animal on the straight line from the day
    // before the gap (empty counts 0) to its next weight above 0. The first
    // day is never filled; after the last weight above 0 the cells stay empty.
    auto c = [&](int r, int k) -> double& { return t.cells_[size_t(r) * size_t(n) + size_t(k)]; };
    for (int k = 0; k < n; ++k) {
        int r = 1;
        while (r <= t.D) {
            if (!std::isnan(c(r, k))) {
                ++r;
                continue;
            }
            int j = r + 1;
            while (j <= t.D && !(c(j, k) > 0))
                ++j;
            if (j > t.D)
                break;  // no later weight: this gap and the ones after it stay empty
            const double before = std::isnan(c(r - 1, k)) ? 0 : c(r - 1, k);
            const double step = (c(j, k) - before) / double(j - r + 1);
            for (int d = r; d < j; ++d)
                c(d, k) = before + step * double(d - r + 1);
            r = j + 1;
        }
    }

    // Per-day sums and counts of the weights above 0.
    t.sum.assign(size_t(days), 0);
    t.count.assign(size_t(days), 0);
    for (int r = 0; r < days; ++r) {
        const double* row = t.cells_.data() + size_t(r) * size_t(n);
        double s = 0;
        int cnt = 0;
        for (int k = 0; k < n; ++k) {
            if (row[k] > 0) {
                s += row[k];
                ++cnt;
            }
        }
        t.sum[size_t(r)] = s;
        t.count[size_t(r)] = cnt;
    }
    return std::move(t);
}

}  // namespace

WeightTable TablaPesos(const QList<Weighing>& weighings, const QStringList& animals, double N)
{
    Builder b(animals, N, weighings.size());
    for (const Weighing& w : weighings)
        b.add(w.numero, w.peso, w.fecha);
    return b.finish();
}

namespace {

QStringList readAnimals(db::Connection& c)
{
    QStringList animals;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid"));
    while (q.next())
        animals << q.value(0).toString();
    return animals;
}

// The table of the lot's weighings, all of them or those of the dates in
// `days` (a JSON array bound as it is), read in stored order straight into
// the table: counted first, so that its storage is sized once, and no row
// kept as read.
WeightTable fromRows(db::Connection& c, double N, const std::optional<QString>& days = std::nullopt)
{
    const QStringList animals = readAnimals(c);
    const QString where = days ? QStringLiteral("WHERE Fecha IN (SELECT value FROM json_each(?))") : QString();
    const QVariantList params = days ? QVariantList{*days} : QVariantList{};
    const qsizetype rows = c.value(QStringLiteral("SELECT count(*) FROM Pesos %1").arg(where), params).toLongLong();
    Builder b(animals, N, rows);
    QSqlQuery q = c.exec(QStringLiteral("SELECT Numero, Peso, Fecha FROM Pesos %1 ORDER BY rowid").arg(where), params);
    while (q.next())
        b.add(q.value(0), q.value(1), q.value(2));
    return b.finish();
}

}  // namespace

WeightTable TablaPesos(const QString& lotFile, double N)
{
    db::Connection c(lotFile);
    return fromRows(c, N);
}

WeightTable TablaPesosUltimoDia(const QString& lotFile, double N)
{
    db::Connection c(lotFile);
    // The distinct date texts of the weighings the table would place, each
    // read as a date once; the texts of the latest day pick its rows.
    QDate latest;
    QVariantList texts;
    {
        QSqlQuery q = c.exec(QStringLiteral(
            "SELECT DISTINCT Fecha FROM Pesos WHERE Numero IS NOT NULL AND trim(Numero) <> '' "
            "AND Peso IS NOT NULL AND trim(Peso) <> '' AND Fecha IS NOT NULL AND trim(Fecha) <> ''"));
        while (q.next()) {
            const QVariant fecha = q.value(0);
            const QDate d = weighingDay(fecha);
            if (!d.isValid() || (latest.isValid() && d < latest))
                continue;
            if (d != latest)
                texts.clear();
            latest = d;
            texts << fecha;
        }
    }
    if (texts.isEmpty())
        return TablaPesos(QList<Weighing>(), readAnimals(c), N);
    return fromRows(c, N, QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(texts)).toJson(QJsonDocument::Compact)));
}

}  // namespace pesos
