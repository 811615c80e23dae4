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
            if (it == dayOf.cend())
                it = dayOf.insert(text, julianDay(fecha));
            day = *it;
        } else {
            day = julianDay(fecha);
        }
        if (day == kNoDate)
            return;  // no date
        const QString number = numero.toString();
        auto col = columnOfText.constFind(number);
        if (col == columnOfText.cend())
            col = columnOfText.insert(number, columnOf.value(numeroanimal::claveValor(number), -1));
        place(day, num::of(peso), *col);
    }

    // The same row as the file holds it (Numero, Peso, Fecha), its texts
    // looked up by their stored bytes: a value read as a QVariant only the
    // first time its text comes, or when it is no text.
    void add(const db::Row& row)
    {
        using Kind = db::Row::Kind;
        const Kind numero = row.kind(0);
        const Kind peso = row.kind(1);
        const Kind fecha = row.kind(2);
        if (fecha != Kind::Text || numero != Kind::Text || (peso != Kind::Real && peso != Kind::Integer)) {
            add(row.value(0), row.value(1), row.value(2));
            return;
        }
        const QByteArrayView dayText = row.text(2);
        const QByteArrayView numberText = row.text(0);
        if (blankText(dayText) || blankText(numberText))
            return;
        // A lot is weighed animal after animal: the day of the row before
        // is most often this row's.
        if (dayText != lastDayText) {
            // Raw bytes as keys: no copy for a look-up, a copy when kept.
            auto day = dayOfBytes.constFind(QByteArray::fromRawData(dayText.data(), dayText.size()));
            if (day == dayOfBytes.cend())
                day = dayOfBytes.insert(dayText.toByteArray(), julianDay(row.value(2)));
            lastDayText = day.key();
            lastDay = *day;
        }
        if (lastDay == kNoDate)
            return;  // no date
        place(lastDay, row.number(1), columnOfStored(numberText, row));
    }

    WeightTable finish();

private:
    static constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();

    static qint64 julianDay(const QVariant& fecha)
    {
        const QDate d = weighingDay(fecha);
        return d.isValid() ? d.toJulianDay() : kNoDate;
    }

    // A text of blanks as QString::trimmed() sees them: any byte past ASCII
    // is read as the text it is part of.
    static bool blankText(QByteArrayView text)
    {
        for (const char c : text) {
            if (uchar(c) >= 0x80)
                return QString::fromUtf8(text).trimmed().isEmpty();
            if (c != ' ' && (c < '\t' || c > '\r'))
                return false;
        }
        return true;
    }

    // The column of an animal number stored as text: a number written as
    // plain digits is looked up by its figure, any other text by its bytes.
    int columnOfStored(QByteArrayView text, const db::Row& row)
    {
        const qsizetype figure = plainFigure(text);
        if (figure >= 0 && figure < qsizetype(columnOfFigure.size()) && columnOfFigure[size_t(figure)] != kUnknown)
            return columnOfFigure[size_t(figure)];
        auto col = columnOfBytes.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (col == columnOfBytes.cend())
            col = columnOfBytes.insert(text.toByteArray(),
                                       columnOf.value(numeroanimal::claveValor(row.value(0).toString()), -1));
        if (figure >= 0) {
            if (figure >= qsizetype(columnOfFigure.size()))
                columnOfFigure.resize(size_t(figure) + 1, kUnknown);
            columnOfFigure[size_t(figure)] = *col;
        }
        return *col;
    }

    // The figure of a text of digits alone without a leading 0, below a
    // million; -1 for any other text. Two such texts are the same number
    // only when they are the same text.
    static qsizetype plainFigure(QByteArrayView text)
    {
        if (text.isEmpty() || text.size() > 6 || (text.front() == '0' && text.size() > 1))
            return -1;
        qsizetype figure = 0;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return -1;
            figure = figure * 10 + (c - '0');
        }
        return figure;
    }

    // A weighing with its day: counted, and placed in its animal's column
    // when the lot has the animal.
    void place(qint64 day, double peso, int column)
    {
        ++t.R;
        first = std::min(first, day);
        last = std::max(last, day);
        if (column < 0)
            return;  // an animal the lot does not have: counts nowhere
        placed.push_back({day, peso, column});
    }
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
    QHash<QByteArray, qint64> dayOfBytes;
    QByteArray lastDayText;  // the day text of the row before, and its day
    qint64 lastDay = kNoDate;
    QHash<QByteArray, int> columnOfBytes;
    static constexpr int kUnknown = -2;
    std::vector<int> columnOfFigure;  // by figure: kUnknown until its text comes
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
    const QVariantList params = days ? QVariantList{*days} : QVariantList{};
    const qsizetype rows =
        c.value(days ? QStringLiteral("SELECT count(*) FROM Pesos WHERE Fecha IN (SELECT value FROM json_each(?))")
                     : QStringLiteral("SELECT count(*) FROM Pesos"),
                params)
            .toLongLong();
    Builder b(animals, N, rows);
    c.each(days ? QStringLiteral("SELECT Numero, Peso, Fecha FROM Pesos WHERE Fecha IN (SELECT value FROM json_each(?)) "
                                 "ORDER BY rowid")
                : QStringLiteral("SELECT Numero, Peso, Fecha FROM Pesos ORDER BY rowid"),
           params, [&b](const db::Row& row) { b.add(row); });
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
