#pragma once
// The frame of a benchmark program: the application, a temporary root made
// into the farm the benchmarks work on, then the runs.
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <functional>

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

}  // namespace bench
