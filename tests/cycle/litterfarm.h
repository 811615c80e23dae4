#pragma once
#include <QDate>
#include <QString>

#include "herdfarm.h"
#include "lotinputs.h"

// Sow 12.5 (lot 12, animal 5) nursing the litter of her cycle 3 by boar 3.7
// since 01/04/2024, in farrowing pen P1, her card saying 4 piglets though
// three are in her file. Her file books 173.5:
//   piglets 30 + 40 + 50.5 = 120.5 (weights 6 + 7 + 7 = 20 kg),
//   her extra feed 10 x 2 + 1 x 5 = 25 (dated after any cut-off),
//   the piglets' feed 4 x 0.5 = 2,
//   the litter's drugs 6 (a row total over 3 units),
//   her drugs of cycle 3: 9 (100 more of cycle 2),
//   other expenses 11.
// Lot 12 from 01/04 to 29/04 (28 days): feed 50 over 10 head on the first
// day (5) and 8 over 4 head on the last (2); a day without head, one before
// and one after add nothing. Her drug there: 3 units at 10 on 05/04 (30);
// one before the lactation and one of animal 7 do not count.
inline void litterFarm(FixtureFarm& farm)
{
    registeredHerd(farm);
    const QString sow = farm.path("cerdas/12.5.mdb");
    farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = 'Lactancia'");
    farm.exec(sow, "UPDATE configuracion SET estado = 'Lactancia', CicloNo = '3', Jaula = 'P1', NoLechones = '4', "
                   "FechaIniciaLactatancia = '2024-04-01'");
    const char* mating = "INSERT INTO Montas (Ciclo, Fecha, Verraco, semen, costo) VALUES (?, ?, ?, 0, 0)";
    farm.exec(sow, mating, {"2", "2023-08-01", "9.9"});
    farm.exec(sow, mating, {" 3 ", "2024-01-05", "3.7"});
    farm.exec(sow, mating, {"3", "2024-01-06", "8.8"});
    const char* piglet = "INSERT INTO lechones (Numero, ciclo, CostoAcumulado, Pesoactual) VALUES (?, '3', ?, ?)";
    farm.exec(sow, piglet, {"101", 30, 6});
    farm.exec(sow, piglet, {"102", "40", "7"});
    farm.exec(sow, piglet, {"103", 50.5, 7});
    farm.exec(sow, "INSERT INTO alimentacioncerda (fecha, c1, val1, c3, val3, ciclo) "
                   "VALUES ('2025-01-01', 10, 2, 1, 5, '3')");
    farm.exec(sow, "INSERT INTO alimentacionlechones (fecha, c2, val2, ciclo) VALUES ('2024-04-03', 4, 0.5, '3')");
    const char* drug = "INSERT INTO %1 (ciclo, Codigo, Nombre, costo, Fecha, Cantidad) VALUES (?, '4', 'Hierro', ?, ?, ?)";
    farm.exec(sow, QString::fromLatin1(drug).arg("Drogalechones"), {"3", 6, "2024-04-02", 3});
    farm.exec(sow, QString::fromLatin1(drug).arg("DrogaCerda"), {" 3", 9, "2024-04-02", 3});
    farm.exec(sow, QString::fromLatin1(drug).arg("DrogaCerda"), {"2", 100, "2023-12-01", 1});
    farm.exec(sow, "INSERT INTO otrosgastos (valor) VALUES (11)");

    using lotinputs::addDrug;
    using lotinputs::addFeedDay;
    addFeedDay(farm, 12, QDate(2024, 3, 31), 40, {{1000, 1}});
    addFeedDay(farm, 12, QDate(2024, 4, 1), 10, {{50, 1}});
    addFeedDay(farm, 12, QDate(2024, 4, 10), 0, {{500, 1}});
    addFeedDay(farm, 12, QDate(2024, 4, 29), 4, {{8, 1}});
    addFeedDay(farm, 12, QDate(2024, 4, 30), 4, {{1000, 1}});
    addDrug(farm, 12, " 5", 3, 10, QDate(2024, 4, 5));
    addDrug(farm, 12, "5", 1, 1000, QDate(2024, 3, 30));
    addDrug(farm, 12, "7", 1, 1000, QDate(2024, 4, 5));
}
