// Costing every animal of a large lot against one plain read of the lot's
// tables. The sale, the transfer and the farm summary cost whole lots, so
// costing must grow with the size of the lot's tables, not with animals
// times feeding days.
#include <benchmark/benchmark.h>

#include "benchmain.h"
#include "plainread.h"
#include "ratio.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include "benchfarm.h"
#include "calc.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"

namespace {

constexpr int kAnimals = benchfarm::CostFarm::kAnimals;
constexpr int kLot = benchfarm::CostFarm::kLot;
const QString kCostDay = QStringLiteral("31/12/2023");

QString g_lotFile;

// Every animal of the lot costed in one pass.
void CostAll(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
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
    for (auto _ : bench::timed(state)) {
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
    for (auto _ : bench::timed(state)) {
        double total = 0;
        for (int i = 1; i <= kAnimals; ++i)
            total += Calc::CostoAnimal(kLot, QString::number(i), kCostDay);
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(CostAll)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CostEachAnimal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::ratioMain(
        argc, argv, [](const QString& root) { g_lotFile = benchfarm::makeCostFarm(root).lotFile; }, "CostAll",
        "OneRead", "cost-all/one-read");
}
