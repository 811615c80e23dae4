#pragma once
#include <QDir>
#include <QTest>
#include <QString>
#include <QStringList>

#include "fixture.h"
#include "register.h"

// A farm with breeding candidates: lot 12 (active, animals 5, 7 and 10,
// animal 9 sold), lot 3 (active, animal 7), lot 20 (active, no animal),
// lot 30 (inactive, animal 1); gestation cages 1 (free, module A),
// 3 (free, module B), 4 (occupied), 6 (out of service); farrowing pen P1.
inline void herdFarm(FixtureFarm& farm)
{
    farm.addLot(12, QDate(2024, 1, 10), 3);
    for (const char* n : {"5", "7", "10", "9"})
        farm.addAnimal(12, QString::fromLatin1(n), QDate(2024, 1, 10), 90, 100);
    farm.exec(farm.lotPath(12), "UPDATE Animales SET Activo = 0 WHERE Numero = '9'");
    farm.addLot(3, QDate(2024, 2, 1), 1);
    farm.addAnimal(3, "7", QDate(2024, 2, 1), 95, 120);
    farm.addLot(20, QDate(2024, 2, 1), 0);
    farm.addLot(30, QDate(2023, 2, 1), 1, false);
    farm.addAnimal(30, "1", QDate(2023, 2, 1), 95, 120);
    const char* cages = "INSERT INTO JaulasLac (Numero, Activo, Ocupado, Cerda, Lote, Animal, Fechaocupacion, Modulo) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    farm.exec("actual.mdb", cages, {"1", 1, 0, "", "", "", "", "A"});
    farm.exec("actual.mdb", cages, {"3", 1, 0, "", "", "", "", "B"});
    farm.exec("actual.mdb", cages, {"4", 1, 1, "3.7", "3", "7", "2024-02-01", "B"});
    farm.exec("actual.mdb", cages, {"6", 0, 0, "", "", "", "", "C"});
    farm.exec("actual.mdb", "INSERT INTO Jaulas (Numero, Modulo, Nolechones, Cerda, Ocupado) VALUES ('P1', 'M', 0, '', 0)");
}

// A sow registration that passes: lot 12, animal 5, into cage 3.
inline herd::SowInput goodSow()
{
    herd::SowInput in;
    in.lot = " 12";
    in.animal = " 5";
    in.registered = "15/03/2024";
    in.origin = "Granja La Loma";
    in.cage = " 3";
    in.born = "02/02/2023";
    in.previous = "3";
    in.lastFarrowing = "01/12/2023";
    in.weight = "180.5";
    in.teats = "14";
    in.notes = "Mansa";
    return in;
}

inline herd::BoarInput goodBoar()
{
    herd::BoarInput in;
    in.lot = " 3";
    in.animal = " 7";
    in.registered = "15/03/2024";
    in.born = "01/06/2022";
    in.weight = "250";
    in.notes = "Duroc";
    return in;
}

// The files of a folder of the data directory.
inline QStringList filesIn(const FixtureFarm& farm, const QString& folder)
{
    return QDir(farm.path(folder)).entryList(QDir::Files, QDir::Name);
}

// The farm with sow 12.5 registered into cage 3 and boar 3.7 registered.
inline void registeredHerd(FixtureFarm& farm)
{
    herdFarm(farm);
    herd::SowInput sow = goodSow();
    QVERIFY(!herd::registerSow(farm.dataDir(), sow).refusal);
    herd::BoarInput boar = goodBoar();
    QVERIFY(!herd::registerBoar(farm.dataDir(), boar).refusal);
}
