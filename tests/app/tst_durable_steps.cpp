// What a posting puts on the disk, and in what order, so that a power cut
// or a kill never leaves a lot gone without its archive, nor a journal whose
// folders no mark tells: each copy synced and named before its folder is
// synced once for all the copies of a step, and only then a lot removed;
// the removals and the journal's own removal synced; the journal gone before
// the marks. Also: a mark whose writing a kill cut short, and folders beside
// the farm's own that only look like them.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "childproc.h"
#include "fileops.h"
#include "linkedfarm.h"
#include "startagain.h"

using namespace farmkills;
using namespace startagain;

namespace {

const QString kFinished = "Se terminó la operación que quedó interrumpida";
const QString kUndone = "Se deshizo la operación que quedó interrumpida";

// Lots 2 and 3, and the transfer of both animals of lot 3 into lot 2, which
// empties lot 3 and archives it into "borrados".
std::function<void()> transferFarm(FixtureFarm& f)
{
    f.addLot(2, kStart, 1);
    f.addAnimal(2, "1", kStart, 30, 50);
    f.addLot(3, kStart, 2);
    f.addAnimal(3, "7", kStart, 25, 40);
    f.addAnimal(3, "8", kStart, 26, 40);
    const QString dir = f.dataDir();
    return [dir] {
        msg::Script quiet;
        transferencia::transfiere(dir, {"3", "2", QDate(2024, 3, 11), {{"7", "7"}, {"8", "8"}}});
    };
}

// The files of a folder (hidden ones aside: a copy not yet named).
int filesIn(const QString& folder) { return int(QDir(folder).entryList(QDir::Files).size()); }

// A folder's files copied, hidden ones too: the folder copied whole.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& e : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(e.filePath(), to + "/" + e.fileName()))
            qFatal("cannot copy %s", qPrintable(e.filePath()));
}

// What was on the disk as a file or folder was synced.
struct Synced {
    QString path;
    int lots = 0;      // the sold or emptied lots' files still there
    int archives = 0;  // files in "borrados"
    bool journal = false;
};

// Records each sync with what the folders hold at that moment.
class SyncLog {
public:
    SyncLog(const QStringList& lots, const QString& archive, const QString& journal)
    {
        files::setSyncWatch([=, this](const QString& path) {
            Synced s{QDir::cleanPath(path), 0, filesIn(archive), QFile::exists(journal)};
            for (const QString& l : lots)
                s.lots += QFile::exists(l) ? 1 : 0;
            seen.append(s);
        });
    }
    ~SyncLog() { files::setSyncWatch({}); }
    SyncLog(const SyncLog&) = delete;
    SyncLog& operator=(const SyncLog&) = delete;

    QList<Synced> of(const QString& path) const
    {
        QList<Synced> out;
        for (const Synced& s : seen)
            if (s.path == QDir::cleanPath(path))
                out << s;
        return out;
    }
    QList<Synced> seen;
};

}  // namespace

class TstDurableSteps : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        files::setSyncWatch({});
        folderlock::releaseAll();
        db::allowWrites();
    }

    // A sale of lots 101 to 103 whole, a lot a group: each copy (every file
    // set aside, each lot archived) is synced once under its own name; the
    // copies' folder and the archive folder are each synced once, after
    // all their copies are named and while every lot is there; the lots'
    // folder once, after the lots are gone and before the journal goes;
    // and the data folder last, once the journal is gone.
    void aWholeLotSaleSyncsEachFolderOnceAfterItsCopies()
    {
        FixtureFarm f;
        saleFarm(f, 3, 2);
        const venta::Estado e = stage(f, {101, 102, 103});
        const QString data = QDir::cleanPath(f.dataDir());
        const QStringList lots{f.lotPath(101), f.lotPath(102), f.lotPath(103)};
        SyncLog log(lots, data + "/borrados", posting::journalPath(f.dataDir()));
        {
            msg::Script quiet;
            QVERIFY(!venta::procesa(f.dataDir(), e, 1).rechazo);
        }
        QCOMPARE(filesIn(data + "/borrados"), 3);

        QHash<QString, int> parts;
        for (const Synced& s : log.seen)
            if (s.path.contains(".parte-") && !s.path.contains("/.asiento-en-curso.json.parte-"))
                ++parts[s.path];
        QCOMPARE(parts.size(), 9);  // six files set aside, three lots archived
        for (auto it = parts.cbegin(); it != parts.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));

        QCOMPARE(log.of(data + "/asiento-copias").size(), 1);
        const QList<Synced> archive = log.of(data + "/borrados");
        QCOMPARE(archive.size(), 1);
        QCOMPARE(archive[0].archives, 3);
        QCOMPARE(archive[0].lots, 3);
        const QList<Synced> lotsFolder = log.of(data + "/Lotes");
        QCOMPARE(lotsFolder.size(), 1);
        QCOMPARE(lotsFolder[0].lots, 0);
        QVERIFY(lotsFolder[0].journal);
        QCOMPARE(log.seen.last().path, data);
        QVERIFY(!log.seen.last().journal);
    }

    // A transfer that empties lot 3, the sync of the archive's folder
    // failing after the commit: the lot stays and the journal too. The next
    // start syncs the archive and its folder again while the lot is still
    // there, and only then removes the lot.
    void anArchiveIsSyncedAgainBeforeTheStartRemovesItsLot()
    {
        FixtureFarm f;
        const ReleaseLocks release;
        const auto post = transferFarm(f);
        const QString lot = f.lotPath(3);
        const QString archive = QDir::cleanPath(f.dataDir() + "borrados");
        files::setSyncWatch([&](const QString& path) {
            if (QDir::cleanPath(path) == archive)
                throw Failure("No se pudo guardar en el disco lo escrito en la carpeta " + archive);
        });
        post();
        files::setSyncWatch({});
        QVERIFY(QFile::exists(lot));
        QVERIFY(QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(filesIn(archive), 1);
        const QString target = archive + "/" + QDir(archive).entryList(QDir::Files).first();

        Started s;
        {
            SyncLog log({lot}, archive, posting::journalPath(f.dataDir()));
            s = start(f);
            const QList<Synced> copy = log.of(target);
            QCOMPARE(copy.size(), 1);
            QCOMPARE(copy[0].lots, 1);
            const QList<Synced> folder = log.of(archive);
            QCOMPARE(folder.size(), 1);
            QCOMPARE(folder[0].lots, 1);
        }
        QVERIFY2(s.told.startsWith(kFinished), qPrintable(s.told));
        QVERIFY(!QFile::exists(lot));
        QVERIFY(QFile::exists(target));
    }

    // A transfer with the lots kept on another disk: the journal cannot be
    // removed once the lot is archived (a folder stands in its place, as a
    // kill right after the journal's removal would leave it undone). The
    // posting's mark stays in the lots' folder with the journal, so that
    // the folder copied whole to another disk since is still told for the
    // posting's, and the start finishes it instead of waiting for good.
    void theJournalGoesBeforeTheMarks()
    {
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        const auto post = linkedFarm(f, "transfer", "Lotes", elsewhere.path());
        const QString journal = posting::journalPath(f.dataDir());
        posting::setHook([&](const QString& at) {
            if (at != "archive:removed")
                return;
            QVERIFY(QFile::rename(journal, journal + ".aparte"));
            QVERIFY(QDir().mkpath(journal + "/ocupado"));
        });
        post();
        posting::setHook({});
        QVERIFY(!QFile::exists(f.lotPath(3)));
        QVERIFY(QDir(journal).removeRecursively());
        QVERIFY(QFile::rename(journal + ".aparte", journal));
        const QString disk = elsewhere.filePath("Lotes");
        QVERIFY(QFile::exists(disk + "/.asiento-marca"));

        copyFolder(disk, elsewhere.filePath("otro-disco"));
        QVERIFY(QDir(disk).removeRecursively());
        QVERIFY(QFile::remove(f.dataDir() + "Lotes"));
        QVERIFY(QFile::link(elsewhere.filePath("otro-disco"), f.dataDir() + "Lotes"));
        const Started s = start(f);
        QVERIFY2(s.told.startsWith(kFinished), qPrintable(s.told));
        QVERIFY(s.writable);
        QVERIFY(!QFile::exists(journal));
        QVERIFY(!QFile::exists(elsewhere.filePath("otro-disco/.asiento-marca")));
    }

    // A transfer killed while it writes its mark into the folder kept on
    // another disk: the start drops what the cut writing left there, and
    // only that (a file that only begins alike stays).
    void aMarkCutWhileWrittenIsDroppedAtTheStart_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("the lots") << "Lotes";
        QTest::newRow("the archives") << "borrados";
    }
    void aMarkCutWhileWrittenIsDroppedAtTheStart()
    {
        QFETCH(QString, linked);
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        const auto post = linkedFarm(f, "transfer", linked, elsewhere.path());
        const QString before = farmFiles(f);
        const QString disk = elsewhere.filePath(linked);
        // Killed once the mark's bytes are written, before they take its name.
        files::setSyncWatch([](const QString& path) {
            if (path.contains("/..asiento-marca.parte-"))
                throw posting::Killed{};
        });
        try {
            post();
            QFAIL("the posting was not killed");
        } catch (const posting::Killed&) {
        }
        files::setSyncWatch({});
        const QStringList cut = QDir(disk).entryList({"..asiento-marca.parte-*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(cut.size(), 1);
        const QString alike = disk + "/..asiento-marca.parte-de-otro";
        {
            QFile other(alike);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("otro");
        }
        const Started s = start(f);
        QVERIFY2(s.writable && s.told.isEmpty(), qPrintable(s.told));
        QCOMPARE(QDir(disk).entryList({"..asiento-marca.parte-*"}, QDir::Files | QDir::Hidden),
                 QStringList{"..asiento-marca.parte-de-otro"});
        QVERIFY(QFile::remove(alike));
        QCOMPARE(farmFiles(f), before);
    }

    // A journal that names a lot in a folder beside the farm's own that only
    // looks like it (the lots' folder in another letter case beside it, or
    // a folder beside the data folder whose name begins alike) is not the
    // farm's: the start refuses it and touches nothing. Named in another
    // case with no such folder beside, it is the lots' folder.
    void aFolderBesideTheFarmsOwnIsNotIt_data()
    {
        QTest::addColumn<QString>("named");   // under the root, for "Data/Lotes/101.mdb"
        QTest::addColumn<QString>("beside");  // a folder made there with a copy of the lot, or none
        QTest::newRow("the lots in another case beside them") << "Data/lotes/101.mdb" << "Data/lotes";
        QTest::newRow("beside the data folder, named alike") << "Data2/Lotes/101.mdb" << "Data2/Lotes";
        QTest::newRow("beside the lots, named alike") << "Data/Lotes2/101.mdb" << "Data/Lotes2";
        QTest::newRow("the lots in another case, alone") << "Data/LOTES/101.MDB" << "";
    }
    void aFolderBesideTheFarmsOwnIsNotIt()
    {
        QFETCH(QString, named);
        QFETCH(QString, beside);
        const ReleaseLocks release;
        FixtureFarm f;
        saleFarm(f, 3, 2);
        const venta::Estado e = stage(f, {101, 102, 103});
        const QString before = farmFiles(f);
        killAt([&] { QVERIFY(!venta::procesa(f.dataDir(), e, 1).rechazo); }, "group:committed");
        const QString root = QDir(f.root()).absolutePath() + "/";
        if (!beside.isEmpty()) {
            QVERIFY(QDir().mkpath(root + beside));
            QVERIFY(QFile::copy(f.lotPath(101), root + beside + "/101.mdb"));
        }
        {
            QFile j(posting::journalPath(f.dataDir()));
            QVERIFY(j.open(QIODevice::ReadOnly));
            QByteArray text = j.readAll();
            j.close();
            QVERIFY(text.contains((root + "Data/Lotes/101.mdb").toUtf8()));
            text.replace((root + "Data/Lotes/101.mdb").toUtf8(), (root + named).toUtf8());
            QVERIFY(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
            j.write(text);
        }
        if (beside.isEmpty()) {
            const Started s = start(f);
            QVERIFY2(s.told.startsWith(kUndone), qPrintable(s.told));
            QCOMPARE(farmFiles(f), before);
            return;
        }
        QStringList folders{f.dataDir()};
        if (!beside.startsWith("Data/"))
            folders << root + beside;
        const QString files = everyFile(folders);
        const Started s = start(f);
        QVERIFY2(!s.writable && s.told.contains(root + named) && s.told.contains("que no es de esta carpeta de datos"),
                 qPrintable(s.told));
        QCOMPARE(everyFile(folders), files);
    }
};

TIRSAL_TEST_MAIN(TstDurableSteps)
#include "tst_durable_steps.moc"
