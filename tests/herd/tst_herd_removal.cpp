// Removing sows and deleting boars: rows, cages, pens and own files.
#include <QTest>

#include "database.h"
#include "herdfarm.h"
#include "lotinputs.h"
#include "removal.h"

class TstHerdRemoval : public QObject {
    Q_OBJECT
private slots:
    // A sow in lactation housed in two cages (by hand) and a pen: every one
    // is freed, the pen keeps its piglet count, her row and file go and her
    // lot keeps her.
    void sowRemovedFreesEveryPlace()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        farm.exec("actual.mdb", "UPDATE JaulasLac SET Ocupado = 1, Cerda = ' 12.5 ', Lote = '12', Animal = '5', "
                                "Fechaocupacion = '2024-03-15' WHERE Numero = '1'");
        farm.exec("actual.mdb", "UPDATE Jaulas SET Ocupado = 1, Cerda = '12.5', Nolechones = 9, "
                                "FechaOcupacion = '2024-03-20'");
        QCOMPARE(herd::sowCodes(farm.dataDir()), QStringList{"12.5"});
        QVERIFY(herd::removeSow(farm.dataDir(), " 12.5"));

        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Cerdas").toInt(), 0);
        auto c = farm.open("actual.mdb");
        for (const char* n : {"1", "3"}) {
            const auto cage = c->firstRow("SELECT Ocupado, Cerda, Lote, Animal, Fechaocupacion, Modulo, Activo "
                                          "FROM JaulasLac WHERE Numero = ?", {n});
            QCOMPARE(cage->value(0).toInt(), 0);
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(cage->value(i).toString(), QString());
            QVERIFY(!cage->value(5).toString().isEmpty());
            QCOMPARE(cage->value(6).toInt(), 1);
        }
        const auto pen = c->firstRow("SELECT Ocupado, Cerda, FechaOcupacion, Nolechones, Modulo FROM Jaulas");
        QCOMPARE(pen->value(0).toInt(), 0);
        QCOMPARE(pen->value(1).toString(), QString());
        QCOMPARE(pen->value(2).toString(), QString());
        QCOMPARE(pen->value(3).toInt(), 9);
        QCOMPARE(pen->value(4).toString(), QString("M"));
        // The other sow's cage stays hers.
        QCOMPARE(c->value("SELECT Cerda FROM JaulasLac WHERE Numero = '4'").toString(), QString("3.7"));
        c.reset();
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{});
        QCOMPARE(farm.value(farm.lotPath(12), "SELECT count(*) FROM Animales WHERE Numero = '5' AND Activo <> 0")
                     .toInt(),
                 1);
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Verracos").toInt(), 1);

        // The same animal can be registered again, with a fresh file.
        herd::SowInput again = goodSow();
        QVERIFY(!herd::registerSow(farm.dataDir(), again).refusal);
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{"12.5.mdb"});
    }

    void sowWithoutFileOrRow()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        const QString before = lotinputs::dump(farm.path("actual.mdb"));
        QVERIFY(!herd::removeSow(farm.dataDir(), "12.7"));
        QVERIFY(!herd::removeSow(farm.dataDir(), "12.5'; DELETE FROM Cerdas; --"));
        QVERIFY(!herd::removeSow(farm.dataDir(), ""));
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")), before);
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{"12.5.mdb"});

        // Her file already gone: her row still goes and her cage is freed.
        QVERIFY(QFile::remove(farm.path("cerdas/12.5.mdb")));
        QVERIFY(herd::removeSow(farm.dataDir(), "12.5"));
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Cerdas").toInt(), 0);
        QCOMPARE(farm.value("actual.mdb", "SELECT Ocupado FROM JaulasLac WHERE Numero = '3'").toInt(), 0);
    }

    // A removal whose file cannot be deleted (held open) changes nothing.
    void heldFileChangesNothing()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        const QString before = lotinputs::dump(farm.path("actual.mdb"));
        {
            db::Connection held(farm.path("cerdas/12.5.mdb"));
            QVERIFY_THROWS_EXCEPTION(Failure, herd::removeSow(farm.dataDir(), "12.5"));
        }
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")), before);
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{"12.5.mdb"});
    }

    // Only boars out of a cycle are offered and deleted; the box's text names
    // the one deleted, quotes and all.
    void boarsOutOfCycle()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        farm.exec("actual.mdb", "INSERT INTO Verracos (Numero, Archivo, ciclo) VALUES ('12.7', '12.7.mdb', 1)");
        farm.exec("actual.mdb", "INSERT INTO Verracos (Numero, Archivo, ciclo) VALUES ('12.10', '12.10.mdb', NULL)");
        QCOMPARE(herd::idleBoarCodes(farm.dataDir()), QStringList{"3.7"});
        QVERIFY(herd::isIdleBoar(farm.dataDir(), " 3.7 "));
        QVERIFY(!herd::isIdleBoar(farm.dataDir(), "12.7"));
        const QString before = lotinputs::dump(farm.path("actual.mdb"));
        for (const char* code : {"12.7", "12.10", "3.7'", "' OR '1'='1", "3", ""})
            QVERIFY2(!herd::removeBoar(farm.dataDir(), QString::fromLatin1(code)), code);
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")), before);

        QVERIFY(herd::removeBoar(farm.dataDir(), "3.7"));
        QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Numero) FROM Verracos").toString(),
                 QString("12.7,12.10"));
        QCOMPARE(filesIn(farm, "verracos"), QStringList{});
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Cerdas").toInt(), 1);
    }
};

QTEST_MAIN(TstHerdRemoval)
#include "tst_herd_removal.moc"
