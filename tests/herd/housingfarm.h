#pragma once
#include "herdfarm.h"

// The herd farm with three sows registered from lot 12: 12.5 in cage 3 and
// in gestation, 12.7 in cage 1 at rest, 12.10 without a cage and in
// gestation; cages 7 (free, module D) and " 8 " (free, no module) added,
// and pen P2 (free, module N) beside P1.
inline void housingFarm(FixtureFarm& farm)
{
    herdFarm(farm);
    for (const auto& [animal, cage] : {std::pair{" 5", " 3"}, std::pair{" 7", " 1"}, std::pair{" 10", ""}}) {
        herd::SowInput in = goodSow();
        in.animal = QString::fromLatin1(animal);
        in.cage = QString::fromLatin1(cage);
        QVERIFY(!herd::registerSow(farm.dataDir(), in).refusal);
    }
    farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = 'Gestacion' WHERE Numero IN ('12.5', '12.10')");
    for (const char* sow : {"12.5", "12.10"})
        farm.exec(QStringLiteral("cerdas/%1.mdb").arg(QString::fromLatin1(sow)),
                  "UPDATE configuracion SET estado = 'Gestacion'");
    farm.exec("actual.mdb", "INSERT INTO JaulasLac (Numero, Modulo) VALUES ('7', 'D')");
    farm.exec("actual.mdb", "INSERT INTO JaulasLac (Numero) VALUES (' 8 ')");
    farm.exec("actual.mdb", "INSERT INTO Jaulas (Numero, Modulo, Nolechones, Cerda) VALUES ('P2', 'N', 0, '')");
}
