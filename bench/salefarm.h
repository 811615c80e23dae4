#pragma once
// The farm the sale benchmarks work on: the cost benchmark's lot of 1,000
// animals weighed once a week, a price table and a client; and the plain
// read the sale is measured against.
#include <QString>

#include "benchfarm.h"
#include "database.h"
#include "plainread.h"

namespace salefarm {

constexpr int kAnimals = benchfarm::CostFarm::kAnimals;
constexpr int kLot = benchfarm::CostFarm::kLot;
inline const QString kSaleDay = QStringLiteral("31/12/2023");
inline const QString kClient = QStringLiteral("Granja Sur");

// Builds the farm under root, its lot of `animals` animals; answers the data directory.
inline QString make(const QString& root, int animals = kAnimals)
{
    const benchfarm::CostFarm farm = benchfarm::makeCostFarm(root, 7, animals);
    db::Connection actual(farm.data + QStringLiteral("actual.mdb"));
    actual.write(QStringLiteral("UPDATE precios SET \"1a5\" = 9, \"40a45\" = 4, \"45a50\" = 3.8, \"50a\" = 3.5"));
    actual.write(QStringLiteral("INSERT INTO clientes (Nombre) VALUES (?)"), {kClient});
    return farm.data;
}

// One plain read of the lot's tables: open the file and read every field of
// every row of the tables the sale reads and writes.
inline double readLot(const QString& lotFile)
{
    db::Connection lot(lotFile);
    return bench::readEveryField(lot, {"Configuracion", "Animales", "Alimxdia1", "Drogas", "OtrosGastos", "Pesos"});
}

}  // namespace salefarm
