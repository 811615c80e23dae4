#include "killed.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTest>
#include <QVariant>

#include <unistd.h>

#include "childproc.h"
#include "database.h"
#include "posting.h"

namespace killed {

namespace {
// Rows of an uncommitted insert into a file, and the program gone.
const childproc::Named hotJournal(QStringLiteral("hot-journal"), [](const QStringList& args) {
    db::Connection c(args.value(0));
    // A small page cache makes SQLite write changed pages into the file
    // before the commit, the original pages kept in the journal.
    c.exec(QStringLiteral("PRAGMA cache_size = 2"));
    c.begin();
    c.exec(QStringLiteral("CREATE TABLE relleno (x)"));
    for (int i = 0; i < 400; ++i)
        c.write(QStringLiteral("INSERT INTO relleno VALUES (randomblob(900))"));
    ::_exit(0);  // ends without a commit or a close
    return 0;
});
}  // namespace

void leaveHotJournal(const QString& file)
{
    const childproc::Ended e = childproc::run(QStringLiteral("hot-journal"), {file});
    if (e.code != 0)
        qFatal("could not leave a hot journal in %s", qPrintable(file));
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

void postKilled(const QString& dataDir, const QStringList& files, const QList<Group>& groups, int killAfter)
{
    int committed = 0;
    posting::setHook([&committed, killAfter](const QString& at) {
        if (at == QLatin1String("group:committed") && ++committed == killAfter)
            throw posting::Killed{};
    });
    const auto unhook = qScopeGuard([] { posting::setHook({}); });
    try {
        posting::GroupedPosting g(dataDir, files, 1);
        for (const Group& group : groups)
            g.post({group.file}, [&group](db::Connection& c, const QHash<QString, QString>&) { group.body(c); });
        QFAIL("the posting was not killed");
    } catch (const posting::Killed&) {
    }
}

}  // namespace killed
