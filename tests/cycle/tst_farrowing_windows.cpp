// What the farrowing windows add: their lists, the picked sow's labels, the
// totals, the options, the piglet grid's checks and the registration run
// from the window with the window closed to the user meanwhile.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "c_agregalechones.h"
#include "c_introparto.h"
#include "controls.h"
#include "cycle_windows.h"
#include "gestationfarm.h"
#include "handover.h"
#include "messages.h"
#include "modal.h"
#include "windows.h"

namespace {

using controls::entries;
using controls::pick;

// Reads a label or an edit box by its object name, so that both kinds can stand in one list of
// expected texts. The label is tried first; if there is none the name must belong to a QLineEdit.
QString text(QWidget& w, const QString& name)
{
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    return child<QLineEdit>(w, name)->text();
}

// The window shown and sow 12.5 picked.
void openOnSow(c_introparto& w)
{
    // The window is shown and activated before the pick, in the order a user meets it. Showing it
    // also matters to the tests that look at focus and at the grid opened over it.
    w.show();
    w.activate();
    pick(w, QString("12.5"), "Combo1");
}

}  // namespace

class TestFarrowingWindows : public QObject {
    Q_OBJECT
private slots:
    void registeredByName()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        // Windows are created by name from a registry, so the cycle windows have to be registered
        // before the call to create.
        registerCycleWindows();
        msg::Script s;
        std::unique_ptr<Form> w{windows::create(QStringLiteral("c_introparto"))};
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("c_introparto"));
    }

    void emptyHerds()
    {
        FixtureFarm farm;
        {
            // The script that collects the messages must exist before the window, whose
            // constructor can already give one.
            msg::Script s;
            c_introparto w;
            QVERIFY(w.ended());
            QCOMPARE(s.texts(), QStringList{"Lo siento, no existen cerdas de cría registradas"});
        }
        // The two refusals come at different moments: with no sow registered the window ends in
        // its constructor, while with sows but none pregnant it ends on activation.
        registeredHerd(farm);
        msg::Script s;
        c_introparto w;
        QVERIFY(!w.ended());
        w.activate();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"No hay cerdas en gestación"});
    }

    void sowPickAndTotals()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        msg::Script s;
        c_introparto w;
        w.activate();
        QCOMPARE(entries(w, "Combo1"), QStringList{"12.5"});
        QCOMPARE(entries(w, "Combo2"), (QStringList{"Hierro", "Vacuna PPC"}));
        QCOMPARE(entries(w, "Combo4"), (QStringList{"P1", "P2"}));
        pick(w, QString("12.5"), "Combo1");
        // The date proposed is 110 days after the cycle's start: 01/03/2024 gives 19/06/2024.
        const QStringList shown{text(w, "Text1"), text(w, "Label6"), text(w, "Label7"), text(w, "Label8"),
                                text(w, "Label4"), text(w, "Label9"), text(w, "Label24")};
        QCOMPARE(shown, (QStringList{"19/06/2024", "3", "01/03/2024", "3", "Reproductor:", "3.7", "AI"}));
        // The window is not shown in this test, so isVisible would be false for each child.
        // isHidden tells whether the child itself was hidden.
        QVERIFY(child<QLineEdit>(w, "Text6")->isHidden());

        // Already in her pen: the pen locked in place of the list.
        farm.exec("cerdas/12.5.mdb", "UPDATE configuracion SET Jaula = 'P2'");
        // With semen set the mating's cost takes the place of "AI" as the marker. Picking the sow
        // again makes the window read the changed rows.
        farm.exec("cerdas/12.5.mdb", "UPDATE Montas SET semen = 1, costo = 35, Verraco = 'Duroc'");
        pick(w, QString("12.5"), "Combo1");
        QVERIFY(child<QComboBox>(w, "Combo4")->isHidden());
        QCOMPARE(text(w, "Text6"), QString("P2"));
        QVERIFY(child<QLineEdit>(w, "Text6")->isReadOnly());
        QCOMPARE(text(w, "Label4") + text(w, "Label9") + "|" + text(w, "Label24"), QString("Ins. Artificial:Duroc|35"));

        // Females 5 + 1 + 0 = 6, males 4 + 0 + 1 = 5, together 11. The total weight is 11 x 1.5 =
        // 16.5, over all born and not just the 9 live.
        const char* typed[] = {"5", "1", "0", "4", "", "1"};
        for (int i = 0; i < 6; ++i)
            child<QLineEdit>(w, QString("Text2(%1)").arg(i))->setText(typed[i]);
        child<QLineEdit>(w, "Text5")->setText("1.5");
        QCOMPARE(text(w, "Label16") + "|" + text(w, "Label19") + "|" + text(w, "Label21") + "|" + text(w, "Label31"),
                 QString("6|5|11|16.5"));

        pick(w, QString("Vacuna PPC"), "Combo3");
        QCOMPARE(text(w, "Label34"), QString("dosis"));
        auto* iron = child<QCheckBox>(w, "Check1");
        iron->setChecked(false);
        QVERIFY(child<QComboBox>(w, "Combo2")->isHidden() && child<QLineEdit>(w, "Text3")->isHidden());
        iron->setChecked(true);
        QVERIFY(!child<QComboBox>(w, "Combo2")->isHidden());
        QVERIFY(s.texts().isEmpty());
    }

    // Individual weights: the grid opens without its "Cancelar", refuses a
    // repeated number and stays open, then takes the litter; the window is
    // closed to the user meanwhile; the average comes from the typed weights.
    void registrationWithTheGrid()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        msg::Script s;
        c_introparto w;
        openOnSow(w);
        child<QLineEdit>(w, "Text1")->setText("11/03/2024");
        pick(w, QString("P1"), "Combo4");
        child<QLineEdit>(w, "Text2(0)")->setText("2");
        child<QLineEdit>(w, "Text2(1)")->setText("1");
        child<QLineEdit>(w, "Text2(3)")->setText("1");
        child<QCheckBox>(w, "Check1")->setChecked(false);
        child<QCheckBox>(w, "Check2")->setChecked(false);
        child<QCheckBox>(w, "Check5")->setChecked(true);
        bool sawGrid = false;
        // Set before the click below, because that click does not return until the grid is closed.
        // The flag proves afterwards that the grid did open and these checks ran.
        onNextModal([&](QWidget* g) {
            sawGrid = true;
            QCOMPARE(g->objectName(), QString("c_agregalechones"));
            QVERIFY(!child<QPushButton>(*g, "Command2")->isEnabled());
            QVERIFY(!child<QComboBox>(w, "Combo1")->isEnabled());
            // Close box and Escape do nothing.
            g->close();
            QTest::keyClick(g, Qt::Key_Escape);
            QVERIFY(g->isVisible());
            // The weights become 1.3, 1.4 and 1.5, and each piglet gets number 4. The refusal must
            // leave the weights in place, since the second try changes the numbers alone.
            farm.exec("temp.mdb", "UPDATE lechones SET Peso = 1.2 + rowid / 10.0, numero = '4'");
            child<QPushButton>(*g, "Command1")->click();
            QVERIFY(g->isVisible());
            farm.exec("temp.mdb", "UPDATE lechones SET numero = rowid");
            child<QPushButton>(*g, "Command1")->click();
        });
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(sawGrid);
        QCOMPARE(s.texts(), QStringList{"El número de lechón 4 está repetido"});
        QVERIFY(w.ended());
        // The window leaves its result in the shared Variables, where it can be read after the
        // window has ended.
        QCOMPARE(Variables().Text7, QString("OK"));
        // 1.3 + 1.4 + 1.5 over 4 born.
        QCOMPARE(text(w, "Text5"), QString("1.05"));
        auto sow = farm.open("cerdas/12.5.mdb");
        // The typed figures, not an average, reach the sow's file: each piglet keeps its own
        // number and weight.
        QCOMPARE(sow->value("SELECT group_concat(Numero || ':' || pesonacimiento || ':' || sexo) FROM lechones")
                     .toString(),
                 QString("1:1.3:H,2:1.4:H,3:1.5:M"));
        // 535.5 over the 3 live piglets is 178.5 each; over the 4 born it would be 133.875.
        QCOMPARE(sow->value("SELECT CostoGestacion FROM Ciclos WHERE Numero = '3'").toDouble(), 535.5);
        QCOMPARE(sow->value("SELECT DISTINCT CostoAcumulado FROM lechones").toDouble(), 178.5);
    }

    // A refusal from the window: its message, its box, nothing written.
    void refusalFocus()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        msg::Script s;
        c_introparto w;
        openOnSow(w);
        child<QLineEdit>(w, "Text1")->setText("28/02/2024");
        // Taken after the window has loaded the sow, so a difference can come only from the click.
        const QString before = lotinputs::dump(farm.path("cerdas/12.5.mdb"));
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"La fecha del parto no puede ser anterior a la fecha de inicio del ciclo"});
        // focusWidget gives the child that holds the focus within this window, even when the
        // window is not the active one on the desktop.
        QCOMPARE(w.focusWidget(), child<QWidget>(w, "Text1"));
        QVERIFY(!w.ended());
        // Registering disables the window's controls, so a refusal has to enable them again or the
        // user could not correct the date and retry.
        QVERIFY(child<QPushButton>(w, "Command2")->isEnabled());
        QCOMPARE(lotinputs::dump(farm.path("cerdas/12.5.mdb")), before);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestFarrowingWindows)
#include "tst_farrowing_windows.moc"
