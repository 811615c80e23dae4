// The date calculator's three steps, its window, and the calendar window.
#include <QTest>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

#include "calcfechas.h"
#include "calendario.h"
#include "clock.h"
#include "date_calc.h"
#include "messages.h"

// Exercises the date calculator at two levels and then the calendar window. The table-driven steps
// fill three text boxes, run the calculation on them and compare all the boxes afterwards, so a
// box that should stay as typed is checked as strictly as a computed one. The window test drives
// the same calculation through the buttons and counts the messages shown. Qt Test runs the init
// and cleanup slots around each test function and each data row, so today's date is fixed for
// every case and restored afterwards.
class TstCalcFechas : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setToday(QDate(2024, 3, 15)); }
    void cleanup() { Clock::reset(); }

    void steps_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("inicialAfter");
        QTest::addColumn<QString>("finalAfter");
        QTest::addColumn<QString>("diasAfter");
        // True where calcular must return a message. The other rows must return an empty one, even
        // when the input cannot be used.
        QTest::addColumn<bool>("outOfRange");
        // Two dates give the days.
        QTest::newRow("two dates") << "10/03/2024" << "15/03/2024" << ""
                                   << "10/03/2024" << "15/03/2024" << "5" << false;
        QTest::newRow("dates rewritten in the short form") << "1/3/24" << "5/3/24" << ""
                                                           << "01/03/2024" << "05/03/2024" << "4" << false;
        QTest::newRow("final before inicial") << "15/03/2024" << "10/03/2024" << ""
                                              << "15/03/2024" << "10/03/2024" << "-5" << false;
        QTest::newRow("inconsistent: the dates win") << "10/03/2024" << "15/03/2024" << "100"
                                                     << "10/03/2024" << "15/03/2024" << "5" << false;
        // A date and days give the other date, either way.
        QTest::newRow("inicial and days") << "10/03/2024" << "" << "30"
                                          << "10/03/2024" << "09/04/2024" << "30" << false;
        QTest::newRow("final and days") << "" << "09/04/2024" << "30"
                                        << "10/03/2024" << "09/04/2024" << "30" << false;
        QTest::newRow("negative days back over a leap day") << "10/03/2024" << "" << "-10"
                                                            << "10/03/2024" << "29/02/2024" << "-10" << false;
        // Together with the "a million days" row this marks the limit on the day count: 999999 is
        // computed, while 1000000 leaves the boxes as typed and gives no message.
        QTest::newRow("just under a million days") << "10/03/2024" << "" << "999999"
                                                   << "10/03/2024" << "04/02/4762" << "999999" << false;
        QTest::newRow("a fraction gives a time of day") << "10/03/2024" << "" << "2.5"
                                                        << "10/03/2024" << "12/03/2024 12:00:00" << "2.5" << false;
        // Nothing to work with: nothing changes.
        QTest::newRow("only inicial") << "10/03/2024" << "" << "" << "10/03/2024" << "" << "" << false;
        QTest::newRow("only days") << "" << "" << "5" << "" << "" << "5" << false;
        QTest::newRow("days not a number") << "10/03/2024" << "" << "abc" << "10/03/2024" << "" << "abc" << false;
        QTest::newRow("a million days") << "10/03/2024" << "" << "1000000" << "10/03/2024" << "" << "1000000"
                                        << false;
        QTest::newRow("not a date") << "31/02/2024" << "" << "3" << "31/02/2024" << "" << "3" << false;
        // The day count is within the limit here, but 999999 days is over 2700 years, so the
        // result falls before year 100. That is the one case in this table that returns a message,
        // and final stays empty.
        QTest::newRow("result before year 100") << "10/03/2024" << "" << "-999999"
                                                << "10/03/2024" << "" << "-999999" << true;
    }
    void steps()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, dias);
        QFETCH(QString, inicialAfter);
        QFETCH(QString, finalAfter);
        QFETCH(QString, diasAfter);
        QFETCH(bool, outOfRange);
        datecalc::Boxes b{inicial, final, dias};
        const QString message = datecalc::calcular(b);
        QCOMPARE(b.inicial, inicialAfter);
        QCOMPARE(b.final, finalAfter);
        QCOMPARE(b.dias, diasAfter);
        QCOMPARE(!message.isEmpty(), outOfRange);
    }

    void aComputedTimeOfDayReadsBack()
    {
        // The date written with its time of day is read back whole, so a
        // second "Calcular" keeps all three boxes.
        datecalc::Boxes b{QStringLiteral("10/03/2024"), QString(), QStringLiteral("2.25")};
        // This first pass has inicial and days, so it fills final: 2.25 days after the 10th is the
        // 12th at 06:00, a quarter of a day. The second pass finds both dates filled and derives
        // the days from them, which must give 2.25 again and not 2.
        datecalc::calcular(b);
        QCOMPARE(b.final, QStringLiteral("12/03/2024 06:00:00"));
        datecalc::calcular(b);
        QCOMPARE(b.inicial, QStringLiteral("10/03/2024"));
        QCOMPARE(b.final, QStringLiteral("12/03/2024 06:00:00"));
        QCOMPARE(b.dias, QStringLiteral("2.25"));
    }

    void windowComputesClearsAndReports()
    {
        // Collects the messages the window shows, so the test can count them.
        msg::Script s;
        calcfechas w;
        auto* inicial = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* final = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        auto* dias = w.findChild<QLineEdit*>(QStringLiteral("Text3"));
        // Typed with a one-digit month on purpose: the calculation must also rewrite this box as
        // 10/03/2024.
        inicial->setText(QStringLiteral("10/3/2024"));
        dias->setText(QStringLiteral("30"));
        w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QCOMPARE(final->text(), QStringLiteral("09/04/2024"));
        QCOMPARE(inicial->text(), QStringLiteral("10/03/2024"));
        QVERIFY(s.texts().isEmpty());

        dias->setText(QStringLiteral("-999999"));
        // Final has to be emptied first. Two filled dates win over the days, so with 09/04/2024
        // still there -999999 would be replaced by 30 and no message would appear.
        final->clear();
        w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QCOMPARE(final->text(), QString());
        QCOMPARE(s.texts().size(), 1);

        w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QVERIFY(inicial->text().isEmpty() && final->text().isEmpty() && dias->text().isEmpty());
        w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        QVERIFY(w.ended());
    }

    void calendarShowsTodayOnEachActivation()
    {
        Calendario w;
        auto* cal = w.findChild<QCalendarWidget*>(QStringLiteral("Calendar1"));
        w.show();
        // Retried while events are processed, because the window is activated through the event
        // loop and not within show() itself.
        QTRY_COMPARE(cal->selectedDate(), QDate(2024, 3, 15));
        // Moves the selection away from today, so that the next check passes only if showing the
        // window again sets the date anew.
        cal->setSelectedDate(QDate(2023, 1, 1));
        w.hide();
        // Changed while the window is hidden: the second activation must ask the clock again and
        // not reuse the 15 March date.
        Clock::setToday(QDate(2024, 4, 2));
        w.show();
        QTRY_COMPARE(cal->selectedDate(), QDate(2024, 4, 2));
        QCOMPARE(w.windowTitle(), QStringLiteral("Calendario"));
    }
};

QTEST_MAIN(TstCalcFechas)
#include "tst_calcfechas.moc"
