// The hand-entry window of a lot's animals: its totals, the grid's new row,
// the rows it refuses, the deletion of an animal and the breeding refusal.
#include <QTest>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlRecord>

#include "boundgrid.h"
#include "fixture.h"
#include "handover.h"
#include "messages.h"
#include "nombrescerdos.h"

namespace {
// Start date of the lots and arrival date of the animals made here. 2024 is a leap year, so
// 29/02/2024 in the refusal rows is a real date exactly one day before it, and 01/03/2024 is the
// first day accepted.
const QDate kStart(2024, 3, 1);
// One text answers for a number that is repeated, blank, not numeric or too large, so the message
// alone does not tell these cases apart.
const QString kEquivocado = QStringLiteral("Número de animal equivocado");
// Positions of the grid's columns, used as model column indexes; the order must follow the grid's.
// The data tables cast them to int because QFETCH and addColumn<int> work on the exact type.
enum Col { Numero, Peso, Costo, Fecha };
}  // namespace

// Drives the real window against a farm made anew by each test. Input goes in through the grid's
// model and the buttons; results are read back from the text boxes, from the lot's own file and
// from the index in actual.mdb, which must agree. The farm is declared before the window in each
// test, so the window is destroyed first, while its files still exist.
class TstNombresCerdos : public QObject {
    Q_OBJECT

    // A lot with two animals: 20 kg costing 100 and 30 kg costing 150; its
    // card and index hold other figures.
    void twoAnimals(FixtureFarm& f, int code = 4)
    {
        // The 9 head here and the 999 and 7 below are deliberately wrong against the animals' own
        // 2 head, 50 kg and 125 each. A test that later reads the right figures knows the window
        // wrote them.
        f.addLot(code, kStart, 9);
        f.exec(f.lotPath(code), QStringLiteral("UPDATE Configuracion SET pesolote = 999, costoxcerdo = 7"));
        f.addAnimal(code, QStringLiteral("1"), kStart, 20, 100);
        f.addAnimal(code, QStringLiteral("10"), kStart, 30, 150);
    }

    // The window takes its lot from the shared hand-over variables, so they are filled before it
    // is made. The caller owns the window returned. It may already be hidden again, as happens
    // when the lot is not in the index.
    std::unique_ptr<NombresCerdos> open(FixtureFarm& f, int code = 4)
    {
        Variables().Text1 = f.lotPath(code);
        Variables().Text3 = QStringLiteral(" %1").arg(code);  // as the lot chooser hands it over
        auto w = std::make_unique<NombresCerdos>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Widgets are found by object name, here and in the two helpers below, so these strings must
    // follow the names the window gives its children.
    static BoundGrid* grid(NombresCerdos& w) { return w.findChild<BoundGrid*>(QStringLiteral("DBGrid1")); }
    static QString text(NombresCerdos& w, const char* name)
    {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    static QPushButton* button(NombresCerdos& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Sets a cell through the model, without opening an editor, and tells whether the model took
    // the text. Taking it is not storing it: a bad value is accepted here and refused only when
    // the row is committed. With two stored animals, row 2 is the blank row for a new one.
    static bool type(NombresCerdos& w, int row, int col, const QString& t)
    {
        auto* g = grid(w);
        return g->model()->setData(g->model()->index(row, col), t, Qt::EditRole);
    }
    // Reads one figure of the lot's card. The field is spliced into the SQL because a column name
    // cannot be a bound parameter, so pass only literal names.
    double card(FixtureFarm& f, const QString& field, int code = 4)
    {
        return f.value(f.lotPath(code), QStringLiteral("SELECT %1 FROM Configuracion").arg(field)).toDouble();
    }
    // The head count is held twice, on the card and in the farm's index; this reads the index's,
    // which must match card("Nocerdos").
    double head(FixtureFarm& f, int code = 4)
    {
        return f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT NumeroCerdos FROM Lotesb WHERE Codigo = ?"),
                       {code})
            .toDouble();
    }
    // Returns a single value, so callers fold several columns or rows into one string with || and
    // group_concat.
    QString rows(FixtureFarm& f, const QString& sql, int code = 4)
    {
        return f.value(f.lotPath(code), sql).toString();
    }

private slots:
    void openingShowsTheTotalsAndPutsCardAndIndexInLine()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Modificar / Agregar animales al lote"));
        QCOMPARE(grid(*w)->storedRows(), 2);
        QCOMPARE(grid(*w)->currentStoredRow(), 0);
        // Traced from the two animals: 20 + 30 = 50 kg, 100 + 150 = $250, 50 / 2 = 25 kg each,
        // $250 / 2 = $125 each and $250 / 50 = $5 a kilo. Text4 keeps the blank that came with the
        // lot's code.
        QCOMPARE(text(*w, "Text1"), QStringLiteral("2"));
        QCOMPARE(text(*w, "Text2"), QStringLiteral("50."));
        QCOMPARE(text(*w, "Text3"), QStringLiteral("$250."));
        QCOMPARE(text(*w, "Text4"), QStringLiteral(" 4"));
        QCOMPARE(text(*w, "Text5"), QStringLiteral("25."));
        QCOMPARE(text(*w, "Text6"), QStringLiteral("$125."));
        QCOMPARE(text(*w, "Text7"), QStringLiteral("$5."));
        // No button was pressed: opening alone replaces the card's 9, 999 and 7 and brings the
        // index into line.
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 2.0);
        QCOMPARE(card(f, QStringLiteral("pesolote")), 50.0);
        QCOMPARE(card(f, QStringLiteral("costoxcerdo")), 125.0);
        QCOMPARE(head(f), 2.0);
    }

    void aLotThatIsNotThereIsReportedAndNothingWritten()
    {
        FixtureFarm f;
        twoAnimals(f);
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("DELETE FROM Lotesb"));
        // The script must exist before the window opens, because the message comes during the
        // opening and is collected here.
        msg::Script s;
        auto w = open(f);
        QCOMPARE(s.texts(), QStringList{QStringLiteral("lote no encontrado")});
        QVERIFY(!w->isVisible());
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 9.0);
        QCOMPARE(card(f, QStringLiteral("pesolote")), 999.0);
    }

    void aNewRowGetsTodayAndItsFirstWeighing()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QCOMPARE(button(*w, "Command1")->text(), QStringLiteral("Recalcular"));
        QVERIFY(type(*w, 2, Numero, QStringLiteral("7")));
        // Typing the number is enough to fill in the date, before the row is stored. The grid
        // shows day/month/year while the file holds 2024-03-15, as the query below expects.
        QCOMPARE(grid(*w)->model()->index(2, Fecha).data().toString(), QStringLiteral("15/03/2024"));
        // The caption warns that the totals no longer match the grid; it returns to "Recalcular"
        // once the button is pressed.
        QCOMPARE(button(*w, "Command1")->text(), QStringLiteral("RECALCULE!"));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("50")));
        QVERIFY(grid(*w)->commitPending());

        // The fixture's two animals hold rowids 1 and 2, so the new one is row 3. It is stored as
        // active, and the same weight and date must appear as its first line in Pesos.
        QCOMPARE(rows(f, QStringLiteral("SELECT Numero || '|' || PesoInicial || '|' || FechaLlegada || '|' || Activo "
                                        "FROM Animales WHERE rowid = 3")),
                 QStringLiteral("7|25.0|2024-03-15|1"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero || '|' || Peso || '|' || Fecha) FROM Pesos "
                                        "WHERE Numero = '7'")),
                 QStringLiteral("7|25.0|2024-03-15"));
        QCOMPARE(text(*w, "Text1"), QStringLiteral("3"));

        button(*w, "Command1")->click();
        QCOMPARE(button(*w, "Command1")->text(), QStringLiteral("Recalcular"));
        // 20 + 30 + 25 = 75 kg and 100 + 150 + 50 = $300, which over three animals is $100 each.
        QCOMPARE(text(*w, "Text2"), QStringLiteral("75."));
        QCOMPARE(text(*w, "Text3"), QStringLiteral("$300."));
        QCOMPARE(text(*w, "Text6"), QStringLiteral("$100."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 3.0);
        QCOMPARE(head(f), 3.0);
    }

    void changingAnAnimalLeavesItsWeighings()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QVERIFY(type(*w, 0, Peso, QStringLiteral("22")));
        button(*w, "Command1")->click();  // recalculating stores the row first
        QCOMPARE(rows(f, QStringLiteral("SELECT PesoInicial || '' FROM Animales WHERE Numero = '1'")), QStringLiteral("22.0"));
        // The initial weight went from 20 to 22, yet the weighing of 20 stays: Pesos is a history
        // and an edit to the animal does not rewrite it. The total follows the animal, 22 + 30 =
        // 52.
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Peso) FROM Pesos")), QStringLiteral("20.0,30.0"));
        QCOMPARE(text(*w, "Text2"), QStringLiteral("52."));
    }

    // Each case types one value at row and col, expects one message, then mends the row by putting
    // fix in fixCol. The last column is the whole Animales table afterwards, written as
    // number=weight=cost=date for each animal.
    void refusedRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fixCol");
        QTest::addColumn<QString>("fix");
        QTest::addColumn<QString>("after");
        const QString tail = QStringLiteral(",7=25.0=50=2024-03-15");
        const QString both = QStringLiteral("1=20.0=100=2024-03-01,10=30.0=150=2024-03-01");
        const QString peso = QStringLiteral("Peso Inicial equivocado: entre un peso mayor que 0 y menor de 1000.");
        const QString costo = QStringLiteral("Costo Animal equivocado: entre un costo entre 0 y 100000000.");
        const QString fecha = QStringLiteral("Fecha de Llegada equivocada: entre una fecha válida (día/mes/año).");
        const QString antes =
            QStringLiteral("Fecha de Llegada equivocada: no puede ser anterior a la de iniciación del lote (01/03/2024).");
        // A new row (row 2) has its weight and cost typed first, and number 7 when the number is not at fault.
        QTest::newRow("new, repeated number") << 2 << int(Numero) << "1" << kEquivocado << int(Numero) << "7" << both + tail;
        QTest::newRow("new, repeated number with blanks") << 2 << int(Numero) << " 10 " << kEquivocado << int(Numero)
                                                          << "7" << both + tail;
        // The value typed is a good weight; the fault is the number never entered. That is why the
        // cell to mend differs from the cell typed.
        QTest::newRow("new, no number") << 2 << int(Peso) << "25" << kEquivocado << int(Numero) << "7" << both + tail;
        QTest::newRow("new, blank number") << 2 << int(Numero) << "  " << kEquivocado << int(Numero) << "7" << both + tail;
        QTest::newRow("new, number not a number") << 2 << int(Numero) << "7'; DROP TABLE Animales" << kEquivocado
                                                  << int(Numero) << "7" << both + tail;
        QTest::newRow("new, number too large") << 2 << int(Numero) << "100000001" << kEquivocado << int(Numero) << "7"
                                               << both + tail;
        QTest::newRow("new, weight emptied") << 2 << int(Peso) << "" << peso << int(Peso) << "25" << both + tail;
        QTest::newRow("new, weight -1") << 2 << int(Peso) << "-1" << peso << int(Peso) << "25" << both + tail;
        QTest::newRow("new, weight 1000") << 2 << int(Peso) << "1000" << peso << int(Peso) << "25" << both + tail;
        // The largest double is about 1.8e308, so 1e309 has no finite value and must be refused
        // like any weight out of range.
        QTest::newRow("new, weight past a double") << 2 << int(Peso) << "1e309" << peso << int(Peso) << "25"
                                                   << both + tail;
        QTest::newRow("new, cost -1") << 2 << int(Costo) << "-1" << costo << int(Costo) << "50" << both + tail;
        QTest::newRow("new, cost emptied") << 2 << int(Costo) << "" << costo << int(Costo) << "50" << both + tail;
        QTest::newRow("new, date emptied") << 2 << int(Fecha) << "" << fecha << int(Fecha) << "15/03/2024" << both + tail;
        QTest::newRow("new, date with sql after it") << 2 << int(Fecha) << "2024-03-15 junk'; DROP" << fecha << int(Fecha)
                                                     << "15/03/2024" << both + tail;
        // This date is also before the lot's start, yet it must get the invalid-date message, not
        // the one about the start.
        QTest::newRow("new, year 1") << 2 << int(Fecha) << "01/01/0001" << fecha << int(Fecha) << "15/03/2024"
                                     << both + tail;
        // A valid date one day too early gets its own message. The mend uses the start date
        // itself, which shows that the limit is inclusive.
        QTest::newRow("new, before the lot's start") << 2 << int(Fecha) << "29/02/2024" << antes << int(Fecha)
                                                     << "01/03/2024" << both + ",7=25.0=50=2024-03-01";
        QTest::newRow("changed to another's number") << 0 << int(Numero) << "10" << kEquivocado << int(Numero) << "5"
                                                     << "5=20.0=100=2024-03-01,10=30.0=150=2024-03-01";
        QTest::newRow("number emptied") << 1 << int(Numero) << "" << kEquivocado << int(Numero) << "11"
                                        << "1=20.0=100=2024-03-01,11=30.0=150=2024-03-01";
        QTest::newRow("weight not a number") << 0 << int(Peso) << "veinte" << peso << int(Peso) << "21"
                                             << "1=21.0=100=2024-03-01,10=30.0=150=2024-03-01";
        QTest::newRow("weight changed to -1") << 0 << int(Peso) << "-1" << peso << int(Peso) << "21"
                                              << "1=21.0=100=2024-03-01,10=30.0=150=2024-03-01";
        // The mend is 0: a cost may be nothing, while a weight must be above 0.
        QTest::newRow("cost changed to -1") << 1 << int(Costo) << "-1" << costo << int(Costo) << "0"
                                            << "1=20.0=100=2024-03-01,10=30.0=0=2024-03-01";
        QTest::newRow("date not a date") << 1 << int(Fecha) << "32/01/2024" << fecha << int(Fecha) << "02/03/2024"
                                         << "1=20.0=100=2024-03-01,10=30.0=150=2024-03-02";
        QTest::newRow("date moved before the start") << 1 << int(Fecha) << "29/02/2024" << antes << int(Fecha) << "02/03/2024"
                                                     << "1=20.0=100=2024-03-01,10=30.0=150=2024-03-02";
    }
    // Runs each case in two halves: the refusal, which must leave the files untouched and the row
    // as typed, then the correction of one cell, after which the same row must be stored.
    void refusedRows()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, fixCol);
        QFETCH(QString, fix);
        QFETCH(QString, after);
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        // In SQL, joining NULL with || gives NULL, and group_concat skips NULLs, so without ifnull
        // an animal with an empty field would vanish from the result. The inner ORDER BY lists the
        // animals in the order they were added.
        const QString animals = QStringLiteral(
            "SELECT group_concat(Numero || '=' || ifnull(PesoInicial, '') || '=' || ifnull(PrecioAnimal, '') || '=' "
            "|| ifnull(FechaLlegada, '')) FROM (SELECT * FROM Animales ORDER BY rowid)");
        const QString before = rows(f, animals);
        if (row == 2) {
            QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
            QVERIFY(type(*w, 2, Costo, QStringLiteral("50")));
            // The number is left out when the case types it itself, and in "new, no number", which
            // needs it missing. That case is recognised by its tag, so renaming it in the data
            // table means changing it here too.
            if (col != Numero && QString::fromLatin1(QTest::currentDataTag()) != QLatin1String("new, no number"))
                QVERIFY(type(*w, 2, Numero, QStringLiteral("7")));
        }
        QVERIFY(type(*w, row, col, typed));
        QVERIFY(!grid(*w)->commitPending());

        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(rows(f, animals), before);
        // The two weighings are the fixture's, one for each animal; a refused new row must not add
        // its own.
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), QStringLiteral("2"));
        // The row stays in the grid as typed, to be corrected, on the column at fault when known.
        QCOMPARE(grid(*w)->storedRows(), 2);
        QVERIFY(grid(*w)->hasPending());
        QCOMPARE(grid(*w)->currentIndex().row(), row);
        QCOMPARE(grid(*w)->model()->index(row, col).data().toString(), typed);
        QCOMPARE(text(*w, "Text1"), QStringLiteral("2"));

        QVERIFY(type(*w, row, fixCol, fix));
        QVERIFY(grid(*w)->commitPending());
        QCOMPARE(rows(f, animals), after);
        // Only a new animal gets its first weighing.
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), row == 2 ? QStringLiteral("3") : QStringLiteral("2"));
        // Still the one message from the first attempt, so the corrected row was stored without a
        // complaint.
        QCOMPARE(s.texts(), QStringList{message});
    }

    // "Salir" and the close box always leave: a row the lot refuses is
    // reported, dropped and never stored, refused before or on leaving.
    void leavingWithARefusedRowDropsItAndCloses_data()
    {
        // The two flags are crossed, giving four cases: either way of leaving, with the row
        // refused for the first time on leaving or already refused before it.
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("refusedBefore");
        QTest::newRow("Salir") << false << false;
        QTest::newRow("Salir, refused before") << false << true;
        QTest::newRow("close box") << true << false;
        QTest::newRow("close box, refused before") << true << true;
    }
    void leavingWithARefusedRowDropsItAndCloses()
    {
        QFETCH(bool, closeBox);
        QFETCH(bool, refusedBefore);
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        // Number 10 is already in the lot, which makes the row refusable. The cost of 60 belongs
        // to no stored animal, so searching for it later finds the row under whatever number it
        // might have been stored.
        QVERIFY(type(*w, 2, Numero, QStringLiteral("10")));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("60")));
        if (refusedBefore) {
            QVERIFY(!grid(*w)->commitPending());
            QVERIFY(w->isVisible());
        }
        if (closeBox)
            w->close();
        else
            button(*w, "Command3")->click();

        QVERIFY(!w->isVisible());
        // A row refused earlier is tried again on leaving and reported again, hence two equal
        // messages; otherwise there is one.
        QCOMPARE(s.texts(), QStringList(refusedBefore ? 2 : 1, kEquivocado));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Pesos")), QStringLiteral("1,10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales WHERE PrecioAnimal = 60")), QStringLiteral("0"));
        QCOMPARE(head(f), 2.0);
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 2.0);
        QCOMPARE(card(f, QStringLiteral("costoxcerdo")), 125.0);
    }

    // Escape on a refused row is the window's: it asks; "No" keeps the row
    // as typed, "Sí" leaves with none of it stored.
    void escapeAsksBeforeDroppingARefusedRow()
    {
        const QString question = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        QVERIFY(type(*w, 2, Numero, QStringLiteral("10")));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("60")));
        QVERIFY(!grid(*w)->commitPending());
        // The answer is queued before the key is pressed, because the question is asked and
        // answered while the key is being handled.
        s.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(grid(*w), Qt::Key_Escape);
        QVERIFY(grid(*w)->hasPending());
        QVERIFY(w->isVisible());
        s.add(QVariant::fromValue(msg::Answer::Yes));
        QTest::keyClick(grid(*w), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // One refusal from the commit, then one question for each Escape. Leaving with "Sí" does
        // not report the refused row a second time.
        QCOMPARE(s.texts(), (QStringList{kEquivocado, question, question}));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales WHERE PrecioAnimal = 60")), QStringLiteral("0"));
    }

    void recalcularAndBorrarWithARefusedRow()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        QVERIFY(type(*w, 2, Numero, QStringLiteral("1")));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("50")));
        // The button first tries to store the waiting row, which is refused because number 1 is
        // taken, and still works out the totals: $250 without the row's 50.
        button(*w, "Command1")->click();
        // The totals are the stored animals'; the refused row waits as typed.
        QCOMPARE(s.texts(), QStringList{kEquivocado});
        QCOMPARE(text(*w, "Text1"), QStringLiteral("2"));
        QCOMPARE(text(*w, "Text3"), QStringLiteral("$250."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 2.0);
        QVERIFY(grid(*w)->hasPending());
        QCOMPARE(grid(*w)->currentIndex().row(), 2);
        QCOMPARE(grid(*w)->model()->index(2, Costo).data().toString(), QStringLiteral("50"));

        // "Borrar" on it drops the animal being added; the stored ones stay.
        button(*w, "Command2")->click();
        QVERIFY(!grid(*w)->hasPending());
        // Two stored animals and the blank row for a new one, which is back after the typed row is
        // dropped.
        QCOMPARE(grid(*w)->model()->rowCount(), 3);
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), QStringLiteral("2"));
        // No second refusal: "Borrar" drops the row without trying to store it.
        QCOMPARE(s.texts(), QStringList{kEquivocado});
    }

    void borrarTakesTheAnimalsWeighingsAndDrugs()
    {
        FixtureFarm f;
        twoAnimals(f);
        const QString file = f.lotPath(4);
        // Animal 1 now has two weighings and a drug, and animal 10 one of each, so the test sees
        // both that all of the first's lines go and that the neighbour's stay. In Drogas the
        // animal's number is held in Codigo.
        f.exec(file, QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 40, '2024-03-10')"));
        f.exec(file, QStringLiteral("INSERT INTO Drogas (Codigo, Nombre) VALUES ('1', 'Ivermectina'), ('10', 'Hierro')"));
        auto w = open(f);
        msg::Script s;
        QCOMPARE(grid(*w)->currentStoredRow(), 0);
        button(*w, "Command2")->click();

        QVERIFY(s.texts().isEmpty());  // no confirmation
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Pesos")), QStringLiteral("10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Codigo) FROM Drogas")), QStringLiteral("10"));
        // Totals, card and index follow the deletion at once, with no press of "Recalcular".
        QCOMPARE(text(*w, "Text2"), QStringLiteral("30."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 1.0);
        QCOMPARE(head(f), 1.0);
    }

    void borrarTheOnlyAnimal()
    {
        FixtureFarm f;
        f.addLot(4, kStart);
        f.addAnimal(4, QStringLiteral("1"), kStart, 20, 100);
        auto w = open(f);
        QCOMPARE(text(*w, "Text7"), QStringLiteral("$5."));
        button(*w, "Command2")->click();
        QCOMPARE(grid(*w)->storedRows(), 0);
        QCOMPARE(text(*w, "Text1"), QStringLiteral("0"));
        // With no animals there is nothing to divide by, so the averages and the cost per kilo are
        // left empty instead of showing 0.
        QCOMPARE(text(*w, "Text5"), QString());
        QCOMPARE(text(*w, "Text6"), QString());
        QCOMPARE(text(*w, "Text7"), QString());
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 0.0);
        QCOMPARE(card(f, QStringLiteral("pesolote")), 0.0);
        QCOMPARE(card(f, QStringLiteral("costoxcerdo")), 100.0);  // kept
        QCOMPARE(head(f), 0.0);
    }

    void borrarIsRefusedForABreedingAnimal_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("sow") << "Cerdas" << "Lo siento, este animal está registrado como cerda de cría";
        QTest::newRow("boar") << "Verracos" << "Lo siento, este animal está registrado como reproductor";
    }
    void borrarIsRefusedForABreedingAnimal()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        FixtureFarm f;
        twoAnimals(f);
        // The registers name an animal by lot and number together: 4.10 is animal 10 of lot 4,
        // which sits in the grid's row 1.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO %1 (Numero, Lote) VALUES ('4.10', '4')").arg(table));
        auto w = open(f);
        msg::Script s;
        grid(*w)->setCurrentStoredRow(1);
        button(*w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales")), QStringLiteral("2"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), QStringLiteral("2"));
        // Its neighbour in the lot is not registered and goes.
        grid(*w)->setCurrentStoredRow(0);
        button(*w, "Command2")->click();
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("10"));
    }

    // A breeding sow's or boar's number cannot change in the grid either: the
    // register would point at nothing. Its other cells can.
    void aBreedingAnimalKeepsItsNumber()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        FixtureFarm f;
        twoAnimals(f);
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO %1 (Numero, Lote) VALUES ('4.10', '4')").arg(table));
        auto w = open(f);
        msg::Script s;
        QVERIFY(type(*w, 1, Numero, QStringLiteral("11")));
        QVERIFY(!grid(*w)->commitPending());
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,10"));
        // Leaving drops the edit; the stored number stays.
        button(*w, "Command3")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,10"));

        // A second window on the same lot, since the first one dropped its edit and closed. The
        // script goes on collecting, so the count at the end covers both windows.
        auto again = open(f);
        QVERIFY(type(*again, 1, Numero, QStringLiteral(" 10 ")));  // the same number, blanks aside
        QVERIFY(type(*again, 1, Peso, QStringLiteral("31")));
        QVERIFY(grid(*again)->commitPending());
        QVERIFY(type(*again, 0, Numero, QStringLiteral("2")));     // a neighbour that is not registered
        QVERIFY(grid(*again)->commitPending());
        // The number is trimmed on reading, so the test does not depend on whether the blanks
        // typed around 10 are stored.
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(trim(Numero) || '=' || PesoInicial) FROM Animales")),
                 QStringLiteral("2=20.0,10=31.0"));
        // Both messages are from the first window, one at the commit and one on leaving; the edits
        // in the second raise none.
        QCOMPARE(s.texts().size(), 2);
    }
    void aBreedingAnimalKeepsItsNumber_data() { borrarIsRefusedForABreedingAnimal_data(); }

    // Destroyed while shown, with its grid scrolled and a cell open: the
    // grid's last reports (the cell stored as the window hides) reach nothing
    // of the window.
    void destroyedWhileShownWithAScrolledGrid()
    {
        FixtureFarm f;
        f.addLot(4, kStart);
        for (int i = 1; i <= 80; ++i)
            f.addAnimal(4, QString::number(i), kStart, 20, 100);
        auto w = open(f);
        // Small enough that 80 rows do not fit; the check on the scroll bar below makes sure the
        // grid really scrolls.
        w->resize(500, 300);
        QCoreApplication::processEvents();
        QVERIFY(grid(*w)->verticalScrollBar()->maximum() > 0);
        grid(*w)->verticalScrollBar()->setValue(grid(*w)->verticalScrollBar()->maximum());
        // Leaves an edit in row 40, then moves to row 70 and opens an editor there, so the grid
        // still has work in hand when the window goes.
        QVERIFY(type(*w, 40, Peso, QStringLiteral("21")));
        grid(*w)->setFocus();
        grid(*w)->setCurrentIndex(grid(*w)->model()->index(70, Costo));
        grid(*w)->edit(grid(*w)->currentIndex());
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        // Destroys the window without closing it first. The main check is that the program
        // survives this; the count then shows that no animal was lost or added.
        w.reset();
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales")), QStringLiteral("80"));
    }

    void withoutWeightTheCostPerKiloIsEmptied()
    {
        FixtureFarm f;
        f.addLot(4, kStart);
        f.addAnimal(4, QStringLiteral("1"), kStart, 20, 100);
        auto w = open(f);
        QCOMPARE(text(*w, "Text7"), QStringLiteral("$5."));
        // The grid no longer stores an empty weight; a lot may still hold one from before.
        f.exec(f.lotPath(4), QStringLiteral("UPDATE Animales SET PesoInicial = NULL"));
        button(*w, "Command1")->click();
        // The one animal still counts, so the average is 0 / 1 = 0, but $100 over 0 kg has no
        // answer and the cost per kilo is emptied.
        QCOMPARE(text(*w, "Text2"), QStringLiteral("0."));
        QCOMPARE(text(*w, "Text5"), QStringLiteral("0."));  // averaged over the one animal
        QCOMPARE(text(*w, "Text7"), QString());
    }

    void salirStoresTheRowAndTheHeadCount()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QVERIFY(type(*w, 2, Numero, QStringLiteral("3")));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("0")));
        // The row was never committed by hand: "Salir" must store it itself and then bring both
        // head counts to 3.
        button(*w, "Command3")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales")), QStringLiteral("3"));
        QCOMPARE(head(f), 3.0);
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 3.0);
    }

    void theCloseBoxLeavesAsSalirDoes()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        grid(*w)->setCurrentStoredRow(0);
        QVERIFY(type(*w, 0, Peso, QStringLiteral("21")));
        w->close();
        QVERIFY(!w->isVisible());
        // 21 + 30 = 51: closing stored the edited weight and worked the card out again, without
        // "Recalcular" or "Salir".
        QCOMPARE(card(f, QStringLiteral("pesolote")), 51.0);
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstNombresCerdos)
#include "tst_nombrescerdos.moc"
