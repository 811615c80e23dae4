// A farm whose lots or archives are kept on a second disk, reached through
// a link, meets a kill, and the next start finds that disk away, an empty
// folder where it is mounted, or another folder in its place: the start
// finishes or undoes the cut posting only in the folders it wrote in, and
// otherwise touches nothing, opens the farm for reading only and names the
// folder; with the folder back, the next start settles the posting whole.
// So too when the folder in its place holds older files than the posting
// left there (an older image of the disk, or a copy taken while the posting
// ran). Also: SQLite's own commit over several files cut short, an archive's name
// taken at the restart, and journals that name files outside the farm's own
// folders.
#include <QTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

#include "childproc.h"
#include "database.h"
#include "fileops.h"
#include "killed.h"
#include "linkedfarm.h"
#include "startagain.h"
#include "posting.h"
#include "startup.h"
#include "testvfs.h"

using namespace farmkills;

namespace {

// The kill, the start and the reading of every file, shared with the other
// tests of a cut posting.
using startagain::everyFile;
using startagain::killAt;
using startagain::killWhen;
using startagain::start;
using startagain::Started;

// A posting killed at its k-th instant (counted from 0).
void killAt(const std::function<void()>& post, int k)
{
    int calls = 0;
    killWhen(post, [&](const QString&) { return calls++ == k; });
}

// The plain files left by a copy a kill cut short, under a folder.
QStringList partsUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, {"*.parte-*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QJsonObject readJournal(const QString& dataDir)
{
    QFile f(posting::journalPath(dataDir));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no journal");
    return QJsonDocument::fromJson(f.readAll()).object();
}

void writeJournal(const QString& dataDir, const QJsonObject& o)
{
    QFile f(posting::journalPath(dataDir));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the journal");
    f.write(QJsonDocument(o).toJson());
}

// The journal's text with every name that begins with `from` begun with `to`.
void renameInJournal(const QString& dataDir, const QString& from, const QString& to)
{
    QFile f(posting::journalPath(dataDir));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no journal");
    QByteArray text = f.readAll();
    f.close();
    text.replace(QJsonDocument(QJsonArray{from}).toJson(QJsonDocument::Compact).mid(2).chopped(2),
                 QJsonDocument(QJsonArray{to}).toJson(QJsonDocument::Compact).mid(2).chopped(2));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the journal");
    f.write(text);
}

// A folder's files copied, as an old copy of the lots a farmer keeps.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& e : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(e.filePath(), to + "/" + e.fileName()))
            qFatal("cannot copy %s", qPrintable(e.filePath()));
}

// A transfer with "Lotes" kept elsewhere, killed as SQLite is about to
// delete its commit's super-journal: every file written, every rollback
// journal hot.
const childproc::Named transferCutInCommit("transfer-cut-in-commit", [](const QStringList& a) {
    testvfs::install();
    testvfs::setDeleteHook([](const QString& path, bool done) {
        if (!done && path.contains("-mj"))
            ::kill(::getpid(), SIGKILL);
    });
    setCamino(a.value(0));
    transferencia::transfiere(a.value(0), {"3", "2", QDate(2024, 3, 11), {{"7", "7"}, {"8", "8"}}});
    return 0;
});

// A write over the lot index and lot 3 in one transaction, with no step on
// whole files (so no journal of the program's), killed as SQLite is about
// to delete its commit's super-journal.
const childproc::Named twoFilesCutInCommit("two-files-cut-in-commit", [](const QStringList& a) {
    testvfs::install();
    testvfs::setDeleteHook([](const QString& path, bool done) {
        if (!done && path.contains("-mj"))
            ::kill(::getpid(), SIGKILL);
    });
    posting::Posting p(a.value(0), a.value(0) + "actual.mdb");
    const QString lot = p.attach(a.value(1));
    p.db().write("UPDATE Lotesb SET NumeroCerdos = ?", {99});
    p.db().write(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (?)").arg(p.db().schema(lot)), {7});
    p.commit();
    return 0;
});

// A folder's files moved into another, the folder itself kept (its device
// and inode): the files of a disk taken out of it, or put back.
void moveFiles(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& e : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        if (!QDir().rename(e.filePath(), to + "/" + e.fileName()))
            qFatal("cannot move %s", qPrintable(e.filePath()));
}

// everyFile()'s lines less those of files of a kind.
QString without(const QString& files, const QString& kind)
{
    QStringList lines = files.split(u'\n');
    lines.removeIf([&](const QString& l) { return l.section(u' ', 0, -2).contains(QRegularExpression(kind)); });
    return lines.join(u'\n');
}
// ... less that of a folder's mark.
QString withoutMark(const QString& files) { return without(files, "/\\.asiento-marca$"); }
// ... less SQLite's rollback journals.
QString withoutRollbackJournals(const QString& files) { return without(files, "-journal$"); }

// A farm with "Lotes" on a second disk behind a link and a posting over its
// lots: the sale of lot 2 whole in one transaction (the transfer's farm:
// lot 2 of one animal, lot 3 of two), the transfer of lot 3's animals into
// lot 2, or the sale of lots 101 to 103 whole, a lot a group.
std::function<void()> lotsPosting(FixtureFarm& f, const QString& posting, const QString& elsewhere)
{
    if (posting == "sale in groups")
        return linkedFarm(f, "sale", "Lotes", elsewhere);
    const auto transfer = linkedFarm(f, "transfer", "Lotes", elsewhere);
    if (posting == "transfer")
        return transfer;
    f.exec("actual.mdb", "UPDATE precios SET \"50a\" = 2");
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    const venta::Estado e = stage(f, {2});
    const QString dir = f.dataDir();
    return [dir, e] {
        msg::Script quiet;
        QVERIFY(!venta::procesa(dir, e).rechazo);
    };
}

// An expense booked in each lot: what makes an image of the lots' disk taken
// before it older than the lots.
void bookExpenses(FixtureFarm& f, const QString& lots)
{
    for (const QFileInfo& e : QDir(lots).entryInfoList({"*.mdb"}, QDir::Files))
        f.exec(e.filePath(), "INSERT INTO OtrosGastos (Valor) VALUES (7)");
}

}  // namespace

class TstRecoveryPlaces : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        folderlock::releaseAll();
        db::allowWrites();
    }

    // A transfer, a whole-lot sale and a lot's deletion, with "Lotes" or
    // "borrados" on a second disk, killed at every instant; at the next
    // start that disk is away, an empty folder stands where it is mounted,
    // or the link leads to an old copy of the folder. Found again under
    // another inode with all the posting left in it (a FAT disk or a network
    // share remounted, or the disk copied whole), it is the posting's. The start either
    // settles the posting without that folder (it had nothing to do there)
    // or touches nothing: every file of the farm, of the folder's own disk
    // and of the folder in its place reads as before, the journal and the
    // copies stay, the farm is read only and the folder is named. With the
    // folder back, the start settles it whole: the farm holds all of the
    // posting or none of it, read file by file, and no journal, copy or part
    // is left on either disk.
    void aCutPostingWaitsForItsFolder_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("change");
        for (const char* posting : {"transfer", "sale", "archive"})
            for (const char* linked : {"Lotes", "borrados"})
                for (const char* change : {"away", "empty", "other", "moved"})
                    QTest::addRow("%s, %s %s", posting, linked, change) << posting << linked << change;
    }
    void aCutPostingWaitsForItsFolder()
    {
        QFETCH(QString, posting);
        QFETCH(QString, linked);
        QFETCH(QString, change);
        const auto state = [](FixtureFarm& f, const QTemporaryDir& elsewhere) {
            return farmFiles(f).replace(elsewhere.path(), "<elsewhere>");
        };
        QString before, after;
        int instants = 0;
        {
            FixtureFarm f;
            QTemporaryDir elsewhere;
            const auto post = linkedFarm(f, posting, linked, elsewhere.path());
            before = state(f, elsewhere);
            posting::setHook([&](const QString&) { ++instants; });
            post();
            posting::setHook({});
            after = state(f, elsewhere);
        }
        QVERIFY(before != after);
        int waited = 0;
        for (int k = 0; k < instants; ++k) {
            const QString what = QStringLiteral("killed at instant %1").arg(k);
            FixtureFarm f;
            QTemporaryDir elsewhere;
            const ReleaseLocks release;
            const auto post = linkedFarm(f, posting, linked, elsewhere.path());
            const QString disk = elsewhere.filePath(linked);
            const QString old = elsewhere.filePath("copia-vieja");
            copyFolder(disk, old);
            killAt(post, k);
            QVERIFY2(QFile::exists(posting::journalPath(f.dataDir())), qPrintable(what));

            QVERIFY(QDir().rename(disk, disk + ".fuera"));
            if (change == "empty")
                QVERIFY(QDir().mkdir(disk));
            else if (change == "other")
                QVERIFY(QDir().rename(old, disk));
            else if (change == "moved")
                copyFolder(disk + ".fuera", disk);  // everything the posting left, under another inode
            // The start reads whether the commit went through in the lot
            // index, which rolls back its own transaction cut short, as any
            // read of it does: read here first, every other file is compared
            // byte for byte.
            QCOMPARE(killed::integrity(f.path("actual.mdb")), QString("ok"));
            const QStringList folders{f.dataDir(), elsewhere.path()};
            const QString files = everyFile(folders);
            const Started s = start(f);
            const QString kFinished = finishedText(postingWords(posting));
            const QString kUndone = undoneText(postingWords(posting));
            if (s.writable) {
                // Settled without the folder (it had nothing to do there:
                // the files' preparing then names the folder it lacks), or
                // in the folder found again by the posting's mark.
                QVERIFY2(s.told.startsWith(kUndone) || s.told.startsWith(kFinished), qPrintable(what + ": " + s.told));
            } else {
                QVERIFY2(change != "moved", qPrintable(what + ": " + s.told));
                ++waited;
                const QString folder = f.dataDir() + linked;
                QVERIFY2(s.told.startsWith("No se pudo terminar ni deshacer la operación que quedó interrumpida: " +
                                           postingWords(posting) + ".\n") &&
                             s.told.contains("la carpeta " + linked + " de los datos (" + folder + ", un enlace a " +
                                             disk + ")") &&
                             s.told.contains("no se tocó ningún archivo") &&
                             s.told.contains("Los datos se abren solo para consulta"),
                         qPrintable(what + ": " + s.told));
                QCOMPARE(everyFile(folders), files);
            }

            if (change == "moved") {
                QVERIFY(QDir(disk + ".fuera").removeRecursively());  // the copy is the disk now
            } else {
                if (change != "away")
                    QVERIFY(QDir(disk).removeRecursively());
                QVERIFY(QDir().rename(disk + ".fuera", disk));
            }
            const Started back = start(f);
            const QString told = (s.writable ? s.told : back.told).section(u'\n', 0, 0);
            QVERIFY2(s.writable ? back.told.isEmpty() : (told == kUndone || told == kFinished),
                     qPrintable(what + ": " + back.told));
            QVERIFY2(back.writable, qPrintable(what));
            QVERIFY2(state(f, elsewhere) == (told == kFinished ? after : before), qPrintable(what));
            QVERIFY2(!QFile::exists(posting::journalPath(f.dataDir())), qPrintable(what));
            QVERIFY2(!QFileInfo::exists(f.path("asiento-copias")), qPrintable(what));
            QVERIFY2(killed::journalsUnder(f.root()).isEmpty() && killed::journalsUnder(elsewhere.path()).isEmpty(),
                     qPrintable(what));
            QVERIFY2(partsUnder(f.root()).isEmpty() && partsUnder(elsewhere.path()).isEmpty(), qPrintable(what));
        }
        // Past its commit every posting has its folder's file to archive;
        // the folder found by its mark never waits.
        QVERIFY2(change == "moved" ? waited == 0 : waited > 0, qPrintable(QString::number(instants)));
    }

    // A posting over lots kept on a second disk, killed right after its
    // commit or just before it; at the next start the lots' disk holds other
    // files than those the posting left: an image of the disk restored in
    // its place, older than the posting (the same folder, no mark: its lots
    // without their last expense), or a copy of the disk taken as the posting
    // began (its mark in it) that the link now leads to. The start acts on
    // no such file and takes none as holding the commit: past the commit it
    // waits, touching nothing, for reading only, and names the file; before
    // it, it waits so too, or undoes the posting leaving the lots' files as
    // they are. With the right disk back the posting is settled whole: the
    // farm, read file by file, holds all of it or none.
    void aFolderHoldingOtherFilesWaits_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("committed");
        for (const char* posting : {"sale", "transfer"})
            for (const char* image : {"older image", "copy taken while posting"})
                for (const bool committed : {true, false})
                    QTest::addRow("%s, %s, killed %s its commit", posting, image, committed ? "after" : "before")
                        << posting << image << committed;
        // A sale a lot a group: past its commit its groups' notes tell what
        // each lot holds.
        QTest::newRow("sale in groups, older image, killed after its commit")
            << "sale in groups" << "older image" << true;
        QTest::newRow("sale in groups, older image, killed before its commit")
            << "sale in groups" << "older image" << false;
        QTest::newRow("sale in groups, copy taken while posting, killed after its commit")
            << "sale in groups" << "copy taken while posting" << true;
    }
    void aFolderHoldingOtherFilesWaits()
    {
        QFETCH(QString, posting);
        QFETCH(QString, image);
        QFETCH(bool, committed);
        const bool grouped = posting == "sale in groups";
        const QString words = postingWords(posting == "transfer" ? "transfer" : "sale");
        const QString kFinished = finishedText(words);
        const QString kUndone = undoneText(words);
        const QString killAt = committed ? (grouped ? "commit:journal" : "commit:done")
                                         : (grouped ? "group:committed" : "commit:journal");
        const auto state = [](FixtureFarm& f, const QTemporaryDir& elsewhere) {
            return farmFiles(f).replace(elsewhere.path(), "<elsewhere>");
        };
        QString before, after;
        {
            FixtureFarm f;
            QTemporaryDir elsewhere;
            const ReleaseLocks release;
            const auto post = lotsPosting(f, posting, elsewhere.path());
            bookExpenses(f, elsewhere.filePath("Lotes"));
            before = state(f, elsewhere);
            post();
            after = state(f, elsewhere);
        }
        QVERIFY(before != after);

        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        const auto post = lotsPosting(f, posting, elsewhere.path());
        const QString disk = elsewhere.filePath("Lotes");
        const QString copy = elsewhere.filePath("copia");
        if (image == "older image")
            copyFolder(disk, copy);
        bookExpenses(f, disk);
        QVERIFY(state(f, elsewhere) == before);
        posting::setHook([&](const QString& at) {
            if (image != "older image" && !QFileInfo::exists(copy))
                copyFolder(disk, copy);
            if (at == killAt)
                throw posting::Killed{};
        });
        try {
            post();
            QFAIL("the posting was not killed");
        } catch (const posting::Killed&) {
        }
        posting::setHook({});
        QVERIFY(QFile::exists(posting::journalPath(f.dataDir())));
        QCOMPARE(QFile::exists(copy + "/.asiento-marca"), image != "older image");

        // The wrong files in the disk's place.
        if (image == "older image") {
            moveFiles(disk, disk + ".bueno");
            moveFiles(copy, disk);
        } else {
            QVERIFY(QFile::remove(f.dataDir() + "Lotes"));
            QVERIFY(QFile::link(copy, f.dataDir() + "Lotes"));
        }
        QCOMPARE(killed::integrity(f.path("actual.mdb")), QString("ok"));  // read as the start reads it first
        const QStringList folders{f.dataDir(), elsewhere.path()};
        const QString files = everyFile(folders);
        const QString lots = image == "older image" ? disk : copy;
        const QString lotsFiles = everyFile({lots});
        // A copy taken while the posting ran holds SQLite's rollback journals
        // of its transaction, which the start rolls back (as any read does)
        // in a folder kept apart before it looks at anything else: every
        // file's bytes stay as they were.
        const auto asRead = [&](const QString& files) {
            return image == "older image" ? files : withoutRollbackJournals(files);
        };
        const Started s = start(f);
        if (s.writable) {
            QVERIFY2(!committed, qPrintable(s.told));
            QCOMPARE(s.told, kUndone);
            // Nothing of the lots was the posting's to undo: their files
            // are as they were, the posting's mark aside.
            QCOMPARE(withoutMark(asRead(everyFile({lots}))), withoutMark(asRead(lotsFiles)));
        } else {
            QVERIFY2(s.told.startsWith("No se pudo terminar ni deshacer la operación que quedó interrumpida: " + words +
                                       ".\n") &&
                         s.told.contains(f.dataDir() + "Lotes/") && s.told.contains("no se tocó ningún archivo") &&
                         s.told.contains("Los datos se abren solo para consulta"),
                     qPrintable(s.told));
            QCOMPARE(asRead(everyFile(folders)), asRead(files));
        }

        // The right disk back.
        if (image == "older image") {
            QDir folder(disk);
            for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
                QVERIFY(folder.remove(name));
            moveFiles(disk + ".bueno", disk);
        } else {
            QVERIFY(QFile::remove(f.dataDir() + "Lotes"));
            QVERIFY(QFile::link(disk, f.dataDir() + "Lotes"));
            QVERIFY(QDir(copy).removeRecursively());
        }
        const Started back = start(f);
        QVERIFY(back.writable);
        if (s.writable)
            QVERIFY2(back.told.isEmpty(), qPrintable(back.told));
        else
            QCOMPARE(back.told, committed ? kFinished : kUndone);
        QVERIFY(state(f, elsewhere) == (committed ? after : before));
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        QVERIFY(!QFileInfo::exists(f.path("asiento-copias")));
        QCOMPARE(killed::journalsUnder(f.root()) + killed::journalsUnder(elsewhere.path()), QStringList());
    }

    // SQLite's own commit of a transfer over the lot index and two lots in
    // "Lotes" kept elsewhere, cut as the super-journal is about to go (each
    // file written, each rollback journal hot). The start rolls every file
    // back, on both disks. With the lots' disk away, or an empty folder in
    // its place, it opens none of them (opening one would roll it back
    // alone, and SQLite would drop the super-journal: the lots, back, would
    // keep their half as committed); the disk back, the next start undoes
    // the transfer whole; so too with an old copy of the lots in their place
    // (no file of the commit's is there). The lots' folder copied whole to
    // another disk is found by the place the posting noted, and rolled back
    // with the rest.
    void aCommitCutInsideSQLiteIsUndoneWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("lots there") << "";
        QTest::newRow("lots away") << "away";
        QTest::newRow("empty folder in their place") << "empty";
        QTest::newRow("an old copy of the lots in their place") << "other";
        QTest::newRow("lots copied whole to another disk") << "moved";
    }
    void aCommitCutInsideSQLiteIsUndoneWhole()
    {
        const QString kUndone = undoneText(postingWords("transfer"));
        QFETCH(QString, change);
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        linkedFarm(f, "transfer", "Lotes", elsewhere.path());
        const QString before = farmFiles(f);
        const QString old = elsewhere.filePath("copia-vieja");
        copyFolder(elsewhere.filePath("Lotes"), old);
        QVERIFY(childproc::run("transfer-cut-in-commit", {f.dataDir()}).killed);
        const QStringList hot = killed::journalsUnder(f.dataDir()) + killed::journalsUnder(elsewhere.path());
        QVERIFY2(hot.filter("-mj").size() == 1 && hot.filter("Lotes/").size() == 2, qPrintable(hot.join(", ")));

        const QString disk = elsewhere.filePath("Lotes");
        if (change == "moved") {
            // SQLite named the lots' journals where they lay: that folder is
            // gone, the link leads to the copy.
            copyFolder(disk, elsewhere.filePath("otro-disco"));
            QVERIFY(QDir().rename(disk, disk + ".viejo"));
            QVERIFY(QFile::remove(f.dataDir() + "Lotes"));
            QVERIFY(QFile::link(elsewhere.filePath("otro-disco"), f.dataDir() + "Lotes"));
            const Started s = start(f);
            QCOMPARE(s.told, kUndone);
            QVERIFY(QDir(disk + ".viejo").removeRecursively());
            QCOMPARE(killed::journalsUnder(f.root()) + killed::journalsUnder(elsewhere.path()), QStringList());
            QCOMPARE(farmFiles(f), before);
            return;
        }
        if (!change.isEmpty()) {
            QVERIFY(QDir().rename(disk, disk + ".fuera"));
            if (change == "empty")
                QVERIFY(QDir().mkdir(disk));
            else if (change == "other")
                QVERIFY(QDir().rename(old, disk));
            const QString files = everyFile({f.dataDir(), elsewhere.path()});
            const Started s = start(f);
            QVERIFY2(!s.writable && s.told.startsWith("No se pudo terminar ni deshacer ") &&
                         s.told.contains(f.dataDir() + "Lotes"),
                     qPrintable(s.told));
            QCOMPARE(everyFile({f.dataDir(), elsewhere.path()}), files);
            // Not even read while the program runs.
            const QString refusal = told([&] { db::Connection c(f.path("actual.mdb")); });
            QVERIFY2(refusal.contains("quedó a medias"), qPrintable(refusal));
            QCOMPARE(everyFile({f.dataDir(), elsewhere.path()}), files);
            if (change == "empty" || change == "other")
                QVERIFY(QDir(disk).removeRecursively());
            QVERIFY(QDir().rename(disk + ".fuera", disk));
        }
        const Started s = start(f);
        QCOMPARE(s.told, kUndone);
        QVERIFY(s.writable);
        QCOMPARE(killed::journalsUnder(f.root()) + killed::journalsUnder(elsewhere.path()), QStringList());
        QCOMPARE(farmFiles(f), before);
    }

    // The same cut inside SQLite's commit, of a write with no journal of the
    // program's, and the lots' folder copied whole to another disk since:
    // SQLite's journals of the lots are not where it named them, and they
    // are rolled back before the lot index, so that SQLite keeps the
    // commit's super-journal until every file of it is rolled back.
    void aCommitWithoutJournalCutInsideSQLiteIsUndoneWhole()
    {
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        linkedFarm(f, "transfer", "Lotes", elsewhere.path());
        const QString before = farmFiles(f);
        QVERIFY(childproc::run("two-files-cut-in-commit", {f.dataDir(), f.lotPath(3)}).killed);
        QCOMPARE(killed::journalsUnder(f.dataDir()).filter("-mj").size(), 1);
        const QString disk = elsewhere.filePath("Lotes");
        copyFolder(disk, elsewhere.filePath("otro-disco"));
        QVERIFY(QDir().rename(disk, disk + ".viejo"));
        QVERIFY(QFile::remove(f.dataDir() + "Lotes"));
        QVERIFY(QFile::link(elsewhere.filePath("otro-disco"), f.dataDir() + "Lotes"));
        const Started s = start(f);
        QVERIFY2(s.writable && s.told.isEmpty(), qPrintable(s.told));
        QVERIFY(QDir(disk + ".viejo").removeRecursively());
        QCOMPARE(killed::journalsUnder(f.root()) + killed::journalsUnder(elsewhere.path()), QStringList());
        QCOMPARE(farmFiles(f), before);
    }

    // A transfer that empties lot 3, killed right after its commit: another
    // file is then put under the archive's name. The start removes no lot
    // whose archive is not its copy: it names the file, keeps the lot's
    // file and the other file as they are, and waits; with the name free,
    // the next start archives the lot.
    void anArchiveNameTakenKeepsTheLot()
    {
        const QString kFinished = finishedText(postingWords("transfer"));
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        const auto post = linkedFarm(f, "transfer", "borrados", elsewhere.path());
        const QString lot = f.lotPath(3);
        killAt(post, "commit:done");
        QFile lotFile(lot);
        QVERIFY(lotFile.open(QIODevice::ReadOnly));
        const QByteArray lotBytes = lotFile.readAll();
        lotFile.close();
        const QString target = readJournal(f.dataDir())["archives"].toArray().at(0)["target"].toString();
        QVERIFY(target.contains("/borrados/LoteElimin3"));
        {
            QFile other(target);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("otro archivo");
        }
        const QString files = everyFile({f.dataDir(), elsewhere.path()});
        const Started s = start(f);
        QVERIFY2(!s.writable && s.told.contains("Ya existe el archivo " + target + ", que no es la copia de " + lot),
                 qPrintable(s.told));
        QCOMPARE(everyFile({f.dataDir(), elsewhere.path()}), files);

        QVERIFY(QFile::remove(target));
        const Started again = start(f);
        QCOMPARE(again.told, kFinished);
        QVERIFY(!QFile::exists(lot));
        QFile archive(target);
        QVERIFY(archive.open(QIODevice::ReadOnly));
        QVERIFY(archive.readAll() == lotBytes);
    }

    // A sale of lots 101 to 103 whole, its groups written and its state
    // noted as committed, killed while it copied a lot into "borrados": the
    // start finishes it and drops the part the kill left.
    void theFinishDropsItsOwnParts()
    {
        const QString kFinished = finishedText(postingWords("sale"));
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const ReleaseLocks release;
        const auto post = linkedFarm(f, "sale", "borrados", elsewhere.path());
        killAt(post, "commit:journal");
        const QString target = readJournal(f.dataDir())["archives"].toArray().at(1)["target"].toString();
        const QString part = QFileInfo(target).absolutePath() + "/." + QFileInfo(target).fileName() + ".parte-Q7x2Zp";
        {
            QFile cut(part);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(QByteArray(300, 'x'));
        }
        QCOMPARE(start(f).told, kFinished);
        QCOMPARE(partsUnder(elsewhere.path()), QStringList());
        QVERIFY(QFile::exists(target));
    }

    // A journal names only files of the farm's own folders, however it is
    // reached: a link among the lots to another farm's data folder, a link
    // in the data folder to the whole disk, or a marker file of another
    // farm's. The start refuses it naming the journal, and the other farm,
    // its own posting cut too, is not touched.
    void aJournalNamesOnlyTheFarmsOwnFiles_data()
    {
        QTest::addColumn<QString>("through");
        QTest::newRow("a link among the lots to another farm") << "Lotes/granjaB";
        QTest::newRow("a link in the data folder to the disk") << "atajo";
        QTest::newRow("another farm's marker file") << "marker";
    }
    void aJournalNamesOnlyTheFarmsOwnFiles()
    {
        QFETCH(QString, through);
        const ReleaseLocks release;
        FixtureFarm other;
        saleFarm(other, 3, 2);
        const venta::Estado e = stage(other, {101, 102, 103});
        killAt([&] { QVERIFY(!venta::procesa(other.dataDir(), e, 1).rechazo); }, "group:committed");
        const QString othersFiles = everyFile({other.root()});
        const QString othersData = QDir(other.dataDir()).absolutePath();

        FixtureFarm f;
        f.addLot(5, kStart, 1);
        const QString data = QDir(f.dataDir()).absolutePath();
        if (through == "marker") {
            const QString dir = f.dataDir();
            killAt([dir] { lots::eliminaLote(dir, "5"); }, "commit:done");
            QJsonObject j = readJournal(f.dataDir());
            j["markerFile"] = other.path("actual.mdb");
            writeJournal(f.dataDir(), j);
        } else {
            QVERIFY(QFile::copy(posting::journalPath(other.dataDir()), posting::journalPath(f.dataDir())));
            if (through == "atajo") {
                QVERIFY(QFile::link("/", data + "/atajo"));
                renameInJournal(f.dataDir(), othersData, data + "/atajo" + othersData);
            } else {
                QVERIFY(QFile::link(othersData, data + "/Lotes/granjaB"));
                renameInJournal(f.dataDir(), othersData, data + "/Lotes/granjaB");
            }
        }
        const QString mine = everyFile({f.dataDir()});
        const Started s = start(f);
        QVERIFY2(!s.writable && s.told.contains(posting::journalPath(f.dataDir())) &&
                     s.told.contains("que no es de esta carpeta de datos"),
                 qPrintable(s.told));
        QCOMPARE(everyFile({other.root()}), othersFiles);
        QCOMPARE(everyFile({f.dataDir()}), mine);
    }

    // A journal of an older build says nothing of its posting in the
    // farmer's words: the start names the files it writes instead, in the
    // box of a posting that waits for its folder and once it settles it.
    void anOlderJournalIsNamedByItsFiles()
    {
        const ReleaseLocks release;
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const auto post = linkedFarm(f, "transfer", "Lotes", elsewhere.path());
        killAt(post, "commit:done");
        QJsonObject j = readJournal(f.dataDir());
        QCOMPARE(j["what"].toString(), postingWords("transfer"));
        j.remove("what");
        writeJournal(f.dataDir(), j);
        const QString disk = elsewhere.filePath("Lotes");
        QVERIFY(QDir().rename(disk, disk + ".fuera"));
        const Started s = start(f);
        QVERIFY2(!s.writable && s.told.startsWith("No se pudo terminar ni deshacer la operación que quedó interrumpida "
                                                  "sobre los archivos actual.mdb y 3.mdb.\nNo está la carpeta Lotes "
                                                  "de los datos (" + f.dataDir() + "Lotes, un enlace a " + disk + ")"),
                 qPrintable(s.told));
        QVERIFY(QDir().rename(disk + ".fuera", disk));
        QCOMPARE(start(f).told, "Se terminó la operación que quedó interrumpida sobre los archivos actual.mdb y 3.mdb.");
        QVERIFY(!QFile::exists(f.lotPath(3)));
    }

    // The farm posted through one path to its folder (a second mount of it,
    // or a link since gone) and started through another: the same folder,
    // the same farm, and its posting is settled.
    void twoPathsToOneFolderAreOneFarm()
    {
        const QString kFinished = finishedText(postingWords("transfer"));
        const ReleaseLocks release;
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const auto post = linkedFarm(f, "transfer", "root", elsewhere.path());
        const QString through = qEnvironmentVariable("TIRSAL_ROOT");
        killAt(post, "commit:done");
        QVERIFY(readJournal(f.dataDir())["markerFile"].toString().startsWith(through + "/Data/"));
        QVERIFY(QFile::remove(through));  // that path is gone; the folder is reached by its own
        QCOMPARE(posting::recover(f.dataDir()), kFinished);
        QVERIFY(!QFile::exists(f.lotPath(3)));
        QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        qputenv("TIRSAL_ROOT", f.root().toUtf8());
    }

    // A journal that names a lot in another letter case than the file on
    // the disk: the copy goes back in the file's place, not beside it.
    void aNameInAnotherCaseIsTheFileOnTheDisk()
    {
        const QString kUndone = undoneText(postingWords("sale"));
        const ReleaseLocks release;
        FixtureFarm f;
        saleFarm(f, 3, 2);
        const venta::Estado e = stage(f, {101, 102, 103});
        const QString before = farmFiles(f);
        killAt([&] { QVERIFY(!venta::procesa(f.dataDir(), e, 1).rechazo); }, "group:committed");
        renameInJournal(f.dataDir(), f.dataDir() + "Lotes/101.mdb", f.dataDir() + "LOTES/101.MDB");
        QCOMPARE(posting::recover(f.dataDir()), kUndone);
        QCOMPARE(farmFiles(f), before);
    }

    // One file held open through a link to its folder and through its own
    // path is held twice: neither copied, moved nor removed.
    void oneFileHeldThroughALinkAndItsOwnPath()
    {
        FixtureFarm f;
        QTemporaryDir elsewhere;
        const QString lot = f.addLot(1, kStart, 1);
        f.keepElsewhere("Lotes", elsewhere.filePath("Lotes"));
        const QString real = elsewhere.filePath("Lotes") + "/" + QFileInfo(lot).fileName();
        db::Connection throughLink(lot);
        db::Connection own(real);
        QCOMPARE(db::holdCount(lot), 2);
        QCOMPARE(db::holdCount(real), 2);
        QVERIFY_THROWS_EXCEPTION(Failure, files::remove(real));
        QVERIFY(QFile::exists(real));
    }

private:
    // What a write is told: its refusal's text, or that it went through.
    static QString told(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const Failure& failure) {
            return failure.text();
        }
        return QStringLiteral("(written)");
    }
};

TIRSAL_TEST_MAIN(TstRecoveryPlaces)
#include "tst_recovery_places.moc"
