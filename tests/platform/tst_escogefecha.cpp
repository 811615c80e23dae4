// The pop-up date picker's three preset rules and its pick.
#include <QTest>

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "clock.h"
#include "escogefecha.h"
#include "wholetext.h"

// addColumn and QFETCH carry the rule column through Qt's meta-type system, so the enum is
// declared to it here, at namespace scope and ahead of its first use in the class.
Q_DECLARE_METATYPE(EscogeFecha::Rule)

class TstEscogeFecha : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each data row and cleanup after it. Pinning today to 15 March 2024
    // gives the "A no date" row a fixed date to expect, whatever day the tests run.
    void init() { Clock::setToday(QDate(2024, 3, 15)); }
    void cleanup() { Clock::reset(); }

    void presets_data()
    {
        QTest::addColumn<EscogeFecha::Rule>("rule");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QDate>("shown");
        const QDate last(2023, 7, 1);  // where the calendar stood after an earlier pick
        const QDate typed(2024, 1, 20);
        QTest::newRow("A no date: today") << EscogeFecha::Rule::A << "" << QDate(2024, 3, 15);
        QTest::newRow("A with date") << EscogeFecha::Rule::A << "20/01/2024" << typed;
        // Text that is not a date has to count as no date: "no" leads to 1 July 2023 under B, just
        // as the empty box does under C.
        QTest::newRow("B no date: last date") << EscogeFecha::Rule::B << "no" << last;
        QTest::newRow("B with date") << EscogeFecha::Rule::B << "20/01/2024" << typed;
        QTest::newRow("C no date: last date") << EscogeFecha::Rule::C << "" << last;
        // A one-digit month and a two-digit year must still be read, so "20/1/24" gives the same
        // 20 January 2024 as the full form.
        QTest::newRow("C with date") << EscogeFecha::Rule::C << "20/1/24" << typed;
    }
    void presets()
    {
        QFETCH(EscogeFecha::Rule, rule);
        QFETCH(QString, boxText);
        QFETCH(QDate, shown);
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        auto* box = new QLineEdit(&w);
        auto* picker = new EscogeFecha(box, rule, &w);
        layout->addWidget(box);
        layout->addWidget(picker);
        w.resize(400, 400);
        w.show();
        // Plays the part of the earlier pick, so it must stay equal to `last` in presets_data.
        // Selecting a date this way must not open the calendar, which the next line checks.
        picker->calendar()->setSelectedDate(QDate(2023, 7, 1));
        QVERIFY(!picker->isOpen());
        box->setText(boxText);
        picker->click();
        QVERIFY(picker->isOpen());
        QCOMPARE(picker->calendar()->selectedDate(), shown);
    }

    // Alt+Up closes the calendar without a pick, from the calendar opened
    // by Alt+Down as from the box it was opened over by its button.
    void altUpClosesTheCalendar_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("opened by Alt+Down") << true;
        QTest::newRow("opened by its button") << false;
    }
    void altUpClosesTheCalendar()
    {
        QFETCH(bool, byKeys);
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        auto* box = new QLineEdit(QStringLiteral("20/01/2024"), &w);
        auto* picker = new EscogeFecha(box, EscogeFecha::Rule::B, &w);
        layout->addWidget(box);
        layout->addWidget(picker);
        w.resize(400, 400);
        w.show();
        // Keyboard focus is only settled once the window is active; before that
        // QApplication::focusWidget() may be null, and the key clicks below need a target.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        if (byKeys)
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        else
            picker->click();
        QVERIFY(picker->isOpen());
        // Opening by keys moves the focus into the calendar, while click() called from code leaves
        // it in the box. The two rows therefore send the following keys to different widgets.
        QCOMPARE(picker->calendar()->isAncestorOf(QApplication::focusWidget()), byKeys);
        // With the calendar focused, this moves its selection from 20 to 21 January; with the box
        // focused, it only moves the text cursor. Either way the box must still read 20/01/2024 at
        // the end.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // a day on, not picked
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
        QVERIFY(!picker->isOpen());
        QCOMPARE(box->text(), QStringLiteral("20/01/2024"));
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void pickWritesTheShortDateAndHides()
    {
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        // The starting text is not a date, so the final comparison also shows that a pick replaces
        // the whole text instead of adding to it.
        auto* box = new QLineEdit(QStringLiteral("texto previo"), &w);
        auto* other = new QLineEdit(&w);
        auto* picker = new EscogeFecha(box, EscogeFecha::Rule::B, &w);
        picker->setNames(QStringLiteral("Frame2"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
        picker->setFocusOnOpen(other);
        picker->setFocusBackAfterPick(true);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(picker);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        picker->open();
        QCOMPARE(picker->calendar()->objectName(), QStringLiteral("Calendar1"));
        // The lookup starts from the window, so the frame must be among its descendants as well as
        // carry the name given to setNames.
        QCOMPARE(w.findChild<QFrame*>(QStringLiteral("Frame2")), picker->frame());
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label41"))->text(), QStringLiteral("Escoja la fecha:"));
        // Emitting the calendar's own signal stands for a mouse click on a day, with no need to
        // find its cell. 9 February is written day first and zero-padded, as 09/02/2024, which
        // tells it apart from a month-first format.
        emit picker->calendar()->clicked(QDate(2024, 2, 9));
        QCOMPARE(box->text(), QStringLiteral("09/02/2024"));
        QVERIFY(!picker->isOpen());
    }

    // The box a picker fills holds a whole date, at the normal font and at
    // 125%, even with its window at its least size.
    void boxHoldsAWholeDate_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("normal font") << 100;
        QTest::newRow("font at 125%") << 125;
    }
    void boxHoldsAWholeDate()
    {
        QFETCH(int, percent);
        // Declared ahead of the widgets, so it is in place while they are built and laid out, and
        // is destroyed after them.
        wholetext::FontScale scale(percent);
        QWidget w;
        auto* row = new QHBoxLayout(&w);
        auto* box = new QLineEdit(&w);
        row->addWidget(box);
        // The picker shares the row with the box and takes part of its width, which makes the
        // least window size a real test.
        row->addWidget(new EscogeFecha(box, EscogeFecha::Rule::A, &w));
        w.show();
        w.resize(w.minimumSizeHint());
        // Applies the layout at once instead of waiting for the event loop, so the box has its
        // final width when it is measured. If the check fails, the message prints that width.
        row->activate();
        QVERIFY2(wholetext::shows(box, QStringLiteral("13/03/2025")), qPrintable(QString::number(box->width())));
    }
};

QTEST_MAIN(TstEscogeFecha)
#include "tst_escogefecha.moc"
