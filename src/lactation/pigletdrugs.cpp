/*
 * Checks an order to give a drug to one piglet or a whole litter, and writes it as one posting.
 * The typed values and the sow's code are checked before the posting is opened; the checks that
 * need her card or her piglet rows run inside it and return before the commit. Her file and the
 * drug catalogue are used through the same connection, so the stock and the piglet rows are posted
 * together.
 */
#include "pigletdrugs.h"

#include "database.h"
#include "datadir.h"
#include "drugapply.h"
#include "dates.h"
#include "numbers.h"
#include "nursing.h"
#include "posting.h"

namespace lactation {
namespace {

// Leaves `written` at its default. `box` names the field the message is about, and an empty name
// points at none.
supplies::Outcome refuse(const QString& message, const QString& box)
{
    supplies::Outcome o;
    o.message = message;
    o.box = box;
    return o;
}

}  // namespace

supplies::Outcome applyPigletDrug(const QString& dataDir, const PigletDrugOrder& order)
{
    const QString sowBox = QStringLiteral("Combo1");
    if (order.sow.trimmed().isEmpty())
        return refuse(QStringLiteral("Por favor introduzca el Número de cerda"), sowBox);
    // No value means the whole litter and passes; a value that is blank means a piglet was
    // expected and not given.
    if (order.piglet && order.piglet->trimmed().isEmpty())
        return refuse(QStringLiteral("Por favor introduzca el Número de lechón"), QStringLiteral("Combo2"));
    const auto sow = findSow(dataDir, order.sow);
    if (!sow) {
        supplies::Outcome o = refuse(QStringLiteral("La cerda  introducida no existe."), sowBox);
        o.clearLot = true;
        return o;
    }
    // A quantity is a number alone: "2ml" would be stored as something else
    // than what was typed.
    const QString typed = order.cantidad.trimmed();
    if (!num::figure(typed, num::Kind::Kilos) || !(num::leading(typed) > 0))
        return refuse(QStringLiteral("Por favor introduzca la cantidad a aplicar"), QStringLiteral("Text1"));
    const double quantity = num::leading(typed);
    const QDate day = dates::parse(order.fecha);
    if (!day.isValid())
        return refuse(QStringLiteral("Por favor entre una fecha válida"), QStringLiteral("Text2"));

    // The posting opens on the sow's own file, which is why her tables are addressed as main
    // below.
    posting::Posting p(dataDir, sow->file,
                       QStringLiteral("la aplicación de medicamento a los lechones de la cerda %1").arg(sow->code));
    db::Connection& c = p.db();
    const QSqlRecord sowCard = card(c, QStringLiteral("main"), sow->code);
    const QDate farrowed = dates::of(sowCard.value(QStringLiteral("FechaIniciaLactatancia")));
    if (!farrowed.isValid())
        return refuse(QStringLiteral("Lo siento, la cerda no tiene registrada la fecha del parto."), sowBox);
    // The farrowing day itself is accepted: with a farrowing on 10 May, 9 May is refused and 10
    // May passes.
    if (day < farrowed) {
        supplies::Outcome o =
            refuse(QStringLiteral("La fecha de aplicación es anterior a la del parto."), QStringLiteral("Text2"));
        o.replacement = dates::show(farrowed);
        o.replace = true;
        return o;
    }
    QStringList piglets;
    if (order.piglet) {
        piglets << order.piglet->trimmed();
    } else {
        for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM main.lechones ORDER BY rowid")))
            piglets << r.value(0).toString();
        if (piglets.isEmpty())
            return refuse(QStringLiteral("Lo siento, No hay lechones disponibles"), QString());
    }

    const QString cat = p.attach(datadir::file(dataDir, QStringLiteral("droga.mdb")));
    // Stock is taken once for all the piglets, while each row carries one piglet's share. A
    // quantity of 2 for 10 piglets asks for 20 here, and at a price of 5 each row below costs 10.
    const supplies::DrugTaken drug =
        supplies::takeDrug(c, cat, order.drug, quantity * piglets.size(), order.deduct);
    const QString cycleNo = num::shown(sowCard.value(QStringLiteral("CicloNo")));
    const double cost = num::of(drug.precio) * quantity;
    for (const QString& piglet : piglets)
        c.write(QStringLiteral("INSERT INTO main.Drogalechones (ciclo, Codigo, Nombre, costo, Fecha, Motivo, Cantidad) "
                               "VALUES (?,?,?,?,?,?,?)"),
                {cycleNo, piglet, drug.nombre, cost, dates::iso(day), order.motivo, quantity});
    p.commit();
    supplies::Outcome done;
    done.written = int(piglets.size());
    return done;
}

}  // namespace lactation
