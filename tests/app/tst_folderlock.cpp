// One program on a farm's folders at a time, held by locks the system lets
// go when a program ends: no lock file, whatever it holds, keeps a start
// out, and no lock file deleted by hand lets a second program in.
#include <QTest>

#include <QApplication>

#include <sys/stat.h>
#include <unistd.h>

#include "childproc.h"
#include "datadir.h"
#include "database.h"
#include "fixture.h"
#include "folderlock.h"
#include "messages.h"
#include "secondstart.h"
#include "startup.h"

namespace {

using secondstart::alreadyOpen;
using secondstart::Held;
using secondstart::rootNaming;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

}  // namespace

class TstFolderLock : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        folderlock::releaseAll();
        folderlock::setFolderLocksWork(true);
    }

    // What a lock file holds never keeps a start out: one a power cut left
    // empty, unreadable text, one naming a running process of another
    // computer, another user's that this one may not write, one beside
    // the leftover of a start killed while it took a lock over, a link to
    // another computer's lock file (which the program never follows), and a
    // folder where no lock file can be made (read-only media). Each start
    // goes on and holds its folders all the same: a second one is refused,
    // and told who holds them only as the system tells it: the test program
    // when it holds the lock file's lock, else another program, never the
    // process, user or computer that the file's old text names.
    void aLockFileNeverKeepsAStartOut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << QByteArray() << "file";
        QTest::newRow("unreadable text") << QByteArray("\xff\xfe\x00\x01 basura \x00", 14) << "file";
        QTest::newRow("another computer's, its number a running process") << QByteArray("1\nequipo-viejo\nana\n")
                                                                          << "file";
        QTest::newRow("another user's") << QByteArray("1\notro\nluis\n") << "foreign";
        QTest::newRow("a link to another computer's lock file") << QByteArray("4242\notra-maquina\nroot\n")
                                                                << "link";
        QTest::newRow("no lock file can be made") << QByteArray() << "directory";
    }
    void aLockFileNeverKeepsAStartOut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        FixtureFarm f;
        for (const QString& folder : {f.root(), f.dataDir()}) {
            const QString lock = QDir(folder).filePath(folderlock::kName);
            if (kind == QLatin1String("directory")) {
                QVERIFY(QDir().mkpath(lock));
                continue;
            }
            if (kind == QLatin1String("link")) {
                const QString target = QDir(folder).filePath("de-otra-maquina.lock");
                writeFile(target, bytes);
                QVERIFY(QFile::link(target, lock));
                continue;
            }
            writeFile(lock, bytes);
            if (kind == QLatin1String("foreign")) {
                // Nobody's, and not to be written: as root the owner is
                // another user, as a user the mode forbids it.
                QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0444) == 0);
                if (::geteuid() == 0)
                    QVERIFY(::chown(QFile::encodeName(lock).constData(), 65534, 65534) == 0);
            }
        }
        msg::Script answers;
        QVERIFY(startup::prepareFolders());
        QCOMPARE(answers.texts(), QStringList{});

        // The program holds its lock file's lock where it could open the
        // file for writing: not through a link, not a folder, not another
        // user's file unless it runs as root.
        const bool named = kind == QLatin1String("file") ||
                           (kind == QLatin1String("foreign") && ::geteuid() == 0);
        const childproc::Ended second = childproc::run("start", {f.root()});
        QCOMPARE(second.code, 3);
        QCOMPARE(second.out, alreadyOpen(f.root(), Held::Root, named));
        QTemporaryDir other;
        QVERIFY(rootNaming(other.path(), f.dataDir()));
        const childproc::Ended third = childproc::run("start", {other.path()});
        QCOMPARE(third.code, 3);
        QCOMPARE(third.out, alreadyOpen(f.dataDir(), Held::Data, named));
    }

    // Lock files deleted by hand while the program runs: a second start is
    // refused all the same, on the root and on the data folder through
    // another root; once the program ends, the next start goes on.
    void aLockFileDeletedWhileTheProgramRunsLetsNoOneIn()
    {
        FixtureFarm f;
        msg::Script answers;
        QVERIFY(startup::prepareFolders());
        for (const QString& folder : {f.root(), f.dataDir()})
            QVERIFY(QFile::remove(QDir(folder).filePath(folderlock::kName)));

        const childproc::Ended second = childproc::run("start", {f.root()});
        QCOMPARE(second.code, 3);
        QCOMPARE(second.out, alreadyOpen(f.root(), Held::Root, false));
        QTemporaryDir other;
        QVERIFY(rootNaming(other.path(), f.dataDir()));
        const childproc::Ended third = childproc::run("start", {other.path()});
        QCOMPARE(third.code, 3);
        QCOMPARE(third.out, alreadyOpen(f.dataDir(), Held::Data, false));

        folderlock::releaseAll();  // the program ends
        const childproc::Ended next = childproc::run("start", {f.root()});
        QCOMPARE(next.code, 0);
        QCOMPARE(next.out, QString());
        QCOMPARE(answers.texts(), QStringList{});
    }

    // Where a folder cannot be locked (a network share), its lock file
    // alone holds it; where neither can be had, the start ends saying so,
    // naming the lock file, not that the program is open.
    void aFolderThatCannotBeLockedIsHeldByItsFile()
    {
        {
            FixtureFarm f;
            folderlock::setFolderLocksWork(false);
            msg::Script answers;
            QVERIFY(startup::prepareFolders());
            const childproc::Ended second = childproc::run("start", {f.root()});
            QCOMPARE(second.code, 3);
            QCOMPARE(second.out, alreadyOpen(f.root(), Held::Root));
            folderlock::releaseAll();
        }
        FixtureFarm f;
        const QString lock = QDir(f.dataDir()).filePath(folderlock::kName);
        QVERIFY(QDir().mkpath(lock));
        folderlock::setFolderLocksWork(false);
        msg::Script answers;
        QVERIFY(!startup::prepareFolders());
        QCOMPARE(answers.texts().size(), 1);
        const QString text = answers.texts().value(0);
        QVERIFY2(text.startsWith(QStringLiteral("No se pudo asegurar la carpeta %1 para este programa: no se pudo "
                                                "crear ni bloquear el archivo %2 (")
                                     .arg(QDir::cleanPath(f.dataDir()), lock)),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("ya está abierto")));
    }
};

TIRSAL_TEST_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
