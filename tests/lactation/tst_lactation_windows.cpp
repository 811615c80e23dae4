// What the lactation windows add: their names and lists, the picks and what
// they show, the refusals' messages and focus, and how each ends.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "boundgrid.h"
#include "c_drogalechones.h"
#include "c_drogaunlechon.h"
#include "c_modificadrogalechones.h"
#include "c_registramuerteslechones.h"
#include "c_transferirlechones.h"
#include "controls.h"
#include "lactation_windows.h"
#include "messages.h"
#include "nurseryfarm.h"
#include "windows.h"

using nursery::column;

namespace {

// Gives the texts in list order, so a comparison with a QStringList checks the order of the
// entries as well as which ones are there. An empty list gives an empty QStringList.
QStringList items(QWidget& w, const char* list)
{
    auto* c = child<QComboBox>(w, list);
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Picks an entry the way a user does. setCurrentIndex() alone never emits activated(), which Qt
// keeps for the user's own choice, so it is emitted by hand for the windows that listen to it. The
// entry must be in the list: a failed QVERIFY2 marks the test as failed but returns from this
// helper alone, and the calling test goes on.
void pick(QWidget& w, const char* list, const QString& item)
{
    auto* c = child<QComboBox>(w, list);
    const int i = c->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

QString text(QWidget& w, const char* label) { return child<QLabel>(w, label)->text(); }

// Waits until the window is active, not just visible, because hasFocus() holds only inside the
// active window and several tests check where a refusal leaves the focus.
void show(QWidget& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

// Each test builds its own farm, then a msg::Script that collects the messages, then the windows.
// The farm has to be filled before a window is constructed, since the sow lists are expected right
// after construction. The reverse order of destruction lets the windows go before the script and
// the farm they use.
class TstLactationWindows : public QObject {
    Q_OBJECT
private slots:
    // Creates the five windows through the registry instead of by type. The names are compared
    // exactly, with their uneven capitals, and each must come back as the objectName of the window
    // made from it.
    void registeredByName()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // Has to come before the loop: windows::create() gets nothing but a name, so the names
        // must be registered by then.
        registerLactationWindows();
        msg::Script s;
        const QList<QPair<QString, QString>> named{
            {"C_RegistraMuertesLechones", "Registrar Muertes de lechones"},
            {"c_transferirlechones", "Transferir lechones a otra cerda."},
            {"c_drogalechones", "Aplicar Procedimiento / Droga a lechones."},
            {"c_drogaUnLechon", "Aplicar droga a un lechón"},
            {"c_modificadrogalechones", "Editar Procedimientos / Drogas aplicadas a lechones"}};
        for (const auto& [name, caption] : named) {
            std::unique_ptr<Form> w{windows::create(name)};
            // Stops here if the name gave no window, before the pointer is used below.
            QVERIFY(w);
            QCOMPARE(w->objectName(), name);
            QCOMPARE(w->windowTitle(), caption);
            QVERIFY(!w->ended());
            // Only the sows stored exactly in lactation are offered.
            QCOMPARE(items(*w, "Combo1"), (QStringList{"20.1", "20.2"}));
        }
        // Covers all five passes of the loop: with nursing sows at hand, opening a window gives no
        // message.
        QVERIFY(s.texts().isEmpty());
    }

    // On a farm without sows four of the windows end in their constructors, with no show() or
    // click needed. Each leaves one message, so the expected list follows the order in which the
    // four are declared; reordering the declarations means reordering the list.
    void noSowEndsTheWindows()
    {
        FixtureFarm farm;
        msg::Script s;
        C_RegistraMuertesLechones death;
        c_drogalechones litter;
        c_drogaUnLechon one;
        c_modificadrogalechones records;
        QVERIFY(death.ended() && litter.ended() && one.ended() && records.ended());
        QCOMPARE(s.texts(), (QStringList{"No hay cerdas de cría registradas", "No hay cerdas registradas",
                                         "No hay cerdas registradas", "No hay cerdas en lactancia"}));
        // The fostering window opens with empty lists and says nothing.
        c_transferirlechones foster;
        QVERIFY(!foster.ended());
        QVERIFY(items(foster, "Combo1").isEmpty() && items(foster, "Combo4").isEmpty());
        // The missing sow is noticed when the button is pressed, and the origin is the first thing
        // asked for.
        controls::click(foster, "Command2");
        QCOMPARE(s.texts().last(), QString("Por favor entre la cerda de origen"));
    }

    // Follows one death from the first pick to the stored record: sow, piglet, a change of sow,
    // two refusals, then a valid entry.
    void deathWindow()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // A cost with thousands and an exact half, so that the rounded and the plain display below
        // can be told apart.
        farm.exec("cerdas/20.1.mdb", "UPDATE lechones SET CostoAcumulado = 1234.5 WHERE Numero = '1'");
        msg::Script s;
        C_RegistraMuertesLechones w;
        show(w);
        QCOMPARE(controls::text(w, "Text1"), QString("15/03/2024"));
        // The piglet list stays disabled until a sow is chosen, as it has nothing to offer before
        // that.
        QVERIFY(!controls::enabled(w, "Combo2"));
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        pick(w, "Combo1", "20.1");
        QVERIFY(controls::enabled(w, "Combo2"));
        QCOMPARE(items(w, "Combo2"), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(text(w, "Label9"), QString("4"));
        pick(w, "Combo2", "1");
        // Label8 shows whole pesos with a thousands separator and rounds the half up: 1234.5
        // becomes $1,235, where rounding to even would give $1,234. Label11 keeps the stored
        // figure as it is.
        QCOMPARE(text(w, "Label8"), QString("$1,235"));
        QCOMPARE(text(w, "Label11"), QString("1234.5"));
        // Another sow: her piglets, and nothing left of the first one's pick.
        pick(w, "Combo1", "20.2");
        QCOMPARE(items(w, "Combo2"), (QStringList{"7", "8"}));
        QCOMPARE(child<QComboBox>(w, "Combo2")->currentIndex(), -1);
        QCOMPARE((QStringList{text(w, "Label9"), text(w, "Label8"), text(w, "Label11")}), (QStringList{"2", "", ""}));
        // The change of sow cleared the piglet, so the entry is incomplete and must be refused
        // although a piglet had been picked earlier.
        controls::click(w, "Command2");
        QCOMPARE(s.texts(), QStringList{"Por favor entre los datos del lechón"});
        pick(w, "Combo2", "8");
        // Well formed but not in the calendar: February 2024 has 29 days. The check has to go by
        // real dates and not by the pattern alone.
        controls::type(w, "Text1", "30/02/2024");
        controls::click(w, "Command2");
        QCOMPARE(s.texts().last(), QString("La fecha es incorrecta"));
        QVERIFY(!w.ended());
        controls::type(w, "Text1", "14/03/2024");
        controls::type(w, "Text2", "Diarrea");
        child<QRadioButton>(w, "Option3")->setChecked(true);
        controls::click(w, "Command2");
        QVERIFY(w.ended());
        // The piglet moves from one file to the other: number 8 and its reason are now in
        // Muertes.mdb, and the sow's own file keeps just number 7.
        QCOMPARE(column(farm, "Muertes.mdb", "lechones", "Numero"), QStringList{"8"});
        QCOMPARE(column(farm, "Muertes.mdb", "lechones", "Motivo"), QStringList{"Diarrea"});
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "lechones", "Numero"), QStringList{"7"});
    }

    // The sow has a single piglet, so no littermate remains once it is dead. The choice set at
    // opening is then refused, and nothing may reach the deaths file.
    void deathRefusedShareKeepsTheWindow()
    {
        FixtureFarm farm;
        nursery::addSow(farm, "30.1", "Lactancia", "1", 1, "2024-03-01", "3.7", {{"1", "H", 12}});
        msg::Script s;
        C_RegistraMuertesLechones w;
        show(w);
        pick(w, "Combo1", "30.1");
        pick(w, "Combo2", "1");
        controls::click(w, "Command2");
        QVERIFY(!w.ended());
        QCOMPARE(s.texts().size(), 1);
        // Only a part of the message is compared: the option it points the user to. The focus
        // lands on Option3 to match.
        QVERIFY(s.texts().first().contains("Eliminar los costos."));
        QVERIFY(child<QRadioButton>(w, "Option3")->hasFocus());
        // Option2 is refused for this litter as well, so changing from the first choice to the
        // second does not get round the check.
        child<QRadioButton>(w, "Option2")->setChecked(true);
        controls::click(w, "Command2");
        QVERIFY(!w.ended());
        // Command3 leaves without storing; the count of zero below shows that neither refused
        // attempt wrote a record.
        controls::click(w, "Command3");
        QVERIFY(w.ended());
        QCOMPARE(farm.value("Muertes.mdb", "SELECT count(*) FROM lechones").toInt(), 0);
    }

    // Moves piglet 2 of sow 20.1 to sow 20.2 under a new number, passing first through a missing
    // destination and then a number already taken.
    void fosteringWindow()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        msg::Script s;
        c_transferirlechones w;
        show(w);
        QCOMPARE(items(w, "Combo4"), (QStringList{"20.1", "20.2"}));
        // The destination is picked before the origin on purpose, and is the same sow, so that the
        // next pick has something to drop.
        pick(w, "Combo4", "20.1");
        pick(w, "Combo1", "20.1");
        // The origin is not a destination; a destination picked before is dropped.
        QCOMPARE(items(w, "Combo4"), QStringList{"20.2"});
        QCOMPARE(child<QComboBox>(w, "Combo4")->currentIndex(), -1);
        // Labels 8 to 10 describe the origin, labels 13 to 11 the destination. The middle figure
        // is not a count of days from the date beside it: both sows show 14, though their dates
        // are four days apart.
        QCOMPARE((QStringList{text(w, "Label8"), text(w, "Label9"), text(w, "Label10")}),
                 (QStringList{"4", "14", "01/03/2024"}));
        QCOMPARE(items(w, "Combo2"), (QStringList{"1", "2", "3", "4"}));
        pick(w, "Combo2", "2");
        // The piglet's present number is proposed for its new litter, and can be overwritten.
        QCOMPARE(controls::text(w, "Text2"), QString("2"));
        controls::click(w, "Command2");
        QCOMPARE(s.texts(), QStringList{"Por favor entre la cerda destino"});
        QVERIFY(child<QComboBox>(w, "Combo4")->hasFocus());
        pick(w, "Combo4", "20.2");
        QCOMPARE((QStringList{text(w, "Label13"), text(w, "Label12"), text(w, "Label11")}),
                 (QStringList{"2", "14", "05/03/2024"}));
        // Number 8 is already in the litter of 20.2, which holds 7 and 8, so it is refused and the
        // focus goes to the number; 12 is free.
        controls::type(w, "Text2", "8");
        controls::click(w, "Command2");
        QVERIFY(s.texts().last().startsWith("Este número de lechón ya existe"));
        QVERIFY(child<QLineEdit>(w, "Text2")->hasFocus());
        controls::type(w, "Text2", "12");
        controls::type(w, "Text1", "16/03/2024");
        controls::click(w, "Command2");
        // Still the two messages of the refusals: a transfer that succeeds is silent, also with a
        // date one day after the one the window opened with.
        QCOMPARE(s.texts().size(), 2);
        // Back to the opening state, ready for the next piglet.
        QVERIFY(!w.ended());
        QCOMPARE(controls::text(w, "Text1"), QString("15/03/2024"));
        QCOMPARE(controls::text(w, "Text2"), QString());
        QVERIFY(items(w, "Combo2").isEmpty());
        QCOMPARE(items(w, "Combo1"), (QStringList{"20.1", "20.2"}));
        QCOMPARE(items(w, "Combo4"), (QStringList{"20.1", "20.2"}));
        for (const char* l : {"Label8", "Label9", "Label10", "Label11", "Label12", "Label13"})
            QCOMPARE(text(w, l), QString());
        // The piglet that was number 2 arrives as 12, after the two already there.
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "lechones", "Numero"), (QStringList{"7", "8", "12"}));
        controls::click(w, "Command3");
        QVERIFY(w.ended());
    }

    // Applies one drug to a whole litter. The first two clicks are refused and the third is
    // stored, so the final stock also shows that a refusal takes nothing from it.
    void litterDrugWindow()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        msg::Script s;
        c_drogalechones w;
        show(w);
        QCOMPARE(controls::text(w, "Text2"), QString("15/03/2024"));
        // A drug is already chosen when the window opens, so the test never picks one.
        QCOMPARE(text(w, "datNombre"), QString("Hierro"));
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        QVERIFY(child<QComboBox>(w, "Combo1")->isEditable());
        // A typed code that no sow has: the box is emptied.
        child<QComboBox>(w, "Combo1")->setEditText("77");
        controls::type(w, "Text1", "2");
        controls::click(w, "Command1");
        QCOMPARE(s.texts(), QStringList{"La cerda  introducida no existe."});
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QString());
        // Before the farrowing: the farrowing date is offered.
        child<QComboBox>(w, "Combo1")->setEditText("20.1");
        controls::type(w, "Text2", "20/02/2024");
        controls::click(w, "Command1");
        QCOMPARE(s.texts().last(), QString("La fecha de aplicación es anterior a la del parto."));
        QCOMPARE(controls::text(w, "Text2"), QString("01/03/2024"));
        QVERIFY(child<QLabel>(w, "Label19")->isVisible());
        QCOMPARE(text(w, "Label19"), QString("Fecha de iniciación : 01/03/2024"));
        QVERIFY(!w.ended());
        // The same button again, now with the date the window put in itself: 01/03/2024 is the day
        // of the farrowing and is accepted, so the limit is inclusive.
        controls::click(w, "Command1");
        QVERIFY(w.ended());
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "Drogalechones", "Codigo"), (QStringList{"1", "2", "3", "4"}));
        // Each of the four piglets gets 2, so 8 leave the stock: 10 - 8 = 2. The 10 is what the
        // next test finds on the same farm with Check1 cleared.
        QCOMPARE(farm.value("droga.mdb", "SELECT num(Existencia) FROM Drogas WHERE Nombre = 'Hierro'").toDouble(), 2.0);
    }

    // The same entry for a single piglet. Here the sow list cannot be typed into, so an unknown
    // code cannot be entered.
    void onePigletDrugWindow()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        msg::Script s;
        c_drogaUnLechon w;
        show(w);
        QVERIFY(!child<QComboBox>(w, "Combo1")->isEditable());
        pick(w, "Combo1", "20.2");
        QCOMPARE(items(w, "Combo2"), (QStringList{"7", "8"}));
        controls::type(w, "Text1", "2");
        controls::click(w, "Command1");
        QCOMPARE(s.texts(), QStringList{"Por favor introduzca el Número de lechón"});
        pick(w, "Combo2", "7");
        // The whole text must be a number; a leading 2 followed by a unit is refused, not read as
        // 2.
        controls::type(w, "Text1", "2ml");
        controls::click(w, "Command1");
        QCOMPARE(s.texts().last(), QString("Por favor introduzca la cantidad a aplicar"));
        QVERIFY(child<QLineEdit>(w, "Text1")->hasFocus());
        controls::type(w, "Text1", "2");
        child<QCheckBox>(w, "Check1")->setChecked(false);
        controls::click(w, "Command1");
        QVERIFY(w.ended());
        // One record, for piglet 7 and not for its littermate 8. With Check1 cleared the stock
        // stays at 10.
        QCOMPARE(column(farm, "cerdas/20.2.mdb", "Drogalechones", "Codigo"), QStringList{"7"});
        QCOMPARE(farm.value("droga.mdb", "SELECT num(Existencia) FROM Drogas WHERE Nombre = 'Hierro'").toDouble(), 10.0);
    }

    // Edits and deletes stored drug records through the grid, following the total and the current
    // row after each step.
    void drugRecordsWindow()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        const QString file = farm.path("cerdas/20.1.mdb");
        // The placeholders take the piglet's number, the amount and the cost, in that order; the
        // drug is the same in every row.
        const char* row = "INSERT INTO Drogalechones (Codigo, Nombre, Cantidad, costo) VALUES (?, 'Hierro', ?, ?)";
        farm.exec(file, row, {"1", 2, 3});
        farm.exec(file, row, {"2", 1, 1.5});
        farm.exec(file, row, {"3", 1, 10});
        msg::Script s;
        c_modificadrogalechones w;
        show(w);
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QVERIFY(!grid->isVisible());
        // "Borrar" before a sow is picked changes nothing.
        controls::click(w, "Command2");
        QCOMPARE(column(farm, file, "Drogalechones", "Codigo"), (QStringList{"1", "2", "3"}));
        pick(w, "Combo1", "20.1");
        QVERIFY(grid->isVisible());
        // The sow list locks once a sow is picked, so the grid stays with her records.
        QVERIFY(!controls::enabled(w, "Combo1"));
        // The total adds the costs as stored, without multiplying by the amount: 3 + 1.5 + 10 =
        // 14.5. With the amounts, the first row alone would count 6.
        QCOMPARE((QStringList{text(w, "Label5"), text(w, "Label6"), text(w, "Label8")}),
                 (QStringList{"01/03/2024", "4", "$14.5"}));
        QCOMPARE(grid->storedRows(), 3);

        // A corrected cost is stored; the total waits for the next "Borrar".
        grid->setCurrentStoredRow(1);
        // Column 3 holds the cost. setData() leaves the edit pending, and commitPending() is what
        // the test relies on to have it in the file before reading it back.
        QVERIFY(grid->model()->setData(grid->model()->index(1, 3), "2.5"));
        QVERIFY(grid->commitPending());
        QCOMPARE(column(farm, file, "Drogalechones", "costo"), (QStringList{"3", "2.5", "10"}));
        QCOMPARE(text(w, "Label8"), QString("$14.5"));

        // Deleting the first row leaves the next one current.
        grid->setCurrentStoredRow(0);
        controls::click(w, "Command2");
        QCOMPARE(column(farm, file, "Drogalechones", "Codigo"), (QStringList{"2", "3"}));
        // The new total includes the corrected cost: 2.5 + 10 = 12.5, where the old 1.5 would give
        // 11.5.
        QCOMPARE(text(w, "Label8"), QString("$12.5"));
        QCOMPARE(grid->currentStoredRow(), 0);
        QCOMPARE(grid->row(0).value("Codigo").toString(), QString("2"));
        // Deleting the last row leaves the one before it current.
        grid->setCurrentStoredRow(1);
        controls::click(w, "Command2");
        QCOMPARE(column(farm, file, "Drogalechones", "Codigo"), QStringList{"2"});
        QCOMPARE(grid->currentStoredRow(), 0);
        QCOMPARE(text(w, "Label8"), QString("$2.5"));
        // Deletes the only record left, so the total must also cope with an empty grid. The format
        // drops the decimals but keeps the point, hence "$0.".
        controls::click(w, "Command2");
        QCOMPARE(text(w, "Label8"), QString("$0."));
        // None of the deletions, nor the click without a sow, brought up a message.
        QVERIFY(s.texts().isEmpty());
        controls::click(w, "Command1");
        QVERIFY(w.ended());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included after
// it.
QTEST_MAIN(TstLactationWindows)
#include "tst_lactation_windows.moc"
