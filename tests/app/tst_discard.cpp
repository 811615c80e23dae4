// Escape's question ("Hay datos sin registrar. ¿Desea descartarlos?") in every
// window that asks it, read where the user's data lives, the files: "Sí"
// closes the window with nothing of what was typed stored, even where the
// window's "Salir" stores the entry it shows; "No" keeps the window open
// with the typing. A grid keeps what it shows through Escape until the
// window's own question is answered.
#include <QTest>

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "all_windows.h"
#include "boundgrid.h"
#include "database.h"
#include "everywindow.h"
#include "fixture.h"
#include "form.h"
#include "keyboard.h"
#include "messages.h"
#include "windows.h"

namespace {

const QString kQuestion = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");

// Every row of every table of every data file (the scratch file aside).
QStringList contents(const FixtureFarm& farm)
{
    QStringList out;
    everywindow::eachStoredTable(farm, out, [&out](QSqlDatabase& db, const QString& file, const QString& t) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quote(t)));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            out << file + "/" + t + ": " + cells.join(u'|');
        }
    });
    return out;
}

// The small farm, with an entry in each record window: an employee by
// name, an insemination product and a bank transaction.
void recordFarm(FixtureFarm& farm)
{
    everywindow::smallFarm(farm);
    farm.exec("actual.mdb", "UPDATE Empleados SET Nombre = 'Juan', Codigo = 1");
    farm.exec("actual.mdb", "INSERT INTO semen (Numero, descripcion, existencia, costo) VALUES (1, 'Duroc', 5, 20)");
    farm.exec("contab.mdb", "INSERT INTO banco (descripcion, transaccion, valor, saldo, fecha, Numero, Anombre) "
                            "VALUES ('Venta', 'consignacion', 100, 100, '2024-03-01', '12', 'Granja Sur')");
}

// The first box of the window the user can type into, in Tab order.
QLineEdit* firstTypingBox(Form& w)
{
    for (QWidget* s : keys::chain(&w)) {
        if (auto* e = qobject_cast<QLineEdit*>(s); e && !e->isReadOnly())
            return e;
        if (auto* c = qobject_cast<QComboBox*>(s); c && c->isEditable())
            return c->lineEdit();
    }
    return nullptr;
}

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

}  // namespace

class TstDiscard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    // In every window: a value typed over, Escape, "No": the window stays
    // with the typing; Escape again, "Sí": the window is gone and the files
    // hold what they held before the typing, the window's unloading
    // included. The question's default button is "No".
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

private:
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

        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (boxName.isEmpty() && !script.texts().contains(kQuestion))
            QSKIP("the window does not ask (its typing is stored as typed)");
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QCOMPARE(script.shown().last().defaultButton, msg::Answer::No);
        QVERIFY(!w->ended() && w->isVisible());
        QCOMPARE(box->text(), typed);

        script.clear();
        script.add(QVariant::fromValue(msg::Answer::Yes));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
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

        script.clear();
        script.add(QVariant::fromValue(msg::Answer::Yes));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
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
