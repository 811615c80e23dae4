// The checks that keep a cut posting from acting where it never wrote, each
// met where a farmer meets it: a sow's or a boar's file removed on a disk
// that is away at the start; a posting left pending while the program runs,
// its lots' disk pulled out before the next posting; a file held back by
// the start, attached by a window's work; links among the lots to
// elsewhere; and a disk mounted straight on the lots' folder, away at the
// start.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/mount.h>

#include "childproc.h"
#include "fileops.h"
#include "herdfarm.h"
#include "killed.h"
#include "linkedfarm.h"
#include "pesaje.h"
#include "removal.h"
#include "startagain.h"

using namespace farmkills;
using namespace startagain;

namespace {

const QString kFinished = "Se terminó la operación que quedó interrumpida";

// Lots 2 and 3, and the transfer of both animals of lot 3 into lot 2, which
// empties lot 3 and archives it into "borrados".
void transferLots(FixtureFarm& f)
{
    f.addLot(2, kStart, 1);
    f.addAnimal(2, "1", kStart, 30, 50);
    f.addLot(3, kStart, 2);
    f.addAnimal(3, "7", kStart, 25, 40);
    f.addAnimal(3, "8", kStart, 26, 40);
}
transferencia::Resultado transfer(const QString& dir)
{
    msg::Script quiet;
    return transferencia::transfiere(dir, {"3", "2", QDate(2024, 3, 11), {{"7", "7"}, {"8", "8"}}});
}

// A posting of the program's own: a client added to the farm's file.
void addClient(const QString& dir, const QString& name)
{
    posting::postToFiles(dir, {{dir + "actual.mdb", [&](db::Connection& c, const QString& alias) {
                                    c.write(QStringLiteral("INSERT INTO %1.clientes (Nombre) VALUES (?)")
                                                .arg(c.schema(alias)),
                                            {name});
                                }}});
}

// A file system mounted on a folder, unmounted when the guard ends.
class Mounted {
public:
    // A new tmpfs; made() is false where the system lets no test mount.
    explicit Mounted(const QString& on) : on_(QFile::encodeName(on))
    {
        made_ = ::mount("tmpfs", on_.constData(), "tmpfs", 0, nullptr) == 0;
    }
    // The folder `from` mounted on `on` too (a bind mount).
    Mounted(const QString& from, const QString& on) : on_(QFile::encodeName(on))
    {
        made_ = ::mount(QFile::encodeName(from).constData(), on_.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~Mounted() { unmount(); }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool made() const { return made_; }
    bool unmount()
    {
        if (made_ && ::umount2(on_.constData(), MNT_DETACH) == 0)
            made_ = false;
        return !made_;
    }

private:
    QByteArray on_;
    bool made_ = false;
};

}  // namespace

class TstRecoveryGuards : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        folderlock::releaseAll();
        db::allowWrites();
    }

    // A sow's or a boar's removal killed after its commit, her or his file
    // on a disk kept behind a link: that disk away at the start, or an
    // empty folder in its place, the start removes nothing there, touches
    // no file and opens the farm for reading only, naming the folder; with
    // the disk back the file goes.
    void aRemovalWaitsForItsHerdFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("change");
        for (const char* folder : {"cerdas", "verracos"})
            for (const char* change : {"away", "empty"})
                QTest::addRow("%s %s", folder, change) << folder << change;
    }
    void aRemovalWaitsForItsHerdFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, change);
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        registeredHerd(f);
        f.keepElsewhere(folder, elsewhere.filePath(folder));
        const bool sow = folder == "cerdas";
        const QString file = f.path(folder + (sow ? "/12.5.mdb" : "/3.7.mdb"));
        QVERIFY(QFile::exists(file));
        const QString dir = f.dataDir();
        killAt([&] { sow ? herd::removeSow(dir, "12.5") : herd::removeBoar(dir, "3.7"); }, "commit:done");

        const QString disk = elsewhere.filePath(folder);
        QVERIFY(QDir().rename(disk, disk + ".fuera"));
        if (change == "empty")
            QVERIFY(QDir().mkdir(disk));
        const QStringList folders{f.dataDir(), elsewhere.path()};
        const QString files = everyFile(folders);
        const Started s = start(f);
        QVERIFY2(!s.writable && s.told.contains(f.dataDir() + folder) &&
                     s.told.contains("no se tocó ningún archivo"),
                 qPrintable(s.told));
        QCOMPARE(everyFile(folders), files);

        if (change == "empty")
            QVERIFY(QDir().rmdir(disk));
        QVERIFY(QDir().rename(disk + ".fuera", disk));
        const Started back = start(f);
        QVERIFY2(back.told.startsWith(kFinished), qPrintable(back.told));
        QVERIFY(back.writable);
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
    }

    // A transfer whose step after the commit failed while the program runs
    // (lot 3 archived but not removed): its journal is left for the next
    // posting. The lots' disk pulled out meanwhile, the next posting
    // refuses to go on, names the folder and touches nothing; the disk
    // back, the next posting finishes the transfer first.
    void aPendingPostingWaitsForItsFolderWhileTheProgramRuns()
    {
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        transferLots(f);
        f.keepElsewhere("Lotes", elsewhere.filePath("Lotes"));
        posting::setHook([](const QString& at) {
            if (at == "archive:after")
                throw Failure("No se pudo borrar el archivo.");
        });
        const transferencia::Resultado r = transfer(f.dataDir());
        posting::setHook({});
        QVERIFY(!r.booked.whole());
        QVERIFY(QFile::exists(posting::journalPath(f.dataDir())));
        QVERIFY(QFile::exists(f.lotPath(3)));

        const QString disk = elsewhere.filePath("Lotes");
        QVERIFY(QDir().rename(disk, disk + ".fuera"));
        const QStringList folders{f.dataDir(), elsewhere.path()};
        const QString files = everyFile(folders);
        const QString refusal = told([&] { addClient(f.dataDir(), "Granja Norte"); });
        QVERIFY2(refusal.startsWith("No se pudo terminar lo que quedó pendiente") &&
                     refusal.contains(f.dataDir() + "Lotes") && refusal.contains("no se tocó ningún archivo"),
                 qPrintable(refusal));
        QCOMPARE(everyFile(folders), files);

        QVERIFY(QDir().rename(disk + ".fuera", disk));
        addClient(f.dataDir(), "Granja Norte");
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM clientes WHERE Nombre = 'Granja Norte'").toInt(), 1);
        QVERIFY(!QFile::exists(f.lotPath(3)));
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(QDir(f.dataDir() + "borrados").entryList(QDir::Files).size(), 1);
    }

    // A lot held back by the start (half of a write over several files it
    // could not settle), its transaction cut short still in its rollback
    // journal: the weighing, which attaches the lot to its working file, is
    // refused with the start's reason, and neither the lot nor its journal
    // is opened (opening it would roll it back alone).
    void aHeldFileAttachedIsNotOpened()
    {
        FixtureFarm f;
        const QString lot = f.addLot(12, kStart, 2);
        f.addAnimal(12, "1", kStart, 30, 50);
        killed::leaveHotJournal(lot);
        const QString files = everyFile({f.dataDir() + "Lotes"});
        QVERIFY(files.contains("12.mdb-journal"));
        const QString why = "La carpeta de los lotes no está en su lugar.";
        db::refuseOpening({lot}, why);
        const QString refusal = told([&] { pesos::preparaPesaje(f.dataDir(), lot); });
        QVERIFY2(refusal.contains(lot) && refusal.endsWith(why), qPrintable(refusal));
        QCOMPARE(everyFile({f.dataDir() + "Lotes"}), files);
    }

    // The start looks for transactions cut short in the farm's own folders,
    // the lots kept on another disk behind their link included; never
    // through a link among the lots, or in the data folder, to elsewhere:
    // another farm's lot there keeps its own cut transaction as it is.
    void theStartWalksOnlyTheFarmsOwnLinks_data()
    {
        QTest::addColumn<QString>("link");  // under the data folder, to the other folder
        QTest::addColumn<bool>("own");      // the farm's own lots behind it
        QTest::newRow("the lots kept elsewhere") << "Lotes" << true;
        QTest::newRow("a link among the lots to another farm's lots") << "Lotes/granjaB" << false;
        QTest::newRow("a link in the data folder to another farm's lots") << "atajo" << false;
    }
    void theStartWalksOnlyTheFarmsOwnLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, own);
        const ReleaseLocks release;
        FixtureFarm other;
        const QString otherLot = other.addLot(7, kStart, 1);
        other.addAnimal(7, "1", kStart, 30, 50);
        const QString others = QDir(other.dataDir() + "Lotes").absolutePath();

        FixtureFarm f;
        const QString lot = f.addLot(12, kStart, 1);
        f.addAnimal(12, "1", kStart, 30, 50);
        if (own) {
            // The other folder is this farm's lots' disk.
            QVERIFY(QFile::remove(otherLot));
            QVERIFY(QFile::rename(lot, others + "/12.mdb"));
            QVERIFY(QDir(f.dataDir() + "Lotes").removeRecursively());
        }
        QVERIFY(QFile::link(others, f.dataDir() + link));
        const QString cut = own ? lot : otherLot;
        const QString before = everyFile({others});
        killed::leaveHotJournal(cut);
        QVERIFY(QFile::exists(cut + "-journal"));
        const QString hot = everyFile({others});

        const Started s = start(f);
        QVERIFY2(s.writable, qPrintable(s.told));
        if (own) {
            QVERIFY(!QFile::exists(cut + "-journal"));
            QCOMPARE(everyFile({others}), before);
        } else {
            QCOMPARE(everyFile({others}), hot);
        }
    }

    // The lots' folder is a disk mounted straight on it, with no link: the
    // disk away at the start leaves its empty mount point. A transfer killed
    // after its commit waits, touching nothing, until the disk is mounted
    // again. Only where the system lets the test mount a file system.
    void aDiskMountedOnTheLotsAwayAtTheStart()
    {
        FixtureFarm f;
        QTemporaryDir disk;
        const ReleaseLocks release;
        Mounted tmpfs(disk.path());
        if (!tmpfs.made())
            QSKIP("the system lets no test mount a file system here");
        transferLots(f);
        const QString lots = f.dataDir() + "Lotes";
        for (const QString& name : QDir(lots).entryList(QDir::Files))
            QVERIFY(QFile::rename(lots + "/" + name, disk.path() + "/" + name) ||
                    (QFile::copy(lots + "/" + name, disk.path() + "/" + name) && QFile::remove(lots + "/" + name)));
        auto mounted = std::make_unique<Mounted>(disk.path(), lots);
        QVERIFY(mounted->made());
        QVERIFY(QFile::exists(f.lotPath(3)));
        killAt([&] { transfer(f.dataDir()); }, "commit:done");

        QVERIFY(mounted->unmount());  // the disk away: its empty mount point
        QCOMPARE(QDir(lots).entryList(QDir::Files), QStringList());
        const QStringList folders{f.dataDir(), disk.path()};
        const QString files = everyFile(folders);
        const Started s = start(f);
        QVERIFY2(!s.writable && s.told.contains(lots) && s.told.contains("no se tocó ningún archivo"),
                 qPrintable(s.told));
        QCOMPARE(everyFile(folders), files);

        mounted = std::make_unique<Mounted>(disk.path(), lots);
        QVERIFY(mounted->made());
        const Started back = start(f);
        QVERIFY2(back.told.startsWith(kFinished), qPrintable(back.told));
        QVERIFY(!QFile::exists(f.lotPath(3)));
        QCOMPARE(QDir(f.dataDir() + "borrados").entryList(QDir::Files).size(), 1);
        mounted.reset();
    }
};

TIRSAL_TEST_MAIN(TstRecoveryGuards)
#include "tst_recovery_guards.moc"
