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
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "boundgrid.h"
#include "database.h"
#include "form.h"
#include "keyboard.h"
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

    // Marks made in a list that takes several are typing Escape asks about,
    // whatever the list's own edit keys; taken back, they are not.
    void marksInAListOfSeveral_data()
    {
        QTest::addColumn<int>("triggers");
        QTest::addColumn<int>("selection");
        QTest::newRow("no edit keys, several") << int(QAbstractItemView::NoEditTriggers)
                                               << int(QAbstractItemView::MultiSelection);
        QTest::newRow("a list's own edit keys, extended")
            << int(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed)
            << int(QAbstractItemView::ExtendedSelection);
    }
    void marksInAListOfSeveral()
    {
        msg::Script script;
        Form f;
        auto* layout = new QVBoxLayout(&f);
        auto* list = new QListWidget(&f);
        list->addItems({"4.1", "4.2", "4.3"});
        QFETCH(int, triggers);
        QFETCH(int, selection);
        list->setSelectionMode(QAbstractItemView::SelectionMode(selection));
        list->setEditTriggers(QAbstractItemView::EditTriggers(triggers));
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

        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
        QVERIFY(!list->item(1)->isSelected());
        script.clear();
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(script.texts().isEmpty());
        QVERIFY(!f.isVisible());
    }

    // A click on the grid's current cell followed at once by typing: every
    // key reaches the cell, the first one too (the view's own way waited a
    // double click's time before the edit and dropped the keys meanwhile).
    void typingRightAfterAClickOnTheCurrentCell()
    {
        msg::Script script;
        Window w(file_);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
        const QPoint cell = w.grid->visualRect(w.grid->model()->index(0, 1)).center();
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::keyClicks(QApplication::focusWidget(), "30");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(shown(*w.grid, 0, 1), QString("30"));
        QVERIFY(w.grid->commitPending());
        QCOMPARE(value("SELECT group_concat(Numero || '=' || Peso) FROM Pesos").toString(), QString("1=30.0,2=25.0"));
        QVERIFY(script.texts().isEmpty());
    }

    // A window too tall for its screen scrolls its content: it opens with
    // the focus in its first box, not on the area that scrolls, and Tab goes
    // through every box in order, those out of view included, each scrolled
    // into view as it is reached.
    void aScrolledWindowOpensOnItsFirstBoxAndTabReachesEveryBox()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(screens.size() > 1, "the tests' screens are not configured");
        QScreen* small = screens[1];
        Form f;
        f.setScreen(small);
        f.move(small->availableGeometry().topLeft() + QPoint(10, 40));
        auto* layout = new QVBoxLayout(&f);
        QList<QLineEdit*> boxes;
        for (int i = 0; i < 30; ++i) {
            auto* box = new QLineEdit(&f);
            box->setObjectName(QStringLiteral("box%1").arg(i));
            box->setMinimumHeight(40);
            layout->addWidget(box);
            boxes << box;
            if (i == 14) {
                // Room enough that the next box is wholly out of view from this one.
                auto* gap = new QWidget(&f);
                gap->setMinimumHeight(800);
                layout->addWidget(gap);
            }
        }
        layout->addWidget(new QPushButton(QStringLiteral("Salir"), &f));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCoreApplication::processEvents();
        QVERIFY(f.findChild<QScrollArea*>());
        QCOMPARE(QApplication::focusWidget(), boxes.first());
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QCOMPARE(boxes.first()->text(), QString("1"));
        for (int i = 1; i < boxes.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), boxes[i]);
            const QRect seen = boxes[i]->visibleRegion().boundingRect();
            QVERIFY2(seen.height() == boxes[i]->height(), qPrintable(boxes[i]->objectName()));
        }
        for (int i = boxes.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), boxes[i]);
            QVERIFY2(!boxes[i]->visibleRegion().isEmpty(), qPrintable(boxes[i]->objectName()));
        }
    }

    // The Tab order a window sets, other than its layout's, holds whether the
    // window fits its screen or scrolls its content on a smaller one.
    void aSetTabOrderHoldsOnEveryScreen()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(screens.size() > 1, "the tests' screens are not configured");
        for (QScreen* screen : {screens[0], screens[1]}) {
            Form f;
            f.setScreen(screen);
            f.move(screen->availableGeometry().topLeft() + QPoint(10, 40));
            auto* layout = new QVBoxLayout(&f);
            QList<QLineEdit*> boxes;
            for (int i = 0; i < 4; ++i) {
                auto* box = new QLineEdit(&f);
                box->setObjectName(QStringLiteral("box%1").arg(i));
                box->setMinimumHeight(140);
                layout->addWidget(box);
                boxes << box;
            }
            // The last box before the second.
            keys::order({boxes[0], boxes[3], boxes[1], boxes[2]});
            f.show();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QCoreApplication::processEvents();
            QCOMPARE(f.findChild<QScrollArea*>() != nullptr, screen != screens[0]);
            boxes[0]->setFocus();
            QStringList order;
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(order, QStringList({"box3", "box1", "box2"}));
        }
    }
};

QTEST_MAIN(TstKeyRules)
#include "tst_keyrules.moc"
