// The lists of active and inactive lots: their row cells, their reports and
// what their two windows show.
#include <QTest>

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "Marvento.h"
#include "fixture.h"
#include "formprint.h"
#include "lot_lists.h"
#include "lotesdispo.h"
#include "lotesinactivos.h"
#include "lots_windows.h"
#include "messages.h"
#include "modal.h"
#include "shell_windows.h"
#include "windows.h"

namespace {

// As wide as a list row: 79 characters.
const QString kRule = QString(79, u'_');

// Ends every line with CR LF, the last one included, as the reports do. An empty string in the
// list makes a blank line.
QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// Three lots with fixed paths (the lists only show them): 1 and 3 active with
// 30 and 120 head, 2 inactive with 45 head and a path of more than 50 characters.
void threeLots(FixtureFarm& farm)
{
    farm.addLot(1, QDate(2024, 1, 10), 30, true);
    farm.addLot(2, QDate(2024, 2, 1), 45, false);
    farm.addLot(3, QDate(2024, 3, 5), 120, true);
    // Fixed paths keep the expected texts independent of the directory the fixture happens to use.
    // The second has 60 characters and does not fit its column.
    const QStringList paths{QStringLiteral("/granja/Data/Lotes/1.mdb"),
                            QStringLiteral("/granja/datos/de/una/granja/con/nombre/muy/largo/Lotes/2.mdb"),
                            QStringLiteral("/granja/Data/Lotes/3.mdb")};
    // Codes start at 1 and the list of paths at 0, hence code - 1 below.
    for (int code = 1; code <= 3; ++code)
        farm.exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE Lotesb SET archivo = ? WHERE Codigo = ?"),
                  {paths[code - 1], code});
}

const QString kHead1 = QStringLiteral("NO. LOTE     CANT     FECHA                     ARCHIVO");
const QString kHead2 = QStringLiteral("            ANIMALES  INICIA");
const QString kRow1 = QStringLiteral("       1       30  10/01/2024                          /granja/Data/Lotes/1.mdb");
// The path column is 50 wide. The 60 characters are cut to their last 48, with the ellipsis before
// them and one space between that and the date: 1 + 1 + 48 = 50.
const QString kRow2 = QStringLiteral("       2       45  01/02/2024 \u2026s/de/una/granja/con/nombre/muy/largo/Lotes/2.mdb");
const QString kRow3 = QStringLiteral("       3      120  05/03/2024                          /granja/Data/Lotes/3.mdb");

// Closes the report preview when one is shown, as the user would.
void closePreviewSoon(QWidget* self)
{
    // Has to be called before the click that opens the preview: that click does not return while
    // the preview is open, and the timer fires inside its event loop.
    QTimer::singleShot(50, self, [self] {
        // The window under test may itself be the active modal one and must not be hidden in place
        // of the preview.
        if (QWidget* w = QApplication::activeModalWidget(); w && w != self)
            w->hide();
    });
}

// Finds the button by object name. click() runs the handler at once, so when the handler opens a
// modal window this call returns after that window has closed.
void clickOn(QWidget* w, const char* button) { w->findChild<QPushButton*>(QLatin1String(button))->click(); }

}  // namespace

// Texts are tested first through the lotlists functions, then through the two windows, and at the
// end through the main window's menu. Most tests share the lots and expected rows defined above,
// so a change to the row layout has to be made in those constants too.
class TstLotLists : public QObject {
    Q_OBJECT
private slots:
    void activeReportText()
    {
        FixtureFarm farm;
        threeLots(farm);
        // The page header comes from EncabezadoReporte itself, so this test covers what follows
        // it. Rows 1 and 3 appear, and the total is 30 + 120 = 150; the 45 head of the inactive
        // lot stay out.
        const QString expected =
            EncabezadoReporte() +
            lines({kRule, QString(),
                   QStringLiteral("                               LOTES DISPONIBLES                     "), kRule,
                   QString(), kHead1, kHead2, kRule, kRow1, kRow3, kRule, QString(),
                   QStringLiteral("Total animales:  150"), kRule});
        QCOMPARE(lotlists::activeReport(farm.dataDir()), expected);
    }

    void inactiveReportText()
    {
        FixtureFarm farm;
        threeLots(farm);
        // The same layout as the active report, with another title, one row and its own total.
        const QString expected =
            EncabezadoReporte() +
            lines({kRule, QString(), QStringLiteral("                               Lotes Inactivos"), kRule,
                   QString(), kHead1, kHead2, kRule, kRow2, kRule, QString(), QStringLiteral("Total animales:  45"),
                   kRule});
        QCOMPARE(lotlists::inactiveReport(farm.dataDir()), expected);
    }

    void inactiveScreenList()
    {
        FixtureFarm farm;
        threeLots(farm);
        const lotlists::Listing l = lotlists::inactiveLots(farm.dataDir());
        QCOMPARE(l.count, 1);
        QCOMPARE(l.total, 45.0);
        // The screen text is not the report: it starts with a line of four spaces and has neither
        // page header, title nor total line.
        QCOMPARE(lotlists::inactiveScreenText(l),
                 lines({QStringLiteral("    "), kRule, QString(), kHead1, kHead2, kRule, kRow2}));
    }

    void rowCells_data()
    {
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QVariant>("head");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("file");
        QTest::addColumn<QString>("row");
        // An invalid QVariant plays the part of a NULL field.
        const QVariant none;
        // Code in 8 columns, head count in 9, two spaces, the date in 10 and the path in 50, with
        // all but the date aligned to the right.
        QTest::newRow("plain") << QVariant(12) << QVariant(30) << QVariant("2024-01-10") << QVariant("/d/Lotes/12.mdb")
                               << "      12       30  10/01/2024                                   /d/Lotes/12.mdb";
        // SQLite may hand back a number as a real or as text; 7.0 must print as 7, without
        // decimals.
        QTest::newRow("head as typed text, code stored as a real")
            << QVariant(7.0) << QVariant("25") << QVariant("2024-01-10") << QVariant("/d/7.mdb")
            << "       7       25  10/01/2024                                          /d/7.mdb";
        // Missing values become blanks of the same width, so the path stays in its column.
        QTest::newRow("no head count, no start date")
            << QVariant(4) << none << none << QVariant("/d/4.mdb")
            << "       4                                                               /d/4.mdb";
        QTest::newRow("empty texts count as missing")
            << QVariant(4) << QVariant("") << QVariant("") << QVariant("")
            << "       4                                                                       ";
        QTest::newRow("backslashes of a stored path")
            << QVariant(5) << QVariant(1) << QVariant("2024-01-10") << QVariant("C:\\Datos\\Lotes\\5.mdb")
            << "       5        1  10/01/2024                              C:/Datos/Lotes/5.mdb";
        // 67 characters of path: the first 19 are dropped and the last 48 kept, because the end
        // holds the lot's file name.
        QTest::newRow("long path keeps its end, marked as cut, apart from the date")
            << QVariant(9) << QVariant(2) << QVariant("2024-01-10")
            << QVariant("/una/carpeta/bastante/larga/para/los/datos/de/la/granja/Lotes/9.mdb")
            << QStringLiteral("       9        2  10/01/2024 \u2026te/larga/para/los/datos/de/la/granja/Lotes/9.mdb");
    }
    void rowCells()
    {
        QFETCH(QVariant, codigo);
        QFETCH(QVariant, head);
        QFETCH(QVariant, start);
        QFETCH(QVariant, file);
        QFETCH(QString, row);
        // Checks the expected row itself, 8 + 9 + 2 + 10 + 50 = 79, so a miscounted space in the
        // table shows up as such and not as a fault of rowLine.
        QCOMPARE(row.size(), 79);
        QCOMPARE(lotlists::rowLine(codigo, head, start, file), row + QStringLiteral("\r\n"));
    }

    void lotWithoutStateIsListedByNeither()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 10), 10, true);
        farm.addLot(2, QDate(2024, 1, 10), 20, false);
        farm.addLot(3, QDate(2024, 1, 10), 40, true);
        // A NULL state equals neither true nor false. If it were taken for either, the lot's 40
        // head would make a total 50 instead of 10 or 60 instead of 20.
        farm.exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE Lotesb SET Activo = NULL WHERE Codigo = 3"));
        const lotlists::Listing active = lotlists::activeLots(farm.dataDir());
        const lotlists::Listing inactive = lotlists::inactiveLots(farm.dataDir());
        QCOMPARE(active.count, 1);
        QCOMPARE(active.lots.first().codigo, QStringLiteral("1"));
        QCOMPARE(active.total, 10.0);
        QCOMPARE(inactive.count, 1);
        QCOMPARE(inactive.lots.first().codigo, QStringLiteral("2"));
        QCOMPARE(inactive.total, 20.0);
    }

    void nothingToList()
    {
        FixtureFarm farm;
        // sourceEmpty says that the index has no rows at all, which is not the same as a count of
        // 0. The windows give different messages for the two cases.
        QVERIFY(lotlists::activeLots(farm.dataDir()).sourceEmpty);
        QVERIFY(lotlists::inactiveLots(farm.dataDir()).sourceEmpty);
        // With no lot to list the whole report is empty, without even a page header.
        QCOMPARE(lotlists::activeReport(farm.dataDir()), QString());
        QCOMPARE(lotlists::inactiveReport(farm.dataDir()), QString());
        // Only active lots: the index has rows, none of them inactive.
        farm.addLot(1, QDate(2024, 1, 10), 10, true);
        // Rows exist but none match: sourceEmpty is false, the count is 0, and the report is still
        // empty.
        const lotlists::Listing inactive = lotlists::inactiveLots(farm.dataDir());
        QVERIFY(!inactive.sourceEmpty);
        QCOMPARE(inactive.count, 0);
        QCOMPARE(lotlists::inactiveReport(farm.dataDir()), QString());
    }

    void activeWindowShowsGridAndTotal()
    {
        FixtureFarm farm;
        threeLots(farm);
        msg::Script s;
        // This window is not shown, so the constructor alone must fill the grid and the total.
        LotesDispo w;
        QVERIFY(!w.ended());
        QCOMPARE(w.windowTitle(), QStringLiteral("Archivo de Lotes Activos"));
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        QCOMPARE(grid->rowCount(), 2);
        // Grid row 1 is the second active lot, number 3; the inactive lot 2 takes up no row.
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("3"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("120"));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("/granja/Data/Lotes/3.mdb"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("150"));
        QVERIFY(s.texts().isEmpty());
    }

    void windowsWithNothingToShowEnd_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("withActiveLot");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("active, empty index") << "LotesDispo" << false << QStringList{"No hay lotes disponibles"};
        // On an empty index this window closes without a word. Its message belongs to the next
        // case, where lots exist but none is inactive.
        QTest::newRow("inactive, empty index") << "LotesInactivos" << false << QStringList{};
        QTest::newRow("inactive, only active lots") << "LotesInactivos" << true
                                                    << QStringList{"No haya lotes inactivos"};
    }
    void windowsWithNothingToShowEnd()
    {
        QFETCH(QString, window);
        QFETCH(bool, withActiveLot);
        QFETCH(QStringList, messages);
        FixtureFarm farm;
        if (withActiveLot)
            farm.addLot(1, QDate(2024, 1, 10), 10, true);
        msg::Script s;
        // The two branches have unrelated pointer types, so one is cast to Form* and the other
        // then converts to it.
        std::unique_ptr<Form> w(window == QLatin1String("LotesDispo") ? static_cast<Form*>(new LotesDispo)
                                                                      : new LotesInactivos);
        QTimer guard;  // a window that fails to end would hang the test
        guard.setSingleShot(true);
        // Hiding the window makes showModal return, and the checks after it can then report the
        // failure. The timer has to be started before showModal, which blocks.
        QObject::connect(&guard, &QTimer::timeout, w.get(), [&] { w->hide(); });
        guard.start(3000);
        w->showModal();
        QVERIFY(w->ended());
        QCOMPARE(s.texts(), messages);
    }

    void inactiveWindowShowsListAgainAfterPrinting()
    {
        FixtureFarm farm;
        threeLots(farm);
        msg::Script s;
        LotesInactivos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("a"));
        // Waits for the text, since it need not be there as soon as the window is exposed.
        QTRY_VERIFY(box->toPlainText().contains(kRow2));
        // QPlainTextEdit returns its line breaks as a single LF, so the CR LF of the expected text
        // is reduced to that.
        QCOMPARE(box->toPlainText(), lines({QStringLiteral("    "), kRule, QString(), kHead1, kHead2, kRule, kRow2})
                                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The total has a leading space here, unlike the label of the active window.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral(" 45"));
        closePreviewSoon(&w);
        w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        // The total line belongs to the report and not to the screen text. Finding it in the box
        // would mean the report had been left there after printing.
        QVERIFY(!box->toPlainText().contains(QStringLiteral("Total animales:")));
        QVERIFY(box->toPlainText().contains(kRow2));
        QVERIFY(!w.ended());
        QVERIFY(s.texts().isEmpty());
    }
    // The preview that a list's report opened stays loaded, with its zoom
    // choice, once the list window is unloaded.
    void previewOutlivesTheListWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("active") << "LotesDispo";
        QTest::newRow("inactive") << "LotesInactivos";
    }
    void previewOutlivesTheListWindow()
    {
        QFETCH(QString, window);
        FixtureFarm farm;
        threeLots(farm);
        msg::Script s;
        // Lives longer than the list window. A preview parented to the list instead would be
        // destroyed together with it.
        QWidget owner;  // the main window the lists are opened from
        auto* w = window == QLatin1String("LotesDispo") ? static_cast<Form*>(new LotesDispo(&owner))
                                                        : new LotesInactivos(&owner);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QString shown;
        QTimer::singleShot(50, w, [w, &shown] {
            QWidget* preview = QApplication::activeModalWidget();
            // Leaves shown empty when no preview came up, and the comparison after the click then
            // fails.
            if (!preview || preview == w)
                return;
            shown = preview->objectName();
            // A choice made in the preview, so that the later check can tell the same window kept
            // alive from a new one built under that name.
            preview->findChild<QComboBox*>(QStringLiteral("cboScale"))->setCurrentText(QStringLiteral("50"));
            preview->hide();
        });
        w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QCOMPARE(shown, QStringLiteral("formPrint"));
        // Destroying the list is the point of the test: the checks below ask for the preview when
        // its opener no longer exists.
        delete w;
        QVERIFY(windows::isLoaded(QStringLiteral("formPrint")));
        QCOMPARE(windows::kept(QStringLiteral("formPrint"))->findChild<QComboBox*>(QStringLiteral("cboScale"))
                     ->currentText(),
                 QStringLiteral("50"));
        // Kept windows are not owned by this function, so the preview is unloaded here or the next
        // data row would start with it still loaded.
        windows::unload(QStringLiteral("formPrint"));
        QVERIFY(s.texts().isEmpty());
    }
    // Opened from the menu after the lot chooser, both lists' reports and the
    // notes book were used, the repair finds no file held open.
    void repairFromTheMenuAfterTheListsWerePrinted()
    {
        FixtureFarm farm;
        threeLots(farm);
        // The menu entries open their windows through these registrations, so both come before the
        // first action is triggered.
        registerShellWindows();
        registerLotWindows();
        msg::Script s;
        Marvento main;
        main.refreshEntries();
        main.show();
        // trigger() runs the action at once, and for a modal window it returns after that window
        // has closed. Whatever should happen inside the window must be arranged with onNextModal
        // beforehand.
        const auto act = [&main](const char* name) { main.findChild<QAction*>(QLatin1String(name))->trigger(); };

        onNextModal([](QWidget* chooser) { clickOn(chooser, "Command2"); });
        act("mlote");
        // The chooser was closed but remains loaded, which is what the repair has to deal with
        // later.
        QVERIFY(windows::isLoaded(QStringLiteral("SelectLote")));
        QStringList seen;
        for (const char* list : {"verlot", "archinact"}) {
            // Three handlers, each set up by the one before: the list opens its report, the
            // preview is hidden, and the list that comes back is closed with Command1.
            onNextModal([&seen](QWidget* w) {
                seen << w->objectName();
                onNextModal([&seen](QWidget* preview) {
                    seen << preview->objectName();
                    preview->hide();
                    // Setting this up after hide() is still in time, because the list cannot come
                    // back until the running handler has returned.
                    onNextModal([&seen](QWidget* back) {
                        seen << back->objectName();
                        clickOn(back, "Command1");
                    });
                });
                // Comes last in this handler: the click blocks while the preview is open, so the
                // preview's handler must already be waiting.
                clickOn(w, "Command2");
            });
            act(list);
        }
        // Each list appears twice, before and after its preview, which proves that printing
        // returns to the list and does not close it.
        QCOMPARE(seen, (QStringList{"LotesDispo", "formPrint", "LotesDispo", "LotesInactivos", "formPrint",
                                    "LotesInactivos"}));
        QVERIFY(windows::isLoaded(QStringLiteral("formPrint")));
        // The notes book is not handled as a modal window; it stays open behind the rest, and its
        // loading is waited for.
        act("libapunt");
        QTRY_VERIFY(windows::isLoaded(QStringLiteral("Form1")));
        QVERIFY(s.texts().isEmpty());

        // Starts as true, so the check after the repair also fails when the handler did not run at
        // all.
        bool chooserOrPreview = true;
        onNextModal([&chooserOrPreview](QWidget* repair) {
            // Read while the repair window is open and before it starts its work: by then the
            // chooser and the preview must both have been unloaded.
            chooserOrPreview =
                windows::isLoaded(QStringLiteral("SelectLote")) || windows::isLoaded(QStringLiteral("formPrint"));
            // Emitted by hand, since setting the text from code does not send textActivated; Qt
            // sends it when the user picks an entry.
            emit repair->findChild<QComboBox*>(QStringLiteral("Combo1"))->textActivated(
                QStringLiteral("Archivos del sistema"));
            clickOn(repair, "Command1");
        });
        act("reapaarc");
        QVERIFY(!chooserOrPreview);
        // The one message expected is that of success; a file still held open would change the
        // text or add another.
        QCOMPARE(s.texts(), QStringList{"Reparados 15 archivos del sistema"});
        // The index still has its three lots after the repair.
        QCOMPARE(farm.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT count(*) FROM Lotesb")).toInt(), 3);
        // Closes the notes book and whatever else is still loaded before the main window and the
        // fixture go out of scope.
        windows::unloadAll();
    }
};

// These tests create widgets and need a full QApplication.
QTEST_MAIN(TstLotLists)
#include "tst_lot_lists.moc"
