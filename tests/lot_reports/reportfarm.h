#pragma once
// One farm for the lot reports, today 15/03/2024:
//  - lot 1, created 05/03/2024 (its index start moved to the newest arrival,
//    10/03/2024), 4 head, 100 a head, 80 kilos on arrival, freight 50.
//    Animals 1, 2 and 3 arrive 05/03 at 20 kilos for 100; animal 4 arrives
//    late, 10/03, at 20 kilos for 120. On the latest weighing day, 14/03,
//    animals 1, 2 and 3 weigh 30, 30 and 32; 4 is not weighed then. Animal
//    3's weighing of 14/03 was stored before its arrival weighing.
//    Feeding: a seeded day naming no feed, then slot 1 and slot 2 on 05/03
//    (3 head) and 10/03 (4 head, slot 2 without a price), and slot 1 on
//    16/03, a day after today. Drugs of animals 1, 03 and 04, and of an
//    animal 9 that has left; other expenses of 40 and 60.
//  - lot 2, active, 6 head, no file rows needed; lot 3 inactive, 10 head;
//    lot 4 active and empty.
//  - employees: one active at 3000 over 30 days, one active with 0 days,
//    one inactive at 2000 over 20 days.
#include <QDate>

#include "fixture.h"
#include "lot.h"
#include "lotinputs.h"

namespace reportfarm {

inline QString iso(int day) { return QDate(2024, 3, day).toString(Qt::ISODate); }

inline void addEmployee(FixtureFarm& farm, double salary, double days, bool active)
{
    farm.exec("actual.mdb", "INSERT INTO Empleados (SalarioMensual, Horasmensual, Activo) VALUES (?,?,?)",
              {salary, days, active ? 1 : 0});
}

inline void addWeighing(FixtureFarm& farm, int lot, const QString& numero, double peso, int day)
{
    farm.exec(farm.lotPath(lot), "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)", {numero, peso, iso(day)});
}

inline void addDrug(FixtureFarm& farm, const QString& codigo, double cantidad, double costo, const QString& motivo)
{
    farm.exec(farm.lotPath(1),
              "INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Motivo, Fecha) VALUES (?,?,?,?,?,?)",
              {codigo, "Ivermectina", cantidad, costo, motivo, iso(6)});
}

// Builds the farm and answers lot 1 as the lot chooser hands it over.
inline lots::Lot build(FixtureFarm& farm)
{
    const QString file = farm.addLot(1, QDate(2024, 3, 5), 4);
    farm.exec("actual.mdb", "UPDATE Lotesb SET FechaInicia = ? WHERE Codigo = 1", {iso(10)});
    farm.exec(file, "UPDATE Configuracion SET costoxcerdo = 100, pesolote = 80, flete = 50");
    farm.addAnimal(1, "1", QDate(2024, 3, 5), 20, 100);
    farm.addAnimal(1, "2", QDate(2024, 3, 5), 20, 100);
    farm.exec(file, "INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                    "VALUES ('3', 1, 20, 100, ?)", {iso(5)});
    farm.addAnimal(1, "4", QDate(2024, 3, 10), 20, 120);
    addWeighing(farm, 1, "3", 32, 14);
    addWeighing(farm, 1, "3", 20, 5);
    addWeighing(farm, 1, "1", 30, 14);
    addWeighing(farm, 1, "2", 30, 14);

    farm.exec(file, "INSERT INTO Alimxdia1 (Fecha, Alimento, Ali02) VALUES (?, '', 'Ninguno')", {iso(5)});
    const auto feed = [&](int day, int head, const QString& f1, const QVariant& q1, const QVariant& v1,
                          const QVariant& f2, const QVariant& q2, const QVariant& v2) {
        farm.exec(file,
                  "INSERT INTO Alimxdia1 (Fecha, animales, Alimento, cantidad, valor, Ali02, cant02, val02) "
                  "VALUES (?,?,?,?,?,?,?,?)",
                  {iso(day), head, f1, q1, v1, f2, q2, v2});
    };
    feed(5, 3, "Inicio", 30, 2, "Suplemento", 6, 5);
    feed(10, 4, "Engorde", 40, 2, "Suplemento", 8, QVariant());
    feed(16, 4, "Engorde", 40, 2.5, QVariant(), QVariant(), QVariant());

    addDrug(farm, "1", 2, 3.5, "Tos");
    addDrug(farm, "03", 1, 8, "Vacuna");
    addDrug(farm, "04", 1, 10, "Diarrea");
    addDrug(farm, "9", 1, 5, "Tos");
    lotinputs::addExpense(farm, 1, 40);
    lotinputs::addExpense(farm, 1, 60);

    farm.addLot(2, QDate(2024, 2, 1), 6);
    farm.addLot(3, QDate(2024, 1, 1), 10, false);
    farm.addLot(4, QDate(2024, 3, 1), 0);

    addEmployee(farm, 3000, 30, true);
    addEmployee(farm, 1000, 0, true);
    addEmployee(farm, 2000, 20, false);

    const lots::Lot lot{"1", file, iso(10), 4, true};
    lots::handOver(lot);
    return lot;
}

}  // namespace reportfarm
