// The check a box runs when it is left: after the focus has moved, once,
// never when the focus goes to another window or a pop-up; and, while it
// has not run yet, first of all in a step that stores what the boxes hold,
// which a check that told the user something, put another text into its
// box or took the focus back stops.
#include <QTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "form.h"
#include "leavecheck.h"
#include "messages.h"
#include "straightclick.h"

namespace {

// What a box's check does.
enum class Check { Passes, Tells, PutsBack, TakesFocus };

// A window with two checked boxes, a third box and "Registrar", whose step
// runs the due checks first. Every check and every posting is logged.
class Sheet : public Form {
public:
    Sheet()
    {
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit** b : {&first, &second, &third}) {
            *b = new QLineEdit(this);
            layout->addWidget(*b);
        }
        list = new QComboBox(this);
        list->setEditable(true);
        list->addItems({QStringLiteral("5"), QStringLiteral("7")});
        layout->addWidget(list);
        registrar = new QPushButton(QStringLiteral("Registrar"), this);
        layout->addWidget(registrar);
        checkOnLeave(list, [this] { log << QStringLiteral("checked list ") + list->currentText(); });
        checkOnLeave(first, [this] { run(first, QStringLiteral("first"), firstDoes); });
        checkOnLeave(second, [this] { run(second, QStringLiteral("second"), secondDoes); });
        connect(registrar, &QPushButton::clicked, this, [this] {
            if (leaveChecksPass())
                log << QStringLiteral("posted ") + first->text();
        });
    }

    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QLineEdit* third = nullptr;
    QComboBox* list = nullptr;
    QPushButton* registrar = nullptr;
    Check firstDoes = Check::Passes;
    Check secondDoes = Check::Passes;
    QStringList log;
    // Where the focus stood as each check ran.
    QList<QWidget*> focusAtCheck;

private:
    void run(QLineEdit* box, const QString& name, Check does)
    {
        log << QStringLiteral("checked ") + name;
        focusAtCheck << focusWidget();
        switch (does) {
        case Check::Passes: break;
        case Check::Tells: msg::info(QStringLiteral("Fecha Invalida"), QString(), this); break;
        case Check::PutsBack: box->setText(QStringLiteral("10/01/2024")); break;
        case Check::TakesFocus: box->setFocus(); break;
        }
    }
};

}  // namespace

Q_DECLARE_METATYPE(Check)

class TstLeaveCheck : public QObject {
    Q_OBJECT
private slots:
    // "Registrar" clicked straight from the box: its check runs first; one
    // that passes lets the step post, one that tells, puts back or takes the
    // focus back stops it, and the check does not run again afterwards.
    void clickStraightFromTheBox_data()
    {
        QTest::addColumn<Check>("does");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focusInBox");
        QTest::newRow("passes") << Check::Passes << QStringList{"checked first", "posted 01/03/2024"} << QStringList()
                                << "01/03/2024" << false;
        QTest::newRow("tells") << Check::Tells << QStringList{"checked first"} << QStringList{"Fecha Invalida"}
                               << "01/03/2024" << false;
        QTest::newRow("puts back") << Check::PutsBack << QStringList{"checked first"} << QStringList() << "10/01/2024"
                                   << false;
        QTest::newRow("takes the focus back")
            << Check::TakesFocus << QStringList{"checked first"} << QStringList() << "01/03/2024" << true;
    }
    void clickStraightFromTheBox()
    {
        QFETCH(Check, does);
        msg::Script s;
        Sheet w;
        QVERIFY(straight::showActive(w));
        w.firstDoes = does;
        straight::clickFrom(w.first, QStringLiteral("01/03/2024"), w.registrar);
        QCoreApplication::processEvents();
        QTEST(w.log, "log");
        QTEST(s.texts(), "told");
        QTEST(w.first->text(), "text");
        QTEST(w.focusWidget() == w.first, "focusInBox");
    }

    // Left by Tab, the box's check runs once the focus stands on the next
    // control, and once; to another window or a pop-up it does not run, and
    // a step finds nothing due.
    void leftByFocus()
    {
        msg::Script s;
        Sheet w;
        QVERIFY(straight::showActive(w));
        w.first->setFocus(Qt::TabFocusReason);
        w.firstDoes = Check::TakesFocus;
        w.third->setFocus(Qt::TabFocusReason);
        QVERIFY(w.log.isEmpty());  // not inside the focus change
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(w.log, QStringList{"checked first"});
        QCOMPARE(w.focusAtCheck, QList<QWidget*>{w.third});
        QCOMPARE(w.focusWidget(), w.first);  // given back, without a second run

        w.log.clear();
        for (const Qt::FocusReason away : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, away);
            QCoreApplication::sendEvent(w.first, &out);
        }
        QCoreApplication::processEvents();
        w.registrar->click();
        QCOMPARE(w.log, QStringList{"posted "});
    }

    // A box with the focus still in it has not been left: a step does not
    // run its check (the step's own checks hold the box).
    void notLeftNotRun()
    {
        msg::Script s;
        Sheet w;
        QVERIFY(straight::showActive(w));
        w.firstDoes = Check::Tells;
        w.first->setFocus(Qt::TabFocusReason);
        w.first->setText(QStringLiteral("x"));
        w.registrar->click();
        QCOMPARE(w.log, QStringList{"posted x"});
        QVERIFY(s.texts().isEmpty());
    }

    // A list one types into is left only for another control of the window:
    // not for its own line edit or its pop-up, nor when the focus is back in
    // it before the queued check runs. Left, its check runs once; clicked
    // straight from it, a step runs the check first.
    void listLeftOnlyForAnotherControl()
    {
        msg::Script s;
        Sheet w;
        QVERIFY(straight::showActive(w));
        w.list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        w.log.clear();  // the first box's check, left for the list
        w.list->lineEdit()->setFocus(Qt::MouseFocusReason);
        w.list->showPopup();
        QCoreApplication::processEvents();
        w.list->hidePopup();
        QCoreApplication::processEvents();
        w.third->setFocus(Qt::TabFocusReason);
        w.list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(w.log.isEmpty());

        w.third->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(w.log, QStringList{"checked list 5"});

        w.log.clear();
        straight::clickFrom(w.list->lineEdit(), QStringLiteral("7"), w.registrar);
        QCOMPARE(w.log, (QStringList{"checked list 7", "posted "}));
        QVERIFY(s.texts().isEmpty());
    }

    // Two boxes left before anything queued ran: their checks run in the
    // order the boxes were left; the first that stops the step leaves the
    // other to its own turn, after the step.
    void dueChecksInTheOrderLeft()
    {
        msg::Script s;
        Sheet w;
        QVERIFY(straight::showActive(w));
        w.third->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        w.log.clear();
        w.second->setFocus(Qt::TabFocusReason);
        w.first->setFocus(Qt::TabFocusReason);
        w.third->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w.registrar, Qt::LeftButton);
        QCOMPARE(w.log, (QStringList{"checked second", "checked first", "posted "}));

        w.log.clear();
        w.secondDoes = Check::Tells;
        w.second->setFocus(Qt::TabFocusReason);
        w.first->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w.registrar, Qt::LeftButton);
        QCOMPARE(w.log, QStringList{"checked second"});
        QCoreApplication::processEvents();
        QCOMPARE(w.log, (QStringList{"checked second", "checked first"}));
        QCOMPARE(s.texts(), QStringList{"Fecha Invalida"});
    }
};

QTEST_MAIN(TstLeaveCheck)
#include "tst_leavecheck.moc"
