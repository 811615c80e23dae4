#pragma once
// What the benchmarks share: how each benchmark is run (a warm-up run, then
// repeated runs), a reporter that keeps the median of each benchmark's
// runs, and the lines that give the ratio of two of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Runs of every benchmark: the first pays what a program pays once (the
// font cache of its first window, the files read into the system's cache,
// the allocator's first pages) and is not counted; the median of the others
// is.
constexpr int kWarmUps = 1;
constexpr int kRuns = 5;

// How every benchmark is run: BENCHMARK(F)->...->Apply(bench::steady).
inline void steady(benchmark::internal::Benchmark* b) { b->Repetitions(kWarmUps + kRuns); }

// A benchmark's name as the ratios name it: its function and arguments
// ("AnimalChart/4000"), without how it is repeated.
inline std::string nameOf(const benchmark::BenchmarkReporter::Run& r)
{
    return r.run_name.args.empty() ? r.run_name.function_name : r.run_name.function_name + '/' + r.run_name.args;
}

// Shows each run, the warm-up marked as such, and keeps by name the CPU
// time per iteration of each counted run. CPU time of the benchmark's own
// thread: far less disturbed than the wall clock by other programs busy on
// the machine. Google Benchmark's own aggregates would count the warm-up:
// the reporter prints its own median instead.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> cpuRuns;
    std::map<std::string, std::vector<double>> realRuns;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (Run r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0)
                continue;
            if (r.repetition_index >= 0 && r.repetition_index < kWarmUps) {
                r.run_name.function_name += " (warm-up)";
            } else {
                const double n = static_cast<double>(r.iterations);
                cpuRuns[nameOf(r)].push_back(r.cpu_accumulated_time / n);
                realRuns[nameOf(r)].push_back(r.real_accumulated_time / n);
            }
            shown.push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    static double median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    // The median CPU time per iteration of a benchmark's counted runs, in
    // seconds; 0 when it did not run.
    double medianCpu(const std::string& name) const
    {
        const auto it = cpuRuns.find(name);
        return it == cpuRuns.end() ? 0 : median(it->second);
    }
    double medianReal(const std::string& name) const
    {
        const auto it = realRuns.find(name);
        return it == realRuns.end() ? 0 : median(it->second);
    }
};

// One ratio of two benchmarks' times, printed as "ratio <label>: R".
struct Ratio {
    const char* measured;
    const char* base;
    const char* label;
};

// Runs the benchmarks; prints the median of each ("median <name>: CPU ms
// (wall ms)"), then "ratio <label>: R" for each ratio whose two benchmarks
// ran, R the median CPU time of `measured` over that of `base`.
inline void runAndPrintRatios(int& argc, char** argv, std::initializer_list<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, runs] : reporter.cpuRuns)
        std::printf("median %s: %.1f ms CPU (%.1f ms wall) of %zu runs\n", name.c_str(),
                    reporter.medianCpu(name) * 1e3, reporter.medianReal(name) * 1e3, runs.size());
    for (const Ratio& r : ratios) {
        const double m = reporter.medianCpu(r.measured);
        const double b = reporter.medianCpu(r.base);
        if (m > 0 && b > 0)
            std::printf("ratio %s: %.2f\n", r.label, m / b);
    }
    std::fflush(stdout);
}

}  // namespace bench
