/*
 * Moves a piglet's row between the files of two sows within one posting. The origin's file is the
 * main database and the destination's is attached to it, so a single connection can copy the row,
 * delete the old one and change both counts. The typed fields are checked before any file is
 * opened, and the number and the piglet once both files are at hand. Nothing lasts until the
 * commit at the end.
 */
#include "fostering.h"

#include "dates.h"
#include "numbers.h"
#include "nursing.h"
#include "posting.h"
#include "records.h"

namespace lactation {
namespace {

}  // namespace

// Keeps the order of the list. Only the origin is trimmed, so the listed codes must already be
// bare to match it.
QStringList destinations(const QStringList& nursing, const QString& origin)
{
    QStringList out;
    for (const QString& code : nursing)
        if (code != origin.trimmed())
            out << code;
    return out;
}

std::optional<herd::Refusal> fosterPiglet(const QString& dataDir, const FosterInput& in)
{
    if (!dates::isDate(in.date))
        return herd::refusal(QStringLiteral("Fecha invalida"), QStringLiteral("Text1"));
    if (in.origin.trimmed().isEmpty())
        return herd::refusal(QStringLiteral("Por favor entre la cerda de origen"), QStringLiteral("Combo1"));
    if (in.piglet.trimmed().isEmpty())
        return herd::refusal(QStringLiteral("Por favor entre el lechón a transferir"), QStringLiteral("Combo2"));
    if (in.destination.trimmed().isEmpty())
        return herd::refusal(QStringLiteral("Por favor entre la cerda destino"), QStringLiteral("Combo4"));
    const QString number = in.number.trimmed();
    if (number.isEmpty())
        return herd::refusal(QStringLiteral("Por favor entre el número que el lechón llevará en la cerda destino"),
                       QStringLiteral("Text2"));
    const auto origin = findSow(dataDir, in.origin);
    if (!origin)
        return herd::refusal(QStringLiteral("Por favor entre la cerda de origen"), QStringLiteral("Combo1"));
    const auto destination = findSow(dataDir, in.destination);
    // Comparing files rather than codes also catches one sow written in two ways. The steps below
    // need two distinct files, one as main and one attached.
    if (!destination || destination->file == origin->file)
        return herd::refusal(QStringLiteral("Por favor entre la cerda destino"), QStringLiteral("Combo4"));

    posting::Posting p(dataDir, origin->file,
                       QStringLiteral("el paso del lechón %1 de la cerda %2 a la cerda %3")
                           .arg(in.piglet.trimmed(), in.origin.trimmed(), in.destination.trimmed()));
    db::Connection& c = p.db();
    const QString to = p.attach(destination->file);
    // Piglets are found by number within a litter, so a number already used at the destination
    // would make two of them indistinguishable.
    if (cycle::piglet(c, to, number))
        return herd::refusal(QStringLiteral("Este número de lechón ya existe en la cerda a transferir, por favor cambielo"),
                       QStringLiteral("Text2"));
    const auto row = cycle::piglet(c, QStringLiteral("main"), in.piglet);
    if (!row)
        return herd::refusal(QStringLiteral("Por favor entre el lechón a transferir"), QStringLiteral("Combo2"));
    // Both cards are read before any write, and the new counts are worked out from these values.
    const QSqlRecord from = card(c, QStringLiteral("main"), origin->code);
    const QSqlRecord into = card(c, to, destination->code);

    // Every field both litters know travels with the piglet.
    const QStringList target = c.columns(QStringLiteral("lechones"), to);
    // Only columns present in both tables are copied, as a name missing from either would make the
    // statement fail. The same list serves the INSERT and the SELECT, which keeps values and
    // columns paired.
    QStringList moved;
    for (const QString& f : c.columns(QStringLiteral("lechones")))
        if (target.contains(f, Qt::CaseInsensitive))
            moved << db::quote(f);
    c.write(QStringLiteral("INSERT INTO %1.lechones (%2) SELECT %2 FROM main.lechones WHERE rowid = ?")
                .arg(to, moved.join(QStringLiteral(", "))),
            {row->value(QStringLiteral("rid"))});
    // The sow that farrowed it, unless it goes back to her.
    const QString mother = row->value(QStringLiteral("madre")).toString().trimmed();
    const QString born = mother.isEmpty() ? origin->code : mother;
    // Must directly follow the INSERT, as last_insert_rowid() refers to the latest row added on
    // this connection. A piglet born to A and moved to B notes A; moved on to C it still notes A;
    // back at A the field is cleared.
    c.write(QStringLiteral("UPDATE %1.lechones SET Numero = ?, madre = ? WHERE rowid = last_insert_rowid()").arg(to),
            {number, born == destination->code ? QVariant() : QVariant(born)});
    // Deleted only after the copy, which reads from this row.
    c.write(QStringLiteral("DELETE FROM main.lechones WHERE rowid = ?"), {row->value(QStringLiteral("rid"))});
    c.write(QStringLiteral("UPDATE main.configuracion SET NoLechones = ? WHERE rowid = ?"),
            {num::of(from.value(QStringLiteral("NoLechones"))) - 1, from.value(QStringLiteral("rid"))});
    // One count falls as the other rises: 10 and 8 become 9 and 9, so the total nursed stays the
    // same.
    c.write(QStringLiteral("UPDATE %1.configuracion SET NoLechones = ? WHERE rowid = ?").arg(to),
            {num::of(into.value(QStringLiteral("NoLechones"))) + 1, into.value(QStringLiteral("rid"))});
    p.commit();
    return std::nullopt;
}

}  // namespace lactation
