// The message service with its scripted answers, and the form base class.
#include <QTest>
#include <QTimer>

#include <QLineEdit>
#include <QVBoxLayout>

#include "form.h"
#include "hourglass.h"
#include "messages.h"
#include "windows.h"

namespace {

class Probe : public Form {
public:
    using Form::Form;
    int activations = 0;
    bool endOnActivate = false;
    std::function<void()> onFirst;
    void finish() { endWork(); }

protected:
    void onActivate() override
    {
        ++activations;
        if (endOnActivate)
            endWork();
        if (onFirst)
            std::exchange(onFirst, nullptr)();
    }
};

}  // namespace

class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersAndLog()
    {
        msg::Script s({QVariant::fromValue(msg::Answer::Cancel), QStringLiteral("12")});
        QCOMPARE(msg::box(QStringLiteral("Seguro de salir de Tirsal 2.0? "), msg::Buttons::OkCancel,
                          msg::Icon::Question),
                 msg::Answer::Cancel);
        QCOMPARE(msg::input(QStringLiteral("Número:")), QStringLiteral("12"));
        // Nothing left: a box answers its first button and an input box "".
        QCOMPARE(msg::box(QStringLiteral("¿Borrar?"), msg::Buttons::YesNo), msg::Answer::Yes);
        QCOMPARE(msg::input(QStringLiteral("Otro:")), QString());
        msg::info(QStringLiteral("Hecho"), QStringLiteral("Título propio"));
        QCOMPARE(s.shown().size(), 5);
        QCOMPARE(s.shown()[0].title, QStringLiteral("Ovindo Tirsal 2.1"));
        QCOMPARE(s.shown()[1].kind, QStringLiteral("input"));
        QCOMPARE(s.shown()[4].title, QStringLiteral("Título propio"));
        QCOMPARE(s.texts().first(), QStringLiteral("Seguro de salir de Tirsal 2.0? "));
    }

    // A box shown during work under the hourglass has the normal pointer
    // while it waits; the hourglass comes back once it is answered.
    void boxesShowTheNormalPointer()
    {
        QWidget owner;
        owner.show();
        Hourglass wait;
        for (const bool input : {false, true}) {
            Qt::CursorShape whileShown = Qt::WaitCursor;
            QTimer::singleShot(0, [&] {
                whileShown = QApplication::overrideCursor()->shape();
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
            });
            if (input)
                msg::input(QStringLiteral("Número:"), QString(), QString(), &owner);
            else
                msg::info(QStringLiteral("aviso"), QString(), &owner);
            QCOMPARE(whileShown, Qt::ArrowCursor);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
    }

    void windowEndingWhileLoadingReturnsAtOnce()
    {
        Probe p;
        p.finish();  // as a window that hides itself in its load step
        QElapsedTimer t;
        t.start();
        p.showModal();
        QVERIFY(p.ended());
        QVERIFY(!p.isVisible());
    }

    void activationRunsOnShowAndAfterAChildCloses()
    {
        Probe parent;
        Probe child;
        child.endOnActivate = true;
        int afterChild = -1;
        int afterBox = -1;
        parent.onFirst = [&] {
            parent.openModal(child);  // the child ends itself on activation
            afterChild = parent.activations;
            {
                msg::Script s;
                msg::info(QStringLiteral("aviso"));
            }
            afterBox = parent.activations;
            parent.finish();
        };
        parent.showModal();
        QVERIFY(parent.ended());
        QCOMPARE(child.activations, 1);
        QCOMPARE(afterChild, 2);
        QCOMPARE(afterBox, 2);  // a message box is no activation
    }

    // A text the program sets in a narrow box shows from its first
    // character: set before the window shows, set while it shows, set in a
    // box inside a frame; the box the user types in keeps the cursor where
    // the user has it.
    void boxesShowTheirTextFromTheStart()
    {
        Probe w;
        auto* layout = new QVBoxLayout(&w);
        auto* before = new QLineEdit(&w);
        auto* after = new QLineEdit(&w);
        auto* frame = new QWidget(&w);
        auto* inner = new QLineEdit(frame);
        auto* typed = new QLineEdit(&w);
        for (QLineEdit* box : {before, after, inner, typed}) {
            box->setFixedWidth(60);
            layout->addWidget(box);
        }
        layout->addWidget(frame);
        const QString figure = QStringLiteral("100.333333333333");
        before->setText(figure);
        QCOMPARE(before->cursorPosition(), figure.size());  // as a line edit leaves it
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(before->fontMetrics().horizontalAdvance(figure) > before->width());
        QCOMPARE(before->cursorPosition(), 0);
        after->setText(figure);
        QCOMPARE(after->cursorPosition(), 0);
        inner->setText(figure);
        QCOMPARE(inner->cursorPosition(), 0);
        QTest::keyClicks(typed, figure);
        QCOMPARE(typed->text(), figure);
        QCOMPARE(typed->cursorPosition(), figure.size());
        // Reached with Tab, a box has its text selected to be typed over,
        // and still shows its start.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), after);
        QCOMPARE(after->selectedText(), after->text());
        QCOMPARE(after->cursorPosition(), 0);
        // Shown again, the boxes are watched once: still from the start.
        w.hide();
        w.show();
        after->setText(figure + figure);
        QCOMPARE(after->cursorPosition(), 0);
    }

    void keptWindowsAreSingleInstances()
    {
        int made = 0;
        windows::add(QStringLiteral("Probe"), [&made](QWidget* p) {
            ++made;
            return new Probe(p);
        });
        QVERIFY(windows::has(QStringLiteral("Probe")));
        QVERIFY(!windows::isLoaded(QStringLiteral("Probe")));
        Form* a = windows::kept(QStringLiteral("Probe"));
        QCOMPARE(windows::kept(QStringLiteral("Probe")), a);
        QCOMPARE(made, 1);
        windows::unload(QStringLiteral("Probe"));
        windows::unload(QStringLiteral("Probe"));  // unloading twice does nothing
        QVERIFY(!windows::isLoaded(QStringLiteral("Probe")));
        windows::kept(QStringLiteral("Probe"));
        QCOMPARE(made, 2);
        QVERIFY(windows::create(QStringLiteral("NoExiste")) == nullptr);
        windows::unloadAll();
    }
};

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
