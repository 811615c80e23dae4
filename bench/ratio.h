#pragma once
// What the benchmarks share: a reporter that keeps each benchmark's time per
// iteration, and the line that gives the ratio of two of them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

// Keeps each benchmark's time per iteration, in seconds, besides showing it.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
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

}  // namespace bench
