#pragma once
#include <QString>

#include "herdfarm.h"
#include "lotinputs.h"
#include "mating.h"

// The registered herd (sow 12.5 born 02/02/2023, her card's cycle 3 after two
// matings; boar 3.7 born 01/06/2022, four matings in the register) with
// more register rows: sow 9.1 at rest, sows in gestation, in lactation and
// without a state, an inactive boar 3.9, and the products "Duroc Plus" (two
// rows: code 7, 0 doses, 25.5; code 9, 4 doses, 26), "Pietrain" (code 8, 10
// doses, 30) and "Sin código" (no code).
inline void matingFarm(FixtureFarm& farm)
{
    registeredHerd(farm);
    farm.exec("cerdas/12.5.mdb", "UPDATE configuracion SET CicloNo = 3, AcumMontas = ' 2'");
    farm.exec("actual.mdb", "UPDATE Verracos SET numeromontas = ' 4'");
    farm.exec("verracos/3.7.mdb", "UPDATE configuracion SET Numeromontas = 9");
    const char* sow = "INSERT INTO Cerdas (Numero, Lote, Animal, Archivo, Activo, Estado) VALUES (?, '', '', ?, 1, ?)";
    farm.exec("actual.mdb", sow, {"8.1", "8.1.mdb", "Gestacion"});
    farm.exec("actual.mdb", sow, {"8.2", "8.2.mdb", "Lactancia"});
    farm.exec("actual.mdb", sow, {"8.3", "8.3.mdb", QVariant()});
    farm.exec("actual.mdb", sow, {"9.1", "9.1.mdb", "Descanso"});
    farm.exec("actual.mdb", "INSERT INTO Verracos (Numero, Archivo, Activo, ciclo) VALUES ('3.9', '3.9.mdb', 0, 0)");
    const char* product = "INSERT INTO semen (Numero, descripcion, existencia, costo) VALUES (?, ?, ?, ?)";
    farm.exec("actual.mdb", product, {7, "Duroc Plus", 0, 25.5});
    farm.exec("actual.mdb", product, {8, "Pietrain", 10, 30});
    farm.exec("actual.mdb", product, {9, " Duroc Plus ", 4, 26});
    farm.exec("actual.mdb", product, {QVariant(), "Sin código", 3, 12});
}

// Everything a mating could change: the farm file and both own files.
inline QString matingState(const FixtureFarm& farm)
{
    return lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb")) +
           lotinputs::dump(farm.path("verracos/3.7.mdb"));
}

// A boar mating of sow 12.5 with boar 3.7 on 10/03/2024, as the window holds
// it after both picks.
inline cycle::MatingInput boarMating(const FixtureFarm& farm)
{
    cycle::MatingInput in;
    in.mode = cycle::Mode::Boar;
    in.sow = "12.5";
    in.sire = "3.7";
    in.date = "10/03/2024";
    const auto sow = cycle::sowInfo(farm.dataDir(), in.sow);
    in.cycle = sow->cycle;
    in.sowBorn = sow->born;
    in.shown = *cycle::boarInfo(farm.dataDir(), in.sire);
    return in;
}

inline cycle::MatingInput insemination(const FixtureFarm& farm, const QString& product)
{
    cycle::MatingInput in = boarMating(farm);
    in.mode = cycle::Mode::Insemination;
    in.sire = product;
    in.shown = *cycle::productInfo(farm.dataDir(), product);
    return in;
}
