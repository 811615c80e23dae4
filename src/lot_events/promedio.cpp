/*
 * Sets the feed given over a run of days beside the average weights of those days, and shows the
 * weights as a table model. feedOfRange reads the quantities by day and slot from the lot's file,
 * and relation turns them and the averages into percentages. WeightGridModel works from the
 * WeightTable it holds, turned round so that animals are rows and days are columns.
 */
#include "promedio.h"

#include "database.h"
#include "dates.h"
#include "edits.h"
#include "feedslots.h"
#include "numbers.h"
#include "widths.h"

#include <QFont>
#include <QHash>

namespace pesos {

FeedRange feedOfRange(const QString& lotFile, const QDate& first, int days)
{
    FeedRange out;
    out.hasRow.assign(size_t(std::max(days, 0)), false);
    out.quantity.assign(size_t(std::max(days, 0)), {});
    for (int k = 0; k < kSlots; ++k)
        out.slotLabels << QString();

    // Column 0 is the date; slot k then takes two columns, its feed at 1 + 2k and its quantity at
    // 2 + 2k, so slot 1 sits in columns 3 and 4. The reads below rely on this order.
    QStringList fields{QStringLiteral("Fecha")};
    for (const feedslots::Slot& s : feedslots::kLot)
        fields << db::quote(s.feedField()) << db::quote(s.quantityField());
    db::Connection c(lotFile);
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM Alimxdia1 ORDER BY rowid").arg(fields.join(u',')));
    const qint64 from = first.toJulianDay();
    int lastDay = -1;
    while (q.next()) {
        out.any = true;
        const QDate d = dates::of(q.value(0));
        if (!d.isValid())
            continue;
        // Julian days make the place in the range a plain difference: with `first` on 10 May, 12
        // May gives 2, while 9 May gives -1 and is skipped.
        const qint64 r = d.toJulianDay() - from;
        if (r < 0 || r >= days || out.hasRow[size_t(r)])
            continue;  // outside the weighed days, or not the day's first row
        out.hasRow[size_t(r)] = true;
        for (int k = 0; k < kSlots; ++k) {
            const QVariant v = q.value(2 + 2 * k);
            // A blank quantity stays unset, unlike a stored 0; the totals below count both as 0.
            if (!v.isNull() && !v.toString().trimmed().isEmpty())
                out.quantity[size_t(r)][size_t(k)] = num::of(v);
        }
        // The labels come from the latest day in the range that has a row, whatever the order of
        // the table.
        if (int(r) > lastDay) {
            lastDay = int(r);
            for (int k = 0; k < kSlots; ++k)
                out.slotLabels[k] = q.value(1 + 2 * k).toString();
        }
    }
    for (size_t r = 0; r < out.quantity.size(); ++r)
        for (int k = 0; k < kSlots; ++k)
            out.total[size_t(k)] += out.quantity[r][size_t(k)].value_or(0);
    return out;
}

Relation relation(const WeightTable& table, const FeedRange& feed)
{
    Relation out;
    out.rows = feed.slotLabels;
    while (out.rows.size() < kSlots)
        out.rows << QString();
    out.rows << QStringLiteral("Peso lote");
    // The weight shares are taken of the sum of the daily averages. `average` counts days from 1,
    // while the labels and the feed count from 0, hence the d + 1 below.
    double W = 0;
    for (int r = 1; r <= table.D; ++r)
        W += table.average(r).value_or(0);
    for (int d = 0; d < table.D; ++d) {
        out.columns << QStringLiteral("'") + table.dayLabels[d] + QStringLiteral(" ");
        std::array<double, kSlots + 1> col{};
        for (int k = 0; k < kSlots; ++k) {
            // Each figure is the day's part of its own slot's total: 20 on one day out of 50 over
            // the range gives 40. A total of 0 gives 0 and avoids the division, and a day beyond
            // the feed read counts as no feed.
            const double q =
                size_t(d) < feed.quantity.size() ? feed.quantity[size_t(d)][size_t(k)].value_or(0) : 0;
            col[size_t(k)] = feed.total[size_t(k)] != 0 ? q * 100 / feed.total[size_t(k)] : 0;
        }
        col[kSlots] = W != 0 ? table.average(d + 1).value_or(0) * 100 / W : 0;
        out.shares.push_back(col);
    }
    return out;
}

WeightGridModel::WeightGridModel(WeightTable table, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table))
{
    // "Promedio:" is the longer of the two fixed headings, so the search for the widest starts
    // from it.
    headingChars_ = int(QStringLiteral("Promedio:").size());
    for (const QString& label : std::as_const(table_.animalLabels))
        headingChars_ = std::max(headingChars_, int(label.size()));
}

int WeightGridModel::rowCount(const QModelIndex& parent) const
{
    // Two rows follow the animals, the total and then the average: with 12 animals they are rows
    // 12 and 13.
    return parent.isValid() ? 0 : table_.columns() + 2;
}

int WeightGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.days();
}

QVariant WeightGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int animals = table_.columns();
    const int r = index.row();
    const int day = index.column();
    if (role == Qt::FontRole && r == animals) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (r < animals) {
        const auto w = table_.recorded(day, r);
        return w ? num::text(*w) : QString();
    }
    return r == animals ? table_.totalText(day) : table_.averageText(day);
}

QVariant WeightGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A day's column holds kilos, its total and its average: as wide as the
    // widest of them, so that the grid is fitted without reading its cells.
    if (role == widths::kColumnKindRole && orientation == Qt::Horizontal) {
        if (section < 0 || section >= table_.days())
            return {};
        return int(std::max({qsizetype(widths::kKilos), table_.totalText(section).size(),
                             table_.averageText(section).size()}));
    }
    // No cell takes a tick: the window's watch on changes reads none of them.
    if (role == edits::kTicksRole && orientation == Qt::Horizontal)
        return false;
    // The row headings, an animal's number the longest of them, as wide as
    // the longest.
    if (role == widths::kColumnKindRole)
        return headingChars_;
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < table_.dayLabels.size() ? table_.dayLabels[section] : QVariant();
    if (section < table_.columns())
        return table_.animalLabels[section];
    return section == table_.columns() ? QStringLiteral("Total:") : QStringLiteral("Promedio:");
}

}  // namespace pesos
