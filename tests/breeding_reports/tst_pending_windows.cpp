// What the pending-work windows add: the five names, the grid and totals as
// shown, the list built again after the preview closes, the one message
// about unreadable sow files, the refusal of an empty register, and the
// buttons that are the only way out.
#include <QTest>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "breeding_reports_windows.h"
#include "clock.h"
#include "controls.h"
#include "cr_pendientes.h"
#include "menutable.h"
#include "messages.h"
#include "modal.h"
#include "pendingfarm.h"
#include "windows.h"

namespace {

using Rows = QList<QStringList>;

const QString kMissing = "Lo siento, no se encuentra el archivo de la cerda: 20.2, 20.3";

const pending::Member& member(const QString& name) { return *pending::member(name); }

Rows shownRows(QWidget& w)
{
    auto* g = child<QTableWidget>(w, "Grid1");
    Rows out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g->columnCount(); ++c)
            row << (g->item(r, c) ? g->item(r, c)->text() : QString("<none>"));
        out << row;
    }
    return out;
}

QStringList headings(QWidget& w)
{
    auto* g = child<QTableWidget>(w, "Grid1");
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << g->horizontalHeaderItem(c)->text();
    return out;
}

QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }

}  // namespace

class TstPendingWindows : public QObject {
    Q_OBJECT
private slots:
    // One window under five names, each with its caption; registering them
    // makes their menu entries usable. The buttons keep their swapped names.
    void fiveNamesOneWindow()
    {
        FixtureFarm farm;
        pendingfarm::build(farm);
        for (const pending::Member& m : pending::members())
            QVERIFY(!menus::available(menus::How::Standard, m.name));
        registerBreedingReportWindows();
        const QStringList captions{"Lechones pendientes de castrar", "Lechones sin vermifugar",
                                   "Lechones sin marcar", "Lechones sin descolmillar", "Lechones sin descolar"};
        for (int i = 0; i < pending::members().size(); ++i) {
            const QString name = pending::members()[i].name;
            QVERIFY(menus::available(menus::How::Standard, name));
            msg::Script s;
            std::unique_ptr<Form> w{windows::create(name)};
            QVERIFY(w);
            QCOMPARE(w->objectName(), name);
            QCOMPARE(w->windowTitle(), captions[i]);
            QVERIFY(!w->ended());
            auto* print = child<QPushButton>(*w, "Salir");
            auto* quit = child<QPushButton>(*w, "Command1");
            QCOMPARE(print->text(), QString("Imprimir"));
            QCOMPARE(print->toolTip(), QString("Imprimir el reporte"));
            QCOMPARE(quit->text(), QString("Salir"));
            QCOMPARE(quit->toolTip(), QString("Cerrar esta ventana"));
        }
    }

    void eachWindowShowsItsList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("piglets");  // piglet numbers, in order
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("cost");
        QTest::newRow("castrar") << "cr_sincastrar" << QStringList{"1", "7", "8"} << "3" << "$2,494.4";
        QTest::newRow("vermifugar") << "cr_sinvermifugar" << QStringList{"1", "4", "8"} << "3" << "$2,506.9";
        QTest::newRow("marcar") << "cr_lechonessinmarcar" << QStringList{"1", "4"} << "2" << "$2,512.5";
        QTest::newRow("descolmillar") << "cr_lechonessindescol" << QStringList{"1", "7"} << "2" << "$2,500.";
        QTest::newRow("descolar") << "cr_lechonessindescolar" << QStringList{"1", "8"} << "2" << "$2,494.4";
    }
    void eachWindowShowsItsList()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, piglets);
        QFETCH(QString, count);
        QFETCH(QString, cost);
        FixtureFarm farm;
        pendingfarm::build(farm);
        msg::Script s;
        cr_pendientes w(member(name));
        const Rows rows = shownRows(w);
        QStringList numbers;
        for (const QStringList& r : rows)
            numbers << r[0];
        QCOMPARE(numbers, piglets);
        QCOMPARE(rows[0], (QStringList{"1", "12.105", "05/03/2024", "10", "2", "1.5", "4.25", "$2,500.", "H"}));
        QCOMPARE(headings(w), (QStringList{"Número", "Cerda", "Parto", "Edad", "Ciclo", "Peso Nacimiento",
                                           "Peso Actual", "Costo Inicial", "Sexo"}));
        QCOMPARE(label(w, "Label2"), count);
        QCOMPARE(label(w, "Label4"), cost);
        QCOMPARE(s.texts(), QStringList{kMissing});
    }

    // "Imprimir" shows the grid's printout; once the preview closes the list
    // is built again from the files, showing what changed meanwhile, and the
    // unreadable files are not named a second time.
    void rebuiltWhenThePreviewCloses()
    {
        FixtureFarm farm;
        pendingfarm::build(farm);
        msg::Script s;
        cr_pendientes w(member("cr_sincastrar"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        QCOMPARE(label(w, "Label2"), QString("3"));
        QString printed;
        onNextPreview([&](const QString& text) {
            printed = text;
            farm.exec("cerdas/12.105.mdb", "UPDATE lechones SET castrado = 1 WHERE Numero = '1'");
            farm.exec("cerdas/5.11.mdb", "UPDATE lechones SET CostoAcumulado = 100 WHERE Numero = '7'");
        });
        child<QPushButton>(w, "Salir")->click();
        QVERIFY(printed.contains("\r\n1    12.105  05/03/24      10     2   1.5  4.25       $2,500.   H\r\n"));
        QVERIFY(printed.contains("\r\n                       LECHONES SIN CASTRAR\r\n"));
        QVERIFY(printed.contains("\r\nTotal Lechones :3\r\nTotal Costo    :$2,494.4\r\n"));
        QCOMPARE(shownRows(w), (Rows{{"7", "5.11", "15/03/2024", "0", "2", "1.5", "4.25", "$100.", "H"},
                                     {"8", "5.11", "", "", "2", "1", "", "($6)", "M"}}));
        QCOMPARE(label(w, "Label2"), QString("2"));
        QCOMPARE(label(w, "Label4"), QString("$94.4"));
        QCOMPARE(s.texts(), QStringList{kMissing});
        QVERIFY(!w.ended());
    }

    // Opened from its menu entry the window shows the list built when it was
    // loaded, and its "Salir" ends the modal show.
    void openedFromTheMenu()
    {
        FixtureFarm farm;
        pendingfarm::build(farm);
        registerBreedingReportWindows();
        msg::Script s;
        QWidget main;
        Rows seen;
        QString count;
        auto* poll = new QTimer(&main);
        QObject::connect(poll, &QTimer::timeout, poll, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w->objectName() != "cr_lechonessinmarcar")
                return;
            poll->stop();
            seen = shownRows(*w);
            count = label(*w, "Label2");
            child<QPushButton>(*w, "Command1")->click();
        });
        poll->start(20);
        menus::open(menus::How::Standard, "cr_lechonessinmarcar", &main);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(count, QString("2"));
        QCOMPARE(s.texts(), QStringList{kMissing});
    }

    // With no sow registered the window says so and does not open.
    void emptyRegisterIsRefused()
    {
        FixtureFarm farm;
        registerBreedingReportWindows();
        msg::Script s;
        std::unique_ptr<Form> w{windows::create("cr_lechonessinmarcar")};
        QVERIFY(w->ended());
        QCOMPARE(s.texts(), QStringList{"No existen cerdas en lactancia"});
        w->showModal();  // returns at once
        QVERIFY(!w->isVisible());
        QVERIFY(!static_cast<cr_pendientes*>(w.get())->load());
    }

    // Sows present, none pending: no message, the headings only and zero totals.
    void nothingPending()
    {
        FixtureFarm farm;
        pendingfarm::addSow(farm, "3.8", "Gestacion");
        pendingfarm::addPiglet(farm, "3.8", "1", {0, 0, 0, 0, 0}, "2024-03-01", 7);
        msg::Script s;
        cr_pendientes w(member("cr_sinvermifugar"));
        QVERIFY(!w.ended());
        QCOMPARE(child<QTableWidget>(w, "Grid1")->rowCount(), 0);
        QCOMPARE(headings(w).size(), 9);
        QCOMPARE(label(w, "Label2"), QString("0"));
        QCOMPARE(label(w, "Label4"), QString("$0."));
        QVERIFY(s.texts().isEmpty());
    }

    // No close box: "Salir" is the way out, by a click or by Escape.
    void onlySalirCloses()
    {
        FixtureFarm farm;
        pendingfarm::addSow(farm, "20.1", "Lactancia");
        msg::Script s;
        for (bool byEscape : {false, true}) {
            cr_pendientes w(member("cr_lechonessindescol"));
            QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.close();
            QVERIFY(w.isVisible());
            QVERIFY(!w.ended());
            if (byEscape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                child<QPushButton>(w, "Command1")->click();
            QVERIFY(w.ended());
            QVERIFY(!w.isVisible());
        }
    }

    // The available piglets: the same window under its own name, every
    // nursed piglet listed and the count taken from the cards.
    void availablePiglets()
    {
        FixtureFarm farm;
        pendingfarm::build(farm);
        farm.exec("cerdas/12.105.mdb", "UPDATE configuracion SET NoLechones = 7");
        registerBreedingReportWindows();
        QVERIFY(menus::available(menus::How::Standard, "cr_lechonesdispo"));
        msg::Script s;
        std::unique_ptr<Form> w{windows::create("cr_lechonesdispo")};
        QCOMPARE(w->windowTitle(), QString("Lechones disponibles"));
        const Rows rows = shownRows(*w);
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[1][0], QString("2"));
        QCOMPARE(rows[6], QStringList(9));
        QCOMPARE(label(*w, "Label2"), QString("7"));
        QCOMPARE(label(*w, "Label4"), QString("$2,526.9"));
        QCOMPARE(s.texts(), QStringList{kMissing});
    }
};

QTEST_MAIN(TstPendingWindows)
#include "tst_pending_windows.moc"
