#pragma once
#include <QFile>
#include <QString>
#include <QVariant>

#include "fixture.h"

// A herd of nursing and other sows, today 15/03/2024, registered in this order:
//  12.105 "Lactancia": piglets 1 (no task done, born 05/03/2024, cost 2500),
//         2 (every task done), 3 (no flag recorded), 4 (castrated, teeth
//         clipped and tail docked only, born 05/03/2024, cost 12.5);
//  3.7 "lactancia", 3.8 "Gestacion", 3.9 no state: one piglet each, no task done;
//  20.1 "Lactancia" without piglets; 20.2 "Lactancia" without her file;
//  5.11 "Lactancia": piglets 7 (dewormed, marked and tail docked, born today,
//         no cost), 8 (marked and teeth clipped, no farrowing date, cost -5.6);
//  20.3 "Lactancia" whose file is no database.
// Flags in the order castrado, vermifugado, marcado, descolmillado, descolado.
namespace pendingfarm {

inline void addSow(FixtureFarm& farm, const QString& code, const QVariant& estado, bool withFile = true)
{
    farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) VALUES (?,?,?,?,1,?)",
              {code, code.section('.', 0, 0), code.section('.', 1), code + ".mdb", estado});
    if (withFile && !QFile::copy(farm.path("cerdas.mdb"), farm.path("cerdas/" + code + ".mdb")))
        qFatal("cannot copy the sow template");
}

inline void addPiglet(FixtureFarm& farm, const QString& sow, const QVariant& numero, const QVariantList& flags,
                      const QVariant& parto, const QVariant& cost, const QVariant& sexo = "H",
                      const QVariant& birthWeight = 1.5, const QVariant& weight = 4.25)
{
    farm.exec("cerdas/" + sow + ".mdb",
              "INSERT INTO lechones (Numero, ciclo, Fechaparto, pesonacimiento, Pesoactual, CostoAcumulado, "
              "castrado, vermifugado, marcado, descolmillado, descolado, sexo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
              {numero, "2", parto, birthWeight, weight, cost, flags[0], flags[1], flags[2], flags[3], flags[4], sexo});
}

inline void build(FixtureFarm& farm)
{
    const QVariant N;
    const QVariantList none{0, 0, 0, 0, 0};
    addSow(farm, "12.105", "Lactancia");
    addPiglet(farm, "12.105", "1", none, "2024-03-05", 2500);
    addPiglet(farm, "12.105", "2", {1, 1, 1, 1, 1}, "2024-03-05", 10);
    addPiglet(farm, "12.105", "3", {N, N, N, N, N}, "2024-03-05", 10);
    addPiglet(farm, "12.105", "4", {1, 0, 0, 1, 1}, "2024-03-05", 12.5, "M");
    int other = 20;
    for (const QVariant& estado : {QVariant("lactancia"), QVariant("Gestacion"), N}) {
        const QString code = QString("3.%1").arg(other - 13);
        addSow(farm, code, estado);
        addPiglet(farm, code, QString::number(other++), none, "2024-03-01", 7);
    }
    addSow(farm, "20.1", "Lactancia");
    addSow(farm, "20.2", "Lactancia", false);
    addSow(farm, "5.11", "Lactancia");
    addPiglet(farm, "5.11", "7", {0, 1, 1, 0, 1}, "2024-03-15", N);
    addPiglet(farm, "5.11", "8", {0, 0, 1, 1, 0}, N, -5.6, "M", 1, N);
    addSow(farm, "20.3", "Lactancia", false);
    QFile junk(farm.path("cerdas/20.3.mdb"));
    junk.open(QIODevice::WriteOnly);
    junk.write("no es una base de datos, solo texto");
}

}  // namespace pendingfarm
