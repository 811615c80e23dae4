// The main window's start-up, the splash and About windows, the exit
// question, the settings window's write-back and the help on F1.
#include "Marvento.h"
#include "fixture.h"
#include "form.h"
#include "frmSplash.h"
#include "handover.h"
#include "messages.h"
#include "settings.h"
#include "shell_windows.h"
#include "windows.h"
#include "writerefusal.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

namespace {

// Starts from the current record and replaces only Camino, so the other settings keep their values
// when the whole record is saved. It has to run before a Marvento loads, because startUpOrder()
// expects load() to pick the directory up from here.
void setStoredDirectory(const QString& dir)
{
    SettingsRecord s = settings::current();
    s.Camino = dir;
    settings::save(s);
}

QString labelText(QWidget* w, const char* name)
{
    auto* l = w->findChild<QLabel*>(QString::fromUtf8(name));
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

// Qt Test runs the private slots in declaration order and wraps init() and cleanup() around each
// data row, not just each function. A slot ending in _data supplies the rows for the slot of the
// same name without that ending.
class TestMarvento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpOrder_data();
    void startUpOrder();
    void aReadOnlyFarmSaysSoInTheTitle();
    void splashTexts();
    void splashDismissal_data();
    void splashDismissal();
    void exitQuestion_data();
    void exitQuestion();
    void settingsWrittenBackAfterSalir();
    void settingsWindowLayout();
    void aboutWindow();
    void helpOnF1_data();
    void helpOnF1();

private:
    // Owned for one data row only: init() makes it and cleanup() drops it, so edits to the
    // settings in one row do not reach the next. It is null while a _data slot runs.
    std::unique_ptr<FixtureFarm> farm_;
};

// Runs once before the first init(), so the registration serves all the rows; cleanup() unloads
// windows but does not undo it.
void TestMarvento::initTestCase() { registerShellWindows(); }

// The farm comes first and the invalidation second, so that the next settings::current() reads the
// row of this new farm and not one remembered from the previous test.
void TestMarvento::init()
{
    farm_ = std::make_unique<FixtureFarm>();
    settings::invalidate();
}

// The order matters: windows are unloaded while the farm they were loaded from still exists, then
// the farm goes, and last the remembered settings that described it.
void TestMarvento::cleanup()
{
    windows::unloadAll();
    // An object passed to deleteLater() lives until its DeferredDelete event is delivered, and no
    // event loop is running here to do that. Delivering it by hand destroys such windows before
    // the farm goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    farm_.reset();
    settings::invalidate();
}

// The start-up leaves the window hidden behind the splash, the settings
// window loaded, Camino() on the stored directory and "Abort" in Text2.
void TestMarvento::startUpOrder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("camino");
    QTest::newRow("as created") << QString() << QString();
    // Both backslashes become slashes, and the last one then serves as the final separator. The
    // next row has no final separator and must gain exactly one, so both end at the same path.
    QTest::newRow("backslashes") << QStringLiteral("/granja\\datos\\") << QStringLiteral("/granja/datos/");
    QTest::newRow("no final separator") << QStringLiteral("/granja/datos") << QStringLiteral("/granja/datos/");
}

void TestMarvento::startUpOrder()
{
    QFETCH(QString, stored);
    QFETCH(QString, camino);
    // An empty stored value means the fixture's own directory is expected. That path cannot be put
    // in the data row, because Qt Test calls the _data slot before init() has made the farm.
    if (stored.isEmpty())
        camino = farm_->dataDir();
    else
        setStoredDirectory(stored);
    // A value that no row expects, so the comparison after load() can only succeed if the start-up
    // itself replaced it.
    setCamino(QStringLiteral("/elsewhere/"));

    Marvento w;
    w.load();
    QCOMPARE(Variables().Text2, QStringLiteral("Abort"));
    QCOMPARE(Camino(), camino);
    QVariant uy;
    QCOMPARE(w.Camino(uy), camino);
    QCOMPARE(w.Transferir(uy), QStringLiteral("1"));
    QVERIFY(!w.isVisible());
    QVERIFY(w.splash() && w.splash()->isVisible());
    QVERIFY(windows::isLoaded(QStringLiteral("g_configuracion")));
    QVERIFY(!windows::kept(QStringLiteral("g_configuracion"))->isVisible());
    // overrideCursor() is null only when the pointer stack is empty, so a pointer pushed during
    // load() must have been popped again by now.
    QVERIFY(!QApplication::overrideCursor());
    // The other slots keep their starting texts.
    QCOMPARE(Variables().Text1, QStringLiteral("Text1"));
    QCOMPARE(Variables().Text6, QStringLiteral("Text6"));
    QCOMPARE(Variables().Text7, QStringLiteral("Text7"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovindo Tirsal 2.0"));
}

// A farm the start opened for reading only says so in the main window's
// title, shown or not, for as long as the program runs.
void TestMarvento::aReadOnlyFarmSaysSoInTheTitle()
{
    db::refuseWrites(farm_->dataDir(), QStringLiteral("solo consulta"));
    // A failing QCOMPARE returns from the function at once, so the refusal is lifted by a guard
    // and not by a last statement. Being declared before the window, the guard runs after the
    // window is destroyed.
    const auto allow = qScopeGuard([] { db::allowWrites(); });
    Marvento w;
    w.load();
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovindo Tirsal 2.0 — solo consulta"));
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovindo Tirsal 2.0 — solo consulta"));
    w.hide();
}

void TestMarvento::splashTexts()
{
    Marvento w;
    w.load();
    frmSplash* s = w.splash();
    QCOMPARE(labelText(s, "lblVersion"), QStringLiteral("Version 2.1.20"));
    QCOMPARE(labelText(s, "lblProductName"), QStringLiteral("Ovindo Tirsal 2.1"));
    QCOMPARE(labelText(s, "Label1"), QStringLiteral("Ovindo Software"));
    QCOMPARE(labelText(s, "lblPlatform"), QStringLiteral("Windows 95/98/2000"));
    QVERIFY(!s->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Centred on the screen, although the main window behind it is hidden.
    s->show();
    const QPoint offCentre = s->geometry().center() - s->screen()->availableGeometry().center();
    // Four pixels of slack per axis absorb the rounding of QRect::center() and the frame, which
    // geometry() leaves out. An offset of 3,-4 passes and 5,0 fails.
    QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

void TestMarvento::splashDismissal_data()
{
    // The text is either one of the words that splashDismissal() compares against or, failing
    // that, the object name of the widget to click.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("dismisses");
    QTest::newRow("OK") << QStringLiteral("ok") << true;
    QTest::newRow("letter") << QStringLiteral("key a") << true;
    QTest::newRow("Escape") << QStringLiteral("key esc") << true;
    QTest::newRow("Enter") << QStringLiteral("key enter") << true;
    QTest::newRow("Backspace") << QStringLiteral("key bs") << true;
    QTest::newRow("frame") << QStringLiteral("Frame1") << true;
    QTest::newRow("logo") << QStringLiteral("imgLogo") << true;
    QTest::newRow("Shift alone") << QStringLiteral("key shift") << false;
    QTest::newRow("close box") << QStringLiteral("close") << false;
}

void TestMarvento::splashDismissal()
{
    QFETCH(QString, how);
    QFETCH(bool, dismisses);
    Marvento w;
    w.load();
    // A dismissed splash is deleted, so a plain pointer would dangle. QPointer turns null at that
    // moment, which is what the check at the end relies on.
    QPointer<frmSplash> s = w.splash();
    auto* ok = s->findChild<QPushButton*>(QStringLiteral("Command1"));
    // Keys are sent to the OK button, not to the splash itself. A text that matches no branch,
    // such as "Frame1", falls through to the last one, which clicks 5,5 inside the child of that
    // name.
    if (how == QLatin1String("ok"))
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == QLatin1String("key a"))
        QTest::keyClick(ok, Qt::Key_A);
    else if (how == QLatin1String("key esc"))
        QTest::keyClick(ok, Qt::Key_Escape);
    else if (how == QLatin1String("key enter"))
        QTest::keyClick(ok, Qt::Key_Return);
    else if (how == QLatin1String("key bs"))
        QTest::keyClick(ok, Qt::Key_Backspace);
    else if (how == QLatin1String("key shift"))
        QTest::keyClick(ok, Qt::Key_Shift);
    else if (how == QLatin1String("close"))
        s->close();
    else
        QTest::mouseClick(s->findChild<QWidget*>(how), Qt::LeftButton, {}, QPoint(5, 5));
    // Without this delivery the splash would still exist in the dismissing rows and the null check
    // below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The two go together: the main window appears exactly when the splash goes. For "key shift"
    // and "close" the main window stays hidden and the splash stays in view.
    QCOMPARE(w.isVisible(), dismisses);
    QCOMPARE(s.isNull(), dismisses);
    if (!dismisses)
        QVERIFY(s->isVisible());
}

void TestMarvento::exitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ended");
    QTest::newRow("Cancel keeps running") << int(msg::Answer::Cancel) << 0;
    QTest::newRow("OK ends") << int(msg::Answer::Ok) << 1;
}

void TestMarvento::exitQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, ended);
    Marvento w;
    int endings = 0;
    // Replaces the program's end with a counter, so the OK row can be observed while the test runs
    // on. It must be set before close().
    w.setEnder([&endings] { ++endings; });
    w.show();
    // Has to exist before close(), since the question is asked and answered inside that call. It
    // supplies the single answer of this row and records what was asked.
    msg::Script script({QVariant::fromValue(msg::Answer(answer))});
    // close() returns false in both rows because the window does not accept the close event; only
    // the count of endings, 0 or 1, tells Cancel from OK.
    QVERIFY(!w.close());
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().text, QStringLiteral("Seguro de salir de Tirsal 2.0? "));
    QCOMPARE(script.shown().first().title, QStringLiteral("Ovindo Tirsal 2.1"));
    QCOMPARE(script.shown().first().buttons, msg::Buttons::OkCancel);
    QCOMPARE(endings, ended);
    // The window itself never closes; the program's end does the rest.
    QVERIFY(w.isVisible());
}

// An edit of the company name reaches the settings only once the window is
// unloaded after "Salir"; until then every reader sees the stored row.
void TestMarvento::settingsWrittenBackAfterSalir()
{
    // Saved before load(), because the start-up already loads the settings window and fills its
    // boxes from the stored row.
    SettingsRecord s = settings::current();
    s.Compania = QStringLiteral("Granja Vieja");
    settings::save(s);

    Marvento w;
    w.load();
    QString whileOpen;
    bool edited = false;
    // Queued before the menu entry is triggered, since trigger() does not return until the
    // settings window is done. The timer fires inside that window's own event loop, and the click
    // on Command1 at its end lets trigger() return.
    QTimer::singleShot(0, &w, [&] {
        Form* cfg = windows::kept(QStringLiteral("g_configuracion"));
        QVERIFY(cfg->isVisible());
        auto* box = cfg->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QCOMPARE(box->text(), QStringLiteral("Granja Vieja"));
        box->setText(QStringLiteral("Granja La Esperanza"));
        cfg->findChild<QLineEdit*>(QStringLiteral("Text8"))->setText(QStringLiteral("16"));
        whileOpen = settings::current().Compania;
        edited = true;
        QTest::mouseClick(cfg->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    w.findChild<QAction*>(QStringLiteral("Configuración"))->trigger();

    // A failed check inside the lambda leaves only the lambda, so this flag proves that the edits
    // were really made.
    QVERIFY(edited);
    QCOMPARE(whileOpen, QStringLiteral("Granja Vieja"));
    QVERIFY(!windows::isLoaded(QStringLiteral("g_configuracion")));
    QCOMPARE(settings::current().Compania, QStringLiteral("Granja La Esperanza"));
    QCOMPARE(settings::current().iva, QStringLiteral("16"));
    // The write-back covers the edited boxes without disturbing the directory, which the test
    // never changed.
    QCOMPARE(settings::current().Camino, farm_->dataDir());
    // Written to the file, not only remembered.
    settings::invalidate();
    QCOMPARE(settings::current().Compania, QStringLiteral("Granja La Esperanza"));
    // The next reader loads the window afresh with the row as stored.
    Form* again = windows::kept(QStringLiteral("g_configuracion"));
    QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("Granja La Esperanza"));
}

void TestMarvento::settingsWindowLayout()
{
    Form* cfg = windows::kept(QStringLiteral("g_configuracion"));
    QCOMPARE(cfg->windowTitle(), QStringLiteral("Opciones generales"));
    auto* tabs = cfg->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Compañía"));
    QVERIFY(cfg->findChild<QLineEdit*>(QStringLiteral("Text1"))->isReadOnly());
    QCOMPARE(cfg->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), farm_->dataDir());
    // Covers Text2 to Text10, nine boxes; Text1, which holds the data directory, is the read-only
    // exception.
    for (int i = 2; i <= 10; ++i)
        QVERIFY(!cfg->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->isReadOnly());
    QCOMPARE(cfg->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Respaldos"));
    QVERIFY(!cfg->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    QVERIFY(!cfg->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    QVERIFY(!cfg->findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
}

void TestMarvento::aboutWindow()
{
    Marvento w;
    w.findChild<QAction*>(QStringLiteral("acs"))->trigger();
    // kept() can also make a window that is not loaded yet, so the visibility check on the next
    // line is what shows that the menu entry opened it. QPointer lets the test see the deletion
    // later.
    QPointer<Form> about = windows::kept(QStringLiteral("SINFO"));
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    QCOMPARE(about->windowTitle(), QStringLiteral("Acerca de Ovindo Tirsal"));
    QCOMPARE(labelText(about, "lblVersion"), QStringLiteral("Versión 2.1.20"));
    QCOMPARE(labelText(about, "Label2"), QStringLiteral("Ovindo Tirsal 2.0"));
    // The title is drawn in a font with letters, not in a symbol font.
    const QString titleFamily = QFontInfo(about->findChild<QLabel*>(QStringLiteral("Label2"))->font()).family();
    // QFontInfo reports the family actually used after font matching, not the one requested, so a
    // silent substitution by a symbol font is caught too. On failure the message names that
    // family.
    QVERIFY2(!QFontDatabase::writingSystems(titleFamily).contains(QFontDatabase::Symbol), qPrintable(titleFamily));
    QCOMPARE(labelText(about, "lblDescription"), QStringLiteral("Control preciso de la actividad porcícola."));
    // Escape closes and unloads it; the entry then makes a new one.
    QTest::keyClick(about, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(about.isNull());
    QVERIFY(!windows::isLoaded(QStringLiteral("SINFO")));
}

void TestMarvento::helpOnF1_data()
{
    QTest::addColumn<bool>("fromTaskWindow");
    QTest::newRow("main window") << false;
    QTest::newRow("task window") << true;
}

void TestMarvento::helpOnF1()
{
    QFETCH(bool, fromTaskWindow);
    Marvento w;
    w.show();
    QString helpText;
    QWidget* helpParent = nullptr;
    // The help is modal and blocks the key click that opened it, so this runs from a timer inside
    // its loop. It copies the text and parent out before accept(), as the dialog may be gone once
    // the key click returns.
    auto closeHelp = [&] {
        QWidget* help = QApplication::activeModalWidget();
        QVERIFY(help);
        QCOMPARE(help->objectName(), QStringLiteral("Ayuda"));
        helpText = help->findChild<QTextBrowser*>(QStringLiteral("txtAyuda"))->toPlainText();
        helpParent = help->parentWidget();
        static_cast<QDialog*>(help)->accept();
    };
    if (fromTaskWindow) {
        Form* cfg = windows::kept(QStringLiteral("g_configuracion"), &w);
        // Two loops are nested here. The outer timer fires within showModal() and queues closeHelp
        // before sending F1, which blocks until closeHelp has accepted the help. Only then does
        // the click on Command1 end the task window and let showModal() return.
        QTimer::singleShot(0, cfg, [&] {
            QTimer::singleShot(0, cfg, closeHelp);
            QTest::keyClick(cfg->findChild<QLineEdit*>(QStringLiteral("Text2")), Qt::Key_F1);
            QTest::mouseClick(cfg->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        cfg->showModal();
    } else {
        // Queued before the key for the same reason, with one loop less.
        QTimer::singleShot(0, &w, closeHelp);
        QTest::keyClick(&w, Qt::Key_F1);
    }
    QVERIFY(helpText.contains(QStringLiteral("Crear nuevo Lote")));
    // The keys of every window, each named with what it does, beside F1, F3 and F4.
    const QStringList lines = helpText.split(QLatin1Char('\n'));
    for (const char* key : {"F1:", "F3:", "F4:", "Tab y Mayús+Tab:", "Ctrl+Tab y Ctrl+Mayús+Tab:", "Intro:",
                            "Esc:", "Alt+Flecha abajo:"}) {
        const auto named = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            return line.trimmed().startsWith(QString::fromUtf8(key));
        });
        QVERIFY2(named != lines.end(), key);
        // The line must run more than four characters past the key's byte length: "F1:" is 3
        // bytes, so 8 characters are the least. The accented letter in "Tab y Mayús+Tab:" takes
        // two bytes in UTF-8, making 17 for 16 characters, so that line needs 22.
        QVERIFY2(named->trimmed().size() > int(qstrlen(key)) + 4, qPrintable(*named));
    }
    // Tested only against null and not dereferenced, because in the task window row the parent may
    // already have been unloaded.
    QVERIFY(helpParent);
}

// Supplies main() with a QApplication, which the widgets need. The moc include must follow because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMarvento)
#include "tst_marvento.moc"
