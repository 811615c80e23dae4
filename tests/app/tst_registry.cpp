// Every registered window: made by its name, named by it, and opened by
// something (a menu entry, a toolbar button or a window that calls it), or
// one of the few windows that nothing opens.
#include <QTest>

#include "all_windows.h"
#include "fixture.h"
#include "form.h"
#include "menutable.h"
#include "messages.h"
#include "windows.h"

namespace {

// Windows that no menu entry or button opens, and who opens each. A caller
// is another registered window, or the main window itself.
const QHash<QString, QString>& knownCallers()
{
    static const QHash<QString, QString> callers{
        {"SelectLote", "Marvento"},       // before every lot-scoped entry
        {"formPrint", "Marvento"},        // every printed report's preview
        {"SINFO", "Marvento"},            // About
        {"NombresCerdos", "InicializaLote"},
        {"AutoNombres", "InicializaLote"},
    };
    return callers;
}

// Windows that are built and registered but that no menu entry, button or
// window opens.
const QStringList& openedByNothing()
{
    static const QStringList names{
        "formPrintSetup",  // the printer set-up
        "formPrinting",    // the progress of a printed document
        "Borrar",          // the reset of the lot registry
    };
    return names;
}

QSet<QString> openedFromMainWindow()
{
    QSet<QString> opened;
    for (const menus::Entry& e : menus::menuTree())
        if (!e.window.isEmpty())
            opened.insert(e.window);
    for (const menus::Button& b : menus::toolbar())
        if (!b.window.isEmpty())
            opened.insert(b.window);
    return opened;
}

}  // namespace

class TstRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    void everyWindowIsMadeByItsName()
    {
        FixtureFarm farm;
        const QStringList names = windows::names();
        QVERIFY(names.size() >= 20);
        for (const QString& name : names) {
            msg::Script script;
            std::unique_ptr<Form> w(windows::create(name));
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->objectName(), name);
        }
    }

    void everyWindowHasAnOpener()
    {
        const QSet<QString> fromMain = openedFromMainWindow();
        for (const QString& name : windows::names()) {
            if (fromMain.contains(name) || openedByNothing().contains(name))
                continue;
            const QString caller = knownCallers().value(name);
            QVERIFY2(!caller.isEmpty(), qPrintable(name + " is opened by nothing"));
            if (caller != QLatin1String("Marvento"))
                QVERIFY2(windows::has(caller), qPrintable(caller));
        }
    }

    // Each is registered, and neither the main window nor any caller opens it.
    void windowsThatNothingOpens()
    {
        const QSet<QString> fromMain = openedFromMainWindow();
        for (const QString& name : openedByNothing()) {
            QVERIFY2(windows::has(name), qPrintable(name));
            QVERIFY2(!fromMain.contains(name), qPrintable(name));
            QVERIFY2(!knownCallers().contains(name), qPrintable(name));
        }
    }
};

QTEST_MAIN(TstRegistry)
#include "tst_registry.moc"
