/*
 * Fills a fixture farm with one lot whose feeding days name feeds stored separately in the
 * catalogue, so the two are linked only by the name's text.
 */
#include "nutrifixture.h"

#include "lot.h"
#include "lotinputs.h"

namespace nutrifixture {

void addDay(const FixtureFarm& farm, int lot, const QDate& day, const QList<QPair<QString, QVariant>>& feed)
{
    // The head count is fixed at 4, matching the lot built below.
    lotinputs::addNamedFeedDay(farm, lot, day, 4, feed);
}

void addFeed(const FixtureFarm& farm, const QString& name, const QVariantList& contents)
{
    // Needs exactly five contents, in the column order after Nombre; the name fills the first of
    // six placeholders.
    farm.exec(QStringLiteral("alimentos.mdb"),
              QStringLiteral("INSERT INTO Alimentos (Nombre, proteina, grasa, humedad, cenizas, fibra) "
                             "VALUES (?,?,?,?,?,?)"),
              QVariantList{name} + contents);
}

QString twoFeedsLot(FixtureFarm& farm)
{
    const QString file = farm.addLot(8, kDay1, 4);
    addFeed(farm, QStringLiteral("Inicio"), {"20", "5", "10", "4", ""});
    addFeed(farm, QStringLiteral("Engorde"), {"12", "4", "12", "6", "5"});
    addDay(farm, 8, kDay1, {{"Inicio", 100}, {"Engorde", 50}});
    addDay(farm, 8, kDay1.addDays(1), {{"Inicio", 100}, {"Engorde", 50}});
    addDay(farm, 8, kDay1.addDays(2), {{"Inicio", 100}, {"Engorde", 100}});
    addDay(farm, 8, kDay1.addDays(3), {{" inicio ", 100}, {"Ninguno", QVariant()}});
    // The start text is kDay1 in ISO form, so both must change together.
    lots::handOver(lots::Lot{"8", file, "2024-01-01", 4, true});
    return file;
}

}  // namespace nutrifixture
