#include "killed.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "database.h"
#include "messages.h"
#include "posting.h"

namespace killed {

bool run(const std::function<void()>& work, const QString& instant, int delayUs)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        msg::Script quiet;  // a box the work shows answers itself
        if (!instant.isEmpty()) {
            const QString name = instant.section(u'#', 0, 0);
            const int nth = instant.contains(u'#') ? instant.section(u'#', 1).toInt() : 1;
            posting::setHook([name, nth, seen = 0](const QString& at) mutable {
                if (at == name && ++seen == nth)
                    ::_exit(9);
            });
        }
        try {
            work();
        } catch (const Failure& f) {
            std::fprintf(stderr, "%s\n", qPrintable(f.text()));
            ::_exit(2);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    if (pid < 0)
        return false;
    if (instant.isEmpty() && delayUs >= 0) {
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(pid, SIGKILL);
    }
    // A child that hangs is ended after two minutes, and counts as not killed.
    int status = 0;
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
        if (waited >= 120000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        ::usleep(10000);
    }
    if (!instant.isEmpty())
        return WIFEXITED(status) && WEXITSTATUS(status) == 9;
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

void leaveHotJournal(const QString& file)
{
    run([&] {
        db::Connection c(file);
        // A small page cache makes SQLite write changed pages into the file
        // before the commit, the original pages kept in the journal.
        c.exec(QStringLiteral("PRAGMA cache_size = 2"));
        c.begin();
        c.exec(QStringLiteral("CREATE TABLE relleno (x)"));
        for (int i = 0; i < 400; ++i)
            c.exec(QStringLiteral("INSERT INTO relleno VALUES (randomblob(900))"));
        ::_exit(0);
    });
}

QStringList journalsUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, {QStringLiteral("*-journal"), QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QString integrity(const QString& file)
{
    db::Connection c(file);
    return c.value(QStringLiteral("PRAGMA integrity_check")).toString();
}

}  // namespace killed
