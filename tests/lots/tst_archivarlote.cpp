// Deleting and archiving lots: archive names, freed codes, refusals, and
// failures that must leave the lot as it was; the reset of the registry.
#include <QTest>

#include <QDir>
#include <QFile>

#include "archivarlote.h"
#include "crearlote.h"
#include "fixture.h"
#include "posting.h"

namespace {

// Names come back sorted, and a folder that does not exist gives an empty list, so this can be
// asked before anything has been archived. Links to nothing are not listed under this filter.
QStringList archives(const FixtureFarm& farm)
{
    return QDir(farm.path("borrados")).entryList(QDir::Files, QDir::Name);
}

// Rows are read by rowid, so the list shows the order in which codes were freed and a test can
// tell an append from an insertion elsewhere. The connection is local and is released on return,
// so no later step finds the index held open by this helper.
QVariantList freedCodes(const FixtureFarm& farm)
{
    auto c = farm.open("actual.mdb");
    QVariantList out;
    for (const QSqlRecord& r : c->rows("SELECT codigo FROM deleted ORDER BY rowid"))
        out << r.value(0);
    return out;
}

// Counting the rows, rather than asking whether one exists, also exposes a duplicate index row for
// the same code.
int indexRows(const FixtureFarm& farm, int code)
{
    return farm.value("actual.mdb", "SELECT count(*) FROM Lotesb WHERE Codigo = ?", {code}).toInt();
}

// A file that is missing or cannot be opened gives an empty array, the same result as an empty
// file. Check existence separately where that difference matters.
QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> folderFiles(const QString& folder)
{
    // Keyed by bare file name, so comparing two of these maps checks the set of names as well as
    // the contents. Subfolders are not entered.
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        out.insert(name, bytes(QDir(folder).filePath(name)));
    return out;
}

// A registry with something in every part: lot 1 made as the creation window
// makes it, lot 3 active and lot 4 inactive, freed code 2, last code 6, the
// other counters set, and an archived lot.
void fillRegistry(FixtureFarm& farm)
{
    lots::NewLot lot;
    lot.start = "01/03/2024";
    lot.head = 4;
    // On a fresh farm the first code handed out is 1; the tests that use this registry rely on
    // "1.mdb" being that lot's file.
    QCOMPARE(lots::CrearLote(farm.dataDir(), lot).code, 1);
    farm.addLot(3, QDate(2024, 1, 2), 2);
    farm.addLot(4, QDate(2024, 1, 9), 1, false);
    // Lot 2 is added just to be deleted on the next line: that one deletion supplies both the
    // freed code 2 and the archived file.
    farm.addLot(2, QDate(2024, 1, 5), 1);
    lots::eliminaLote(farm.dataDir(), "2");
    // Set last, so the counters hold these values whatever the creation and the deletion above did
    // to them. The four values differ, so a column that was swapped or cleared by mistake shows up
    // in a comparison.
    farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 6, alimento = 11, droga = 12, semen = 13");
}

}  // namespace

// Each test builds its own FixtureFarm, so no state passes from one test or data row to the next.
// The usual pattern is to prepare lots, call one function from lots, then read back the four
// places a deletion touches: the lot's file, its index row, the freed codes and the archive
// folder. A change to one of them normally needs the other three checked too.
class TstArchivarLote : public QObject {
    Q_OBJECT
private slots:
    void deletion_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active lot") << true;
        QTest::newRow("inactive lot") << false;
    }
    void deletion()
    {
        QFETCH(bool, active);
        FixtureFarm farm;
        // The last code is put above the lot to be deleted, so the later check that it is still 6
        // shows that deleting lot 5 does not move the counter.
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 6");
        // A code that is already free makes the order visible: after the deletion the list must
        // read 2, 5.
        farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (2)");
        farm.addLot(3, QDate(2024, 1, 2), 1);
        farm.addLot(5, QDate(2024, 1, 9), 1, active);
        farm.addAnimal(5, "17", QDate(2024, 1, 9), 21.5, 80);

        // The code is passed with a leading blank, yet the archive is named "Lote5" and index row
        // 5 goes, so blanks around a code must not reach the name or the lookup.
        const QString archive = lots::eliminaLote(farm.dataDir(), " 5").path;

        QCOMPARE(archive, farm.path("borrados") + "/Lote5 15.03.24.mdb");
        QCOMPARE(archives(farm), QStringList{"Lote5 15.03.24.mdb"});
        QVERIFY(!QFile::exists(farm.lotPath(5)));
        QCOMPARE(indexRows(farm, 5), 0);
        QCOMPARE(indexRows(farm, 3), 1);
        QCOMPARE(freedCodes(farm), (QVariantList{2, 5}));  // at the end of the freed codes
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 6);
        // The archive is the lot's whole file.
        QCOMPARE(farm.value(archive, "SELECT Numero FROM Animales").toString(), QString("17"));
        // The deleted lot had an animal in it, and a plain deletion must not record that animal as
        // sold.
        QCOMPARE(farm.value("Muertes.mdb", "SELECT count(*) FROM vendidos").toInt(), 0);
    }

    void refusedWithBreedingStock_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("sow") << "Cerdas" << "Lo siento, en este lote a animales registrados como cerdas de cría";
        QTest::newRow("boar") << "Verracos" << "Lo siento, en este lote a animales registrados como reproductores";
    }
    void refusedWithBreedingStock()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        farm.addLot(15, QDate(2024, 1, 9), 1);
        // The table name is put in with arg() because SQL parameters can stand for values but not
        // for table names. The row for lot 15 goes in first, so the lookup has to get past another
        // lot's animal whose code contains a 5.
        farm.exec("actual.mdb", QString("INSERT INTO %1 (Numero, Lote) VALUES ('15.1', '15')").arg(table));
        // The lot is stored as text with blanks on both sides, and code "5" must still match it.
        farm.exec("actual.mdb", QString("INSERT INTO %1 (Numero, Lote) VALUES ('5.3', ' 5 ')").arg(table));

        // The question can be asked without deleting, and its text must be the same one the
        // refused deletion throws below.
        QCOMPARE(lots::breedingStockMessage(farm.dataDir(), "5"), message);
        try {
            lots::eliminaLote(farm.dataDir(), "5");
            // Reached when nothing was thrown. The failure it records is not a Failure exception,
            // so the catch below cannot mistake it for the refusal.
            QFAIL("the deletion should have been refused");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
        // A refusal has to come before any change: file, index row, freed codes and archive folder
        // are all checked.
        QVERIFY(QFile::exists(farm.lotPath(5)));
        QCOMPARE(indexRows(farm, 5), 1);
        QVERIFY(freedCodes(farm).isEmpty());
        QVERIFY(archives(farm).isEmpty());
        // An empty message means no breeding stock was found for that code; here it is a code with
        // no rows in either table.
        QCOMPARE(lots::breedingStockMessage(farm.dataDir(), "3"), QString());
    }

    // Codes are reused, so one code can be archived several times a day:
    // every archive is kept.
    void archivesOfOneCodeOnOneDayAreAllKept()
    {
        FixtureFarm farm;
        QStringList made;
        for (const char* source : {"primero", "segundo", "tercero"}) {
            lots::NewLot lot;
            lot.start = "15/03/2024";
            // The source text on the card marks each lot, so the archives can be told apart later
            // although code and day are the same.
            lot.card = {{"fuente", QString::fromLatin1(source)}};
            const lots::CreatedLot created = lots::CrearLote(farm.dataDir(), lot);
            // Code 1 comes back in every round because the deletion at the end of the round before
            // released it.
            QCOMPARE(created.code, 1);
            made << lots::eliminaLote(farm.dataDir(), "1").path;
        }
        // The order here is by name, not by age: a blank sorts before a full stop, so "(2)" and
        // "(3)" come ahead of the plain name, which was made first.
        QCOMPARE(archives(farm),
                 (QStringList{"Lote1 15.03.24 (2).mdb", "Lote1 15.03.24 (3).mdb", "Lote1 15.03.24.mdb"}));
        // The paths in made are in order of creation, so these three reads prove that no later
        // archive replaced an earlier one and that each returned path leads to its own lot.
        QCOMPARE(farm.value(made[0], "SELECT fuente FROM Configuracion").toString(), QString("primero"));
        QCOMPARE(farm.value(made[1], "SELECT fuente FROM Configuracion").toString(), QString("segundo"));
        QCOMPARE(farm.value(made[2], "SELECT fuente FROM Configuracion").toString(), QString("tercero"));
        // Three deletions of the same code leave it in the list once, not three times.
        QCOMPARE(freedCodes(farm), QVariantList{1});
    }

    // A name that anything in the archive folder takes, in any letter case,
    // is passed over for the next, and what has it is left as it was.
    void archiveNameTaken_data()
    {
        QTest::addColumn<QString>("taker");
        QTest::newRow("file in other case") << "file";
        QTest::newRow("folder in other case") << "folder";
        QTest::newRow("link to nothing") << "link";
        QTest::newRow("link to nothing, other case") << "link in other case";
    }
    void archiveNameTaken()
    {
        QFETCH(QString, taker);
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        const QString folder = farm.path("borrados") + "/";
        QVERIFY(QDir().mkpath(folder));
        if (taker == "file") {
            // The file object ends with this block, which closes it and puts its bytes on disk
            // before the deletion runs.
            QFile f(folder + "LOTE5 15.03.24.MDB");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("otro");
        } else if (taker == "folder") {
            QVERIFY(QDir().mkpath(folder + "lote5 15.03.24.mdb"));
        } else {
            // QFile::exists follows links and answers false for one whose target is missing, so a
            // check resting on it alone would take this name for free.
            QVERIFY(QFile::link("/nada/en/ninguna/parte",
                                folder + (taker == "link" ? "Lote5 15.03.24.mdb" : "lote5 15.03.24.MDB")));
        }
        // The System flag is needed to list links whose target does not exist; the archives helper
        // would leave them out.
        const auto entries = [&folder] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        };
        // The expected listing is what is there now plus the new archive. It has to be sorted
        // again: the folder "lote5 15.03.24.mdb" comes after "Lote5 15.03.24 (2).mdb", since
        // capitals sort before small letters.
        QStringList after = entries() << "Lote5 15.03.24 (2).mdb";
        after.sort();

        QCOMPARE(lots::eliminaLote(farm.dataDir(), "5").path, folder + "Lote5 15.03.24 (2).mdb");
        QVERIFY(!QFile::exists(farm.lotPath(5)));
        QCOMPARE(indexRows(farm, 5), 0);
        QCOMPARE(entries(), after);
        if (taker == "file")
            QCOMPARE(bytes(folder + "LOTE5 15.03.24.MDB"), QByteArray("otro"));
    }

    // The sale and the transfer archive a lot whose index row is already gone.
    void variants_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("sale") << "sale" << "12" << "LoteVend12 15.03.24.mdb";
        // The transfer name has no blank between code and date, so 12 and 15.03.24 run together as
        // "1215.03.24". The blank in the code passed in is dropped here too.
        QTest::newRow("transfer, code as listed") << "transfer" << " 12" << "LoteElimin1215.03.24.mdb";
    }
    void variants()
    {
        QFETCH(QString, variant);
        QFETCH(QString, code);
        QFETCH(QString, name);
        FixtureFarm farm;
        const QString file = farm.addLot(12, QDate(2024, 2, 1), 1);
        farm.addLot(4, QDate(2024, 2, 1), 1);
        // Removing the row first puts the index in the state these two callers leave it in, which
        // is why the file path is handed to ArchivarLote as an argument.
        farm.exec("actual.mdb", "DELETE FROM Lotesb WHERE Codigo = 12");
        const lots::ArchiveVariant& v = variant == "sale" ? lots::saleArchive() : lots::transferArchive();

        QCOMPARE(lots::ArchivarLote(farm.dataDir(), code, file, v).path, farm.path("borrados") + "/" + name);
        QCOMPARE(archives(farm), QStringList{name});
        QVERIFY(!QFile::exists(file));
        QCOMPARE(freedCodes(farm), QVariantList{12});
        // The lot that was not named must keep its index row.
        QCOMPARE(indexRows(farm, 4), 1);
    }

    // A file that cannot be archived leaves the lot's row, its file and the
    // freed codes as they were, and no archive behind.
    void failureLeavesTheLot_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("reason");
        // The second column is a piece of text the error must contain, so the test also checks
        // that the failure came from the intended cause.
        QTest::newRow("file held open") << "held" << "abierto";
        QTest::newRow("index cannot be written") << "index" << "deleted";
        QTest::newRow("archive folder missing is made") << "folder" << "";
    }
    void failureLeavesTheLot()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, reason);
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 1);
        // Declared outside the branches so that the connection stays open during the deletion and
        // the checks after it. Inside the if it would close too early and nothing would fail.
        std::unique_ptr<db::Connection> holder;
        if (breakage == "held")
            holder = farm.open(file);
        else if (breakage == "index")
            farm.exec("actual.mdb", "ALTER TABLE deleted RENAME TO deleted_old");
        else
            QVERIFY(QDir(farm.path("borrados")).removeRecursively());

        if (breakage == "folder") {
            // Not a failure: the folder is made and the lot archived.
            lots::eliminaLote(farm.dataDir(), "5");
            QCOMPARE(archives(farm), QStringList{"Lote5 15.03.24.mdb"});
            return;
        }
        try {
            lots::eliminaLote(farm.dataDir(), "5");
            QFAIL("the deletion should have failed");
        } catch (const Failure& f) {
            QVERIFY2(f.text().contains(reason), qPrintable(f.text()));
            QVERIFY2(f.text().contains("No se cambió nada"), qPrintable(f.text()));
        }
        QCOMPARE(indexRows(farm, 5), 1);
        QVERIFY(QFile::exists(file));
        QVERIFY(archives(farm).isEmpty());
        // After the rename there is no table called deleted for freedCodes to read, so the count
        // is taken from the renamed one.
        if (breakage == "index")
            QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM deleted_old").toInt(), 0);
        else
            QVERIFY(freedCodes(farm).isEmpty());
    }

    // A lot whose file is gone, or whose row names a file outside the lots
    // folder: the first leaves the index and frees its code, the second is
    // refused and nothing is touched.
    void fileMissingOrOutside()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, QDate(2024, 1, 9), 1);
        QVERIFY(QFile::remove(file));
        try {
            lots::eliminaLote(farm.dataDir(), "5");
            QFAIL("the deletion should say the file was missing");
        } catch (const lots::MissingLotFile& f) {
            QVERIFY2(f.text().contains("quitó del índice"), qPrintable(f.text()));
        }
        QCOMPARE(indexRows(farm, 5), 0);
        QCOMPARE(freedCodes(farm), QVariantList{5});

        const QString lot6 = farm.addLot(6, QDate(2024, 1, 9), 1);
        const QString outside = farm.path("fuera.mdb");
        // A real copy of a lot is used, so the refusal can be due only to where the file lies and
        // not to its being absent or unreadable.
        QVERIFY(QFile::copy(lot6, outside));
        farm.exec("actual.mdb", "UPDATE Lotesb SET archivo = ? WHERE Codigo = 6", {outside});
        try {
            lots::eliminaLote(farm.dataDir(), "6");
            QFAIL("a file outside the lots folder should be refused");
        } catch (const Failure& f) {
            QVERIFY2(f.text().contains(outside) && f.text().contains("No se cambió nada"), qPrintable(f.text()));
        }
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFile::exists(lot6));
        QCOMPARE(indexRows(farm, 6), 1);
        QVERIFY(archives(farm).isEmpty());
        // Code 5 is left from the first half; code 6 must not have joined it.
        QCOMPARE(freedCodes(farm), QVariantList{5});
    }

    void unknownLot()
    {
        FixtureFarm farm;
        // The index holds another lot, so neither the unknown code nor the empty one may fall back
        // on a lot that does exist.
        farm.addLot(5, QDate(2024, 1, 9), 1);
        QVERIFY_THROWS_EXCEPTION(Failure, lots::eliminaLote(farm.dataDir(), "6"));
        QVERIFY_THROWS_EXCEPTION(Failure, lots::eliminaLote(farm.dataDir(), ""));
        QCOMPARE(indexRows(farm, 5), 1);
        QVERIFY(freedCodes(farm).isEmpty());
    }

    // ---- reset of the registry ----

    // The index and the freed codes are emptied and the last code is 0; every
    // file stays as it was. A second reset changes nothing more.
    void resetEmptiesTheRegistry_data()
    {
        QTest::addColumn<int>("times");
        QTest::newRow("once") << 1;
        QTest::newRow("twice") << 2;
    }
    void resetEmptiesTheRegistry()
    {
        QFETCH(int, times);
        FixtureFarm farm;
        fillRegistry(farm);
        const auto lotFiles = folderFiles(farm.path("Lotes"));
        const auto archived = folderFiles(farm.path("borrados"));
        // Lot 2 is absent because fillRegistry archived it. Checking the names first also makes
        // sure the later comparison is not between two empty folders.
        QCOMPARE(lotFiles.keys(), (QStringList{"1.mdb", "3.mdb", "4.mdb"}));
        QCOMPARE(archived.size(), 1);

        for (int i = 0; i < times; ++i)
            lots::resetLotRegistry(farm.dataDir());

        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
        QVERIFY(freedCodes(farm).isEmpty());
        // Of the four counters, the first goes from 6 to 0 and the other three keep their values.
        QCOMPARE(farm.row("actual.mdb", "SELECT ultimocodigo, alimento, droga, semen FROM Ultimo"),
                 (QVariantList{0, 11, 12, 13}));
        // The counter row must be updated in place, neither removed nor added a second time.
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Ultimo").toInt(), 1);
        QVERIFY(folderFiles(farm.path("Lotes")) == lotFiles);
        QVERIFY(folderFiles(farm.path("borrados")) == archived);
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
        // Code 1, whose file is still there, is passed over.
        QCOMPARE(lots::nextLotCode(farm.dataDir()), 2);
    }

    // After a reset the next lot passes over the codes whose files are still
    // there (the file is never overwritten): it gets code 2, and the next one
    // code 5, past "Lotes/3.mdb" and "Lotes/4.mdb".
    void creationAfterReset()
    {
        FixtureFarm farm;
        fillRegistry(farm);
        lots::resetLotRegistry(farm.dataDir());
        const QByteArray lot1 = bytes(farm.lotPath(1));
        lots::NewLot lot;
        lot.start = "15/03/2024";
        // The counter is 0 and no code is free, so the search starts at 1, finds "1.mdb" and
        // settles on 2, whose file was moved to the archive.
        QCOMPARE(lots::CrearLote(farm.dataDir(), lot).code, 2);
        QCOMPARE(bytes(farm.lotPath(1)), lot1);
        // Dates are typed as day/month/year but stored as year-month-day, so 01/03/2024 reads back
        // as 2024-03-01.
        QCOMPARE(farm.value(farm.lotPath(1), "SELECT fechainicio FROM Configuracion").toString(),
                 QString("2024-03-01"));
        QCOMPARE(farm.value(farm.lotPath(2), "SELECT fechainicio FROM Configuracion").toString(),
                 QString("2024-03-15"));
        QCOMPARE(farm.row("actual.mdb", "SELECT Codigo, archivo FROM Lotesb"), (QVariantList{2, farm.lotPath(2)}));
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 2);
        QCOMPARE(lots::nextLotCode(farm.dataDir()), 5);
    }

    // The reset is one transaction: a step that fails undoes the steps before it.
    void resetIsOneWhole_data()
    {
        QTest::addColumn<QString>("trigger");
        // RAISE(ABORT) undoes just the statement that fired the trigger and leaves the transaction
        // open, so earlier steps come back only if the reset itself rolls back.
        QTest::newRow("counter refused")
            << "CREATE TRIGGER t BEFORE UPDATE ON Ultimo BEGIN SELECT RAISE(ABORT, 'bloqueado'); END";
        // A delete trigger in SQLite fires once per row, so this case depends on fillRegistry
        // having left a freed code in the table.
        QTest::newRow("freed codes refused, last")
            << "CREATE TRIGGER t BEFORE DELETE ON deleted BEGIN SELECT RAISE(ABORT, 'bloqueado'); END";
    }
    void resetIsOneWhole()
    {
        QFETCH(QString, trigger);
        FixtureFarm farm;
        fillRegistry(farm);
        // The trigger goes in after the registry is filled, because filling it updates Ultimo and
        // would be blocked as well.
        farm.exec("actual.mdb", trigger);
        try {
            lots::resetLotRegistry(farm.dataDir());
            QFAIL("the reset should have failed");
        } catch (const Failure& f) {
            QVERIFY2(f.text().startsWith("No se borraron los lotes") && f.text().contains("bloqueado") &&
                         f.text().endsWith("No se cambió nada."),
                     qPrintable(f.text()));
        }
        // Index, freed codes and last code are each compared with what fillRegistry left, so a
        // partial reset shows in whichever part was not restored.
        QCOMPARE(lots::lotCodes(farm.dataDir()), (QStringList{"1", "3", "4"}));
        QCOMPARE(freedCodes(farm), QVariantList{2});
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 6);
    }

    void codesListedInIndexOrder()
    {
        FixtureFarm farm;
        // The larger code is added first and is inactive, so the result 8, 3 rules out sorting by
        // code, and also leaving out inactive lots or moving them to the end.
        farm.addLot(8, QDate(2024, 1, 9), 1, false);
        farm.addLot(3, QDate(2024, 1, 9), 1);
        QCOMPARE(lots::lotCodes(farm.dataDir()), (QStringList{"8", "3"}));
    }
};

// No widgets are used here, so the tests run without a GUI application object.
QTEST_GUILESS_MAIN(TstArchivarLote)
#include "tst_archivarlote.moc"
