// The printer set-up and the printing progress window, and the printer
// choices and documents they work through.
#include <QTest>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "controls.h"
#include "fixture.h"
#include "form.h"
#include "formprinting.h"
#include "formprintsetup.h"
#include "messages.h"
#include "printtarget.h"
#include "shell_windows.h"
#include "textprinter.h"
#include "windows.h"

namespace {

// Each printer has a name and the text the list shows. Passing these to the window keeps the tests
// independent of the printers of the machine.
const QList<printing::Installed> kTwoPrinters{{"Laser", "Laser on Oficina"}, {"Matriz", "Matriz on LPT1"}};

// Returns the first name whose button is checked, or an empty string when none is, so a group with
// nothing chosen fails the comparison with a name.
QString checked(QWidget& w, const QStringList& names)
{
    for (const QString& n : names)
        if (child<QRadioButton>(w, n)->isChecked())
            return n;
    return {};
}
// The order of names in these lists matters: setupCaptions() reads the captions in it, and a
// name's index in kPaper or kQuality is the number a Setup keeps, "optOficio" being paper 1 and
// "optBorrador" quality 0.
const QStringList kOrientation{"optNormal", "optLandscape"};
const QStringList kPaper{"optCarta", "optOficio", "optEjecutivo"};
const QStringList kQuality{"optBorrador", "optBaja", "optMedia", "optAlta"};

// Compares all five fields. The tests use it through QVERIFY, because a template such as QCOMPARE
// would not find an operator declared in this unnamed namespace.
bool operator==(const printing::Setup& a, const printing::Setup& b)
{
    return a.printer == b.printer && a.orientation == b.orientation && a.paper == b.paper &&
           a.quality == b.quality && a.tray == b.tray;
}

// Stands for the user pressing "Cancelar" while the text printer lays the
// document out: at the draw counted (from 0) it clicks the progress window's
// button, then goes on drawing on the real sheet.
class CancelAtDraw : public textprint::Sheet {
public:
    // Keeps references only, so the sheet and the window must outlive this object. An at of -1
    // never matches, as the draws are counted from 0.
    CancelAtDraw(textprint::Sheet& sheet, QWidget& window, int at) : sheet_(sheet), window_(window), at_(at) {}
    // How often the document was abandoned, read by printingCancel().
    int abandoned = 0;
    bool begin() override { return sheet_.begin(); }
    double width() const override { return sheet_.width(); }
    double height() const override { return sheet_.height(); }
    double lineHeight() const override { return sheet_.lineHeight(); }
    double textWidth(const QString& text) const override { return sheet_.textWidth(text); }
    bool draw(double x, double y, const QString& text) override
    {
        // Compares before counting up, so 0 means the first draw. The click comes before the text
        // is passed on, so the document is cancelled in the middle of the layout, with a draw
        // still to come.
        if (draws_++ == at_)
            controls::click(window_, "cmdCancelar");
        return sheet_.draw(x, y, text);
    }
    bool newPage() override { return sheet_.newPage(); }
    bool end() override { return sheet_.end(); }
    void abandon() override
    {
        // Counted and then passed on: the real sheet must drop its document too, or the PDF file
        // would be left behind.
        ++abandoned;
        sheet_.abandon();
    }

private:
    textprint::Sheet& sheet_;
    QWidget& window_;
    int at_;
    int draws_ = 0;
};

}  // namespace

class TstPrintWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pdfs_;

    // Looks only in the folder made for the current test, so files of other tests are not counted.
    QStringList pdfFiles() const { return QDir(pdfs_->path()).entryList({"*.pdf"}, QDir::Files); }

private slots:
    // Done once for all tests; windows::create() finds the windows by the names registered here.
    void initTestCase() { registerShellWindows(); }
    void init()
    {
        // The choices are kept outside the windows, so they would carry over from one test to the
        // next.
        printing::setSetup(std::nullopt);
        // A new folder for each test; replacing the old object deletes the earlier folder with its
        // files.
        pdfs_ = std::make_unique<QTemporaryDir>();
        printing::setPdfFolder(pdfs_->path());
    }
    void cleanup()
    {
        // Qt Test runs this after a failed test too, so choices kept by a test that stopped
        // halfway do not remain.
        printing::setSetup(std::nullopt);
        printing::setPdfFolder(QString());
    }

    // ---- formPrintSetup ----

    void setupCaptions()
    {
        FixtureFarm farm;
        std::unique_ptr<Form> w{windows::create("formPrintSetup")};
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("formPrintSetup"));
        QCOMPARE(w->windowTitle(), QString("Configuración Impresora"));
        QStringList texts;
        // Walks the groups in the order of the expected list: two orientations, three papers, four
        // qualities.
        for (const QStringList& group : {kOrientation, kPaper, kQuality})
            for (const QString& n : group)
                texts << child<QRadioButton>(*w, n)->text();
        QCOMPARE(texts, (QStringList{"Normal", "&Landscape", "8.5 x 11 in.", "8.5 x 14 in.", "7.5 x 10.6 in.",
                                     "Borrador", "Baja", "Media", "Alta"}));
        // The box must list the trays in the order of printing::trays(), since a Setup keeps a
        // tray by its index there.
        QCOMPARE(controls::entries(*w, "cboBandeja"), printing::trays());
        QCOMPARE(child<QPushButton>(*w, "cmdOK")->text(), QString("OK"));
        QCOMPARE(child<QPushButton>(*w, "cmdCancelar")->text(), QString("Cancelar"));
    }

    // With no printer installed the window says so, and "OK" does nothing.
    void setupWithNoPrinter()
    {
        // This test and choicesOfAPrinterNotInstalled() ask the system for its printers, so they
        // mean something only where there are none.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer installed");
        formPrintSetup w;  // the printers the system has: none
        w.show();
        auto* none = child<QLabel>(w, "lblSinImpresoras");
        // isVisible() is false for a child of a window not yet shown, so show() has to come first.
        QVERIFY(none->isVisible());
        QCOMPARE(none->text(), QString("No hay impresoras instaladas"));
        QVERIFY(!child<QListWidget>(w, "lstImpresoras")->isVisible());
        QVERIFY(!controls::enabled(w, "fraOrientacion"));
        QCOMPARE(w.choices(), std::nullopt);

        // With nothing to choose, "OK" must not hide or end the window, nor keep a Setup; only
        // "Cancelar" closes it.
        controls::click(w, "cmdOK");
        QVERIFY(w.isVisible());
        QVERIFY(!w.ended());
        QCOMPARE(printing::setup(), std::nullopt);

        controls::click(w, "cmdCancelar");
        QVERIFY(!w.isVisible());
        QVERIFY(w.ended());
    }

    // The printers listed as name " on " port; "OK" keeps the choices and
    // closes, and the window opens again on them; "Cancelar" keeps nothing.
    void setupChoices()
    {
        {
            formPrintSetup w(kTwoPrinters);
            w.show();
            QVERIFY(!child<QLabel>(w, "lblSinImpresoras")->isVisible());
            auto* list = child<QListWidget>(w, "lstImpresoras");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QString("Laser on Oficina"));
            QCOMPARE(list->item(1)->text(), QString("Matriz on LPT1"));
            // With no Setup kept, the window opens on the first printer and on its default
            // options.
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(checked(w, kOrientation), QString("optNormal"));
            QCOMPARE(checked(w, kPaper), QString("optCarta"));
            QCOMPARE(checked(w, kQuality), QString("optAlta"));
            QCOMPARE(child<QComboBox>(w, "cboBandeja")->currentText(), QString("Automática"));

            // Every choice is moved off its default, so that a field that was not kept shows up
            // below.
            list->setCurrentRow(1);
            child<QRadioButton>(w, "optLandscape")->click();
            child<QRadioButton>(w, "optOficio")->click();
            child<QRadioButton>(w, "optBorrador")->click();
            controls::pick(w, "Manual", "cboBandeja");
            controls::click(w, "cmdOK");
            QVERIFY(w.ended());
            QVERIFY(!w.isVisible());
        }
        // The printer is kept by its name and not by the listed text "Matriz on LPT1". Paper 1 is
        // "optOficio", quality 0 is "optBorrador", and the tray is the index of "Manual".
        const printing::Setup kept{"Matriz", QPageLayout::Landscape, 1, 0, int(printing::trays().indexOf("Manual"))};
        // The first half guards the second: reading an empty optional is undefined.
        QVERIFY(printing::setup() && *printing::setup() == kept);

        // The first window is gone by the end of its block, so this one can know the choices only
        // from printing::setup().
        formPrintSetup again(kTwoPrinters);
        again.show();
        QCOMPARE(child<QListWidget>(again, "lstImpresoras")->currentRow(), 1);
        QCOMPARE(checked(again, kOrientation), QString("optLandscape"));
        QCOMPARE(checked(again, kPaper), QString("optOficio"));
        QCOMPARE(checked(again, kQuality), QString("optBorrador"));
        QCOMPARE(child<QComboBox>(again, "cboBandeja")->currentText(), QString("Manual"));
        // Something has to change before "Cancelar", or the last check would not show that the
        // change was dropped.
        child<QRadioButton>(again, "optEjecutivo")->click();
        controls::click(again, "cmdCancelar");
        QVERIFY(again.ended());
        QVERIFY(*printing::setup() == kept);
    }

    // An option of a group changed by its keys, Escape, "Sí": the group
    // shows again the option it showed, the window ends and the choices
    // kept before stay as they were.
    void optionGroupPutBackBySi_data()
    {
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<int>("key");
        // The key must lead to another option of the group. The test starts on Landscape, the last
        // of two, so Up; on "optOficio", in the middle, and on "optBorrador", the first, Down.
        QTest::newRow("orientation, the last option") << kOrientation << int(Qt::Key_Up);
        QTest::newRow("paper, a middle option") << kPaper << int(Qt::Key_Down);
        QTest::newRow("quality, the first option") << kQuality << int(Qt::Key_Down);
    }
    void optionGroupPutBackBySi()
    {
        QFETCH(QStringList, group);
        QFETCH(int, key);
        const printing::Setup kept{"Matriz", QPageLayout::Landscape, 1, 0, int(printing::trays().indexOf("Manual"))};
        // Set before the window is built, which opens on the choices kept.
        printing::setSetup(kept);
        formPrintSetup w(kTwoPrinters);
        w.show();
        // Focus and QApplication::focusWidget() need an active window; without the wait the keys
        // could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Reads all three groups, so that putting one back is also seen to leave the other two
        // alone.
        const auto options = [&w] {
            return QStringList{checked(w, kOrientation), checked(w, kPaper), checked(w, kQuality)};
        };
        const QStringList before = options();
        QCOMPARE(before, (QStringList{"optLandscape", "optOficio", "optBorrador"}));
        const QString shown = checked(w, group);
        auto* option = child<QRadioButton>(w, shown);
        option->setFocus();
        QTest::keyClick(option, Qt::Key(key));
        // If the arrow key had changed nothing, Escape would have nothing to put back and the test
        // would prove nothing.
        QVERIFY(checked(w, group) != shown);
        // The answer is laid ready first, because the question is asked and answered inside the
        // key click below.
        msg::Script s({QVariant::fromValue(msg::Answer::Yes)});
        // The arrow key moved the focus to another option, so Escape goes to the widget that has
        // it now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(s.texts(), QStringList{"Hay datos sin registrar. ¿Desea descartarlos?"});
        QVERIFY(w.ended());
        QCOMPARE(options(), before);
        QVERIFY(printing::setup() && *printing::setup() == kept);
    }

    // The choices as a printer takes them.
    void applyToPrinter_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("tray");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QSizeF>("inches");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("source");
        // Papers 0, 1 and 2 are Letter, Legal and a custom size. Qualities 0 to 3 double from 150
        // to 1200 dpi. Of the trays, 0 is Auto, 1 Upper, 3 Lower and 4 Manual.
        QTest::newRow("letter, draft") << 0 << 0 << 0 << false << int(QPageSize::Letter) << QSizeF(8.5, 11) << 150
                                       << int(QPrinter::Auto);
        QTest::newRow("legal, landscape, low, upper tray")
            << 1 << 1 << 1 << true << int(QPageSize::Legal) << QSizeF(8.5, 14) << 300 << int(QPrinter::Upper);
        QTest::newRow("7.5 x 10.6, medium, manual")
            << 2 << 2 << 4 << false << int(QPageSize::Custom) << QSizeF(7.5, 10.6) << 600 << int(QPrinter::Manual);
        QTest::newRow("high") << 0 << 3 << 3 << false << int(QPageSize::Letter) << QSizeF(8.5, 11) << 1200
                              << int(QPrinter::Lower);
    }
    void applyToPrinter()
    {
        QFETCH(int, paper);
        QFETCH(int, quality);
        QFETCH(int, tray);
        QFETCH(bool, landscape);
        QFETCH(int, pageId);
        QFETCH(QSizeF, inches);
        QFETCH(int, dpi);
        QFETCH(int, source);
        QPrinter printer(QPrinter::HighResolution);
        // Printing to a PDF file lets the test run without a printer installed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(pdfs_->path()).filePath("x.pdf"));
        printing::apply(printer, {"", landscape ? QPageLayout::Landscape : QPageLayout::Portrait, paper, quality, tray});
        const QPageLayout layout = printer.pageLayout();
        QCOMPARE(layout.orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QCOMPARE(int(layout.pageSize().id()), pageId);
        // A QPageSize holds the size of the sheet apart from its orientation, so the landscape row
        // still expects 8.5 by 14.
        QCOMPARE(layout.pageSize().size(QPageSize::Inch), inches);
        QCOMPARE(printer.resolution(), dpi);
        QCOMPARE(int(printer.paperSource()), source);
    }

    // Choices stay with their printer: when it is not installed the next
    // document goes to the default printer, or to a PDF file, as it is.
    void choicesOfAPrinterNotInstalled()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer installed");
        printing::setPdfFolder(QString());
        // Landscape on Legal paper (1) for a printer the system lacks. The target must come out
        // Portrait and Letter, which shows that none of these choices was applied.
        printing::setSetup(printing::Setup{"Matriz", QPageLayout::Landscape, 1, 0, 4});
        const printing::Target t = printing::chooseTarget();
        QVERIFY(!t.pdfFile.isEmpty());
        QCOMPARE(t.printer->pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(t.printer->pageLayout().pageSize().id(), QPageSize::Letter);
    }

    // ---- formPrinting ----

    void printingCaptions()
    {
        std::unique_ptr<Form> w{windows::create("formPrinting")};
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("formPrinting"));
        QCOMPARE(w->windowTitle(), QString("Imprimiento..."));
        QCOMPARE(child<QLabel>(*w, "lblImprimiendo")->text(), QString("Imprimiendo documento en:"));
        // Empty until watch() tells the window where a document goes.
        QCOMPARE(child<QLabel>(*w, "lblImpresora")->text(), QString());
        QCOMPARE(child<QPushButton>(*w, "cmdCancelar")->text(), QString("Cancelar"));
    }

    // The window shows where the text printer's document goes; "Cancelar"
    // while it prints abandons the document (nothing is left of it) and
    // closes the window. Left alone, the document is printed.
    void printingCancel_data()
    {
        QTest::addColumn<int>("cancelAt");  // the draw at which the user cancels; -1 never
        QTest::newRow("left alone") << -1;
        QTest::newRow("cancelled on the first line") << 0;
        // The 300th draw or so has to fall after the first page and before the end of the text.
        // With a shorter text the cancel would never come and the document would print.
        QTest::newRow("cancelled on a later page") << 300;
    }
    void printingCancel()
    {
        QFETCH(int, cancelAt);
        QString text;
        // 120 lines are enough for more than one page, which the uncancelled row checks. The line
        // end is the one given to layout().
        for (int i = 1; i <= 120; ++i)
            text += QStringLiteral("Lote %1\tcerdos 25\r\n").arg(i);

        printing::Target target = printing::chooseTarget();
        // Declared in order of dependence: the sheet draws on the target's printer, and user
        // refers to both sheet and window, so it is destroyed before them.
        textprint::PainterSheet sheet(*target.printer);
        formPrinting w;
        CancelAtDraw user(sheet, w, cancelAt);
        // The window watches the wrapper and not the real sheet, so its "Cancelar" goes through
        // the counted abandon().
        w.watch(user, target);
        w.show();
        QCOMPARE(child<QLabel>(w, "lblImpresora")->text(), target.shown);
        QCOMPARE(target.shown, "PDF on " + target.pdfFile);

        // The whole document is laid out inside this call, and the cancelling click happens within
        // it too.
        const textprint::Outcome outcome = textprint::layout(user, text, "\r\n", QDate(2024, 3, 15));
        if (cancelAt < 0) {
            QVERIFY(outcome.ok);
            QVERIFY(outcome.pages > 1);
            QCOMPARE(pdfFiles().size(), 1);
            // Finishing a document does not by itself close the window.
            QVERIFY(w.isVisible());
            return;
        }
        QVERIFY(!outcome.ok);
        // Shows that the cancel came where the row says: at draw 0 there is not more than one
        // page, at draw 300 there is.
        QCOMPARE(outcome.pages > 1, cancelAt > 0);
        QVERIFY(user.abandoned >= 1);
        QVERIFY(!w.isVisible());
        QVERIFY(w.ended());
        // Checks the named file and then the whole folder, so a leftover PDF under another name is
        // found as well.
        QVERIFY(!QFileInfo::exists(target.pdfFile));
        QCOMPARE(pdfFiles(), QStringList());
    }

    // "Cancelar" with no document closes the window all the same.
    void printingCancelWithoutDocument()
    {
        // watch() is not called, so "Cancelar" has no sheet to abandon and must still end the
        // window.
        formPrinting w;
        w.show();
        controls::click(w, "cmdCancelar");
        QVERIFY(!w.isVisible());
        QVERIFY(w.ended());
    }
};

// Supplies a main() with the QApplication the widgets need. The moc file is included below because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TstPrintWindows)
#include "tst_printwindows.moc"
