// The correction grid of a lot's weighings: the lot list, the check of each
// typed cell, a correction stored, a row added and one deleted.
#include <QTest>

#include <QComboBox>
#include <QPushButton>

#include "boundgrid.h"
#include "correccion.h"
#include "editapesos.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "messages.h"

namespace {

// Rows come in rowid order, so a corrected weighing keeps its place in the list and an added one
// comes last. Each entry joins date, animal number and weight, so comparing two lists shows a
// change in any of the three columns.
QStringList weighings(const FixtureFarm& farm, const QString& file)
{
    auto c = farm.open(file);
    QStringList out;
    for (const auto& r : c->rows("SELECT Fecha, Numero, Peso FROM Pesos ORDER BY rowid"))
        out << r.value(0).toString() + " " + r.value(1).toString() + " " + r.value(2).toString();
    return out;
}

// Lots 3 (inactive) and 8 and 9 (active); lot 9 with three weighings.
QString farmWithLots(FixtureFarm& farm)
{
    // The lots get head counts 1, 0 and 2. Lot 8 has no animals, yet it must still be offered,
    // since the list goes by the active flag alone.
    farm.addLot(3, QDate(2024, 1, 1), 1, false);
    farm.addLot(8, QDate(2024, 1, 1), 0);
    const QString file = farm.addLot(9, QDate(2024, 1, 1), 2);
    farm.addAnimal(9, "1", QDate(2024, 1, 1), 20, 100);
    farm.addAnimal(9, "2", QDate(2024, 1, 1), 22, 100);
    // This weighing becomes row 2 of the grid, the one the tests edit. Rows 0 and 1 are the
    // arrival weighings of animals 1 and 2, which come with addAnimal.
    farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 30, '2024-01-11')");
    return file;
}

}  // namespace

// The window is driven through its object names: Combo1 picks the lot, DBGrid1 holds the
// weighings, Command1 deletes and Command2 closes. Renaming a widget makes findChild return null
// here. msg::Script collects the messages, so an empty list means that nothing was reported.
class TstEditaPesos : public QObject {
    Q_OBJECT
private slots:
    void cellCheck_data()
    {
        // An empty message means that the typed text is accepted.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a date") << "Fecha" << "12/01/2024" << "";
        QTest::newRow("not a date") << "Fecha" << "32/01/2024" << "Fecha Invalida";
        QTest::newRow("letters for a date") << "Fecha" << "ayer" << "Fecha Invalida";
        QTest::newRow("a weight") << "Peso" << "85.5" << "";
        QTest::newRow("not a weight") << "Peso" << "85 kg" << "Valor invalido";
        QTest::newRow("an animal number") << "Numero" << "07" << "";
        QTest::newRow("not an animal number") << "Numero" << "A7" << "Valor invalido";
        QTest::newRow("an empty cell passes") << "Peso" << "" << "";
        QTest::newRow("the heaviest weight") << "Peso" << "100000" << "";
        // The sign alone is no reason to refuse a weight: -3 passes the same check that stops "85
        // kg".
        QTest::newRow("a negative weight") << "Peso" << "-3" << "";
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("weight %s", name) << "Peso" << text << "Valor invalido";
    }
    void cellCheck()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The check works on the field name and the typed text alone, so it is tried without a
        // window or a farm.
        QCOMPARE(pesos::checkCelda(field, typed), message);
    }

    // The grid's weight column refuses a weight no farm can have by itself,
    // when the row is stored, whatever the cell check let through: nothing
    // reaches the lot's file.
    void weightColumnRefusesByItself_data()
    {
        QTest::addColumn<QString>("typed");
        for (const auto& [name, text] : hostile::kilos())
            QTest::newRow(name) << text;
    }
    void weightColumnRefusesByItself()
    {
        QFETCH(QString, typed);
        FixtureFarm farm;
        const QString file = farmWithLots(farm);
        msg::Script s;
        EditaPesos w;
        w.activate();
        // The signal is emitted by hand because a selection made by code does not raise activated.
        // Index 1 is lot 9, as the inactive lot 3 is left out and lot 8 comes first.
        emit w.findChild<QComboBox*>("Combo1")->activated(1);
        auto* grid = w.findChild<BoundGrid*>("DBGrid1");
        grid->setHooks({});  // the cell check left aside: the column alone
        const QStringList before = weighings(farm, file);
        auto* m = grid->model();
        // With no hooks the model takes the text as a pending edit and stays silent. The refusal
        // comes only from commitPending, with exactly one message.
        QVERIFY(m->setData(m->index(2, 2), typed));
        QCOMPARE(s.texts(), QStringList());
        QVERIFY(!grid->commitPending());
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(weighings(farm, file), before);
        // Corrected, the row is stored.
        QVERIFY(m->setData(m->index(2, 2), "31.5"));
        // The refused row stays open for editing, so typing a good weight in the same cell is
        // enough to store it.
        QVERIFY(grid->commitPending());
        QCOMPARE(weighings(farm, file), (QStringList{"2024-01-01 1 20", "2024-01-01 2 22", "2024-01-11 1 31.5"}));
    }

    void noActiveLot()
    {
        FixtureFarm farm;
        farm.addLot(3, QDate(2024, 1, 1), 1, false);
        msg::Script s;
        EditaPesos w;
        w.activate();
        // With only an inactive lot there is nothing to pick, so activate ends the window by
        // itself after the message.
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"No hay lotes activos"});
    }

    void correctionRefusedThenStored()
    {
        FixtureFarm farm;
        const QString file = farmWithLots(farm);
        msg::Script s;
        EditaPesos w;
        w.activate();
        auto* combo = w.findChild<QComboBox*>("Combo1");
        auto* grid = w.findChild<BoundGrid*>("DBGrid1");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("8"));
        QCOMPARE(combo->itemText(1), QStringLiteral("9"));
        // No lot is chosen at the start, and the grid stays unbound until one is.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(!grid->isBound());
        // "Borrar" before a lot is picked does nothing.
        w.findChild<QPushButton*>("Command1")->click();
        emit combo->activated(1);
        QCOMPARE(grid->storedRows(), 3);
        const QStringList before = weighings(farm, file);

        auto* m = grid->model();
        // February has no day 31, so the date is refused although its shape is right. The cell
        // hooks are still in place here, so setData itself returns false and gives the message.
        QVERIFY(!m->setData(m->index(2, 0), "31/02/2024"));
        QVERIFY(!m->setData(m->index(2, 2), "treinta"));
        QVERIFY(!m->setData(m->index(2, 1), "uno"));
        QCOMPARE(s.texts(), (QStringList{"Fecha Invalida", "Valor invalido", "Valor invalido"}));
        QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("11/01/2024"));  // the old value stays
        QCOMPARE(m->index(2, 2).data().toString(), QStringLiteral("30"));
        // A refused cell must leave no pending edit behind, or a later commit would store a row
        // that nobody accepted.
        QVERIFY(!grid->hasPending());
        QCOMPARE(weighings(farm, file), before);

        // A weight no farm can have is refused as well.
        for (const auto& [name, text] : hostile::kilos()) {
            // The script is emptied on each turn, so the comparison sees only the message of the
            // present figure.
            s.clear();
            QVERIFY2(!m->setData(m->index(2, 2), text), name);
            QCOMPARE(s.texts(), QStringList{"Valor invalido"});
            // A commit may succeed because there is nothing to store. What may not happen is a
            // commit that reports success while an edit is still pending.
            QVERIFY(!grid->commitPending() || !grid->hasPending());
            QCOMPARE(weighings(farm, file), before);
        }

        s.clear();
        // A short date is accepted and stored in full: "12/1/24" becomes 2024-01-12. The date and
        // the weight belong to one row and go to the file in one commit.
        QVERIFY(m->setData(m->index(2, 0), "12/1/24"));
        QVERIFY(m->setData(m->index(2, 2), "31.5"));
        QVERIFY(grid->commitPending());
        // A row typed on the last line is added.
        QVERIFY(m->setData(m->index(3, 0), "20/01/2024"));
        // Row 3 is the blank line below the three stored rows. Its three cells are filled before
        // the commit, which turns them into a new weighing.
        QVERIFY(m->setData(m->index(3, 1), "2"));
        QVERIFY(m->setData(m->index(3, 2), "40"));
        QVERIFY(grid->commitPending());
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(weighings(farm, file), (QStringList{"2024-01-01 1 20", "2024-01-01 2 22", "2024-01-12 1 31.5",
                                                     "2024-01-20 2 40"}));

        // "Borrar" deletes exactly the current row; the grid starts again at the first.
        grid->setCurrentStoredRow(1);
        // Row 1 is the weighing of animal 2 on 1 January, 22 kilos. Its later weighing of 40 must
        // survive, so the deletion cannot go by animal number.
        w.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(weighings(farm, file), (QStringList{"2024-01-01 1 20", "2024-01-12 1 31.5", "2024-01-20 2 40"}));
        QCOMPARE(grid->currentStoredRow(), 0);
        w.findChild<QPushButton*>("Command2")->click();
        QVERIFY(w.ended());
    }
};

QTEST_MAIN(TstEditaPesos)
#include "tst_editapesos.moc"
