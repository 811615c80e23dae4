// What the register windows add: their lists, the lot box left, the
// refusals' messages, focus and emptied boxes, and the end of their work.
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "c_desactiva_verraco.h"
#include "controls.h"
#include "c_elimina_cerda.h"
#include "c_modificacerda.h"
#include "c_modificaverraco.h"
#include "c_registrar_verraco.h"
#include "c_registro_cerda.h"
#include "herd_windows.h"
#include "herdfarm.h"
#include "messages.h"
#include "straightclick.h"
#include "windows.h"

namespace {

// The texts in list order with their leading blanks kept, since the codes are listed as " 12" and
// " 3" and the tests compare them exactly.
QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Types into a box and moves the focus on, as the user leaving it does.
void typeAndLeave(QWidget& w, const QString& box, const QString& text, const QString& next)
{
    auto* c = child<QComboBox>(w, box);
    // The box must hold the focus before it can lose it: setEditText alone changes the text
    // without the leaving that starts the window's check. The window has to be active for this to
    // work.
    c->setFocus();
    c->setEditText(text);
    child<QWidget>(w, next)->setFocus();
    // Lets work queued by the change of focus finish, so callers can look at messages, lists and
    // focus straight away.
    QCoreApplication::processEvents();
}

}  // namespace

// The windows are built without being told where the data is, so each test sets up its FixtureFarm
// first, and the farm outlives them. msg::Script collects the messages a window shows, and ended()
// tells whether it finished its work. Tests that look at focus or at leaving a box show the window
// and wait until it is active; the others work on the controls directly.
class TstHerdWindows : public QObject {
    Q_OBJECT
private slots:
    void registeredByName()
    {
        FixtureFarm farm;
        herdFarm(farm);
        // The names must be registered before windows::create can build a window from one.
        registerHerdWindows();
        for (const char* name : {"C_Registro_Cerda", "C_Registrar_Verraco", "C_Elimina_Cerda", "C_desactiva_verraco",
                                 "c_modificaCerda", "c_modificaVerraco"}) {
            msg::Script s;
            std::unique_ptr<Form> w{windows::create(QString::fromLatin1(name))};
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
        }
    }

    void noActiveLotEndsRegistration()
    {
        FixtureFarm farm;
        // The farm's one lot is inactive, so there is nothing to register from. Both windows have
        // already ended when their constructors return, each with its own message.
        farm.addLot(30, QDate(2023, 2, 1), 1, false);
        msg::Script s;
        C_Registro_Cerda sow;
        C_Registrar_Verraco boar;
        QVERIFY(sow.ended());
        QVERIFY(boar.ended());
        QCOMPARE(s.texts(), (QStringList{"No hay lotes registrados", "No hay lotes registrados"}));
    }

    void sowWindowLists()
    {
        FixtureFarm farm;
        herdFarm(farm);
        C_Registro_Cerda w;
        // Lot 30 is left out as inactive, and so is lot 20, which is active but has no animals. Of
        // the cages, 4 is occupied and 6 is out of service, which leaves 1 and 3.
        QCOMPARE(items(child<QComboBox>(w, "Combo1")), (QStringList{" 12", " 3"}));
        QCOMPARE(items(child<QComboBox>(w, "Combo3")), (QStringList{" 1", " 3"}));
        QCOMPARE(child<QLineEdit>(w, "Text8")->text(), QString("15/03/2024"));
        QVERIFY(!w.ended());
    }

    // Leaving the lot box looks the lot up; leaving the animal box builds the code.
    void leavingTheLotBox()
    {
        FixtureFarm farm;
        herdFarm(farm);
        C_Registro_Cerda w;
        w.show();
        // Focus moves between boxes only in an active window; without this wait the lot box would
        // not be left and its check would not run.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        msg::Script s;
        // Typed without the blank, "12" still finds the lot listed as " 12". Animal 9 is missing
        // from its list because it was sold. Until an animal is chosen the code label ends at the
        // dot.
        typeAndLeave(w, "Combo1", "12", "Text4");
        QCOMPARE(items(child<QComboBox>(w, "Combo2")), (QStringList{" 5", " 7", " 10"}));
        QCOMPARE(child<QLabel>(w, "Label4")->text(), QString("12."));
        typeAndLeave(w, "Combo2", " 7", "Text4");
        QCOMPARE(child<QLabel>(w, "Label4")->text(), QString("12.7"));
        QVERIFY(s.texts().isEmpty());

        // The quote makes this a lot that does not exist. The check empties the box, clears the
        // animals of lot 12 and takes the focus back, although it had been moved on to Text4.
        typeAndLeave(w, "Combo1", "12'", "Text4");
        QCOMPARE(s.texts(), QStringList{"El lote introducido no existe."});
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QString());
        QCOMPARE(child<QComboBox>(w, "Combo2")->count(), 0);
        QVERIFY(child<QComboBox>(w, "Combo1")->hasFocus());

        s.clear();
        // Lot 20 is not offered in the list but can be typed. It exists, so the message is about
        // its missing animals and not about the lot.
        typeAndLeave(w, "Combo1", "20", "Text4");
        QCOMPARE(s.texts(), QStringList{"Lo siento, No hay animales en el lote"});
        QVERIFY(child<QComboBox>(w, "Combo1")->hasFocus());
    }

    // A typed code that would name a file elsewhere is refused before any
    // write, the boxes emptied and the focus in the lot box.
    void sowWindowRefusesAPathAndRegisters()
    {
        FixtureFarm farm;
        herdFarm(farm);
        C_Registro_Cerda w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Set without focus, so the checks made on leaving a box do not run and the path reaches
        // the registration itself.
        child<QComboBox>(w, "Combo1")->setEditText("12");
        child<QComboBox>(w, "Combo2")->setEditText("../../5");
        child<QLineEdit>(w, "Text1")->setText("02/02/2023");
        child<QLineEdit>(w, "Text2")->setText("dos");
        child<QLineEdit>(w, "Text6")->setText("14");
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"Entre el número de lote y animal"});
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QString());
        QCOMPARE(child<QComboBox>(w, "Combo2")->currentText(), QString());
        QVERIFY(child<QComboBox>(w, "Combo1")->hasFocus());
        QVERIFY(!w.ended());
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{});

        // Typed as the user does, the lot box left before the animal is
        // typed: leaving it lists the lot's animals and empties the animal box.
        typeAndLeave(w, "Combo1", " 12", "Combo2");
        typeAndLeave(w, "Combo2", " 5", "Combo3");
        // Entry 1 is cage " 3", since the free cages are listed as " 1" and " 3"; the cage query
        // at the end relies on it.
        child<QComboBox>(w, "Combo3")->setCurrentIndex(1);
        // Above the limit of teats: this draws two messages in a row, and the window stays open
        // with the focus on the box to correct.
        child<QLineEdit>(w, "Text6")->setText("60");
        s.clear();
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), (QStringList{"Fenómeno, se va a hacer millonario con esa cerda",
                                         "Entre un numero real o aproximado de tetas"}));
        QVERIFY(child<QLineEdit>(w, "Text6")->hasFocus());
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("0"));  // corrected without a word

        child<QLineEdit>(w, "Text6")->setText("12");
        child<QPlainTextEdit>(w, "Text7")->setPlainText("Primera");
        s.clear();
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{"12.5.mdb"});
        QCOMPARE(farm.value("actual.mdb", "SELECT Cerda FROM JaulasLac WHERE Numero = '3'").toString(),
                 QString("12.5"));
        // The card keeps the cage with its leading blank and the notes with a blank added at the
        // end.
        QCOMPARE(farm.value("cerdas/12.5.mdb", "SELECT JaulaGest || '|' || Observaciones FROM configuracion")
                     .toString(),
                 QString(" 3|Primera "));
    }

    void boarWindowRegisters()
    {
        FixtureFarm farm;
        herdFarm(farm);
        C_Registrar_Verraco w;
        child<QComboBox>(w, "Combo1")->setEditText(" 3");
        child<QComboBox>(w, "Combo2")->setEditText(" 7");
        child<QLineEdit>(w, "Text1")->setText("01/06/2022");
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        // Neither list was focused or left here, yet the label shows the full code after the
        // click.
        QCOMPARE(child<QLabel>(w, "Label4")->text(), QString("3.7"));
        QCOMPARE(filesIn(farm, "verracos"), QStringList{"3.7.mdb"});
    }

    // "Registrar" clicked straight from the lot or the animal list, the
    // animal " 5" of lot " 12" typed before and the rest of the window filled
    // in: the list's check runs first, as on leaving it. A lot it refuses is
    // said once and registers nothing; a lot it takes lists its animals and
    // empties the animal list, which the registration then refuses, once; an
    // animal the lot has not is refused once; the lot's animal registers.
    void registrarClickedStraightFromALot_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("animal");
        QTest::addColumn<QString>("code");  // the code label
        QTest::addColumn<bool>("stored");
        const QStringList noAnimal{"Entre el número de lote y animal"};
        for (const char* window : {"C_Registro_Cerda", "C_Registrar_Verraco"}) {
            // Starts a row named after the window and fills its first column, so the calls below
            // give the other seven, from "from" to "stored". It returns a reference so that they
            // are streamed into the same row.
            const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s, %s", window, name) << QString(window); };
            row("no such lot") << "Combo1" << "12'" << QStringList{"El lote introducido no existe."} << "" << ""
                               << "." << false;
            // The lot's own check has spoken, so the registration adds no second message, and the
            // typed "20" stays in the box.
            row("a lot with no animal") << "Combo1" << "20" << QStringList{"Lo siento, No hay animales en el lote"}
                                        << "20" << "" << "20." << false;
            // Leaving the box lists lot 3 and empties the animal " 5", which turns the label into
            // "3."; the registration then finds no animal, refuses and empties the lot box as
            // well. Picking lot 12 again takes the same path, which is why its row also ends with
            // empty boxes.
            row("a lot without the animal") << "Combo1" << " 3" << noAnimal << "" << "" << "3." << false;
            row("the same lot again") << "Combo1" << " 12" << noAnimal << "" << "" << "12." << false;
            // The label is built from what was typed, so it reads "12.8" even though lot 12 has no
            // animal 8 and nothing is registered.
            row("an animal not in the lot") << "Combo2" << "8" << noAnimal << "" << "" << "12.8" << false;
            row("the lot's animal") << "Combo2" << " 7" << QStringList() << " 12" << " 7" << "12.7" << true;
        }
    }
    void registrarClickedStraightFromALot()
    {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        FixtureFarm farm;
        herdFarm(farm);
        registerHerdWindows();
        const bool sow = window == "C_Registro_Cerda";
        std::unique_ptr<Form> made{windows::create(window)};
        QWidget& w = *made;
        QVERIFY(straight::showActive(w));
        child<QLineEdit>(w, "Text1")->setText(sow ? "02/02/2023" : "01/06/2022");
        if (sow)
            child<QLineEdit>(w, "Text6")->setText("14");
        // Brings the window to a valid state, lot 12 with animal 5, so that what follows is due to
        // the text typed last. The script is created only afterwards and holds just the messages
        // of the click.
        typeAndLeave(w, "Combo1", " 12", "Combo2");
        typeAndLeave(w, "Combo2", " 5", "Text1");
        msg::Script s;
        // The text goes to the list's inner line edit, because that is the widget the user types
        // into and leaves by clicking the button.
        straight::clickFrom(child<QComboBox>(w, from)->lineEdit(), typed, child<QPushButton>(w, "Command2"));
        QCoreApplication::processEvents();
        QTEST(s.texts(), "told");
        QTEST(child<QComboBox>(w, "Combo1")->currentText(), "lot");
        QTEST(child<QComboBox>(w, "Combo2")->currentText(), "animal");
        QTEST(child<QLabel>(w, "Label4")->text(), "code");
        QCOMPARE(made->ended(), stored);
        const QString folder = sow ? "cerdas" : "verracos";
        QCOMPARE(filesIn(farm, folder), stored ? QStringList{"12.7.mdb"} : QStringList());
        // With nothing registered, group_concat over no rows yields NULL, which reads as an empty
        // string and equals the expected QString().
        QCOMPARE(farm.value("actual.mdb", sow ? "SELECT group_concat(Numero) FROM Cerdas"
                                              : "SELECT group_concat(Numero) FROM Verracos")
                     .toString(),
                 stored ? QString("12.7") : QString());
    }

    // "Cancelar" clicked straight from the lot list: the window ends
    // without a word of the list's check.
    void cancelClickedStraightFromTheLot()
    {
        FixtureFarm farm;
        herdFarm(farm);
        registerHerdWindows();
        for (const char* window : {"C_Registro_Cerda", "C_Registrar_Verraco"}) {
            std::unique_ptr<Form> w{windows::create(QString::fromLatin1(window))};
            QVERIFY(straight::showActive(*w));
            msg::Script s;
            // "12'" is a lot the check would complain about, so an empty script shows that
            // cancelling kept it silent.
            straight::clickFrom(child<QComboBox>(*w, "Combo1")->lineEdit(), "12'", child<QPushButton>(*w, "Command1"));
            QCoreApplication::processEvents();
            QVERIFY2(w->ended(), window);
            QVERIFY2(s.texts().isEmpty(), window);
        }
    }

    void removalWindows()
    {
        FixtureFarm farm;
        registeredHerd(farm);

        C_Elimina_Cerda sows;
        sows.activate();
        QCOMPARE(items(child<QComboBox>(sows, "Combo1")), QStringList{"12.5"});
        // No entry is picked first: the button removes the one sow listed.
        child<QPushButton>(sows, "Command1")->click();
        QVERIFY(sows.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Cerdas").toInt(), 0);

        C_desactiva_verraco boars;
        boars.activate();
        QCOMPARE(items(child<QComboBox>(boars, "Combo1")), QStringList{"3.7"});
        auto* list = child<QComboBox>(boars, "Combo1");
        // The text is no longer an entry of the list. Announcing a choice and then clicking the
        // button each look at the text and not at entry 0, hence the same message twice and the
        // boar still registered.
        list->setEditText("3.7'");
        msg::Script s;
        emit list->activated(0);
        child<QPushButton>(boars, "Command1")->click();
        QCOMPARE(s.texts(), (QStringList{"Animal no encontrado", "Animal no encontrado"}));
        QVERIFY(!boars.ended());
        // Puts the listed code "3.7" back into the box in place of the edited text.
        child<QComboBox>(boars, "Combo1")->setCurrentIndex(0);
        child<QPushButton>(boars, "Command1")->click();
        QVERIFY(boars.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Verracos").toInt(), 0);
    }

    void editorsWithNothingRegistered()
    {
        // A farm without animals. Each editor says so when activated and refuses its button with a
        // second message, but stays open, unlike the registration windows, which end when there is
        // no lot.
        FixtureFarm farm;
        msg::Script s;
        c_modificaCerda sow;
        sow.activate();
        child<QPushButton>(sow, "Command1")->click();
        c_modificaVerraco boar;
        boar.activate();
        child<QPushButton>(boar, "Command2")->click();
        QCOMPARE(s.texts(), (QStringList{"No hay cerdas registradas", "Escoja la cerda a modificar",
                                         "No existen verracos registrados",
                                         "Por favor entre el número de animal a modificar"}));
        QVERIFY(!sow.ended());
        QVERIFY(!boar.ended());
    }

    void sowEditorPicksAndSaves()
    {
        FixtureFarm farm;
        herdFarm(farm);
        herd::SowInput in = goodSow();
        herd::registerSow(farm.dataDir(), in);
        c_modificaCerda w;
        // Shown for real, because the refusal further down is checked by which box has the focus.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* list = child<QComboBox>(w, "Combo1");
        list->setCurrentIndex(0);
        // Qt sends activated() for a choice made by the user and not for setCurrentIndex, so the
        // test sends it to make the window load the card.
        emit list->activated(0);
        QCOMPARE(child<QLineEdit>(w, "Text6")->text(), QString("14"));
        // Before a first mating the counter is shown empty, not as a zero.
        QCOMPARE(child<QLabel>(w, "Label18(2)")->text(), QString());
        // Her matings as the mating counts them, with the sign blank.
        farm.exec("cerdas/12.5.mdb", "UPDATE configuracion SET AcumMontas = 4");
        // Choosing the same sow again reads her file anew, which is how the counter changed behind
        // the window's back appears.
        emit list->activated(0);
        QCOMPARE(child<QLabel>(w, "Label18(2)")->text(), QString(" 4"));
        QCOMPARE(child<QLabel>(w, "Label18(0)")->text(), QString("Descanso"));
        // The number in Label18(n) follows the place in the card's info list: 0 is her state, 2
        // the matings and 9 the module of her cage, B for cage 3.
        QCOMPARE(child<QLabel>(w, "Label18(9)")->text(), QString("B"));
        QCOMPARE(child<QLabel>(w, "Label2")->text(), QString("12.5.mdb"));
        child<QLineEdit>(w, "Text5")->setText("0.5");
        msg::Script s;
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"Peso Invalido"});
        QVERIFY(child<QLineEdit>(w, "Text5")->hasFocus());
        // The refused weight left the window open with the other boxes as they were, so correcting
        // this one box is enough for the next click to store the card and end the window.
        child<QLineEdit>(w, "Text5")->setText("200");
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(w.ended());
        QCOMPARE(farm.value("cerdas/12.5.mdb", "SELECT Peso FROM configuracion").toDouble(), 200.0);
    }

    void boarEditorPicksAndSaves()
    {
        FixtureFarm farm;
        herdFarm(farm);
        herd::BoarInput in = goodBoar();
        herd::registerBoar(farm.dataDir(), in);
        c_modificaVerraco w;
        // Activated without being shown, which is enough here because no focus is checked.
        w.activate();
        auto* list = child<QComboBox>(w, "Combo3");
        list->setCurrentIndex(0);
        emit list->activated(0);
        QCOMPARE(child<QLineEdit>(w, "Text8")->text(), QString("15/03/2024"));
        QCOMPARE(child<QLabel>(w, "Label7(0)")->text(), QString());
        QCOMPARE(child<QLabel>(w, "Label8")->text(), QString("3.7.mdb"));
        // His matings and piglets as the mating and the farrowing count them.
        farm.exec("actual.mdb", "UPDATE Verracos SET numeromontas = 4, numerocrias = 37");
        // The counters come from the register row in actual.mdb, while the weight saved below goes
        // to his own file; picking him again brings the new counts in. Label7(2) holds the
        // piglets, the third of the card's counters.
        emit list->activated(0);
        QCOMPARE(child<QLabel>(w, "Label7(0)")->text(), QString(" 4"));
        QCOMPARE(child<QLabel>(w, "Label7(2)")->text(), QString(" 37"));
        child<QLineEdit>(w, "Text3")->setText("275");
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        QCOMPARE(farm.value("verracos/3.7.mdb", "SELECT Peso FROM configuracion").toDouble(), 275.0);
    }
};

// With Qt Widgets in the build, QTEST_MAIN creates the QApplication that the windows need before
// any test runs.
QTEST_MAIN(TstHerdWindows)
#include "tst_herd_windows.moc"
