// What the purchase window and the purchase reprint window add to the
// purchase's work: what they show on opening, the type lock, the printed
// mark, the question before posting an unprinted purchase, and their lists.
#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "boundgrid.h"
#include "c_ingresacompra.h"
#include "cont_reimprimeentrada.h"
#include "controls.h"
#include "fixture.h"
#include "formprint.h"
#include "hostilefigures.h"
#include "lotinputs.h"
#include "messages.h"
#include "settings.h"
#include "windows.h"

namespace {

// Builds the common starting point of the tests: two foods, one supplier who is owed 250, 15 as
// the last purchase number and a VAT of 16. Call it before the window is constructed, because the
// window reads suppliers and settings as it opens.
void supplyFarm(const FixtureFarm& f)
{
    // Unidad is the stock, kept as text. Posting ten units of Maiz turns this 100 into 110.
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Precio, Unidad) VALUES (1, 'Maiz', 1.5, '100')");
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Precio, Unidad) VALUES (2, 'Soya', 3, '0')");
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 250, 0)");
    f.exec("contab.mdb", "UPDATE last SET compra = 15");
    // Starts from the current record and changes the VAT alone, so the other settings are saved
    // back as they were.
    SettingsRecord s = settings::current();
    s.iva = QStringLiteral("16");
    settings::save(s);
}

// Chooses an entry the way a user does. QComboBox does not emit activated when the index is set
// from code, so the signal is emitted by hand. An entry that is not in the list gives index -1,
// which leaves nothing chosen.
void choose(QWidget& w, const char* combo, const QString& entry)
{
    auto* c = child<QComboBox>(w, combo);
    c->setCurrentIndex(c->findText(entry));
    emit c->activated(c->currentIndex());
}

// The supplier, the type and the supplier's invoice chosen.
void header(c_ingresacompra& w)
{
    choose(w, "Combo1", "Agro Sur");
    choose(w, "Combo2", "Alimentos");
    controls::type(w, "Text7", "4471");
}

// Stages a line at the catalogue price: choosing the item fills Text5, so only the quantity is
// typed. Maiz with "10" gives 10 x 1.5 = 15. The type must already be chosen, since it decides
// which items Combo3 lists.
void addLine(c_ingresacompra& w, const QString& item, const QString& cantidad)
{
    choose(w, "Combo3", item);
    controls::type(w, "Text4", cantidad);
    controls::click(w, "Command4");
}

// Staged lines live in the factura table of temp.mdb, so counting rows there shows what was added
// without going through the grid.
int staged(const FixtureFarm& f) { return f.value("temp.mdb", "SELECT count(*) FROM factura").toInt(); }

QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }

}  // namespace

// Every test builds its own FixtureFarm, so none relies on rows another has written. Qt Test runs
// the private slots in the order they are declared here.
class TstCompraWindows : public QObject {
    Q_OBJECT
private slots:
    void openingState();
    void openingWithoutSuppliers();
    void addingLinesAndTheTypeLock();
    void runningAmountsAreTheAmountsStored();
    void aPurchaseAddsUpToTheCent();
    void addingRefusesABadDate();
    void printedMarkSetOnceThePreviewCloses();
    void cancelAtTheQuestionWritesNothing();
    void supplierEditorRefillsTheList();
    void chequeGetsTheTotal();
    void reprintWindow();
    // Qt Test pairs this with the next slot by the _data suffix: it fills the table first, then
    // the test runs once for each row.
    void figuresNoFarmHasAreNotBooked_data();
    void figuresNoFarmHasAreNotBooked();
};

void TstCompraWindows::openingState()
{
    FixtureFarm f;
    supplyFarm(f);
    // A line left in the staging table by an earlier session. The window has to empty the table as
    // it opens, which the count of 0 below checks.
    f.exec("temp.mdb", "INSERT INTO factura (codigo) VALUES ('left behind')");
    // Declared before the window so that messages raised inside the window's constructor are
    // caught too.
    msg::Script script;
    c_ingresacompra w;
    QVERIFY(script.texts().isEmpty());
    QCOMPARE(label(w, "Label18"), QString("16"));
    QCOMPARE(controls::text(w, "Text1"), QString("15/03/2024"));
    QCOMPARE(controls::text(w, "Text6"), QString("16"));
    QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    QStringList tipos;
    for (int i = 0; i < child<QComboBox>(w, "Combo2")->count(); ++i)
        tipos << child<QComboBox>(w, "Combo2")->itemText(i);
    QCOMPARE(tipos, (QStringList{"Alimentos", "Productos veterinarios", "Inventario de herramientas"}));
    QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "Check2")->isChecked());
    QCOMPARE(staged(f), 0);
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->model()->columnCount(), 16);

    choose(w, "Combo1", "Agro Sur");
    // Choosing a supplier shows the balance owed, the 250 from supplyFarm.
    QCOMPARE(label(w, "Label6"), QString("250"));
    // An empty catalogue says so.
    choose(w, "Combo2", "Productos veterinarios");
    QCOMPARE(script.texts().last(),
             QString("Lo siento, no hay productos veterinarios registrados, Crear un código primero"));
    choose(w, "Combo2", "Alimentos");
    choose(w, "Combo3", "Maiz");
    QCOMPARE(controls::text(w, "Text5"), QString("1.5"));
}

void TstCompraWindows::openingWithoutSuppliers()
{
    // supplyFarm is left out on purpose, so the supplier table is empty. The window gives its
    // message and ends from within its constructor.
    FixtureFarm f;
    msg::Script script;
    c_ingresacompra w;
    QCOMPARE(script.texts(), QStringList{"Lo siento, no hay proveedores registrados"});
    QVERIFY(w.ended());
}

void TstCompraWindows::addingLinesAndTheTypeLock()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    header(w);
    child<QCheckBox>(w, "Check1")->setChecked(true);
    controls::type(w, "Text5", "2.5");
    choose(w, "Combo3", "Maiz");
    controls::type(w, "Text4", "10");
    // Typed again because choosing Maiz has just put the catalogue price in Text5. The 25 checked
    // below is 10 x 2.5; the catalogue's 1.5 would give 15.
    controls::type(w, "Text5", "2.5");
    controls::click(w, "Command4");
    QVERIFY(script.texts().isEmpty());
    // The first staged line locks the type, so a purchase cannot mix lines from different
    // catalogues.
    QVERIFY(!controls::enabled(w, "Combo2"));
    // With Check1 on, VAT is added: 25 at 16% is 4, and the total is 29.
    QCOMPARE(label(w, "Label14") + "|" + label(w, "Label15") + "|" + label(w, "Label11"), QString("25|4|29"));
    // Adding clears the item and the quantity for the next line, but the VAT tick stays as it was.
    QCOMPARE(child<QComboBox>(w, "Combo3")->currentIndex(), -1);
    QVERIFY(controls::text(w, "Text4").isEmpty());
    QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());

    // An item gone from the catalogue meanwhile: nothing staged.
    f.exec("alimentos.mdb", "DELETE FROM Alimentos WHERE Codigo = 2");
    addLine(w, "Soya", "1");
    QCOMPARE(staged(f), 1);

    // A second line, then "Borrar" on the current (last) one.
    addLine(w, "Maiz", "2");
    QCOMPARE(staged(f), 2);
    // The second line takes the catalogue price: 2 x 1.5 = 3 brings the subtotal to 28, VAT to
    // 4.48 and the total to 32.48.
    QCOMPARE(label(w, "Label11"), QString("32.48"));
    controls::click(w, "Command7");
    QCOMPARE(staged(f), 1);
    QCOMPARE(label(w, "Label14") + "|" + label(w, "Label15") + "|" + label(w, "Label11"), QString("25|4|29"));

    // Command8 removes all staged lines at once and blanks the total. The type stays locked even
    // though no line is left.
    controls::click(w, "Command8");
    QCOMPARE(staged(f), 0);
    QVERIFY(label(w, "Label11").isEmpty());
    QVERIFY(!controls::enabled(w, "Combo2"));
    // Deleting with nothing staged must not fail. It works the amounts out again, so the total
    // goes from blank to "0".
    controls::click(w, "Command7");
    QCOMPARE(label(w, "Label11"), QString("0"));
}

// Three units at 33.3333333333333 with 16% VAT: subtotal, VAT and total read
// as the books keep them (100, 16 and 116), not the sums' residue, after
// adding and after deleting a line; the posted purchase holds them.
void TstCompraWindows::runningAmountsAreTheAmountsStored()
{
    FixtureFarm f;
    supplyFarm(f);
    // The purchase is posted unprinted, so the question about printing comes up, and this is the
    // answer given to it.
    msg::Script script({QVariant::fromValue(msg::Answer::Ok)});
    c_ingresacompra w;
    header(w);
    child<QCheckBox>(w, "Check1")->setChecked(true);
    choose(w, "Combo3", "Maiz");
    controls::type(w, "Text4", "3");
    // 3 x 33.3333333333333 is 99.9999999999999, which has to show as 100, with VAT of 16 rather
    // than 15.99999999999998.
    controls::type(w, "Text5", "33.3333333333333");
    controls::click(w, "Command4");
    QCOMPARE(label(w, "Label14") + "|" + label(w, "Label15") + "|" + label(w, "Label11"), QString("100|16|116"));
    // Adds 0.30 and takes it away again. Any residue from adding and subtracting fractions would
    // show in the labels checked next.
    addLine(w, "Soya", "0.1");
    controls::click(w, "Command7");
    QCOMPARE(label(w, "Label14") + "|" + label(w, "Label15") + "|" + label(w, "Label11"), QString("100|16|116"));

    controls::click(w, "Command5");
    QVERIFY(w.ended());
    // The column names mislead: totalcosto holds the subtotal, items the VAT and totalfactura the
    // total.
    QCOMPARE(f.row("contab.mdb", "SELECT totalcosto, items, totalfactura FROM compraser"), (QVariantList{100, 16, 116}));
}

// Three lines of one unit at 0.3333 with 16% VAT: each line is 0.33 with 0.05
// of VAT. The window's figures, the voucher's lines and totals and the
// purchase booked all read 0.99, 0.15 and 1.14.
void TstCompraWindows::aPurchaseAddsUpToTheCent()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    header(w);
    child<QCheckBox>(w, "Check1")->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        choose(w, "Combo3", "Maiz");
        controls::type(w, "Text4", "1");
        controls::type(w, "Text5", "0.3333");
        controls::click(w, "Command4");
    }
    QVERIFY(script.texts().isEmpty());
    // Each line has to be rounded before it is summed. Rounding only the sum of 0.9999 would give
    // 1.00, with VAT of 0.16 and a total of 1.16, and the printed lines would no longer add up to
    // it.
    QCOMPARE(label(w, "Label14") + "|" + label(w, "Label15") + "|" + label(w, "Label11"), QString("0.99|0.15|1.14"));

    QString shown;
    // The click on Command6 does not return until the preview closes, so the timer is set
    // beforehand and fires inside the preview's event loop. The cancel is queued, so it runs after
    // this callback has finished. If no preview is found, the text stays empty and the comparison
    // below fails.
    QTimer::singleShot(0, [&] {
        if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint"))) {
            shown = p->text();
            QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
        }
    });
    controls::click(w, "Command6");
    QStringList amounts;  // the last figure of each item and totals line
    // Item lines are recognised by the code of Maiz, "1 ", and the last word of a line is its
    // amount. Three items and three totals lines give six figures.
    for (const QString& line : shown.split("\r\n"))
        if (line.startsWith("1 ") || line.startsWith("Subtotal") || line.startsWith("IVA") || line.startsWith("Total"))
            amounts << line.split(' ', Qt::SkipEmptyParts).last();
    QCOMPARE(amounts, (QStringList{"$0.33", "$0.33", "$0.33", "$0.99", "$0.15", "$1.14"}));

    controls::click(w, "Command5");
    QVERIFY(w.ended());
    const QVariantList booked = f.row("contab.mdb", "SELECT totalcosto, items, totalfactura FROM compraser");
    // Compared as text, because QCOMPARE on doubles lets a tiny difference pass, while the text
    // shows any fraction left over in the stored figure.
    QCOMPARE(QStringList({booked.value(0).toString(), booked.value(1).toString(), booked.value(2).toString()}),
             (QStringList{"0.99", "0.15", "1.14"}));
}

void TstCompraWindows::addingRefusesABadDate()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    // The one test that shows the window; it ends by asking which box has the focus.
    w.show();
    header(w);
    controls::type(w, "Text1", "32/01/2024");
    addLine(w, "Maiz", "10");
    QCOMPARE(script.texts(), QStringList{"Fecha Invalida"});
    QCOMPARE(w.focusWidget(), child<QWidget>(w, "Text1"));
    QCOMPARE(staged(f), 0);
    // A refused line does not lock the type, and the quantity stays in its box, so the user only
    // has to correct the date and add again.
    QVERIFY(controls::enabled(w, "Combo2"));
    QCOMPARE(controls::text(w, "Text4"), QString("10"));
}

void TstCompraWindows::printedMarkSetOnceThePreviewCloses()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    header(w);
    addLine(w, "Maiz", "10");
    // Starts as true so that the check below fails if the timer's callback never runs.
    bool markWhileShown = true;
    QString shownText;
    QTimer::singleShot(0, [&] {
        markWhileShown = child<QCheckBox>(w, "Check2")->isChecked();
        if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint"))) {
            shownText = p->text();
            QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
        }
    });
    controls::click(w, "Command6");
    QVERIFY(!markWhileShown);
    QVERIFY(shownText.contains("1             Maiz                    10       $1.50           $15.00"));
    // Closing the preview by cancelling it is enough to set the mark; it does not depend on
    // anything being sent to a printer.
    QVERIFY(child<QCheckBox>(w, "Check2")->isChecked());

    // Printed: posting asks nothing and ends the window.
    controls::click(w, "Command5");
    QVERIFY(script.texts().isEmpty());
    QVERIFY(w.ended());
    // Posting moves the last purchase number on from the 15 set in supplyFarm.
    QCOMPARE(f.value("contab.mdb", "SELECT compra FROM last").toInt(), 16);
}

void TstCompraWindows::cancelAtTheQuestionWritesNothing()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    header(w);
    controls::click(w, "Command5");
    // An empty purchase is turned down before the question about printing is asked, so this is the
    // only message.
    QCOMPARE(script.texts(), QStringList{"No hay nada que facturar"});
    addLine(w, "Maiz", "10");
    // Taken after the line is staged, and without temp.mdb, so it covers just the books, the
    // suppliers and the stock that posting would change.
    const QString before = lotinputs::dump(f.path("contab.mdb")) + lotinputs::dump(f.path("actual.mdb")) +
                           lotinputs::dump(f.path("alimentos.mdb"));
    script.clear();
    script.add(QVariant::fromValue(msg::Answer::Cancel));
    controls::click(w, "Command5");
    QCOMPARE(script.texts(), QStringList{"No ha impreso la compra, continuar?"});
    QCOMPARE(script.shown().last().title, QString("Compra sin imprimir"));
    QVERIFY(!w.ended());
    QCOMPARE(lotinputs::dump(f.path("contab.mdb")) + lotinputs::dump(f.path("actual.mdb")) +
                 lotinputs::dump(f.path("alimentos.mdb")),
             before);

    // OK posts.
    script.clear();
    // No answer is queued after the clear, and the purchase still goes through: a question without
    // a scripted answer counts as OK.
    controls::click(w, "Command5");
    QVERIFY(w.ended());
    QCOMPARE(f.value("alimentos.mdb", "SELECT Unidad FROM Alimentos WHERE Codigo = 1").toString(), QString("110"));
}

namespace {

// Runs `step` once the kept window `name` shows, then clicks its "Salir".
void whenShown(const QString& name, const std::function<void(QWidget&)>& step)
{
    // Set this before the click that opens the window, since that click returns only once the
    // window closes. The name and the step are captured by copy because the timer fires after this
    // function has returned; whatever the step itself refers to must live until then.
    QTimer::singleShot(0, [=] {
        QWidget* k = windows::kept(name);
        step(*k);
        controls::click(*k, "Command1");
    });
}

}  // namespace

void TstCompraWindows::supplierEditorRefillsTheList()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    choose(w, "Combo1", "Agro Sur");
    // The supplier is added while the editor is open, so the new name can only appear if the list
    // is read again after the editor closes.
    whenShown("cont_modificaproveedores",
              [&](QWidget&) { f.exec("actual.mdb", "INSERT INTO proveedores (Nombre) VALUES ('Insumos Norte')"); });
    controls::click(w, "Command10");
    QCOMPARE(controls::entries(w), (QStringList{"Agro Sur", "Insumos Norte"}));
    QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    // Refilling the list drops the choice, but the balance label keeps the figure of the supplier
    // chosen before.
    QCOMPARE(label(w, "Label6"), QString("250"));
    QVERIFY(!w.ended());

    // With the last supplier gone, returning from the editor acts like opening without suppliers:
    // same message, and the window ends.
    whenShown("cont_modificaproveedores", [&](QWidget&) { f.exec("actual.mdb", "DELETE FROM proveedores"); });
    controls::click(w, "Command10");
    QCOMPARE(script.texts(), QStringList{"Lo siento, no hay proveedores registrados"});
    QVERIFY(w.ended());
    windows::unload("cont_modificaproveedores");
}

void TstCompraWindows::chequeGetsTheTotal()
{
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script;
    c_ingresacompra w;
    header(w);
    QStringList amounts;
    const auto read = [&](QWidget& cheque) { amounts << controls::text(cheque, "Text3"); };
    whenShown("b_cheque", read);
    controls::click(w, "Command9");
    addLine(w, "Maiz", "10");
    whenShown("b_cheque", read);
    controls::click(w, "Command9");
    // With nothing staged the cheque's amount is left blank, not 0. After ten Maiz at 1.5 without
    // VAT it is 15.
    QCOMPARE(amounts, (QStringList{"", "15"}));
    windows::unload("b_cheque");
}

void TstCompraWindows::reprintWindow()
{
    FixtureFarm f;
    {
        msg::Script script;
        cont_reimprimeentrada w;
        // The check for purchases runs on activation. The window is never shown here, so the test
        // triggers it itself.
        w.activate();
        QCOMPARE(script.texts(), QStringList{"No hay compras"});
        QVERIFY(w.ended());
    }
    // A credit purchase whose three amounts all differ, so a label showing the wrong column is
    // caught: subtotal 100, VAT 16 in items, total 116.
    f.exec("contab.mdb", "INSERT INTO compraser (NUMERO, fecha, cliente, totalfactura, items, totalcosto, diascredito, "
                         "formadepago, fechavencimiento) VALUES (7, '2024-03-01', 'Agro Sur', 116, 16, 100, 30, "
                         "'Credito', '2024-03-31')");
    f.exec("contab.mdb", "INSERT INTO compra (numero, CODIGO, descripcion, cantidad, vunitario, vtotal) "
                         "VALUES (7, '1', 'Maiz', 10, 10, 100)");
    msg::Script script;
    cont_reimprimeentrada w;
    w.activate();
    controls::click(w, "Command2");
    QCOMPARE(script.texts().last(), QString("Escoja una compra primero"));
    controls::pick(w, "7");
    // Dates are stored year first but shown day first, and the amounts gain a currency sign and
    // two decimals.
    QCOMPARE(label(w, "Label7") + "|" + label(w, "Label9") + "|" + label(w, "Label10") + "|" + label(w, "Label11"),
             QString("01/03/2024|$100.00|$16.00|$116.00"));
    QCOMPARE(label(w, "Label15") + "|" + label(w, "Label14") + "|" + label(w, "Label13"),
             QString("Credito|30|31/03/2024"));
    QString shownText;
    QTimer::singleShot(0, [&] {
        if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint"))) {
            shownText = p->text();
            QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
        }
    });
    controls::click(w, "Command2");
    QVERIFY(shownText.contains("Vencimiento     :31/03/2024\r\n"));
    // Once the preview has closed the list is built again, nothing chosen.
    QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    QVERIFY(label(w, "Label7").isEmpty());
}

// The two members defined below are declared in the class, so they may follow the main function.
// The moc include has to come after the class, because Q_OBJECT is used in a source file.
QTEST_MAIN(TstCompraWindows)
#include "tst_compra_windows.moc"

// A quantity, a unit price or credit days no farm can have are refused with
// the window's message for that box, and nothing is booked: no purchase, no
// payable, no supplier balance, no stock. A quantity and a price that fit
// but whose product is past the currency are refused too; zero and negative
// figures are taken and booked.
void TstCompraWindows::figuresNoFarmHasAreNotBooked_data()
{
    // The column names must match the QFETCH names in the test, and each row must give its values
    // in this order.
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("message");  // empty: booked
    QTest::addColumn<double>("total");
    const QString cantidad = "Cantidad Invalida";
    const QString dias = "Días de crédito incorrectos";
    // Each group spoils one figure and keeps the other two valid, so the refusal can only come
    // from that figure. A bad price is refused with the quantity's message.
    for (const auto& [name, text] : hostile::kilos())
        QTest::addRow("quantity %s", name) << text << "2.5" << "30" << cantidad << 0.0;
    for (const auto& [name, text] : hostile::money())
        QTest::addRow("price %s", name) << "10" << text << "30" << cantidad << 0.0;
    for (const auto& [name, text] : hostile::days())
        QTest::addRow("days %s", name) << "10" << "2.5" << text << dias << 0.0;
    // Each figure fits alone, but the product is 1e19 and a currency value ends near 9.22e14.
    QTest::newRow("quantity times price past the currency") << "100000" << "1e14" << "30" << cantidad << 0.0;
    QTest::newRow("zero price") << "10" << "0" << "30" << QString() << 0.0;
    QTest::newRow("negative price") << "10" << "-2" << "30" << QString() << -20.0;
    QTest::newRow("negative quantity") << "-1" << "2.5" << "30" << QString() << -2.5;
    QTest::newRow("zero days") << "10" << "2.5" << "0" << QString() << 25.0;
}

void TstCompraWindows::figuresNoFarmHasAreNotBooked()
{
    QFETCH(QString, cantidad);
    QFETCH(QString, precio);
    QFETCH(QString, dias);
    QFETCH(QString, message);
    QFETCH(double, total);
    FixtureFarm f;
    supplyFarm(f);
    msg::Script script({QVariant::fromValue(msg::Answer::Ok)});
    c_ingresacompra w;
    header(w);
    // Credit instead of the option set on opening, so that the days count and a booked purchase
    // leaves a payable to check.
    child<QRadioButton>(w, "Option2")->setChecked(true);
    controls::type(w, "Text2", dias);
    choose(w, "Combo3", "Maiz");
    controls::type(w, "Text4", cantidad);
    controls::type(w, "Text5", precio);
    controls::click(w, "Command4");
    // A quantity or a price is refused by the staging step itself, before
    // any posting: nothing is staged (the posting's own guard is tested
    // apart, on lines staged past this step).
    if (message == "Cantidad Invalida") {
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(f.value("temp.mdb", "SELECT count(*) FROM factura").toInt(), 0);
    }
    // Posting is tried on refused rows too. Bad days get through staging and are refused only
    // here. After a bad quantity or price nothing is staged, so posting adds a message of its own,
    // which is why the check below looks for the message among several.
    controls::click(w, "Command5");
    if (!message.isEmpty()) {
        QVERIFY2(script.texts().contains(message), qPrintable(script.texts().join(" | ")));
        QVERIFY(!w.ended());
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM compraser").toInt(), 0);
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM compra").toInt(), 0);
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM ctasxpagar").toInt(), 0);
        QCOMPARE(f.value("actual.mdb", "SELECT saldo FROM proveedores").toDouble(), 250.0);
        QCOMPARE(f.value("alimentos.mdb", "SELECT Unidad FROM Alimentos WHERE Codigo = 1").toString(), QString("100"));
        return;
    }
    QVERIFY2(w.ended(), qPrintable(script.texts().join(" | ")));
    QCOMPARE(f.value("contab.mdb", "SELECT totalfactura FROM compraser").toDouble(), total);
    QCOMPARE(f.value("contab.mdb", "SELECT saldo FROM ctasxpagar").toDouble(), total);
    // The due date counts from the purchase date, 15 March 2024: 30 days give 14 April, and zero
    // days give the same day.
    QCOMPARE(f.value("contab.mdb", "SELECT fechavencimiento FROM ctasxpagar").toString(),
             QDate(2024, 3, 15).addDays(dias.toInt()).toString(Qt::ISODate));
    // A negative total lowers what is owed: 10 x -2 takes the balance from 250 to 230.
    QCOMPARE(f.value("actual.mdb", "SELECT saldo FROM proveedores").toDouble(), 250.0 + total);
}
