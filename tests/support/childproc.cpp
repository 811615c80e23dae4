/*
 * Starts the test program again as a child process and holds both ends of that start. The parent
 * side, run() and Background, puts the flag, the work's name, an instant and the arguments on the
 * command line. In the new process runIfChild() takes them apart in the same order and looks the
 * work up in a table that Named objects fill before main(). The result travels back as exit code
 * and standard output only.
 */
#include "childproc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <unistd.h>

#include "clock.h"
#include "failure.h"
#include "messages.h"
#include "posting.h"

namespace childproc {
namespace {

const QString kFlag = QStringLiteral("--child");

// A static inside a function is made on first use, so a Named object in any source file can
// register before main(), whatever the order in which the files are initialised.
QHash<QString, Work>& works()
{
    static QHash<QString, Work> w;
    return w;
}

}  // namespace

Named::Named(const QString& name, Work work) { works().insert(name, std::move(work)); }

// A child that never started, or that ran out of time, leaves `killed` false and `code` at -1, so
// a hang is not taken for the planned kill.
Ended run(const QString& name, const QStringList& args, const QString& instant, int delayUs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The instant is passed even when empty, so that the work's own arguments always begin at
    // argv[4].
    p.start(QCoreApplication::applicationFilePath(), QStringList{kFlag, name, instant} + args);
    Ended e;
    if (!p.waitForStarted(30000))
        return e;
    // The delay counts from the start of the process, not of the work: a short one may kill the
    // child before its work begins. 0 kills at once, a negative one never.
    if (delayUs >= 0) {
        QThread::usleep(static_cast<unsigned long>(delayUs));
        p.kill();
    }
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        e.out = QString::fromUtf8(p.readAllStandardOutput());
        return e;
    }
    e.out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() == QProcess::CrashExit) {
        e.killed = true;
        return e;
    }
    e.code = p.exitCode();
    // A child that ended itself at its instant exits with kKilled and counts as killed, but keeps
    // that code; one killed by a signal keeps -1.
    e.killed = e.code == kKilled;
    return e;
}

Background::Background(const QString& name, const QStringList& args) : p_(std::make_unique<QProcess>())
{
    p_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_->start(QCoreApplication::applicationFilePath(), QStringList{kFlag, name, QString()} + args);
}

Background::~Background()
{
    // The end of its input is the child's sign to finish, so a background work has to read its
    // standard input or be killed after 30 seconds.
    p_->closeWriteChannel();
    if (!p_->waitForFinished(30000)) {
        p_->kill();
        p_->waitForFinished();
    }
}

// Only the next line is read and compared: a different one answers false at once instead of being
// skipped.
bool Background::waitForLine(const QString& line, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // Looked at before the state, so a line printed by a child that has already ended is still
        // found.
        if (p_->canReadLine())
            return QString::fromUtf8(p_->readLine()).trimmed() == line;
        if (p_->state() == QProcess::NotRunning)
            return false;
        p_->waitForReadyRead(100);
    }
    return false;
}

int runIfChild(int argc, char** argv)
{
    if (argc < 4 || QString::fromLocal8Bit(argv[1]) != kFlag)
        return -1;
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString instant = QString::fromLocal8Bit(argv[3]);
    QStringList args;
    for (int i = 4; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto work = works().constFind(name);
    if (work == works().constEnd()) {
        std::fprintf(stderr, "no child work %s\n", qPrintable(name));
        return 2;
    }
    Clock::setToday(QDate(2024, 3, 15));  // as the fixture farm has it
    if (!instant.isEmpty()) {
        // "group:written#2" gives "group:written" and 2; without a "#" the first time counts.
        const QString at = instant.section(u'#', 0, 0);
        const int nth = instant.contains(u'#') ? instant.section(u'#', 1).toInt() : 1;
        // The lambda is mutable because `seen` has to last from call to call. If the instant is
        // never reached that often, the work runs on to its own exit code.
        posting::setHook([at, nth, seen = 0](const QString& now) mutable {
            if (now == at && ++seen == nth) {
                // _exit() skips the flushing of stdio buffers, so what the work has printed would
                // be lost to the parent without this.
                std::fflush(nullptr);
                ::_exit(kKilled);  // as killed: nothing closed, nothing cleaned
            }
        });
    }
    int code = 0;
    try {
        code = (*work)(args);
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.text()));
        code = 2;
    }
    std::fflush(nullptr);
    // Ends without closing, as a program that ends its run; a work that
    // wants its files closed closes them itself.
    ::_exit(code);
}

}  // namespace childproc
