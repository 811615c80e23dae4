// What the drug and expense windows add to their postings: their lists, the
// drug shown with the navigator, the messages and focus of their checks,
// the start date put back, the checks on leaving a box, the total, the two
// ways of spreading, and the correction grids with their "Borrar".
#include <QTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <memory>

#include "controls.h"
#include "Marvento.h"
#include "aplicargastos.h"
#include "aplicarunlotegastos.h"
#include "boundgrid.h"
#include "drogaxanimal.h"
#include "drogaxlotes.h"
#include "editadrogas.h"
#include "editagastos.h"
#include "fixture.h"
#include "lotinputs.h"
#include "messages.h"
#include "recordbar.h"
#include "straightclick.h"
#include "supplies_windows.h"
#include "windows.h"

namespace {

// Drives the supply windows through their controls, found by object name, and checks what reaches
// the user and the farm's files. A test prepares farm rows first, because the windows fill their
// lists while being constructed, then sets boxes and clicks, and reads back labels, messages, the
// focus, ended() and SQL counts. A msg::Script has to be alive before the action whose message it
// collects. Checks of focus or visibility need the window shown and active first. Expected dates
// rest on a current day of 15/03/2024 and lots that mostly start on kStart.
const QDate kStart(2024, 3, 1);

QString label(QWidget& w, const QString& name) { return child<QLabel>(w, name)->text(); }
QLineEdit* box(QWidget& w, const QString& name) { return child<QLineEdit>(w, name); }
void click(QWidget& w, const QString& name) { child<QPushButton>(w, name)->click(); }

// Returns the texts in list order with their padding kept, so " 4" and "4" compare as different
// entries.
QStringList entries(QWidget& w, const QString& list)
{
    QStringList out;
    auto* c = child<QComboBox>(w, list);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// An index of -1 leaves the list with nothing chosen and still reports it to the window.
void pick(QWidget& w, const QString& list, int index)
{
    auto* c = child<QComboBox>(w, list);
    c->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, so setCurrentIndex alone would
    // not run a handler connected to that signal.
    emit c->activated(index);
}

// The user leaves a box for another control of the window.
void leave(QWidget& w, const QString& from, const QString& to)
{
    // The box must hold the focus before it can lose it. In a window that is not active neither
    // call delivers focus events, so callers show the window and wait for it first.
    box(w, from)->setFocus(Qt::TabFocusReason);
    child<QWidget>(w, to)->setFocus(Qt::TabFocusReason);
    // Lets checks and focus changes that were queued by the focus loss run before the caller looks
    // at the result.
    QCoreApplication::processEvents();
}

// Lot 4 (five active animals, one inactive), lot 5 with animals none of
// them active, and the drug catalogue.
struct Farm {
    FixtureFarm f;
    QString lot4;
    QString lot5;
    // The last argument of addLot is the lot's head count, kept apart from the animal rows. Lot 4
    // gets a count of 5 and six animals, and switching off number 6 makes the active animals agree
    // with the count.
    Farm()
    {
        lot4 = f.addLot(4, kStart, 5);
        for (int i = 1; i <= 6; ++i)
            f.addAnimal(4, QString::number(i), kStart, 20, 100);
        // Animal 6 stays in the table, so it is missing from the list of animals to treat but is
        // still accepted as a code in the correction grid.
        f.exec(lot4, "UPDATE Animales SET Activo = 0 WHERE Numero = '6'");
        lot5 = f.addLot(5, kStart, 1);
        f.addAnimal(5, "1", kStart, 20, 100);
        // With a head count of 1 and no active animal, lot 5 is still offered in the lists, yet a
        // drug cannot be applied to it.
        f.exec(lot5, "UPDATE Animales SET Activo = 0");
        // Drug 1 has a stock of 100, from which the tests work out what an application takes. Drug
        // 2 carries its own Label4Descripcion, 'Corte', beside a different Descripcion.
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia, Unidad, Descripcion, "
                            "Label4Descripcion) VALUES (1, 'Ivermectina', 1.5, '100', 'ml', 'Antiparasitario', ''), "
                            "(2, 'Castración', 3, '', 'cerdo', 'Procedimiento', 'Corte')");
    }
    // Counts the applications kept in a lot's own file. The Drogas table there is not the
    // catalogue, which has the same table name in droga.mdb.
    int drugRows(const QString& lot) const { return f.value(lot, "SELECT count(*) FROM Drogas").toInt(); }
};

}  // namespace

// Qt Test runs the private slots in order of declaration and feeds a slot from the one of the same
// name ending in _data. The tests build their own farm, so none depends on rows left by another.
class TstInputWindows : public QObject {
    Q_OBJECT
private slots:
    void registered()
    {
        // The windows are created by name below, so their names have to be registered before the
        // first create.
        registerSupplyWindows();
        FixtureFarm f;
        f.addLot(1, kStart, 3);
        for (const char* name :
             {"DrogaxLotes", "DrogaxAnimal", "EditaDrogas", "AplicarGastos", "aplicarUnLoteGastos", "EditaGastos"}) {
            std::unique_ptr<Form> w{windows::create(QString::fromLatin1(name))};
            QVERIFY2(w, name);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        }
        Marvento main;
        // The menu state is read after the windows are registered, with an active lot in the farm,
        // which is when these entries must be enabled.
        main.refreshEntries();
        for (const char* action : {"xlotes", "indi", "noddrog", "aplicagene", "aplicgasun", "ModGast", "U", "V"}) {
            QAction* a = main.findChild<QAction*>(QString::fromLatin1(action));
            QVERIFY2(a && a->isEnabled(), action);
        }
    }

    void noActiveLot()
    {
        FixtureFarm f;
        // The last argument makes the lot inactive, so the farm has a lot but none the windows can
        // work on.
        f.addLot(1, kStart, 3, false);
        const QList<QPair<QString, QString>> cases{{"DrogaxLotes", "No hay lotes registrados"},
                                                    {"DrogaxAnimal", "No hay lotes registrados"},
                                                    {"EditaDrogas", "No hay lotes activos"},
                                                    {"EditaGastos", "No hay lotes activos"}};
        // Registered here again so that this test also passes when it is run alone.
        registerSupplyWindows();
        for (const auto& [name, message] : cases) {
            // The message appears while the window is being constructed, so the script has to
            // exist before create is called.
            msg::Script s;
            std::unique_ptr<Form> w{windows::create(name)};
            QCOMPARE(s.texts(), QStringList{message});
            // The window has already ended when its constructor returns, without having been
            // shown.
            QVERIFY2(w->ended(), qPrintable(name));
        }
    }

    void drugWindowShowsTheCatalogue()
    {
        Farm farm;
        DrogaxLotes w;
        // This window pads the lot numbers to two places, while the lists of DrogaxAnimal and the
        // correction windows hold "4" and "5".
        QCOMPARE(entries(w, "Combo1"), QStringList{" 4"} << " 5");
        // No lot is chosen beforehand, so applying without picking one is refused.
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
        // The proposed date is the current day, not the start of a lot, since no lot is chosen
        // yet.
        QCOMPARE(box(w, "Text2")->text(), QString("15/03/2024"));
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        QCOMPARE(label(w, "datNombre"), QString("Ivermectina"));
        QCOMPARE(label(w, "datDescripcion"), QString("Antiparasitario"));
        QCOMPARE(label(w, "datExistencia"), QString("100"));
        auto* nav = child<RecordBar>(w, "Data2");
        QCOMPARE(nav->caption(), QString("Drogas"));
        // Emitting the bar's signal stands for pressing its button, and the labels must follow the
        // record it moves to.
        emit nav->next();
        QCOMPARE(label(w, "datNombre"), QString("Castración"));
        // The label shows the drug's Label4Descripcion here and not its Descripcion, which is
        // 'Procedimiento'.
        QCOMPARE(label(w, "datDescripcion"), QString("Corte"));
        emit nav->next();  // stays on the last
        QCOMPARE(label(w, "datPrecio"), QString("3"));
        emit nav->first();
        QCOMPARE(label(w, "datCodigo"), QString("1"));
        QVERIFY(child<QPushButton>(w, "Command1")->isEnabled());
    }

    void emptyCatalogueAppliesNothing()
    {
        FixtureFarm f;
        f.addLot(4, kStart, 1);
        DrogaxLotes w;
        // An empty catalogue does not end the window as a farm without active lots does. It stays
        // open with "Aplicar" disabled and -1 as the drug shown.
        QVERIFY(!w.ended());
        QVERIFY(!child<QPushButton>(w, "Command1")->isEnabled());
        QCOMPARE(w.shownDrug(), -1);
    }

    void wholeLotRefusedDateThenApplied()
    {
        Farm farm;
        DrogaxLotes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(w, "Combo1", 0);
        box(w, "Text1")->setText("2");
        // 2024 is a leap year, so this is a real date one day before the lot starts. It passes as
        // a date and is refused only by comparison with the start.
        box(w, "Text2")->setText("29/02/2024");
        msg::Script s;
        // click() presses the button without moving the focus, so the messages here come from the
        // application's own checks and not from leaving a box.
        click(w, "Command1");
        QCOMPARE(s.texts(), QStringList{"La fecha de aplicación es anterior a la de inicio del lote."});
        QCOMPARE(box(w, "Text2")->text(), QString("01/03/2024"));
        // isVisible is true only when the window itself is shown, which is one reason for the wait
        // above.
        QVERIFY(child<QLabel>(w, "Label19")->isVisible());
        QCOMPARE(label(w, "Label19"), QString("Fecha de iniciación : 01/03/2024"));
        QCOMPARE(QApplication::focusWidget(), box(w, "Text2"));
        QCOMPARE(farm.drugRows(farm.lot4), 0);
        // The start date itself is accepted, so the limit is inclusive and a second click goes
        // through unchanged.
        click(w, "Command1");  // the start date now in the box
        QVERIFY(w.ended());
        // One row is stored for each active animal, and the stock falls by quantity times animals:
        // 100 - 2 * 5 = 90.
        QCOMPARE(farm.drugRows(farm.lot4), 5);
        QCOMPARE(farm.f.value("droga.mdb", "SELECT Existencia FROM Drogas WHERE Codigo = 1").toString(), QString("90"));
    }

    void drugRefusalsMoveTheFocus_data()
    {
        // This is a position in the list, not a lot number: -1 is no choice, 0 is lot 4 and 1 is
        // lot 5.
        QTest::addColumn<int>("lot");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        // Names the control that must have the focus after the refusal. A row that leaves it empty
        // has its focus unchecked.
        QTest::addColumn<QString>("focus");
        QTest::newRow("no lot") << -1 << "2" << "10/03/2024" << "Por favor introduzca el Número de Lote" << "Combo1";
        QTest::newRow("no quantity") << 0 << "" << "10/03/2024" << "Por favor introduzca la cantidad a aplicar"
                                     << "Text1";
        QTest::newRow("no date") << 0 << "2" << "" << "Por favor entre una fecha válida" << "Text2";
        QTest::newRow("no animals") << 1 << "2" << "10/03/2024" << "Lo siento, No hay animales en el lote" << "";
    }
    void drugRefusalsMoveTheFocus()
    {
        QFETCH(int, lot);
        QFETCH(QString, quantity);
        QFETCH(QString, date);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Farm farm;
        DrogaxLotes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(w, "Combo1", lot);
        box(w, "Text1")->setText(quantity);
        box(w, "Text2")->setText(date);
        msg::Script s;
        click(w, "Command1");
        QCOMPARE(s.texts(), QStringList{message});
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, focus));
        QVERIFY(!w.ended());
        // Both lots are counted, so a row written to the wrong lot would also show.
        QCOMPARE(farm.drugRows(farm.lot4) + farm.drugRows(farm.lot5), 0);
    }

    void dateBoxCheckedOnLeaving()
    {
        Farm farm;
        DrogaxLotes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        msg::Script s;
        box(w, "Text2")->setText("");
        leave(w, "Text2", "Text1");
        QVERIFY(s.texts().isEmpty());  // an empty box passes
        box(w, "Text2")->setText("31/02/2024");
        leave(w, "Text2", "Text1");
        QCOMPARE(s.texts(), QStringList{"Fecha Invalida"});
        // A refused date is emptied here, whereas the date box of the spreading window keeps the
        // refused text.
        QCOMPARE(box(w, "Text2")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), box(w, "Text2"));
    }

    // "Aplicar" clicked straight from the date box: the box's check runs
    // first; a date it refuses (and empties) applies nothing, the window
    // open; an empty box passes it and the application asks for a date; a
    // date applies.
    void drugClickedStraightFromTheDate_data()
    {
        // Sets up the columns shared by tests of this kind. They have to exist before the first
        // row is added.
        straight::columns();
        QTest::newRow("not a date") << "31/02/2024" << QStringList{"Fecha Invalida"} << "" << false;
        QTest::newRow("empty") << "" << QStringList{"Por favor entre una fecha válida"} << "" << false;
        QTest::newRow("a date") << "10/03/2024" << QStringList() << "10/03/2024" << true;
    }
    void drugClickedStraightFromTheDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        Farm farm;
        DrogaxLotes w;
        QVERIFY(straight::showActive(w));
        pick(w, "Combo1", 0);
        box(w, "Text1")->setText("2");
        msg::Script s;
        straight::clickFrom(box(w, "Text2"), typed, child<QPushButton>(w, "Command1"));
        // QTEST compares with the named column of the current row, so "told" and "box" need no
        // QFETCH.
        QTEST(s.texts(), "told");
        QTEST(box(w, "Text2")->text(), "box");
        QCOMPARE(w.ended(), stored);
        QCOMPARE(farm.drugRows(farm.lot4), stored ? 5 : 0);
        if (!stored)
            QCOMPARE(QApplication::focusWidget(), box(w, "Text2"));
    }

    void oneAnimal()
    {
        Farm farm;
        DrogaxAnimal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(entries(w, "Combo1"), (QStringList{"4", "5"}));
        QVERIFY(entries(w, "Combo2").isEmpty());
        pick(w, "Combo1", 0);
        // Animal 6 is inactive and therefore not offered.
        QCOMPARE(entries(w, "Combo2"), (QStringList{"1", "2", "3", "4", "5"}));
        {
            // A lot whose animals are all inactive: the list of the lot before goes.
            msg::Script s;
            pick(w, "Combo1", 1);
            QCOMPARE(s.texts(), QStringList{"Lo siento, No hay animales en el lote"});
            QVERIFY(entries(w, "Combo2").isEmpty());
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, "Combo1"));
        }
        // Choosing lot 4 again refills the animal list with nothing selected, so the next click is
        // refused for want of an animal.
        pick(w, "Combo1", 0);
        box(w, "Text1")->setText("3");
        {
            msg::Script s;
            click(w, "Command1");
            QCOMPARE(s.texts(), QStringList{"Por favor introduzca el Número de Animal"});
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, "Combo2"));
        }
        // Position 2 in the list is animal 3.
        pick(w, "Combo2", 2);
        click(w, "Command1");
        QVERIFY(w.ended());
        // group_concat joins the codes of all rows, so a plain "3" proves that exactly one row was
        // written and for the right animal. The stock then falls by one dose, 100 - 3 = 97.
        QCOMPARE(farm.f.value(farm.lot4, "SELECT group_concat(Codigo) FROM Drogas").toString(), QString("3"));
        QCOMPARE(farm.f.value("droga.mdb", "SELECT Existencia FROM Drogas WHERE Codigo = 1").toString(), QString("97"));
    }

    void drugGridTotalFollowsBorrar()
    {
        Farm farm;
        // Four rows of 2 units at 1.5 come to 12, and the row of 1 at 1000 added after them brings
        // the total to 1,012.
        for (const char* n : {"1", "2", "3", "4"})
            lotinputs::addDrug(farm.f, 4, QString::fromLatin1(n), 2, 1.5, kStart);
        lotinputs::addDrug(farm.f, 4, "1", 1, 1000, kStart);
        EditaDrogas w;
        QCOMPARE(entries(w, "Combo1"), (QStringList{"4", "5"}));
        click(w, "Command2");  // before a lot is chosen: nothing
        pick(w, "Combo1", 0);
        QCOMPARE(label(w, "Label5"), QString("01/03/2024"));
        QCOMPARE(label(w, "Label6"), QString("5"));
        QCOMPARE(label(w, "Label8"), QString("$1,012."));
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QCOMPARE(grid->storedRows(), 5);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Codigo"));
        // Rows count from 0, so this is the fifth one, worth 1000. Deleting it must take the total
        // from $1,012. to $12.
        grid->setCurrentStoredRow(4);
        click(w, "Command2");
        QCOMPARE(grid->storedRows(), 4);
        QCOMPARE(farm.drugRows(farm.lot4), 4);
        QCOMPARE(label(w, "Label8"), QString("$12."));
        // The empty last line is no row to delete.
        grid->setCurrentIndex(grid->model()->index(grid->storedRows(), 0));
        click(w, "Command2");
        QCOMPARE(farm.drugRows(farm.lot4), 4);
        // Lot 5 has no drug rows, so the total must drop to zero and not keep the figure of the
        // lot before.
        pick(w, "Combo1", 1);
        QCOMPARE(label(w, "Label8"), QString("$0."));
    }

    // A drug row's animal typed in the correction grid is stored as the lot
    // holds the animal's number, or refused when no animal of the lot (active
    // or not) has it; a refused row leaves the file as it was and the
    // window open.
    void drugGridStoresTheLotsNumber_data()
    {
        QTest::addColumn<QString>("typed");
        // What the row's code must be afterwards. For a refused entry that is "1", the code it had
        // before.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        // The typed text is matched by its number, but the lot's own spelling is stored: "07"
        // finds the animal kept as " 7", and the leading space goes into the row.
        QTest::newRow("'07' over animal 1") << "07" << " 7" << "";
        QTest::newRow("'7'") << "7" << " 7" << "";
        QTest::newRow("'03'") << "03" << "3" << "";
        QTest::newRow("' 3 '") << " 3 " << "3" << "";
        QTest::newRow("'3.0'") << "3.0" << "3" << "";
        QTest::newRow("an inactive animal") << "6" << "6" << "";
        QTest::newRow("its own code again") << "1" << "1" << "";
        QTest::newRow("no animal of the lot") << "9" << "1" << "El animal 9 no está en el lote 4.";
        QTest::newRow("a text") << "A3" << "1" << "El animal A3 no está en el lote 4.";
        // Number 10 exists only in lot 5, so the search must stay within the chosen lot.
        QTest::newRow("an animal of another lot") << "10" << "1" << "El animal 10 no está en el lote 4.";
        QTest::newRow("nothing") << "" << "1" << "Por favor introduzca el Número de Animal";
    }
    void drugGridStoresTheLotsNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Farm farm;
        farm.f.addAnimal(4, " 7", kStart, 20, 100);  // numbered as a range numbers it
        farm.f.addAnimal(5, "10", kStart, 20, 100);
        lotinputs::addDrug(farm.f, 4, "1", 2, 1.5, kStart);
        EditaDrogas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(w, "Combo1", 0);
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // F2 opens the cell's editor, which takes the focus, and the keys that follow must go to
        // it and not to the grid.
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != grid);
        // The old code is selected and deleted first. Without this the case that types nothing
        // would leave "1" in the cell and test no change at all.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        msg::Script s;
        click(w, "Command1");  // "Salir" stores the row first
        QCOMPARE(s.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.ended(), message.isEmpty());
        // The lot has a single drug row, so the joined text shows the whole table, for example "
        // 7|2.0" after typing "07". The quantity must come through unchanged.
        QCOMPARE(farm.f.value(farm.lot4, "SELECT group_concat(Codigo || '|' || Cantidad) FROM Drogas").toString(),
                 stored + "|2.0");
    }

    // A row whose code is left as it was keeps it, even one naming no animal
    // of the lot; a row added on the empty last line takes the lot's number.
    void drugGridKeepsACodeLeftAsItWas()
    {
        Farm farm;
        farm.f.addAnimal(4, " 7", kStart, 20, 100);
        // No animal of lot 4 has number 99, so checking the code on every store would refuse this
        // row.
        lotinputs::addDrug(farm.f, 4, "99", 2, 1.5, kStart);
        EditaDrogas w;
        pick(w, "Combo1", 0);
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        msg::Script s;
        // Column 2 is the quantity. Only that cell changes, so the code in column 0 is not looked
        // up.
        QVERIFY(grid->model()->setData(grid->model()->index(0, 2), "3"));
        QVERIFY(grid->commitPending());
        // With one stored row, row 1 is the empty last line, and setting a value there starts a
        // new record. The edit of row 0 was committed before moving on to it.
        QVERIFY(grid->model()->setData(grid->model()->index(1, 0), "07"));
        QVERIFY(grid->model()->setData(grid->model()->index(1, 2), "1"));
        QVERIFY(grid->commitPending());
        QVERIFY(s.texts().isEmpty());
        // The separator is a bare comma; the space after it belongs to the stored code " 7".
        QCOMPARE(farm.f.value(farm.lot4, "SELECT group_concat(Codigo || '|' || Cantidad, ',') FROM Drogas").toString(),
                 QString("99|3.0, 7|1.0"));
    }

    void expenseGridBorrarStartsAgainOnTheFirstRow()
    {
        Farm farm;
        for (double v : {10.0, -20.5, 30.0})
            lotinputs::addExpense(farm.f, 4, v);
        EditaGastos w;
        pick(w, "Combo1", 0);
        QCOMPARE(label(w, "Label5"), QString("5"));
        QCOMPARE(label(w, "Label6"), QString("01/03/2024"));
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        // The second row of column 3 holds -20.5, and the column's delegate shows a negative
        // amount in parentheses.
        const QModelIndex valor = grid->model()->index(1, 3);
        QCOMPARE(static_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(3))
                     ->displayText(grid->model()->data(valor), QLocale()),
                 QString("($20.50)"));
        // Deletes the third expense, 30. The selection then goes to row 0, so the second click
        // removes 10 and leaves -20.5.
        grid->setCurrentStoredRow(2);
        click(w, "Command2");
        QCOMPARE(grid->currentStoredRow(), 0);
        click(w, "Command2");  // the first row now
        // Also proves that one row is left: two joined values such as "10.0,-20.5" would not
        // convert and would give 0.
        QCOMPARE(farm.f.value(farm.lot4, "SELECT group_concat(Valor) FROM OtrosGastos").toDouble(), -20.5);
        // A row typed on the empty last line is a new expense of the lot; the
        // fields left empty stay empty.
        QVERIFY(grid->model()->setData(grid->model()->index(grid->storedRows(), 3), "12.5"));
        QVERIFY(grid->commitPending());
        // The remaining -20.5 and the new 12.5 add up to -8.
        QCOMPARE(farm.f.value(farm.lot4, "SELECT total(Valor) FROM OtrosGastos").toDouble(), -8.0);
        QVERIFY(farm.f.value(farm.lot4, "SELECT Descripcion FROM OtrosGastos WHERE Valor = 12.5").isNull());
    }

    void spreadWindow()
    {
        Farm farm;
        // Spreading goes by the head count of the lot and not by its animal rows, so lot 5 counts
        // for 30 although none of its animals is active. The window must show 2 lots and 5 + 30 =
        // 35 head.
        farm.f.exec("actual.mdb", "UPDATE Lotesb SET NumeroCerdos = 30 WHERE Codigo = 5");
        AplicarGastos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(label(w, "Label1"), QString(" 2"));
        QCOMPARE(label(w, "Label3"), QString(" 35"));
        QCOMPARE(label(w, "Label4"), QString("$0."));
        QCOMPARE(box(w, "Text6")->text(), QString("15/03/2024"));
        box(w, "Text8")->setText("1");
        box(w, "Text9")->setText("-35");
        // The total follows the boxes as they change, 1 * -35, without waiting for them to be
        // left.
        QCOMPARE(label(w, "Label4"), QString("($35)"));
        // The two ways of spreading exclude each other.
        auto* equal = child<QCheckBox>(w, "Check1");
        auto* byHead = child<QCheckBox>(w, "Check2");
        QVERIFY(equal->isChecked() && !byHead->isChecked());
        equal->click();
        QVERIFY(!equal->isChecked() && byHead->isChecked());
        byHead->click();
        QVERIFY(equal->isChecked() && !byHead->isChecked());
        // Leaves the second way chosen, and the amounts checked at the end depend on it.
        equal->click();
        {
            msg::Script s;
            box(w, "Text8")->setText("");
            leave(w, "Text8", "Text7");
            QCOMPARE(s.texts(), QStringList{"Cantidad Invalida"});
            // The refused quantity becomes 0, which takes the total to zero as well.
            QCOMPARE(box(w, "Text8")->text(), QString("0"));
            QCOMPARE(label(w, "Label4"), QString("$0."));
            box(w, "Text9")->setText("");
            leave(w, "Text9", "Text7");
            QCOMPARE(s.texts().last(), QString("ValorInvalido"));
            box(w, "Text6")->setText("ayer");
            leave(w, "Text6", "Text7");
            QCOMPARE(s.texts().last(), QString("Fecha Invalida"));
            QCOMPARE(box(w, "Text6")->text(), QString("ayer"));
        }
        box(w, "Text7")->setText("Luz");
        // The checks above put other values into these boxes, so quantity and value are set again
        // before applying.
        box(w, "Text8")->setText("1");
        box(w, "Text9")->setText("-35");
        {
            // A date that is not a date is refused at "Aplicar" too.
            msg::Script s;
            click(w, "Command1");
            QCOMPARE(s.texts(), QStringList{"Fecha Invalida"});
            QCOMPARE(QApplication::focusWidget(), box(w, "Text6"));
            QVERIFY(!w.ended());
            QCOMPARE(farm.f.value(farm.lot4, "SELECT count(*) FROM OtrosGastos").toInt(), 0);
        }
        box(w, "Text6")->setText("10/03/2024");
        click(w, "Command1");
        QVERIFY(w.ended());
        // -35 over 35 head is -1 each, so lot 4 gets -5 and lot 5 gets -30. An equal split would
        // have given -17.5 to both.
        QCOMPARE(farm.f.value(farm.lot4, "SELECT Valor FROM OtrosGastos").toDouble(), -5.0);
        QCOMPARE(farm.f.value(farm.lot5, "SELECT Valor FROM OtrosGastos").toDouble(), -30.0);
    }

    // "Aplicar" clicked straight from a box of either expense window: the
    // box's check runs first; what it refuses or corrects charges nothing,
    // the window open, the focus back in the box; good boxes charge.
    void expenseClickedStraightFromABox_data()
    {
        QTest::addColumn<bool>("oneLot");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("after");
        // The number of expense rows expected over both lots. Spreading writes one to each, so 2,
        // and the other window writes 1.
        QTest::addColumn<int>("charged");
        for (const bool oneLot : {false, true}) {
            const char* window = oneLot ? "one lot" : "spread";
            QTest::addRow("%s, a date that is none", window)
                << oneLot << "Text6" << "ayer" << QStringList{"Fecha Invalida"} << "ayer" << 0;
            QTest::addRow("%s, no quantity", window)
                << oneLot << "Text8" << "" << QStringList{"Cantidad Invalida"} << "0" << 0;
            QTest::addRow("%s, no value", window) << oneLot << "Text9" << "" << QStringList{"ValorInvalido"} << "0" << 0;
            QTest::addRow("%s, a value", window) << oneLot << "Text9" << "40" << QStringList() << "40" << (oneLot ? 1 : 2);
        }
    }
    void expenseClickedStraightFromABox()
    {
        QFETCH(bool, oneLot);
        // This local name hides the helper box(), so the helper is called as ::box in the rest of
        // the test.
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, charged);
        Farm farm;
        std::unique_ptr<Form> w;
        if (oneLot)
            w = std::make_unique<aplicarUnLoteGastos>();
        else
            w = std::make_unique<AplicarGastos>();
        QVERIFY(straight::showActive(*w));
        if (oneLot)
            pick(*w, "Combo1", 0);
        ::box(*w, "Text6")->setText("10/03/2024");
        ::box(*w, "Text7")->setText("Luz");
        ::box(*w, "Text8")->setText("1");
        ::box(*w, "Text9")->setText("35");
        msg::Script s;
        straight::clickFrom(::box(*w, box), typed, child<QPushButton>(*w, "Command1"));
        QTEST(s.texts(), "told");
        QTEST(::box(*w, box)->text(), "after");
        // The window ends exactly when something was charged.
        QCOMPARE(w->ended(), charged > 0);
        const QString rows = "SELECT count(*) FROM OtrosGastos";
        QCOMPARE(farm.f.value(farm.lot4, rows).toInt() + farm.f.value(farm.lot5, rows).toInt(), charged);
        if (charged == 0)
            QCOMPARE(QApplication::focusWidget(), ::box(*w, box));
    }

    void oneLotWindow()
    {
        Farm farm;
        // This lot starts after the current day, which makes the window propose the start date
        // instead of today.
        farm.f.addLot(6, QDate(2024, 4, 2), 2);
        // With a head count of 0 this lot must not appear in the list.
        farm.f.addLot(7, kStart, 0);
        aplicarUnLoteGastos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(entries(w, "Combo1"), (QStringList{"4", "5", "6"}));
        QCOMPARE(box(w, "Text8")->text(), QString("1"));
        QCOMPARE(label(w, "Label4"), QString("$0."));
        {
            msg::Script s;
            click(w, "Command1");
            QCOMPARE(s.texts(), QStringList{"Por favor escoja el número de lote"});
        }
        box(w, "Text6")->setText("10/03/2024");
        pick(w, "Combo1", 0);
        QCOMPARE(label(w, "Label3"), QString("5"));
        // Choosing a lot writes the date box afresh, replacing the 10/03/2024 typed before.
        QCOMPARE(box(w, "Text6")->text(), QString("15/03/2024"));
        pick(w, "Combo1", 2);  // starts after today
        QCOMPARE(box(w, "Text6")->text(), QString("02/04/2024"));
        pick(w, "Combo1", 0);
        // Typed after the lot is picked, since picking would overwrite it.
        box(w, "Text6")->setText("20/02/2024");
        box(w, "Text7")->setText("Veterinario");
        box(w, "Text9")->setText("250");
        QCOMPARE(label(w, "Label4"), QString("$250."));
        {
            msg::Script s;
            click(w, "Command1");
            QCOMPARE(s.texts(), QStringList{"La fecha es anterior a la de iniciación del lote"});
            // The refused date is replaced by the lot's start date, so the next click charges the
            // expense on that day.
            QCOMPARE(box(w, "Text6")->text(), QString("01/03/2024"));
            QCOMPARE(QApplication::focusWidget(), box(w, "Text6"));
        }
        click(w, "Command1");
        QVERIFY(w.ended());
        QCOMPARE(farm.f.value(farm.lot4, "SELECT Valor FROM OtrosGastos").toDouble(), 250.0);
        // The file keeps the date as year-month-day text, unlike the day-first form in the box.
        QCOMPARE(farm.f.value(farm.lot4, "SELECT Fecha FROM OtrosGastos").toString(), QString("2024-03-01"));
    }
};

// Supplies main with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstInputWindows)
#include "tst_input_windows.moc"
