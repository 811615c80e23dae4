// The piglet rows of a nursing sow: copied to the scratch table, written back
// whole in one transaction (a repeated or empty number refused before
// anything changes), and the four work flags for one piglet or all of them.
#include <QTest>

#include "database.h"
#include "fixture.h"
#include "lactfarm.h"
#include "pigletrecords.h"

using namespace lactation;

namespace {

// A built farm with the path of sow 12.105's file, made anew in each test. She starts with three
// piglets, numbered 1, 2 and 3.
struct Farm {
    FixtureFarm farm;
    QString sow;
    Farm()
    {
        lactfarm::build(farm);
        sow = lactfarm::sowPath(farm, "12.105");
    }
    // Each piglet row of a table: number, weight, cost, sex, castracion and the flags.
    QStringList rows(const QString& file, const QString& table) const
    {
        auto c = farm.open(file);
        QStringList out;
        // The places of the cells matter to the tests: castracion is cell 4, and the flags run
        // from castrado in cell 7 to vermifugado in cell 11. A column added or moved here shifts
        // the section('|', n) calls below.
        for (const auto& r : c->rows("SELECT Numero, Pesoactual, CostoAcumulado, sexo, castracion, ciclo, Fechaparto, "
                                     "castrado, descolado, descolmillado, marcado, vermifugado FROM " +
                                     table + " ORDER BY rowid")) {
            // A null is shown as a dash so that it differs from 0 and from empty text.
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << (r.value(i).isNull() ? QString("-") : r.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    // Both tables are read with one column list, so her rows and the scratch rows can be compared
    // directly.
    QStringList piglets() const { return rows(sow, "lechones"); }
    QStringList scratch() const { return rows("temp.mdb", "lechonesall"); }
};

}  // namespace

// Editing takes two steps in order: copyPigletsToScratch fills lechonesall in temp.mdb, and
// writeBackPiglets replaces her lechones rows from it. registerJobs needs no copy first and
// changes the flags in her file.
class TestPigletRecords : public QObject {
    Q_OBJECT
private slots:
    void copiesHerRowsOverWhateverTheScratchHeld()
    {
        Farm f;
        // A row left from earlier work, which must not end up among hers.
        f.farm.exec("temp.mdb", "INSERT INTO lechonesall (Numero) VALUES ('99')");
        QCOMPARE(copyPigletsToScratch(f.farm.dataDir(), f.sow), 3);
        QCOMPARE(f.scratch(), f.piglets());
        QCOMPARE(f.scratch().first(), QString("1|4.25|10|H|-|2|2024-03-05|0|0|0|0|1"));

        // A sow without piglets empties the scratch table.
        const QString other = lactfarm::sowPath(f.farm, "3.7");
        // With nothing to copy the table must still be cleared, or the rows of 12.105 would be
        // taken for those of 3.7.
        QCOMPARE(copyPigletsToScratch(f.farm.dataDir(), other), 0);
        QVERIFY(f.scratch().isEmpty());
    }

    void editsAreWrittenBackInTheScratchOrder()
    {
        Farm f;
        // Set before the copy, so that both values must survive the replacement of her rows.
        f.farm.exec(f.sow, "UPDATE lechones SET castracion = 'libre', madre = '4.4' WHERE Numero = '3'");
        copyPigletsToScratch(f.farm.dataDir(), f.sow);
        f.farm.exec("temp.mdb", "UPDATE lechonesall SET Pesoactual = 6.5, sexo = 'M' WHERE Numero = '2'");
        // The renumbered piglet stays first and piglet 2 stays at index 1, so the order follows
        // the scratch rows and not the numbers.
        f.farm.exec("temp.mdb", "UPDATE lechonesall SET Numero = '12' WHERE Numero = '1'");
        const QStringList edited = f.scratch();
        writeBackPiglets(f.farm.dataDir(), f.sow);
        QCOMPARE(f.piglets(), edited);
        QCOMPARE(f.piglets().at(1), QString("2|6.5|10|M|-|2|2024-03-05|0|0|0|0|1"));
        QCOMPARE(f.piglets().at(2).section('|', 4, 4), QString("libre"));
        // A fostered piglet keeps the sow that farrowed it.
        QCOMPARE(f.farm.value(f.sow, "SELECT madre FROM lechones WHERE Numero = '3'").toString(), QString("4.4"));
        // The edits change numbers and values but not how many piglets there are, so the count
        // remains 3.
        QCOMPARE(f.farm.value(f.sow, "SELECT NoLechones FROM configuracion").toInt(), 3);
    }

    void aRepeatedOrEmptyNumberIsRefusedWithHerRowsUntouched_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("repeated") << "2" << "Numero de animal repetido";
        // Numbers are compared without their blanks, so " 2 " clashes with piglet 2, and a number
        // made of blanks alone counts as empty.
        QTest::newRow("repeated with blanks") << " 2 " << "Numero de animal repetido";
        QTest::newRow("empty") << "" << "Numero de animal vacio";
        QTest::newRow("blank") << "  " << "Numero de animal vacio";
    }
    void aRepeatedOrEmptyNumberIsRefusedWithHerRowsUntouched()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        Farm f;
        const QStringList before = f.piglets();
        copyPigletsToScratch(f.farm.dataDir(), f.sow);
        // The weight is changed as well, so that a write that got partly through before the
        // refusal would show in her rows.
        f.farm.exec("temp.mdb", "UPDATE lechonesall SET Numero = ?, Pesoactual = 9 WHERE Numero = '3'", {number});
        try {
            writeBackPiglets(f.farm.dataDir(), f.sow);
            QFAIL("the edit was taken");
        } catch (const Failure& e) {
            QCOMPARE(e.text(), message);
        }
        QCOMPARE(f.piglets(), before);
    }

    void aFailedWriteBackLeavesHerRowsWhole()
    {
        Farm f;
        const QStringList before = f.piglets();
        copyPigletsToScratch(f.farm.dataDir(), f.sow);
        // A piglet table that refuses the second row: the delete must be undone.
        f.farm.exec(f.sow, "CREATE TRIGGER refuse BEFORE INSERT ON lechones WHEN NEW.Numero = '2' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // Piglet 1 goes in and piglet 2 is refused. ABORT undoes just the failing insert and
        // leaves the transaction open, so bringing back the old rows is up to writeBackPiglets.
        QVERIFY_THROWS_EXCEPTION(Failure, writeBackPiglets(f.farm.dataDir(), f.sow));
        QCOMPARE(f.piglets(), before);
    }

    void flagsForOnePigletOrForAll()
    {
        Farm f;
        QCOMPARE(pigletNumbers(f.sow), (QStringList{"1", "2", "3"}));
        f.farm.exec(f.sow, "UPDATE lechones SET descolmillado = 1, marcado = NULL WHERE Numero = '2'");
        // The members of PigletJobs are not in the order of the columns: the second one is
        // descolmillado, the third flag in rows(). The null in marcado reads as false, and the
        // blank before the number is ignored.
        QCOMPARE(pigletJobs(f.sow, " 2"), (PigletJobs{false, true, false, false}));
        // A number she does not have gives an empty result and not four false flags.
        QVERIFY(!pigletJobs(f.sow, "9"));

        // One piglet: teeth no longer clipped, castrated; the others keep theirs.
        registerJobs(f.farm.dataDir(), f.sow, QString("2"), PigletJobs{true, false, false, false});
        QCOMPARE(pigletJobs(f.sow, "2"), (PigletJobs{true, false, false, false}));
        // The given state replaces the four flags and is not added to them: castrado is now 1,
        // descolmillado is back to 0, and the null in marcado has become 0.
        QCOMPARE(f.piglets().at(1).section('|', 7), QString("1|0|0|0|1"));
        QCOMPARE(f.piglets().at(0).section('|', 7), QString("0|0|0|0|1"));

        // Every piglet ends with exactly the boxes' state; dewormed is kept.
        const PigletJobs all{false, true, true, true};
        registerJobs(f.farm.dataDir(), f.sow, std::nullopt, all);
        for (const QString& row : f.piglets())
            QCOMPARE(row.section('|', 7), QString("0|1|1|1|1"));
        // Registering the same state twice changes nothing, because the flags are set and not
        // toggled.
        registerJobs(f.farm.dataDir(), f.sow, std::nullopt, all);
        for (const QString& n : pigletNumbers(f.sow))
            QCOMPARE(pigletJobs(f.sow, n), all);
    }

    void twoPigletsWithOneNumberOnlyTheFirstIsWritten()
    {
        Farm f;
        // The new row comes last, at index 3, and shares its number with the row at index 1. Its
        // flags must stay as they were.
        lactfarm::addPiglet(f.farm, "12.105", "2");
        registerJobs(f.farm.dataDir(), f.sow, QString("2"), PigletJobs{true, true, true, true});
        QCOMPARE(f.piglets().at(1).section('|', 7), QString("1|1|1|1|1"));
        QCOMPARE(f.piglets().at(3).section('|', 7), QString("0|0|0|0|1"));
    }
};

QTEST_MAIN(TestPigletRecords)
#include "tst_pigletrecords.moc"
