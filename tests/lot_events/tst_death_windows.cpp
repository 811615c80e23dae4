// What the death, deaths-log and transfer windows add to their work: the
// lists they offer, the date box after a lot is chosen, the captions, the
// checks before anything is written and the renumbering dialogue.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "controls.h"
#include "fixture.h"
#include "lotinputs.h"
#include "messages.h"
#include "r_muertesa.h"
#include "registromuerteanimal.h"
#include "straightclick.h"
#include "trnsferiranimales.h"

namespace {

// The day given to the fixture's animals and to the drug of animal 7.
const QDate kMar1(2024, 3, 1);

// Chooses an item as a user would. setCurrentIndex does not emit activated, which Qt keeps for a
// user's choice, so it is emitted by hand; this also lets a test choose the same lot again.
// QVERIFY2 returns from this helper alone, so after a text that is not found the test is marked as
// failed but runs on.
void pick(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Counts the registered deaths, so a test can tell a refusal, which leaves the count alone, from a
// registration.
int deaths(const FixtureFarm& f)
{
    return f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT count(*) FROM Animales")).toInt();
}

// Lot 1 (start 01/02/2024, 2 head: animals 7 and 8), lot 2 active with no
// head, lot 3 inactive.
void smallFarm(FixtureFarm& f)
{
    f.addLot(1, QDate(2024, 2, 1), 2);
    f.addLot(2, QDate(2024, 2, 1), 0);
    f.addLot(3, QDate(2024, 2, 1), 5, false);
    f.addAnimal(1, QStringLiteral("7"), kMar1, 20, 100);
    f.addAnimal(1, QStringLiteral("8"), kMar1, 18, 80);
    // Animal 7 has 100 in its own row and 10 from this drug, which gives the cost of 110 that the
    // death window shows. Animal 8 has no drug.
    lotinputs::addDrug(f, 1, QStringLiteral("7"), 1, 10, kMar1);
}

}  // namespace

// In each test msg::Script collects the texts that the windows show and supplies the answers
// queued with add. It is declared before the window and so outlives it. ended() tells whether the
// window has finished its work, and the databases are read to see what was stored.
class TstDeathWindows : public QObject {
    Q_OBJECT
private slots:
    void deathWindowChoosesLotAndAnimal()
    {
        FixtureFarm f;
        smallFarm(f);
        msg::Script s;
        registroMuerteAnimal w;
        w.activate();
        auto* lots = child<QComboBox>(w, "Combo1");
        auto* animals = child<QComboBox>(w, "Combo2");
        auto* date = child<QLineEdit>(w, "Text1");
        QCOMPARE(items(lots), QStringList{"1"});  // only active lots with animals
        QVERIFY(!animals->isEnabled());
        // The box starts with today's date, which is 15 March 2024 in these tests.
        QCOMPARE(date->text(), QStringLiteral("15/03/2024"));

        // A box on or before the lot's start takes the start; a later one today.
        date->setText(QStringLiteral("20/01/2024"));
        // 20 January is before the lot's start on 1 February, so choosing the lot puts the start
        // in the box.
        pick(lots, QStringLiteral("1"));
        QCOMPARE(date->text(), QStringLiteral("01/02/2024"));
        date->setText(QStringLiteral("10/03/2024"));
        // The same lot is chosen a second time. 10 March is after the start, and the box goes to
        // today's date instead of keeping what was typed.
        pick(lots, QStringLiteral("1"));
        QCOMPARE(date->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(child<QLabel>(w, "Label10")->text(), QStringLiteral("01/02/2024"));
        QVERIFY(animals->isEnabled());
        QCOMPARE(items(animals), (QStringList{"7", "8"}));

        // 43 days, no labour (no employees), no expenses: price and drugs.
        pick(animals, QStringLiteral("7"));
        // From 1 February to 15 March 2024 is 29 + 14 = 43 days, with February counted as a leap
        // month.
        QCOMPARE(child<QLabel>(w, "Label17")->text(), QStringLiteral(" 43"));
        QCOMPARE(child<QLabel>(w, "Label11")->text(), QStringLiteral(" 20"));
        // 100 for the animal and 10 for its drug. The caption's format keeps the decimal point
        // even when no decimals follow.
        QCOMPARE(child<QLabel>(w, "Label12")->text(), QStringLiteral("$110."));
        QCOMPARE(child<QLabel>(w, "Label18")->text(), QStringLiteral(" 110"));
        // Label18 holds the same cost as a plain number and is kept hidden. isVisibleTo asks
        // whether it would show along with the window, so the answer does not depend on the window
        // being on the screen.
        QVERIFY(!child<QLabel>(w, "Label18")->isVisibleTo(&w));
        QVERIFY(s.texts().isEmpty());
    }

    void deathWindowChecksTheDateOnLeaving()
    {
        FixtureFarm f;
        smallFarm(f);
        msg::Script s;
        registroMuerteAnimal w;
        w.show();
        QApplication::setActiveWindow(&w);
        // Focus moves between boxes only in an active window, and the date check depends on the
        // box losing focus, so the test waits here before it goes on.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pick(child<QComboBox>(w, "Combo1"), QStringLiteral("1"));
        pick(child<QComboBox>(w, "Combo2"), QStringLiteral("7"));
        auto* date = child<QLineEdit>(w, "Text1");
        auto* reason = child<QPlainTextEdit>(w, "Text2");

        // The box must have the focus first, or moving to the reason would not count as leaving
        // it.
        date->setFocus(Qt::OtherFocusReason);
        date->setText(QStringLiteral("31/02/2024"));
        reason->setFocus(Qt::TabFocusReason);
        // The message and the return of the focus may need a turn of the event loop, so both are
        // waited for.
        QTRY_COMPARE(s.texts(), QStringList{"Fecha Invalida"});
        // The wrong text stays in the box for the user to correct.
        QCOMPARE(date->text(), QStringLiteral("31/02/2024"));
        QTRY_VERIFY(date->hasFocus());

        // A date left in the box is costed: 01/02 -> 11/02 is 10 days.
        date->setText(QStringLiteral("11/02/2024"));
        reason->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(child<QLabel>(w, "Label17")->text(), QStringLiteral(" 10"));
        // Still the one message from before: leaving the box with a good date says nothing.
        QCOMPARE(s.texts().size(), 1);
    }

    void deathWindowRegisters()
    {
        FixtureFarm f;
        smallFarm(f);
        msg::Script s;
        registroMuerteAnimal w;
        w.activate();
        auto* date = child<QLineEdit>(w, "Text1");
        auto* registrar = child<QPushButton>(w, "Command3");

        // The checks run in the order lot, animal, date, and the test supplies one at a time, so
        // each click stops at the next one.
        registrar->click();
        QCOMPARE(s.texts().last(), QStringLiteral("Por favor escoja el lote primero"));
        pick(child<QComboBox>(w, "Combo1"), QStringLiteral("1"));
        registrar->click();
        QCOMPARE(s.texts().last(), QStringLiteral("Por favor escoja el animal primero"));
        pick(child<QComboBox>(w, "Combo2"), QStringLiteral("8"));

        // A text that is no date is refused before anything is written.
        date->setText(QStringLiteral("hoy"));
        registrar->click();
        QCOMPARE(s.texts().last(), QStringLiteral("Fecha Invalida"));
        // A text that is no date stays as typed, while the date before the lot's start below is
        // replaced by the start, 1 February.
        QCOMPARE(date->text(), QStringLiteral("hoy"));
        date->setText(QStringLiteral("01/01/2024"));
        registrar->click();
        QCOMPARE(s.texts().last(), QStringLiteral("La fecha de muerte es anterior a la de iniciación"));
        QCOMPARE(date->text(), QStringLiteral("01/02/2024"));
        QCOMPARE(deaths(f), 0);
        // A refusal leaves the window open, so the corrected date can be registered with another
        // click.
        QVERIFY(!w.ended());

        child<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("Diarrea"));
        registrar->click();
        QVERIFY(w.ended());
        QCOMPARE(deaths(f), 1);
        // The dead animal is stored as lot and number joined by a point, 1.8 for animal 8 of lot
        // 1. The reason comes back with a blank after it, which the comparison has to include.
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT numero || '|' || motivo FROM Animales"))
                     .toString(),
                 QStringLiteral("1.8|Diarrea "));
    }

    // "Registrar" clicked straight from the date box: the box's check runs
    // first, then the registration's own; a date either refuses or corrects
    // stores nothing and the window stays open; a good one registers.
    void registrarClickedStraightFromTheDate_data()
    {
        // Sets up the table's columns; the test below reads them as typed, told, box and stored.
        straight::columns();
        QTest::newRow("not a date") << "hoy" << QStringList{"Fecha Invalida"} << "hoy" << false;
        // One day before the start. The box is corrected to 1 February, but nothing is stored by
        // this same click.
        QTest::newRow("before the lot began") << "31/01/2024"
                                              << QStringList{"La fecha de muerte es anterior a la de iniciación"}
                                              << "01/02/2024" << false;
        // The start itself is allowed, so the limit is passed only by an earlier day.
        QTest::newRow("the day the lot began") << "01/02/2024" << QStringList() << "01/02/2024" << true;
    }
    void registrarClickedStraightFromTheDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        FixtureFarm f;
        smallFarm(f);
        // The lot's file is dumped before the window opens, so a refusal can be shown to have
        // changed nothing in it.
        const QString lotBefore = lotinputs::dump(f.lotPath(1));
        msg::Script s;
        registroMuerteAnimal w;
        QVERIFY(straight::showActive(w));
        pick(child<QComboBox>(w, "Combo1"), QStringLiteral("1"));
        pick(child<QComboBox>(w, "Combo2"), QStringLiteral("8"));
        auto* date = child<QLineEdit>(w, "Text1");
        straight::clickFrom(date, typed, child<QPushButton>(w, "Command3"));
        // The whole list is compared, so a message told twice, once by the box and once by the
        // registration, would fail.
        QTEST(s.texts(), "told");
        QTEST(date->text(), "box");
        QCOMPARE(w.ended(), stored);
        QCOMPARE(deaths(f), stored ? 1 : 0);
        if (!stored) {
            QCOMPARE(lotinputs::dump(f.lotPath(1)), lotBefore);
            // After a refusal the focus must be on the date and not on the button that was
            // clicked.
            QCOMPARE(QApplication::focusWidget(), date);
        }
    }

    void deathsLogWindow()
    {
        FixtureFarm f;
        msg::Script s;
        {
            // The inner block destroys this window before the rows are added, so the second window
            // starts by reading the filled table.
            r_muertesa empty;
            empty.activate();
            QCOMPARE(child<QLabel>(empty, "Label3")->text(), QStringLiteral(" 0"));
            // With no deaths to work on, the button gives its message and the window ends.
            child<QPushButton>(empty, "Command2")->click();
            QCOMPARE(s.texts(), QStringList{"No hay muertes"});
            QVERIFY(empty.ended());
        }
        // The second row has a null cost, since an empty QVariant is bound as NULL.
        for (const QVariant& cost : {QVariant(1234.5), QVariant()})
            f.exec(QStringLiteral("Muertes.mdb"),
                   QStringLiteral("INSERT INTO Animales (numero, fechainicio, Fechamuerte, costoacumulado, motivo) "
                                  "VALUES ('1.7', '2024-02-01', '2024-03-10', ?, 'Una causa')"),
                   {cost});
        r_muertesa w;
        w.activate();
        auto* grid = child<QTableWidget>(w, "DBGrid1");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("10/03/2024"));
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("$1,234.50"));
        // A missing cost leaves the cell empty and does not show as $0.00.
        QCOMPARE(grid->item(1, 5)->text(), QString());
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral(" 2"));
        // The total takes the null as nothing. It drops the last zero, $1,234.5, where the grid
        // writes two decimals, $1,234.50.
        QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("$1,234.5"));
    }

    void transferWindowLists()
    {
        FixtureFarm f;
        smallFarm(f);
        // Makes animal 8 of lot 1 a breeding sow: her Numero is the lot and the animal's number
        // joined, 1.8. The lists then show her under that caption in place of a plain 8.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Lote) VALUES ('1.8', '1')"));
        msg::Script s;
        trnsferiranimales w;
        auto* origin = child<QComboBox>(w, "Combo1");
        auto* target = child<QComboBox>(w, "Combo2");
        // Lot 2 is offered here although it has no animals, unlike in the death window; the
        // inactive lot 3 is left out of both lists.
        QCOMPARE(items(origin), (QStringList{"1", "2"}));
        QCOMPARE(items(target), (QStringList{"1", "2"}));
        // A QComboBox selects its first item when it is filled, so the window has to clear the
        // choice for the lot to be picked on purpose.
        QCOMPARE(origin->currentIndex(), -1);
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("15/03/2024"));

        pick(origin, QStringLiteral("2"));
        // An origin without animals is told at once, as there is nothing to move from it.
        QCOMPARE(s.texts(), QStringList{"Este lote no contiene animales"});
        pick(target, QStringLiteral("1"));
        QCOMPARE(items(child<QListWidget>(w, "List2")), (QStringList{"7", "Cerda de cría No. 1.8"}));
        QCOMPARE(s.texts().size(), 1);  // an empty destination would say nothing either

        // Choosing on one side the lot of the other clears the other side.
        pick(origin, QStringLiteral("1"));
        // Origin and destination can therefore not be the same lot, and the list of the cleared
        // side is emptied with it.
        QCOMPARE(target->currentIndex(), -1);
        QVERIFY(items(child<QListWidget>(w, "List2")).isEmpty());
        QCOMPARE(items(child<QListWidget>(w, "List1")), (QStringList{"7", "Cerda de cría No. 1.8"}));
        pick(target, QStringLiteral("1"));
        QCOMPARE(origin->currentIndex(), -1);
        QVERIFY(items(child<QListWidget>(w, "List1")).isEmpty());
    }

    void transferWindowChecksAndRenumbers()
    {
        FixtureFarm f;
        smallFarm(f);
        // Lot 2 gets a 7 of its own, so moving animal 7 there causes a clash of numbers. Its head
        // count is set to 1 in the next line to agree.
        f.addAnimal(2, QStringLiteral("7"), kMar1, 25, 90);
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE Lotesb SET NumeroCerdos = 1 WHERE Codigo = 2"));
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Lote) VALUES ('1.8', '1')"));
        msg::Script s;
        trnsferiranimales w;
        auto* go = child<QPushButton>(w, "Command2");
        auto* list = child<QListWidget>(w, "List1");

        // Every check fails: only the date speaks.
        child<QLineEdit>(w, "Text1")->setText(QStringLiteral("32/03/2024"));
        go->click();
        QCOMPARE(s.texts(), QStringList{"Fecha Invalida"});
        // A good date lets the later checks speak, in the order origin, destination, animals; each
        // click below stops at the first one not yet met.
        child<QLineEdit>(w, "Text1")->setText(QStringLiteral("11/03/2024"));
        go->click();
        QCOMPARE(s.texts().last(), QStringLiteral("Por favor escoja el lote de origen"));
        pick(child<QComboBox>(w, "Combo1"), QStringLiteral("1"));
        go->click();
        QCOMPARE(s.texts().last(), QStringLiteral("Por favor escoja el lote destino"));
        pick(child<QComboBox>(w, "Combo2"), QStringLiteral("2"));
        go->click();
        QCOMPARE(s.texts().last(), QStringLiteral("No ha escogido ningun animal para transferir"));

        // A ticked sow alone is no animal to move.
        list->item(1)->setCheckState(Qt::Checked);
        go->click();
        QCOMPARE(s.texts().last(), QStringLiteral("No ha escogido ningun animal para transferir"));

        // 7 clashes; an empty answer and "Yes" abandon with nothing written.
        const QString before = lotinputs::dump(f.lotPath(1)) + lotinputs::dump(f.lotPath(2));
        list->item(0)->setCheckState(Qt::Checked);
        // The answers are used in the order they are added: first an empty new number for animal
        // 7, then Yes to giving up.
        s.add(QString());
        s.add(QVariant::fromValue(msg::Answer::Yes));
        go->click();
        QVERIFY(!w.ended());
        QCOMPARE(lotinputs::dump(f.lotPath(1)) + lotinputs::dump(f.lotPath(2)), before);

        // Answered with 9, animal 7 moves as 9; the sow stays.
        s.add(QStringLiteral("9"));
        // The ticks are still set from the try before, so a new number is all that is needed to go
        // through.
        go->click();
        QVERIFY(w.ended());
        QCOMPARE(f.value(f.lotPath(2), QStringLiteral("SELECT group_concat(Numero) FROM Animales")).toString(),
                 QStringLiteral("7,9"));
        // Animal 8 is the ticked sow and has stayed in lot 1.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(Numero) FROM Animales")).toString(),
                 QStringLiteral("8"));
        // The one animal moved leaves one row in vendidos, and the sow adds none.
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT count(*) FROM vendidos")).toInt(), 1);
    }
};

// These tests need real widgets, so QTEST_MAIN is used here for the QApplication it sets up.
QTEST_MAIN(TstDeathWindows)
#include "tst_death_windows.moc"
