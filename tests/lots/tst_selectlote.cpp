// The lot chooser: what it lists and what it hands over in Variables for
// "Seleccionar", "Cancelar" and a farm without active lots.
#include <QTest>
#include <QTimer>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "database.h"
#include "fixture.h"
#include "handover.h"
#include "lots_windows.h"
#include "messages.h"
#include "selectlote.h"
#include "windows.h"

namespace {

SelectLote* chooser() { return static_cast<SelectLote*>(windows::kept(QStringLiteral("SelectLote"))); }
QComboBox* combo() { return chooser()->findChild<QComboBox*>(QStringLiteral("Combo1")); }
QPushButton* button(const char* name) { return chooser()->findChild<QPushButton*>(QString::fromLatin1(name)); }

QStringList listed()
{
    QStringList l;
    for (int i = 0; i < combo()->count(); ++i)
        l << combo()->itemText(i);
    return l;
}

// Shows the chooser modally as its callers do, putting "Abort" in Text2
// first, and runs `act` once its list is filled; `act` must end it. A
// chooser that ends itself while filling its list runs nothing.
void choose(const std::function<void()>& act)
{
    Variables().Text2 = QStringLiteral("Abort");
    SelectLote* w = chooser();
    QTimer::singleShot(0, w, [w, act] {
        QMetaObject::invokeMethod(
            w, [w, act] {
                if (w->isVisible())
                    act();
            },
            Qt::QueuedConnection);
    });
    QTimer guard;  // a chooser left open by a failing test is closed, not waited for
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, w, [w] { w->hide(); });
    guard.start(10000);
    w->showModal();
    QVERIFY(guard.isActive());
}

QStringList handedOver()
{
    const HandOver& v = Variables();
    return {v.Text1, v.Text2, v.Text3, v.Text4, v.Text5};
}

}  // namespace

class TstSelectLote : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureFarm> farm_;
    QString file12_;
    QString file7_;

    bool indexHeld() const { return db::isHeld(farm_->path(QStringLiteral("actual.mdb"))); }

private slots:
    void init()
    {
        farm_ = std::make_unique<FixtureFarm>();
        registerLotWindows();
        // Index order: 12 first, then an inactive 3, then 7; codes are not sorted.
        file12_ = farm_->addLot(12, QDate(2024, 1, 10), 25);
        farm_->addLot(3, QDate(2023, 11, 2), 40, false);
        file7_ = farm_->addLot(7, QDate(2024, 2, 29), 0);
    }
    void cleanup() { farm_.reset(); }

    void listsActiveLotsInIndexOrder()
    {
        QCOMPARE(lots::activeLotEntries(farm_->dataDir()), QStringList({" 12", " 7"}));
        QStringList seen;
        bool held = true;
        choose([&] {
            seen = listed();
            held = indexHeld();
            button("Command2")->click();
        });
        QCOMPARE(seen, QStringList({" 12", " 7"}));
        QVERIFY(!held);  // the connection is closed once the list is filled
        QCOMPARE(chooser()->windowTitle(), QStringLiteral("Seleccione lote"));
    }

    void seleccionar_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");  // Text2 .. Text5; Text1 is the lot's file
        QTest::newRow("lot in the first row of the index") << 0 << 12 << QStringList{"True", " 12", "25", "10/01/2024"};
        QTest::newRow("lot with no animals") << 1 << 7 << QStringList{"True", " 7", "0", "29/02/2024"};
    }
    void seleccionar()
    {
        QFETCH(int, entry);
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        choose([&] {
            combo()->setCurrentIndex(entry);
            button("Command1")->click();
        });
        QCOMPARE(handedOver(), QStringList{farm_->lotPath(code)} + expected);
        QVERIFY(!chooser()->isVisible());
        QVERIFY(!indexHeld());
        QVERIFY(windows::isLoaded(QStringLiteral("SelectLote")));  // kept for the next caller
    }

    void seleccionarWithNothingChosenWaits()
    {
        QStringList afterPlainClick;
        QStringList afterTyping;
        bool stillOpen = false;
        choose([&] {
            button("Command1")->click();  // nothing chosen yet
            afterPlainClick = handedOver();
            // A choice overwritten by typing counts as no choice.
            combo()->setCurrentIndex(1);
            QTest::keyClicks(combo()->lineEdit(), QStringLiteral("2"));
            button("Command1")->click();
            afterTyping = handedOver();
            stillOpen = chooser()->isVisible();
            button("Command2")->click();
        });
        const QStringList untouched{"Text1", "Abort", "Text3", "Text4", "Text5"};
        QCOMPARE(afterPlainClick, untouched);
        QCOMPARE(afterTyping, untouched);
        QVERIFY(stillOpen);
        QCOMPARE(handedOver(), untouched);
    }

    // "Cancelar" answers "Abort" and leaves an earlier choice in the other slots.
    void cancelarKeepsTheEarlierLot()
    {
        choose([&] {
            combo()->setCurrentIndex(1);
            button("Command1")->click();
        });
        QCOMPARE(Variables().Text2, QStringLiteral("True"));
        choose([&] { button("Command2")->click(); });
        QCOMPARE(handedOver(), (QStringList{file7_, "Abort", " 7", "0", "29/02/2024"}));
    }

    void noActiveLots_data()
    {
        QTest::addColumn<bool>("emptyIndex");
        QTest::newRow("every lot inactive") << false;
        QTest::newRow("empty lot index") << true;
    }
    void noActiveLots()
    {
        QFETCH(bool, emptyIndex);
        farm_->exec(QStringLiteral("actual.mdb"), emptyIndex ? QStringLiteral("DELETE FROM Lotesb")
                                                             : QStringLiteral("UPDATE Lotesb SET Activo = 0"));
        Variables().Text1 = QStringLiteral("earlier.mdb");
        msg::Script s;
        bool acted = false;
        choose([&] { acted = true; });
        QCOMPARE(s.texts(), QStringList{QStringLiteral("No hay lotes registrados")});
        QVERIFY(!acted);
        QVERIFY(!chooser()->isVisible());
        QCOMPARE(handedOver(), (QStringList{"earlier.mdb", "Abort", "Text3", "Text4", "Text5"}));
        QVERIFY(!indexHeld());
    }

    void eachShowingListsAnew()
    {
        QStringList first;
        QStringList second;
        choose([&] {
            first = listed();
            button("Command2")->click();
        });
        farm_->exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE Lotesb SET Activo = 0 WHERE Codigo = 12"));
        farm_->addLot(15, QDate(2024, 3, 1), 10);
        choose([&] {
            second = listed();
            button("Command2")->click();
        });
        QCOMPARE(first, QStringList({" 12", " 7"}));
        QCOMPARE(second, QStringList({" 7", " 15"}));
    }

    void lotGoneFromTheIndexIsNotHandedOver()
    {
        msg::Script s;
        QStringList after;
        choose([&] {
            farm_->exec(QStringLiteral("actual.mdb"), QStringLiteral("DELETE FROM Lotesb WHERE Codigo = 7"));
            combo()->setCurrentIndex(1);
            button("Command1")->click();
            after = handedOver();
            button("Command2")->click();
        });
        QCOMPARE(after, (QStringList{"Text1", "Abort", "Text3", "Text4", "Text5"}));
        QCOMPARE(s.texts(), QStringList{QStringLiteral("El lote 7 ya no está en el índice de lotes.")});
    }

    // A lot whose file is gone is not handed over: one box names it and its
    // file, and the chooser stays for another lot, which it hands over.
    void lotWithoutItsFileIsNotHandedOver()
    {
        QVERIFY(QFile::remove(file7_));
        msg::Script s;
        QStringList after;
        bool stillOpen = false;
        choose([&] {
            combo()->setCurrentIndex(1);
            button("Command1")->click();
            after = handedOver();
            stillOpen = chooser()->isVisible();
            combo()->setCurrentIndex(0);
            button("Command1")->click();
        });
        QCOMPARE(after, (QStringList{"Text1", "Abort", "Text3", "Text4", "Text5"}));
        QVERIFY(stillOpen);
        QCOMPARE(s.texts().size(), 1);
        QVERIFY2(s.texts().first().startsWith("No se puede leer el lote 7: no se encuentra su archivo " + file7_ + "."),
                 qPrintable(s.texts().first()));
        QCOMPARE(handedOver(), (QStringList{file12_, "True", " 12", "25", "10/01/2024"}));
    }

    void missingIndexFileIsReported()
    {
        QVERIFY(QFile::remove(farm_->path(QStringLiteral("actual.mdb"))));
        msg::Script s;
        choose([] {});
        QCOMPARE(s.texts().size(), 1);
        QCOMPARE(Variables().Text2, QStringLiteral("Abort"));
        QVERIFY(!chooser()->isVisible());
    }
};

QTEST_MAIN(TstSelectLote)
#include "tst_selectlote.moc"
