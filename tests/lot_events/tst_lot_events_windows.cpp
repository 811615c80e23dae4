// The weighing windows are known by their names, and their menu entries
// become usable once they are registered.
#include <QTest>

#include <QAction>
#include <memory>

#include "Marvento.h"
#include "fixture.h"
#include "form.h"
#include "lot_events_windows.h"
#include "lots_windows.h"
#include "messages.h"
#include "windows.h"

class TstLotEventsWindows : public QObject {
    Q_OBJECT
private slots:
    void registeredAndUsable()
    {
        FixtureFarm farm;
        msg::Script s;  // windows opened without a lot handed over report it
        Marvento main;
        const QStringList entries{"intropesa", "modipesaj", "pesoxanim", "prompesolote",
                                  "remuerte", "muertesa", "trasaotrolote"};
        for (const QString& e : entries)
            QVERIFY2(!main.findChild<QAction*>(e)->isEnabled(), qPrintable(e));
        registerLotWindows();
        registerLotEventWindows();
        main.refreshEntries();
        for (const QString& e : entries)
            QVERIFY2(main.findChild<QAction*>(e)->isEnabled(), qPrintable(e));
        for (const char* name : {"IntroPesos", "EditaPesos", "ResumenPesos", "ResumenPesoLote",
                                 "registroMuerteAnimal", "r_muertesa", "trnsferiranimales"}) {
            std::unique_ptr<Form> w{windows::create(QString::fromLatin1(name))};
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
        }
    }
};

QTEST_MAIN(TstLotEventsWindows)
#include "tst_lot_events_windows.moc"
