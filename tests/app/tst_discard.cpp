// Escape's question ("Hay datos sin registrar. ¿Desea descartarlos?") in every
// window that asks it, read where the user's data lives, the files: "Sí"
// closes the window with nothing of what was typed stored, even where the
// window's "Salir" stores the entry it shows; "No" keeps the window open
// with the typing. A grid keeps what it shows through Escape until the
// window's own question is answered.
#include <QTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "all_windows.h"
#include "boundgrid.h"
#include "controls.h"
#include "database.h"
#include "discarding.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "keyboard.h"
#include "messages.h"
#include "windows.h"

namespace {

using discarding::choosing;
using discarding::contents;
using discarding::escapeAnsweringYes;
using everywindow::firstTypingBox;
using discarding::keepingNothing;
using discarding::kQuestion;
using discarding::recordFarm;
using discarding::storing;

// A window whose boxes wait for an entry to be picked: its first list's
// first entry picked, as the user would.
void pickAnEntry(Form& w, bool always = false)
{
    if (!always && firstTypingBox(w))
        return;
    for (QWidget* s : keys::chain(&w)) {
        auto* c = qobject_cast<QComboBox*>(s);
        if (!c || c->isEditable() || c->count() == 0)
            continue;
        c->setFocus();
        c->setCurrentIndex(0);
        emit c->activated(0);
        QCoreApplication::processEvents();
        return;
    }
}

// A grid of the window that keeps a row's edits until the row is left, and
// its first cell that takes typing on a stored row (else on the last line).
BoundGrid* typingGrid(Form& w, QModelIndex& cell)
{
    for (QWidget* s : keys::chain(&w)) {
        auto* g = qobject_cast<BoundGrid*>(s);
        if (!g || !g->isBound())
            continue;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QModelIndex i = g->model()->index(r, c);
                if (!g->isColumnHidden(c) && (g->model()->flags(i) & Qt::ItemIsEditable)) {
                    cell = i;
                    return g;
                }
            }
    }
    return nullptr;
}

// What an option or a drop-down shows: on or off, the entry chosen.
QString shownBy(const QWidget* c)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->isChecked() ? "on" : "off";
    if (auto* box = qobject_cast<const QComboBox*>(c))
        return QString::number(box->currentIndex()) + ":" + box->currentText();
    return {};
}

// Changes an option or a drop-down by its keys, as the user would: Space
// on a check box, an arrow on an option of a group, Down (Up on the last
// entry) on a drop-down.
void changeByKeys(QWidget* c)
{
    c->setFocus();
    if (qobject_cast<QCheckBox*>(c))
        QTest::keyClick(c, Qt::Key_Space);
    else if (qobject_cast<QRadioButton*>(c))
        QTest::keyClick(c, Qt::Key_Down);
    else if (auto* box = qobject_cast<QComboBox*>(c))
        QTest::keyClick(c, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
}

// The first option or drop-down of the window, in Tab order, that the user
// can change and that chooses no record.
QWidget* firstOption(Form& w)
{
    for (QWidget* s : keys::chain(&w)) {
        if (choosing(w, s) || !s->isEnabled())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(s); b && b->isCheckable())
            return b;
        if (auto* c = qobject_cast<QComboBox*>(s); c && !c->isEditable() && (c->count() > 1 || c->currentIndex() < 0))
            return c;
    }
    return nullptr;
}

}  // namespace

class TstDiscard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    // In every window: a value typed over, Escape, "No": the window stays
    // with the typing; Escape again, "Sí": the window is gone and the files
    // hold what they held before the typing, the window's unloading
    // included. The question's default button is "No". A window that keeps
    // nothing closes on Escape without the question.
    void siStoresNothing_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : windows::names())
            QTest::newRow(qPrintable(n)) << n;
    }
    void siStoresNothing()
    {
        QFETCH(QString, name);
        typeThenAnswer(name, QString(), QStringLiteral("7"));
    }

    // The record windows whose "Salir" stores the entry shown, a value of
    // the entry typed over: "Sí" stores none of it.
    void siStoresNothingOfARecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("clients, the balance") << "cont_editaclientes" << "Text1" << "18000";
        QTest::newRow("suppliers, the balance") << "cont_modificaproveedores" << "Text1" << "18000";
        QTest::newRow("feeds, the price") << "Edición_Alimentos" << "Text1" << "9.99";
        QTest::newRow("drugs, the price") << "EditDrogas" << "Text1" << "9.99";
        QTest::newRow("tools, the name") << "InvFisico" << "txtFields(1)" << "Pico";
        QTest::newRow("employees, the name") << "EmpEdita" << "txtFields(1)" << "Pedro";
        QTest::newRow("insemination, the description") << "c_modificasemen" << "Text1" << "Landrace";
        QTest::newRow("bank, the amount") << "B_modificatrans" << "Text1(2)" << "250";
        QTest::newRow("notes, the title") << "Form1" << "Text1" << "Cerdas";
        QTest::newRow("price table") << "tabladeprecios" << "" << "7";
    }
    void siStoresNothingOfARecord()
    {
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        typeThenAnswer(name, box, typed);
    }

    // A refused text is put back by the window to what the user had typed
    // before it: still the user's. The bank entry's amount typed 250 over
    // 100, then "abc" refused ("Valor Invalido", 250 shown again); Escape,
    // "Sí": the book holds 100 and its balance as before.
    void refusedTextPutBackStaysTyped()
    {
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open("B_modificatrans");
        QVERIFY(w);
        auto* amount = w->findChild<QLineEdit*>("Text1(2)");
        QVERIFY(amount);
        QCOMPARE(amount->text(), QString("100"));
        const QStringList before = contents(farm);
        script.clear();
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, "250");
        QTest::keyClick(amount, Qt::Key_Tab);
        QCoreApplication::processEvents();
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, "abc");
        QTest::keyClick(amount, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(script.texts(), QStringList{"Valor Invalido"});
        QCOMPARE(amount->text(), QString("250"));

        escapeAnsweringYes(script);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w->ended());
        QCOMPARE(amount->text(), QString("100"));
        w.reset();
        QCOMPARE(contents(farm), before);
    }

    // In every window, its first option or drop-down changed by its keys:
    // Escape asks; "No" keeps the change, "Sí" shows again what the program
    // had set and stores nothing of it. A window that keeps nothing closes
    // on Escape without the question, storing nothing.
    void optionChangedAsks_data() { siStoresNothing_data(); }
    void optionChangedAsks()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        // With no record shown an option holds nothing of one (tst_nothingtolose).
        everywindow::pickARecord(*w);
        QWidget* option = firstOption(*w);
        if (!option)
            QSKIP("no option nor drop-down");
        changeAndAnswer(farm, w, option, script);
    }

    // The options and drop-downs of the windows where a tester found them
    // dropped without a question, each changed alone.
    void namedOptionChangedAsks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::newRow("employee, active") << "EmpEdita" << "chkFields(10)";
        QTest::newRow("lot, first check") << "ModificaLote" << "Check1";
        QTest::newRow("lot, second check") << "ModificaLote" << "Check2";
        QTest::newRow("lot feeding, deduct stocks") << "BatAlim2" << "Check1";
        QTest::newRow("lot feeding, a line's stock") << "BatAlim2" << "Check4(0)";
        QTest::newRow("lot feeding, a feed") << "BatAlim2" << "DBCombo1";
        QTest::newRow("piglet feeding, deduct stocks") << "c_alimentacionLechones" << "Check1";
        QTest::newRow("piglet feeding, a feed") << "c_alimentacionLechones" << "DBCombo1";
        QTest::newRow("sow feeding, update prices") << "c_registraralimentcerda" << "Check2";
        QTest::newRow("sow feeding, a feed") << "c_registraralimentcerda" << "DBCombo1";
    }
    void namedOptionChangedAsks()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        FixtureFarm farm;
        recordFarm(farm);
        farm.exec("actual.mdb", "UPDATE Empleados SET Activo = 1");
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        QVERIFY(w);
        if (name == "EmpEdita") {
            // "Juan", active, picked by keys from the list of names.
            auto* list = w->findChild<QComboBox*>("Combo1");
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentText(), QString("Juan"));
            QVERIFY(w->findChild<QCheckBox*>(control)->isChecked());
        }
        QWidget* option = w->findChild<QWidget*>(control);
        QVERIFY2(option && option->isEnabled(), qPrintable(control));
        changeAndAnswer(farm, w, option, script);
    }

    // A stored row holding a figure no farm can have (put in outside the
    // program) is never written: another of its boxes typed into, "Salir"
    // shows the figure's refusal and leaves the file as it was, the figure
    // neither written nor reformatted; Escape, "Sí" then leaves. The client
    // editor, whose "Salir" only hides it, writes nothing of it as it unloads.
    void refusedRowNeverWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("employee, salary") << "EmpEdita" << "actual.mdb"
                                          << "UPDATE Empleados SET SalarioMensual = 1e308" << "txtFields(3)"
                                          << "Salario mensual no válido";
        QTest::newRow("feed, price") << "Edición_Alimentos" << "alimentos.mdb" << "UPDATE Alimentos SET Precio = 1e308"
                                     << "txtFields(3)" << "Precio no válido";
        QTest::newRow("drug, stock") << "EditDrogas" << "droga.mdb" << "UPDATE Drogas SET Existencia = 1e308"
                                     << "txtFields(4)" << "Existencia no válida";
        QTest::newRow("tool, value") << "InvFisico" << "Inventario.mdb"
                                     << "UPDATE Herramientas SET ValorUnit = 1e308" << "txtFields(6)"
                                     << "Valor  Invalido";
        QTest::newRow("insemination, cost") << "c_modificasemen" << "actual.mdb" << "UPDATE semen SET costo = 1e308"
                                            << "Text2" << "Valor invalido";
        QTest::newRow("client, balance") << "cont_editaclientes" << "actual.mdb"
                                         << "UPDATE clientes SET saldo = 1e308" << "Text7" << "";
    }
    void refusedRowNeverWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, figure);
        QFETCH(QString, box);
        QFETCH(QString, message);
        FixtureFarm farm;
        recordFarm(farm);
        farm.exec(file, figure);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        QVERIFY(w);
        const QStringList before = contents(farm);
        // The entry picked by keys from the list of names, another box typed into.
        auto* list = w->findChild<QComboBox*>("Combo1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(list->currentIndex() >= 0);
        auto* other = w->findChild<QLineEdit*>(box);
        QVERIFY2(other && other->isEnabled() && !other->isReadOnly(), qPrintable(box));
        other->setFocus();
        QTest::keyClick(other, Qt::Key_End);
        QTest::keyClicks(other, "5");
        QCoreApplication::processEvents();
        script.clear();
        QPushButton* salir = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text().remove(u'&') == "Salir")
                salir = b;
        QVERIFY(salir);
        salir->setFocus();
        QTest::keyClick(salir, Qt::Key_Space);
        QCoreApplication::processEvents();
        // The client editor's "Salir" only hides it: its row is written, or
        // not, as it unloads.
        if (!message.isEmpty())
            QVERIFY2(script.texts().contains(message), qPrintable(script.texts().join(u'|')));
        QCOMPARE(contents(farm), before);
        if (!w->ended()) {
            escapeAnsweringYes(script);
            QVERIFY2(script.texts().contains(kQuestion), qPrintable(script.texts().join(u'|')));
            QVERIFY(w->ended());
        }
        windows::unloadAll();
        w.reset();
        QCoreApplication::processEvents();
        QCOMPARE(contents(farm), before);
    }

    // A date picked from a box's calendar is the user's: Escape asks, and
    // "Sí" brings back the stored date before the employee's "Salir" stores it.
    void datePickedAsks()
    {
        FixtureFarm farm;
        recordFarm(farm);
        farm.exec("actual.mdb", "UPDATE Empleados SET apellido = '2024-03-10'");
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open("EmpEdita");
        QVERIFY(w);
        auto* list = w->findChild<QComboBox*>("Combo1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        auto* box = w->findChild<QLineEdit*>("txtFields(2)");
        QCOMPARE(box->text(), QString("10/03/2024"));
        const QStringList before = contents(farm);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // a week on
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(box->text(), QString("17/03/2024"));
        escapeAnsweringYes(script);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w->ended());
        QCOMPARE(box->text(), QString("10/03/2024"));
        w.reset();
        QCOMPARE(contents(farm), before);
    }

    // A list that only picks which record a window shows changes no data:
    // an entry picked by keys, Escape leaves at once without a question.
    void recordListAsksNothing_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"EmpEdita", "Edición_Alimentos", "EditDrogas", "InvFisico", "c_modificasemen",
                              "cont_editaclientes", "cont_modificaproveedores", "c_modificaCerda", "c_modificaVerraco",
                              "c_modificaLechones", "c_modificadrogalechones", "EditaDrogas", "EditaGastos",
                              "EditaPesos", "Feed2", "c_modificaalimentlechones", "c_modificaalimentlcerda"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }
    void recordListAsksNothing()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        QComboBox* list = nullptr;
        for (QWidget* s : keys::chain(w.get()))
            if (auto* c = qobject_cast<QComboBox*>(s); c && !list && c->count() > 0)
                list = c;
        QVERIFY(list);
        QVERIFY2(choosing(*w, list), qPrintable(list->objectName()));
        list->setFocus();
        QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
        script.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(!script.texts().contains(kQuestion), qPrintable(list->objectName()));
        QVERIFY(w->ended());
    }

    // What each window keeps is pinned here, not taken from the registry:
    // every registered window is one the tests know to store or to keep
    // nothing, and the registry marks it so, both ways. A window that
    // stores marked as keeping nothing would lose its typing on Escape.
    void keepsWhatTheTestsKnow()
    {
        FixtureFarm farm;
        msg::Script script;
        for (const QString& name : storing())
            QVERIFY2(!keepingNothing().contains(name), qPrintable(name));
        QStringList known = storing() + keepingNothing();
        known.sort();
        QCOMPARE(windows::names(), known);
        for (const QString& name : windows::names()) {
            const bool nothing = keepingNothing().contains(name);
            QVERIFY2((windows::keeps(name) == windows::Keeps::Nothing) == nothing, qPrintable(name));
            std::unique_ptr<Form> w(windows::create(name));
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->objectName(), name);
            QVERIFY2(w->keepsNothing() == nothing, qPrintable(name));
        }
    }

    // The animals ticked in the transfer between lots are what it posts:
    // ticked by a click on the box or by Space, Escape asks; "No" keeps the
    // window and the ticks, "Sí" closes it with nothing stored. The lot
    // chosen alone, or an animal ticked and unticked again, is nothing to
    // lose: Escape closes at once.
    void tickedAnimalsAsk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asks");
        QTest::newRow("a click") << "click" << true;
        QTest::newRow("Space") << "space" << true;
        QTest::newRow("ticked and unticked") << "click twice" << false;
        QTest::newRow("the lot alone") << "" << false;
    }
    void tickedAnimalsAsk()
    {
        QFETCH(QString, how);
        QFETCH(bool, asks);
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open("trnsferiranimales");
        QVERIFY(w);
        const QStringList before = contents(farm);
        auto* lot = w->findChild<QComboBox*>("Combo1");
        lot->setFocus();
        QTest::keyClick(lot, Qt::Key_Down);
        auto* animals = w->findChild<QListWidget*>("List1");
        QCOMPARE(animals->count(), 3);
        animals->setFocus();
        for (int times = how.endsWith(u"twice") ? 2 : how.isEmpty() ? 0 : 1; times > 0; --times) {
            if (how.startsWith(u"click")) {
                controls::clickTick(animals, 1);
            } else {
                animals->setCurrentRow(1);
                QTest::keyClick(animals, Qt::Key_Space);
            }
        }
        QCOMPARE(animals->item(1)->checkState(), asks ? Qt::Checked : Qt::Unchecked);
        QVERIFY(script.texts().isEmpty());
        if (!asks) {
            discarding::closesAtOnce(farm, w, before, script, how);
            return;
        }
        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(animals, Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(!w->ended() && w->isVisible());
        QCOMPARE(animals->item(1)->checkState(), Qt::Checked);
        escapeAnsweringYes(script);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w->ended());
        windows::unloadAll();
        w.reset();
        QCOMPARE(contents(farm), before);
    }

    // In every window that stores, each of its controls changed alone by
    // its keys: Escape, "Sí" closes the window, and nothing its handlers
    // would say as its controls are put back shows on the way out: the log
    // holds the question alone (none where the change was stored at once),
    // and the files what they held before Escape. The mating window also
    // on a farm whose boars are gone, where turning its choice back to a
    // boar finds none ("No hay verracos registrados").
    void closingSaysNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("change");  // to the farm, in actual.mdb
        for (const QString& n : storing())
            QTest::newRow(qPrintable(n)) << n << QString();
        QTest::newRow("C_intro_monta, no boar") << "C_intro_monta" << "DELETE FROM Verracos";
    }
    void closingSaysNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, change);
        FixtureFarm farm;
        recordFarm(farm);
        if (!change.isEmpty())
            farm.exec("actual.mdb", change);
        msg::Script script;
        const std::optional<QStringList> controls = discarding::controlsOf(name);
        if (!controls)
            QSKIP("the window has nothing to show on this farm");
        for (int i = 0; i < controls->size(); ++i) {
            const QString what = name + ", " + controls->at(i);
            std::unique_ptr<Form> w;
            discarding::openAndChange(name, *controls, i, w);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(!w->ended(), qPrintable(what));
            const QStringList before = contents(farm);
            script.clear();
            script.add(QVariant::fromValue(msg::Answer::Yes));
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == w.get() ? focus : w.get(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            const QStringList said = script.texts();
            QVERIFY2(said.isEmpty() || said == QStringList{kQuestion}, qPrintable(what + ": " + said.join(u'|')));
            QVERIFY2(w->ended(), qPrintable(what + ": " + said.join(u'|')));
            windows::unloadAll();
            w.reset();
            QCoreApplication::processEvents();
            QVERIFY2(script.texts() == said, qPrintable(what + ": " + script.texts().join(u'|')));
            QCOMPARE(contents(farm), before);
        }
    }

private:
    // The option changed by its keys, Escape answered "No", then "Sí"; the
    // files read after the window is gone.
    void changeAndAnswer(FixtureFarm& farm, std::unique_ptr<Form>& window, QWidget* option, msg::Script& script)
    {
        Form& w = *window;
        const QStringList before = contents(farm);
        QVERIFY(!before.isEmpty());
        const QString shown = shownBy(option);
        script.clear();
        changeByKeys(option);
        const QString changed = shownBy(option);
        if (changed == shown)
            QSKIP("the window took the change back");
        QVERIFY2(!w.ended(), qPrintable(script.texts().join(u'|')));
        QCOMPARE(w.keepsNothing(), keepingNothing().contains(w.objectName()));
        if (keepingNothing().contains(w.objectName())) {
            // A window that keeps nothing: the option only chose what it shows.
            discarding::closesAtOnce(farm, window, before, script, nameOf(option));
            return;
        }
        if (contents(farm) != before) {
            // Stored at once by the window: nothing is left to ask for.
            script.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(!script.texts().contains(kQuestion), qPrintable(nameOf(option)));
            return;
        }
        script.clear();
        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(script.texts().contains(kQuestion), qPrintable(nameOf(option) + ": " + script.texts().join(u'|')));
        QVERIFY(!w.ended() && w.isVisible());
        QCOMPARE(shownBy(option), changed);

        escapeAnsweringYes(script);
        QVERIFY2(script.texts().contains(kQuestion), qPrintable(script.texts().join(u'|')));
        QVERIFY(w.ended());
        QCOMPARE(shownBy(option), shown);
        windows::unloadAll();
        window.reset();
        QCoreApplication::processEvents();
        QCOMPARE(contents(farm), before);
    }

    static QString nameOf(const QWidget* c) { return c->objectName(); }

    // A value typed over in the window's box (its first when none is named),
    // Escape answered "No", then "Sí"; the files read after the window and
    // those kept loaded are unloaded.
    void typeThenAnswer(const QString& name, const QString& boxName, const QString& text)
    {
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        // A named box is one of the entry picked from the window's list.
        pickAnEntry(*w, !boxName.isEmpty());
        QLineEdit* box = boxName.isEmpty() ? firstTypingBox(*w) : w->findChild<QLineEdit*>(boxName);
        if (!box)
            QSKIP("the window takes no typing");
        QVERIFY2(box->isEnabled() && !box->isReadOnly(), qPrintable(boxName));
        const QStringList before = contents(farm);
        QVERIFY(!before.isEmpty());  // the files were read
        script.clear();
        box->setFocus();
        if (boxName.isEmpty())
            QTest::keyClick(box, Qt::Key_End);
        else
            box->selectAll();
        QTest::keyClicks(box, text);
        const QString typed = box->text();
        QCOMPARE(w->keepsNothing(), keepingNothing().contains(name));
        if (keepingNothing().contains(name)) {
            // A window that keeps nothing: what is typed only chooses what it shows.
            discarding::closesAtOnce(farm, w, before, script, box->objectName());
            return;
        }

        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (boxName.isEmpty() && !script.texts().contains(kQuestion))
            QSKIP("the window does not ask (its typing is stored as typed)");
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QCOMPARE(script.shown().last().defaultButton, msg::Answer::No);
        QVERIFY(!w->ended() && w->isVisible());
        QCOMPARE(box->text(), typed);

        escapeAnsweringYes(script);
        QVERIFY2(script.texts().contains(kQuestion), qPrintable(script.texts().join(u'|')));
        QVERIFY2(w->ended(), qPrintable(script.texts().join(u'|')));
        windows::unloadAll();
        w.reset();
        QCoreApplication::processEvents();
        QCOMPARE(contents(farm), before);
    }

private slots:
    // In every window with a grid that keeps a row's edits until the row is
    // left: a value typed into a cell and taken by Return stays shown through
    // Escape, which asks; "No" keeps it, "Sí" stores none of it.
    void gridKeepsWhatItShows_data() { siStoresNothing_data(); }
    void gridKeepsWhatItShows()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        everywindow::smallFarm(farm);
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        QModelIndex cell;
        BoundGrid* grid = typingGrid(*w, cell);
        if (!grid)
            QSKIP("no grid that takes typing");
        const QStringList before = contents(farm);
        QVERIFY(!before.isEmpty());  // the files were read
        script.clear();
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QTest::keyClicks(grid, QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        const QString shown = cell.data().toString();
        if (!grid->hasPending())
            QSKIP("the grid stored the cell at once");
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));

        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(!w->ended());
        QVERIFY(grid->hasPending());
        QCOMPARE(cell.data().toString(), shown);

        escapeAnsweringYes(script);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w->ended());
        windows::unloadAll();
        w.reset();
        QCoreApplication::processEvents();
        QCOMPARE(contents(farm), before);
    }
};

QTEST_MAIN(TstDiscard)
#include "tst_discard.moc"
