// What the mating window adds: its lists, the two modes and their switches,
// the expected farrowing date, the refusals' messages and the clearing after
// a registration.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "c_intro_monta.h"
#include "controls.h"
#include "cycle_windows.h"
#include "matingfarm.h"
#include "messages.h"
#include "settings.h"
#include "straightclick.h"
#include "windows.h"

namespace {

// Enters the boar or product list as the user does, from the sow list.
void enterSires(QWidget& w)
{
    // Focus goes to the sow list first because setFocus on a box that already has it sends no
    // event, and a second entry would then go unnoticed. The window has to be active for focus
    // events to arrive, so tests call show() before this.
    child<QComboBox>(w, "Combo1")->setFocus(Qt::TabFocusReason);
    child<QComboBox>(w, "Combo2")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

QString text(QWidget& w, const char* label) { return child<QLabel>(w, label)->text(); }

// The order matters to the callers: the frame's title comes first, then the three captions, then
// the three values of the pick. That is why mid(4) gives the values alone.
QStringList sireLabels(QWidget& w)
{
    return {child<QGroupBox>(w, "Frame5")->title(), text(w, "Label24"), text(w, "Label25"), text(w, "Label26"),
            text(w, "Label27"), text(w, "Label28"), text(w, "Label29")};
}

void show(QWidget& w)
{
    w.show();
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but its remaining
    // lines still run.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

// Drives the window through its controls, found by object name, and compares what it shows, the
// messages it gave and, where something may be stored, the farm's files.
class TstIntroMonta : public QObject {
    Q_OBJECT
private slots:
    void registeredByName()
    {
        FixtureFarm farm;
        matingFarm(farm);
        // The window can be created by its name only after this call has registered it.
        registerCycleWindows();
        msg::Script s;
        std::unique_ptr<Form> w{windows::create("C_intro_monta")};
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("C_intro_monta"));
        QCOMPARE(w->windowTitle(), QString("Registrar Inicio de gestación"));
    }

    void noSowEndsTheWindow()
    {
        FixtureFarm farm;
        // The script is set up before the window because the constructor itself can give a
        // message, as it does here. The farm is left unfilled, so there is no sow to offer.
        msg::Script s;
        C_intro_monta w;
        // The constructor still returns a window; whoever opens it has to ask ended() to learn
        // that there is nothing to work with.
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"No hay cerdas registradas"});
    }

    void opening()
    {
        FixtureFarm farm;
        matingFarm(farm);
        msg::Script s;
        C_intro_monta w;
        QVERIFY(!w.ended());
        QCOMPARE(controls::entries(w, "Combo1"), (QStringList{"12.5", "9.1"}));
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QString());
        // These tests run with 15/03/2024 as the present day; the ages in days are counted up to
        // it too.
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("15/03/2024"));
        QCOMPARE(text(w, "Label11"), QString());
        QVERIFY(child<QRadioButton>(w, "Option2")->isChecked());
        // These opening captions are not the ones that a switch to boar mode writes later:
        // "Información Reproductor:" here, "Reproductor:" there, with other endings on the rest.
        // Both sets are compared to the letter.
        QCOMPARE(sireLabels(w), (QStringList{"Información Reproductor:", "Fecha nacimiento:", "Edad:", "Peso:", "", "",
                                             ""}));
        QVERIFY(!child<QComboBox>(w, "Combo1")->isEditable() && !child<QComboBox>(w, "Combo2")->isEditable());
        QVERIFY(s.texts().isEmpty());
    }

    void picksAndModes()
    {
        FixtureFarm farm;
        matingFarm(farm);
        msg::Script s;
        C_intro_monta w;
        show(w);
        controls::pick(w, "12.5", "Combo1");
        // The cycle shown is the one this mating would open, 4, beside 3 farrowings. The cage
        // keeps its leading blank, " 3".
        QCOMPARE((QStringList{text(w, "Label5"), text(w, "Label7"), text(w, "Label18"), text(w, "Label20"),
                              text(w, "Label21"), text(w, "Label23")}),
                 (QStringList{"4", "3", "02/02/2023", " 3", "B", "14"}));
        enterSires(w);
        QCOMPARE(controls::entries(w, "Combo2"), QStringList{"3.7"});
        controls::pick(w, "3.7", "Combo2");
        // The age is in days: from 01/06/2022 to 15/03/2024 makes 365 + 288 = 653.
        QCOMPARE(sireLabels(w).mid(4), (QStringList{"01/06/2022", "653", "250"}));
        child<QRadioButton>(w, "Option1")->click();
        // The product with blanks around its name is an entry of its own, and the one without a
        // code is offered too, though a registration with it is refused.
        QCOMPARE(controls::entries(w, "Combo2"),
                 (QStringList{"Duroc Plus", "Pietrain", " Duroc Plus ", "Sin código"}));
        QCOMPARE(sireLabels(w), (QStringList{"Inseminización Artificial", "Código ", "Costo Unitario ",
                                             "Existencia  ", "", "", ""}));
        controls::pick(w, "Pietrain", "Combo2");
        QCOMPARE(sireLabels(w).mid(4), (QStringList{"8", "30", "10"}));
        // Entering the list again drops the pick; the labels stay until the next.
        enterSires(w);
        QCOMPARE(child<QComboBox>(w, "Combo2")->currentText(), QString());
        QCOMPARE(sireLabels(w).mid(4), (QStringList{"8", "30", "10"}));
        child<QRadioButton>(w, "Option2")->click();
        QCOMPARE(sireLabels(w), (QStringList{"Reproductor:", "Fecha Nacimiento ", "Edad ", "Peso", "", "", ""}));
        QVERIFY(s.texts().isEmpty());
    }

    // With no boar registered the boar mode gives way to insemination.
    void noBoarRegistered()
    {
        FixtureFarm farm;
        matingFarm(farm);
        farm.exec("actual.mdb", "DELETE FROM Verracos");
        msg::Script s;
        C_intro_monta w;
        show(w);
        // Boar mode is the starting mode, so entering the list looks for boars, finds none, gives
        // the message and moves over to the four products.
        enterSires(w);
        QCOMPARE(s.texts(), QStringList{"No hay verracos registrados"});
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(controls::entries(w, "Combo2").size(), 4);
        QCOMPARE(sireLabels(w).first(), QString("Inseminización Artificial"));
        // Going back to boar mode by hand meets the same empty register: a second message, and
        // insemination is checked again.
        child<QRadioButton>(w, "Option2")->click();
        QCOMPARE(s.texts(), (QStringList{"No hay verracos registrados", "No hay verracos registrados"}));
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(controls::entries(w, "Combo2").size(), 4);
    }

    // With both registers empty the switches end, in insemination mode.
    void bothRegistersEmpty()
    {
        FixtureFarm farm;
        matingFarm(farm);
        farm.exec("actual.mdb", "DELETE FROM Verracos");
        farm.exec("actual.mdb", "DELETE FROM semen");
        msg::Script s;
        C_intro_monta w;
        show(w);
        // The click alone gives a single message and does not fall back to boar mode.
        child<QRadioButton>(w, "Option1")->click();
        QCOMPARE(s.texts(), QStringList{"No hay registro"});
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        enterSires(w);
        // Entering the list adds three messages to the first: no products, then no boars, then no
        // products again. There the switching has to stop, or the two modes would hand over to
        // each other without end.
        QCOMPARE(s.texts(), (QStringList{"No hay registro", "No hay registro", "No hay verracos registrados",
                                         "No hay registro"}));
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
    }

    // A boar picked before "No hay registro" is no product: the list and its
    // labels are emptied and "Registrar" refuses, writing nothing.
    void boarPickNeverAnInsemination()
    {
        FixtureFarm farm;
        matingFarm(farm);
        farm.exec("actual.mdb", "DELETE FROM semen");
        msg::Script s;
        C_intro_monta w;
        show(w);
        controls::pick(w, "12.5", "Combo1");
        enterSires(w);
        controls::pick(w, "3.7", "Combo2");
        child<QRadioButton>(w, "Option1")->click();
        QCOMPARE(child<QComboBox>(w, "Combo2")->count(), 0);
        QCOMPARE(sireLabels(w).mid(4), (QStringList{"", "", ""}));
        // Taken after the picks and just before the click, so a difference could only come from
        // "Registrar".
        const QString before = matingState(farm);
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), (QStringList{"No hay registro", "Por favor introduzca los datos completos"}));
        QCOMPARE(matingState(farm), before);
    }

    void expectedFarrowingDate()
    {
        FixtureFarm farm;
        matingFarm(farm);
        // The current settings are read first and only the gestation length is changed, so the
        // other settings are saved back as they were.
        SettingsRecord r = settings::current();
        r.diascerdas = "114";
        settings::save(r);
        msg::Script s;
        C_intro_monta w;
        show(w);
        auto* date = child<QLineEdit>(w, "Text1");
        date->setFocus();
        date->setText("01/03/2004");
        // Leaving the date box is what works out the farrowing date. From 01/03/2004, 114 days
        // reach 23/06/2004: 30 to the end of March, 30 for April, 31 for May and 23 in June.
        child<QPushButton>(w, "Command2")->setFocus();
        QTRY_COMPARE(text(w, "Label11"), QString("23/06/2004"));
        date->setFocus();
        date->setText("1/3/x");
        child<QComboBox>(w, "Combo1")->setFocus();
        // The message and the return of the focus are waited for, since they may need the event
        // loop to turn. The refused text stays in the box to be corrected.
        QTRY_COMPARE(s.texts(), QStringList{"Fecha invalida"});
        QTRY_VERIFY(date->hasFocus());
        QCOMPARE(date->text(), QString("1/3/x"));
    }

    // A registration, then the window ready for the next: the mated sow gone
    // from the list, the labels empty, today's date, boar mode.
    void registrationClearsTheWindow()
    {
        FixtureFarm farm;
        matingFarm(farm);
        msg::Script s;
        C_intro_monta w;
        show(w);
        controls::pick(w, "12.5", "Combo1");
        child<QRadioButton>(w, "Option1")->click();
        controls::pick(w, "Pietrain", "Combo2");
        child<QLineEdit>(w, "Text1")->setText("10/03/2024");
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(s.texts().isEmpty());
        // For an insemination the column Verraco holds the product's name.
        QCOMPARE(farm.value("cerdas/12.5.mdb", "SELECT Verraco FROM Montas").toString(), QString("Pietrain"));
        QCOMPARE(controls::entries(w, "Combo1"), QStringList{"9.1"});
        // The window was in insemination mode when "Registrar" was clicked, so this list shows
        // both that the mode went back to boars and that the list was filled anew.
        QCOMPARE(controls::entries(w, "Combo2"), QStringList{"3.7"});
        QVERIFY(child<QRadioButton>(w, "Option2")->isChecked());
        QCOMPARE(sireLabels(w), (QStringList{"Reproductor:", "Fecha Nacimiento ", "Edad ", "Peso", "", "", ""}));
        for (const char* l : {"Label5", "Label7", "Label9", "Label11", "Label18", "Label23"})
            QCOMPARE(text(w, l), QString());
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("15/03/2024"));
        QVERIFY(!w.ended());
    }

    // "Registrar" clicked straight from the date box: the box's check runs
    // first; a text it refuses registers nothing and keeps the window as it
    // was, the focus back in the box; a date registers and clears the window.
    void registrarClickedStraightFromTheDate_data()
    {
        // The columns are declared by the shared helper. The rows give the text typed, the
        // messages expected, the text left in the box and whether a mating is stored, in that
        // order.
        straight::columns();
        QTest::newRow("not a date") << "1/3/x" << QStringList{"Fecha invalida"} << "1/3/x" << false;
        QTest::newRow("empty") << "" << QStringList{"Fecha invalida"} << "" << false;
        // The box ends with 15/03/2024 and not with the date typed, because a registration clears
        // the window and puts the present day back.
        QTest::newRow("a date") << "10/03/2024" << QStringList() << "15/03/2024" << true;
    }
    void registrarClickedStraightFromTheDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        FixtureFarm farm;
        matingFarm(farm);
        const QString before = matingState(farm);
        msg::Script s;
        C_intro_monta w;
        QVERIFY(straight::showActive(w));
        controls::pick(w, "12.5", "Combo1");
        child<QRadioButton>(w, "Option1")->click();
        controls::pick(w, "Pietrain", "Combo2");
        auto* date = child<QLineEdit>(w, "Text1");
        straight::clickFrom(date, typed, child<QPushButton>(w, "Command2"));
        QTEST(s.texts(), "told");
        QTEST(date->text(), "box");
        QVERIFY(!w.ended());
        if (stored) {
            // Sorting by rowid downwards puts the cycle just added first, and that is the row
            // value() is meant to read. The date is stored in ISO form.
            QCOMPARE(farm.value("cerdas/12.5.mdb", "SELECT FechaGestacion FROM Ciclos ORDER BY rowid DESC").toString(),
                     QString("2024-03-10"));
            QCOMPARE(controls::entries(w, "Combo1"), QStringList{"9.1"});
        } else {
            QCOMPARE(matingState(farm), before);
            // The click moved the focus towards the button, so finding it in the box proves that
            // the check brought it back.
            QCOMPARE(QApplication::focusWidget(), date);
            QCOMPARE(text(w, "Label5"), QString("4"));  // the sow still picked
        }
    }

    void refusalShownWithFocus()
    {
        FixtureFarm farm;
        matingFarm(farm);
        msg::Script s;
        C_intro_monta w;
        show(w);
        controls::pick(w, "12.5", "Combo1");
        enterSires(w);
        controls::pick(w, "3.7", "Combo2");
        // One day before the sow's birth on 02/02/2023 but after the boar's on 01/06/2022, so only
        // her check can refuse it.
        child<QLineEdit>(w, "Text1")->setText("01/02/2023");
        const QString before = matingState(farm);
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"No puede cargar una cerda antes de su nacimiento"});
        QTRY_VERIFY(child<QLineEdit>(w, "Text1")->hasFocus());
        QCOMPARE(matingState(farm), before);
        QCOMPARE(text(w, "Label5"), QString("4"));  // the window keeps what was typed and picked
    }
};

// The windows are widgets and need a full QApplication.
QTEST_MAIN(TstIntroMonta)
#include "tst_intro_monta.moc"
