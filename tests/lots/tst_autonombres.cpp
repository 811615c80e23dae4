// The window that adds a numbered batch: its first texts, where it puts the
// focus and the date on a bad box, and what it shows for each outcome.
#include <QTest>

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "autonombres.h"
#include "escogefecha.h"
#include "fixture.h"
#include "handover.h"
#include "messages.h"

namespace {
// The same day is written as text in the open helper and in the expected dates below; change them
// together.
const QDate kStart(2024, 3, 1);
}

// Each test makes a farm with lot 2, opens the window through the open helper, works its boxes and
// buttons by object name, and then counts the animals in the lot's file to see what was really
// written.
class TstAutoNombres : public QObject {
    Q_OBJECT

    std::unique_ptr<AutoNombres> open(FixtureFarm& f, int code = 2)
    {
        // The window gets its lot file, lot code and start date from these shared variables, so
        // they are set before it is constructed.
        Variables().Text1 = f.lotPath(code);
        Variables().Text3 = QString::number(code);
        Variables().Text5 = QStringLiteral("01/03/2024");
        auto w = std::make_unique<AutoNombres>();
        w->show();
        // Lets the pending show and focus events run, so that visibility and focus are settled
        // before a test looks at them.
        QCoreApplication::processEvents();
        return w;
    }
    // Boxes are found by object name; findChild gives null for a name that does not exist, so
    // renaming a box means changing it here as well.
    static QLineEdit* box(AutoNombres& w, const QString& name) { return w.findChild<QLineEdit*>(name); }
    static void fill(AutoNombres& w, const QStringList& texts)
    {
        // The first text goes to Text1, the second to Text2 and so on; a shorter list leaves the
        // remaining boxes as they are.
        for (int i = 0; i < texts.size(); ++i)
            box(w, QStringLiteral("Text%1").arg(i + 1))->setText(texts[i]);
    }
    // click() runs the connected slots before it returns, so the outcome can be checked on the
    // next line.
    static void adicionar(AutoNombres& w) { w.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }

private slots:
    void opensWithItsFirstTexts()
    {
        FixtureFarm f;
        f.addLot(2, kStart);
        auto w = open(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Adicionar automáticamente animales al lote"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label8"))->text(), QStringLiteral("2"));
        QCOMPARE(box(*w, QStringLiteral("Text1"))->text(), QString());
        QCOMPARE(box(*w, QStringLiteral("Text4"))->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(box(*w, QStringLiteral("Text4"))->toolTip(), QStringLiteral("Iniciación: 01/03/2024"));
        QCOMPARE(box(*w, QStringLiteral("Text5"))->text(), QStringLiteral("1"));
        QCOMPARE(box(*w, QStringLiteral("Text6"))->text(), QStringLiteral("1"));
    }

    void theDatePickerServesTheArrivalDateFromToday()
    {
        FixtureFarm f;
        f.addLot(2, kStart);
        auto w = open(f);
        EscogeFecha* picker = w->picker();
        QCOMPARE(picker->objectName(), QStringLiteral("Command3"));
        box(*w, QStringLiteral("Text4"))->clear();
        // A day far from the expected one is selected first, so finding 15 March 2024 after the
        // click shows that opening the picker set it.
        picker->calendar()->setSelectedDate(QDate(2023, 1, 1));
        picker->click();
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2024, 3, 15));
        // Selecting a date from code does not emit clicked, so the signal is sent by hand to stand
        // for the user picking a day.
        emit picker->calendar()->clicked(QDate(2024, 3, 5));
        QCOMPARE(box(*w, QStringLiteral("Text4"))->text(), QStringLiteral("05/03/2024"));
        QVERIFY(!picker->isOpen());
    }

    void aBadBoxTakesTheFocus_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("date");  // Text4 afterwards
        // Each row has one bad value among good ones, so message and focus can be traced to that
        // box. Here 2.5 lies within 1 to 10000 but is not whole.
        QTest::newRow("count with a fraction")
            << QStringList{"2.5", "25", "100", "10/03/2024", "1", "1"}
            << "Por favor entre un número de animales ente 1 y 10000." << "Text1" << "10/03/2024";
        // 1000 is the limit itself, which is already too much.
        QTest::newRow("weight") << QStringList{"2", "1000", "100", "10/03/2024", "1", "1"}
                                << "Por favor entre un peso de animal mayor que 0 y menor de 1000." << "Text2"
                                << "10/03/2024";
        // 29 February 2024 is a real date, one day before the lot's start. This is the row where
        // the date box changes: it is set to the start date.
        QTest::newRow("date before the lot's start")
            << QStringList{"2", "25", "100", "29/02/2024", "1", "1"}
            << "La fecha no puede ser anterior a la de iniciación del lote" << "Text4" << "01/03/2024";
        QTest::newRow("step") << QStringList{"2", "25", "100", "10/03/2024", "1", "0"}
                              << "Entre un incremento entre 1 y 30000" << "Text6" << "10/03/2024";
    }
    void aBadBoxTakesTheFocus()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, date);
        FixtureFarm f;
        f.addLot(2, kStart);
        auto w = open(f);
        fill(*w, texts);
        // Must exist before the click, so that it records the messages the click brings up.
        msg::Script s;
        adicionar(*w);
        QCOMPARE(s.texts(), QStringList{message});
        // Asks which widget has the focus within this window, so the check does not depend on the
        // desktop making the window active.
        QCOMPARE(w->focusWidget(), box(*w, focus));
        QCOMPARE(box(*w, QStringLiteral("Text4"))->text(), date);
        QVERIFY(w->isVisible());
        QCOMPARE(f.value(f.lotPath(2), QStringLiteral("SELECT count(*) FROM Animales")).toInt(), 0);
    }

    void outcomes_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("animals");
        QTest::newRow("added") << true << "" << QStringList{} << false << 3;
        // The batch is 1, 2, 3 and just the last number clashes. The count stays at the 1 animal
        // already there, so 1 and 2 must not be kept either.
        QTest::newRow("a number taken") << true << "3"
                                        << QStringList{"Lo siento, ya existe un animal con igual número."} << true << 1;
        // "3.0" differs from "3" as text but is the same number, so it must clash as well.
        QTest::newRow("a number taken by value") << true << "3.0"
                                                 << QStringList{"Lo siento, ya existe un animal con igual número."}
                                                 << true << 1;
        // The lot's file is still there; the missing index row alone is enough to refuse the
        // batch.
        QTest::newRow("lot not in the index") << false << "" << QStringList{"lote no encontrado"} << true << 0;
    }
    void outcomes()
    {
        QFETCH(bool, listed);
        QFETCH(QString, existing);
        QFETCH(QStringList, messages);
        QFETCH(bool, open);
        QFETCH(int, animals);
        FixtureFarm f;
        f.addLot(2, kStart);
        if (!listed)
            f.exec(QStringLiteral("actual.mdb"), QStringLiteral("DELETE FROM Lotesb"));
        if (!existing.isEmpty())
            f.addAnimal(2, existing, kStart, 20, 100);
        // The local bool named open hides the helper, hence this->.
        auto w = this->open(f);
        fill(*w, {"3", "25", "100", "10/03/2024", "1", "1"});
        msg::Script s;
        adicionar(*w);
        QCOMPARE(s.texts(), messages);
        QCOMPARE(w->isVisible(), open);
        QCOMPARE(f.value(f.lotPath(2), QStringLiteral("SELECT count(*) FROM Animales")).toInt(), animals);
    }

    void cancelarWritesNothing()
    {
        FixtureFarm f;
        f.addLot(2, kStart);
        auto w = open(f);
        // These are the values that add three animals in the outcomes test, so a count of 0 is due
        // to the cancel button and not to a bad box.
        fill(*w, {"3", "25", "100", "10/03/2024", "1", "1"});
        w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(f.value(f.lotPath(2), QStringLiteral("SELECT count(*) FROM Animales")).toInt(), 0);
    }
};

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TstAutoNombres)
#include "tst_autonombres.moc"
