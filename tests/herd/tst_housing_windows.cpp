// What the housing windows add: the cage and pen grids (new rows' defaults,
// edits, "Borrar"), the insemination products window (codes from the
// counter, corrections stored, checks on leaving a box) and the two moves
// (lists, the sow's cage shown, refusals, the end of the work).
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "boundgrid.h"
#include "c_modificasemen.h"
#include "clock.h"
#include "controls.h"
#include "failure.h"
#include "herd_windows.h"
#include "hostilefigures.h"
#include "housinggrids.h"
#include "housing.h"
#include "housingfarm.h"
#include "messages.h"
#include "semen.h"
#include "sowmoves.h"
#include "straightclick.h"
#include "windows.h"

namespace {

// Writes a cell through the grid's model with the edit role and hands back setData's answer, so
// callers wrap it in QVERIFY. Row numbers start at 0, and the number equal to storedRows() is the
// blank row that begins a new record: with four cages stored, row 4 is the new one. Nothing is
// committed here; the row stays pending until another row is edited, commitPending() is called or
// the window is left.
bool type(BoundGrid* g, int row, int col, const QString& text)
{
    return g->model()->setData(g->model()->index(row, col), text, Qt::EditRole);
}

// Reads the display text, not the stored value: a flag comes back as "True" or "False" and a date
// as 01/02/2024, where column() gives 1 or 0 and 2024-02-01.
QString shown(BoundGrid* g, int row, int col) { return g->model()->index(row, col).data().toString(); }

// The position of a title in this list is the column number that type() and shown() take, so the
// comparisons with it also pin down what those numbers mean: in the cage grid, 7 is "Modulo".
QStringList headers(BoundGrid* g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Brings back a single value as text, which is why the queries join fields with || and rows with
// group_concat. In SQL a NULL makes a whole || expression NULL, so fields that may be empty are
// wrapped in coalesce, with "~" standing for NULL in most of them.
QString column(const FixtureFarm& farm, const char* sql) { return farm.value("actual.mdb", sql).toString(); }

// Inserts straight into the table, past the window and its checks, and leaves the counter in
// Ultimo alone; a test that also asks for a new product has to set the counter itself. The stock
// reads as "5" when selected by itself but as "5.0" once joined to other text in SQL, so the
// expected strings differ between tests.
void addProduct(FixtureFarm& farm, int code, const char* description, const char* stock, const char* cost)
{
    farm.exec("actual.mdb", "INSERT INTO semen (Numero, descripcion, existencia, costo) VALUES (?, ?, ?, ?)",
              {code, description, stock, cost});
}

}  // namespace

// Each test builds its own farm before the windows that read it, so no test depends on rows left
// by another. A msg::Script in scope collects what the windows tell; it has to exist before the
// click or pick that may bring a message, and clear() separates one step from the next.
class TstHousingWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, even one that failed halfway,
    // so a date fixed with setToday() does not reach the next test.
    void cleanup() { Clock::reset(); }

    // The names are plain strings looked up at run time, so a misspelt or unregistered one shows
    // up here and not at compile time. Each window must also carry its registered name as its
    // object name, and must not have ended while being built.
    void registeredByName()
    {
        FixtureFarm farm;
        herdFarm(farm);
        registerHerdWindows();
        for (const char* name : {"EditaJaulas", "C_Editar_Jaulas", "c_modificasemen", "c_trasferiraparidera",
                                 "c_transjaulas"}) {
            msg::Script s;
            // The unique_ptr owns the window, which is destroyed at the end of each pass, before
            // the next one is created. The check that follows stops the test before a null pointer
            // is used.
            std::unique_ptr<Form> w{windows::create(QString::fromLatin1(name))};
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
            QVERIFY(!w->ended());
        }
    }

    // A cage added with only its number is usable and free, and offered;
    // cells are corrected in place; "Borrar" deletes the current cage and
    // goes back to the first; the last one deleted leaves an empty grid.
    void cageGrid()
    {
        FixtureFarm farm;
        herdFarm(farm);
        EditaJaulas w;
        QCOMPARE(w.windowTitle(), QString("Jaulas de Gestación"));
        auto* g = child<BoundGrid>(w, "DBGrid1");
        QCOMPARE(headers(g), (QStringList{"Numero", "Activo", "Ocupado", "Cerda", "Lote", "Animal", "Fechaocupacion",
                                          "Modulo"}));
        QCOMPARE(g->storedRows(), 4);
        QCOMPARE(shown(g, 2, 2), QString("True"));
        QCOMPARE(shown(g, 2, 6), QString("01/02/2024"));
        QCOMPARE(shown(g, 3, 1), QString("False"));

        msg::Script s;
        // Row 4 is the blank row after the four stored ones. Typing the number alone fills in the
        // defaults, visible at once although the cage is not stored yet.
        QVERIFY(type(g, 4, 0, " 9 "));
        QCOMPARE(shown(g, 4, 1), QString("True"));
        QCOMPARE(shown(g, 4, 2), QString("False"));
        QVERIFY(type(g, 0, 7, "Z"));  // another row: the new cage is stored first
        // Same row as the edit before it, so both changes are pending together until
        // commitPending() stores them.
        QVERIFY(type(g, 0, 1, "False"));
        QVERIFY(g->commitPending());
        QVERIFY(s.texts().isEmpty());
        // "10~" reads as Activo 1, Ocupado 0 and a NULL Cerda: the defaults were really written,
        // not just shown.
        QCOMPARE(column(farm, "SELECT Activo || Ocupado || coalesce(Cerda, '~') FROM JaulasLac WHERE Numero = ' 9 '"),
                 QString("10~"));
        QCOMPARE(column(farm, "SELECT Modulo || Activo FROM JaulasLac WHERE Numero = '1'"), QString("Z0"));
        // Cage 1 has just been made unusable, 6 already was, and the cage in row 2 is occupied,
        // which leaves 3 and the new one. The list has its own spelling: 3 is stored without a
        // blank but comes with one in front, and " 9 " loses the one behind.
        QCOMPARE(herd::freeCages(farm.dataDir()), (QStringList{" 3", " 9"}));  // registration: usable ones

        g->setCurrentStoredRow(2);
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(column(farm, "SELECT group_concat(Numero, ',') FROM JaulasLac"), QString("1,3,6, 9 "));
        QCOMPARE(g->currentStoredRow(), 0);
        // Four cages are left and four clicks empty the grid without choosing a row in between,
        // because each deletion makes row 0 current again.
        for (int i = 0; i < 4; ++i)
            child<QPushButton>(w, "Command1")->click();
        QCOMPARE(g->storedRows(), 0);
        child<QPushButton>(w, "Command1")->click();  // nothing to delete
        QVERIFY(s.texts().isEmpty());
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(w.ended());
    }

    // A pen added with only its number is free; "Salir" stores the row being
    // edited; the Tab key leaves the grid.
    void penGrid()
    {
        FixtureFarm farm;
        herdFarm(farm);
        C_Editar_Jaulas w;
        QCOMPARE(w.windowTitle(), QString("Agregar / Modificar Parideras"));
        auto* g = child<BoundGrid>(w, "DBGrid1");
        QVERIFY(!g->tabKeyNavigation());
        QCOMPARE(headers(g), (QStringList{"Número", "Módulo", "Nolechones", "Cerda", "Ocupado", "FechaOcupacion",
                                          "FechaEstimadalibre"}));
        msg::Script s;
        // Only P1 is stored, so row 1 is the blank one.
        QVERIFY(type(g, 1, 0, "P7"));
        QVERIFY(g->commitPending());
        QCOMPARE(herd::housing::freePens(farm.dataDir()), (QStringList{"P1", "P7"}));
        // "Si" is accepted for the flag and stored as 1. This edit and the next two belong to the
        // same row and are not committed here, so only "Salir" can have stored them; the date
        // typed as 30/06/2024 is read back as 2024-06-30.
        QVERIFY(type(g, 0, 4, "Si"));
        QVERIFY(type(g, 0, 2, "8"));
        QVERIFY(type(g, 0, 6, "30/06/2024"));
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(w.ended());
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(column(farm, "SELECT Ocupado || '|' || Nolechones || '|' || FechaEstimadalibre FROM Jaulas "
                              "WHERE Numero = 'P1'"),
                 QString("1|8|2024-06-30"));
        QCOMPARE(herd::housing::freePens(farm.dataDir()), QStringList{"P7"});

        // A second window on the same farm, since the first has ended; it reads the pens anew.
        C_Editar_Jaulas again;
        auto* g2 = child<BoundGrid>(again, "DBGrid1");
        g2->setCurrentStoredRow(0);
        child<QPushButton>(again, "Command1")->click();
        QCOMPARE(column(farm, "SELECT group_concat(Numero) FROM Jaulas"), QString("P7"));
        child<QPushButton>(again, "Command1")->click();  // no row is current after a deletion
        QCOMPARE(g2->storedRows(), 1);
        // Unlike the cage grid, this one has no current row after a deletion, so a row must be
        // chosen again before the next "Borrar" has an effect.
        g2->setCurrentStoredRow(0);
        child<QPushButton>(again, "Command1")->click();
        QCOMPARE(g2->storedRows(), 0);
        child<QPushButton>(again, "Command1")->click();
        QVERIFY(s.texts().isEmpty());
    }

    // With the counter at 7 a new product takes code 8, shown at once and
    // stored by "Actualiza"; while it is pending the list and the other
    // buttons are locked.
    void newProductTakesTheNextCode()
    {
        FixtureFarm farm;
        herdFarm(farm);
        // The table semen is empty while the counter says 7, so a code of 8 can only come from the
        // counter, not from the highest code stored.
        farm.exec("actual.mdb", "UPDATE Ultimo SET semen = 7");
        c_modificasemen w;
        QCOMPARE(w.windowTitle(), QString("Editar archivo de inseminización artificial"));
        QCOMPARE(child<QComboBox>(w, "Combo1")->count(), 0);
        QVERIFY(child<QLineEdit>(w, "Text1")->isReadOnly());
        QVERIFY(!child<QPushButton>(w, "Command4")->isEnabled());

        // The code is taken on this click and not on storing: Ultimo already reads 8 before
        // "Actualiza" is pressed.
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(child<QLabel>(w, "Label6")->text(), QString("8"));
        QCOMPARE(column(farm, "SELECT semen FROM Ultimo"), QString("8"));
        QVERIFY(!child<QComboBox>(w, "Combo1")->isEnabled());
        for (const char* b : {"Command1", "Command2", "Command3"})
            QVERIFY(!child<QPushButton>(w, b)->isEnabled());
        QVERIFY(!child<QLineEdit>(w, "Text1")->isReadOnly());
        child<QLineEdit>(w, "Text1")->setText("Pajilla Duroc");
        child<QLineEdit>(w, "Text2")->setText("12");
        child<QLineEdit>(w, "Text3")->setText("35000.5");
        child<QPushButton>(w, "Command4")->click();

        QCOMPARE(column(farm, "SELECT Numero || '|' || descripcion || '|' || existencia || '|' || costo FROM semen"),
                 QString("8|Pajilla Duroc|12.0|35000.5"));
        QCOMPARE(controls::entries(w, "Combo1"), QStringList{"Pajilla Duroc"});
        QVERIFY(child<QComboBox>(w, "Combo1")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "Command4")->isEnabled());
        // Storing leaves no product picked, which the next steps rely on.
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);

        // Nothing is current now: "Borrar" deletes nothing, and an empty
        // counter starts again from 1.
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(column(farm, "SELECT count(*) FROM semen"), QString("1"));
        farm.exec("actual.mdb", "UPDATE Ultimo SET semen = NULL");
        child<QPushButton>(w, "Command1")->click();
        child<QPushButton>(w, "Command4")->click();  // stored with empty fields
        // The second item, "1::~", shows how empty boxes are stored: the description as an empty
        // text, the stock as NULL. A NULL description would have made the joined item NULL, and
        // group_concat would have dropped it.
        QCOMPARE(column(farm, "SELECT group_concat(Numero || ':' || descripcion || ':' || coalesce(existencia, '~'), "
                              "',') FROM semen"),
                 QString("8:Pajilla Duroc:12.0,1::~"));
        QCOMPARE(controls::entries(w, "Combo1"), (QStringList{"Pajilla Duroc", ""}));
    }

    // Corrections of a picked product are stored on picking another and on
    // leaving; typing while none is picked changes no row; "Borrar" deletes
    // the picked one; a repeated description finds the first.
    void productsEditedAndDeleted()
    {
        FixtureFarm farm;
        herdFarm(farm);
        addProduct(farm, 1, "Landrace", "5", "20000");
        addProduct(farm, 2, " Duroc ", "3", "30000");
        addProduct(farm, 3, "Landrace", "9", "25000");
        c_modificasemen w;
        QCOMPARE(controls::entries(w), (QStringList{"Landrace", " Duroc ", "Landrace"}));

        child<QLineEdit>(w, "Text2")->setText("99");  // nothing picked: goes nowhere
        // Entry 2 of the list is product 3, but the window looks the product up by its description
        // and so lands on product 1. The 99 typed before is replaced by the stock of that row.
        controls::pick(w, 2);
        QCOMPARE(child<QLabel>(w, "Label6")->text(), QString("1"));  // the first Landrace
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("5"));
        QVERIFY(!child<QLineEdit>(w, "Text2")->isReadOnly());
        child<QLineEdit>(w, "Text2")->setText("4");
        // Picking another product is what stores the 4. It goes to code 1, the product shown,
        // while code 3, whose entry was picked, keeps its 9.
        controls::pick(w, 1);
        QCOMPARE(child<QLabel>(w, "Label6")->text(), QString("2"));
        QCOMPARE(column(farm, "SELECT group_concat(existencia, ',') FROM semen"), QString("4.0,3.0,9.0"));

        // This correction is still pending when its product is deleted, and goes with it.
        child<QLineEdit>(w, "Text3")->setText("31000");
        child<QPushButton>(w, "Command2")->click();  // the picked one goes
        QCOMPARE(column(farm, "SELECT group_concat(Numero, ',') FROM semen"), QString("1,3"));
        QCOMPARE(controls::entries(w), (QStringList{"Landrace", "Landrace"}));
        // After the deletion no product is picked, so this 1 must reach no row; the costs compared
        // at the end are still 20000 and 25000.
        child<QLineEdit>(w, "Text3")->setText("1");  // nothing picked again
        controls::pick(w, 0);
        child<QLineEdit>(w, "Text1")->setText("Landrace B");
        child<QPushButton>(w, "Command3")->click();
        QVERIFY(w.ended());
        QCOMPARE(column(farm, "SELECT group_concat(descripcion || ':' || costo, ',') FROM semen"),
                 QString("Landrace B:20000,Landrace:25000"));
    }

    // A stock or a cost no farm can have: the window's check refuses it
    // (its message without an icon) before the product is stored, and the
    // product stays shown.
    void hostileFigures_data()
    {
        // One row per figure: those for stock go to Text2, those for cost to Text3. The "stock"
        // and "cost" prefixes keep the row names apart even if both lists use the same name.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("stock %s", name) << "Text2" << text;
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("cost %s", name) << "Text3" << text;
    }
    void hostileFigures()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        FixtureFarm farm;
        herdFarm(farm);
        addProduct(farm, 1, "Landrace", "5", "20000");
        addProduct(farm, 2, "Duroc", "3", "30000");
        c_modificasemen w;
        controls::pick(w, 0);
        // setText() moves no focus, so the check made on leaving a box is not what is tested here;
        // the refusal has to come from the one made before storing, when another product is
        // picked.
        child<QLineEdit>(w, box)->setText(typed);
        msg::Script s;
        controls::pick(w, 1);
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        QCOMPARE(s.shown().first().icon, msg::Icon::None);
        QCOMPARE(child<QLabel>(w, "Label6")->text(), QString("1"));
        // "Salir" stores too, so the same figure also keeps the window open.
        child<QPushButton>(w, "Command3")->click();
        QVERIFY(!w.ended());
        QCOMPARE(column(farm, "SELECT existencia || '|' || costo FROM semen WHERE Numero = 1"), QString("5.0|20000"));
    }

    // The catalogue itself never writes such a figure, whatever a window checked.
    void hostileFiguresNeverWritten_data() { hostileFigures_data(); }
    // Calls the catalogue functions directly, with no window in between, and expects both the
    // update and the insert to throw Failure.
    void hostileFiguresNeverWritten()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        FixtureFarm farm;
        herdFarm(farm);
        addProduct(farm, 1, "Landrace", "5", "20000");
        // The data rows name the box of the window; here that is turned into the column it stands
        // for. The insert uses code 2, which is free, as only product 1 was added.
        const QString field = box == "Text2" ? "existencia" : "costo";
        QVERIFY_THROWS_EXCEPTION(Failure, supplies::updateRow(farm.dataDir(), herd::semenProducts(), 1, {{field, typed}}));
        QVERIFY_THROWS_EXCEPTION(Failure, supplies::insertRow(farm.dataDir(), herd::semenProducts(),
                                                              {{"Numero", "2"}, {field, typed}}));
        QCOMPARE(column(farm, "SELECT group_concat(existencia || '|' || costo) FROM semen"), QString("5.0|20000"));
    }

    // Letters in a figure box are refused when it is left, and before the
    // product is stored; an empty box passes.
    void figuresChecked()
    {
        FixtureFarm farm;
        herdFarm(farm);
        addProduct(farm, 1, "Landrace", "5", "20000");
        addProduct(farm, 2, "Duroc", "3", "30000");
        c_modificasemen w;
        w.show();
        // Focus only moves between the boxes of an active window, and the check on leaving a box
        // hangs on that, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        controls::pick(w, 0, "Combo1");
        msg::Script s;
        auto* stock = child<QLineEdit>(w, "Text2");
        stock->setFocus();
        stock->setText("diez");
        child<QLineEdit>(w, "Text1")->setFocus();
        // The message may arrive only once events have been handled, hence the waiting comparison.
        // The focus then has to be back in the box with the text as typed, ready to be corrected.
        QTRY_COMPARE(s.texts(), QStringList{"Valor invalido"});
        QVERIFY(stock->hasFocus());
        QCOMPARE(stock->text(), QString("diez"));

        s.clear();
        controls::pick(w, 1, "Combo1");  // not stored, the product stays
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        QCOMPARE(child<QLabel>(w, "Label6")->text(), QString("1"));
        QCOMPARE(column(farm, "SELECT existencia FROM semen WHERE Numero = 1"), QString("5"));

        stock->setText("");
        auto* cost = child<QLineEdit>(w, "Text3");
        cost->setFocus();
        s.clear();
        child<QLineEdit>(w, "Text1")->setFocus();
        // Gives a delayed check the chance to run before the test concludes that nothing was told.
        QCoreApplication::processEvents();
        QVERIFY(s.texts().isEmpty());
        child<QPushButton>(w, "Command3")->click();
        QVERIFY(w.ended());
        // An emptied stock is stored as NULL, not as 0.
        QVERIFY(column(farm, "SELECT coalesce(existencia, '~') FROM semen WHERE Numero = 1") == "~");
    }

    // A button that stores the product clicked straight from a figure box:
    // the box's check runs first, once; letters in it store nothing, the
    // window stays on the product, the focus in the box; a figure is stored.
    void figureClickedStraightFromItsBox_data()
    {
        QTest::addColumn<bool>("newProduct");  // a new one, described, or the first picked
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("stored");
        // Product 1 exactly as addProduct() wrote it. In the refused rows this is the whole table,
        // so it also shows that a refused new product was not inserted.
        const QString asWas = "1|Landrace|5.0|20000";
        QTest::newRow("stock, Salir") << false << "Text2" << "cinco" << "Command3" << QStringList{"Valor invalido"}
                                      << asWas;
        QTest::newRow("cost, Nuevo") << false << "Text3" << "caro" << "Command1" << QStringList{"Valor invalido"}
                                     << asWas;
        QTest::newRow("stock of a new product, Actualiza")
            << true << "Text2" << "dos" << "Command4" << QStringList{"Valor invalido"} << asWas;
        QTest::newRow("stock, Salir, good") << false << "Text2" << "6" << "Command3" << QStringList()
                                            << "1|Landrace|6.0|20000";
        // The new product follows product 1 after the comma. Its cost was left empty, so nothing
        // stands after the last bar.
        QTest::newRow("stock of a new product, Actualiza, good")
            << true << "Text2" << "2" << "Command4" << QStringList() << asWas + ",2|Pietrain|2.0|";
    }
    void figureClickedStraightFromItsBox()
    {
        QFETCH(bool, newProduct);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        FixtureFarm farm;
        herdFarm(farm);
        addProduct(farm, 1, "Landrace", "5", "20000");
        // Matches the code of the one product added, so "Nuevo" gives 2, the code checked at the
        // end.
        farm.exec("actual.mdb", "UPDATE Ultimo SET semen = 1");
        msg::Script s;
        c_modificasemen w;
        QVERIFY(straight::showActive(w));
        if (newProduct) {
            child<QPushButton>(w, "Command1")->click();
            child<QLineEdit>(w, "Text1")->setText("Pietrain");
        } else {
            controls::pick(w, 0);
        }
        auto* edited = child<QLineEdit>(w, box);
        straight::clickFrom(edited, typed, child<QPushButton>(w, button));
        // Compares with the "told" column of the data row. The whole list is compared, so a check
        // that ran twice, once on leaving the box and once on storing, would fail here.
        QTEST(s.texts(), "told");
        QTEST(column(farm, "SELECT group_concat(Numero || '|' || descripcion || '|' || coalesce(existencia, '') || '|' "
                           "|| coalesce(costo, ''), ',') FROM semen"),
              "stored");
        // Only refused figures get here: the typed text stays, the focus is in its box and the
        // window is still on the same product.
        if (!s.texts().isEmpty()) {
            QCOMPARE(edited->text(), typed);
            QCOMPARE(QApplication::focusWidget(), edited);
            QVERIFY(!w.ended());
            QCOMPARE(child<QLabel>(w, "Label6")->text(), QString(newProduct ? "2" : "1"));
        }
    }

    void moveToPenWindow()
    {
        FixtureFarm farm;
        housingFarm(farm);
        // Has to come before the window is built, which puts today's date in Text1.
        Clock::setToday(QDate(2024, 4, 20));
        c_trasferiraparidera w;
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("20/04/2024"));
        // The lists are compared only after activate(); the cage window is handled in the same
        // order.
        w.activate();
        QCOMPARE(controls::entries(w, "Combo1"), (QStringList{"12.5", "12.10"}));
        QCOMPARE(controls::entries(w, "Combo2"), (QStringList{"P1", "P2"}));
        QVERIFY(w.findChild<QWidget*>("Command3"));

        msg::Script s;
        // The date is already valid and neither sow nor pen is chosen, so this also shows that the
        // sow is asked for before the pen.
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"Por favor entre la cerda que va a transferir"});
        QVERIFY(!w.ended());

        controls::pick(w, 1, "Combo2");  // the pen first, then the sow
        controls::pick(w, 0, "Combo1");
        // The cage is shown as her card holds it, leading blank included.
        QCOMPARE(child<QLabel>(w, "Label4")->text(), QString(" 3"));
        child<QLineEdit>(w, "Text1")->setText("32/04/2024");
        s.clear();
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"La fecha es invalida"});
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("32/04/2024"));

        child<QLineEdit>(w, "Text1")->setText("21/04/2024");
        s.clear();
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        // The two fields are joined without a separator: sow 12.5 and 2024-04-21. The date is the
        // one typed, not the clock's 20 April.
        QCOMPARE(column(farm, "SELECT Cerda || FechaOcupacion FROM Jaulas WHERE Numero = 'P2'"),
                 QString("12.52024-04-21"));
        QCOMPARE(column(farm, "SELECT Ocupado FROM JaulasLac WHERE Numero = '3'"), QString("0"));
    }

    void moveToCageWindow()
    {
        FixtureFarm farm;
        housingFarm(farm);
        c_transjaulas w;
        QCOMPARE(w.windowTitle(), QString("Transferir cerdas de jaula"));
        w.activate();
        // 12.7 is resting: she is offered for a change of cage, though the pen window, which lists
        // gestating sows only, leaves her out.
        QCOMPARE(controls::entries(w, "Combo1"), (QStringList{"12.5", "12.7", "12.10"}));
        QCOMPARE(controls::entries(w, "Combo2"), (QStringList{"6", "7", " 8 "}));

        controls::pick(w, 1, "Combo1");
        QCOMPARE(child<QLabel>(w, "Label2")->text(), QString(" 1"));
        msg::Script s;
        // Here Command2 makes the move and Command1 cancels, while in the pen window it is
        // Command1 that makes it.
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"Escoja la jaula a donde va a transferir la cerda"});
        QVERIFY(!w.ended());

        controls::pick(w, 1, "Combo2");
        s.clear();
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        // The occupation date is the one from the cage she leaves, 2024-03-15, and not the day of
        // the move.
        QCOMPARE(column(farm, "SELECT Cerda || '|' || Fechaocupacion FROM JaulasLac WHERE Numero = '7'"),
                 QString("12.7|2024-03-15"));
        QCOMPARE(farm.value("cerdas/12.7.mdb", "SELECT JaulaGest || Modulo FROM configuracion").toString(),
                 QString("7D"));

        c_transjaulas cancelled;
        cancelled.activate();
        // Sow and cage are both chosen, so the move could go through; only the cancelling button
        // keeps 12.5 in cage 3.
        controls::pick(cancelled, 0, "Combo1");
        controls::pick(cancelled, 0, "Combo2");
        child<QPushButton>(cancelled, "Command1")->click();
        QVERIFY(cancelled.ended());
        QCOMPARE(column(farm, "SELECT Cerda FROM JaulasLac WHERE Numero = '3'"), QString("12.5"));
    }
};

// Widgets need a QApplication, which this macro creates in a program linked with Qt Widgets; the
// tests of the moves themselves do with the guiless one.
QTEST_MAIN(TstHousingWindows)
#include "tst_housing_windows.moc"
