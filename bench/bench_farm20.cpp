// A farm of twenty years (farm20.h: 1,105 data files): the program's start
// to its main window, and the farm summary, each against one plain read of
// the files it works on.
// - Start: the start as the program makes it (locks, recovery, the data
//   files brought up to their declaration, the main window shown), once the
//   farm has been started before; StartUnnoted, the same with no notes of an
//   earlier start (every file checked). Against a plain read of every data
//   file's schema (every field of every row of its sqlite_master).
// - FarmSummary: the figures of the farm summary ("Resumen general"),
//   against a plain read of every field of every row of the tables it uses.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "Marvento.h"
#include "all_windows.h"
#include "benchmain.h"
#include "datadir.h"
#include "farm20.h"
#include "folderlock.h"
#include "frmSplash.h"
#include "messages.h"
#include "plainread.h"
#include "ratio.h"
#include "resumen.h"
#include "settings.h"
#include "startup.h"

namespace {

QString g_root;
QString g_data;

void makeFarm(const QString& root)
{
    g_root = root;
    qputenv("TIRSAL_ROOT", root.toUtf8());
    g_data = farm20::make(root);
    registerAllWindows();
}

void processEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The program's start to its main window, as main() makes it; the window
// closed and the folders let go untimed.
void start(benchmark::State& state, bool noted)
{
    msg::Script answers;
    for (auto _ : bench::timed(state)) {
        if (!noted) {
            bench::pause(state);
            QFile::remove(datadir::notesFile(g_root));
            bench::resume(state);
        }
        settings::invalidate();
        if (!startup::prepareFolders())
            state.SkipWithError("the program did not start");
        auto* w = new Marvento;
        w->load();
        if (w->splash())
            Q_EMIT w->splash()->dismissed();
        processEvents();
        if (!w->isVisible())
            state.SkipWithError("no main window was shown");
        bench::pause(state);
        delete w;
        processEvents();
        folderlock::releaseAll();
        bench::resume(state);
    }
    if (!answers.shown().isEmpty())
        state.SkipWithError("the start showed a message");
}

void Start(benchmark::State& state) { start(state, true); }
void StartUnnoted(benchmark::State& state) { start(state, false); }

// One plain read of the schema of every data file.
void ReadSchemas(benchmark::State& state)
{
    const QStringList files = farm20::files(g_data);
    for (auto _ : bench::timed(state)) {
        double cells = 0;
        for (const QString& f : files)
            cells += bench::readAll(f, {"sqlite_master"});
        benchmark::DoNotOptimize(cells);
    }
}

void FarmSummary(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        const resumen::Figures f = resumen::totalcerdos(g_data, farm20::kToday);
        if (f.lots.count != farm20::kActiveLots * farm20::kAnimals)
            state.SkipWithError("not every animal was counted");
        benchmark::DoNotOptimize(f.grandTotal());
    }
}

// One plain read of the tables the summary uses: the farm's, every lot's
// and every sow's, the catalogues and the accounts.
void ReadSummaryTables(benchmark::State& state)
{
    for (auto _ : bench::timed(state)) {
        const double cells = bench::readSummaryTables(g_data, farm20::kLots, farm20::kSows);
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(Start)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUnnoted)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSchemas)->Unit(benchmark::kMillisecond);
BENCHMARK(FarmSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSummaryTables)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::windowsMain(argc, argv, makeFarm,
                              {{"Start", "ReadSchemas", "start-20-years/read-schemas"},
                               {"StartUnnoted", "ReadSchemas", "start-20-years-unnoted/read-schemas"},
                               {"FarmSummary", "ReadSummaryTables", "farm-summary-20-years/one-read"}});
}
