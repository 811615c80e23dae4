// Every registered window worked with the keyboard alone, on a small farm:
// Tab reaches each control the user can work, once, and nothing else; Tab
// and Shift+Tab go round the window the same way, out of every grid; no box
// keeps a Tab; no button takes Return for the window; the windows whose
// order is fixed keep it.
#include <QTest>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "database.h"
#include "all_windows.h"
#include "everywindow.h"
#include "controls.h"
#include "escogefecha.h"
#include "fixture.h"
#include "form.h"
#include "handover.h"
#include "keyboard.h"
#include "messages.h"
#include "windows.h"

namespace {

// The control a focus stands for: the grid, list or calendar that holds it.
QWidget* holderOf(QWidget* w)
{
    QWidget* stop = w;
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QCalendarWidget*>(p))
            stop = p;
    return stop;
}

QWidget* focusStop() { return holderOf(QApplication::focusWidget()); }

bool readOnlyBox(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly();
    return false;
}

bool onScreen(const QWidget* w)
{
    const QWidget* win = w->window();
    return w->isVisible() && QRect(w->mapTo(win, QPoint(0, 0)), w->size()).intersects(win->rect());
}

// An option that another stands for in the Tab order: one not chosen when
// one is, else any but the first; the arrow keys move between them.
bool uncheckedOption(const QWidget* w)
{
    auto* o = qobject_cast<const QRadioButton*>(w);
    if (!o || !o->autoExclusive() || o->isChecked())
        return false;
    const auto group = o->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (const QRadioButton* other : group)
        if (other->autoExclusive() && other->isChecked())
            return true;
    return group.first() != o;
}

QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("<none>"); }

// Every control of the window a user works with the keyboard: boxes that
// take typing, lists, grids, ticks, options and buttons that take the focus.
QList<QWidget*> workable(Form& w)
{
    QList<QWidget*> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (c->window() != &w || holderOf(c) != c || !onScreen(c) || !c->isEnabled())
            continue;
        if (uncheckedOption(c) || (!qobject_cast<QRadioButton*>(c) && !(c->focusPolicy() & Qt::TabFocus)))
            continue;
        const bool box = (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                          qobject_cast<QTextEdit*>(c)) &&
                         !readOnlyBox(c);
        if (box || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
            qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractSpinBox*>(c))
            out << c;
    }
    return out;
}

struct Walk {
    QList<QWidget*> stops;
    bool round = false;  // came back to where it started
    QString fault;
};

// Presses Tab (or Shift+Tab) until the focus is back where it started,
// noting each control it stops on; a grid keeps several presses.
Walk walk(bool forward, int presses = 300)
{
    Walk out;
    QWidget* first = focusStop();
    out.stops << first;
    for (int i = 0; i < presses; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            out.fault = QStringLiteral("the focus left the window");
            return out;
        }
        if (forward)
            QTest::keyClick(at, Qt::Key_Tab);
        else
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* now = focusStop();
        // A lone stop that is no grid is round at once.
        if (now == first && (out.stops.size() > 1 || !qobject_cast<QAbstractItemView*>(first))) {
            out.round = true;
            return out;
        }
        if (now == out.stops.last())
            continue;
        if (out.stops.contains(now)) {
            out.fault = QStringLiteral("%1 reached twice").arg(nameOf(now));
            return out;
        }
        out.stops << now;
    }
    out.fault = QStringLiteral("the focus never came back to %1").arg(nameOf(first));
    return out;
}

QStringList names(const QList<QWidget*>& ws)
{
    QStringList n;
    for (QWidget* w : ws)
        n << nameOf(w);
    return n;
}

// Every data file's bytes, by name (the scratch file aside): equal before
// and after when nothing was written.
QMap<QString, QByteArray> farmBytes(const FixtureFarm& farm)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(farm.dataDir(), {"*.mdb"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().compare("temp.mdb", Qt::CaseInsensitive) == 0)
            continue;
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            out.insert(f, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return out;
}

// What a window works on: the entries chosen in its lists and the labels
// it shows (the drug on show among them).
QStringList chosen(Form& w)
{
    QStringList out;
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->window() == &w)
            out << c->objectName() + "=" + c->currentText();
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->window() == &w && l->objectName().startsWith("dat"))
            out << l->objectName() + "=" + l->text();
    return out;
}

// What the farm's files hold that a new or removed record changes: the
// number of rows of every table of every file (the scratch file aside), and
// every counter of new codes (the rows of Ultimo).
QStringList storedCounts(const FixtureFarm& farm)
{
    QStringList out;
    everywindow::eachStoredTable(farm, out, [&out](QSqlDatabase& db, const QString& file, const QString& t) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(db::quote(t)));
        q.next();
        out << QFileInfo(file).fileName() + "/" + t + ": " + q.value(0).toString();
        if (t.compare("Ultimo", Qt::CaseInsensitive) != 0)
            return;
        QSqlQuery last(db);
        last.exec(QStringLiteral("SELECT * FROM %1").arg(db::quote(t)));
        while (last.next()) {
            QStringList values;
            for (int c = 0; c < last.record().count(); ++c)
                values << last.value(c).toString();
            out << t + ": " + values.join(u',');
        }
    });
    return out;
}

// Whether the control is a button that starts or removes a record.
bool recordButton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) && w->property(keys::kRecordButton).toBool();
}
}  // namespace

using everywindow::firstTypingBox;
using everywindow::open;
using everywindow::smallFarm;

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    void everyWindowByTab_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : windows::names())
            QTest::newRow(qPrintable(n)) << n;
    }
    void everyWindowByTab()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");

        // It opens on a field when it has one.
        QWidget* start = focusStop();
        QVERIFY2(start && start->window() == w.get(), "no control has the focus");
        QVERIFY2(!readOnlyBox(start) && onScreen(start), qPrintable("opens on " + nameOf(start)));
        const QList<QWidget*> openingControls = workable(*w);
        const bool anyField = std::any_of(openingControls.begin(), openingControls.end(), [](QWidget* c) {
            return !qobject_cast<QPushButton*>(c) && !qobject_cast<QToolButton*>(c);
        });
        if (anyField)
            QVERIFY2(!qobject_cast<QPushButton*>(start), qPrintable("opens on " + nameOf(start)));

        const Walk ahead = walk(true);
        QVERIFY2(ahead.fault.isEmpty(), qPrintable(ahead.fault + ": " + names(ahead.stops).join(u' ')));

        // Each stop is a control the user can work, and each such control is a
        // stop (an option chosen by the window on the way stands for its group).
        const QList<QWidget*> controls = workable(*w);
        for (QWidget* s : ahead.stops) {
            const QString what = nameOf(s);
            QVERIFY2(!qobject_cast<QLabel*>(s), qPrintable(what + " is a label"));
            QVERIFY2(!qobject_cast<QGraphicsView*>(s), qPrintable(what + " is a chart"));
            QVERIFY2(!readOnlyBox(s), qPrintable(what + " is read-only"));
            QVERIFY2(onScreen(s), qPrintable(what + " is hidden or off the window"));
            QVERIFY2(s->isEnabled(), qPrintable(what + " is disabled"));
        }
        for (QWidget* c : controls)
            QVERIFY2(ahead.stops.contains(c), qPrintable(nameOf(c) + " is never reached: " +
                                                         names(ahead.stops).join(u' ')));

        // Shift+Tab goes round the other way, through the same stops.
        const Walk back = walk(false);
        QVERIFY2(back.fault.isEmpty(), qPrintable(back.fault));
        QList<QWidget*> reversed{ahead.stops.first()};
        for (qsizetype i = ahead.stops.size() - 1; i > 0; --i)
            reversed << ahead.stops.at(i);
        QCOMPARE(names(back.stops), names(reversed));

        // No box keeps a Tab: it moves on and the text has none.
        for (QWidget* s : ahead.stops) {
            if (!qobject_cast<QPlainTextEdit*>(s) && !qobject_cast<QTextEdit*>(s))
                continue;
            s->setFocus(Qt::TabFocusReason);
            QTest::keyClick(s, Qt::Key_Tab);
            QVERIFY2(focusStop() != s, qPrintable(nameOf(s) + " keeps the focus on Tab"));
            const QString text = qobject_cast<QPlainTextEdit*>(s) ? static_cast<QPlainTextEdit*>(s)->toPlainText()
                                                                 : static_cast<QTextEdit*>(s)->toPlainText();
            QVERIFY2(!text.contains(u'\t'), qPrintable(nameOf(s) + " took a Tab"));
        }

        // Return in a box or a list opens no window and closes none.
        QStringList opened;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m != w.get() && m->isVisible()) {
                opened << m->objectName();
                m->hide();
            }
        });
        watch.start(10);
        for (QWidget* s : ahead.stops) {
            if (!qobject_cast<QLineEdit*>(s) && !qobject_cast<QComboBox*>(s))
                continue;
            s->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QVERIFY2(opened.isEmpty(), qPrintable(nameOf(s) + " opened " + opened.join(u',')));
            QVERIFY2(!w->ended() && w->isVisible(), qPrintable("Return in " + nameOf(s) + " closed the window"));
        }
        watch.stop();

        // No button presses itself on Return from elsewhere: only the About
        // window has a default button.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->window() == w.get() && name != QLatin1String("SINFO"))
                QVERIFY2(!b->isDefault(), qPrintable(nameOf(b) + " is the window's default button"));
        w->hide();
    }

    // A window of any make: boxes hidden, off the window, disabled or
    // read-only are passed over, as is a label.
    void onlyWorkableControlsAreStops()
    {
        Form w;
        auto* layout = new QVBoxLayout(&w);
        auto add = [&](const char* name) {
            auto* box = new QLineEdit(&w);
            box->setObjectName(QString::fromLatin1(name));
            layout->addWidget(box);
            return box;
        };
        add("first");
        add("hidden")->hide();
        add("disabled")->setEnabled(false);
        add("readOnly")->setReadOnly(true);
        auto* label = new QLabel(QStringLiteral("Etiqueta"), &w);
        label->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(label);
        add("last");
        auto* away = new QLineEdit(&w);
        away->setObjectName(QStringLiteral("away"));
        away->setGeometry(-1000, -1000, 10, 10);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(nameOf(focusStop()), QString("first"));
        const Walk ahead = walk(true);
        QVERIFY2(ahead.fault.isEmpty(), qPrintable(ahead.fault));
        QCOMPARE(names(ahead.stops).join(u' '), QString("first last"));
    }

    // The windows whose order is laid down keep it (an option group is one
    // stop, its chosen option).
    void fixedOrders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pick");  // a list whose first entry is picked first
        QTest::addColumn<QStringList>("order");
        QTest::newRow("sow card") << "C_Registro_Cerda" << ""
                                  << QStringList{"Text8", "Combo1", "Combo2", "Text4", "Combo3", "Text1", "Text2",
                                                 "Text3", "Text5", "Text6", "Text7", "Command2", "Command1"};
        QTest::newRow("boar card") << "C_Registrar_Verraco" << ""
                                   << QStringList{"Combo1", "Combo2", "Text8", "Text1", "Text3", "Text2", "Command2",
                                                  "Command1"};
        QTest::newRow("mating") << "C_intro_monta" << ""
                                << QStringList{"Combo1", "Option1", "Option2", "Combo2", "Text1", "Command2", "command1"};
        QTest::newRow("clients") << "cont_editaclientes" << "Combo1"
                                 << QStringList{"Combo1", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text1",
                                                "Text9", "Text2", "Command3", "Command2", "Command4", "Command1"};
        QTest::newRow("suppliers") << "cont_modificaproveedores" << "Combo1"
                                   << QStringList{"Combo1", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
                                                  "Text1", "Text9", "Text2", "Command3", "Command2", "Command4",
                                                  "Command1"};
        QTest::newRow("animals numbered") << "AutoNombres" << ""
                                          << QStringList{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                                         "Command1", "Command2"};
        QTest::newRow("animals by hand: the grid first") << "NombresCerdos" << ""
                                                         << QStringList{"DBGrid1", "Command1", "Command2", "Command3"};
        QTest::newRow("weighing: the grid first") << "IntroPesos" << ""
                                                  << QStringList{"DBGrid1", "Command1", "Command2", "Text1"};
        QTest::newRow("new lot") << "InicializaLote" << ""
                                 << QStringList{"Text2", "Text3(88)", "Text3(89)", "Text3(91)", "Text3(92)",
                                                "Text3(93)", "Text3(94)", "Text7(95)", "Check1(97)", "Text4(98)",
                                                "Check2(99)", "Text5(100)", "Text6(96)", "Option3", "Command2",
                                                "Command3"};
        QTest::newRow("sales invoice: price before Agregar")
            << "cont_factura" << ""
            << QStringList{"Text1", "Combo1", "Check4", "Check3", "Combo2", "Check1", "Option1", "Option2", "Option3", "Text3", "Check2",
                           "Text2", "Command2", "DBGrid1", "Command8", "Command3", "Command5", "Command7", "Command6",
                           "Command1"};
        QTest::newRow("transfer: both lists before the buttons")
            << "trnsferiranimales" << ""
            << QStringList{"Text1", "Combo1", "List1", "Combo2", "List2", "Command2", "Command1"};
        QTest::newRow("drug to an animal: the drug before the buttons")
            << "DrogaxAnimal" << ""
            << QStringList{"Combo1", "Combo2", "Text3", "Text1", "Check1", "Text2", "first", "previous", "next",
                           "last", "Command1", "Command2"};
        QTest::newRow("bank statement: the list before the buttons")
            << "b_estadocuenta" << ""
            << QStringList{"Text1", "Text2", "Combo1", "DBGrid1", "Command4", "Command5", "Command1"};
        QTest::newRow("nutrient balance: the feed ticks before the buttons")
            << "BalanceNutri" << ""
            << QStringList{"Text1", "Text2", "Check1", "Check2", "Check3(0)", "Check3(1)", "Check3(2)", "Check3(3)",
                           "Check3(4)", "Check3(5)", "Check3(6)", "Command3", "Command2", "Command1"};
    }
    void fixedOrders()
    {
        QFETCH(QString, name);
        QFETCH(QString, pick);
        QFETCH(QStringList, order);
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name);
        QVERIFY2(w, "the window shows nothing on this farm");
        if (!pick.isEmpty()) {
            controls::pick(*w, 0, pick);
            QCoreApplication::processEvents();
            child<QWidget>(*w, order.first())->setFocus();
        }
        // The walk starts from the first control of the order.
        QVERIFY2(focusStop() == child<QWidget>(*w, order.first()), qPrintable("opens on " + nameOf(focusStop())));
        const Walk ahead = walk(true);
        QVERIFY2(ahead.fault.isEmpty(), qPrintable(ahead.fault));
        QStringList expected;
        for (const QString& n : order)
            if (!uncheckedOption(child<QWidget>(*w, n)) && child<QWidget>(*w, n)->isEnabled())
                expected << n;
        QCOMPARE(names(ahead.stops).join(u' '), expected.join(u' '));
    }

    // Tab out of a cell being edited keeps what was typed; Ctrl+Tab leaves a
    // grid from any cell, Ctrl+Shift+Tab back out of it.
    void gridsLetTabOut()
    {
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open("IntroPesos");
        QVERIFY(w);
        auto* grid = child<QAbstractItemView>(*w, "DBGrid1");
        QCOMPARE(focusStop(), grid);

        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(nameOf(focusStop()), QString("Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focusStop(), grid);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(nameOf(focusStop()), QString("Text1"));

        // The last animal's weight, typed and left by Tab.
        const QModelIndex last = grid->model()->index(2, 1);
        grid->setFocus();
        grid->setCurrentIndex(last);
        grid->edit(last);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText("33");
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(nameOf(focusStop()), QString("Command1"));
        QCOMPARE(last.data().toString(), QString("33"));
    }

    // Return presses the focused button, in every kind of window.
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::newRow("new lot, Cancelar") << "InicializaLote" << "Command3";
        QTest::newRow("weighing, Cancelar") << "IntroPesos" << "Command2";
        QTest::newRow("drug, Cancelar") << "DrogaxAnimal" << "Command2";
        QTest::newRow("sow card, Cancelar") << "C_Registro_Cerda" << "Command1";
        QTest::newRow("purchase, Salir") << "c_ingresacompra" << "Command1";
        QTest::newRow("payment, Cancelar") << "cont_ingresapago" << "Command1";
        QTest::newRow("lot list, Salir") << "LotesDispo" << "Command1";
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, name);
        QFETCH(QString, button);
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name);
        QVERIFY(w);
        auto* b = child<QPushButton>(*w, button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(w->ended());
    }

    // In a purchase window Return in a box moves on as Tab does, passing by
    // the lines' list and the buttons that add or remove a line, and opens
    // nothing; on the "..." button it opens the
    // supplier editor.
    void returnInPurchaseBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("supplies") << "c_ingresacompra";
        QTest::newRow("animals") << "cont_comprarcerdos";
    }
    void returnInPurchaseBoxes()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name);
        QVERIFY(w);
        QStringList opened;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m != w.get() && m->isVisible()) {
                opened << m->objectName();
                m->hide();
            }
        });
        watch.start(10);
        const Walk ahead = walk(true);
        QVERIFY(ahead.fault.isEmpty());
        for (qsizetype i = 0; i < ahead.stops.size(); ++i) {
            QWidget* s = ahead.stops.at(i);
            if (!qobject_cast<QLineEdit*>(s) && !qobject_cast<QComboBox*>(s))
                continue;
            s->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(30);
            QVERIFY2(opened.isEmpty(), qPrintable(nameOf(s) + " opened " + opened.join(u',')));
            QVERIFY(!w->ended());
            // On to the next stop, passing by the lists (a read-only grid)
            // and the buttons that remove a line.
            qsizetype next = (i + 1) % ahead.stops.size();
            while ((qobject_cast<QAbstractItemView*>(ahead.stops.at(next)) &&
                    static_cast<QAbstractItemView*>(ahead.stops.at(next))->editTriggers() ==
                        QAbstractItemView::NoEditTriggers) ||
                   recordButton(ahead.stops.at(next)))
                next = (next + 1) % ahead.stops.size();
            QCOMPARE(focusStop(), ahead.stops.at(next));
        }
        auto* more = child<QPushButton>(*w, "Command10");
        more->setFocus();
        QTest::keyClick(more, Qt::Key_Return);
        QTRY_COMPARE(opened, QStringList{"cont_modificaproveedores"});
    }

    // Escape with typed weights asks; No keeps them, Yes leaves as Cancelar.
    void escapeAsksBeforeLosingWeights()
    {
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script({QVariant::fromValue(msg::Answer::No), QVariant::fromValue(msg::Answer::Yes)});
        auto w = open("IntroPesos");
        QVERIFY(w);
        auto* grid = child<QAbstractItemView>(*w, "DBGrid1");
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "25", Qt::EditRole));
        grid->setCurrentIndex(grid->model()->index(1, 1));  // stores the first row
        QCoreApplication::processEvents();
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{"Hay datos sin registrar. ¿Desea descartarlos?"});
        QVERIFY(!w->ended());
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QString("25"));
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(script.texts().size(), 2);
        QVERIFY(w->ended());
    }

    // With nothing typed, Escape does what the window's Cancelar or Salir
    // does, without a question; in the drug, mating, farrowing, weaning and
    // payment windows as in the others.
    void escapeIsCancelar_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"IntroPesos", "InicializaLote", "DrogaxAnimal", "DrogaxLotes", "C_intro_monta",
                              "c_introparto", "c_introdestete", "cont_ingresapago", "Cont_pagoFactura", "BatAlim2",
                              "cont_factura", "c_ingresacompra", "trnsferiranimales", "registroMuerteAnimal"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void escapeIsCancelar()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name);
        QVERIFY(w);
        script.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w->ended());
        QVERIFY(!w->isVisible());
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));
    }

    // Return pressed again and again from any box of a drug window moves
    // through the boxes to the buttons, never onto the drug's navigator: the
    // drug, lot and animal chosen stay, and nothing is posted.
    void returnNeverChangesTheChoice_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"DrogaxAnimal", "DrogaxLotes", "c_drogalechones", "c_drogaUnLechon"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void returnNeverChangesTheChoice()
    {
        QFETCH(QString, name);
        FixtureFarm farm;
        smallFarm(farm);
        QList<QVariant> no;
        for (int i = 0; i < 400; ++i)
            no << QVariant::fromValue(msg::Answer::No);
        msg::Script script(no);
        auto w = open(name);
        QVERIFY(w);
        // The second drug of the catalogue is the one chosen.
        w->findChild<QToolButton*>("last")->click();
        QCOMPARE(child<QLabel>(*w, "datNombre")->text().trimmed(), QString("Vacuna"));
        const QStringList choice = chosen(*w);
        const auto bytes = farmBytes(farm);
        const Walk ahead = walk(true);
        QVERIFY(ahead.fault.isEmpty());
        int boxes = 0;
        for (QWidget* s : ahead.stops) {
            if (!qobject_cast<QLineEdit*>(s) && !qobject_cast<QComboBox*>(s))
                continue;
            ++boxes;
            s->setFocus();
            for (int i = 0; i < 20; ++i) {
                QWidget* at = QApplication::focusWidget();
                QVERIFY2(at && at->window() == w.get(), "the focus left the window");
                QVERIFY2(!at->parentWidget() || at->parentWidget()->objectName() != "Data2",
                         qPrintable("Return from " + nameOf(s) + " reached the navigator's " + nameOf(at)));
                QTest::keyClick(at, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            QCOMPARE(chosen(*w), choice);
            QVERIFY(!w->ended());
        }
        QVERIFY(boxes >= 2);
        QCOMPARE(farmBytes(farm), bytes);
    }


    // Return pressed again and again from every box of a window that keeps
    // records, with nothing picked and with its first entry picked, walks
    // by "Nuevo" and "Borrar": no row is added nor removed in any file, and
    // no code is used up.
    void returnStartsAndRemovesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picked");
        for (const char* n : {"Edición_Alimentos", "EmpEdita", "InvFisico", "EditDrogas", "c_modificasemen",
                              "cont_editaclientes", "cont_modificaproveedores", "Form1"})
            for (bool picked : {false, true})
                QTest::addRow("%s, %s", n, picked ? "an entry picked" : "as opened") << QString::fromUtf8(n) << picked;
    }
    void returnStartsAndRemovesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, picked);
        FixtureFarm farm;
        smallFarm(farm);
        QList<QVariant> no;
        for (int i = 0; i < 2000; ++i)
            no << QVariant::fromValue(msg::Answer::No);
        msg::Script script(no);
        const QStringList before = storedCounts(farm);
        const auto opened = [&]() -> std::unique_ptr<Form> {
            auto w = open(name);
            if (w && picked)
                if (auto* list = w->findChild<QComboBox*>("Combo1"); list && list->isEnabled() && list->count() > 0) {
                    list->setCurrentIndex(0);
                    emit list->activated(0);
                    QCoreApplication::processEvents();
                }
            return w;
        };
        QStringList boxes;
        {
            auto w = opened();
            QVERIFY(w);
            QVERIFY(!w->findChildren<QPushButton*>().isEmpty());
            for (QWidget* s : keys::chain(w.get()))
                if (qobject_cast<QLineEdit*>(s) || qobject_cast<QComboBox*>(s))
                    boxes << s->objectName();
        }
        QVERIFY(!boxes.isEmpty());
        for (const QString& box : std::as_const(boxes)) {
            auto w = opened();
            QVERIFY(w);
            QWidget* s = w->findChild<QWidget*>(box);
            QVERIFY(s);
            s->setFocus();
            for (int i = 0; i < 20 && !w->ended() && QApplication::focusWidget(); ++i) {
                QWidget* at = QApplication::focusWidget();
                QVERIFY2(!recordButton(at), qPrintable("Return from " + box + " reached " + at->objectName()));
                QTest::keyClick(at, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
        }
        QCOMPARE(storedCounts(farm), before);
    }

    // In every window, Return from any stop walks on without ever stopping
    // on a button that starts or removes a record, while Tab stops on each
    // of them; "Nuevo" and "Borrar" are known as such wherever they are.
    void returnPassesByRecordButtons()
    {
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        QStringList found;
        for (const QString& name : windows::names()) {
            auto w = open(name);
            if (!w)
                continue;
            QList<QWidget*> records;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->window() == w.get() && keys::recordCaption(b->text())) {
                    QVERIFY2(recordButton(b), qPrintable(name + ": " + b->objectName() + " not known"));
                    records << b;
                }
            if (records.isEmpty())
                continue;
            found << name;
            const QList<QWidget*> stops = keys::chain(w.get());
            for (QWidget* b : std::as_const(records))
                QVERIFY2(!keys::isStop(b) || stops.contains(b),
                         qPrintable(name + ": Tab never reaches " + b->objectName()));
            for (QWidget* from : stops) {
                QWidget* s = from;
                for (int i = 0; i < stops.size() + 1 && s; ++i) {
                    s = keys::nextOnReturn(w.get(), s);
                    QVERIFY2(!recordButton(s), qPrintable(name + ": Return from " + from->objectName() +
                                                          " reaches " + nameOf(s)));
                }
            }
        }
        for (const char* n : {"Edición_Alimentos", "EmpEdita", "InvFisico", "EditDrogas", "c_modificasemen",
                              "cont_editaclientes", "Form1", "EditaPesos", "eliminalote"})
            QVERIFY2(found.contains(QString::fromUtf8(n)), n);
    }

    // After "Nuevo" the focus is in the new entry's first box to type, so
    // that Return goes on through the entry, not onto "Actualizar".
    void nuevoFocusesTheFirstBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("feeds") << "Edición_Alimentos" << "Command1" << "txtFields(0)";
        QTest::newRow("employees") << "EmpEdita" << "Command2" << "txtFields(1)";
        QTest::newRow("tools") << "InvFisico" << "Command1" << "txtFields(1)";
        QTest::newRow("drugs") << "EditDrogas" << "Command2" << "txtFields(1)";
        QTest::newRow("semen") << "c_modificasemen" << "Command1" << "Text1";
        QTest::newRow("clients") << "cont_editaclientes" << "Command3" << "Text3";
        QTest::newRow("suppliers") << "cont_modificaproveedores" << "Command3" << "Text3";
        QTest::newRow("notes") << "Form1" << "Command1" << "Text1";
    }
    void nuevoFocusesTheFirstBox()
    {
        QFETCH(QString, name);
        QFETCH(QString, button);
        QFETCH(QString, box);
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name);
        QVERIFY(w);
        auto* nuevo = child<QPushButton>(*w, button);
        QCOMPARE(nuevo->text(), QString("Nuevo"));
        nuevo->setFocus();
        QTest::keyClick(nuevo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(nameOf(focusStop()), box);
    }

    // On a screen too small for it, a window scrolls its content: it opens
    // with the focus on a control the user works (never on the area that
    // scrolls), so the first key typed lands there, and Tab brings each
    // control it reaches into view.
    void scrolledWindowsOpenOnAControlInView_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : windows::names())
            QTest::newRow(qPrintable(n)) << n;
    }
    void scrolledWindowsOpenOnAControlInView()
    {
        QFETCH(QString, name);
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(screens.size() > 1, "the tests' screens are not configured");
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open(name, screens[1]);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        if (!w->findChild<QScrollArea*>(QStringLiteral("widthsScroll")))
            QSKIP("the window fits the screen");
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first);
        QVERIFY2(keys::isStop(keys::stopOf(first)), qPrintable(nameOf(first)));
        const int stops = int(keys::chain(w.get()).size());
        for (int i = 0; i < stops + 2 && !w->ended(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != w.get())
                break;
            QVERIFY2(!at->visibleRegion().isEmpty(), qPrintable(nameOf(keys::stopOf(at))));
        }
    }

    // Escape asks before it throws away what the user typed, in every
    // window that stores it, and closes at once a window nobody typed into
    // and a window that keeps nothing, whatever was typed there.
    void escapeAsksWhenSomethingWasTyped_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : windows::names())
            QTest::newRow(qPrintable(n)) << n;
    }
    void escapeAsksWhenSomethingWasTyped()
    {
        QFETCH(QString, name);
        const QString question = "Hay datos sin registrar. ¿Desea descartarlos?";
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script({QVariant::fromValue(msg::Answer::No)});
        auto w = open(name);
        if (!w)
            QSKIP("the window has nothing to show on this farm");
        everywindow::pickARecord(*w);
        script.clear();
        if (QLineEdit* box = firstTypingBox(*w)) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, "7");
            const QString typed = box->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (w->keepsNothing()) {
                QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));
                QVERIFY(w->ended());
                return;
            }
            QCOMPARE(script.texts(), QStringList{question});
            // No: the window stays with what was typed.
            QVERIFY(!w->ended() && w->isVisible());
            QCOMPARE(box->text(), typed);
            // Typed back to what it was, the box holds nothing to lose.
            QTest::keyClick(box, Qt::Key_Backspace);
            script.clear();
        }
        // Nothing typed, or nothing left: Escape closes without a question.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(!script.texts().contains(question), "asked with nothing typed");
    }

    // The invoice's animal list: Return on an entry does what a double
    // click does, taking back its invoiced mark.
    void returnActsOnAListEntryAsADoubleClick()
    {
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open("cont_factura");
        QVERIFY(w);
        auto* list = child<QListWidget>(*w, "List1");
        list->clear();
        list->addItems({"Facturado:5.1", "5.2"});
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->item(0)->text(), QString("5.1"));
        QVERIFY(!w->ended());
    }

    // The new lot's date: Alt+Down opens the calendar with the focus in it,
    // the arrows move its day, Return writes it into the box; Escape closes
    // it leaving the box as it was.
    void newLotCalendarByKeys()
    {
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open("InicializaLote");
        QVERIFY(w);
        auto* box = child<QLineEdit>(*w, "Text2");
        QCalendarWidget* calendar = w->findChild<EscogeFecha*>()->calendar();
        box->setFocus();
        box->setText("10/03/2024");
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(calendar->isVisible());
        QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // a week on
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // a day on
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(box->text(), QString("18/03/2024"));
        QCOMPARE(QApplication::focusWidget(), box);

        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!calendar->isVisible());
        QVERIFY(!w->ended());
        QCOMPARE(box->text(), QString("18/03/2024"));
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));
    }

    // A date box opens its calendar with Alt+Down; the arrows move its day,
    // Return writes it and Escape only closes the calendar.
    void dateBoxOpensItsCalendar()
    {
        FixtureFarm farm;
        smallFarm(farm);
        msg::Script script;
        auto w = open("registroMuerteAnimal");
        QVERIFY(w);
        auto* box = child<QLineEdit>(*w, "Text1");
        auto* calendar = child<QCalendarWidget>(*w, "Calendar1");
        box->setFocus();
        box->setText("10/03/2024");
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 10));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!calendar->isVisible());
        QVERIFY(!w->ended());
        QCOMPARE(box->text(), QString("10/03/2024"));

        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // a week on
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);   // a day back
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(box->text(), QString("16/03/2024"));
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(!w->ended());

        // Opened by its button, with the focus on another box.
        w->findChild<EscogeFecha*>()->click();
        QVERIFY(calendar->isVisible());
        auto* other = child<QWidget>(*w, "Text2");
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Escape);
        QVERIFY(!calendar->isVisible());
        QVERIFY(!w->ended());
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
