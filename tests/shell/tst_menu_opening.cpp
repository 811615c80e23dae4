// How the menu entries and toolbar buttons open their windows: the pointer,
// the lot chooser before a lot-scoped window, what is unloaded afterwards,
// and the windows that stay open.
#include "Marvento.h"
#include "fixture.h"
#include "form.h"
#include "handover.h"
#include "menu_expected.h"
#include "messages.h"
#include "windows.h"

#include <QApplication>
#include <QToolBar>
#include <QTest>

namespace {

// What a stand-in window saw while it was shown.
struct Probe {
    int made = 0;
    int alive = 0;
    int shown = 0;
    bool hourglass = false;         // while shown
    bool hourglassAtLoad = false;   // while being made
    bool ownPointer = false;        // while shown
    QString text2;
    bool chooserLoaded = false;
    bool previewLoaded = false;
};

QHash<QString, Probe>& probes()
{
    static QHash<QString, Probe> p;
    return p;
}

// What the stand-in lot chooser answers: a text for Variables().Text2, or
// "-" to leave it untouched (as the chooser does when no lot is active).
QString& chooserAnswer()
{
    static QString a = QStringLiteral("True");
    return a;
}

// The main window, the parent of every window it opens, shows the hourglass.
bool hourglassOn(const QWidget* w)
{
    const QWidget* main = w->parentWidget();
    return main && main->testAttribute(Qt::WA_SetCursor) && main->cursor().shape() == Qt::WaitCursor;
}

// The opened window itself keeps its own pointer: no hourglass over it.
bool ownPointer(const QWidget* w)
{
    return !QApplication::overrideCursor() && w->cursor().shape() != Qt::WaitCursor;
}

// A stand-in task window: it records what it saw and, shown modally, ends
// its work at once as a task window's "Salir" would.
class Stand : public Form {
public:
    Stand(const QString& name, QWidget* parent) : Form(parent), name_(name)
    {
        ++probes()[name_].made;
        ++probes()[name_].alive;
        probes()[name_].hourglassAtLoad = hourglassOn(this);
    }
    ~Stand() override { --probes()[name_].alive; }

protected:
    void onActivate() override
    {
        Probe& p = probes()[name_];
        ++p.shown;
        p.hourglass = hourglassOn(this);
        p.ownPointer = ownPointer(this);
        p.text2 = Variables().Text2;
        p.chooserLoaded = windows::isLoaded(QStringLiteral("SelectLote"));
        p.previewLoaded = windows::isLoaded(QStringLiteral("formPrint"));
        if (name_ == QLatin1String("SelectLote") && chooserAnswer() != QLatin1String("-"))
            Variables().Text2 = chooserAnswer();
        if (isModal())
            endWork();
    }

private:
    QString name_;
};

void registerStand(const QString& name)
{
    windows::add(name, [name](QWidget* p) { return new Stand(name, p); });
}

Probe probe(const QString& name) { return probes().value(name); }

}  // namespace

class TestMenuOpening : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensItsWindow_data();
    void opensItsWindow();
    void lotScopedAfterChooser_data();
    void lotScopedAfterChooser();
    void modelessOpensOnce_data();
    void modelessOpensOnce();
    void salirEndsWithoutQuestion();
    void shortcutKeys_data();
    void shortcutKeys();
    void unknownKeyOpensNothing();

private:
    std::unique_ptr<FixtureFarm> farm_;
};

void TestMenuOpening::initTestCase()
{
    for (const MenuRow& r : kMenuTree)
        if (*r.window)
            registerStand(QString::fromUtf8(r.window));
    for (const ToolRow& r : kToolbar)
        if (*r.window)
            registerStand(QString::fromUtf8(r.window));
    registerStand(QStringLiteral("SelectLote"));
    registerStand(QStringLiteral("formPrint"));
}

void TestMenuOpening::init()
{
    farm_ = std::make_unique<FixtureFarm>();
    probes().clear();
    chooserAnswer() = QStringLiteral("True");
}

void TestMenuOpening::cleanup()
{
    windows::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    farm_.reset();
    QVERIFY(!QApplication::overrideCursor());
}

// Every entry and button opens the window of its row, the way of its row.
void TestMenuOpening::opensItsWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("toolbar");
    for (const MenuRow& r : kMenuTree)
        if (*r.window)
            QTest::addRow("menu %s", r.name) << QString::fromUtf8(r.name) << QString::fromUtf8(r.window) << int(r.how)
                                             << false;
    for (const ToolRow& r : kToolbar)
        if (*r.key)
            QTest::addRow("button %s", r.key) << QString::fromUtf8(r.key) << QString::fromUtf8(r.window) << int(r.how)
                                              << true;
}

void TestMenuOpening::opensItsWindow()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(int, how);
    QFETCH(bool, toolbar);
    const How way = How(how);

    Marvento w;
    w.refreshEntries();
    // Left over from an earlier choice; a lot-scoped opening resets it.
    Variables().Text2 = QStringLiteral("True");
    // The chooser and the preview stay loaded once used.
    windows::kept(QStringLiteral("SelectLote"), &w);
    windows::kept(QStringLiteral("formPrint"), &w);

    QAction* a = w.findChild<QAction*>(action);
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
    if (way == How::Modeless)
        QTRY_COMPARE(probe(window).shown, 1);

    const Probe p = probe(window);
    QCOMPARE(p.shown, 1);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(p.ownPointer);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);  // the default pointer again

    // The hourglass shows while the window is open, except for the two stock
    // listings and, from the menu, the repair and the About window.
    bool hourglass = true;
    if (!toolbar && (way == How::NoPointer || way == How::Repair || window == QLatin1String("SINFO")))
        hourglass = false;
    // A modeless window shows the hourglass while it loads, if at all.
    QCOMPARE(way == How::Modeless ? p.hourglassAtLoad : p.hourglass, hourglass);

    const Probe chooser = probe(QStringLiteral("SelectLote"));
    if (way == How::LotFirst) {
        QCOMPARE(chooser.shown, 1);
        QCOMPARE(chooser.text2, QStringLiteral("Abort"));
        QVERIFY(windows::isLoaded(QStringLiteral("SelectLote")));
    } else {
        QCOMPARE(chooser.shown, 0);
    }

    switch (way) {
    case How::Standard:
    case How::NoPointer:
    case How::LotFirst:
        QCOMPARE(p.alive, 0);  // unloaded once it hid itself
        break;
    case How::Repair:
        QVERIFY(!p.chooserLoaded);
        QVERIFY(!p.previewLoaded);
        QCOMPARE(p.alive, 0);
        break;
    case How::Calendar:
        QCOMPARE(p.made, 1);
        QVERIFY(windows::isLoaded(window));  // neither loaded nor unloaded by the entry
        break;
    case How::Modeless:
        QVERIFY(windows::isLoaded(window));
        QVERIFY(windows::kept(window)->isVisible());
        QVERIFY(!windows::kept(window)->isModal());
        break;
    default:
        QFAIL("an entry with a window opens it");
    }
}

// The lot-scoped window opens only when the chooser answered exactly "True".
void TestMenuOpening::lotScopedAfterChooser_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    const QList<QPair<QString, QString>> entries{{QStringLiteral("mlote"), QStringLiteral("ModificaLote")},
                                                 {QStringLiteral("P"), QStringLiteral("ModificaLote")},
                                                 {QStringLiteral("R"), QStringLiteral("AutoNombres")},
                                                 {QStringLiteral("intropesa"), QStringLiteral("IntroPesos")}};
    for (const auto& [action, window] : entries) {
        QTest::addRow("%s Seleccionar", qPrintable(action)) << action << window << QStringLiteral("True") << true;
        QTest::addRow("%s Cancelar", qPrintable(action)) << action << window << QStringLiteral("Abort") << false;
        QTest::addRow("%s no lots", qPrintable(action)) << action << window << QStringLiteral("-") << false;
        QTest::addRow("%s lower case", qPrintable(action)) << action << window << QStringLiteral("true") << false;
    }
}

void TestMenuOpening::lotScopedAfterChooser()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    chooserAnswer() = answer;
    Marvento w;
    Variables().Text2 = QStringLiteral("True");
    w.findChild<QAction*>(action)->trigger();

    QCOMPARE(probe(QStringLiteral("SelectLote")).shown, 1);
    QCOMPARE(probe(window).shown, opens ? 1 : 0);
    QCOMPARE(probe(window).made, opens ? 1 : 0);
    QCOMPARE(Variables().Text2, answer == QLatin1String("-") ? QStringLiteral("Abort") : answer);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(probe(QStringLiteral("SelectLote")).hourglass);
    QVERIFY(probe(QStringLiteral("SelectLote")).ownPointer);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

// Choosing a modeless entry again while its window is open shows the same one.
void TestMenuOpening::modelessOpensOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::newRow("notes") << QStringLiteral("libapunt") << QStringLiteral("Form1");
    QTest::newRow("about") << QStringLiteral("acs") << QStringLiteral("SINFO");
}

void TestMenuOpening::modelessOpensOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    Marvento w;
    QAction* a = w.findChild<QAction*>(action);
    a->trigger();
    Form* first = windows::kept(window);
    a->trigger();
    QCOMPARE(windows::kept(window), first);
    QCOMPARE(probe(window).made, 1);
    QVERIFY(first->isVisible());
}

void TestMenuOpening::salirEndsWithoutQuestion()
{
    msg::Script script;
    Marvento w;
    int ended = 0;
    w.setEnder([&ended] { ++ended; });
    QAction* salir = w.findChild<QAction*>(QStringLiteral("sei"));
    salir->trigger();
    QCOMPARE(ended, 1);
    QVERIFY(script.shown().isEmpty());
    // "Para ayuda F1" cannot be chosen.
    QAction* help = w.findChild<QAction*>(QStringLiteral("help"));
    QVERIFY(!help->isEnabled());
}

void TestMenuOpening::shortcutKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("ended");
    QTest::newRow("F3 creates a lot") << int(Qt::Key_F3) << 1 << 0;
    QTest::newRow("F4 ends at once") << int(Qt::Key_F4) << 0 << 1;
}

void TestMenuOpening::shortcutKeys()
{
    QFETCH(int, key);
    QFETCH(int, opened);
    QFETCH(int, ended);
    msg::Script script;
    Marvento w;
    int endings = 0;
    w.setEnder([&endings] { ++endings; });
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QTest::keyClick(&w, Qt::Key(key));
    QCOMPARE(probe(QStringLiteral("InicializaLote")).shown, opened);
    QCOMPARE(probe(QStringLiteral("InicializaLote")).alive, 0);
    QCOMPARE(endings, ended);
    QVERIFY(script.shown().isEmpty());
}

void TestMenuOpening::unknownKeyOpensNothing()
{
    Marvento w;
    w.buttonClick(QStringLiteral("AD"));
    w.buttonClick(QString());
    int shown = 0;
    for (const Probe& p : probes())
        shown += p.shown;
    QCOMPARE(shown, 0);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestMenuOpening)
#include "tst_menu_opening.moc"
