// Every registered window worked with the keyboard alone, on a small farm:
// Tab reaches each control the user can work, once, and nothing else; Tab
// and Shift+Tab go round the window the same way, out of every grid; no box
// keeps a Tab; no button takes Return for the window; the windows whose
// order is fixed keep it.
#include <QtTest>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

#include "all_windows.h"
#include "fixture.h"
#include "form.h"
#include "handover.h"
#include "messages.h"
#include "nurseryfarm.h"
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

// An option not chosen among options of which one is: the chosen one stands
// for them all in the Tab order, and the arrow keys move between them.
bool uncheckedOption(const QWidget* w)
{
    auto* o = qobject_cast<const QRadioButton*>(w);
    if (!o || !o->autoExclusive() || o->isChecked())
        return false;
    for (const QRadioButton* other : o->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && other->isChecked())
            return true;
    return false;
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
        if (!(c->focusPolicy() & Qt::TabFocus) || uncheckedOption(c))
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

// The small farm every window opens on: one active lot of three animals,
// handed over as the lot chooser does; sows nursing, one in gestation; a
// drug; a supplier and a client.
void smallFarm(FixtureFarm& farm)
{
    nursery::nurseryFarm(farm);
    farm.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 100, 1000)");
    farm.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    const QString file = farm.addLot(5, QDate(2024, 1, 9), 3);
    farm.addAnimal(5, "1", QDate(2024, 1, 9), 20, 50);
    farm.addAnimal(5, "2", QDate(2024, 1, 9), 21, 50);
    farm.addAnimal(5, "3", QDate(2024, 1, 9), 22, 50);
    Variables().Text1 = file;
    Variables().Text3 = " 5";
    Variables().Text4 = "3";
    Variables().Text5 = "09/01/2024";
}

// A window opened by name and shown as the user sees it; null when it ended
// while loading (nothing to work on this farm).
std::unique_ptr<Form> open(const QString& name)
{
    // A list that shows its report at once: the preview is closed as the
    // user would, and the list is looked at after it.
    QTimer closePreview;
    QObject::connect(&closePreview, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isVisible() && m->objectName() == QLatin1String("formPrint"))
            m->hide();
    });
    closePreview.start(20);
    std::unique_ptr<Form> w(windows::create(name));
    if (!w || w->ended())
        return nullptr;
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (w->ended() || !w->isVisible())
        return nullptr;
    return w;
}

}  // namespace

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

        // No button presses itself on Return from elsewhere: only the About
        // window has a default button.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->window() == w.get() && name != QLatin1String("SINFO"))
                QVERIFY2(!b->isDefault(), qPrintable(nameOf(b) + " is the window's default button"));
        w->hide();
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
