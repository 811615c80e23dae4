// The chart of the weights of each animal, for lots of 1,000, 2,000 and
// 4,000 animals weighed once a week over a year, against one plain read of
// the rows it is drawn from: the window opened, its chart built and painted
// once; and the open window made larger or smaller, its chart laid out and
// painted again. Each ratio to the read of its own lot, so that a chart
// that grows with its points shows about the same ratio for every lot.
// Beside each opening: how long the window takes to close, and the memory
// the open window holds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <algorithm>
#include <chrono>
#include <map>
#include <malloc.h>
#include <unistd.h>

#include "benchfarm.h"
#include "charts.h"
#include "benchmain.h"
#include "database.h"
#include "lot.h"
#include "messages.h"
#include "plainread.h"
#include "ratio.h"
#include "resumenpesos.h"

namespace {

std::map<int, lots::Lot> g_lots;  // by head count

// Lots 1, 2 and 3 of 1,000, 2,000 and 4,000 animals weighed once a week.
void makeFarm(const QString& root) { g_lots = benchfarm::weighedLots(root, {1000, 2000, 4000}); }

// The memory the process holds, in megabytes, after what was freed is
// given back.
double residentMegabytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void processEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The window opened on the lot, from its creation up to the first paint
// of its chart: reading, building, laying out and drawing, on every thread
// the opening starts (the benchmark counts the CPU time of the whole
// process). Closing it is timed apart.
void AnimalChart(benchmark::State& state)
{
    const lots::Lot lot = g_lots.at(int(state.range(0)));
    msg::Script answers;
    double closing = 0;
    double held = 0;
    for (auto _ : bench::timed(state)) {
        bench::pause(state);
        const double before = residentMegabytes();
        bench::resume(state);
        lots::handOver(lot);
        auto* w = new ResumenPesos;
        w->show();
        const auto drawn = [w] {
            const QChart* chart = w->chartView()->chart();
            return w->chartView()->isVisible() && chart && !charts::drawnRuns(chart).isEmpty();
        };
        if (!bench::untilPainted(w->chartView()->viewport(), drawn))
            state.SkipWithError("no chart was painted");
        bench::pause(state);
        held = std::max(held, residentMegabytes() - before);
        const auto start = std::chrono::steady_clock::now();
        delete w;
        processEvents();
        closing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        bench::resume(state);
    }
    state.counters["close_ms"] = benchmark::Counter(closing, benchmark::Counter::kAvgIterations);
    state.counters["open_MB"] = held;
}

// The open window resized, a step larger and a step smaller in turn, up to
// its chart's paint at the new size.
void AnimalChartResize(benchmark::State& state)
{
    const lots::Lot lot = g_lots.at(int(state.range(0)));
    msg::Script answers;
    lots::handOver(lot);
    auto* w = new ResumenPesos;
    w->show();
    if (!bench::untilPainted(w->chartView()->viewport(), [w] { return w->chartView()->isVisible(); }))
        state.SkipWithError("no chart was painted");
    const QSize start = w->size();
    int step = 0;
    for (auto _ : bench::timed(state)) {
        ++step;
        w->resize(start + (step % 2 ? QSize(48, 32) : QSize(0, 0)));
        if (!bench::untilPainted(w->chartView()->viewport(), [] { return true; }))
            state.SkipWithError("no chart was painted");
    }
    delete w;
    processEvents();
}

// One plain read of the lot's rows: open its file and read every field of
// every row of its weighings and animals.
void OneRead(benchmark::State& state)
{
    const lots::Lot lot = g_lots.at(int(state.range(0)));
    for (auto _ : bench::timed(state)) {
        db::Connection c(lot.file);
        benchmark::DoNotOptimize(bench::readEveryField(c, {"Pesos", "Animales"}));
    }
}

// The CPU time of the whole process: the chart is drawn on a few threads.
BENCHMARK(AnimalChart)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(AnimalChartResize)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(OneRead)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv)
{
    return bench::windowsMain(argc, argv, makeFarm,
                              {{"AnimalChart/1000", "OneRead/1000", "animal-chart-1000/one-read"},
                               {"AnimalChart/2000", "OneRead/2000", "animal-chart-2000/one-read"},
                               {"AnimalChart/4000", "OneRead/4000", "animal-chart-4000/one-read"},
                               {"AnimalChartResize/1000", "OneRead/1000", "animal-chart-resize-1000/one-read"},
                               {"AnimalChartResize/2000", "OneRead/2000", "animal-chart-resize-2000/one-read"},
                               {"AnimalChartResize/4000", "OneRead/4000", "animal-chart-resize-4000/one-read"}});
}
