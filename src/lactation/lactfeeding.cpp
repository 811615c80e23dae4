/*
 * Finds a nursing sow's file and litter, checks a feeding entry and posts it over a range of days.
 * Both posting overloads repeat the check and throw on a refusal, so an entry that fails it is
 * never written. The overload taking a data directory opens and commits its own posting and passes
 * the work to the other, which joins a posting its caller must commit.
 */
#include "lactfeeding.h"

#include "database.h"
#include "nursing.h"
#include "dates.h"
#include "numbers.h"
#include "posting.h"
#include "registers.h"

#include <algorithm>

namespace lactation {
QString feedingTable(FedAnimals who)
{
    return who == FedAnimals::Litter ? QStringLiteral("alimentacionlechones") : QStringLiteral("alimentacioncerda");
}

// An empty result means no row has the code, while a row whose file is blank or gone throws. With
// the code on row ids 3 and 8, First takes 3 and Last takes 8.
QString sowFileOf(const QString& dataDir, const QString& code, Match which)
{
    db::Connection c(farmFile(dataDir));
    // A sort direction cannot be a bound parameter, so it is put into the text from these two
    // fixed words; the code itself is bound.
    const QString order = which == Match::First ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const auto row = c.firstRow(
        QStringLiteral("SELECT Archivo FROM Cerdas WHERE trim(Numero) = trim(?) ORDER BY rowid %1 LIMIT 1").arg(order),
        {code});
    if (!row)
        return {};
    const QString file = herd::registers::storedSowFile(dataDir, row->value(0).toString());
    if (file.isEmpty() || !files::exists(file))
        throw Failure(kNoSowFile);
    return file;
}

std::optional<FeedingSow> feedingSow(const QString& dataDir, const QString& code)
{
    const QString file = sowFileOf(dataDir, code, Match::Last);
    if (file.isEmpty())
        return std::nullopt;
    FeedingSow out;
    out.file = file;
    db::Connection c(file);
    // If the card table is empty, the count stays blank and the start date invalid, but the
    // piglets are still listed.
    if (const auto card = c.firstRow(
            QStringLiteral("SELECT NoLechones, FechaIniciaLactatancia FROM configuracion ORDER BY rowid LIMIT 1"))) {
        out.piglets = num::text(num::of(card->value(0)));
        out.start = dates::of(card->value(1));
    }
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM lechones ORDER BY rowid")))
        out.numbers << num::shown(r.value(0));
    return out;
}

// Returns the first failure only, so the order of the checks decides which message appears.
std::optional<FeedingRefusal> checkLactationFeeding(const FeedingEntry& e)
{
    using supplies::costBox;
    using supplies::feedBox;
    using supplies::quantityBox;
    const QString desde = QStringLiteral("Text2");
    const QString hasta = QStringLiteral("Text3");
    if (e.lot.isEmpty())
        return FeedingRefusal{QStringLiteral("Por favor escoja una cerda"), {}, {}, {}};
    const QDate from = dates::parse(e.from);
    const QDate to = dates::parse(e.to);
    if (!from.isValid() || !to.isValid())
        return FeedingRefusal{QStringLiteral("La fecha es incorrecta"), desde, {}, {}};
    // Skipped when no valid start is known. Feeding on the start day itself is accepted.
    if (e.start.isValid() && from < e.start)
        return FeedingRefusal{QStringLiteral("La fecha inicial es anterior al parto"), desde, desde,
                              dates::show(e.start)};
    // Equal dates pass, giving a feeding of a single day.
    if (to < from)
        return FeedingRefusal{QStringLiteral("La fecha final es mayor que la inicial "), hasta, hasta, e.from};

    const auto& s = e.feeds;
    if (std::all_of(s.cbegin(), s.cend(), [](const supplies::FeedSlot& f) { return f.feed.isEmpty(); }))
        return FeedingRefusal{QStringLiteral("No ha escogido ningún alimento a suministrar"), feedBox(0), {}, {}};
    const QString noQuantity = QStringLiteral("Entre alguna cantidad a suministrar");
    for (int k = 0; k < feedslots::kCount; ++k)
        if (!s[k].feed.isEmpty() && s[k].quantity.trimmed().isEmpty())
            return FeedingRefusal{noQuantity, feedBox(k), {}, {}};
    // Looks at every slot, so a typed 0 is refused even where no feed is chosen.
    for (int k = 0; k < feedslots::kCount; ++k)
        if (num::isNumber(s[k].quantity) && num::leading(s[k].quantity) == 0)
            return FeedingRefusal{noQuantity, feedBox(k), {}, {}};
    // A quantity or cost that is no number would be stored as a false zero.
    const QString invalid = QStringLiteral("Valor invalido");
    for (int k = 0; k < feedslots::kCount; ++k) {
        if (!s[k].quantity.trimmed().isEmpty() && !num::figure(s[k].quantity, num::Kind::Kilos))
            return FeedingRefusal{invalid, quantityBox(k), {}, {}};
        // A blank cost passes; only text that cannot be read as money is refused.
        if (!s[k].cost.trimmed().isEmpty() && !num::figure(s[k].cost, num::Kind::Money))
            return FeedingRefusal{invalid, costBox(k), {}, {}};
    }
    return std::nullopt;
}

// Does not commit, so that a caller can put several feedings into one posting that succeeds or
// fails as a whole.
void postLactationFeeding(posting::Posting& p, FedAnimals who, const FeedingEntry& e)
{
    if (const auto r = checkLactationFeeding(e))
        throw Failure(r->message);
    const QString sow = p.attach(e.lotFile);
    const int days = supplies::feedingDays(e);
    const supplies::DayRows rows{sow, feedingTable(who), QStringLiteral("fecha"), feedslots::kLactation, {}, {}};
    supplies::writeFeedDays(p.db(), rows, e.feeds, dates::parse(e.from), days);
    // Goes through the same posting as the day rows, so the catalogue and the sow's file are
    // committed together.
    supplies::updateFeedCatalogue(p, e.feeds, days);
}

void postLactationFeeding(const QString& dataDir, FedAnimals who, const FeedingEntry& e)
{
    // Checked here as well as in the call below, so that a refused entry never opens a posting.
    if (const auto r = checkLactationFeeding(e))
        throw Failure(r->message);
    if (!files::exists(e.lotFile))
        throw Failure(kNoSowFile);
    posting::Posting p(dataDir, e.lotFile,
                       QStringLiteral("la alimentación de la cerda %1 del %2 al %3")
                           .arg(e.lot.trimmed(), e.from.trimmed(), e.to.trimmed()));
    postLactationFeeding(p, who, e);
    p.commit();
}

}  // namespace lactation
