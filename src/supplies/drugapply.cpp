/*
 * Reads the drug catalogue and a lot's active animals, and writes the application of a drug as one
 * row per animal in the lot's file. applyDrug first runs the checks that need no transaction, then
 * opens a posting on the lot, attaches the catalogue to the same connection and lets takeDrug read
 * the price and lower the stock before the rows go in. The commit comes last, so stock and rows
 * change together or not at all. Refusals the user can correct come back as an Outcome or a
 * message, while a vanished catalogue entry is thrown as a Failure.
 */
#include "drugapply.h"

#include "animales.h"
#include "catalog.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "lot.h"
#include "numbers.h"
#include "posting.h"

namespace supplies {
namespace {

QString catalogueFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("droga.mdb")); }


}  // namespace

QList<DrugItem> drugCatalogue(const QString& dataDir)
{
    db::Connection c(catalogueFile(dataDir));
    QList<DrugItem> out;
    const auto rows = c.rows(QStringLiteral(
        "SELECT rowid, Codigo, Nombre, Label4Descripcion, Descripcion, Unidad, Existencia, Dosisxkilo, "
        "ViaAdministracion, Psologia, Precio, picture FROM Drogas ORDER BY rowid"));
    // Values are taken by position, so the indexes below must follow the column order of the
    // SELECT. The rowid is kept because an order names its drug by it later.
    for (const QSqlRecord& r : rows) {
        DrugItem d;
        d.rowid = r.value(0).toLongLong();
        d.codigo = shownText(Kind::Number, r.value(1));
        d.nombre = r.value(2).toString();
        const QString own = r.value(3).toString();
        d.descripcion = own.isEmpty() ? r.value(4).toString() : own;
        d.unidad = r.value(5).toString();
        d.existencia = r.value(6).toString();
        d.dosisxkilo = r.value(7).toString();
        d.via = r.value(8).toString();
        d.psologia = r.value(9).toString();
        d.precio = shownText(Kind::Number, r.value(10));
        d.picture = r.value(11).toByteArray();
        out << d;
    }
    return out;
}

QStringList activeAnimals(const QString& lotFile)
{
    db::Connection c(lotFile);
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM AnimActivos ORDER BY rid")))
        out << r.value(0).toString().trimmed();
    return out;
}

AnimalList animalsOf(const QString& dataDir, const QString& lotCode)
{
    AnimalList out;
    // A refusal is told by the message; the animals are then empty. An empty message means the
    // list can be used.
    if (lotCode.trimmed().isEmpty()) {
        out.message = QStringLiteral("Lo siento, primero escoja el lote");
        return out;
    }
    const auto lot = lots::findActiveLot(dataDir, lotCode);
    if (!lot) {
        out.message = QStringLiteral("El lote introducido no existe.");
        // Only an unknown lot asks for the choice to be dropped. A lot without animals exists, so
        // its choice stays.
        out.clearLot = true;
        return out;
    }
    out.animals = activeAnimals(lot->file);
    if (out.animals.isEmpty())
        out.message = QStringLiteral("Lo siento, No hay animales en el lote");
    return out;
}

Outcome applyDrug(const QString& dataDir, const DrugOrder& order)
{
    const QString lotBox = QStringLiteral("Combo1");
    if (order.lot.trimmed().isEmpty())
        return refuse(QStringLiteral("Por favor introduzca el Número de Lote"), lotBox);
    // The animal is checked only when the order has one. No value means the whole lot, while an
    // empty text means the user has not chosen yet.
    if (order.animal && order.animal->trimmed().isEmpty())
        return refuse(QStringLiteral("Por favor introduzca el Número de Animal"), QStringLiteral("Combo2"));
    const auto lot = lots::findActiveLot(dataDir, order.lot);
    if (!lot) {
        Outcome o = refuse(QStringLiteral("El lote introducido no existe."), lotBox);
        o.clearLot = true;
        return o;
    }
    // Text without a readable figure becomes 0 and is refused by the same check as a zero or
    // negative quantity.
    const double quantity = num::leadingFigure(order.cantidad, num::Kind::Kilos).value_or(0.0);
    if (!(quantity > 0))
        return refuse(QStringLiteral("Por favor introduzca la cantidad a aplicar"), QStringLiteral("Text1"));
    const QDate day = dates::parse(order.fecha);
    if (!day.isValid())
        return refuse(QStringLiteral("Por favor entre una fecha válida"), QStringLiteral("Text2"));
    const QDate start = dates::of(lot->start);
    // The start day itself is accepted. With a start of 10 March, 9 March is refused and 10 March
    // passes. A lot without a valid start date sets no lower limit.
    if (start.isValid() && day < start) {
        Outcome o = refuse(QStringLiteral("La fecha de aplicación es anterior a la de inicio del lote."),
                           QStringLiteral("Text2"));
        o.replacement = dates::show(start);
        o.replace = true;
        return o;
    }

    // From here on the work belongs to the posting. The refusals below return before the first
    // write and without a commit, so they leave both files as they were.
    posting::Posting p(dataDir, lot->file,
                       QStringLiteral("la aplicación de medicamento en el lote %1 del %2")
                           .arg(lot->code, dates::show(day)));
    db::Connection& c = p.db();
    // Each row names its animal as the lot's animal table holds the number.
    QVariantList animals;
    if (order.animal) {
        const auto numero = animales::numeroEnLote(c, QStringLiteral("main"), *order.animal, true);
        if (!numero)
            return refuse(QStringLiteral("El animal %1 no está en el lote %2.")
                              .arg(order.animal->trimmed(), lot->code.trimmed()),
                          QStringLiteral("Combo2"));
        animals << *numero;
    } else {
        // The animals are read through the posting's own connection, so the rows written and the
        // stock taken rest on the same list.
        for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Numero FROM main.AnimActivos ORDER BY rid")))
            animals << r.value(0);
        if (animals.isEmpty())
            return refuse(QStringLiteral("Lo siento, No hay animales en el lote"), QString());
    }

    const QString cat = p.attach(catalogueFile(dataDir));
    // The quantity is per animal, so the stock falls by the product: 2.5 for each of 40 animals
    // takes 100. The entry is read even when no stock is deducted, as the rows need its name and
    // price.
    const DrugTaken drug = takeDrug(c, cat, order.drug, quantity * animals.size(), order.deduct);
    // A whole lot is charged the price as the catalogue holds it; one animal
    // the price read as a number (an empty price costs 0).
    const QVariant cost = order.animal ? QVariant(num::of(drug.precio)) : drug.precio;
    // The row keeps the typed quantity for one animal, not the multiplied figure that was taken
    // from the stock.
    const QVariant quantityStored = storedValue(Kind::Number, order.cantidad);
    for (const QVariant& animal : animals)
        c.write(QStringLiteral("INSERT INTO main.Drogas (Codigo, Nombre, Cantidad, Costo, Motivo, Fecha) "
                               "VALUES (?,?,?,?,?,?)"),
                {animal, drug.nombre, quantityStored, cost, order.motivo, dates::iso(day)});
    p.commit();
    Outcome done;
    done.written = int(animals.size());
    return done;
}

// Works on the caller's connection and leaves the commit to the caller, so the stock change is
// undone with the rest when a later step fails. The alias is put into the SQL text because a
// schema name cannot be a bound parameter; only the rowid and the stock are bound.
DrugTaken takeDrug(db::Connection& c, const QString& alias, qint64 rowid, double quantity, bool deduct)
{
    const auto drug = c.firstRow(
        QStringLiteral("SELECT Nombre, Precio, Existencia FROM %1.Drogas WHERE rowid = ?").arg(alias), {rowid});
    // This comes before the update, so a missing entry stops the posting with or without a
    // deduction, instead of an UPDATE that matches no row and passes unnoticed.
    if (!drug)
        throw Failure(QStringLiteral("La droga escogida ya no está en el archivo de drogas."));
    if (deduct)
        c.write(QStringLiteral("UPDATE %1.Drogas SET Existencia = ? WHERE rowid = ?").arg(alias),
                {num::text(num::requireSum(drug->value(2), -quantity, num::Kind::Kilos,
                                           num::stockPastMost(drug->value(0).toString()))),
                 rowid});
    return {drug->value(0), drug->value(1)};
}

double drugRowsTotal(const QString& lotFile)
{
    db::Connection c(lotFile);
    // SQLite's total() gives 0.0 for a table without rows, where sum() would give NULL. Rows of 2
    // at 50 and 3 at 10 make 130.
    return c.value(QStringLiteral("SELECT total(num(Cantidad) * num(Costo)) FROM Drogas")).toDouble();
}

}  // namespace supplies
