// Costing every animal of a large lot against one plain read of the lot's
// tables. The sale, the transfer and the farm summary cost whole lots, so
// costing must grow with the size of the lot's tables, not with animals
// times feeding days.
#include <benchmark/benchmark.h>

#include "plainread.h"
#include "ratio.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "benchfarm.h"
#include "calc.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"

namespace {

constexpr int kAnimals = 1000;
constexpr int kFeedingDays = 365;
constexpr int kDrugRows = 2000;
constexpr int kExpenseRows = 50;
constexpr int kEmployees = 20;
constexpr int kLot = 1;
const QString kCostDay = QStringLiteral("31/12/2023");

QString g_lotFile;

// A farm in a temporary folder: lot 1 with its animals, a year of feeding
// days using all seven slots, drugs and expenses; a second active lot and the
// employees for the labour share.
void makeFarm(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    g_lotFile = data + QStringLiteral("Lotes/1.mdb");
    if (!QFile::copy(data + QStringLiteral("Lote.mdb"), g_lotFile))
        qFatal("cannot copy the lot template");

    QRandomGenerator rng(2024);
    const QDate first(2023, 1, 1);
    {
        db::Connection actual(data + QStringLiteral("actual.mdb"));
        db::Transaction tx(actual);
        actual.exec(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                   "VALUES (?,?,?,?,1)"),
                    {kLot, g_lotFile, kAnimals, first.toString(Qt::ISODate)});
        actual.exec(QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, FechaInicia, Activo) "
                                   "VALUES (2, ?, 250, ?, 1)"),
                    {data + QStringLiteral("Lotes/2.mdb"), first.toString(Qt::ISODate)});
        for (int i = 0; i < kEmployees; ++i)
            actual.exec(QStringLiteral("INSERT INTO Empleados (SalarioMensual, Horasmensual) VALUES (?,?)"),
                        {800 + rng.bounded(800.0), 20 + rng.bounded(10)});
        tx.commit();
    }
    db::Connection lot(g_lotFile);
    db::Transaction tx(lot);
    lot.exec(QStringLiteral("UPDATE Configuracion SET Lote = ?, fechainicio = ?, Nocerdos = ?"),
             {kLot, first.toString(Qt::ISODate), kAnimals});
    for (int i = 1; i <= kAnimals; ++i)
        lot.exec(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                "VALUES (?,1,?,?,?)"),
                 {QString::number(i), 18 + rng.bounded(8.0), 40 + rng.bounded(30.0),
                  first.addDays(rng.bounded(60)).toString(Qt::ISODate)});
    benchfarm::addFeedingDays(lot, first, kFeedingDays, kAnimals, rng);
    for (int i = 0; i < kDrugRows; ++i)
        lot.exec(QStringLiteral("INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Motivo, Fecha) "
                                "VALUES (?,'Droga',?,?,'Tratamiento',?)"),
                 {QString::number(1 + rng.bounded(kAnimals)), 1 + rng.bounded(5), rng.bounded(20.0),
                  first.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
    for (int i = 0; i < kExpenseRows; ++i)
        lot.exec(QStringLiteral("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor, Fecha) VALUES ('Gasto',1,?,?)"),
                 {rng.bounded(2000.0), first.addDays(rng.bounded(kFeedingDays)).toString(Qt::ISODate)});
    tx.commit();
}

// Every animal of the lot costed in one pass.
void CostAll(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<Calc::AnimalCost> costs = Calc::CostoAnimales(kLot, kCostDay);
        if (costs.size() != kAnimals)
            state.SkipWithError("not every animal was costed");
        benchmark::DoNotOptimize(costs.constData());
    }
}

// One plain read of the lot's tables: open the file and read every field of
// every row of the tables the cost is made of.
void OneRead(benchmark::State& state)
{
    for (auto _ : state) {
        db::Connection lot(g_lotFile);
        const double cells =
            bench::readEveryField(lot, {"Configuracion", "Animales", "Alimxdia1", "Drogas", "OtrosGastos"});
        benchmark::DoNotOptimize(cells);
    }
}

// For comparison: the lot costed one animal at a time, as a caller that
// costs animal after animal does.
void CostEachAnimal(benchmark::State& state)
{
    for (auto _ : state) {
        double total = 0;
        for (int i = 1; i <= kAnimals; ++i)
            total += Calc::CostoAnimal(kLot, QString::number(i), kCostDay);
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(CostAll)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CostEachAnimal)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        qFatal("no temporary folder");
    makeFarm(root.path());

    bench::runAndPrintRatio(argc, argv, "CostAll", "OneRead", "cost-all/one-read");
    return 0;
}
