/*
 * Works out how much of each nutrient a lot's feeding supplied over a range of days, and turns the
 * result into figures and chart rows. SumaNutrientes first walks the lot's daily rows to get a
 * quantity and a feed name for each slot, then looks those names up in the catalogue and
 * multiplies quantity by contents. The Balance it returns holds only sums. Its percentages and
 * shares are computed from them on request, and the two chart functions pair those values with
 * labels.
 */
#include "nutrientes.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "farmvalues.h"
#include "format.h"
#include "numbers.h"

namespace nutricion {

namespace {

// Indexed by the Nutrient values. The same index picks the catalogue column, the contents and the
// totals, so this order and the enum's must change together.
const char* const kFields[kNutrients] = {"proteina", "grasa", "humedad", "cenizas", "fibra"};

struct Feed {
    QString name;
    Amounts contents{};
};

// The catalogue's names and contents, in table order.
QList<Feed> catalogue(const QString& dataDir)
{
    // The name is column 0, so nutrient n is read back at column 1 + n.
    QStringList fields{QStringLiteral("Nombre")};
    for (int n = 0; n < kNutrients; ++n)
        fields << nutrientField(n);
    db::Connection c(datadir::file(dataDir, QStringLiteral("alimentos.mdb")));
    QList<Feed> out;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT %1 FROM Alimentos ORDER BY rowid").arg(fields.join(u',')))) {
        Feed f{r.value(0).toString().trimmed(), {}};
        for (int n = 0; n < kNutrients; ++n)
            f.contents[size_t(n)] = num::of(r.value(1 + n));
        out << f;
    }
    return out;
}

// The result points into `feeds`, so it holds only while that list lives unchanged. Null when no
// name matches.
const Feed* findFeed(const QList<Feed>& feeds, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const Feed& f : feeds)
        if (f.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

}  // namespace

QString nutrientField(int n) { return QString::fromLatin1(kFields[n]); }

std::optional<FeedingRange> feedingRange(const QString& lotFile)
{
    db::Connection c(lotFile);
    std::optional<FeedingRange> out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Fecha FROM Alimxdia1 ORDER BY rowid"));
    while (q.next()) {
        const QDate d = dates::of(q.value(0));
        if (!d.isValid())
            continue;
        if (!out)
            out = FeedingRange{d, d};
        // Rows come in table order, which need not be date order, so each date is tested against
        // both ends.
        out->first = std::min(out->first, d);
        out->last = std::max(out->last, d);
    }
    return out;
}

std::array<QString, kSlots> designNames()
{
    std::array<QString, kSlots> out;
    for (int k = 0; k < kSlots; ++k)
        out[size_t(k)] = QStringLiteral("Alimento %1").arg(k + 1);
    return out;
}

double Balance::percentage(int n) const
{
    // A total of 36 in 200 of feed gives 36 x (100 / 200) = 18.
    return Q != 0 ? total[size_t(n)] * (100 / Q) : 0;
}

double Balance::share(int k, int n) const
{
    // A slot that brought 10 of a total of 40 gets 10 x (100 / 40) = 25.
    const auto& a = amounts[size_t(k)];
    if (!a || total[size_t(n)] == 0)
        return 0;
    return (*a)[size_t(n)] * (100 / total[size_t(n)]);
}

Balance SumaNutrientes(const QString& dataDir, const QString& lotFile, const QDate& from, const QDate& to,
                       const std::array<bool, kSlots>& ticked, const std::array<QString, kSlots>& shownNames)
{
    Balance b;
    b.names = shownNames;

    // The date is column 0, and slot k then takes two columns: its feed at 1 + 2k and its quantity
    // at 2 + 2k. Slot 2 is read from columns 5 and 6.
    QStringList fields{QStringLiteral("Fecha")};
    for (const feedslots::Slot& s : feedslots::kLot)
        fields << db::quote(s.feedField()) << db::quote(s.quantityField());
    {
        db::Connection c(lotFile);
        QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM Alimxdia1 ORDER BY rowid").arg(fields.join(u',')));
        while (q.next()) {
            const QDate d = dates::of(q.value(0));
            if (!d.isValid() || d < from || d > to)
                continue;
            for (int k = 0; k < kSlots; ++k) {
                const QVariant qty = q.value(2 + 2 * k);
                if (!ticked[size_t(k)] || !resumen::holds(qty))
                    continue;
                // The first counted day turns the empty quantity into a number, so a slot fed 0
                // ends as 0 and not as empty.
                b.quantity[size_t(k)] = b.quantity[size_t(k)].value_or(0) + num::of(qty);
                b.names[size_t(k)] = q.value(1 + 2 * k).toString();
            }
        }
    }

    // The slot's feed gives its contents to the whole quantity of the slot,
    // whichever feed it held on the earlier days.
    const QList<Feed> feeds = catalogue(dataDir);
    for (int k = 0; k < kSlots; ++k) {
        const double q = b.quantity[size_t(k)].value_or(0);
        // Q also takes in slots whose feed the catalogue lacks. With 100 of a feed at 18 protein
        // and 100 of an unknown one, the protein total is 18 and its percentage 18 x (100 / 200) =
        // 9.
        b.Q += q;
        const Feed* f = findFeed(feeds, b.names[size_t(k)]);
        if (!f)
            continue;
        Amounts a{};
        for (int n = 0; n < kNutrients; ++n) {
            // Contents are parts per hundred: 250 of a feed with 16 brings 250 x 16 / 100 = 40.
            a[size_t(n)] = q * f->contents[size_t(n)] / 100;
            b.total[size_t(n)] += a[size_t(n)];
        }
        b.amounts[size_t(k)] = a;
    }
    return b;
}

QString plain(const std::optional<double>& value)
{
    return value ? num::text(*value) : QString();
}

QString percent(double value)
{
    return fmt::format(value, QStringLiteral("#,####0.##;(#,##0)"));
}

QList<ChartRow> balanceChart(const Balance& b)
{
    // The captions carry their blanks as the chart shows them.
    static const char* const captions[kNutrients] = {"Proteina:    ", "Grasas:      ", "Humedad: ", "Ceniza:      ",
                                                     "Fibra:         "};
    QList<ChartRow> out;
    for (int n = 0; n < kNutrients; ++n) {
        const double p = b.percentage(n);
        out << ChartRow{QString::fromLatin1(captions[n]) + percent(p) + u'%', p};
    }
    return out;
}

QList<ChartRow> shareChart(const Balance& b, int n)
{
    QList<ChartRow> out;
    // Slots with a share of 0 get a row too, so the row index is the slot index.
    for (int k = 0; k < kSlots; ++k) {
        const double s = b.share(k, n);
        out << ChartRow{b.names[size_t(k)] + QStringLiteral(":  ") + percent(s) + u'%', s};
    }
    return out;
}

}  // namespace nutricion
