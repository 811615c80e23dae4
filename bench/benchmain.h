#pragma once
// The frame of a benchmark program: the application, a temporary root made
// into the farm the benchmarks work on, then the runs.
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "ratio.h"

namespace bench {

inline int withFarm(int argc, char** argv, const std::function<void(const QString& root)>& make,
                    const std::function<void(int& argc, char** argv)>& run)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        qFatal("no temporary folder");
    make(root.path());
    run(argc, argv);
    return 0;
}

// A benchmark program whose runs end in the line "ratio <label>: R", the
// time of `measured` over that of `base` (medians of repeated runs with
// `median`).
inline int ratioMain(int argc, char** argv, const std::function<void(const QString& root)>& make,
                     const char* measured, const char* base, const char* label, bool median = false)
{
    return withFarm(argc, argv, make, [&](int& c, char** v) {
        if (median)
            runAndPrintMedianRatio(c, v, measured, base, label);
        else
            runAndPrintRatio(c, v, measured, base, label);
    });
}

}  // namespace bench
