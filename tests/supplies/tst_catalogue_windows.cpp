// What the four catalogue windows add to the catalogue functions: the list,
// the counter on "Nuevo", storing a row when it stops being shown, the checks
// and their messages, the enabling, and a fresh start on each showing.
#include <QTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "Marvento.h"
#include "controls.h"
#include "edicion_alimentos.h"
#include "editdrogas.h"
#include "empedita.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "invfisico.h"
#include "messages.h"
#include "supplies_windows.h"
#include "windows.h"

using namespace controls;

namespace {

// The counter name goes in as a quoted identifier, since a bound value cannot name a column. A
// null counter reads as 0, because toInt() gives 0 for it.
int ultimo(FixtureFarm& f, const QString& counter)
{
    return f.value("actual.mdb", QStringLiteral("SELECT \"%1\" FROM Ultimo").arg(counter)).toInt();
}

// Two names differ in nothing but their blanks, so a test can tell a trimmed comparison from an
// exact one. Combo positions 0, 1 and 2 hold codes 1, 2 and 3.
void seedFeeds(FixtureFarm& f)
{
    f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Unidad, Precio, proteina) VALUES "
                            "(1, 'Maiz ', '40', 900, '8'), (2, ' Maiz', '10', 950, '9'), (3, 'Soya', '5', 1800, '44')");
    // The counter is kept apart from the rows and has to be set by hand to match them. With 3 here
    // the next new feed gets code 4.
    f.exec("actual.mdb", "UPDATE Ultimo SET alimento = 3");
}

// The column names mislead: apellido holds an ISO date and Horasmensual the days worked in a
// month. Ana is active and Luis is not, so the later counts on EmpActivo start from one employee.
void seedEmployees(FixtureFarm& f)
{
    f.exec("actual.mdb", "INSERT INTO Empleados (Codigo, Nombre, apellido, SalarioMensual, Horasmensual, Activo) VALUES "
                         "(1, 'Ana', '2023-01-05', 900000, 30, 1), (2, 'Luis', '2022-06-01', 780000, 26, 0)");
    f.exec("actual.mdb", "UPDATE Ultimo SET empleado = 2");
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test builds its FixtureFarm before its windows, so the windows find
// their databases on opening and are destroyed before the farm is.
class TstCatalogueWindows : public QObject {
    Q_OBJECT
private slots:
    void registered()
    {
        // Registration has to come first: the lookups by name below and the entries of the main
        // window both depend on it.
        registerSupplyWindows();
        FixtureFarm f;
        for (const char* name : {"Edición_Alimentos", "EditDrogas", "InvFisico", "EmpEdita", "tabladeprecios"}) {
            // The caller owns the created window, hence the unique_ptr. The name is decoded as
            // UTF-8 because "Edición_Alimentos" has an accented letter that Latin-1 decoding would
            // garble.
            std::unique_ptr<Form> w{windows::create(QString::fromUtf8(name))};
            QVERIFY2(w, name);
            QCOMPARE(w->objectName(), QString::fromUtf8(name));
            // Without the close button in the title bar the user leaves through the window's own
            // "Salir".
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        }
        // Their menu entries and toolbar buttons become usable.
        Marvento main;
        main.refreshEntries();
        for (const char* action : {"malim", "moif", "mepl", "tabllech", "modagredrog", "C", "D", "E", "F", "I"}) {
            QAction* a = main.findChild<QAction*>(QString::fromLatin1(action));
            // The pointer is tested before isEnabled(), so an action that is not found fails the
            // test with its name and does not crash it.
            QVERIFY2(a && a->isEnabled(), action);
        }
    }

    // ---- feeds ----

    void feedOpens()
    {
        FixtureFarm f;
        seedFeeds(f);
        Edicion_Alimentos w;
        QCOMPARE(w.windowTitle(), QString("Editar archivo de alimentos"));
        // The list keeps the blanks as stored. Trimming belongs to the lookup on a pick, not to
        // what is shown.
        QCOMPARE(entries(w), (QStringList{"Maiz ", " Maiz", "Soya"}));
        // QComboBox uses -1 for no current item, so opening the window selects no feed.
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
        for (int i = 0; i <= 21; ++i)
            QVERIFY(!enabled(w, QStringLiteral("txtFields(%1)").arg(i)));
        QVERIFY(enabled(w, "Text1"));  // the price box is never disabled
        QVERIFY(!enabled(w, "Command3"));
        QVERIFY(enabled(w, "Command1") && enabled(w, "Command2") && enabled(w, "Command4"));
    }

    // Names compare trimmed: either spelling shows the first of the two rows.
    void feedPickTrimmed()
    {
        FixtureFarm f;
        seedFeeds(f);
        Edicion_Alimentos w;
        // Position 1 is " Maiz" with code 2, but trimmed it equals "Maiz", and the lookup stops at
        // the first match. Code 1 is therefore shown, with price 900 and not 950.
        pick(w, 1);
        QCOMPARE(text(w, "txtFields(1)"), QString("1"));
        // The boxes are not in column order: 1 is Codigo, 0 is Nombre, 11 is Unidad, 12 is
        // proteina, and the price sits in Text1.
        QCOMPARE(text(w, "txtFields(0)"), QString("Maiz "));
        QCOMPARE(text(w, "txtFields(11)"), QString("40"));
        QCOMPARE(text(w, "Text1"), QString("900"));
        QCOMPARE(text(w, "txtFields(12)"), QString("8"));
        QVERIFY(enabled(w, "txtFields(12)"));
    }

    // The counter: a new feed takes the next code, Ultimo holds it at once,
    // and a deleted code is never given again.
    void feedCounter()
    {
        FixtureFarm f;
        seedFeeds(f);
        Edicion_Alimentos w;
        // "Nuevo" raises the counter from 3 to 4 and writes it back before the feed itself is
        // stored, so the code is taken even while the entry is pending.
        click(w, "Command1");
        QCOMPARE(text(w, "txtFields(1)"), QString("4"));
        QCOMPARE(ultimo(f, "alimento"), 4);
        QVERIFY(enabled(w, "Command3"));
        // While a new feed is pending, storing it with Command3 is the one button left. The list
        // is closed too, so no other row can be picked over the entry.
        QVERIFY(!enabled(w, "Command1") && !enabled(w, "Command2") && !enabled(w, "Command4"));
        QVERIFY(!enabled(w, "Combo1"));
        QVERIFY(enabled(w, "txtFields(0)"));
        type(w, "txtFields(0)", "Sorgo");
        type(w, "Text1", "700");
        type(w, "txtFields(19)", "2 kg");
        click(w, "Command3");
        QCOMPARE(entries(w), (QStringList{"Maiz ", " Maiz", "Soya", "Sorgo"}));
        QCOMPARE(f.value("alimentos.mdb", "SELECT Codigo FROM Alimentos WHERE Nombre = 'Sorgo'").toInt(), 4);
        QCOMPARE(f.value("alimentos.mdb", "SELECT Precio FROM Alimentos WHERE Nombre = 'Sorgo'").toDouble(), 700.0);
        // The column name contains a blank and needs the quotes. The value keeps its unit as
        // typed, so this box is stored as text, not as a number.
        QCOMPARE(f.value("alimentos.mdb", "SELECT \"cantidad cebe\" FROM Alimentos WHERE Codigo = 4").toString(),
                 QString("2 kg"));
        QVERIFY(!enabled(w, "txtFields(0)"));
        QVERIFY(enabled(w, "Command1") && !enabled(w, "Command3"));

        // Position 3 is the feed just added, code 4.
        pick(w, 3);
        click(w, "Command2");  // deletes the shown feed at once
        QCOMPARE(entries(w), (QStringList{"Maiz ", " Maiz", "Soya"}));
        // Deleting code 4 left the counter at 4, so the next code is 5. Taking the highest stored
        // code plus one would have given 4 again.
        click(w, "Command1");
        QCOMPARE(text(w, "txtFields(1)"), QString("5"));
        QCOMPARE(ultimo(f, "alimento"), 5);
    }

    // A picked feed's edits are stored when another is picked, on "Nuevo"
    // and on "Salir"; "Borrar" with none shown deletes nothing.
    void feedEditsStoredOnLeaving()
    {
        FixtureFarm f;
        seedFeeds(f);
        Edicion_Alimentos w;
        // Nothing has been picked yet, so the count must stay at the three seeded rows.
        click(w, "Command2");
        QCOMPARE(f.value("alimentos.mdb", "SELECT count(*) FROM Alimentos").toInt(), 3);
        // The price box is open even without a feed, so this text can be typed. The count of rows
        // with price 123 at the end shows that the pick that follows did not write it anywhere.
        type(w, "Text1", "123");  // no feed shown: stored nowhere
        pick(w, 2);
        type(w, "Text1", "2000");
        // Leaving position 2 for position 0 is what writes the 2000 to code 3. No button is
        // pressed.
        pick(w, 0);
        QCOMPARE(f.value("alimentos.mdb", "SELECT Precio FROM Alimentos WHERE Codigo = 3").toDouble(), 2000.0);
        // This edit of code 1 is still unsaved when "Nuevo" is clicked, so "Nuevo" has to store
        // the shown row before it clears the boxes.
        type(w, "txtFields(0)", "Maiz amarillo");
        click(w, "Command1");
        QCOMPARE(f.value("alimentos.mdb", "SELECT Nombre FROM Alimentos WHERE Codigo = 1").toString(),
                 QString("Maiz amarillo"));
        click(w, "Command3");  // the new feed stored as it stands
        // The stored new feed comes after the old ones, so position 2 is still Soya, code 3.
        pick(w, 2);
        type(w, "txtFields(13)", "3.5");
        click(w, "Command4");
        QVERIFY(w.ended());
        QCOMPARE(f.value("alimentos.mdb", "SELECT grasa FROM Alimentos WHERE Codigo = 3").toString(), QString("3.5"));
        QCOMPARE(f.value("alimentos.mdb", "SELECT count(*) FROM Alimentos WHERE Precio = 123").toInt(), 0);
        // Three seeded feeds plus the one from "Nuevo" make 4.
        QCOMPARE(f.value("alimentos.mdb", "SELECT count(*) FROM Alimentos").toInt(), 4);
    }

    // Shown again without being unloaded (as the supply purchase does), each
    // catalogue editor starts afresh: list read again, no row, first buttons.
    void showingAgainStartsAfresh()
    {
        FixtureFarm f;
        seedFeeds(f);
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Unidad, Precio, Existencia) VALUES (1, 'Hierro', 'ml', 5, '3')");
        f.exec("Inventario.mdb", "INSERT INTO Herramientas (Codigo, Nombre, Cantidad, ValorUnit, ExistenciaMin) "
                                 "VALUES (1, 'Pala', 2, '10', '1')");
        // The three editors are held as Form so that one loop can drive them. They stay alive
        // across both loops, which is what makes the second show() a showing again and not a new
        // window.
        std::unique_ptr<Form> feed{new Edicion_Alimentos};
        std::unique_ptr<Form> drug{new EditDrogas};
        std::unique_ptr<Form> tool{new InvFisico};
        for (Form* w : {feed.get(), drug.get(), tool.get()}) {
            pick(*w, 0);
            // This guards the later checks: an empty box on the second showing proves a fresh
            // start only if it was filled on the first.
            QVERIFY(!text(*w, "txtFields(1)").isEmpty());
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            click(*w, w == drug.get() ? "Command3" : "Command4");  // "Salir"
            QVERIFY(w->ended());
            QVERIFY(!w->isVisible());
        }
        // The rows are added while the windows are hidden, so they can appear in a list only if it
        // is read again on showing.
        f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre) VALUES (9, 'Salvado')");
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre) VALUES (9, 'Yodo')");
        f.exec("Inventario.mdb", "INSERT INTO Herramientas (Codigo, Nombre) VALUES (9, 'Balde')");
        for (Form* w : {feed.get(), drug.get(), tool.get()}) {
            w->show();
            // Expected are 3 + 1 feeds, and 1 + 1 drugs and tools. The check is retried while
            // events run, so the list may be filled shortly after show() returns.
            QTRY_VERIFY(entries(*w).size() == (w == feed.get() ? 4 : 2));
            QCOMPARE(child<QComboBox>(*w, "Combo1")->currentIndex(), -1);
            QVERIFY(text(*w, "txtFields(0)").isEmpty());
            QVERIFY(text(*w, "txtFields(1)").isEmpty());
            // The drug window is left out here: box 1 is its name box, and this test asserts
            // nothing about whether it is enabled.
            if (w != drug.get())
                QVERIFY(!enabled(*w, "txtFields(1)"));
            w->hide();
        }
    }

    // The code comes from the counter: with a row shown, its box is
    // read-only and not greyed, in the look of every box the user cannot
    // change; typing changes nothing and the code can be selected.
    void codeBoxReadOnly()
    {
        FixtureFarm f;
        seedFeeds(f);
        seedEmployees(f);
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Unidad, Precio, Existencia) VALUES (1, 'Hierro', 'ml', 5, '3')");
        f.exec("Inventario.mdb", "INSERT INTO Herramientas (Codigo, Nombre, Cantidad, ValorUnit, ExistenciaMin) "
                                 "VALUES (1, 'Pala', 2, '10', '1')");
        // The feed window keeps the code in box 1, the other three in box 0, so each window is
        // paired with the box to check.
        const std::pair<std::shared_ptr<Form>, QString> windows[] = {
            {std::make_shared<Edicion_Alimentos>(), "txtFields(1)"},
            {std::make_shared<EditDrogas>(), "txtFields(0)"},
            {std::make_shared<InvFisico>(), "txtFields(0)"},
            {std::make_shared<EmpEdita>(), "txtFields(0)"},
        };
        msg::Script s;
        for (const auto& [w, name] : windows) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            pick(*w, 0);
            auto* code = child<QLineEdit>(*w, name);
            const QString shown = code->text();
            // An empty box would make the comparisons below pass without showing anything, so a
            // code must be there first.
            QVERIFY2(!shown.isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(code->isEnabled() && code->isReadOnly(), qPrintable(w->objectName()));
            code->setFocus();
            // The keys go straight to the box as real key events, which a read-only QLineEdit
            // ignores while selecting still works.
            QTest::keyClicks(code, "99");
            QCOMPARE(code->text(), shown);
            code->selectAll();
            QCOMPARE(code->selectedText(), shown);
            // The background is the window colour and not the usual Base of an editable box, which
            // tells the user that it cannot be changed.
            QCOMPARE(code->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
            w->hide();
        }
    }

    // ---- drugs ----

    void drugNewChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Each row spoils one box of an entry that is otherwise valid, so the expected message can
        // come from that box alone.
        QTest::newRow("no name") << "txtFields(1)" << "" << "Nombre no válido";
        QTest::newRow("no unit") << "txtFields(4)" << "" << "Unidad no válida";
        QTest::newRow("letters in price") << "Text1" << "doce" << "Precio no válido";
        QTest::newRow("empty stock") << "txtFields(5)" << "" << "Existencia no válida";
    }
    void drugNewChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        FixtureFarm f;
        EditDrogas w;
        QCOMPARE(w.windowTitle(), QString("Editar archivo de  Procedimientos / Drogas"));
        w.show();
        // The window has to be active, because QApplication::focusWidget() is null while no window
        // of the program has the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        click(w, "Command2");
        QCOMPARE(text(w, "txtFields(0)"), QString("1"));  // an empty counter gives 1
        QCOMPARE(ultimo(f, "droga"), 1);
        // Unlike in the feed window, the list stays open during a new entry. drugPickWhileNew
        // covers what a pick does then.
        QVERIFY(enabled(w, "Combo1"));
        QVERIFY(!enabled(w, "Command3"));
        type(w, "txtFields(1)", "Ivermectina");
        type(w, "txtFields(4)", "ml");
        type(w, "Text1", "1200");
        type(w, "txtFields(5)", "30");
        // This comes after the valid values, so it overwrites exactly one of them.
        type(w, box, value);
        msg::Script s;
        click(w, "Command4");
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, box));
        QCOMPARE(f.value("droga.mdb", "SELECT count(*) FROM Drogas").toInt(), 0);
        // The "7" serves both number boxes, price and stock. The name and the unit get their valid
        // text back.
        type(w, box, box == "txtFields(1)" ? "Ivermectina" : box == "txtFields(4)" ? "ml" : "7");
        click(w, "Command4");
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(entries(w), QStringList{"Ivermectina"});
        // The refused click took no second code: the entry is stored with the 1 it was given by
        // "Nuevo".
        QCOMPARE(f.value("droga.mdb", "SELECT Codigo FROM Drogas").toInt(), 1);
    }

    void drugSalir()
    {
        FixtureFarm f;
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Unidad, Precio, Existencia) VALUES "
                            "(1, 'Hierro', 'ml', 5, '3'), (2, 'hierro', 'cc', 6, '4'), (3, 'Hierro', 'g', 7, '5')");
        {
            // The inner scope destroys this window before the second one opens on the same farm.
            EditDrogas w;
            msg::Script s;
            click(w, "Command3");  // right after opening: leaves at once
            QVERIFY(w.ended());
            QVERIFY(s.texts().isEmpty());
        }
        EditDrogas w;
        // Position 2 is the row with code 3, but the lookup goes by name and stops at the first
        // equal one, so code 1 is shown and later edited.
        pick(w, 2);  // exact names: the first "Hierro"
        QCOMPARE(text(w, "txtFields(0)"), QString("1"));
        type(w, "txtFields(4)", "");
        msg::Script s;
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList{"Unidad no válida"});
        QVERIFY(!w.ended());
        // With the unit filled in, "Salir" stores the row and then leaves. The value is read back
        // from code 1, the row shown, not from code 3, the position picked.
        type(w, "txtFields(4)", "mg");
        click(w, "Command3");
        QVERIFY(w.ended());
        QCOMPARE(f.value("droga.mdb", "SELECT Unidad FROM Drogas WHERE Codigo = 1").toString(), QString("mg"));
    }

    // Picking while a new entry is pending stores it first when it passes
    // its checks, and otherwise keeps it with the message.
    void drugPickWhileNew()
    {
        FixtureFarm f;
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Unidad, Precio, Existencia) VALUES (1, 'Hierro', 'ml', 5, '3')");
        EditDrogas w;
        click(w, "Command2");
        type(w, "txtFields(1)", "Yodo");
        msg::Script s;
        // The entry has a name but no unit yet, so the pick is refused at the unit and the boxes
        // keep "Yodo".
        pick(w, 0);
        QCOMPARE(s.texts(), QStringList{"Unidad no válida"});
        QCOMPARE(text(w, "txtFields(1)"), QString("Yodo"));
        QVERIFY(enabled(w, "Command4"));
        type(w, "txtFields(4)", "ml");
        type(w, "Text1", "2");
        type(w, "txtFields(5)", "1");
        // The same pick now passes: "Yodo" is stored and joins the list, and after that "Hierro"
        // is shown.
        pick(w, 0);
        QCOMPARE(entries(w), (QStringList{"Hierro", "Yodo"}));
        QCOMPARE(text(w, "txtFields(1)"), QString("Hierro"));
        // Command4 off and Command3 on mark the end of the pending entry.
        QVERIFY(!enabled(w, "Command4"));
        QVERIFY(enabled(w, "Command3"));
    }

    // The feed catalogue's stock and price boxes take only figures a farm
    // can have: the window's own check refuses the rest (its message without
    // an icon, the focus in the box) before anything is written.
    void feedFigures_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The refused figures come from shared lists, one for weights and one for money. Each pair
        // gives the name of the test row and the text to type.
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("stock %s", name) << "txtFields(11)" << text << "Existencia no válida";
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("price %s", name) << "Text1" << text << "Precio no válido";
    }
    void feedFigures()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FixtureFarm f;
        seedFeeds(f);
        Edicion_Alimentos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Soya, code 3, has unit 5 and price 1800, both valid, so the typed figure is the one
        // thing the check can refuse.
        pick(w, 2);
        type(w, box, typed);
        msg::Script s;
        click(w, "Command4");
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(s.shown().first().icon, msg::Icon::None);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, box));
        QVERIFY(!w.ended());
        // Both columns are joined so that one comparison covers them. The price is a real number,
        // so as text it reads 1800.0.
        QCOMPARE(f.value("alimentos.mdb", "SELECT Unidad || '|' || Precio FROM Alimentos WHERE Codigo = 3").toString(),
                 QString("5|1800.0"));
    }

    // A stored figure the window's check refuses never keeps the user in the
    // window: a drug whose stock a purchase carried to 110,000 is shown with
    // the check's message, and "Salir" and Escape leave without writing it.
    // A row holding it is never written: an edit of another box typed by
    // keys is refused on "Salir" with the figure's message, the focus in its
    // box; Escape, "Sí" throws the edit away and leaves, the file as it was.
    void drugStoredPastBound_data()
    {
        // The first flag picks the way out, the second whether another box is edited before.
        // Escape after an edit needs no row of its own, since the edited case ends with it.
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("edit");
        QTest::newRow("Salir") << false << false;
        QTest::newRow("Salir after an edit") << false << true;
        QTest::newRow("Escape") << true << false;
    }
    void drugStoredPastBound()
    {
        QFETCH(bool, escape);
        QFETCH(bool, edit);
        FixtureFarm f;
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Unidad, Precio, Existencia) VALUES "
                            "(1, 'Hierro', 'ml', 5, '110000')");
        EditDrogas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(w, 0);
        QCOMPARE(text(w, "txtFields(5)"), QString("110000"));
        if (edit) {
            auto* unit = child<QLineEdit>(w, "txtFields(4)");
            // Ctrl+A selects the old unit so that the keys replace it. Key events make QLineEdit
            // treat the change as the user's, emitting textEdited, which setText() does not.
            unit->setFocus();
            QTest::keyClick(unit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(unit, "cc");
        }
        msg::Script s;
        // With no widget focused, the key goes to the window itself.
        if (escape)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        else
            click(w, "Command3");
        // Only the presence of the message is checked, because the pick and the way out may both
        // show it.
        QVERIFY(s.texts().contains("Existencia no válida"));
        const QString stored = "SELECT Existencia || '|' || Unidad FROM Drogas";
        QCOMPARE(f.value("droga.mdb", stored).toString(), QString("110000|ml"));
        if (edit) {
            QVERIFY(!w.ended());
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, "txtFields(5)"));
            // The earlier messages are dropped so that the next check sees what Escape brings up.
            // The answer is queued before the key, because the question is asked while keyClick()
            // is still running.
            s.clear();
            s.add(QVariant::fromValue(msg::Answer::Yes));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(s.texts().contains("Hay datos sin registrar. ¿Desea descartarlos?"));
            // Discarding puts the stored unit back in the box, so "cc" is gone from the screen as
            // well as from the file.
            QCOMPARE(text(w, "txtFields(4)"), QString("ml"));
        }
        QVERIFY(w.ended());
        QCOMPARE(f.value("droga.mdb", stored).toString(), QString("110000|ml"));
    }

    // An edit the check refuses still stops "Salir", the stored one aside.
    void drugEditRefusedBesideStored()
    {
        FixtureFarm f;
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Unidad, Precio, Existencia) VALUES "
                            "(1, 'Hierro', 'ml', 5, '110000')");
        EditDrogas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(w, 0);
        // 1e308 still fits in a double, whose limit is about 1.8e308, so it reads as a number and
        // must be refused for its size.
        type(w, "Text1", "1e308");
        msg::Script s;
        click(w, "Command3");
        // One message is expected although the stock of 110000 is past its bound as well: the
        // edited price is what stops "Salir".
        QCOMPARE(s.texts(), QStringList{"Precio no válido"});
        QCOMPARE(s.shown().first().icon, msg::Icon::None);
        QVERIFY(!w.ended());
        QCOMPARE(f.value("droga.mdb", "SELECT Precio FROM Drogas").toDouble(), 5.0);
    }

    // ---- tools ----

    void toolNewChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "txtFields(1)" << "" << "Entre un nombre";
        QTest::newRow("empty stock") << "txtFields(2)" << "" << "Existencia Invalida";
        // The two blanks inside this message and the next belong to the expected text, which is
        // compared character by character.
        QTest::newRow("letter in value") << "txtFields(3)" << "a" << "Valor  Invalido";
        QTest::newRow("empty minimum") << "txtFields(5)" << "" << "Cantidad  Invalida";
    }
    void toolNewChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        FixtureFarm f;
        // The tool table is empty while the counter stands at 11, so the 12 below can come only
        // from the counter, not from the highest stored code.
        f.exec("actual.mdb", "UPDATE Ultimo SET inventario = 11");
        InvFisico w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!enabled(w, "txtFields(1)"));
        click(w, "Command1");
        QCOMPARE(text(w, "txtFields(0)"), QString("12"));
        QCOMPARE(ultimo(f, "inventario"), 12);
        // Here the list is closed during a new entry, as in the feed window and unlike the drug
        // window.
        QVERIFY(!enabled(w, "Combo1") && !enabled(w, "Command4"));
        type(w, "txtFields(1)", "Pala");
        type(w, "txtFields(2)", "2");
        type(w, "txtFields(3)", "15000");
        type(w, "txtFields(5)", "1");
        type(w, box, value);
        msg::Script s;
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, box));
        QCOMPARE(f.value("Inventario.mdb", "SELECT count(*) FROM Herramientas").toInt(), 0);
        // The "3" is valid in all three number boxes: stock, value and minimum.
        type(w, box, box == "txtFields(1)" ? "Pala" : "3");
        click(w, "Command3");
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(entries(w), QStringList{"Pala"});
        // Stored without a use: a single blank.
        QCOMPARE(f.value("Inventario.mdb", "SELECT Uso FROM Herramientas").toString(), QString(" "));
        QCOMPARE(f.value("Inventario.mdb", "SELECT Codigo FROM Herramientas").toInt(), 12);
    }

    void toolSalir()
    {
        FixtureFarm f;
        f.exec("Inventario.mdb", "INSERT INTO Herramientas (Codigo, Nombre, Cantidad, ValorUnit, ExistenciaMin, Uso) "
                                 "VALUES (1, 'Pala', 2, '10', '1', 'cavar')");
        InvFisico w;
        pick(w, 0);
        QVERIFY(enabled(w, "txtFields(6)"));
        // Both the minimum and the use are emptied, but the single message below shows that only
        // the minimum is required.
        type(w, "txtFields(5)", "");
        type(w, "txtFields(4)", "");
        msg::Script s;
        click(w, "Command4");
        QCOMPARE(s.texts(), QStringList{"Cantidad  Invalida"});
        QVERIFY(!w.ended());
        type(w, "txtFields(5)", "4");
        click(w, "Command4");
        QVERIFY(w.ended());
        QCOMPARE(f.value("Inventario.mdb", "SELECT ExistenciaMin FROM Herramientas").toString(), QString("4"));
        // QString() compares equal to both null and empty text, so either passes. An edited tool
        // keeps its empty use, while a new one gets a blank.
        QCOMPARE(f.value("Inventario.mdb", "SELECT Uso FROM Herramientas").toString(), QString());  // no blank here
    }

    // ---- employees ----

    void employeeNewChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "txtFields(1)" << "" << "Nombre no válido";
        QTest::newRow("no date") << "txtFields(2)" << "pronto" << "Fecha no válida";
        QTest::newRow("wage") << "txtFields(6)" << "x" << "Salario mensual no válido";
        // A word is refused as not being a number, with another message than a number outside the
        // range. 0 and 32 are the nearest whole numbers outside 1 to 31.
        QTest::newRow("days word") << "txtFields(7)" << "veinte" << "Días de trabajo al mes no validos";
        QTest::newRow("days 0") << "txtFields(7)" << "0" << "Entre una cantidad de dias de trabajo entre 1 y 31";
        QTest::newRow("days 32") << "txtFields(7)" << "32" << "Entre una cantidad de dias de trabajo entre 1 y 31";
    }
    void employeeNewChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        FixtureFarm f;
        seedEmployees(f);
        EmpEdita w;
        QCOMPARE(w.windowTitle(), QString("Modificar /  Agregar Empleados"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!enabled(w, "txtFields(1)"));
        // The "Activo" box is open even before an employee is shown, while the text boxes are
        // closed.
        QVERIFY(enabled(w, "chkFields(10)"));
        click(w, "Command2");
        QCOMPARE(text(w, "txtFields(0)"), QString("3"));
        QCOMPARE(ultimo(f, "empleado"), 3);
        QVERIFY(!enabled(w, "Combo1") && !enabled(w, "Command4") && enabled(w, "Command3"));
        type(w, "txtFields(1)", "Rosa");
        type(w, "txtFields(2)", "01/03/2024");
        type(w, "txtFields(6)", "850000");
        // 31 is the upper limit and has to be accepted, the counterpart of the refused 32.
        type(w, "txtFields(7)", "31");
        child<QCheckBox>(w, "chkFields(10)")->setChecked(true);
        type(w, box, value);
        msg::Script s;
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, box));
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Empleados").toInt(), 2);
        // The "31" serves the wage and the days alike, being a valid wage and within 1 to 31.
        type(w, box, box == "txtFields(1)" ? "Rosa" : box == "txtFields(2)" ? "01/03/2024" : "31");
        click(w, "Command3");
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(entries(w), (QStringList{"Ana", "Luis", "Rosa"}));
        // The typed 01/03/2024 is read day first, as 1 March, and stored in ISO form.
        QCOMPARE(f.value("actual.mdb", "SELECT apellido FROM Empleados WHERE Codigo = 3").toString(),
                 QString("2024-03-01"));
        // Ana and the new Rosa are active and Luis is not, which makes 2.
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM EmpActivo").toInt(), 2);
    }

    // An edited employee passes the checks of a new one before it is stored,
    // on a pick, on "Nuevo" and on "Salir": no row is left with 0 days.
    void employeeEditChecked_data()
    {
        // The value is either the word pick or the name of the button to click, so the three ways
        // of leaving share one test.
        QTest::addColumn<QString>("leave");
        QTest::newRow("pick") << "pick";
        QTest::newRow("Nuevo") << "Command2";
        QTest::newRow("Salir") << "Command4";
    }
    void employeeEditChecked()
    {
        QFETCH(QString, leave);
        FixtureFarm f;
        seedEmployees(f);
        EmpEdita w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(w, 0);
        // The stored 2023-01-05 is shown day first, the same form in which a date is typed.
        QCOMPARE(text(w, "txtFields(2)"), QString("05/01/2023"));
        QVERIFY(enabled(w, "txtFields(7)"));
        // One bad and one good value are typed together. The old wage of 900000 in the file shows
        // below that a refused row is not written in part.
        type(w, "txtFields(7)", "0");
        type(w, "txtFields(6)", "950000");
        msg::Script s;
        // The way out is kept in a lambda because it is taken twice, first refused and then
        // accepted.
        auto doLeave = [&] {
            if (leave == "pick")
                pick(w, 1);
            else
                click(w, leave);
        };
        doLeave();
        QCOMPARE(s.texts(), QStringList{"Entre una cantidad de dias de trabajo entre 1 y 31"});
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, "txtFields(7)"));
        QVERIFY(!w.ended());
        // After a refused pick the list has to go back to position 0, or it would name Luis while
        // the boxes still show Ana.
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), 0);
        QCOMPARE(text(w, "txtFields(1)"), QString("Ana"));
        QCOMPARE(ultimo(f, "empleado"), 2);  // "Nuevo" took no code
        QCOMPARE(f.value("actual.mdb", "SELECT Horasmensual FROM Empleados WHERE Codigo = 1").toInt(), 30);
        QCOMPARE(f.value("actual.mdb", "SELECT SalarioMensual FROM Empleados WHERE Codigo = 1").toInt(), 900000);

        // 25 lies within 1 to 31, so the same way out now stores both edits, and the message count
        // stays at 1.
        type(w, "txtFields(7)", "25");
        doLeave();
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(f.value("actual.mdb", "SELECT Horasmensual FROM Empleados WHERE Codigo = 1").toInt(), 25);
        QCOMPARE(f.value("actual.mdb", "SELECT SalarioMensual FROM Empleados WHERE Codigo = 1").toInt(), 950000);
    }

    // Clearing "Activo" of a picked employee takes it out of EmpActivo; an
    // unchanged employee that is picked and left is not checked.
    void employeeActiveAndDelete()
    {
        FixtureFarm f;
        seedEmployees(f);
        // "antes" is not a date, so Luis would be refused with a message if he were checked on
        // leaving. The empty message list below shows that he is not.
        f.exec("actual.mdb", "UPDATE Empleados SET apellido = 'antes' WHERE Codigo = 2");
        EmpEdita w;
        msg::Script s;
        pick(w, 1);
        pick(w, 0);
        QVERIFY(s.texts().isEmpty());
        // Ana is now the shown employee, and "Salir" stores the change. She was the one active
        // employee, so EmpActivo drops to 0.
        child<QCheckBox>(w, "chkFields(10)")->setChecked(false);
        click(w, "Command4");
        QVERIFY(w.ended());
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM EmpActivo").toInt(), 0);

        // A second window on the same farm starts from the stored rows, with no employee shown.
        EmpEdita again;
        click(again, "Command1");  // no employee shown: nothing deleted
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Empleados").toInt(), 2);
        pick(again, 0);
        click(again, "Command1");
        QCOMPARE(entries(again), QStringList{"Luis"});
        QVERIFY(!enabled(again, "txtFields(1)"));
        // Deleting Ana left the counter at 2, so the next code is 3 although one row is left.
        click(again, "Command2");
        QCOMPARE(text(again, "txtFields(0)"), QString("3"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstCatalogueWindows)
#include "tst_catalogue_windows.moc"
