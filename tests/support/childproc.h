#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QProcess;

// Work a test runs in a fresh process: the test program started again with
// "--child", the work's name and its arguments, as a second program or a
// program that is killed would be. Nothing of the parent's state (its Qt
// application, its connections) reaches the child.
namespace childproc {

// The exit code of a child that ends as a killed program would, at an
// instant it was told (the work itself may end so: ::_exit(kKilled)).
constexpr int kKilled = 9;

// The work a test program can be started for; it answers the exit code.
using Work = std::function<int(const QStringList& args)>;

// Registers a work under its name (at static initialisation).
struct Named {
    Named(const QString& name, Work work);
};

// How a child ended.
struct Ended {
    bool killed = false;  // killed by a signal, or ended at the instant it was told
    int code = -1;        // its exit code when it exited
    QString out;          // what it printed
};

// Starts the work in a child and waits for it (two minutes at most, then it
// is killed). With an instant ("group:written", or "group:written#2" for its
// second time) the child ends as a killed program does when a posting
// reaches it; with a delay the parent kills it (SIGKILL) after that many
// microseconds.
Ended run(const QString& name, const QStringList& args = {}, const QString& instant = QString(), int delayUs = -1);

// A child that runs beside the test until it is ended: its standard input
// closed, then waited for (killed if it does not end).
class Background {
public:
    Background(const QString& name, const QStringList& args = {});
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    // Waits until the child prints that line.
    bool waitForLine(const QString& line, int ms = 30000);

private:
    std::unique_ptr<QProcess> p_;
};

// In main(): when started as a child, runs its work and answers the exit
// code; otherwise answers -1.
int runIfChild(int argc, char** argv);

}  // namespace childproc

// A Qt Test main() that can also run as a child.
#define TIRSAL_TEST_MAIN(TestObject)                                          \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        QApplication app(argc, argv);                                         \
        if (const int code = childproc::runIfChild(argc, argv); code >= 0)        \
            return code;                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                              \
        TestObject tc;                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        return QTest::qExec(&tc, argc, argv);                                 \
    }
