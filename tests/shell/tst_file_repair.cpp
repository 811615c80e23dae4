// Repair of one database file, and the repair window over a data directory.
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "database.h"
#include "file_repair.h"
#include "fixture.h"
#include "messages.h"
#include "repair.h"
#include "testvfs.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal before
// and after a repair.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database with a table of many rows and a view over it.
void makeDatabase(const QString& path)
{
    // The connection is local and goes out of scope with the function. That matters for the
    // callers, since a file still held open is refused by repairFile.
    db::Connection c(path, db::Open::Create);
    c.exec(QStringLiteral("CREATE TABLE t (a TEXT, b DOUBLE)"));
    c.exec(QStringLiteral("CREATE VIEW v AS SELECT rowid AS rid, a FROM t WHERE b > 0"));
    // One transaction covers the 2000 inserts, which spares a commit for each row. Row i gets
    // rowid i + 1, b = i and 200 copies of one letter, so i = 27 is stored as rowid 28 with 200
    // times "b". Only the first row, with b = 0, falls outside the view.
    db::Transaction tx(c);
    for (int i = 0; i < 2000; ++i)
        c.write(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {QString(200, QChar(u'a' + i % 26)), i});
    tx.commit();
}

// The same with most of the rows deleted, so that its file holds free pages.
void makeSparseDatabase(const QString& path)
{
    makeDatabase(path);
    db::Connection c(path);
    // Keeps rowids 7, 57, 107 and so on up to 1957, which is 2000 / 50 = 40 rows. Their b values
    // start at 6, so all 40 also appear in the view.
    c.write(QStringLiteral("DELETE FROM t WHERE rowid % 50 <> 7"));
}

// Turns each row into one line of text such as "7|ggg...|6", with the rowid first. Comparing two
// of these lists therefore checks rowids, values and order together, and a repair that renumbered
// the rows would be noticed.
QStringList rowsOf(const QString& path)
{
    db::Connection c(path);
    QStringList out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT rowid, a, b FROM t ORDER BY rowid")))
        out << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
    return out;
}

// Garbage written over one of the table's pages in use; the schema stays readable.
void damage(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // 4096 * 4 + 8 = 16392, which is 8 bytes into the fifth block of 4096. The 600 bytes end
    // inside that same block, so the start of the file, where the schema is kept, is not touched.
    f.seek(4096 * 4 + 8);
    f.write(QByteArray(600, '\xA5'));
}

}  // namespace

// Runs the repair at two levels. The first tests call repairFile on a file in a temporary folder
// and check its outcome kind, its text, the bytes or rows afterwards and what is left in the
// folder. The window tests build a farm of data files, emit the combo box and list signals as a
// user's choice would, and read the messages collected by the script. Each test makes its own
// files, so the tests do not depend on one another's order.
class TstFileRepair : public QObject {
    Q_OBJECT
private slots:
    void soundFileIsCompactedWithItsRowsIntact()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("datos.mdb"));
        makeSparseDatabase(path);
        const QStringList before = rowsOf(path);
        QCOMPARE(before.size(), 40);
        // Measured after the deletion, while the freed pages still count towards the file's size.
        const qint64 sizeBefore = QFileInfo(path).size();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                        QFile::ReadGroup | QFile::ReadOther);
        // Read back from the system, so that the later comparison uses what the platform reports
        // for this file and not the flags requested above.
        const QFileDevice::Permissions permissions = QFile::permissions(path);

        const filerepair::Outcome o = filerepair::repairFile(path);
        QCOMPARE(int(o.kind), int(filerepair::Outcome::Kind::Repaired));
        QCOMPARE(o.text, QString());
        QCOMPARE(rowsOf(path), before);  // rows, values and their order (rowid) kept
        // Only 40 of 2000 rows remain, about 2 percent of the content, so a quarter of the old
        // size is a generous limit that still fails if the free pages were kept.
        QVERIFY(QFileInfo(path).size() < sizeBefore / 4);
        QCOMPARE(QFile::permissions(path), permissions);
        db::Connection c(path);
        // The view must survive the repair as well as the table. All 40 kept rows have b above 0,
        // so it counts the same number.
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM v")).toInt(), 40);
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"datos.mdb"});
    }

    void unrepairableFilesAreReportedAndLeftAsTheyWere_data()
    {
        QTest::addColumn<QString>("kind");
        // Part of the message the user must see; the test looks for this text, not for the whole
        // sentence.
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << "text" << "no es una base de datos";
        QTest::newRow("held open") << "held" << "está abierto";
        QTest::newRow("missing") << "missing" << "No se encuentra";
    }
    void unrepairableFilesAreReportedAndLeftAsTheyWere()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Muertes.mdb"));
        // Declared outside the branches so that the "held" connection stays open during
        // repairFile. Being declared after the temporary folder, it is also closed before the
        // folder is removed.
        std::unique_ptr<db::Connection> holder;
        if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Estas son notas, no una base de datos.\n");
        } else if (kind == QLatin1String("held")) {
            makeSparseDatabase(path);
            holder = std::make_unique<db::Connection>(path);
        }
        // For "missing" no branch creates a file, so this is empty and the existence check further
        // down is what shows that the repair did not create one.
        const QByteArray before = bytesOf(path);
        const filerepair::Outcome o = filerepair::repairFile(path);
        // Compared as int so that a mismatch can be printed as two numbers.
        QCOMPARE(int(o.kind), int(filerepair::Outcome::Kind::Failed));
        const QString problem = o.text;
        QVERIFY2(problem.contains(QStringLiteral("Muertes.mdb")), qPrintable(problem));
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
        // No copy is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 kind == QLatin1String("missing") ? 0 : 1);
    }

    // A 0-byte file is reported as empty, never as repaired, and stays as it was.
    void emptyFileIsReportedAsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("block.mdb"));
        { QFile f(path); QVERIFY(f.open(QIODevice::WriteOnly)); }
        // Opening for writing and closing at once has left a file of 0 bytes, which must get its
        // own outcome kind, apart from both Repaired and Failed.
        const filerepair::Outcome o = filerepair::repairFile(path);
        QCOMPARE(int(o.kind), int(filerepair::Outcome::Kind::Empty));
        QVERIFY2(o.text.contains(QStringLiteral("block.mdb")) && o.text.contains(QStringLiteral("vacío")),
                 qPrintable(o.text));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"block.mdb"});
    }

    // A damaged file whose rows are mostly readable: what can be read is
    // saved into a new file under its name, the damaged original kept beside
    // it, and the report says what was saved.
    void damagedFileIsSalvaged_data()
    {
        QTest::addColumn<bool>("zeroed");
        QTest::newRow("interior pages zeroed") << true;
        QTest::newRow("garbage over a page") << false;
    }
    void damagedFileIsSalvaged()
    {
        QFETCH(bool, zeroed);
        // Salvaging needs the sqlite3 command-line tool. Without it the test is skipped, not
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("the sqlite3 tool is not installed (scripts/deps.sh installs it)");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Muertes.mdb"));
        makeDatabase(path);
        const QStringList all = rowsOf(path);
        if (zeroed) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Zeroes three whole blocks, from byte 81920 up to 94207, well past the schema at the
            // start of the file.
            f.seek(4096 * 20);
            f.write(QByteArray(4096 * 3, '\0'));
        } else {
            damage(path);
        }
        // Taken after the damage and before the repair, since it is this damaged state that must
        // be kept under the new name.
        const QByteArray damagedBytes = bytesOf(path);

        const filerepair::Outcome o = filerepair::repairFile(path);
        QCOMPARE(int(o.kind), int(filerepair::Outcome::Kind::Salvaged));
        QVERIFY2(o.text.contains(QStringLiteral("Muertes.mdb")), qPrintable(o.text));
        QVERIFY2(o.text.contains(QStringLiteral("Muertes.mdb.dañado")), qPrintable(o.text));

        // The new file is sound and holds most rows, each as it was.
        const QStringList saved = rowsOf(path);
        // Some rows must be lost, or the damage did not reach the data, but not many. With 200
        // characters in each row a 4096-byte page holds at most 20, so three pages hold at most 60
        // of the 2000 rows, far from the 200 that would break the lower limit.
        QVERIFY2(saved.size() > 1800 && saved.size() < all.size(), qPrintable(QString::number(saved.size())));
        // Each line includes its rowid, so a saved row that had been altered or given another
        // number would not be found among the originals.
        for (const QString& r : saved)
            QVERIFY2(all.contains(r), qPrintable(r));
        // The report must give the count actually saved for the table: with 1950 rows in the new
        // file it has to say "t: 1950 filas".
        QVERIFY2(o.text.contains(QStringLiteral("t: %1 filas").arg(saved.size())), qPrintable(o.text));
        {
            db::Connection c(path);
            // SQLite answers with the single word "ok" when it finds no structural problem, so the
            // salvaged file must not carry any of the damage over.
            QCOMPARE(c.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QVERIFY(c.hasTable(QStringLiteral("v")));
        }
        // The damaged original is kept, untouched.
        QCOMPARE(bytesOf(dir.filePath(QStringLiteral("Muertes.mdb.dañado"))), damagedBytes);
        // Exactly the new file and the kept original. Hidden files are listed too, so a leftover
        // working copy would be counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // The repair window tells what it saved of a damaged lot file.
    void windowReportsASalvage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("the sqlite3 tool is not installed (scripts/deps.sh installs it)");
        FixtureFarm farm;
        // Made and damaged before the folder is chosen, because choosing it is what fills the
        // list.
        makeDatabase(farm.dataDir() + QStringLiteral("Lotes/9.mdb"));
        damage(farm.dataDir() + QStringLiteral("Lotes/9.mdb"));
        msg::Script s;
        repair w;
        // Qt sends textActivated only when a user picks an entry, not when code changes the
        // selection, so the test emits the signal itself.
        emit w.findChild<QComboBox*>(QStringLiteral("Combo1"))->textActivated(QStringLiteral("Lotes"));
        auto* list = w.findChild<QListWidget*>(QStringLiteral("File1"));
        const auto items = list->findItems(QStringLiteral("9.mdb"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        emit list->itemActivated(items.first());
        QCOMPARE(s.texts().size(), 1);
        QVERIFY2(s.texts().first().startsWith(QStringLiteral("El archivo 9.mdb estaba dañado")), qPrintable(s.texts().first()));
        QVERIFY(QFileInfo::exists(farm.dataDir() + QStringLiteral("Lotes/9.mdb.dañado")));
    }

    void systemFilesInTheirOrder()
    {
        // The order is alphabetical without regard to case, which is why Indicelotes follows
        // droga. The parentheses around the expected list keep its commas from being read as
        // separate macro arguments.
        QCOMPARE(filerepair::systemFiles(),
                 (QStringList{"actual.mdb", "alimentos.mdb", "block.mdb", "cerdas.mdb", "configuracion.mdb",
                              "contab.mdb", "droga.mdb", "Indicelotes.mdb", "Inventario.mdb", "Lechones.mdb",
                              "Lote.mdb", "Muertes.mdb", "Notas.mdb", "temp.mdb", "verracos.mdb"}));
    }

    void windowRepairsTheSystemFiles()
    {
        FixtureFarm farm;
        // Gives the system files real content; the lot's number is looked up in actual.mdb after
        // the repair to show that the data came through.
        farm.addLot(1, QDate(2024, 1, 10), 30, true);
        msg::Script s;
        repair w;
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(2), QStringLiteral("Cerdas de cría"));
        emit combo->textActivated(QStringLiteral("Archivos del sistema"));
        // When all 15 succeed the message is this one line. The "14 de 15" form with details
        // appears further down, when a file fails.
        QCOMPARE(s.texts(), QStringList{"Reparados 15 archivos del sistema"});
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
        QCOMPARE(farm.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT Codigo FROM Activo")).toInt(), 1);

        // A file the program holds open is named; the others are still repaired.
        s.clear();
        // This object stays alive to the end of the test, so Notas.mdb is still open when the
        // second repair runs and is the one file that must fail.
        auto notes = farm.open(QStringLiteral("Notas.mdb"));
        farm.exec(QStringLiteral("actual.mdb"), QStringLiteral("DELETE FROM Lotesb"));
        // Taken after the rows are deleted and before the repair. The check allows an equal size,
        // because a small deletion need not free a whole page.
        const qint64 freed = QFileInfo(farm.path(QStringLiteral("actual.mdb"))).size();
        emit combo->textActivated(QStringLiteral("Archivos del sistema"));
        QCOMPARE(s.texts().size(), 1);
        QVERIFY(s.texts().first().startsWith(QStringLiteral("Reparados 14 de 15 archivos del sistema.")));
        QVERIFY(s.texts().first().contains(QStringLiteral("Notas.mdb")));
        QVERIFY(QFileInfo(farm.path(QStringLiteral("actual.mdb"))).size() <= freed);
    }

    // An unreadable scratch file (its header overwritten, a rollback journal
    // beside it) is set aside and made anew, with no journal left beside the
    // new file, by the repair of the system files; it counts as repaired.
    void windowRemakesAnUnreadableScratchFile()
    {
        FixtureFarm farm;
        const QString temp = farm.path(QStringLiteral("temp.mdb"));
        {
            QFile f(temp);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Opening for reading and writing does not truncate, so only the first 100 bytes
            // change and the rest of the file stays as it was.
            f.write(QByteArray(100, '\xA5'));
        }
        QFile journal(temp + QStringLiteral("-journal"));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(512, '\x5A'));
        // Closed here so that the journal's bytes are on disk before the repair looks at the
        // folder.
        journal.close();
        const QByteArray damaged = bytesOf(temp);
        msg::Script s;
        repair w;
        emit w.findChild<QComboBox*>(QStringLiteral("Combo1"))->textActivated(QStringLiteral("Archivos del sistema"));
        QCOMPARE(s.texts().size(), 1);
        // Setting the scratch file aside is told to the user but is not an error: all 15 files
        // count as repaired, so the box must not carry the critical icon.
        QVERIFY(s.shown().value(0).icon != msg::Icon::Critical);
        const QString told = s.texts().value(0);
        QVERIFY2(told.startsWith(QStringLiteral("Reparados 15 de 15 archivos del sistema.\n\nEl archivo de trabajo "
                                                "temp.mdb no se podía leer (")),
                 qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("El dañado quedó como temp.mdb.dañado.")), qPrintable(told));
        QCOMPARE(bytesOf(temp + QStringLiteral(".dañado")), damaged);
        // SQLite takes a file with this name as the rollback journal of the database beside it, so
        // an old one must not stay next to the new file.
        QVERIFY(!QFile::exists(temp + QStringLiteral("-journal")));
        // An insert and a read show that the new file is usable and already has its factura table,
        // not merely that a file exists.
        farm.exec(QStringLiteral("temp.mdb"), QStringLiteral("INSERT INTO factura (codigo) VALUES ('7')"));
        QCOMPARE(farm.value(QStringLiteral("temp.mdb"), QStringLiteral("SELECT codigo FROM factura")).toString(),
                 QStringLiteral("7"));

        // Another data file that cannot be read is left as it is.
        const QByteArray notes = bytesOf(farm.path(QStringLiteral("Notas.mdb")));
        {
            QFile f(farm.path(QStringLiteral("Notas.mdb")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(100, '\xA5'));
        }
        const QByteArray notesDamaged = bytesOf(farm.path(QStringLiteral("Notas.mdb")));
        // Confirms that the overwrite really changed the file, so that the comparison after the
        // repair means something.
        QVERIFY(notesDamaged != notes);
        s.clear();
        emit w.findChild<QComboBox*>(QStringLiteral("Combo1"))->textActivated(QStringLiteral("Archivos del sistema"));
        QCOMPARE(s.texts().size(), 1);
        QVERIFY2(s.texts().value(0).contains(QStringLiteral("El archivo Notas.mdb no es una base de datos.")),
                 qPrintable(s.texts().value(0)));
        QCOMPARE(bytesOf(farm.path(QStringLiteral("Notas.mdb"))), notesDamaged);
        // Only the scratch file may be replaced by a new one. Notas.mdb holds the user's data, so
        // it is reported by name and not set aside.
        QVERIFY(!QFile::exists(farm.path(QStringLiteral("Notas.mdb.dañado"))));
    }

    // A scratch file that reads but cannot serve (a folder under its name, a
    // file that may not be written, for root too) is set aside and made anew
    // by the repair of the system files, as an unreadable one is.
    void windowRemakesAScratchFileThatCannotServe_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("folder") << true;
        QTest::newRow("read-only") << false;
    }
    void windowRemakesAScratchFileThatCannotServe()
    {
        QFETCH(bool, folder);
        testvfs::install();
        // Clears the read-only list on every way out, including the early return of a failed
        // check, so the setting does not reach the tests that follow.
        const auto writable = qScopeGuard([] { testvfs::setReadOnlyFiles({}); });
        FixtureFarm farm;
        const QString temp = farm.path(QStringLiteral("temp.mdb"));
        if (folder) {
            // The file has to go first, since a folder cannot be created under a name already in
            // use.
            QVERIFY(QFile::remove(temp));
            QVERIFY(QDir().mkdir(temp));
        } else {
            QVERIFY(QFile::setPermissions(temp, QFile::ReadOwner));
            // File permissions alone do not stop root from writing, so the test file layer is told
            // to refuse this path as well.
            testvfs::setReadOnlyFiles({temp});
        }
        msg::Script s;
        repair w;
        emit w.findChild<QComboBox*>(QStringLiteral("Combo1"))->textActivated(QStringLiteral("Archivos del sistema"));
        QCOMPARE(s.texts().size(), 1);
        const QString told = s.texts().value(0);
        // The reason in parentheses depends on the case, and the verb is "usar" here, where the
        // unreadable file of the test above gets "leer".
        QVERIFY2(told.startsWith(QStringLiteral("Reparados 15 de 15 archivos del sistema.\n\nEl archivo de trabajo "
                                                "temp.mdb no se podía usar (%1); ")
                                     .arg(folder ? QStringLiteral("es una carpeta, no un archivo")
                                                 : QStringLiteral("no se puede escribir"))),
                 qPrintable(told));
        // What was set aside keeps its nature: the folder is still a folder under the new name,
        // and the read-only file is not one.
        QCOMPARE(QFileInfo(temp + QStringLiteral(".dañado")).isDir(), folder);
        farm.exec(QStringLiteral("temp.mdb"), QStringLiteral("INSERT INTO factura (codigo) VALUES ('7')"));
        QCOMPARE(farm.value(QStringLiteral("temp.mdb"), QStringLiteral("SELECT codigo FROM factura")).toString(),
                 QStringLiteral("7"));
    }

    // On a farm open for reading only no file is repaired, and the refusal
    // is told once, in one box, for the system files as for one file.
    void windowOnAFarmOpenForReading()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 10), 30, true);
        const QString why = QStringLiteral("Los datos se abren solo para consulta.");
        const QByteArray before = [&] {
            QFile f(farm.path(QStringLiteral("actual.mdb")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Set only after the lot has been added, since building the farm has to write to the same
        // folder.
        db::refuseWrites(farm.dataDir(), why);
        // Lifts the refusal however the test ends, so that later tests can write to their own
        // farms.
        const auto allow = qScopeGuard([] { db::allowWrites(); });
        msg::Script s;
        repair w;
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        emit combo->textActivated(QStringLiteral("Archivos del sistema"));
        // The reason appears once as the whole message, not once for each of the 15 files and
        // without a count of repaired ones.
        QCOMPARE(s.texts(), QStringList{why});
        s.clear();
        emit combo->textActivated(QStringLiteral("Lotes"));
        auto* list = w.findChild<QListWidget*>(QStringLiteral("File1"));
        QCOMPARE(list->count(), 1);
        emit list->itemActivated(list->item(0));
        QCOMPARE(s.texts(), QStringList{why});
        QFile f(farm.path(QStringLiteral("actual.mdb")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void windowRepairsOneFileOfAFolder()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 10), 30, true);
        farm.addLot(2, QDate(2024, 1, 10), 30, true);
        // The animal goes into lot 2 alone, so reading its number back later shows that the file
        // chosen from the list kept its contents.
        farm.addAnimal(2, QStringLiteral("7"), QDate(2024, 1, 10), 20, 100);
        // A file of another type in the same folder. It must not be listed, so the list shows two
        // entries and not three.
        QFile note(farm.dataDir() + QStringLiteral("Lotes/leame.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        msg::Script s;
        repair w;
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* list = w.findChild<QListWidget*>(QStringLiteral("File1"));
        QVERIFY(list->isHidden());

        emit combo->textActivated(QStringLiteral("Lotes"));
        QVERIFY(!list->isHidden());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1.mdb"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("2.mdb"));

        emit list->itemActivated(list->item(1));
        QCOMPARE(s.texts(), QStringList{"Reparado:   2.mdb"});
        // The list stays open after a repair, so another file of the same folder can be chosen.
        QVERIFY(!list->isHidden());
        QCOMPARE(farm.value(farm.lotPath(2), QStringLiteral("SELECT Numero FROM Animales")).toString(),
                 QStringLiteral("7"));

        // Another folder replaces the list.
        emit combo->textActivated(QStringLiteral("Reproductores"));
        // The farm has no files for this folder. An empty list shows that the lot names were
        // removed and not merely added to.
        QCOMPARE(list->count(), 0);
        QVERIFY(w.folder().endsWith(QStringLiteral("verracos")));

        // A folder that is gone is reported.
        s.clear();
        // Removed while the window is open, so the window has to look for the folder at the moment
        // it is chosen.
        QVERIFY(QDir(farm.dataDir() + QStringLiteral("cerdas")).removeRecursively());
        emit combo->textActivated(QStringLiteral("Cerdas de cría"));
        QCOMPARE(s.texts().size(), 1);
        QVERIFY(s.texts().first().startsWith(QStringLiteral("No se encuentra la carpeta")));
        // The list is hidden again, so no names from the previous folder can be chosen after the
        // failure.
        QVERIFY(list->isHidden());

        w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(w.ended());
    }

    void lastWordOfAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("word");
        QTest::newRow("words") << "  Reparando archivo 12.mdb " << "Reparando archivo 12.mdb" << "12.mdb";
        // A single word has no space before it, so it is not taken as a last word: the result is
        // empty, though the text is still trimmed.
        QTest::newRow("one word") << " actual.mdb " << "actual.mdb" << "";
        QTest::newRow("empty") << "   " << "" << "";
    }
    void lastWordOfAText()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QFETCH(QString, word);
        // Must come before the next check, because cual also trims the string passed to it. "
        // Reparando archivo 12.mdb " returns "12.mdb" and leaves the text without its outer
        // spaces.
        QCOMPARE(repair::cual(text), word);
        QCOMPARE(text, trimmed);
    }
};

// Supplies main with a Qt application object, which the windows need. The moc include that follows
// is required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstFileRepair)
#include "tst_file_repair.moc"
