// The names SQLite's commit over several files leaves, read and given anew
// as SQLite itself then reads them: a commit cut as its super-journal is
// about to go, in a folder whose name has a letter outside ASCII.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

#include "childproc.h"
#include "database.h"
#include "paths.h"
#include "superjournal.h"
#include "testvfs.h"

namespace {

// Three files written in one transaction, killed as SQLite is about to
// delete the commit's super-journal: every file written, every journal hot.
const childproc::Named cutThree("cut-three", [](const QStringList& a) {
    testvfs::install();
    testvfs::setDeleteHook([](const QString& path, bool done) {
        if (!done && path.contains("-mj"))
            ::kill(::getpid(), SIGKILL);
    });
    db::Connection c(a.value(0));
    c.attach(a.value(1), "b");
    c.attach(a.value(2), "c");
    c.begin();
    for (const char* schema : {"main", "b", "c"})
        c.write(QStringLiteral("INSERT INTO %1.t (x) VALUES (?)").arg(c.schema(schema)), {7});
    c.commit();
    return 0;
});

QStringList filesIn(const QString& folder)
{
    return {folder + "/a.db", folder + "/b.db", folder + "/c.db"};
}

// The three files of a commit cut at its super-journal, in `folder`.
QString cutCommit(const QString& folder)
{
    QDir().mkpath(folder);
    for (const QString& f : filesIn(folder)) {
        db::Connection c(f, db::Open::Create);
        c.exec("CREATE TABLE t (x)");
    }
    if (!childproc::run("cut-three", filesIn(folder)).killed)
        qFatal("the commit was not cut");
    const QStringList supers = QDir(folder).entryList({"a.db-mj*"}, QDir::Files);
    if (supers.size() != 1)
        qFatal("no super-journal");
    return folder + "/" + supers.first();
}

int rows(const QString& file) { return db::Connection(file).value("SELECT count(*) FROM t").toInt(); }

}  // namespace

class TstSuperJournal : public QObject {
    Q_OBJECT
private slots:
    // Each journal names the super-journal where it lay, and the
    // super-journal lists each journal.
    void theNamesAreRead()
    {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath("año");
        const QString super = cutCommit(folder);
        QVERIFY(superjournal::isSuperJournal(super));
        QVERIFY(!superjournal::isSuperJournal(folder + "/a.db-journal"));
        QStringList journals;
        for (const QString& f : filesIn(folder)) {
            QCOMPARE(superjournal::namedIn(f + "-journal"), std::optional<QString>(paths::real(super)));
            journals << paths::real(f + "-journal");
        }
        QCOMPARE(superjournal::listIn(super), std::optional<QStringList>(journals));
    }

    // The folder moved: left alone, SQLite takes the commit as done in each
    // file it opens. The names given anew where the files are now, SQLite
    // rolls every file back and drops the super-journal after the last; the
    // journals made to name a super-journal that is nowhere, it takes the
    // commit as done (a checksum SQLite did not accept would roll back).
    void theNamesGivenAnewAreSQLitesOwn_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("rows");
        QTest::newRow("left alone") << "old" << 1;
        QTest::newRow("given anew") << "new" << 0;
        QTest::newRow("naming none there") << "none" << 1;
    }
    void theNamesGivenAnewAreSQLitesOwn()
    {
        QFETCH(QString, names);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QString old = QDir(dir.path()).filePath("año");
        const QString super = cutCommit(old);
        const QString folder = QDir(dir.path()).filePath("otro sitio ñ");
        QVERIFY(QDir().rename(old, folder));
        const QString now = folder + "/" + QFileInfo(super).fileName();
        if (names != "old") {
            QStringList journals;
            for (const QString& f : filesIn(folder))
                journals << f + "-journal";
            superjournal::listIn(now, journals);
            for (const QString& j : journals)
                superjournal::nameIn(j, names == "new" ? now : folder + "/ninguno-mj0A1B2C9D3");
            QCOMPARE(superjournal::namedIn(journals.first()),
                     std::optional<QString>(names == "new" ? now : folder + "/ninguno-mj0A1B2C9D3"));
        }
        for (const QString& f : filesIn(folder)) {
            QVERIFY(QFile::exists(now) || names != "new");
            QCOMPARE(::rows(f), rows);
            QVERIFY(!QFile::exists(f + "-journal"));
        }
        QCOMPARE(QFile::exists(now), names != "new");
    }
};

TIRSAL_TEST_MAIN(TstSuperJournal)
#include "tst_superjournal.moc"
