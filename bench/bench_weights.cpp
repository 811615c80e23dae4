// The lot weight table of a large lot against one plain read of the rows it
// is made of. The weight windows and the lot summary build it at every
// opening, so it must grow with the size of the lot's tables.
#include <benchmark/benchmark.h>

#include "benchmain.h"
#include "plainread.h"
#include "ratio.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include "benchfarm.h"
#include "database.h"
#include "datadir.h"
#include "handover.h"
#include "tablapesos.h"

namespace {

constexpr int kAnimals = 1000;
constexpr int kDays = benchfarm::WeighedLot::kDays;
QString g_lotFile;

// A lot of 1,000 animals weighed once a week over a year; a few animals are
// missed at each weighing and some arrive late.
void makeLot(const QString& root)
{
    if (!datadir::prepareRoot(root).isEmpty())
        qFatal("cannot prepare the benchmark farm");
    const QString data = root + QStringLiteral("/Data/");
    setCamino(data);
    QRandomGenerator rng(2024);
    g_lotFile = benchfarm::addWeighedLot(data, 1, kAnimals, rng);
}

void WeightTable(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        const pesos::WeightTable t = pesos::TablaPesos(g_lotFile, kAnimals);
        if (t.columns() != kAnimals || t.days() != kDays + 1)
            state.SkipWithError("the table does not span the lot");
        benchmark::DoNotOptimize(t.sum.data());
    }
}

// One plain read: open the file and read every field of every row of the
// lot's weighings and animals.
void OneRead(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        db::Connection lot(g_lotFile);
        const double cells = bench::readEveryField(lot, {"Pesos", "Animales"});
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(WeightTable)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::ratioMain(argc, argv, makeLot, "WeightTable", "OneRead", "weight-table/one-read");
}
