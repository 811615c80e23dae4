#pragma once
#include <QDate>
#include <QFile>
#include <QString>

#include "herdfarm.h"
#include "lotinputs.h"

// Sow 12.5 (lot 12, animal 5) mated on 01/03/2024 by boar 3.7 (lot 3,
// animal 7), who also mated another sow on 07/03/2024 and one before the
// gestation. Lot 12 counts 20 head on its card, lot 3 one. Two employees,
// one inactive, make a daily wage bill of 130 over the 4 head of the active
// lots: 32.5 a head a day.
inline void gestationFarm(FixtureFarm& farm)
{
    registeredHerd(farm);
    using lotinputs::addDrug;
    using lotinputs::addFeedDay;
    lotinputs::addEmployee(farm, 3000, 30);
    lotinputs::addEmployee(farm, "900", "30");
    farm.exec("actual.mdb", "UPDATE Empleados SET Activo = ? WHERE rowid = 2", {0});
    farm.exec(farm.lotPath(12), "UPDATE Configuracion SET Nocerdos = 20");

    // Her lot: two feeding days count (2 + 3), the others fall outside the
    // gestation or have no head count.
    addFeedDay(farm, 12, QDate(2024, 2, 29), 40, {{1000, 1}});
    addFeedDay(farm, 12, QDate(2024, 3, 1), 40, {{80, 1}});
    addFeedDay(farm, 12, QDate(2024, 3, 5), 0, {{500, 1}});
    addFeedDay(farm, 12, QDate(2024, 3, 6), QVariant(), {{500, 1}});
    addFeedDay(farm, 12, QDate(2024, 3, 11), 4, {{8, 1}, {2, 2}});
    addFeedDay(farm, 12, QDate(2024, 3, 12), 4, {{1000, 1}});
    // Her drugs: 3 x 2 on the first day and 1 x 4 on the last (10); one
    // before, and one of another animal, do not count.
    addDrug(farm, 12, "5", 3, 2, QDate(2024, 3, 1));
    addDrug(farm, 12, " 5 ", 1, 4, QDate(2024, 3, 11));
    addDrug(farm, 12, "5", 1, 1000, QDate(2024, 2, 29));
    addDrug(farm, 12, "7", 1, 1000, QDate(2024, 3, 5));
    // Other expenses: 100 inside over 20 head (5); one after.
    const char* expense = "INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES ('Gasto', 1, ?, ?)";
    farm.exec(farm.lotPath(12), expense, {100, "2024-03-05"});
    farm.exec(farm.lotPath(12), expense, {1000, "2024-03-12"});

    // His lot: feed 10, drugs 2 x 3, expenses 40 over 1 head.
    addFeedDay(farm, 3, QDate(2024, 3, 2), 1, {{10, 1}});
    addDrug(farm, 3, "7", 2, 3, QDate(2024, 3, 4));
    addDrug(farm, 3, "5", 1, 1000, QDate(2024, 3, 4));
    farm.exec(farm.lotPath(3), expense, {40, "2024-03-03"});
    const char* mating = "INSERT INTO Montas (Ciclo, Fecha, Cerdano) VALUES (?, ?, ?)";
    const QString boarFile = farm.path("verracos/3.7.mdb");
    farm.exec(boarFile, mating, {"1", "2024-02-20", "12.7"});
    farm.exec(boarFile, mating, {"1", "2024-03-01", "12.5"});
    farm.exec(boarFile, mating, {"2", "2024-03-07", "12.10"});
}

// The gestation farm with sow 12.5 in gestation of her cycle 3 since
// 01/03/2024 by boar 3.7 (awaiting the farrowing), still in cage 3, 14 teats,
// 20 live piglets over 2 farrowings so far; farrowing pens P1 (free) and P2
// (free); the drugs "Hierro" (code 4, price 3) and "Vacuna PPC" (code 8,
// price 5) in the catalogue.
inline void pregnantFarm(FixtureFarm& farm)
{
    gestationFarm(farm);
    const QString sow = farm.path("cerdas/12.5.mdb");
    farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = 'Gestacion'");
    farm.exec("actual.mdb", "UPDATE Verracos SET ciclo = 1, numerocrias = '7'");
    farm.exec(sow, "UPDATE configuracion SET estado = 'Gestacion', CicloNo = 3, FechaIniciaGestacion = '2024-03-01', "
                   "AcumPartos = 2, Acumlechones = '20', Notetas = 14");
    farm.exec(sow, "INSERT INTO Ciclos (Numero, FechaGestacion, Activo) VALUES ('2', '2023-08-01', 1)");
    farm.exec(sow, "INSERT INTO Ciclos (Numero, FechaGestacion, Activo) VALUES ('3', '2024-03-01', 1)");
    farm.exec(sow, "INSERT INTO Montas (Ciclo, Fecha, Verraco, semen, costo) VALUES ('3', '2024-03-01', '3.7', 0, 0)");
    farm.exec(sow, "INSERT INTO DrogaCerda (ciclo, Codigo, Nombre, costo, Fecha, Motivo, Cantidad) "
                   "VALUES ('2', '8', 'Vacuna PPC', 5, '2023-12-01', 'Aplicación de Vacuna al parir', 1)");
    farm.exec("actual.mdb", "INSERT INTO Jaulas (Numero, Modulo, Nolechones, Cerda, Ocupado) VALUES ('P2', 'M', 0, '', 0)");
    farm.exec("droga.mdb", "INSERT INTO Drogas (Nombre, Precio, Codigo, Unidad) VALUES ('Hierro', '3', 4, 'ml')");
    farm.exec("droga.mdb", "INSERT INTO Drogas (Nombre, Precio, Codigo, Unidad) VALUES ('Vacuna PPC', 5, 8, 'dosis')");
}
