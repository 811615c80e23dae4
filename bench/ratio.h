#pragma once
// How the benchmarks are run and what they print: rounds of short runs of
// every benchmark, the median and the lower quartile of each benchmark's
// runs, and the ratios of the lower quartiles.
//
// On a machine shared with other programs the plain read, which walks much
// memory, and a window's work, mostly drawing, are slowed by others in very
// different measure, and the slowing comes and goes over tens of seconds: a
// ratio of medians swings by a third from one run of a program to the next.
// The fastest runs of many spread over the whole program are the least
// disturbed, for the work and its base alike, so the ratios are of the
// lower quartiles (the fastest run alone would let one stray run set the
// figure); and each round runs a work right beside the base it is measured
// against, so that both meet the same quiet spells.
//
// Run under callgrind (scripts/bench-instructions.sh), a program counts
// instead the instructions run while timed, by its benchmarks' thread and
// by the threads a work starts: the same count whatever else the machine is
// doing, so its ratios are the same from one run to the next.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

namespace bench {

// Whether the program runs under valgrind, and so counts instructions.
inline bool counting()
{
#ifdef BENCH_CALLGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Callgrind counts the instructions of the timed stretches only. Each
// thread has its own switch, on from the thread's start
// (--collect-atstart=yes): a thread that a work starts counts all it runs,
// as a benchmark that times the process's CPU counts its time. The
// benchmark's thread turns its own off once counting begins
// (startCounting), and on and off with the benchmark's timing.
inline void collect(bool on)
{
#ifdef BENCH_CALLGRIND
    static bool collecting = false;
    if (on != collecting && counting()) {
        CALLGRIND_TOGGLE_COLLECT;
        collecting = on;
    }
#else
    (void)on;
#endif
}

// Counting begins: the instructions of this thread are counted from now on
// only while timed.
inline void startCounting()
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;  // off while the farm was made (--instr-atstart=no)
    if (counting())
        CALLGRIND_TOGGLE_COLLECT;  // on from the start, as in every thread
#endif
}

// The timing paused and resumed, the instructions counted with it.
inline void pause(benchmark::State& state)
{
    collect(false);
    state.PauseTiming();
}

inline void resume(benchmark::State& state)
{
    state.ResumeTiming();
    collect(true);
}

// The benchmark's loop, `for (auto _ : bench::timed(state))`: its
// iterations counted as they are timed.
class timed {
public:
    explicit timed(benchmark::State& state) : state_(state) {}

    struct Iterator {
        benchmark::State::StateIterator at;
        auto operator*() const { return *at; }
        Iterator& operator++()
        {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator& end) const
        {
            if (at != end.at)
                return true;
            collect(false);
            return false;
        }
    };

    Iterator begin() { return {state_.begin()}; }
    // Called after begin(): State::end() starts the timing.
    Iterator end()
    {
        Iterator e{state_.end()};
        collect(true);
        return e;
    }

private:
    benchmark::State& state_;
};

// Rounds: in each, every benchmark runs once for at least kRunSeconds. The
// first round pays what a program pays once (the font cache of its first
// window, the files read into the system's cache, the allocator's first
// pages) and is not counted; the figures are of the others.
constexpr int kWarmUps = 1;
constexpr int kRuns = 15;
constexpr const char* kRunSeconds = "0.1";

// A benchmark's name as the ratios name it: its function and arguments
// ("AnimalChart/4000").
inline std::string nameOf(const benchmark::BenchmarkReporter::Run& r)
{
    return r.run_name.args.empty() ? r.run_name.function_name : r.run_name.function_name + '/' + r.run_name.args;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The run a quarter of the way from the fastest to the slowest.
inline double lowerQuartile(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 4];
}

// The instructions of callgrind's dump number `dump` of this process, from
// its line "summary: N"; the dump is callgrind.out.<pid>.<dump> in the
// working folder, callgrind's own name for it. -1 when there is none.
inline double dumpedInstructions(int dump)
{
    QFile file(QDir::current().filePath(QStringLiteral("callgrind.out.%1.%2").arg(getpid()).arg(dump)));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("summary:"))
            return line.mid(8).trimmed().toDouble();
    }
    return -1;
}

// Shows each run, those of the warm-up round marked as such, and keeps by
// name the CPU and wall time per iteration of each counted run. CPU time of
// the benchmark's own thread: far less disturbed than the wall clock by
// other programs busy on the machine. Under callgrind, keeps as well the
// instructions per iteration of each counted run: a benchmark is reported
// as soon as it has run, so the counts since the last report are its own.
// The machine's description is shown once for all rounds.
class Reporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, so that the lines read plainly in a file.
    Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    int round = 0;  // the round being run
    std::map<std::string, std::vector<double>> cpuRuns;
    std::map<std::string, std::vector<double>> realRuns;
    std::map<std::string, double> instructions;  // per iteration, of the counted run
    bool failed = false;                         // callgrind's counts could not be read

    bool ReportContext(const Context& context) override
    {
        if (shownContext_)
            return true;
        shownContext_ = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& reported) override
    {
        std::vector<Run> shown;
        for (Run r : reported) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0)
                continue;
            if (round < kWarmUps) {
                r.run_name.function_name += " (warm-up)";
            } else {
                const double n = static_cast<double>(r.iterations);
                cpuRuns[nameOf(r)].push_back(r.cpu_accumulated_time / n);
                realRuns[nameOf(r)].push_back(r.real_accumulated_time / n);
                if (counting())
                    keepInstructions(nameOf(r), n);
            }
            shown.push_back(r);
        }
#ifdef BENCH_CALLGRIND
        CALLGRIND_ZERO_STATS;
#endif
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // Under callgrind, what the threads of the warm-up round ran is put
    // aside in a dump of its own: callgrind keeps the counts of a thread
    // that has ended until the next dump, so that the first counted run
    // would carry them.
    void setAsideWarmUp()
    {
#ifdef BENCH_CALLGRIND
        if (!counting())
            return;
        CALLGRIND_DUMP_STATS_AT("warm-up");
        ++dumps_;
#endif
    }

    // In seconds; 0 for a benchmark that did not run.
    double medianCpu(const std::string& name) const { return median(runsOf(cpuRuns, name)); }
    double medianReal(const std::string& name) const { return median(runsOf(realRuns, name)); }
    double lowerQuartileCpu(const std::string& name) const { return lowerQuartile(runsOf(cpuRuns, name)); }

private:
    void keepInstructions(const std::string& name, double iterations)
    {
#ifdef BENCH_CALLGRIND
        CALLGRIND_DUMP_STATS_AT(name.c_str());
#endif
        const double counted = dumpedInstructions(++dumps_);
        if (counted < 0)
            failed = true;
        else
            instructions[name] = counted / iterations;
    }

    static std::vector<double> runsOf(const std::map<std::string, std::vector<double>>& runs, const std::string& name)
    {
        const auto it = runs.find(name);
        return it == runs.end() ? std::vector<double>{} : it->second;
    }
    bool shownContext_ = false;
    int dumps_ = 0;
};

// One ratio of two benchmarks' times, printed as "ratio <label>: R".
struct Ratio {
    const char* measured;
    const char* base;
    const char* label;
};

// The filter that picks exactly the benchmarks named ("AnimalChart/4000");
// with `except`, all the others.
inline std::string filterOf(const std::vector<std::string>& names, bool except = false)
{
    std::string alternatives;
    for (const std::string& name : names) {
        if (!alternatives.empty())
            alternatives += '|';
        for (char c : name) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
                alternatives += '\\';
            alternatives += c;
        }
    }
    return (except ? "-^(" : "^(") + alternatives + ")$";
}

// What a round runs, one filter after the other: each base with every work
// measured against it (the works first, in the order of the ratios), then
// every benchmark in no ratio. A filter given on the command line runs just
// what it picks, all at once.
inline std::vector<std::string> roundOf(std::initializer_list<Ratio> ratios)
{
    const std::string given = benchmark::GetBenchmarkFilter();
    if (!given.empty() && given != "." && given != "all")
        return {given};
    std::vector<std::vector<std::string>> groups;
    std::map<std::string, std::size_t> groupOfBase;
    for (const Ratio& r : ratios) {
        const auto [it, isNew] = groupOfBase.emplace(r.base, groups.size());
        if (isNew)
            groups.push_back({r.base});
        auto& group = groups[it->second];
        if (std::find(group.begin(), group.end(), r.measured) == group.end())
            group.insert(group.end() - 1, r.measured);
    }
    std::vector<std::string> filters;
    std::vector<std::string> grouped;
    for (const auto& group : groups) {
        filters.push_back(filterOf(group));
        grouped.insert(grouped.end(), group.begin(), group.end());
    }
    filters.push_back(grouped.empty() ? std::string(".") : filterOf(grouped, true));
    return filters;
}

// Runs the benchmarks in rounds (each run at least kRunSeconds unless the
// command line says --benchmark_min_time); prints for each benchmark
// "median <name>: CPU ms (wall ms) of N runs, lower quartile CPU ms", then
// for each ratio whose two benchmarks ran "ratio <label>: R (medians: M)",
// R the lower quartile of the CPU times of `measured` over that of `base`
// and M the same of their medians.
//
// Under callgrind, a warm-up round and one counted round, each benchmark
// one iteration unless the command line says otherwise; prints
// "instructions <name>: N M per iteration" for each benchmark, then
// "ratio <label>: R (instructions)" of the counts.
inline void runAndPrintRatios(int& argc, char** argv, std::initializer_list<Ratio> ratios)
{
    std::vector<char*> args(argv, argv + argc);
    std::string minTime = std::string("--benchmark_min_time=") + (counting() ? "0" : kRunSeconds);
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_min_time", 20) == 0;
        }))
        args.push_back(minTime.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    startCounting();
    const int runs = counting() ? 1 : kRuns;
    const std::vector<std::string> filters = roundOf(ratios);
    Reporter reporter;
    std::ostringstream unmatched;  // "Failed to match": every benchmark may be in a ratio
    for (reporter.round = 0; reporter.round < kWarmUps + runs && !reporter.failed; ++reporter.round) {
        if (reporter.round == kWarmUps)
            reporter.setAsideWarmUp();
        for (const std::string& filter : filters) {
            reporter.SetErrorStream(filter.front() == '-' ? &unmatched : &std::cerr);
            benchmark::RunSpecifiedBenchmarks(&reporter, filter);
        }
    }
    benchmark::Shutdown();
#ifdef BENCH_CALLGRIND
    if (reporter.failed) {
        std::fprintf(stderr, "callgrind's counts were not found: run under valgrind --tool=callgrind "
                             "--collect-atstart=yes --instr-atstart=no, with its output file named as by default\n");
        std::exit(1);
    }
#endif
    if (counting()) {
        for (const auto& [name, instructions] : reporter.instructions)
            std::printf("instructions %s: %.1f M per iteration\n", name.c_str(), instructions / 1e6);
        for (const Ratio& r : ratios) {
            const auto m = reporter.instructions.find(r.measured);
            const auto b = reporter.instructions.find(r.base);
            if (m != reporter.instructions.end() && b != reporter.instructions.end() && b->second > 0)
                std::printf("ratio %s: %.2f (instructions)\n", r.label, m->second / b->second);
        }
        std::fflush(stdout);
        return;
    }
    for (const auto& [name, runs] : reporter.cpuRuns)
        std::printf("median %s: %.1f ms CPU (%.1f ms wall) of %zu runs, lower quartile %.1f ms CPU\n",
                    name.c_str(), reporter.medianCpu(name) * 1e3, reporter.medianReal(name) * 1e3, runs.size(),
                    reporter.lowerQuartileCpu(name) * 1e3);
    for (const Ratio& r : ratios) {
        const double m = reporter.lowerQuartileCpu(r.measured);
        const double b = reporter.lowerQuartileCpu(r.base);
        if (m > 0 && b > 0)
            std::printf("ratio %s: %.2f (medians: %.2f)\n", r.label, m / b,
                        reporter.medianCpu(r.measured) / reporter.medianCpu(r.base));
    }
    std::fflush(stdout);
}

}  // namespace bench
