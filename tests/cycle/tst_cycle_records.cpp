// A sow's states, the numbering of her cycles and how the rows of a cycle,
// a mating, a piglet, a sow and a boar are found.
#include <QTest>

#include "matingfarm.h"
#include "records.h"

class TstCycleRecords : public QObject {
    Q_OBJECT
private slots:
    void states_data()
    {
        QTest::addColumn<QVariant>("estado");
        QTest::addColumn<bool>("mateable");
        QTest::addColumn<bool>("gestation");
        QTest::addColumn<bool>("lactation");
        QTest::newRow("rest") << QVariant("Descanso") << true << false << false;
        QTest::newRow("gestation") << QVariant("Gestacion") << false << true << false;
        QTest::newRow("lactation") << QVariant("Lactancia") << false << false << true;
        // Compared exactly: another spelling is another state.
        QTest::newRow("lower case") << QVariant("gestacion") << true << false << false;
        QTest::newRow("padded") << QVariant(" Lactancia") << true << false << false;
        QTest::newRow("empty text") << QVariant("") << true << false << false;
        QTest::newRow("no state") << QVariant() << false << false << false;
    }

    void states()
    {
        QFETCH(QVariant, estado);
        QFETCH(bool, mateable);
        QFETCH(bool, gestation);
        QFETCH(bool, lactation);
        QCOMPARE(cycle::mateable(estado), mateable);
        QCOMPARE(cycle::inGestation(estado), gestation);
        QCOMPARE(cycle::inLactation(estado), lactation);
    }

    void nextCycle_data()
    {
        QTest::addColumn<QVariant>("cicloNo");
        QTest::addColumn<QString>("next");
        QTest::newRow("never mated") << QVariant() << "1";
        QTest::newRow("empty text") << QVariant("") << "1";
        QTest::newRow("number") << QVariant(3.0) << "4";
        QTest::newRow("text with sign blank") << QVariant(" 3") << "4";
        QTest::newRow("not a number") << QVariant("x") << "1";
        QTest::newRow("two digits") << QVariant("9") << "10";
    }

    void nextCycle()
    {
        QFETCH(QVariant, cicloNo);
        QFETCH(QString, next);
        QCOMPARE(cycle::nextCycle(cicloNo), next);
    }

    // Rows of a sow's file: the farrowing's criterion compares the stored
    // number as it is, the other readers trimmed; of two matings of a cycle
    // the first or the last is kept as asked.
    void rowsOfTheSowsFile()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        const QString file = farm.path("cerdas/12.5.mdb");
        farm.exec(file, "INSERT INTO Ciclos (Numero, Activo) VALUES (' 4', 1), ('4', 1), ('5', 1)");
        farm.exec(file, "INSERT INTO Montas (Ciclo, Verraco) VALUES ('3', 'X'), (' 4', 'A'), ('4 ', 'B'), ('5', 'C')");
        farm.exec(file, "INSERT INTO lechones (Numero, sexo) VALUES ('10', 'H'), (' 12 ', 'M'), ('12', 'H')");
        auto c = farm.open(file);
        const auto rid = [](const std::optional<QSqlRecord>& r) { return r ? r->value("rid").toInt() : 0; };
        QCOMPARE(rid(cycle::cycleToFarrow(*c, "main", " 4 ")), 2);
        QCOMPARE(rid(cycle::cycleOfPiglet(*c, "main", "4")), 1);
        QCOMPARE(rid(cycle::cycleToFarrow(*c, "main", "6")), 0);
        QCOMPARE(cycle::matingOfCycle(*c, "main", "4", cycle::Pick::First)->value("Verraco").toString(), QString("A"));
        QCOMPARE(cycle::matingOfCycle(*c, "main", "4", cycle::Pick::Last)->value("Verraco").toString(), QString("B"));
        QVERIFY(!cycle::matingOfCycle(*c, "main", "7", cycle::Pick::Last));
        QCOMPARE(cycle::piglet(*c, "main", "12")->value("sexo").toString(), QString("M"));
        // A value is never part of the criterion's text.
        for (const char* hostile : {"4' OR '1'='1", "4\" OR 1=1 --", "'"}) {
            QVERIFY(!cycle::cycleToFarrow(*c, "main", hostile));
            QVERIFY(!cycle::cycleOfPiglet(*c, "main", hostile));
            QVERIFY(!cycle::piglet(*c, "main", hostile));
        }
    }

    // The registers reached through an attached farm file: the sow found by
    // her trimmed code, or, for the farrowing, by the stored code as it is
    // against the trimmed one.
    void registerRows()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        auto c = farm.open("cerdas/12.5.mdb");
        c->attach(farm.path("actual.mdb"), "farm");
        QVERIFY(cycle::sowRowToFarrow(*c, "farm", " 12.5 "));
        c->write("UPDATE farm.Cerdas SET Numero = ' 12.5'");
        QCOMPARE(cycle::sowRow(*c, "farm", "12.5 ")->value("Archivo").toString(), QString("12.5.mdb"));
        QVERIFY(!cycle::sowRowToFarrow(*c, "farm", " 12.5"));
        QCOMPARE(cycle::boarRow(*c, "farm", " 3.7")->value("Archivo").toString(), QString("3.7.mdb"));
        QVERIFY(!cycle::boarRow(*c, "farm", "3.7' OR '1'='1"));
        c->detach("farm");
    }
};

QTEST_MAIN(TstCycleRecords)
#include "tst_cycle_records.moc"
