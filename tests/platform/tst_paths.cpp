// Path joining, case-insensitive resolution and the refusal of unsafe names.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "fileops.h"
#include "foldernames.h"
#include "paths.h"

namespace {

// QVERIFY2 returns from this helper only: a file that can't be opened fails the running test, but
// the caller goes on to its next line. The folder must be there already, as opening a file makes
// no folders.
void makeFile(const QString& path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

// Waits until the folder's last change is old enough for its names to be
// kept (on a file system whose times keep nanoseconds); false when its
// times are whole seconds, where that would take seconds.
bool settle(const QString& folder)
{
    // A folder that can't be looked at gives false too, so the callers skip in both cases. Zero
    // nanoseconds are read as a file system of whole seconds, even when a fine-grained time just
    // happens to fall there.
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || st.st_mtim.tv_nsec == 0)
        return false;
    // Must stay above the tenth of a second that settledFolders() expects to be enough; 120 ms
    // leaves 20 to spare.
    QThread::msleep(120);
    return true;
}

}  // namespace

// Each test that needs files builds them in a temporary folder of its own, so the order of the
// tests does not matter to them. The count of folder reads belongs to the whole process, though,
// so tests compare it with a value taken earlier, not with a fixed number.
class TstPaths : public QObject {
    Q_OBJECT
private slots:
    void join()
    {
        // The folder ends in a separator and the result still has one slash at the seam;
        // backslashes turn into slashes in both parts.
        QCOMPARE(paths::join(QStringLiteral("C:\\Ovindo\\Data\\"), QStringLiteral("Lotes\\12.mdb")),
                 QStringLiteral("C:/Ovindo/Data/Lotes/12.mdb"));
        // A slash on both sides of the seam makes one, and the second part's leading slash does
        // not make it an absolute path.
        QCOMPARE(paths::join(QStringLiteral("/d/"), QStringLiteral("/x.mdb")), QStringLiteral("/d/x.mdb"));
        // With no folder, no slash is put in front: that would turn a relative path into one from
        // the root.
        QCOMPARE(paths::join(QString(), QStringLiteral("a\\b")), QStringLiteral("a/b"));
    }

    void resolvesWithoutCase()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lotes")));
        QFile f(dir.path() + QStringLiteral("/lotes/12.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString base = dir.path() + u'/';
        QCOMPARE(paths::resolve(base + QStringLiteral("Lotes\\12.mdb")), dir.path() + QStringLiteral("/lotes/12.mdb"));
        QCOMPARE(paths::resolve(base + QStringLiteral("LOTES/12.MDB")), dir.path() + QStringLiteral("/lotes/12.mdb"));
        // A file not there yet keeps its own name in the found folder.
        QCOMPARE(paths::resolve(base + QStringLiteral("Lotes\\99.mdb")), dir.path() + QStringLiteral("/lotes/99.mdb"));
        // The closing slash stays, so the result can still have a file name put right after it.
        QCOMPARE(paths::resolve(base + QStringLiteral("Lotes\\")), dir.path() + QStringLiteral("/lotes/"));
        // Once a folder is not found there is nothing to look the rest up in, so the remainder
        // comes back as asked.
        QCOMPARE(paths::resolve(base + QStringLiteral("Nada/x.mdb")), dir.path() + QStringLiteral("/Nada/x.mdb"));
    }

    // Names found as they are, or as the folder spells them, in a folder
    // just changed (read through) and in one whose names are kept.
    void resolvesEachCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("kept");
        // Every row is entered twice, as "exact, read" and "exact, kept", so both ways of looking
        // up must give the same answer.
        for (const bool kept : {false, true}) {
            const char* how = kept ? "kept" : "read";
            const auto row = [&](const char* name, const QString& asked, const QString& found) {
                QTest::addRow("%s, %s", name, how) << asked << found << kept;
            };
            row("exact", QStringLiteral("lotes/12.mdb"), QStringLiteral("lotes/12.mdb"));
            row("file in other case", QStringLiteral("lotes/12.MDB"), QStringLiteral("lotes/12.mdb"));
            row("folder in other case", QStringLiteral("LOTES/12.mdb"), QStringLiteral("lotes/12.mdb"));
            row("both, backslash", QStringLiteral("Lotes\\12.Mdb"), QStringLiteral("lotes/12.mdb"));
            row("new file in found folder", QStringLiteral("Lotes/99.mdb"), QStringLiteral("lotes/99.mdb"));
            row("folder with slash", QStringLiteral("LOTES/"), QStringLiteral("lotes/"));
            row("missing folder", QStringLiteral("Nada/x.mdb"), QStringLiteral("Nada/x.mdb"));
            row("missing folder, accented name", QStringLiteral("Nada/Ñandú.mdb"), QStringLiteral("Nada/Ñandú.mdb"));
            // Ignoring case must reach past ASCII: Ñ has to match ñ and Ú match ú.
            row("accented, other case", QStringLiteral("borrados/ÑANDÚ.MDB"), QStringLiteral("borrados/ñandú.mdb"));
            // The folder holds abC.mdb and ABC.mdb, and neither is spelled as asked. They differ
            // first at the second letter, where B (0x42) comes before b (0x62), so ABC.mdb is the
            // answer, whatever order the folder lists them in.
            row("two spellings, first in code order", QStringLiteral("borrados/abc.mdb"),
                QStringLiteral("borrados/ABC.mdb"));
            // ABC.mdb would win by code order, but a name spelled just as asked goes before any
            // other match.
            row("one spelling exact beside another", QStringLiteral("borrados/abC.mdb"),
                QStringLiteral("borrados/abC.mdb"));
            // U+212A is the Kelvin sign, which Unicode case folding turns into a plain k; a
            // comparison of ASCII letters alone would miss this file.
            row("sign that folds to a letter", QStringLiteral("borrados/k1.mdb"),
                QStringLiteral("borrados/\u212A1.mdb"));
            // A test for existence that follows links would report this one as not there; what
            // counts is the entry in the folder, not what it leads to.
            row("link to nothing, exact", QStringLiteral("borrados/enlace.mdb"), QStringLiteral("borrados/enlace.mdb"));
            row("link to nothing, other case", QStringLiteral("borrados/ENLACE.mdb"),
                QStringLiteral("borrados/enlace.mdb"));
            // Doble.mdb is a link to nothing and doble.mdb a real file. The exact spelling wins
            // even though only the other one can be opened.
            row("link to nothing beside a file", QStringLiteral("borrados/Doble.mdb"),
                QStringLiteral("borrados/Doble.mdb"));
            row("not there", QStringLiteral("borrados/LoteVend12 31.12.23.mdb"),
                QStringLiteral("borrados/LoteVend12 31.12.23.mdb"));
        }
    }
    void resolvesEachCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QString base = dir.path() + u'/';
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lotes")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("borrados")));
        makeFile(base + QStringLiteral("lotes/12.mdb"));
        // abC.mdb and ABC.mdb, like doble.mdb and the link Doble.mdb below, need a file system
        // that tells case apart; elsewhere they would be one entry.
        for (const char16_t* n : {u"ñandú.mdb", u"abC.mdb", u"ABC.mdb", u"\u212A1.mdb", u"doble.mdb"})
            makeFile(base + QStringLiteral("borrados/") + QString::fromUtf16(n));
        for (const char* n : {"enlace.mdb", "Doble.mdb"})
            QVERIFY(::symlink("/nada/en/ninguna/parte",
                              QFile::encodeName(base + QStringLiteral("borrados/") + QLatin1String(n)).constData()) == 0);
        for (int i = 0; i < 300; ++i)
            makeFile(base + QStringLiteral("borrados/LoteVend%1 01.01.20.mdb").arg(i));
        if (kept) {
            // The temporary folder itself needs no wait of its own: it last changed when
            // "borrados" was made, before both of these waits.
            if (!settle(base + QStringLiteral("borrados")) || !settle(base + QStringLiteral("lotes")))
                QSKIP("the file system keeps whole seconds");
            // Read once here: the names asked below are found among kept ones.
            paths::resolve(base + QStringLiteral("borrados/nada.mdb"));
            paths::resolve(base + QStringLiteral("lotes/nada.mdb"));
            // Reads the temporary folder's own names, needed to find "LOTES" or to miss "Nada".
            // Without this, such rows could add a read and fail the count below.
            paths::resolve(base + QStringLiteral("nada"));
        }
        // Taken after the look-ups that fill the kept names, so the kept rows must add nothing to
        // it. The other rows leave the count unchecked.
        const int reads = paths::detail::folderReads();
        QCOMPARE(paths::resolve(base + asked), base + found);
        if (kept)
            QCOMPARE(paths::detail::folderReads(), reads);
    }

    // A folder's names are kept while it is unchanged: many names that are
    // not there, looked up in a folder of hundreds, read it once.
    void unchangedFolderReadOnce()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 340; ++i)
            makeFile(dir.filePath(QStringLiteral("LoteVend%1 01.01.20.mdb").arg(i)));
        // Without the wait the names would be too fresh to keep, and the look-ups below could each
        // read the folder again.
        if (!settle(dir.path()))
            QSKIP("the file system keeps whole seconds");
        const int reads = paths::detail::folderReads();
        // None of these is there in any case: the files end in 01.01.20 and the names asked in
        // 31.12.23. Each must come back in its own capitals.
        for (int i = 0; i < 50; ++i)
            QCOMPARE(paths::resolve(dir.filePath(QStringLiteral("LOTEVEND%1 31.12.23.mdb").arg(i))),
                     dir.filePath(QStringLiteral("LOTEVEND%1 31.12.23.mdb").arg(i)));
        // The first look-up reads the folder, the other 49 are answered from what it kept.
        QCOMPARE(paths::detail::folderReads(), reads + 1);
        // A name that is there in another case is found among the same kept names, so the count
        // below stays where it was.
        QCOMPARE(paths::resolve(dir.filePath(QStringLiteral("lotevend7 01.01.20.MDB"))),
                 dir.filePath(QStringLiteral("LoteVend7 01.01.20.mdb")));
        QCOMPARE(paths::detail::folderReads(), reads + 1);
    }

    // What another program does to a folder between two look-ups is seen
    // by the second, whether the folder's names were kept or the folder had
    // just changed (a change in the same tick as the one before).
    void seesOtherHands_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("settled");
        for (const bool settled : {true, false}) {
            for (const char* change : {"made", "removed", "renamed", "folder made", "folder replaced"})
                QTest::addRow("%s, %s", change, settled ? "kept names" : "just changed")
                    << QString::fromLatin1(change) << settled;
        }
    }
    void seesOtherHands()
    {
        QFETCH(QString, change);
        QFETCH(bool, settled);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("borrados"));
        const QString base = folder + u'/';
        QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < 340; ++i)
            makeFile(base + QStringLiteral("LoteVend%1 01.01.20.mdb").arg(i));
        makeFile(base + QStringLiteral("viejo.mdb"));
        // The rows "just changed" go on at once, so the look-ups and the change may fall in the
        // same tick of the folder's time.
        if (settled && !settle(folder))
            QSKIP("the file system keeps whole seconds");
        const QString asked = base + QStringLiteral("NUEVO.mdb");
        const QString old = base + QStringLiteral("VIEJO.mdb");
        const QString inner = base + QStringLiteral("SUB/X.mdb");
        // The look-ups before: each name as it stands.
        QCOMPARE(paths::resolve(asked), asked);
        QCOMPARE(paths::resolve(old), base + QStringLiteral("viejo.mdb"));
        QCOMPARE(paths::resolve(inner), inner);
        // Free before the change, so that a later "taken" can come only from the change itself.
        QVERIFY(!files::taken(asked));

        if (change == QLatin1String("made")) {
            makeFile(base + QStringLiteral("nuevo.mdb"));
            QCOMPARE(paths::resolve(asked), base + QStringLiteral("nuevo.mdb"));
            QVERIFY(files::taken(asked));  // a name nothing has is looked for the same way
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(base + QStringLiteral("viejo.mdb")));
            // Names kept from before would still give viejo.mdb here; the asked spelling shows
            // that the removal was noticed.
            QCOMPARE(paths::resolve(old), old);
            QVERIFY(!files::taken(old));
        } else if (change == QLatin1String("renamed")) {
            // The folder holds as many entries after this as before, so a count of them would not
            // give the change away; both the old and the new name are asked for.
            QCOMPARE(std::rename(QFile::encodeName(base + QStringLiteral("viejo.mdb")).constData(),
                                 QFile::encodeName(base + QStringLiteral("nuevo.mdb")).constData()),
                     0);
            QCOMPARE(paths::resolve(old), old);
            QCOMPARE(paths::resolve(asked), base + QStringLiteral("nuevo.mdb"));
        } else if (change == QLatin1String("folder made")) {
            // Two levels must be found anew: SUB as sub in the changed folder, then X.mdb as x.mdb
            // in one never seen before.
            QVERIFY(QDir().mkpath(base + QStringLiteral("sub")));
            makeFile(base + QStringLiteral("sub/x.mdb"));
            QCOMPARE(paths::resolve(inner), base + QStringLiteral("sub/x.mdb"));
        } else {
            // Another folder under the same name, holding the name asked.
            QCOMPARE(std::rename(QFile::encodeName(folder).constData(),
                                 QFile::encodeName(dir.filePath(QStringLiteral("antes"))).constData()),
                     0);
            QVERIFY(QDir().mkpath(folder));
            makeFile(base + QStringLiteral("Nuevo.mdb"));
            QCOMPARE(paths::resolve(asked), base + QStringLiteral("Nuevo.mdb"));
            // viejo.mdb went away with the first folder, now "antes"; names kept under the path
            // alone would still find it.
            QCOMPARE(paths::resolve(old), old);
        }
    }

    // Names read are kept only from a folder whose last change is past the
    // ticks of the clock that stamps it.
    void settledFolders_data()
    {
        QTest::addColumn<qint64>("changedSec");
        QTest::addColumn<qint64>("changedNsec");
        QTest::addColumn<qint64>("nowSec");
        QTest::addColumn<qint64>("nowNsec");
        QTest::addColumn<bool>("settled");
        QTest::newRow("same instant") << 100LL << 5LL << 100LL << 5LL << false;
        QTest::newRow("a tick later") << 100LL << 5LL << 100LL << 4'000'005LL << false;
        // From 100.999 s to 101.003 s is 4 ms. The nanoseconds alone would give a negative
        // difference and the seconds alone a whole second, so both must go into the sum.
        QTest::newRow("a tick later, next second") << 100LL << 999'000'000LL << 101LL << 3'000'000LL << false;
        QTest::newRow("a tenth later") << 100LL << 5LL << 100LL << 100'000'005LL << true;
        // A clock set back can leave a change one second in the future; that does not count as old
        // enough.
        QTest::newRow("changed later than now") << 101LL << 5LL << 100LL << 5LL << false;
        // Zero nanoseconds mark a time kept in whole seconds, which may hide a later change within
        // that second. Half a second, plenty for a finer time, is therefore too little here; 1.9 s
        // still is, and 2.1 s is enough.
        QTest::newRow("whole second, half a second later") << 100LL << 0LL << 100LL << 500'000'000LL << false;
        QTest::newRow("whole second, within two seconds") << 100LL << 0LL << 101LL << 900'000'000LL << false;
        QTest::newRow("whole second, past two seconds") << 100LL << 0LL << 102LL << 100'000'000LL << true;
    }
    void settledFolders()
    {
        QFETCH(qint64, changedSec);
        QFETCH(qint64, changedNsec);
        QFETCH(qint64, nowSec);
        QFETCH(qint64, nowNsec);
        QFETCH(bool, settled);
        const timespec changed{time_t(changedSec), long(changedNsec)};
        const timespec now{time_t(nowSec), long(nowNsec)};
        QCOMPARE(paths::detail::settled(changed, now), settled);
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("empty") << "" << false;
        // Not empty, so a test of the length alone would let it through.
        QTest::newRow("blank") << "  " << false;
        // Has no separator and no dots; the colon is what sets it apart from the names accepted
        // below.
        QTest::newRow("drive") << "C:x" << false;
        QTest::newRow("control") << QStringLiteral("a\nb") << false;
        QTest::newRow("lot file") << "12.mdb" << true;
        // Spaces and dots inside a name are accepted; dots are refused when they are the whole
        // name.
        QTest::newRow("archive") << "LoteVend12 05.03.24.mdb" << true;
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(paths::isSafeName(name), safe);
    }

    // Whether a file is of a data folder, and its path in it: named down
    // from the folder, really there, or in a folder of it kept elsewhere
    // behind a link, at any depth; the folder reached through a link to
    // it too. Never a file beside the folder or beside a linked folder's
    // place whose name begins alike, nor one a ".." takes out.
    void aFileWithinAFolder_data()
    {
        QTest::addColumn<QString>("path");    // under the temporary folder
        QTest::addColumn<QString>("within");  // "<fuera>": outside
        QTest::newRow("a file of the folder") << "granja/Data/actual.mdb" << "actual.mdb";
        QTest::newRow("the folder itself") << "granja/Data/" << "";
        // 9.mdb is never made: the answer must come from the folders on the way, without the file
        // being there.
        QTest::newRow("a new file of a linked folder") << "granja/Data/Lotes/9.mdb" << "Lotes/9.mdb";
        // The path names the link's target and never mentions the data folder; the answer is given
        // by the link's place in it, Lotes, not by the target's.
        QTest::newRow("a linked folder's file where it lies") << "disco/Lotes/1.mdb" << "Lotes/1.mdb";
        // Two links on one way: enlace leads to granja, and Lotes inside its Data leads to
        // disco/Lotes.
        QTest::newRow("through a link to the root") << "enlace/Data/Lotes/1.mdb" << "Lotes/1.mdb";
        QTest::newRow("a folder linked two levels down") << "granja/Data/cerdas/viejas/x.mdb"
                                                         << "cerdas/viejas/x.mdb";
        // "granja/Data2" begins with "granja/Data", so a comparison of beginnings that forgets the
        // closing slash would take this file in.
        QTest::newRow("beside the folder, named alike") << "granja/Data2/x.mdb" << "<fuera>";
        QTest::newRow("beside a linked folder's place, named alike") << "disco/LotesViejos/x.mdb" << "<fuera>";
        // Lotes leads to disco/Lotes, so ".." goes up to disco and the file is disco/x.mdb.
        // Striking out "Lotes/.." as text would give granja/Data/x.mdb and wrongly count it as
        // inside.
        QTest::newRow("out through .. after a link") << "granja/Data/Lotes/../x.mdb" << "<fuera>";
        // The two ".." climb from disco/Lotes to the temporary folder, and the rest goes down into
        // granja/Data; a path is judged by where it ends.
        QTest::newRow("in through .. after a link") << "disco/Lotes/../../granja/Data/x.mdb" << "x.mdb";
    }
    void aFileWithinAFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, within);
        QTemporaryDir dir;
        const QString t = dir.path() + u'/';
        for (const char* folder : {"granja/Data/cerdas", "granja/Data2", "disco/Lotes", "disco/viejas",
                                   "disco/LotesViejos"})
            QVERIFY(QDir().mkpath(t + QLatin1String(folder)));
        for (const char* file : {"granja/Data/actual.mdb", "granja/Data2/x.mdb", "disco/Lotes/1.mdb",
                                 "disco/LotesViejos/x.mdb"})
            makeFile(t + QLatin1String(file));
        // The target comes first and the link second. Both are full paths, so the links hold
        // whatever the working folder is.
        QVERIFY(QFile::link(t + "disco/Lotes", t + "granja/Data/Lotes"));
        QVERIFY(QFile::link(t + "disco/viejas", t + "granja/Data/cerdas/viejas"));
        QVERIFY(QFile::link(t + "granja", t + "enlace"));
        // An absent answer is turned into a word no row uses as a path, which keeps "outside"
        // distinct from every path inside, the folder's own included.
        QCOMPARE(paths::within(t + "granja/Data/", t + path).value_or(QStringLiteral("<fuera>")), within);
    }

    // The folder on a file's way that is not there: the first one from the
    // root down, and where it leads when it is a link that leads nowhere.
    void aFolderAway_data()
    {
        QTest::addColumn<QString>("path");     // under the temporary folder
        QTest::addColumn<QString>("folder");   // "" when every folder is there
        QTest::addColumn<QString>("leadsTo");
        QTest::newRow("every folder there, the file too") << "granja/Data/Lotes/1.mdb" << "" << "";
        // Only folders are reported: a missing file in a folder that is there gives no answer.
        QTest::newRow("every folder there, not the file") << "granja/Data/Lotes/2.mdb" << "" << "";
        QTest::newRow("a link whose disk is away") << "granja/Data/Fuera/1.mdb" << "granja/Data/Fuera"
                                                   << "usb/Lotes";
        // The link is named, not "viejos" below it, since the way already breaks off at the link.
        QTest::newRow("below a link whose disk is away") << "granja/Data/Fuera/viejos/1.mdb"
                                                         << "granja/Data/Fuera" << "usb/Lotes";
        QTest::newRow("a folder gone") << "granja/Data/cerdas/1.mdb" << "granja/Data/cerdas" << "";
        // Something by that name is there, but it can't hold a file, so it counts as the missing
        // folder.
        QTest::newRow("a file where a folder should be") << "granja/Data/actual.mdb/1.mdb"
                                                         << "granja/Data/actual.mdb" << "";
    }
    void aFolderAway()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, leadsTo);
        QTemporaryDir dir;
        const QString t = dir.path() + u'/';
        QVERIFY(QDir().mkpath(t + "disco/Lotes"));
        QVERIFY(QDir().mkpath(t + "granja/Data"));
        makeFile(t + "granja/Data/actual.mdb");
        makeFile(t + "disco/Lotes/1.mdb");
        QVERIFY(QFile::link(t + "disco/Lotes", t + "granja/Data/Lotes"));
        // usb/Lotes is never made; a link can be created without its target, which stands in here
        // for a disk not plugged in.
        QVERIFY(QFile::link(t + "usb/Lotes", t + "granja/Data/Fuera"));
        const auto m = paths::missingFolder(t + path);
        QCOMPARE(m.has_value(), !folder.isEmpty());
        if (m) {
            QCOMPARE(m->folder, t + folder);
            // The temporary folder is put in front only when a target is expected; otherwise its
            // bare path would be compared with a folder that leads nowhere.
            QCOMPARE(m->leadsTo, leadsTo.isEmpty() ? QString() : t + leadsTo);
        }
    }

    void rootFromEnvironment()
    {
        // The variable is set for the whole process and taken away again below. root() must read
        // it at each call: a value remembered from here would fail the last check.
        qputenv("TIRSAL_ROOT", "/tmp/raiz\\x");
        QCOMPARE(paths::root(), QStringLiteral("/tmp/raiz/x"));
        QCOMPARE(paths::defaultDataDirectory(), QStringLiteral("/tmp/raiz/x/Data/"));
        qunsetenv("TIRSAL_ROOT");
        QVERIFY(paths::root().endsWith(QStringLiteral("Ovindo_Tirsal20")));
    }
};

// No application object is made, so a test added here that needs one, or an event loop, needs
// another main macro.
QTEST_APPLESS_MAIN(TstPaths)
#include "tst_paths.moc"
