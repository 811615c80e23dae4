/*
 * Turns a feeding entry into one row per day in a lot's table and into new stock and prices in the
 * feed catalogue. feedingLot and offeredPrice supply what the entry needs, checkFeeding judges it,
 * and postFeeding checks it again before writing the days and then the catalogue through one
 * posting, so that a single commit covers both files. The two writing steps follow separate ticks,
 * so a slot can lower the stock without entering the day rows, or the reverse. checkFeedCell is
 * independent of this path and judges single cells edited in a grid.
 */
#include "feeding.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "lot.h"
#include "lot_lists.h"
#include "lotcard.h"
#include "numbers.h"
#include "posting.h"

#include <QHash>
#include <algorithm>

namespace supplies {
namespace {

QString alimentosFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("alimentos.mdb")); }

// A quantity box that holds a usable quantity: a number other than 0.
bool isQuantity(const QString& text)
{
    const auto q = num::figure(text, num::Kind::Kilos);
    return q && *q != 0;
}

}  // namespace

// Slots count from 0 and control names from 1, with the costs numbered after all the quantities:
// slot 2 has DBCombo3, Text1(3) and Text1(10).
QString feedBox(int k) { return QStringLiteral("DBCombo%1").arg(k + 1); }
QString quantityBox(int k) { return QStringLiteral("Text1(%1)").arg(k + 1); }
QString costBox(int k) { return QStringLiteral("Text1(%1)").arg(k + 1 + feedslots::kCount); }

QStringList feedingLots(const QString& dataDir)
{
    QStringList out;
    for (const lotlists::Lot& l : lotlists::activeLots(dataDir).lots)
        out << l.codigo;
    return out;
}

std::optional<FeedingLot> feedingLot(const QString& dataDir, const QString& code)
{
    const auto lot = lots::findLot(dataDir, code);
    if (!lot)
        return std::nullopt;
    FeedingLot out;
    out.file = lot->file;
    const lots::CardValues card = lots::readCard(lot->file, {QStringLiteral("Nocerdos"), QStringLiteral("fechainicio")});
    // Whatever is not `Nocerdos` is read as the start date, so a further field requested from the
    // card needs a branch of its own.
    for (const auto& [field, value] : card) {
        // A card without a head count gives an empty text, which stays distinct from a count of 0.
        if (field == QLatin1String("Nocerdos"))
            out.head = value.isNull() ? QString() : num::text(num::of(value));
        else
            out.start = dates::of(value);
    }
    db::Connection c(lot->file);
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM Animales ORDER BY rowid")))
        out.animals << r.value(0).toString();
    return out;
}

QString offeredPrice(const QString& dataDir, const QString& feed)
{
    if (feed.isEmpty())
        return {};
    db::Connection c(alimentosFile(dataDir));
    const QVariant price = c.value(QStringLiteral("SELECT Precio FROM Alimentos WHERE trim(Nombre) = trim(?) "
                                                  "ORDER BY rowid DESC LIMIT 1"),
                                   {feed});
    // A feed not in the catalogue and a feed without a price both offer nothing, rather than a
    // price of 0.
    if (!price.isValid() || price.isNull())
        return {};
    return price.typeId() == QMetaType::QString ? price.toString() : num::text(price.toDouble());
}

std::optional<FeedingRefusal> checkFeeding(const FeedingEntry& e)
{
    const QString desde = QStringLiteral("Text2");
    const QString hasta = QStringLiteral("Text3");
    if (e.lot.isEmpty())
        return FeedingRefusal{QStringLiteral("Por favor escoja un lote"), {}, {}, {}};
    const QDate from = dates::parse(e.from);
    const QDate to = dates::parse(e.to);
    if (!from.isValid() || !to.isValid())
        return FeedingRefusal{QStringLiteral("La fecha es incorrecta"), desde, {}, {}};
    // A lot without a start date accepts any first day. Otherwise the refusal also carries the
    // start date as the text to put back in the box.
    if (e.start.isValid() && from < e.start)
        return FeedingRefusal{QStringLiteral("La fecha inicial es anterior a la de iniciación"), desde, desde,
                              dates::show(e.start)};
    // The last day is set back to the first, which makes a range of one day. Equal dates are valid
    // as typed.
    if (to < from)
        return FeedingRefusal{QStringLiteral("La fecha final es mayor que la inicial "), hasta, hasta, e.from};

    const auto& s = e.feeds;
    if (std::all_of(s.cbegin(), s.cend(), [](const FeedSlot& f) { return f.feed.isEmpty(); }))
        return FeedingRefusal{QStringLiteral("No ha escogido ningún alimento a suministrar"), feedBox(0), {}, {}};
    const QString noQuantity = QStringLiteral("Entre alguna cantidad a suministrar");
    // This pass covers all the slots before the next one begins, so a missing quantity in the
    // fifth slot is reported ahead of a 0 in the first.
    for (int k = 0; k < feedslots::kCount; ++k)
        if (!s[k].feed.isEmpty() && s[k].quantity.isEmpty())
            return FeedingRefusal{noQuantity, feedBox(k), {}, {}};
    // A quantity of 0, or one that is no number, is refused in any slot.
    for (int k = 0; k < feedslots::kCount; ++k)
        if (!s[k].quantity.isEmpty() && !isQuantity(s[k].quantity))
            return FeedingRefusal{noQuantity, feedBox(k), {}, {}};
    // A unit cost goes into the day rows and the catalogue as a number.
    for (int k = 0; k < feedslots::kCount; ++k) {
        const FeedSlot& f = s[k];
        if (f.feed.isEmpty())
            continue;
        // Ticked A, the cost is required. Ticked P without A, it may be empty, and the catalogue
        // price then stays as it is, but a cost that is typed must be a number. With neither tick
        // the cost is not looked at.
        const bool needed = f.write;
        const bool used = f.write || f.price;
        if ((needed && f.cost.isEmpty()) || (used && !f.cost.isEmpty() && !num::figure(f.cost, num::Kind::Money)))
            return FeedingRefusal{QStringLiteral("Valor invalido"), costBox(k), {}, {}};
    }
    return std::nullopt;
}

int feedingDays(const FeedingEntry& e)
{
    const QDate from = dates::parse(e.from);
    const QDate to = dates::parse(e.to);
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;
    // daysTo leaves out one end: from 1 to 5 March it gives 4, and the range has 5 days.
    return int(from.daysTo(to)) + 1;
}

void postFeeding(posting::Posting& p, const FeedingEntry& e)
{
    // Repeated here because a caller with its own posting may not have checked the entry. It comes
    // before the attach and the writes, so a refused entry changes nothing.
    if (const auto r = checkFeeding(e))
        throw Failure(r->message);
    db::Connection& c = p.db();
    const QString lot = p.attach(e.lotFile);
    const QDate from = dates::parse(e.from);
    const int days = feedingDays(e);

    // extraFields and extraValues are matched by position. The head count of the entry goes into
    // every day of the range, on updated rows as well as new ones.
    DayRows rows{lot, QStringLiteral("Alimxdia1"), QStringLiteral("Fecha"), feedslots::kLot,
                 {QStringLiteral("animales")}, {lots::numberValue(num::text(e.head))}};
    writeFeedDays(c, rows, e.feeds, from, days);
    updateFeedCatalogue(p, e.feeds, days);
}

void writeFeedDays(db::Connection& c, const DayRows& t, const std::array<FeedSlot, feedslots::kCount>& feeds,
                   const QDate& from, int days)
{
    const bool anyTicked = std::any_of(feeds.cbegin(), feeds.cend(), [](const FeedSlot& f) { return f.write; });
    // Without this, the extra fields alone would still add or change a row for each day.
    if (!anyTicked)
        return;
    const QString table = t.alias + QLatin1Char('.') + db::quote(t.table);
    const QString dayField = db::quote(t.dayField);

    // The first row of each day, as the rows stand before the entry.
    QHash<QString, qint64> rowOfDay;
    {
        // The whole table is read once, before any write, and the inner block destroys the query
        // before the updates begin.
        QSqlQuery q = c.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(dayField, table));
        while (q.next()) {
            const QDate d = dates::of(q.value(1));
            // The key is ISO text made from the parsed date, so a day stored in another readable
            // form still matches. When a day has several rows the lowest rowid is kept, and the
            // others are left untouched.
            if (d.isValid() && !rowOfDay.contains(dates::iso(d)))
                rowOfDay.insert(dates::iso(d), q.value(0).toLongLong());
        }
    }
    // The slots that go into the day rows, in slot order.
    QStringList fields;
    // Runs parallel to `fields`: each name added there needs its value added here in the same
    // order, since the statements bind by position.
    QVariantList values;
    for (int k = 0; k < feedslots::kCount; ++k) {
        const FeedSlot& f = feeds[k];
        // A slot left out here is not named in the UPDATE, so an existing row keeps what it
        // already held for that slot.
        if (!f.write || f.feed.isEmpty())
            continue;
        const feedslots::Slot& slot = t.layout[k];
        fields << db::quote(slot.feedField()) << db::quote(slot.quantityField()) << db::quote(slot.valueField());
        // A blank cost is stored as null, not as 0. checkFeeding refuses an empty cost in a slot
        // ticked A, so this matters to callers that have not run that check.
        values << f.feed << lots::numberValue(f.quantity)
               << (f.cost.trimmed().isEmpty() ? QVariant() : lots::numberValue(f.cost));
    }
    for (const QString& extra : t.extraFields)
        fields << db::quote(extra);
    values << t.extraValues;

    QStringList sets;
    for (const QString& f : fields)
        sets << f + QStringLiteral(" = ?");
    // One slot plus the head count makes four fields: the UPDATE binds those four and then the
    // rowid, the INSERT binds the day and then the four. With no fields there is nothing to
    // update, yet a missing day is still inserted with its date alone.
    const QString update = fields.isEmpty() ? QString()
                                            : QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                  .arg(table, sets.join(QStringLiteral(", ")));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?%4)")
                               .arg(table, dayField, fields.isEmpty() ? QString() : QStringLiteral(", ") + fields.join(QStringLiteral(", ")),
                                    QStringLiteral(", ?").repeated(fields.size()));
    for (int i = 0; i < days; ++i) {
        const QString day = dates::iso(from.addDays(i));
        const auto found = rowOfDay.constFind(day);
        if (found != rowOfDay.constEnd()) {
            // The rowid goes last, to match the WHERE at the end of the statement; the insert
            // below puts the day first instead.
            if (!update.isEmpty())
                c.write(update, values + QVariantList{*found});
        } else {
            c.write(insert, QVariantList{day} + values);
        }
    }
}

void updateFeedCatalogue(posting::Posting& p, const std::array<FeedSlot, feedslots::kCount>& feeds, int days)
{
    db::Connection& c = p.db();
    const QString catalogue = p.attach(alimentosFile(p.dataDir()));
    // Stock and price, on the first catalogue row of each slot's feed.
    for (int k = 0; k < feedslots::kCount; ++k) {
        const FeedSlot& f = feeds[k];
        if (f.feed.isEmpty() || (!f.deduct && !f.price))
            continue;
        // The stock is read again for each slot, so two slots with the same feed add up: from 100,
        // quantities of 2 and 3 over 5 days leave 90 and then 75.
        const auto row = c.firstRow(QStringLiteral("SELECT rowid, Unidad FROM %1.Alimentos "
                                                   "WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1")
                                        .arg(catalogue),
                                    {f.feed});
        // A feed missing from the catalogue is passed over without an error, and its day rows,
        // already written, stay in the posting.
        if (!row)
            continue;
        const qint64 rid = row->value(0).toLongLong();
        if (f.deduct) {
            // The quantity is for one day and the stock falls by the whole range: 12.5 over 4 days
            // takes 50.
            const double given = num::leading(f.quantity) * days;
            c.write(QStringLiteral("UPDATE %1.Alimentos SET Unidad = ? WHERE rowid = ?").arg(catalogue),
                    {num::text(num::requireSum(row->value(1), -given, num::Kind::Kilos,
                                               num::stockPastMost(f.feed))),
                     rid});
        }
        // An empty cost keeps the old price instead of clearing it.
        if (f.price && !f.cost.isEmpty())
            c.write(QStringLiteral("UPDATE %1.Alimentos SET Precio = ? WHERE rowid = ?").arg(catalogue),
                    {lots::numberValue(f.cost), rid});
    }
}

void postFeeding(const QString& dataDir, const FeedingEntry& e)
{
    // Checked before the posting is opened, so a refused entry does not start one.
    if (const auto r = checkFeeding(e))
        throw Failure(r->message);
    posting::Posting p(dataDir, e.lotFile,
                       QStringLiteral("la alimentación del lote %1 del %2 al %3")
                           .arg(e.lot.trimmed(), e.from.trimmed(), e.to.trimmed()));
    postFeeding(p, e);
    // Reached only when both the days and the catalogue were written; a Failure from either leaves
    // the function before the commit.
    p.commit();
}

}  // namespace supplies

namespace supplies {

QString checkFeedCell(const QString& field, const QString& typed)
{
    // A row without its day would drop out of every cost, so the day may not be emptied.
    if (field.compare(QStringLiteral("Fecha"), Qt::CaseInsensitive) == 0)
        return dates::isDate(typed) ? QString() : QStringLiteral("Fecha Invalida");
    // A slot's value column holds a unit cost; the others quantities.
    const num::Kind kind =
        field.startsWith(QStringLiteral("val"), Qt::CaseInsensitive) ? num::Kind::Money : num::Kind::Kilos;
    // Blank cells are accepted, and so is a 0, although checkFeeding refuses a 0 quantity in a new
    // entry.
    if (typed.trimmed().isEmpty() || num::figure(typed, kind))
        return {};
    return QStringLiteral("Valor invalido");
}

}  // namespace supplies
