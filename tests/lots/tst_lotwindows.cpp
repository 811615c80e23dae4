// What the lot editor, the creation window and the deletion window add to the
// lot functions: their checks, messages, enabling and hand-over.
#include <QTest>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "controls.h"
#include "eliminalote.h"
#include "escogefecha.h"
#include "fixture.h"
#include "handover.h"
#include "inicializalote.h"
#include "lotinputs.h"
#include "lots_windows.h"
#include "messages.h"
#include "modificalote.h"
#include "windows.h"

namespace {

// The lot deletion's confirmation, its whole question in its text.
const QString kSure = QStringLiteral("Borrar archivor del lote\nEsta seguro?");

// A line edit of that name is tried first; otherwise the name is taken to be a multi-line box, as
// Text13 is. Tests can thus fill either kind by name.
void setText(QWidget& w, const QString& name, const QString& text)
{
    if (auto* e = w.findChild<QLineEdit*>(name))
        e->setText(text);
    else
        child<QPlainTextEdit>(w, name)->setPlainText(text);
}

// A lot as the chooser hands it over: code with its leading blank.
QString editorLot(FixtureFarm& farm)
{
    // Builds lot 5 with a card chosen for its edge cases, then fills the hand-over. The editor
    // reads the hand-over while it is being constructed, so call this first, and make any change
    // to Variables() before the window exists.
    const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
    // The two NULL numbers must show as 0, while the one blank in comentarios must be kept as it
    // is.
    farm.exec(file, "UPDATE Configuracion SET costoxcerdo = NULL, pesolote = 120.5, fuente = 'Compra No. 3', "
                    "Espacio = NULL, verm = 1, peste = 0, comentarios = ' ', vermifugo = 'Ivomec'");
    // Three animals, to agree with the head count of 3 given to addLot and handed over in Text4.
    // The names mix one digit, two digits and a letter to show up any sorting.
    farm.addAnimal(5, "3", QDate(2024, 1, 9), 20, 50);
    farm.addAnimal(5, "12", QDate(2024, 1, 9), 21, 50);
    farm.addAnimal(5, "A7", QDate(2024, 1, 9), 22, 50);
    Variables().Text1 = file;
    Variables().Text3 = " 5";
    Variables().Text4 = "3";
    Variables().Text5 = "09/01/2024";
    return file;
}

// Stands in for the animal windows: records what it was handed and ends at once.
class HandOverProbe : public Form {
public:
    // Everything happens in the constructor: the values are noted as they stand when the window is
    // created, and the work ends before it could wait for a user. The log is held by reference and
    // must outlive the probe.
    HandOverProbe(const QString& name, QStringList& log) : Form(nullptr)
    {
        const HandOver& v = Variables();
        log << name << v.Text1 << v.Text3 << v.Text4 << v.Text5;
        endWork();
    }
};

}  // namespace

// Each test makes its own FixtureFarm before any window, as the windows work on its files. Buttons
// are clicked from code, and a msg::Script alive at that moment collects the messages in
// s.texts(). Results are then read back from the lot's file and from actual.mdb, not just from the
// boxes.
class TstLotWindows : public QObject {
    Q_OBJECT
private slots:
    void registered()
    {
        msg::Script s;  // the editor with no lot handed over reports it
        registerLotWindows();
        for (const char* name : {"InicializaLote", "ModificaLote", "eliminalote"}) {
            // The caller owns what the factory returns, hence the unique_ptr. The object name must
            // equal the registered name, since other tests here tell windows apart by it.
            std::unique_ptr<Form> w{windows::create(QString::fromLatin1(name))};
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
        }
    }

    // ---- ModificaLote ----

    void editorLoadsTheLot()
    {
        FixtureFarm farm;
        const QString file = editorLot(farm);
        ModificaLote w;
        // The code is shown as handed over, leading blank included.
        QCOMPARE(child<QLabel>(w, "lblLote")->text(), QString(" 5"));
        QCOMPARE(child<QLabel>(w, "lblArchivo")->text(), file);
        QCOMPARE(child<QLabel>(w, "lblAnimales")->text(), QString("3"));
        QCOMPARE(child<QLabel>(w, "lblFecha")->text(), QString("09/01/2024"));
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString("0"));     // empty number field
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), QString("120.5"));
        QCOMPARE(child<QLineEdit>(w, "Text5")->text(), QString("Compra No. 3"));
        QCOMPARE(child<QLineEdit>(w, "Text9")->text(), QString("0"));
        QCOMPARE(child<QLineEdit>(w, "Text12")->text(), QString());      // empty text field stays empty
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("Ivomec"));
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "Check2")->isChecked());
        QCOMPARE(child<QPlainTextEdit>(w, "Text13")->toPlainText(), QString(" "));
        QStringList lines;
        for (int i = 0; i < child<QListWidget>(w, "List1")->count(); ++i)
            lines << child<QListWidget>(w, "List1")->item(i)->text();
        // Each name gets a leading blank and keeps the order of entry. Sorted as text, " 12" would
        // come before " 3".
        QCOMPARE(lines, (QStringList{" 3", " 12", " A7"}));
        QVERIFY(!w.ended());
    }

    void editorWithNoLotFileEnds()
    {
        FixtureFarm farm;
        // Lot 40 was never added, so the path leads to no file. The window must end while being
        // constructed, with one message that names the file.
        Variables().Text1 = farm.lotPath(40);
        msg::Script s;
        ModificaLote w;
        QVERIFY(w.ended());
        QCOMPARE(s.texts().size(), 1);
        QVERIFY(s.texts().first().contains("40.mdb"));
    }

    void editorRefusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Together with editorSavesTheCardAndStartDate these rows show the limits from both sides:
        // a cost of -1 is refused but -0.5 is stored; a temperature or drinker count of -100 is
        // refused but -99 is stored.
        QTest::newRow("cost -1") << "Text3" << "-1" << "Costo de animal incorrecto";
        QTest::newRow("cost emptied") << "Text3" << "" << "Costo de animal incorrecto";
        QTest::newRow("cost 12abc") << "Text3" << "12abc" << "Costo de animal incorrecto";
        QTest::newRow("weight") << "Text4" << "-3" << "Peso de animal incorrecto";
        QTest::newRow("freight") << "Text6" << "x" << "Flete incorrecto";
        QTest::newRow("labour") << "Text7" << "-1" << "Mano de obra incorrecta";
        QTest::newRow("space") << "Text9" << "" << "Espacio del lote incorrecto";
        QTest::newRow("temperature -100") << "Text10" << "-100" << "Temperatura cochiquera incorrecta";
        QTest::newRow("drinkers -100") << "Text11" << "-100" << "Chupos en cochiquera incorrecto";
    }
    void editorRefusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FixtureFarm farm;
        const QString file = editorLot(farm);
        ModificaLote w;
        w.show();
        // focusWidget() gives nothing unless one of the program's windows is active, so the focus
        // check further down needs the window shown and active first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A valid change in another box, made before the bad one. If the window saved box by box,
        // fuente would read "cambiado" afterwards.
        setText(w, "Text5", "cambiado");
        setText(w, box, text);
        msg::Script s;
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, box));
        QVERIFY(!w.ended());
        // The refused text stays in its box, with the focus on it, for the user to correct.
        QCOMPARE(child<QLineEdit>(w, box)->text(), text);
        QCOMPARE(farm.value(file, "SELECT fuente FROM Configuracion").toString(), QString("Compra No. 3"));
        QCOMPARE(farm.value("actual.mdb", "SELECT FechaInicia FROM Lotesb").toString(), QString("2024-01-09"));
    }

    void editorReportsOnlyTheFirstRefusal()
    {
        FixtureFarm farm;
        editorLot(farm);
        ModificaLote w;
        // Two boxes are wrong at once. The first click must report only the freight; with that
        // corrected to 15, the second click gets as far as the temperature. The script keeps both
        // messages in order.
        setText(w, "Text6", "-2");
        setText(w, "Text10", "-200");
        msg::Script s;
        child<QPushButton>(w, "Command1")->click();
        setText(w, "Text6", "15");
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), (QStringList{"Flete incorrecto", "Temperatura cochiquera incorrecta"}));
    }

    // Opened after a weaning into an existing lot: "Cancelar" disabled, the
    // card saved and the index's start date moved to the weaning date.
    void editorSavesTheCardAndStartDate()
    {
        FixtureFarm farm;
        const QString file = editorLot(farm);
        // The code comes without its leading blank here, so saving has to find the lot in the
        // index written either way.
        Variables().Text3 = "5";
        Variables().Text5 = "02/04/2024";
        ModificaLote w;
        // Done by hand, as the code that opens the editor after a weaning would do it. Saving must
        // work with "Cancelar" disabled.
        child<QPushButton>(w, "Command2")->setEnabled(false);
        setText(w, "Text3", "-0.5");
        setText(w, "Text7", "12.25");
        setText(w, "Text10", "-99");
        setText(w, "Text11", "-99");
        setText(w, "Text12", "Duroc");
        // An emptied comment is stored as a single blank, not as an empty text, as the card's
        // check below expects.
        setText(w, "Text13", "");
        child<QCheckBox>(w, "Check1")->setChecked(false);
        child<QCheckBox>(w, "Check2")->setChecked(true);
        setText(w, "Text2", "PPC");
        msg::Script s;
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());

        auto l = farm.open(file);
        const auto card = l->firstRow("SELECT costoxcerdo, pesolote, ManoO, Temp, chups, raza, verm, peste, vacuna, "
                                      "comentarios, Espacio, fechainicio, Nocerdos FROM Configuracion");
        QCOMPARE(card->value(0).toDouble(), -0.5);
        // The weight was not touched: it must come through loading and saving unchanged.
        QCOMPARE(card->value(1).toDouble(), 120.5);
        QCOMPARE(card->value(2).toDouble(), 12.25);
        QCOMPARE(card->value(3).toDouble(), -99.0);
        QCOMPARE(card->value(4).toInt(), -99);
        QCOMPARE(card->value(5).toString(), QString("Duroc"));
        QCOMPARE(card->value(6).toInt(), 0);
        QCOMPARE(card->value(7).toInt(), 1);
        QCOMPARE(card->value(8).toString(), QString("PPC"));
        QCOMPARE(card->value(9).toString(), QString(" "));
        // Espacio was NULL, was shown as "0", and is stored as the number 0 although nobody typed
        // in its box.
        QCOMPARE(card->value(10).toDouble(), 0.0);
        QCOMPARE(card->value(11).toString(), QString("2024-01-09"));  // the card's own start stays
        QCOMPARE(card->value(12).toInt(), 3);
        // The handed-over 02/04/2024 is read day first: 2 April, stored as 2024-04-02.
        QCOMPARE(farm.value("actual.mdb", "SELECT FechaInicia FROM Lotesb").toString(), QString("2024-04-02"));
    }

    // The index row is looked up first: a lot missing from the index gets
    // nothing written, its card included, and the window stays open.
    void editorLotNotInIndex()
    {
        FixtureFarm farm;
        const QString file = editorLot(farm);
        // Taken after editorLot has set up the card, so any later difference comes from the
        // window.
        const QString cardBefore = lotinputs::dump(file);
        // The file is still lot 5's and loads normally; only the code handed over has no row in
        // the index.
        Variables().Text3 = "6";
        ModificaLote w;
        setText(w, "Text12", "Pietrain");
        setText(w, "Text3", "12");
        msg::Script s;
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"lote no encontrado"});
        QVERIFY(!w.ended());
        QCOMPARE(lotinputs::dump(file), cardBefore);
        QCOMPARE(farm.value("actual.mdb", "SELECT FechaInicia FROM Lotesb").toString(), QString("2024-01-09"));
        // Pressed again once the lot is back in the index, it stores both.
        farm.exec("actual.mdb", "UPDATE Lotesb SET Codigo = 6");
        // The same window with the boxes as they were typed: the first refusal must not have lost
        // them or left the window unable to save.
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(w.ended());
        QCOMPARE(farm.value(file, "SELECT raza FROM Configuracion").toString(), QString("Pietrain"));
        // Written again with the same day, since 09/01/2024 was handed over.
        QCOMPARE(farm.value("actual.mdb", "SELECT FechaInicia FROM Lotesb").toString(), QString("2024-01-09"));
    }

    void editorCancelStoresNothing()
    {
        FixtureFarm farm;
        const QString file = editorLot(farm);
        ModificaLote w;
        setText(w, "Text12", "Pietrain");
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(w.ended());
        // raza was never filled in for this lot, so an empty value means that "Pietrain" was not
        // written.
        QCOMPARE(farm.value(file, "SELECT raza FROM Configuracion").toString(), QString());
    }

    // Escape leaves as "Cancelar" does, unless "Cancelar" is disabled: then
    // only "Actualizar" or the close box leave, the close box storing nothing.
    void editorToBeSavedIgnoresEscape()
    {
        FixtureFarm farm;
        const QString file = editorLot(farm);
        // Card and index are dumped together, once for both passes, because neither pass may
        // change either file.
        const QString before = lotinputs::dump(file) + lotinputs::dump(farm.path("actual.mdb"));
        for (const bool mustSave : {false, true}) {
            ModificaLote w;
            child<QPushButton>(w, "Command2")->setEnabled(!mustSave);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            setText(w, "Text12", "Pietrain");
            child<QLineEdit>(w, "Text12")->setFocus();
            // The key is sent to the box being typed in, not to the window, as it would arrive in
            // real use.
            QTest::keyClick(child<QLineEdit>(w, "Text12"), Qt::Key_Escape);
            // Both cases in one check: with "Cancelar" enabled Escape hides the window, with it
            // disabled the window stays visible.
            QCOMPARE(w.isVisible(), mustSave);
            if (mustSave) {
                // close() returns true only if the window accepts it, so the close box must work
                // even when the card is waiting to be saved.
                QVERIFY(w.close());
                QVERIFY(w.isHidden());
            }
            QCOMPARE(lotinputs::dump(file) + lotinputs::dump(farm.path("actual.mdb")), before);
        }
    }

    // ---- InicializaLote ----

    void creationShowsNextCodeAndToday()
    {
        FixtureFarm farm;
        // A code listed in deleted is offered for the new lot: 7 is shown, not the 1 that a farm
        // with no lots and nothing in that table would give.
        farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (7)");
        InicializaLote w;
        // Called directly because this test never shows the window; the code and the date are
        // checked only after it.
        w.activate();
        QCOMPARE(child<QLineEdit>(w, "Text8")->text(), QString("7"));
        // The fixture's today is fixed at 15 March 2024, so the text can be written out here;
        // deletionDeletes relies on the same day.
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("15/03/2024"));
        QVERIFY(child<QRadioButton>(w, "Option3")->isChecked());
        // The number in brackets is part of the object's name, so it has to be written exactly
        // like this to find the box.
        QVERIFY(child<QLineEdit>(w, "Text3(85)")->isReadOnly());
        QVERIFY(!child<QLineEdit>(w, "Text3(89)")->isReadOnly());
        QVERIFY(w.findChild<QToolButton*>("Command1"));
    }

    // The start date's picker: the box's date preset, the focus parked on the
    // hidden box while it is open, a pick written back.
    void creationDatePicker()
    {
        FixtureFarm farm;
        InicializaLote w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Set before the click, because the calendar takes its date from the box at the moment it
        // opens.
        setText(w, "Text2", "20/01/2024");
        auto* picker = child<EscogeFecha>(w, "Command1");
        picker->click();
        QVERIFY(picker->isOpen());
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2024, 1, 20));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "Text1"));
        // Picking writes the date with two-digit day and month, 3 February as 03/02/2024, and
        // closes the calendar.
        picker->pick(QDate(2024, 2, 3));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("03/02/2024"));
        QVERIFY(!picker->isOpen());
        // Rule B: a box without a date leaves the calendar where it was.
        setText(w, "Text2", "");
        picker->click();
        // Still 20 January, the date set by the first opening, and not 3 February: pick() wrote to
        // the box without moving the calendar's own selection.
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2024, 1, 20));
    }

    void creationRefusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Well formed, but February has no 30th: the date must exist, not merely look like one.
        QTest::newRow("no such day") << "Text2" << "30/02/2024" << "Fecha Invalida";
        QTest::newRow("date emptied") << "Text2" << "" << "Fecha Invalida";
        QTest::newRow("letters") << "Text3(89)" << "abc" << "Valor incorrecto";
        QTest::newRow("emptied") << "Text3(92)" << "" << "Valor incorrecto";
        // Digits followed by a letter: the whole text has to be a number, not just its start.
        // Being the last such box, it also shows that the check runs to the end.
        QTest::newRow("last number box") << "Text3(94)" << "4x" << "Valor incorrecto";
    }
    void creationRefusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FixtureFarm farm;
        InicializaLote w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        setText(w, box, text);
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, box));
        QVERIFY(!w.ended());
        // The farm starts without lots, so a count of 0 means the refused creation left no index
        // row behind.
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
    }

    void creationStoresTheBoxes()
    {
        FixtureFarm farm;
        // The new lot's file starts from the template Lote.mdb. Giving the template values of its
        // own shows which fields the window writes and which it leaves: vacuna and Nocerdos must
        // come through unchanged.
        farm.exec("Lote.mdb", "UPDATE Configuracion SET vacuna = 'de fábrica', Nocerdos = 4");
        InicializaLote w;
        w.activate();
        // A one-digit day and month and a two-digit year are accepted: 1 April 2024, stored as
        // 2024-04-01.
        setText(w, "Text2", "1/4/24");
        setText(w, "Text3(88)", "Granja Sur");
        setText(w, "Text3(89)", "150.5");
        setText(w, "Text3(91)", "Galpón 2");
        setText(w, "Text3(92)", "30");
        setText(w, "Text3(93)", "-5");
        setText(w, "Text3(94)", "6");
        setText(w, "Text7(95)", "Yorkshire");
        child<QCheckBox>(w, "Check1(97)")->setChecked(true);
        setText(w, "Text4(98)", "Ivermectina");
        // Filled in while its check box stays unticked, so this text must not reach vacuna.
        setText(w, "Text5(100)", "no debe guardarse");
        // An emptied comment must be stored as one blank, as in the editor.
        setText(w, "Text6(96)", "");
        // With this option the creation opens no animal window, so the click returns with
        // everything done and nothing needs to be driven meanwhile.
        child<QRadioButton>(w, "Option1")->setChecked(true);
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        // The window's hidden box holds the path of the file just created: lot 1, the first on an
        // empty farm.
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), farm.lotPath(1));
        // The hand-over still holds the text it starts with, which proves that nothing was written
        // to it.
        QCOMPARE(Variables().Text1, QString("Text1"));  // no animal window, no hand-over

        auto l = farm.open(farm.lotPath(1));
        const auto card = l->firstRow("SELECT fuente, flete, Ubicacio, Espacio, temp, chups, raza, verm, vermifugo, "
                                      "peste, vacuna, comentarios, Nocerdos, costoxcerdo, fechainicio "
                                      "FROM Configuracion");
        QCOMPARE(card->value(0).toString(), QString("Granja Sur"));
        QCOMPARE(card->value(1).toDouble(), 150.5);
        QCOMPARE(card->value(2).toString(), QString("Galpón 2"));
        QCOMPARE(card->value(3).toDouble(), 30.0);
        QCOMPARE(card->value(4).toDouble(), -5.0);
        QCOMPARE(card->value(5).toInt(), 6);
        QCOMPARE(card->value(6).toString(), QString("Yorkshire"));
        QCOMPARE(card->value(7).toInt(), 1);
        QCOMPARE(card->value(8).toString(), QString("Ivermectina"));
        QCOMPARE(card->value(9).toInt(), 0);
        QCOMPARE(card->value(10).toString(), QString("de fábrica"));  // unticked: left alone
        QCOMPARE(card->value(11).toString(), QString(" "));
        QCOMPARE(card->value(12).toInt(), 4);                        // the template's head count
        QCOMPARE(card->value(13).toDouble(), 0.0);
        QCOMPARE(card->value(14).toString(), QString("2024-04-01"));
        // The index counts no animals although the card kept the template's 4: the two numbers are
        // set separately.
        QCOMPARE(farm.value("actual.mdb", "SELECT NumeroCerdos FROM Lotesb").toInt(), 0);
    }

    void creationHandsOver_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("window");
        QTest::newRow("automatic") << "Option3" << "AutoNombres";
        QTest::newRow("one by one") << "Option2" << "NombresCerdos";
    }
    void creationHandsOver()
    {
        QFETCH(QString, option);
        QFETCH(QString, window);
        FixtureFarm farm;
        // The next code is the last one plus one, so the new lot is 42 both in its file's path and
        // in the hand-over.
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 41");
        QStringList log;
        // Both names get a probe, not just the expected one, so that opening the wrong window, or
        // both, shows in the log.
        for (const char* name : {"AutoNombres", "NombresCerdos"}) {
            const QString n = QString::fromLatin1(name);
            // n is copied into the factory because it ends with each turn of the loop; the log is
            // shared by reference, so all probes write to the same list.
            windows::add(n, [n, &log](QWidget*) { return new HandOverProbe(n, log); });
        }
        InicializaLote w;
        w.activate();
        setText(w, "Text2", "20/3/2024");
        child<QRadioButton>(w, option)->setChecked(true);
        child<QPushButton>(w, "Command2")->click();
        // One probe, five entries: window name, file, code without a leading blank, Text4
        // untouched at its starting text, and the date just as typed, not rewritten as 20/03/2024.
        QCOMPARE(log, (QStringList{window, farm.lotPath(42), "42", "Text4", "20/3/2024"}));
        QVERIFY(w.ended());
        // Leave no probe behind: it refers to this test's log.
        windows::add("AutoNombres", [](QWidget*) { return nullptr; });
        windows::add("NombresCerdos", [](QWidget*) { return nullptr; });
    }

    // The real animal windows opened by the creation find the new lot through
    // the hand-over: the batch lands in it, the grid binds to its file.
    void creationFeedsTheAnimalWindows_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("automatic") << "Option3";
        QTest::newRow("one by one") << "Option2";
    }
    void creationFeedsTheAnimalWindows()
    {
        QFETCH(QString, option);
        FixtureFarm farm;
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 41");
        // Needed even if registered before: creationHandsOver leaves factories for these two names
        // that return no window, and this puts the real ones back.
        registerLotWindows();
        InicializaLote w;
        w.activate();
        setText(w, "Text2", "1/3/24");
        child<QRadioButton>(w, option)->setChecked(true);
        msg::Script s;
        QString seen;
        bool stepped = false;
        QObject guard;  // drops any pending step when the test ends
        // The click on "Command2" does not return while the animal window is open, so that window
        // has to be worked from timers running inside its own event loop. The function schedules
        // itself again until the window is there, then acts once.
        std::function<void()> step = [&] {
            QWidget* top = QApplication::activeModalWidget();
            // Too early: no modal window yet, or only the creation window itself. Look again in 20
            // ms.
            if (!top || top == &w) {
                QTimer::singleShot(20, &guard, step);
                return;
            }
            if (!stepped) {  // let its activation run first
                stepped = true;
                QTimer::singleShot(0, &guard, step);
                return;
            }
            seen = top->objectName();
            // Text1 is how many animals to create: 3 gives the names 1, 2 and 3 checked at the
            // end. Clicking Command1 has to finish the window, or the outer click would never
            // return.
            if (seen == "AutoNombres") {
                setText(*top, "Text1", "3");
                setText(*top, "Text2", "25");
                setText(*top, "Text3", "40");
                child<QPushButton>(*top, "Command1")->click();
            } else {
                // The texts are noted before the window is left, as it may not exist once the
                // click below has returned: the code, 42, then a 0 for a lot still without
                // animals.
                seen += ' ' + child<QLineEdit>(*top, "Text4")->text();
                seen += ' ' + child<QLineEdit>(*top, "Text1")->text();
                child<QPushButton>(*top, "Command3")->click();
            }
        };
        // Queued before the click, since no later line runs until the animal window has closed.
        QTimer::singleShot(0, &guard, step);
        child<QPushButton>(w, "Command2")->click();
        // Fails if no animal window ever came up; without it, an empty seen would be the only
        // sign.
        QVERIFY(stepped);
        QVERIFY2(s.texts().isEmpty(), qPrintable(s.texts().join(" | ")));
        QVERIFY(w.ended());
        if (option == "Option3") {
            QCOMPARE(seen, QString("AutoNombres"));
            // Read from the new lot's own file: the names 1, 2 and 3 show that the batch went into
            // lot 42. The index's head count must have followed.
            QCOMPARE(farm.value(farm.lotPath(42), "SELECT group_concat(Numero) FROM Animales").toString(),
                     QString("1,2,3"));
            QCOMPARE(farm.value("actual.mdb", "SELECT NumeroCerdos FROM Lotesb WHERE Codigo = 42").toInt(), 3);
        } else {
            QCOMPARE(seen, QString("NombresCerdos 42 0"));
        }
    }

    void creationRefusedStaysOpen()
    {
        FixtureFarm farm;
        // Code 1 is taken in the index by a row naming another file, while the new lot would also
        // get 1. The clash lies in the index alone, as no file of lot 1 exists.
        farm.exec("actual.mdb", "INSERT INTO Lotesb (Codigo, archivo, Activo) VALUES (1, 'otro.mdb', 1)");
        InicializaLote w;
        w.activate();
        // No animal window would open even if the creation wrongly succeeded, so the test cannot
        // hang waiting for one.
        child<QRadioButton>(w, "Option1")->setChecked(true);
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts().size(), 1);
        QVERIFY(s.texts().first().contains("ya existe en el índice"));
        QVERIFY(!w.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 1);
        // A refusal must leave no file either, or a lot would lie on disk that the index does not
        // list.
        QVERIFY(!QFile::exists(farm.lotPath(1)));
    }

    // ---- eliminalote ----

    void deletionListsEveryLot()
    {
        FixtureFarm farm;
        farm.addLot(3, QDate(2024, 1, 9), 1);
        // Inactive, yet it must be offered: deletion covers all the lots in the index, not just
        // the active ones.
        farm.addLot(8, QDate(2024, 1, 9), 1, false);
        eliminalote w;
        w.activate();
        auto* combo = child<QComboBox>(w, "Combo1");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("3"));
        QCOMPARE(combo->itemText(1), QString("8"));
        // Nothing is chosen at the start, so a lot cannot be deleted by pressing the button
        // straight away.
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!combo->isEditable());
    }

    void deletionMessages_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("breeding");
        // Held as a plain number in the table and turned back into msg::Answer when the script is
        // made.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no lot chosen") << "" << "" << int(msg::Answer::Ok) << QStringList{"Escoja primero el lote"};
        QTest::newRow("not sure") << "8" << "" << int(msg::Answer::Cancel) << QStringList{kSure};
        // Two messages: the question is asked and accepted first, and only then does the breeding
        // register stop the deletion.
        QTest::newRow("sow") << "8" << "Cerdas" << int(msg::Answer::Ok)
                             << QStringList{kSure,
                                            "Lo siento, en este lote a animales registrados como cerdas de cría"};
        QTest::newRow("boar") << "8" << "Verracos" << int(msg::Answer::Ok)
                              << QStringList{kSure,
                                             "Lo siento, en este lote a animales registrados como reproductores"};
    }
    void deletionMessages()
    {
        QFETCH(QString, choice);
        QFETCH(QString, breeding);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        FixtureFarm farm;
        farm.addLot(3, QDate(2024, 1, 9), 1);
        farm.addLot(8, QDate(2024, 1, 9), 1);
        // The row's word is the table itself. Animal 8.1 entered there with lot 8 blocks the
        // deletion, and the table decides which of the two refusals appears.
        if (!breeding.isEmpty())
            farm.exec("actual.mdb", QString("INSERT INTO %1 (Numero, Lote) VALUES ('8.1', '8')").arg(breeding));
        eliminalote w;
        w.activate();
        // For the empty choice findText gives -1, and setting index -1 leaves the box with no lot
        // chosen.
        child<QComboBox>(w, "Combo1")->setCurrentIndex(child<QComboBox>(w, "Combo1")->findText(choice));
        msg::Script s({QVariant::fromValue(msg::Answer(answer))});
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), texts);
        // The confirmation holds its whole question in its text; every
        // message carries the program's title.
        for (const msg::Shown& shown : s.shown())
            QCOMPARE(shown.title, msg::kTitle);
        QVERIFY(!w.ended());
        // Whatever the reason for stopping, both lots stay in the index and lot 8 keeps its file.
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 2);
        QVERIFY(QFile::exists(farm.lotPath(8)));
    }

    void deletionDeletes()
    {
        FixtureFarm farm;
        farm.addLot(3, QDate(2024, 1, 9), 1);
        farm.addLot(8, QDate(2024, 1, 9), 1, false);
        eliminalote w;
        w.activate();
        // The second entry, lot 8, as the list runs 3, 8. It is the inactive one.
        child<QComboBox>(w, "Combo1")->setCurrentIndex(1);
        // Given no answers, the script lets the question through as accepted; deletionMessages
        // passes Cancel explicitly to refuse it.
        msg::Script s;
        child<QPushButton>(w, "Command2")->click();
        // Only the question appears: a deletion that succeeds adds no message of its own.
        QCOMPARE(s.texts(), QStringList{kSure});
        QVERIFY(w.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb").toString(), QString("3"));
        // The lot's file is kept under borrados, named from its code and the day of deletion: lot
        // 8 on 15 March 2024 gives "Lote8 15.03.24.mdb". Comparing the full listing also rules out
        // any other file there.
        QCOMPARE(QDir(farm.path("borrados")).entryList(QDir::Files), QStringList{"Lote8 15.03.24.mdb"});
    }
};

// Supplies main() with a QApplication, which the windows need to exist at all.
QTEST_MAIN(TstLotWindows)
#include "tst_lotwindows.moc"
