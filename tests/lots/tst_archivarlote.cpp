// Deleting and archiving lots: archive names, freed codes, refusals, and
// failures that must leave the lot as it was.
#include <QtTest>

#include <QDir>
#include <QFile>

#include "archivarlote.h"
#include "crearlote.h"
#include "fixture.h"

namespace {

QStringList archives(const FixtureFarm& farm)
{
    return QDir(farm.path("borrados")).entryList(QDir::Files, QDir::Name);
}

QVariantList freedCodes(const FixtureFarm& farm)
{
    auto c = farm.open("actual.mdb");
    QVariantList out;
    for (const QSqlRecord& r : c->rows("SELECT codigo FROM deleted ORDER BY rowid"))
        out << r.value(0);
    return out;
}

int indexRows(const FixtureFarm& farm, int code)
{
    return farm.value("actual.mdb", "SELECT count(*) FROM Lotesb WHERE Codigo = ?", {code}).toInt();
}

}  // namespace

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
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 6");
        farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (2)");
        farm.addLot(3, QDate(2024, 1, 2), 1);
        farm.addLot(5, QDate(2024, 1, 9), 1, active);
        farm.addAnimal(5, "17", QDate(2024, 1, 9), 21.5, 80);

        const QString archive = lots::eliminaLote(farm.dataDir(), " 5");

        QCOMPARE(archive, farm.path("borrados") + "/Lote5 15.03.24.mdb");
        QCOMPARE(archives(farm), QStringList{"Lote5 15.03.24.mdb"});
        QVERIFY(!QFile::exists(farm.lotPath(5)));
        QCOMPARE(indexRows(farm, 5), 0);
        QCOMPARE(indexRows(farm, 3), 1);
        QCOMPARE(freedCodes(farm), (QVariantList{2, 5}));  // at the end of the freed codes
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 6);
        // The archive is the lot's whole file.
        QCOMPARE(farm.value(archive, "SELECT Numero FROM Animales").toString(), QString("17"));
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
        farm.exec("actual.mdb", QString("INSERT INTO %1 (Numero, Lote) VALUES ('15.1', '15')").arg(table));
        farm.exec("actual.mdb", QString("INSERT INTO %1 (Numero, Lote) VALUES ('5.3', ' 5 ')").arg(table));

        QCOMPARE(lots::breedingStockMessage(farm.dataDir(), "5"), message);
        try {
            lots::eliminaLote(farm.dataDir(), "5");
            QFAIL("the deletion should have been refused");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
        QVERIFY(QFile::exists(farm.lotPath(5)));
        QCOMPARE(indexRows(farm, 5), 1);
        QVERIFY(freedCodes(farm).isEmpty());
        QVERIFY(archives(farm).isEmpty());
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
            lot.card = {{"fuente", QString::fromLatin1(source)}};
            const lots::CreatedLot created = lots::CrearLote(farm.dataDir(), lot);
            QCOMPARE(created.code, 1);
            made << lots::eliminaLote(farm.dataDir(), "1");
        }
        QCOMPARE(archives(farm),
                 (QStringList{"Lote1 15.03.24 (2).mdb", "Lote1 15.03.24 (3).mdb", "Lote1 15.03.24.mdb"}));
        QCOMPARE(farm.value(made[0], "SELECT fuente FROM Configuracion").toString(), QString("primero"));
        QCOMPARE(farm.value(made[1], "SELECT fuente FROM Configuracion").toString(), QString("segundo"));
        QCOMPARE(farm.value(made[2], "SELECT fuente FROM Configuracion").toString(), QString("tercero"));
        QCOMPARE(freedCodes(farm), QVariantList{1});
    }

    // The sale and the transfer archive a lot whose index row is already gone.
    void variants_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("sale") << "sale" << "12" << "LoteVend12 15.03.24.mdb";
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
        farm.exec("actual.mdb", "DELETE FROM Lotesb WHERE Codigo = 12");
        const lots::ArchiveVariant& v = variant == "sale" ? lots::saleArchive() : lots::transferArchive();

        QCOMPARE(lots::ArchivarLote(farm.dataDir(), code, file, v), farm.path("borrados") + "/" + name);
        QCOMPARE(archives(farm), QStringList{name});
        QVERIFY(!QFile::exists(file));
        QCOMPARE(freedCodes(farm), QVariantList{12});
        QCOMPARE(indexRows(farm, 4), 1);
    }

    // A file that cannot be archived leaves the lot's row, its file and the
    // freed codes as they were, and no archive behind.
    void failureLeavesTheLot_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("reason");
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
        QCOMPARE(freedCodes(farm), QVariantList{5});
    }

    void unknownLot()
    {
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        QVERIFY_THROWS_EXCEPTION(Failure, lots::eliminaLote(farm.dataDir(), "6"));
        QVERIFY_THROWS_EXCEPTION(Failure, lots::eliminaLote(farm.dataDir(), ""));
        QCOMPARE(indexRows(farm, 5), 1);
        QVERIFY(freedCodes(farm).isEmpty());
    }

    void codesListedInIndexOrder()
    {
        FixtureFarm farm;
        farm.addLot(8, QDate(2024, 1, 9), 1, false);
        farm.addLot(3, QDate(2024, 1, 9), 1);
        QCOMPARE(lots::lotCodes(farm.dataDir()), (QStringList{"8", "3"}));
    }
};

QTEST_GUILESS_MAIN(TstArchivarLote)
#include "tst_archivarlote.moc"
