// The lot's weight window ("Promedio del lote") opened on lots of 1,000,
// 2,000 and 4,000 animals weighed once a week over a year, its weight
// table's tab shown, laid out and painted once, against one plain read of
// the rows it is made of: its grid of a column a day and a row an animal
// must open without reading its cells to fit its columns.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTabWidget>
#include <QTableView>

#include <map>

#include "benchfarm.h"
#include "benchmain.h"
#include "database.h"
#include "lot.h"
#include "messages.h"
#include "plainread.h"
#include "ratio.h"
#include "resumenpesolote.h"

namespace {

std::map<int, lots::Lot> g_lots;  // by head count

void makeFarm(const QString& root) { g_lots = benchfarm::weighedLots(root, {1000, 2000, 4000}); }

void processEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The window opened on the lot with its table's tab in front, up to the
// first paint of its grid showing the lot; closing it is not timed.
void WeightGrid(benchmark::State& state)
{
    const lots::Lot lot = g_lots.at(int(state.range(0)));
    msg::Script answers;
    for (auto _ : bench::timed(state)) {
        lots::handOver(lot);
        auto* w = new ResumenPesoLote;
        w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        w->show();
        auto* grid = w->findChild<QTableView*>(QStringLiteral("Grid1"));
        const int rows = int(state.range(0)) + 2;
        if (!grid || !bench::untilPainted(grid->viewport(), [grid, rows] {
                return grid->isVisible() && grid->model() && grid->model()->rowCount() == rows;
            }))
            state.SkipWithError("the grid does not show the lot");
        bench::pause(state);
        delete w;
        processEvents();
        bench::resume(state);
    }
}

void OneRead(benchmark::State& state)
{
    const lots::Lot lot = g_lots.at(int(state.range(0)));
    for (auto _ : bench::timed(state)) {
        db::Connection c(lot.file);
        benchmark::DoNotOptimize(bench::readEveryField(c, {"Pesos", "Animales"}));
    }
}

BENCHMARK(WeightGrid)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneRead)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::windowsMain(argc, argv, makeFarm,
                              {{"WeightGrid/1000", "OneRead/1000", "weight-grid-1000/one-read"},
                               {"WeightGrid/2000", "OneRead/2000", "weight-grid-2000/one-read"},
                               {"WeightGrid/4000", "OneRead/4000", "weight-grid-4000/one-read"}});
}
