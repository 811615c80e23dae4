// SQLite's own commit over several files, cut by a kill inside it, and the
// farm's folders moved or copied before the next start: the farm's root
// renamed, the lots' disk copied whole to another (the old one still
// mounted, or gone), the lots' disk away, an empty folder in its place, or
// the link to it leading to an old copy. The start settles the commit
// whole, wherever its files went, or touches nothing, opens the farm for
// reading only and names the folder until they are back.
#include <QTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

#include "childproc.h"
#include "database.h"
#include "expenses.h"
#include "killed.h"
#include "linkedfarm.h"
#include "lotinputs.h"
#include "paths.h"
#include "posting.h"
#include "startup.h"
#include "testvfs.h"

using namespace farmkills;

namespace {

// How the start's box begins when it finished, or undid, a cut posting.
const QString kFinished = "Se terminó la operación que quedó interrumpida";
const QString kUndone = "Se deshizo la operación que quedó interrumpida";

// The postings: a transfer that empties lot 3 into lot 2 (its lot then
// archived: a journal of the program's), the transfer of one animal and an
// expense spread over every lot (one transaction, no journal of the
// program's; the expense's super-journal beside a lot), and a whole-lot
// sale, a lot a group.
void farmFor(FixtureFarm& f, const QString& posting)
{
    if (posting == "sale" || posting == "expense") {
        saleFarm(f, 3, 2);
        return;
    }
    f.addLot(2, kStart, 1);
    f.addAnimal(2, "1", kStart, 30, 50);
    f.addLot(3, kStart, 2);
    f.addAnimal(3, "7", kStart, 25, 40);
    f.addAnimal(3, "8", kStart, 26, 40);
}

// The arguments a child needs to post: the sale's staged invoice.
QStringList postingArgs(FixtureFarm& f, const QString& posting)
{
    if (posting != "sale")
        return {};
    const venta::Estado e = stage(f, {101, 102, 103});
    return {e.numero, e.fecha, e.cliente, e.dias, e.kilos, e.total, e.costo};
}

void post(const QString& dir, const QString& posting, const QStringList& a)
{
    setCamino(dir);
    if (posting == "transfer") {
        transferencia::transfiere(dir, {"3", "2", QDate(2024, 3, 11), {{"7", "7"}, {"8", "8"}}});
    } else if (posting == "transfer one") {
        transferencia::transfiere(dir, {"3", "2", QDate(2024, 3, 11), {{"7", "7"}}});
    } else if (posting == "expense") {
        const supplies::Outcome o =
            supplies::spreadExpense(dir, {"Vacunas", "6", "10", "11/03/2024"}, supplies::Split::Equal);
        if (!o.ok())
            qFatal("the expense was refused");
    } else {
        venta::Estado e;
        e.numero = a.value(0);
        e.fecha = a.value(1);
        e.cliente = a.value(2);
        e.contado = false;
        e.dias = a.value(3);
        e.tabla = true;
        e.kilos = a.value(4);
        e.total = a.value(5);
        e.costo = a.value(6);
        msg::Script quiet;
        if (venta::procesa(dir, e, 1).rechazo)
            qFatal("the sale was refused");
    }
}

// Runs a posting and, with an instant, is killed inside SQLite's commit
// over several files: at the sync of its first data file (that file
// written, the others not), at the sync of a lot's file that is not its
// first (the files before it written), or as its super-journal is about to
// go (every file written, every rollback journal hot).
const childproc::Named postCut("post-cut-in-commit", [](const QStringList& a) {
    const QString dir = a.value(0);
    const QString posting = a.value(1);
    const QString instant = a.value(2);
    testvfs::install();
    bool inCommit = false;
    int dataSyncs = 0;
    testvfs::setSyncHook([&](const QString& path) {
        if (path.contains("-mj")) {
            inCommit = true;
            return;
        }
        if (!inCommit || path.endsWith("-journal"))
            return;
        ++dataSyncs;
        if ((instant == "first file's sync" && dataSyncs == 1) ||
            (instant == "a lot's sync" && dataSyncs > 1 && path.contains("/Lotes/")))
            ::kill(::getpid(), SIGKILL);
    });
    testvfs::setDeleteHook([&](const QString& path, bool done) {
        if (instant == "super-journal's deletion" && !done && path.contains("-mj"))
            ::kill(::getpid(), SIGKILL);
    });
    post(dir, posting, a.mid(3));
    return 0;
});

// What a start tells, and whether it opened the farm for writing.
struct Started {
    QString told;
    bool writable = false;
};
Started start(const QString& dataDir)
{
    folderlock::releaseAll();
    msg::Script answers;
    if (!startup::prepareFolders())
        qFatal("the start ended");
    const Started s{answers.texts().join("\n"), db::writeRefusal(paths::join(dataDir, "actual.mdb")).isEmpty()};
    folderlock::releaseAll();
    return s;
}

// Every file under the folders, its name and its bytes (the start's lock
// file aside): nothing is opened as a database, so a hot journal stays hot.
QString everyFile(const QStringList& folders)
{
    QStringList out;
    for (const QString& folder : folders) {
        QStringList names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        names.sort();
        for (const QString& n : names) {
            if (n.endsWith("/" + folderlock::kName))
                continue;
            QFile file(n);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(n));
            out << n + " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
    }
    return out.join("\n");
}

// The farm as its files hold it, read file by file (the settings and the
// lock aside): two farms holding the same read the same, wherever their
// folders lie.
QString farmState(const QString& dataDir, const QStringList& places)
{
    QStringList names;
    QDirIterator it(dataDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        names << it.next();
    names.sort();
    QStringList out;
    for (const QString& n : names) {
        const QString name = QDir(dataDir).relativeFilePath(n);
        if (name == folderlock::kName || name == "configuracion.mdb")
            continue;
        out << name;
        if (n.endsWith(".mdb"))
            out << lotinputs::dump(n);
    }
    QString state = out.join("\n");
    for (const QString& p : places)
        state.replace(p, "<farm>");
    return state;
}

// The lot index's head counts and each lot's active animals, as its file holds them.
QString heads(const QString& dataDir)
{
    QStringList out;
    db::Connection index(paths::join(dataDir, "actual.mdb"));
    for (const QSqlRecord& r : index.rows("SELECT Codigo, NumeroCerdos FROM Lotesb WHERE Activo <> 0 ORDER BY Codigo")) {
        const QString lot = paths::join(dataDir, "Lotes/" + r.value(0).toString() + ".mdb");
        const QString animals =
            QFile::exists(lot)
                ? db::Connection(lot).value("SELECT count(*) FROM Animales WHERE Activo <> 0").toString()
                : QString("no file");
        out << r.value(0).toString() + ": " + r.value(1).toString() + "/" + animals;
    }
    return out.join(", ");
}

// A folder's files copied, as a disk copied whole (its hidden files too).
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& e : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(e.filePath(), to + "/" + e.fileName()))
            qFatal("cannot copy %s", qPrintable(e.filePath()));
}

// The lines one text has and the other lacks, to tell how two states differ.
QString differing(const QString& a, const QString& b)
{
    const QStringList as = a.split(u'\n'), bs = b.split(u'\n');
    QStringList out;
    for (const QString& l : as)
        if (!bs.contains(l))
            out << "- " + l;
    for (const QString& l : bs)
        if (!as.contains(l))
            out << "+ " + l;
    return out.join(u'\n');
}

QStringList journalsIn(const QStringList& folders)
{
    QStringList out;
    for (const QString& f : folders)
        out << killed::journalsUnder(f);
    return out;
}

}  // namespace

class TstMovedCommits : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        folderlock::releaseAll();
        db::allowWrites();
    }

    // A posting killed at an instant inside SQLite's commit, and the farm's
    // folders changed before the start: the cases where SQLite alone took
    // the commit as done file by file, or the start waited for good on a
    // journal of a folder the farm no longer uses. The farm is settled whole
    // (it holds all of the posting or none of it, read file by file, the
    // lot index's head counts those of the lots' files, no journal left in
    // its folders, and a later start has nothing to do), or the start
    // waits: every file as it was, the farm for reading only, the lots'
    // folder named, and with the lots back the next start settles it
    // whole.
    void aCutCommitIsSettledWholeWhereverItsFilesWent_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("layout");
        const QString first = "first file's sync", lot = "a lot's sync", super = "super-journal's deletion";
        const QString root = "root renamed", there = "lots copied to another disk, the old one there",
                      gone = "lots copied to another disk, the old one gone", old = "the lots' link to an old copy";
        const QList<std::tuple<QString, QString, QStringList>> rows{
            {"transfer", first, {root}},
            {"transfer", lot, {root, there, gone}},
            {"transfer", super, {there, gone}},
            {"transfer one", first, {root, there}},
            {"transfer one", lot, {root, there, gone, old}},
            {"transfer one", super, {there, gone, old}},
            {"sale", lot, {there}},
            {"sale", super, {there}},
            {"expense", first, {root, there, gone}},
            {"expense", lot, {root, there, gone}},
            {"expense", super, {there}},
        };
        for (const auto& [posting, instant, layouts] : rows)
            for (const QString& layout : layouts)
                QTest::addRow("%s, %s, %s", qPrintable(posting), qPrintable(instant), qPrintable(layout))
                    << posting << instant << layout;
    }
    void aCutCommitIsSettledWholeWhereverItsFilesWent()
    {
        QFETCH(QString, posting);
        QFETCH(QString, instant);
        QFETCH(QString, layout);
        const ReleaseLocks release;
        // The farm before and after the posting, read from a farm it ran on
        // whole (once a posting).
        static QHash<QString, std::pair<QString, QString>> states;
        if (!states.contains(posting)) {
            FixtureFarm twin;
            farmFor(twin, posting);
            const QStringList args = postingArgs(twin, posting);
            const QString was = farmState(twin.dataDir(), {twin.root()});
            QCOMPARE(childproc::run("post-cut-in-commit", QStringList{twin.dataDir(), posting, "none"} + args).code, 0);
            states.insert(posting, {was, farmState(twin.dataDir(), {twin.root()})});
        }
        const auto [before, after] = states.value(posting);
        QVERIFY(before != after);

        FixtureFarm f;
        QTemporaryDir elsewhere;
        farmFor(f, posting);
        const QStringList args = postingArgs(f, posting);
        const bool plain = layout == "root renamed";
        const bool copied = layout.startsWith("lots copied");
        // The lots on a second disk reached through a link; for a copy to
        // another disk the data folder itself is a link to elsewhere too.
        const QString disk = elsewhere.filePath(copied ? "disco1/Lotes" : "Lotes");
        if (!plain) {
            QDir().mkpath(QFileInfo(disk).path());
            f.keepElsewhere("Lotes", disk);
        }
        if (copied) {
            QVERIFY(QDir().rename(f.root() + "/Data", elsewhere.filePath("datos")));
            QVERIFY(QFile::link(elsewhere.filePath("datos"), f.root() + "/Data"));
        }
        const QString old = elsewhere.filePath("copia-vieja");
        if (!plain)
            copyFolder(disk, old);
        QCOMPARE(farmState(f.dataDir(), {f.root()}), before);
        QVERIFY(childproc::run("post-cut-in-commit", QStringList{f.dataDir(), posting, instant} + args).killed);
        const QStringList hot = journalsIn({f.root(), elsewhere.path()});
        QVERIFY2(hot.filter("-mj").size() == 1 || instant == "super-journal's deletion", qPrintable(hot.join(", ")));

        // The folders changed, as the farmer left them before the start.
        QString dataDir = f.dataDir();
        const QString root = f.root();
        const QString moved = root + "-nueva";
        const auto restoreRoot = qScopeGuard([&] {
            folderlock::releaseAll();
            if (QFileInfo::exists(moved))
                QDir().rename(moved, root);
            qputenv("TIRSAL_ROOT", root.toUtf8());
        });
        QString back;  // what puts the lots back in their place
        if (plain) {
            QVERIFY(QDir().rename(root, moved));
            qputenv("TIRSAL_ROOT", moved.toUtf8());
            dataDir = moved + "/Data/";
            db::Connection settings(moved + "/Data/configuracion.mdb");
            settings.write("UPDATE Configuracion SET \"Camino para archivos\" = ?", {dataDir});
        } else if (copied) {
            const QString copy = elsewhere.filePath("disco2/Lotes");
            copyFolder(disk, copy);
            QVERIFY(QFile::remove(dataDir + "Lotes"));
            QVERIFY(QFile::link(copy, dataDir + "Lotes"));
            if (layout.endsWith("gone"))
                QVERIFY(QDir().rename(elsewhere.filePath("disco1"), elsewhere.filePath("disco1-fuera")));
        } else {
            QVERIFY(QDir().rename(disk, disk + ".fuera"));
            if (layout == "an empty folder for the lots")
                QVERIFY(QDir().mkdir(disk));
            if (layout == "the lots' link to an old copy") {
                QVERIFY(QFile::remove(dataDir + "Lotes"));
                QVERIFY(QFile::link(old, dataDir + "Lotes"));
            }
            back = layout;
        }
        const QStringList places{moved, root, elsewhere.path()};
        const QStringList farm{dataDir, elsewhere.path()};

        const QString files = everyFile(farm);
        Started s = start(dataDir);
        if (!s.writable) {
            // It waits: nothing touched, nothing opened, the lots' folder named.
            QVERIFY2(!back.isEmpty(), qPrintable(s.told));
            QVERIFY2(s.told.startsWith("No se pudo terminar ni deshacer ") && s.told.contains(dataDir + "Lotes") &&
                         s.told.contains("Los datos se abren solo para consulta"),
                     qPrintable(s.told));
            const QString now = everyFile(farm);
            QVERIFY2(now == files, qPrintable(differing(files, now)));
        }
        if (!back.isEmpty()) {
            // The lots back in their place: the next start settles the rest.
            if (back == "the lots' link to an old copy") {
                QVERIFY(QFile::remove(dataDir + "Lotes"));
                QVERIFY(QFile::link(disk, dataDir + "Lotes"));
            } else if (back == "an empty folder for the lots") {
                QVERIFY(QDir(disk).removeRecursively());
            }
            QVERIFY(QDir().rename(disk + ".fuera", disk));
            const Started again = start(dataDir);
            QVERIFY2(again.writable, qPrintable(again.told));
            // A start with the lots away that had nothing to settle says
            // that it could not prepare their folder.
            s.told += "\n" + again.told;
        }
        // What the start that settled it says, if anything.
        const QStringList said = s.told.split(u'\n');
        const bool finished = std::any_of(said.begin(), said.end(), [](const QString& l) { return l.startsWith(kFinished); });
        const bool undone = std::any_of(said.begin(), said.end(), [](const QString& l) { return l.startsWith(kUndone); });
        const QString told = finished ? kFinished : undone ? kUndone : QString();
        QVERIFY2(!(finished && undone), qPrintable(s.told));
        QCOMPARE(journalsIn({dataDir, dataDir + "Lotes"}), QStringList());
        const QString state = farmState(dataDir, places);
        QVERIFY2(state == before || state == after, qPrintable(heads(dataDir)));
        if (told == kFinished)
            QCOMPARE(state, after);
        else if (told == kUndone)
            QCOMPARE(state, before);
        // Nothing is left for a later start, whatever the farm's old folders hold.
        const Started later = start(dataDir);
        QVERIFY2(later.writable && later.told.isEmpty(), qPrintable(later.told));
        QCOMPARE(farmState(dataDir, places), state);
    }
};

TIRSAL_TEST_MAIN(TstMovedCommits)
#include "tst_moved_commits.moc"
