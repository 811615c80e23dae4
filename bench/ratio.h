#pragma once
// What the benchmarks share: a reporter that keeps each benchmark's time per
// iteration, and the line that gives the ratio of two of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's time per iteration, in seconds, besides showing it;
// and, by the benchmark's function name, the CPU time per iteration of each
// of its runs.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    std::map<std::string, std::vector<double>> cpuRuns;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
                cpuRuns[r.run_name.function_name].push_back(r.cpu_accumulated_time /
                                                            static_cast<double>(r.iterations));
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median CPU time per iteration of a benchmark's runs; 0 when it did not run.
    double medianCpu(const std::string& function) const
    {
        const auto it = cpuRuns.find(function);
        if (it == cpuRuns.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// Runs the benchmarks and prints "ratio <label>: R", R the time of `measured`
// over the time of `base`, when both ran.
inline void runAndPrintRatio(int& argc, char** argv, const char* measured, const char* base, const char* label)
{
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto m = reporter.seconds.find(measured);
    const auto b = reporter.seconds.find(base);
    if (m != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
        std::printf("ratio %s: %.2f\n", label, m->second / b->second);
}

// The same for benchmarks run several times each (Repetitions): R is the
// median CPU time of `measured` over that of `base`, by function name. The
// time the process itself spends is far less disturbed than the wall clock
// by other programs busy on the machine.
inline void runAndPrintMedianRatio(int& argc, char** argv, const char* measured, const char* base,
                                   const char* label)
{
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double m = reporter.medianCpu(measured);
    const double b = reporter.medianCpu(base);
    if (m > 0 && b > 0)
        std::printf("ratio %s: %.2f\n", label, m / b);
}

// One ratio of two benchmarks' times, printed as "ratio <label>: R".
struct Ratio {
    const char* measured;
    const char* base;
    const char* label;
};

// Runs the benchmarks and prints each ratio whose two benchmarks ran.
inline void runAndPrintRatios(int& argc, char** argv, std::initializer_list<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& r : ratios) {
        const auto m = reporter.seconds.find(r.measured);
        const auto b = reporter.seconds.find(r.base);
        if (m != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
            std::printf("ratio %s: %.2f\n", r.label, m->second / b->second);
    }
}

}  // namespace bench
