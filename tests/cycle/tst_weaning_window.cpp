// What the weaning window adds: its lists, the litter shown for the picked
// sow and date, the pair of options, the checks before posting and a weaning
// run from the window that hands the lot to the lot editor.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "c_introdestete.h"
#include "crearlote.h"
#include "controls.h"
#include "cycle_windows.h"
#include "handover.h"
#include "litterfarm.h"
#include "lots_windows.h"
#include "messages.h"
#include "modal.h"
#include "straightclick.h"
#include "windows.h"

namespace {

using controls::entries;
using controls::pick;

QString text(QWidget& w, const QString& name)
{
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    return child<QLineEdit>(w, name)->text();
}

void weaningFarm(FixtureFarm& farm)
{
    litterFarm(farm);
    farm.exec("actual.mdb", "UPDATE Jaulas SET Cerda = '12.5', Ocupado = 1, Nolechones = 4 WHERE Numero = 'P1'");
    // A sow whose state differs only in letter case is not offered.
    farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = 'lactancia' WHERE Numero <> '12.5'");
}

// Every file a weaning writes, as text.
QString everything(FixtureFarm& farm)
{
    QString all = filesIn(farm, "Lotes").join(',');
    for (const char* f : {"actual.mdb", "Lechones.mdb", "cerdas/12.5.mdb"})
        all += lotinputs::dump(farm.path(f));
    for (int lot : {3, 12})
        all += lotinputs::dump(farm.lotPath(lot));
    return all;
}

// Shows the window on sow 12.5 going into cage 6 and, when a lot is named,
// her litter going into that existing lot.
void weanIntoCage6(c_introdestete& w, const QString& lot = QString())
{
    w.show();
    w.activate();
    pick(w, QString("12.5"), "Combo1");
    pick(w, QString("6"), "Combo2");
    if (lot.isEmpty())
        return;
    child<QCheckBox>(w, "Check2")->click();
    pick(w, lot, "Combo3");
}

bool buttonsEnabled(QWidget& w) { return controls::enabled(w, "Command3") && controls::enabled(w, "Command1"); }

}  // namespace

class TestWeaningWindow : public QObject {
    Q_OBJECT
private slots:
    void registeredByName()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        registerCycleWindows();
        msg::Script s;
        std::unique_ptr<Form> w{windows::create(QStringLiteral("c_introdestete"))};
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Registrar destete"));
    }

    // The lists, the litter up to its default cut-off, then up to a typed date,
    // and the options switching at every click.
    void listsLitterAndOptions()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        msg::Script s;
        c_introdestete w;
        w.show();
        w.activate();
        QCOMPARE(entries(w, "Combo1"), QStringList{"12.5"});
        // A free cage is offered whether active or not (6); occupied ones are not.
        QCOMPARE(entries(w, "Combo2"), (QStringList{"1", "6"}));
        QVERIFY(text(w, "Text1").isEmpty());

        pick(w, QString("12.5"), "Combo1");
        QCOMPARE(text(w, "Text1"), QString("29/04/2024"));
        const QStringList shown{text(w, "Label3"), text(w, "Label5"), text(w, "Label9"), text(w, "Label10"),
                                text(w, "Label13"), text(w, "Label14"), text(w, "Label15"), text(w, "Label16"),
                                text(w, "Label17"), text(w, "Label19"), text(w, "Label20"), text(w, "Label21")};
        QCOMPARE(shown, (QStringList{"P1", "4", "210.5", "52.625", "12.5.mdb", "12", "5", "01/04/2024", "210.5",
                                     " 20", "3", "3.7"}));

        // A day before the lot's last feeding day leaves out its 2.
        child<QLineEdit>(w, "Text1")->setText("28/04/2024");
        pick(w, QString("12.5"), "Combo1");
        QCOMPARE(text(w, "Label9"), QString("208.5"));
        QCOMPARE(text(w, "Text1"), QString("28/04/2024"));

        auto* one = child<QCheckBox>(w, "Check1");
        auto* two = child<QCheckBox>(w, "Check2");
        auto* lots = child<QComboBox>(w, "Combo3");
        QVERIFY(one->isChecked() && !two->isChecked() && lots->isHidden());
        one->click();
        QVERIFY(!one->isChecked() && two->isChecked() && lots->isVisible());
        const QStringList active = entries(w, "Combo3");
        QVERIFY(active.contains("3") && active.contains("12") && !active.contains("30"));
        two->click();
        QVERIFY(one->isChecked() && !two->isChecked() && lots->isHidden() && lots->count() == 0);
        QVERIFY(s.texts().isEmpty());
    }

    // No sow, a date that is not one, and Cancel on the cage question: each
    // ends the action with nothing written.
    void checksBeforePosting()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        const QString before = lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb"));
        msg::Script s;
        c_introdestete w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* registrar = child<QPushButton>(w, "Command3");
        registrar->click();
        pick(w, QString("12.5"), "Combo1");
        child<QLineEdit>(w, "Text1")->setText("31/02/2024");
        registrar->click();
        child<QLineEdit>(w, "Text1")->setText("29/04/2024");
        s.add(QVariant::fromValue(msg::Answer::Cancel));
        registrar->click();
        QCOMPARE(s.texts(), (QStringList{"Escoja la cerda primero", "Entre una fecha valida",
                                         "No escogió jaula para la cerda.\nContinuar o cancelar ?"}));
        // The whole question in the box's text; the title the program's.
        QCOMPARE(s.shown().last().title, msg::kTitle);
        // An existing lot to be picked: after the cage, the lot is asked for.
        pick(w, QString("6"), "Combo2");
        child<QCheckBox>(w, "Check2")->click();
        registrar->click();
        QCOMPARE(s.texts().last(), QString("Por favor escoja el lote destino"));
        QVERIFY(child<QComboBox>(w, "Combo3")->hasFocus());
        QVERIFY(buttonsEnabled(w));
        QVERIFY(w.isVisible());
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb")), before);
    }

    // A weaning into a new lot from the window: the sow in her cage, the lot
    // handed over and its editor opened with "Cancelar" disabled, then the
    // window closed.
    void weaningHandsTheLotOver()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        registerLotWindows();
        const int code = lots::nextLotCode(farm.dataDir());
        msg::Script s;
        c_introdestete w;
        weanIntoCage6(w);
        bool sawEditor = false;
        onNextModal([&](QWidget* e) {
            sawEditor = true;
            QCOMPARE(e->objectName(), QString("ModificaLote"));
            QVERIFY(!child<QPushButton>(*e, "Command2")->isEnabled());
            const HandOver& v = Variables();
            QVERIFY(QFileInfo(v.Text1) == QFileInfo(farm.lotPath(code)));
            // The code as the weaning names it, without a sign blank.
            QCOMPARE(v.Text3, QString::number(code));
            QCOMPARE(child<QLabel>(*e, "lblLote")->text(), QString::number(code));
            QCOMPARE(v.Text4, QString("4"));
            QCOMPARE(v.Text5, QString("29/04/2024"));
            e->hide();
        });
        child<QPushButton>(w, "Command3")->click();
        QVERIFY(sawEditor);
        QVERIFY(w.isHidden());
        db::Connection actual(farm.path("actual.mdb"));
        QCOMPARE(actual.value("SELECT Estado FROM Cerdas WHERE Numero = '12.5'").toString(), QString("Descanso"));
        QCOMPARE(actual.value("SELECT Cerda FROM JaulasLac WHERE Numero = '6'").toString(), QString("12.5"));
        QCOMPARE(actual.value("SELECT NumeroCerdos FROM Lotesb WHERE Codigo = ?", {code}).toDouble(), 4.0);
    }

    // "Registrar" clicked straight from the date box: the litter is costed
    // to the date typed before anything is posted, as on leaving the box; a
    // text that is no date costs nothing and posts nothing, said once.
    void registrarClickedStraightFromTheDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("weaned");  // each piglet's weaning day and cost
        QTest::newRow("a day earlier") << "28/04/2024" << QStringList()
                                       << "2024-04-28:52.125 2024-04-28:52.125 2024-04-28:52.125";
        QTest::newRow("not a date") << "31/04/2024" << QStringList{"Entre una fecha valida"} << "";
    }
    void registrarClickedStraightFromTheDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, weaned);
        FixtureFarm farm;
        weaningFarm(farm);
        registerLotWindows();
        const QString before = everything(farm);
        msg::Script s;
        c_introdestete w;
        QVERIFY(straight::showActive(w));
        pick(w, QString("12.5"), "Combo1");
        pick(w, QString("6"), "Combo2");
        QCOMPARE(text(w, "Label9"), QString("210.5"));  // to the default cut-off, 29/04/2024
        if (!weaned.isEmpty())
            onNextModal([](QWidget* editor) { editor->hide(); });  // the new lot's editor
        straight::clickFrom(child<QLineEdit>(w, "Text1"), typed, child<QPushButton>(w, "Command3"));
        QTEST(s.texts(), "told");
        QCOMPARE(farm.value("Lechones.mdb", "SELECT group_concat(fechadestete || ':' || costo, ' ') FROM Destetos")
                     .toString(),
                 weaned);
        if (weaned.isEmpty()) {
            QVERIFY(w.isVisible());
            QCOMPARE(everything(farm), before);
        }
    }

    // A sow whose litter cannot be costed (her file missing, no lactation
    // start) leaves no figure of the sow shown before: the pick and every
    // figure are emptied and "Registrar" asks for a sow. A code no sow
    // carries any more costs nothing and says nothing: the display stays.
    void failedCostingForgetsTheSow_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("her file missing") << "file" << true;
        QTest::newRow("no lactation start") << "start" << true;
        QTest::newRow("no such sow any more") << "row" << false;
    }
    void failedCostingForgetsTheSow()
    {
        QFETCH(QString, fault);
        QFETCH(bool, forgotten);
        FixtureFarm farm;
        weaningFarm(farm);
        // Sow 12.7 in lactation with no lactation start on her card.
        herd::SowInput other = goodSow();
        other.animal = "7";
        other.cage = "";
        QVERIFY(!herd::registerSow(farm.dataDir(), other).refusal);
        farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = 'Lactancia' WHERE Numero = '12.7'");
        msg::Script s;
        c_introdestete w;
        w.show();
        w.activate();
        QCOMPARE(entries(w, "Combo1"), (QStringList{"12.5", "12.7"}));
        pick(w, QString("12.5"), "Combo1");
        pick(w, QString("6"), "Combo2");
        const QStringList figures{"Label3", "Label5", "Label9", "Label10", "Label13", "Label14",
                                  "Label15", "Label16", "Label17", "Label19", "Label20", "Label21"};
        QStringList before;
        for (const QString& l : figures)
            before << text(w, l);
        QCOMPARE(before.last(), QString("3.7"));

        if (fault == "file")
            QVERIFY(QFile::remove(farm.path("cerdas/12.7.mdb")));
        if (fault == "row")
            farm.exec("actual.mdb", "DELETE FROM Cerdas WHERE Numero = '12.7'");
        pick(w, QString("12.7"), "Combo1");
        QStringList after;
        for (const QString& l : figures)
            after << text(w, l);
        QCOMPARE(text(w, "Text1"), QString("29/04/2024"));
        if (!forgotten) {
            QVERIFY(s.texts().isEmpty());
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(after, QStringList(figures.size(), QString()));
        QVERIFY(child<QComboBox>(w, "Combo1")->currentText().isEmpty());

        const QString files = everything(farm);
        child<QPushButton>(w, "Command3")->click();
        QCOMPARE(s.texts().last(), QString("Escoja la cerda primero"));
        QVERIFY(w.isVisible());
        QCOMPARE(everything(farm), files);
    }

    // Into lot 3 (its animals 7 and 40): piglet 7 asks for a new number, is
    // refused its litter-mate's 102, takes 40, the lot's, is asked again as
    // 40 and takes 41. The buttons stay disabled up to the lot editor, which
    // shows the lot's code as picked.
    void renumberedIntoAnExistingLot()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE lechones SET Numero = '7' WHERE Numero = '101'");
        farm.addAnimal(3, "40", QDate(2024, 2, 1), 95, 120);
        registerLotWindows();
        msg::Script s({QString("102"), QString("40"), QString("041")});
        c_introdestete w;
        weanIntoCage6(w, "3");
        bool sawEditor = false;
        onNextModal([&](QWidget* e) {
            sawEditor = true;
            QVERIFY(!buttonsEnabled(w));
            QCOMPARE(child<QLabel>(*e, "lblLote")->text(), QString("3"));
            QCOMPARE(Variables().Text3, QString("3"));
            e->hide();
        });
        child<QPushButton>(w, "Command3")->click();
        QVERIFY(sawEditor);
        QVERIFY(w.isHidden());

        QStringList titles;
        for (const msg::Shown& m : s.shown()) {
            QCOMPARE(m.kind, QString("input"));
            QCOMPARE(m.text, QString("El número de lechón se encuentra duplicado, entre nuevo número"));
            titles << m.title;
        }
        QCOMPARE(titles, (QStringList{"Número inválido :7", "Número inválido : 102 Para lechón 7",
                                      "Número inválido :40"}));
        QCOMPARE(farm.value(farm.lotPath(3), "SELECT group_concat(Numero, ' ') FROM Animales "
                                             "WHERE FechaLlegada = '2024-04-29'")
                     .toString(),
                 QString("41 102 103"));
        QCOMPARE(farm.value("actual.mdb", "SELECT Estado FROM Cerdas WHERE Numero = '12.5'").toString(),
                 QString("Descanso"));
    }

    // A weaning into a lot whose file is gone fails: nothing is written and
    // the window, still open, gives its buttons back.
    void failedWeaningGivesTheButtonsBack()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        QVERIFY(QFile::remove(farm.lotPath(20)));
        const QString files = everything(farm);
        msg::Script s;
        c_introdestete w;
        weanIntoCage6(w, "20");
        child<QPushButton>(w, "Command3")->click();
        QCOMPARE(s.texts(), QStringList{"No se puede leer el lote 20: no se encuentra su archivo " + farm.lotPath(20) +
                                          ". Vuelva a poner el archivo en su lugar (de una copia, si la tiene) y abra "
                                          "la ventana de nuevo."});
        QVERIFY(w.isVisible());
        QVERIFY(buttonsEnabled(w));
        QCOMPARE(everything(farm), files);
    }
};

QTEST_MAIN(TestWeaningWindow)
#include "tst_weaning_window.moc"
