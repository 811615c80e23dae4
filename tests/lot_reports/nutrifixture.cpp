#include "nutrifixture.h"

#include "feedslots.h"
#include "lot.h"

namespace nutrifixture {

void addDay(const FixtureFarm& farm, int lot, const QDate& day, const QList<QPair<QString, QVariant>>& feed)
{
    QStringList names{QStringLiteral("Fecha"), QStringLiteral("animales")};
    QVariantList values{day.toString(Qt::ISODate), 4};
    for (int k = 0; k < feed.size(); ++k) {
        names << feedslots::kLot[size_t(k)].feedField() << feedslots::kLot[size_t(k)].quantityField();
        values << feed[k].first << feed[k].second;
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    farm.exec(farm.lotPath(lot),
              QStringLiteral("INSERT INTO Alimxdia1 (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
              values);
}

void addFeed(const FixtureFarm& farm, const QString& name, const QVariantList& contents)
{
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
    lots::handOver(lots::Lot{"8", file, "2024-01-01", 4, true});
    return file;
}

}  // namespace nutrifixture
