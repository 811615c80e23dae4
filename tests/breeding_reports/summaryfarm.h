#pragma once
#include <QFile>

#include "litterfarm.h"

// The nursing litter of sow 12.5 (see litterFarm) with 1000 more of other
// expenses, so that amounts group their thousands; sow 12.10, nursing one
// piglet of her own in a copy of that file; sow 12.7, whose file is missing;
// and two sows whose state is not exactly "Lactancia".
inline void summaryFarm(FixtureFarm& farm)
{
    litterFarm(farm);
    const QString sow = farm.path("cerdas/12.5.mdb");
    QVERIFY(QFile::copy(sow, farm.path("cerdas/12.10.mdb")));
    farm.exec(sow, "INSERT INTO otrosgastos (valor) VALUES (1000)");
    const char* row = "INSERT INTO Cerdas (Numero, Estado, Archivo, Lote, Animal, Activo) VALUES (?, ?, ?, '12', ?, 1)";
    farm.exec("actual.mdb", row, {"12.10", "Lactancia", " 12.10.mdb ", "10"});
    farm.exec("actual.mdb", row, {"12.7", "Lactancia", "12.7.mdb", "7"});
    farm.exec("actual.mdb", row, {"12.11", "lactancia", "12.5.mdb", "11"});
    farm.exec("actual.mdb", row, {"12.12", "Lactancia ", "12.5.mdb", "12"});
    const QString other = farm.path("cerdas/12.10.mdb");
    farm.exec(other, "DELETE FROM lechones");
    farm.exec(other, "INSERT INTO lechones (Numero, ciclo, CostoAcumulado, Pesoactual) VALUES ('201', '3', 15, 4.5)");
    farm.exec(other, "UPDATE configuracion SET NoLechones = '1', Jaula = 'P2'");
}
