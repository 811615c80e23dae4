// Escape where nothing can be lost: a window that keeps nothing (a report,
// a listing, a chart, a preview, a calculator, a chooser of what to remove)
// closes on Escape without "Hay datos sin registrar. ¿Desea descartarlos?"
// whatever of its controls the user changed, and a control that only
// chooses what a window works on (the lot or sow being fed) is no data.
// Every case reads the files: nothing was stored.
#include <QTest>

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "all_windows.h"
#include "discarding.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "menutable.h"
#include "messages.h"
#include "windows.h"

namespace {

using discarding::change;
using discarding::contents;
using discarding::kQuestion;
using discarding::recordFarm;

// Every window the menu bar and the toolbar open, and every registered one.
QStringList everyWindow()
{
    QStringList names = windows::names();
    for (const menus::Entry& e : menus::menuTree())
        if (!e.window.isEmpty())
            names << e.window;
    for (const menus::Button& b : menus::toolbar())
        if (!b.window.isEmpty())
            names << b.window;
    names.removeDuplicates();
    names.sort();
    return names;
}

}  // namespace

class TstNothingToLose : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    // Every window the menu opens and every registered one, each of its
    // controls changed alone in a freshly opened window: a window that
    // keeps nothing closes on Escape without the question and the files
    // are unchanged. (Windows that store what is typed ask: tst_discard.)
    void everyControlClosesAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : everyWindow())
            QTest::newRow(qPrintable(n)) << n;
    }
    void everyControlClosesAtOnce()
    {
        QFETCH(QString, name);
        QVERIFY2(windows::has(name), "opened by the menu but not registered");
        if (!discarding::keepingNothing().contains(name))
            QSKIP("the window stores what is changed in it");
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        const QStringList before = contents(farm);
        QVERIFY(!before.isEmpty());  // the files were read
        const std::optional<QStringList> controls = discarding::controlsOf(name);
        if (!controls)
            QSKIP("the window has nothing to show on this farm");
        for (int i = 0; i < controls->size(); ++i) {
            std::unique_ptr<Form> w;
            discarding::openAndChange(name, *controls, i, w);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(w->keepsNothing());
            discarding::closesAtOnce(farm, w, before, script, controls->at(i));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A choice of what to act on alone is no data: the lot or sow to feed,
    // the sow, boar (picked or its number typed) or lot to remove, the sow,
    // lot, animal or piglet a posting is about, the lot whose animals a sale
    // lists, the client or supplier and the invoice a payment is for, chosen
    // by keys; Escape closes the window at once, nothing stored. A feed
    // chosen, a quantity or date typed as well is data: Escape asks, "No"
    // keeps the window, "Sí" closes it with nothing stored.
    void choiceAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choosers");  // the lists that choose, in order
        QTest::addColumn<QString>("typed");     // typed into the first chooser, else Down
        QTest::addColumn<QString>("also");      // a control changed after the choice
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("farmChanges");  // "file|SQL" run on the farm first
        for (const char* n : {"BatAlim2", "c_alimentacionLechones", "c_registraralimentcerda"}) {
            const QString name = QString::fromLatin1(n);
            const QString lot = QStringLiteral("Combo8");
            QTest::addRow("%s, the animals alone", n) << name << lot << QString() << QString() << false << QStringList();
            QTest::addRow("%s, a feed", n) << name << lot << QString() << QStringLiteral("DBCombo1") << true << QStringList();
            QTest::addRow("%s, a quantity", n) << name << lot << QString() << QStringLiteral("Text1(1)") << true << QStringList();
            QTest::addRow("%s, a date", n) << name << lot << QString() << QStringLiteral("Text2") << true << QStringList();
        }
        QTest::newRow("sow removal") << "C_Elimina_Cerda" << "Combo1" << QString() << QString() << false << QStringList();
        QTest::newRow("boar removal, picked") << "C_desactiva_verraco" << "Combo1" << QString() << QString() << false << QStringList();
        QTest::newRow("boar removal, typed") << "C_desactiva_verraco" << "Combo1" << "3.7" << QString() << false << QStringList();
        QTest::newRow("lot removal") << "eliminalote" << "Combo1" << QString() << QString() << false << QStringList();
        QTest::newRow("litter drug, the sow typed")
            << "c_drogalechones" << "Combo1" << "20.2" << QString() << false << QStringList();
        // The postings on one sow, lot, animal or invoice: the choice of it
        // alone is no data; what the posting records is.
        const struct {
            const char* name;
            const char* choosers;
            const char* data;
            QStringList farm = {};
        } postings[] = {
            {"c_trasferiraparidera", "Combo1", "Text1"},   // the sow; the date
            {"c_transjaulas", "Combo1", ""},               // the sow (no free cage to choose here)
            {"trnsferiranimales", "Combo1", "Text1"},      // the lot; the date
            {"registroMuerteAnimal", "Combo1,Combo2", "Text1"},  // lot and animal; the date
            {"c_introparto", "Combo1", "Text1"},           // the sow; the farrowing's date
            {"C_intro_monta", "Combo1", "Text1"},          // the sow; the mating's date
            {"aplicarUnLoteGastos", "Combo1", "Text7"},    // the lot; the expense
            {"DrogaxAnimal", "Combo1,Combo2", "Text1"},    // lot and animal; the dose
            {"DrogaxLotes", "Combo1", "Text1"},            // the lot; the dose
            {"C_RegistraMuertesLechones", "Combo1,Combo2", "Text2"},  // sow and piglet; the cause
            {"c_transferirlechones", "Combo1,Combo2", "Combo4"},      // sow and piglet; the sow taking it
            {"c_registraravarios", "Combo1,Combo2", "Check2"},        // sow and piglet; a task done
            {"c_drogaUnLechon", "Combo1,Combo2", "Text1"},            // sow and piglet; the dose
            {"c_drogalechones", "Combo1", "Text1"},                   // the sow; the litter's dose
            {"cont_factura", "Combo2", "Text3"},                      // the lot; the average weight
            // The client or supplier and the invoice owed; the amount paid.
            {"cont_ingresapago", "Combo1,Combo2", "Text4",
             {"actual.mdb|UPDATE clientes SET saldo = 1500",
              "contab.mdb|INSERT INTO ctasxcobrar (numero, cliente, valor, saldo) VALUES (7, 'Granja Sur', 1500, 1500)"}},
            {"Cont_pagoFactura", "Combo1,Combo2", "Text4",
             {"contab.mdb|INSERT INTO ctasxpagar (numero, proveedor, valor, saldo) VALUES (7, 'Agro Sur', 116, 100)"}},
            // The sow; the weaning's date. Her litter is costed with her lot's.
            {"c_introdestete", "Combo1", "Text1",
             {"actual.mdb|UPDATE Cerdas SET Lote = '5', Animal = '3' WHERE Numero = '20.1'"}},
        };
        for (const auto& p : postings) {
            QTest::addRow("%s, what it acts on alone", p.name)
                << p.name << p.choosers << QString() << QString() << false << p.farm;
            if (*p.data)
                QTest::addRow("%s, and what it records", p.name) << p.name << p.choosers << QString()
                                                                 << QString::fromLatin1(p.data) << true
                                                                 << p.farm;
        }
    }
    void choiceAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, choosers);
        QFETCH(QString, typed);
        QFETCH(QString, also);
        QFETCH(bool, asks);
        QFETCH(QStringList, farmChanges);
        FixtureFarm farm;
        recordFarm(farm);
        for (const QString& c : farmChanges)
            farm.exec(c.section(u'|', 0, 0), c.section(u'|', 1));
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        QVERIFY(w);
        const QStringList before = contents(farm);
        for (const QString& chooserName : choosers.split(u',')) {
            auto* chooser = w->findChild<QComboBox*>(chooserName);
            QVERIFY2(chooser && chooser->count() > 0, qPrintable(chooserName));
            // A window that keeps nothing needs no mark; one that stores does.
            QVERIFY2(discarding::keepingNothing().contains(name) || discarding::choosing(*w, chooser),
                     qPrintable(chooserName));
            chooser->setFocus();
            if (typed.isEmpty()) {
                QTest::keyClick(chooser, chooser->currentIndex() + 1 < chooser->count() ? Qt::Key_Down : Qt::Key_Up);
                QVERIFY(chooser->currentIndex() >= 0);
            } else {
                QTest::keyClicks(chooser->lineEdit(), typed);
                QCOMPARE(chooser->currentText(), typed);
            }
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QVERIFY2(!w->ended(), qPrintable(script.texts().join(u'|')));
        if (!also.isEmpty()) {
            QWidget* other = w->findChild<QWidget*>(also);
            QVERIFY2(other && other->isEnabled(), qPrintable(also));
            change(other);
        }
        if (!asks) {
            discarding::closesAtOnce(farm, w, before, script, name);
            return;
        }
        script.clear();
        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(!w->ended() && w->isVisible());
        discarding::escapeAnsweringYes(script);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w->ended());
        windows::unloadAll();
        w.reset();
        QCOMPARE(contents(farm), before);
    }

    // Nothing of a row to lose: a posting's date, which the window proposes
    // (today), typed over while nothing the posting acts on is chosen and
    // nothing else entered; a box or check box of a record editor that shows
    // no record. Escape closes at once with nothing stored. Where the date
    // comes with a choice or a feed, or the editor shows a record, Escape
    // asks; "Sí" closes with nothing stored.
    void nothingOfARow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");    // a pick first ("pick Combo1")
        QTest::addColumn<QString>("control");  // then changed by its keys
        QTest::addColumn<QString>("typed");    // what a box gets typed over it; else changed by its keys
        QTest::addColumn<bool>("asks");
        const QString date = QStringLiteral("01/03/2024");
        QTest::newRow("piglet transfer, the date alone")
            << "c_transferirlechones" << "" << "Text1" << date << false;
        QTest::newRow("piglet transfer, the date and the sow")
            << "c_transferirlechones" << "pick Combo1" << "Text1" << date << true;
        QTest::newRow("animal transfer, the date alone") << "trnsferiranimales" << "" << "Text1" << date << false;
        QTest::newRow("lot feeding, the dates alone") << "BatAlim2" << "" << "Text2" << date << false;
        QTest::newRow("lot feeding, a date and a feed")
            << "BatAlim2" << "pick DBCombo1" << "Text2" << date << true;
        QTest::newRow("piglet deaths, the date alone")
            << "C_RegistraMuertesLechones" << "" << "Text1" << date << false;
        QTest::newRow("employees, active with no employee") << "EmpEdita" << "" << "chkFields(10)" << "" << false;
        QTest::newRow("employees, active with Juan shown")
            << "EmpEdita" << "pick Combo1" << "chkFields(10)" << "" << true;
        QTest::newRow("drugs, a name with no drug") << "EditDrogas" << "" << "txtFields(1)" << "" << false;
        QTest::newRow("drugs, a name with a drug shown")
            << "EditDrogas" << "pick Combo1" << "txtFields(1)" << "" << true;
    }
    void nothingOfARow()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(bool, asks);
        FixtureFarm farm;
        recordFarm(farm);
        farm.exec("actual.mdb", "UPDATE Empleados SET Activo = 1");
        msg::Script script;
        std::unique_ptr<Form> w = everywindow::open(name);
        QVERIFY(w);
        const QStringList before = contents(farm);
        const QString what = first.section(u' ', 1);
        if (first.startsWith(u"pick")) {
            auto* list = w->findChild<QComboBox*>(what);
            QVERIFY2(list && list->count() > 0, qPrintable(what));
            list->setFocus();
            QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(list->currentIndex() >= 0);
        }
        QCoreApplication::processEvents();
        QWidget* c = w->findChild<QWidget*>(control);
        QVERIFY2(c && c->isEnabled(), qPrintable(control));
        if (typed.isEmpty()) {
            change(c);
        } else {
            auto* box = qobject_cast<QLineEdit*>(c);
            QVERIFY(box);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
        }
        QCoreApplication::processEvents();
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));
        QVERIFY(!w->ended());
        if (!asks) {
            discarding::closesAtOnce(farm, w, before, script, control);
            return;
        }
        discarding::escapeAnsweringYes(script);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(w->ended());
        windows::unloadAll();
        w.reset();
        QCOMPARE(contents(farm), before);
    }

    // As the user meets it: Reportes › Contabilidad › Cuentas por cobrar,
    // Down in "Tipo de reporte" ("Pagadas"), Escape: the window closes
    // without a question and the menu's opening returns.
    void receivablesFromTheMenu()
    {
        FixtureFarm farm;
        recordFarm(farm);
        msg::Script script;
        const QStringList before = contents(farm);
        const menus::Entry* entry = nullptr;
        QStringList path;
        for (const menus::Entry& e : menus::menuTree()) {
            path.resize(e.level);
            path << QString(e.caption).remove(u'&');
            if (path == QStringList{"Reportes", "Contabilidad", "Cuentas por cobrar"})
                entry = &e;
        }
        QVERIFY(entry);
        QString chosen;
        bool askedOrStayed = true;
        QTimer work;
        QObject::connect(&work, &QTimer::timeout, [&] {
            auto* w = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!w || w->objectName() != entry->window || !chosen.isEmpty())
                return;
            auto* kind = w->findChild<QComboBox*>("Combo1");
            if (!kind || kind->count() == 0)
                return;  // not yet activated
            work.stop();
            kind->setFocus();
            QTest::keyClick(kind, Qt::Key_Down);
            chosen = kind->currentText();
            script.clear();
            QTest::keyClick(kind, Qt::Key_Escape);
            askedOrStayed = script.texts().contains(kQuestion) || !w->ended();
            if (w->isVisible())
                w->hide();  // the test ends it when Escape did not
        });
        work.start(20);
        menus::open(entry->how, entry->window, nullptr);
        QCOMPARE(chosen, QStringLiteral("Pagadas"));
        QVERIFY2(!askedOrStayed, qPrintable(script.texts().join(u'|')));
        windows::unloadAll();
        QCOMPARE(contents(farm), before);
    }
};

QTEST_MAIN(TstNothingToLose)
#include "tst_nothingtolose.moc"
