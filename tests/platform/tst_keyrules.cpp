// The keyboard in a window's grid, drop-down and list: Tab and Shift+Tab
// across the rows of a grid whose first column the program fills, a key
// typed on such a cell, the row being added, Return in an editable
// drop-down's own box, marks in a list that takes several, and a number
// typed with blanks around it.
#include <QTest>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "boundgrid.h"
#include "database.h"
#include "form.h"
#include "messages.h"

namespace {

const QString kQuestion = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");

// A window: a box, a grid on the animals' weights whose number the program
// fills, a button.
struct Window {
    Form form;
    QLineEdit* before = nullptr;
    BoundGrid* grid = nullptr;
    QPushButton* after = nullptr;

    explicit Window(const QString& file)
    {
        auto* layout = new QVBoxLayout(&form);
        before = new QLineEdit(&form);
        before->setObjectName(QStringLiteral("before"));
        layout->addWidget(before);
        grid = new BoundGrid(&form);
        grid->bind(file, QStringLiteral("Pesos"),
                   {{QStringLiteral("Numero"), QStringLiteral("Número"), BoundGrid::Kind::Text, {}, true},
                    {QStringLiteral("Peso"), QStringLiteral("Peso"), BoundGrid::Kind::Number},
                    {QStringLiteral("Fecha"), QStringLiteral("Fecha"), BoundGrid::Kind::Date}});
        layout->addWidget(grid);
        after = new QPushButton(QStringLiteral("Aceptar"), &form);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(after);
        form.resize(500, 400);
        form.show();
        QCoreApplication::processEvents();
    }
};

QString at(const BoundGrid& g)
{
    if (QApplication::focusWidget() != &g && !g.isAncestorOf(QApplication::focusWidget()))
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("<none>");
    return QStringLiteral("%1,%2").arg(g.currentIndex().row()).arg(g.currentIndex().column());
}

QString shown(const BoundGrid& g, int row, int col) { return g.model()->index(row, col).data().toString(); }

}  // namespace

class TstKeyRules : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;

    QVariant value(const QString& sql)
    {
        db::Connection c(file_);
        return c.value(sql);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        file_ = dir_->filePath(QStringLiteral("lote.mdb"));
        db::Connection c(file_, db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE Pesos (Numero TEXT, Peso DOUBLE, Fecha DATE)"));
        c.write(QStringLiteral("INSERT INTO Pesos VALUES ('1', 20, '2024-03-01')"));
        c.write(QStringLiteral("INSERT INTO Pesos VALUES ('2', 25, '2024-03-01')"));
    }
    void cleanup() { dir_.reset(); }

    // Tab goes from cell to cell that takes typing, to the next row passing
    // by its number, onto the empty last line (whose number is typed), and
    // out after its last cell;
    // Shift+Tab goes back the same way and out before the first.
    void tabAcrossRowsPassesByTheFixedColumn()
    {
        Window w(file_);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
        QStringList ahead{at(*w.grid)};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ahead << at(*w.grid);
        }
        QCOMPARE(ahead.join(u' '), QString("0,1 0,2 1,1 1,2 2,0 2,1 2,2 after"));

        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(2, 2));
        QStringList back{at(*w.grid)};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back << at(*w.grid);
        }
        QCOMPARE(back.join(u' '), QString("2,2 2,1 2,0 1,2 1,1 0,2 0,1 before"));
        QCOMPARE(value("SELECT group_concat(Numero || '=' || Peso) FROM Pesos").toString(), QString("1=20.0,2=25.0"));
    }

    // A key typed on a cell of the fixed column types into the row's first
    // cell that takes typing: the number stays, the weight takes the key.
    void aKeyOnAFixedCellTypesIntoTheRow()
    {
        msg::Script script;
        Window w(file_);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(1, 0));
        QTest::keyClick(w.grid, Qt::Key_3);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && w.grid->isAncestorOf(editor));
        QCOMPARE(editor->text(), QString("3"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell's edit ends
        QVERIFY(w.grid->commitPending());
        QCOMPARE(value("SELECT group_concat(Numero || '=' || Peso) FROM Pesos").toString(), QString("1=20.0,2=3.0"));
        QVERIFY(script.texts().isEmpty());
    }

    // The row being added takes its number, typed on the empty last line
    // and stored with the row; once stored, its number is typed over no more.
    void theAddedRowTakesItsNumber()
    {
        msg::Script script;
        Window w(file_);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(2, 0));
        QTest::keyClick(w.grid, Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(at(*w.grid), QString("2,1"));
        QTest::keyClicks(QApplication::focusWidget(), "30");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell's edit ends
        QVERIFY(w.grid->commitPending());
        QCOMPARE(value("SELECT group_concat(Numero || '=' || Peso) FROM Pesos").toString(),
                 QString("1=20.0,2=25.0,7=30.0"));
        QVERIFY(!(w.grid->model()->flags(w.grid->model()->index(2, 0)) & Qt::ItemIsEditable));
        QCOMPARE(shown(*w.grid, 2, 0), QString("7"));
        QVERIFY(script.texts().isEmpty());
    }

    // A number typed with blanks around it is that number, stored and shown.
    void aNumberWithBlanksAroundIt()
    {
        msg::Script script;
        Window w(file_);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
        QTest::keyClick(w.grid, Qt::Key_Space);  // opens the cell's edit with a blank
        QTest::keyClicks(QApplication::focusWidget(), " 12 ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell's edit ends
        QVERIFY(w.grid->commitPending());
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(value("SELECT typeof(Peso) || ':' || Peso FROM Pesos WHERE Numero = '1'").toString(),
                 QString("real:12.0"));
        QCOMPARE(shown(*w.grid, 0, 1), QString("12"));
    }

    // Return in an editable drop-down's own box moves on to the next box and
    // leaves the drop-down as typed: nothing added to its entries.
    void returnInAnEditableDropDownsBox()
    {
        Form f;
        auto* layout = new QVBoxLayout(&f);
        auto* combo = new QComboBox(&f);
        combo->setEditable(true);
        combo->addItems({"Granja Sur", "Granja Norte"});
        layout->addWidget(combo);
        auto* next = new QLineEdit(&f);
        layout->addWidget(next);
        layout->addWidget(new QPushButton(QStringLiteral("Aceptar"), &f));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        combo->lineEdit()->setFocus();
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), "Granja Este");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QString("Granja Este"));
    }

    // Marks made in a list that takes several are typing Escape asks about;
    // taken back, they are not.
    void marksInAListOfSeveral()
    {
        msg::Script script;
        Form f;
        auto* layout = new QVBoxLayout(&f);
        auto* list = new QListWidget(&f);
        list->addItems({"4.1", "4.2", "4.3"});
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(list);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCoreApplication::processEvents();
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QVERIFY(list->item(1)->isSelected());
        script.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{kQuestion});
        QVERIFY(f.isVisible());

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QVERIFY(!list->item(1)->isSelected());
        script.clear();
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(script.texts().isEmpty());
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TstKeyRules)
#include "tst_keyrules.moc"
