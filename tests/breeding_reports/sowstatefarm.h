#pragma once
#include <QFile>
#include <QString>
#include <QVariant>

#include "fixture.h"

// A herd of sows in every state, registered in this order (today 15/03/2024):
//  1.1 "Gestacion" since 01/03/2024, 2.1 "Descanso", 3.1 "Lactancia" with 10
//  piglets, 1.2 "gestacion", 1.3 " Gestacion", 1.4 no state, 3.2 "Lactancia"
//  with no piglet count, 3.4 "Lactancia" without her file, 123456789012.5
//  "Gestacion" with no gestation date, 3.3 "Lactancia" with 8 piglets, 2.2
//  "Descanso" whose file is no database.
namespace sowstatefarm {

inline void addSow(FixtureFarm& farm, const QString& code, const QVariant& estado, const QVariantList& card = {},
                   bool withFile = true)
{
    farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) VALUES (?,?,?,?,0,?)",
              {code, code.section('.', 0, 0), code.section('.', 1), code + ".mdb", estado});
    if (!withFile)
        return;
    if (!QFile::copy(farm.path("cerdas.mdb"), farm.path("cerdas/" + code + ".mdb")))
        qFatal("cannot copy the sow template");
    if (!card.isEmpty())
        farm.exec("cerdas/" + code + ".mdb",
                  "UPDATE configuracion SET Peso=?, CicloNo=?, AcumPartos=?, FechaIniciaGestacion=?, "
                  "FechaIniciaLactatancia=?, PromedioLechones=?, NoLechones=?, Notetas=?, JaulaGest=?, Jaula=?, Modulo=?",
                  card);
}

inline void build(FixtureFarm& farm)
{
    const QVariant N;
    // Peso, CicloNo, AcumPartos, gestation, lactation, average, piglets, teats, JaulaGest, Jaula, Modulo
    addSow(farm, "1.1", "Gestacion", {182.5, 3, 2, "2024-03-01", "2023-11-20", 9.5, 0, 14, "G4", "P9", "M1"});
    addSow(farm, "2.1", "Descanso", {150.375, 2, 1, "2023-08-01", "2023-12-01", 10.5, 0, 12, "7", N, "M2"});
    addSow(farm, "3.1", "Lactancia", {200, 4, 4, "2023-11-10", "2024-03-05", 11, 10, 16, "G1", "P3", "M3"});
    addSow(farm, "1.2", "gestacion", {100, 1, 0, "2024-03-01", N, N, N, N, N, N, N});
    addSow(farm, "1.3", " Gestacion", {100, 1, 0, "2024-03-01", N, N, N, N, N, N, N});
    addSow(farm, "1.4", N, {100, 1, 0, "2024-03-01", N, N, N, N, N, N, N});
    addSow(farm, "3.2", "Lactancia", {190, 2, 2, N, "2024-03-10", N, N, 14, N, "P4", "M3"});
    addSow(farm, "3.4", "Lactancia", {}, false);
    addSow(farm, "123456789012.5", "Gestacion", {120, 1, 0, N, N, N, N, 12, "G2", N, "M1"});
    addSow(farm, "3.3", "Lactancia", {210, 5, 5, N, "2024-03-12", N, 8, 14, N, "12345678", "M4"});
    addSow(farm, "2.2", "Descanso", {}, false);
    QFile junk(farm.path("cerdas/2.2.mdb"));
    junk.open(QIODevice::WriteOnly);
    junk.write("no es una base de datos");
}

}  // namespace sowstatefarm
