#pragma once
// The frame of a benchmark program: the application, a temporary root made
// into the farm the benchmarks work on, then the runs.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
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
// median time of `measured` over that of `base`.
inline int ratioMain(int argc, char** argv, const std::function<void(const QString& root)>& make,
                     const char* measured, const char* base, const char* label)
{
    return withFarm(argc, argv, make,
                    [&](int& c, char** v) { runAndPrintRatios(c, v, {{measured, base, label}}); });
}

// A benchmark program over windows: the same frame with a widget
// application, on the offscreen platform unless QT_QPA_PLATFORM names
// another; its runs end in a line "ratio <label>: R" for each ratio.
inline int windowsMain(int argc, char** argv, const std::function<void(const QString& root)>& make,
                       std::initializer_list<Ratio> ratios)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        qFatal("no temporary folder");
    make(root.path());
    runAndPrintRatios(argc, argv, ratios);
    return 0;
}

// Runs the events until `widget` was painted with `ready` true, as the user
// first sees it: false when that took longer than `limit` milliseconds or
// the widget went. The loop waits for each event, so that waiting costs no
// time of its own; it ends once the event that delivered the paint is done.
inline bool untilPainted(QWidget* widget, const std::function<bool()>& ready, int limit = 60000)
{
    QEventLoop loop;
    class Watch : public QObject {
    public:
        Watch(const std::function<bool()>& ready, QEventLoop& loop) : ready_(ready), loop_(loop) {}
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !painted && ready_()) {
                painted = true;
                loop_.quit();
            }
            return false;
        }

    private:
        const std::function<bool()>& ready_;
        QEventLoop& loop_;
    } watch(ready, loop);
    QPointer<QWidget> watched(widget);
    widget->installEventFilter(&watch);
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    if (watched)
        widget->removeEventFilter(&watch);
    return watch.painted;
}

}  // namespace bench
