// The company heading of every report, and the report preview: its print
// command with and without trouble, its zoom and its hand-over.
#include <QTest>
#include <QTimer>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "clock.h"
#include "fixture.h"
#include "formprint.h"
#include "messages.h"
#include "printtarget.h"
#include "settings.h"
#include "shell_windows.h"
#include "windows.h"

namespace {

// Drives the report preview as a user would, through its buttons, zoom list and text box, and
// checks what comes out: message texts, the status label and the PDF files in a temporary folder.
// The helpers ask for the kept window anew at each use, so no pointer outlives an unload, and
// text, zoom and last file carry over from one step to the next. A print that may put up a message
// runs with a msg::Script in scope, whose texts are then compared. showReport() blocks until the
// preview is cancelled, so those tests queue their clicks on a timer before calling it.
formPrint* preview() { return static_cast<formPrint*>(windows::kept(QStringLiteral("formPrint"))); }

// Finds a child control by type and object name at any depth. A missing one ends the whole run
// through qFatal, so callers may use the result without a null check.
template <typename T>
T* part(const char* name)
{
    auto* w = preview()->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Counts pages by looking for page objects in the raw PDF bytes. A file that cannot be opened
// gives -1, which tells it apart from a file without pages.
int pageObjects(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps out "/Type /Pages", the node that holds the page tree, which would
    // otherwise add to the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns every byte into one character, so binary streams in the file cannot upset the
    // search.
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// 300 lines, enough to need more than one page at full size; zoom() relies on that to see a
// difference in page counts.
QString longReport()
{
    QString text;
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("Lote %1\tcerdos 25\r\n").arg(i);
    return text;
}

// Prints with the zoom item chosen and answers the pages of the PDF written.
int printWithZoom(const QString& zoom)
{
    msg::Script s;
    part<QComboBox>("cboScale")->setCurrentText(zoom);
    part<QPushButton>("cmdImprimir")->click();
    return pageObjects(preview()->lastPdfFile());
}

}  // namespace

// Qt Test runs init() and cleanup() around every data row, not just every function, so each row
// starts with its own farm and an empty PDF folder.
class TstFormPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureFarm> farm_;
    std::unique_ptr<QTemporaryDir> pdfs_;

    // Lists plain files only. Without QDir::System a link that points to nothing is left out,
    // which the count in pdfFileIsNamedByTheDocument() depends on.
    QStringList pdfFiles() const { return QDir(pdfs_->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private slots:
    void init()
    {
        // The new farm must stand before the settings are invalidated, so that what is read next
        // comes from it and not from an earlier test.
        farm_ = std::make_unique<FixtureFarm>();
        settings::invalidate();
        registerShellWindows();
        pdfs_ = std::make_unique<QTemporaryDir>();
        formPrint::setPdfFolder(pdfs_->path());
    }
    void cleanup()
    {
        // The folder is unset before pdfs_ is destroyed, since that deletes the directory and the
        // preview would be left pointing at it.
        formPrint::setPdfFolder(QString());
        farm_.reset();
        pdfs_.reset();
    }

    void heading_data()
    {
        QTest::addColumn<QStringList>("values");  // Compania, nit, telefono, direccion, ciudad, pais
        QTest::addColumn<QString>("expected");
        QTest::newRow("full company")
            << QStringList{"Granja La Esperanza", "900.123.456-7", "555-0199", "Km 4 vía al Llano", "Villavicencio",
                           "Colombia"}
            << "    \r\nGranja La Esperanza\r\n900.123.456-7\r\nTel.555-0199\r\nKm 4 vía al Llano\r\n"
               "Villavicencio,Colombia\r\n\r\n";
        // The fixed parts stay when all values are empty: four blanks, "Tel." and the comma
        // between city and country, still on seven lines.
        QTest::newRow("empty settings keep every line")
            << QStringList{"", "", "", "", "", ""} << "    \r\n\r\n\r\nTel.\r\n\r\n,\r\n\r\n";
        // Nothing is trimmed: "Cali " and " Colombia" join as "Cali , Colombia".
        QTest::newRow("blanks are kept as typed")
            << QStringList{" Cerdos S.A. ", "NIT 1", " 2 34", "Calle 5 ", "Cali ", " Colombia"}
            << "    \r\n Cerdos S.A. \r\nNIT 1\r\nTel. 2 34\r\nCalle 5 \r\nCali , Colombia\r\n\r\n";
    }
    void heading()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        // Starts from the current record so that saving changes only the six heading fields.
        SettingsRecord s = settings::current();
        s.Compania = values[0];
        s.nit = values[1];
        s.telefono = values[2];
        s.direccion = values[3];
        s.ciudad = values[4];
        s.pais = values[5];
        settings::save(s);
        QCOMPARE(EncabezadoReporte(), expected);
        QCOMPARE(EncabezadoReporte().count(QStringLiteral("\r\n")), 7);
    }

    void openingState()
    {
        formPrint* w = preview();
        QCOMPARE(w->objectName(), QStringLiteral("formPrint"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Impresión de reporte."));
        auto* scale = part<QComboBox>("cboScale");
        QCOMPARE(scale->count(), 3);
        QCOMPARE(QStringList({scale->itemText(0), scale->itemText(1), scale->itemText(2)}),
                 QStringList({"0", "50", "100"}));
        QCOMPARE(scale->currentText(), QStringLiteral("0"));
        QCOMPARE(part<QLabel>("lblEstado")->text(), QString());
        QVERIFY(part<QPlainTextEdit>("txtTextOutput")->isReadOnly() == false);
    }

    void printCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // a pattern; empty for no message
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("status");  // a pattern
        // Patterns are searched for anywhere in the text, and an empty one would match every
        // status, so an empty label has to be asked for as "^$".
        QTest::newRow("empty text") << "" << "^No hay nada que imprimir$" << 0 << "^$";
        // Blanks are not taken as empty text: there is no message, yet no file is left either, and
        // the label stays at the PDF's name.
        QTest::newRow("blanks only") << "     " << "" << 0 << "^PDF on .*\\.pdf$";
        QTest::newRow("a report") << "    \r\nGranja\r\n\r\nLote 12" << "Reporte .*\\.pdf$" << 1
                                  << "^Terminó impresión$";
        // Line ends alone do make a document, unlike blanks alone.
        QTest::newRow("line ends only are printed") << "\r\n\r\n" << "\\.pdf$" << 1 << "^Terminó impresión$";
    }
    void printCommand()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, files);
        QFETCH(QString, status);
        preview()->setText(text);
        msg::Script s;
        part<QPushButton>("cmdImprimir")->click();
        if (message.isEmpty()) {
            QCOMPARE(s.texts(), QStringList());
        } else {
            QCOMPARE(s.texts().size(), 1);
            QVERIFY2(s.texts().first().contains(QRegularExpression(message)), qPrintable(s.texts().first()));
        }
        QCOMPARE(pdfFiles().size(), files);
        // Rows that expect a file must also expect a message, as its first text is read here
        // unchecked.
        if (files == 1) {
            // The message names the file written.
            QVERIFY(s.texts().first().endsWith(preview()->lastPdfFile()));
            QVERIFY(QFileInfo(preview()->lastPdfFile()).size() > 0);
        }
        const QString shown = part<QLabel>("lblEstado")->text();
        QVERIFY2(shown.contains(QRegularExpression(status)), qPrintable(shown));
        // No busy cursor may be left behind, whether the print was refused, came out empty or
        // finished.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void eachPrintIsANewDocument()
    {
        preview()->setText(QStringLiteral("uno"));
        msg::Script s;
        part<QPushButton>("cmdImprimir")->click();
        // Read before the second click, which replaces it.
        const QString first = preview()->lastPdfFile();
        part<QPushButton>("cmdImprimir")->click();
        QVERIFY(preview()->lastPdfFile() != first);
        QCOMPARE(pdfFiles().size(), 2);
    }

    // A print to a PDF file is named by what the document is, made fit for a
    // file name (no folder separator, no ".."), and never takes the name of
    // a file already there: " (2)", " (3)" are added.
    void pdfFileIsNamedByTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");  // a pattern for the first file's name
        QTest::addColumn<QString>("stem");  // the first file's name without ".pdf"
        // The data function runs before init(), and listingName() puts the day in the name as the
        // rows are built, so the clock is set here too.
        Clock::setToday(QDate(2024, 3, 15));
        QTest::newRow("invoice") << printing::documentName("Factura", "42", QDate(2025, 3, 20))
                                 << "^Factura 42 2025-03-20\\.pdf$" << "Factura 42 2025-03-20";
        QTest::newRow("receipt") << printing::documentName("Recibo de pago", " 7 ", QDate(2025, 3, 21))
                                 << "^Recibo de pago 7 2025-03-21\\.pdf$" << "Recibo de pago 7 2025-03-21";
        QTest::newRow("listing") << printing::listingName("Tabla de precios de venta.")
                                 << "^Tabla de precios de venta\\. 2024-03-15\\.pdf$"
                                 << "Tabla de precios de venta. 2024-03-15";
        // Slashes, backslash and colon go, runs of dots and blanks shrink to one, and the ends are
        // stripped: "16..17" becomes "16.17" and the leading "../../" leaves nothing.
        QTest::newRow("separators and dots") << "../../etc/Compra: 16..17\\..\t"
                                             << "^etc Compra 16\\.17\\.pdf$" << "etc Compra 16.17";
        // With no name the file is called "Reporte" plus date and time. The time is not known
        // beforehand, so the stem is empty and the test stops after one print.
        QTest::newRow("nothing") << "" << "^Reporte \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.pdf$" << "";
    }
    void pdfFileIsNamedByTheDocument()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, stem);
        Clock::setToday(QDate(2024, 3, 15));
        QStringList written;
        // The zero timer fires inside the event loop of showReport(), once the preview is up. It
        // must be queued before that call, and its click on cmdCancelar is what lets the call
        // return.
        const auto printWhenShown = [&] {
            QTimer::singleShot(0, [&] {
                part<QPushButton>("cmdImprimir")->click();
                written << preview()->lastPdfFile();
                part<QPushButton>("cmdCancelar")->click();
            });
        };
        msg::Script s;
        printWhenShown();
        showReport(QStringLiteral("Lote 12"), name);
        QCOMPARE(written.size(), 1);
        // Holds for the "../../etc" row as well: no name leads out of the folder.
        QCOMPARE(QFileInfo(written[0]).absolutePath(), QFileInfo(pdfs_->path()).absoluteFilePath());
        QVERIFY2(QFileInfo(written[0]).fileName().contains(QRegularExpression(file)), qPrintable(written[0]));
        if (stem.isEmpty())
            return;
        // The same document again, and again over a file left there by hand
        // and a link that points outside the folder, to nothing: a link
        // takes its name, and nothing is written where it points.
        printWhenShown();
        showReport(QStringLiteral("Lote 12"), name);
        // The second print has taken " (2)", this file takes " (3)" and the link below " (4)", so
        // the third print must land on " (5)".
        QFile other(QDir(pdfs_->path()).filePath(stem + " (3).pdf"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("otro");
        other.close();
        QTemporaryDir elsewhere;
        const QString pointed = elsewhere.path() + "/fuera.pdf";
        // QFileInfo::exists() follows links and answers false for this one, so a plain existence
        // test would take the name " (4)" for free.
        QVERIFY(QFile::link(pointed, QDir(pdfs_->path()).filePath(stem + " (4).pdf")));
        printWhenShown();
        showReport(QStringLiteral("Lote 12"), name);
        QCOMPARE(written.size(), 3);
        QCOMPARE(QFileInfo(written[1]).fileName(), stem + " (2).pdf");
        QCOMPARE(QFileInfo(written[2]).fileName(), stem + " (5).pdf");
        QVERIFY(!QFileInfo(written[2]).isSymLink());
        QVERIFY(!QFileInfo::exists(pointed));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("otro"));
        // Three printed files and the one made by hand; the dangling link is not listed.
        QCOMPARE(pdfFiles().size(), 4);
    }

    // A name of plain ASCII characters is held to what a file name can be,
    // 255 bytes, to the byte: a name of 255 bytes whole, one of 256 and a
    // longer one cut to 255; the same document again takes " (2)" within
    // the bound. Each file is made on disk under its name.
    void pdfNameHeldToItsBound_data()
    {
        QTest::addColumn<int>("length");  // of the name, ".pdf" included, before any cut
        QTest::newRow("255 bytes") << 255;
        QTest::newRow("256 bytes") << 256;
        QTest::newRow("400 bytes") << 400;
    }
    void pdfNameHeldToItsBound()
    {
        QFETCH(int, length);
        // "Lote " is 5 characters and ".pdf" 4, hence the 9: for 255 there are 246 x's, a name of
        // 251 before the extension.
        const QString name = "Lote " + QString(length - 9, u'x');
        QStringList written;
        const auto printWhenShown = [&] {
            QTimer::singleShot(0, [&] {
                part<QPushButton>("cmdImprimir")->click();
                written << preview()->lastPdfFile();
                part<QPushButton>("cmdCancelar")->click();
            });
        };
        msg::Script s;
        for (int i = 0; i < 2; ++i) {
            printWhenShown();
            showReport(QStringLiteral("Lote 12"), name);
        }
        QCOMPARE(written.size(), 2);
        QCOMPARE(QFileInfo(written[0]).fileName(), name.left(251) + ".pdf");
        // The suffix takes 4 more bytes, so the name gives way: 247 + 4 + 4 = 255.
        QCOMPARE(QFileInfo(written[1]).fileName(), name.left(247) + " (2).pdf");
        QStringList names{QFileInfo(written[0]).fileName(), QFileInfo(written[1]).fileName()};
        for (const QString& n : std::as_const(names))
            QCOMPARE(n.toUtf8().size(), 255);
        QStringList onDisk = pdfFiles();
        // Both lists are sorted the same way, so the order in which the folder is listed does not
        // matter.
        onDisk.sort();
        names.sort();
        QCOMPARE(onDisk, names);
        for (const QString& pdf : written) {
            QFile printed(pdf);
            QVERIFY2(printed.open(QIODevice::ReadOnly), qPrintable(pdf));
            QCOMPARE(printed.read(5), QByteArray("%PDF-"));
        }
    }

    // A printer failure abandons the document and never reports it finished.
    void printerFailure()
    {
        // A good print comes first, so that the checks below show the failure replacing the
        // finished status and the last file name, not merely finding them unset.
        preview()->setText(QStringLiteral("Lote 12\r\n"));
        {
            // The inner block ends this script before the next begins, so the later one holds the
            // failure's message alone.
            msg::Script s;
            part<QPushButton>("cmdImprimir")->click();
        }
        QCOMPARE(part<QLabel>("lblEstado")->text(), QStringLiteral("Terminó impresión"));

        const QString missing = QDir(pdfs_->path()).filePath(QStringLiteral("no-existe"));
        formPrint::setPdfFolder(missing);
        msg::Script s;
        part<QPushButton>("cmdImprimir")->click();
        QCOMPARE(s.texts(), QStringList{QStringLiteral("Error de impresión")});
        QVERIFY(part<QLabel>("lblEstado")->text() != QStringLiteral("Terminó impresión"));
        // The print must not create the missing folder to get its way.
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(preview()->lastPdfFile(), QString());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The zoom chosen stays with the printer; "0" leaves it as it was.
    void zoom()
    {
        preview()->setText(longReport());
        const int full = printWithZoom(QStringLiteral("100"));
        const int half = printWithZoom(QStringLiteral("50"));
        // Needed for the next check to mean anything: a one-page report could not get shorter at
        // 50.
        QVERIFY(full > 1);
        QVERIFY2(half < full, qPrintable(QStringLiteral("%1 / %2").arg(half).arg(full)));
        QCOMPARE(printWithZoom(QStringLiteral("0")), half);
        QCOMPARE(printWithZoom(QStringLiteral("100")), full);
        QCOMPARE(printWithZoom(QStringLiteral("0")), full);

        // Unloading the preview resets the list to "0" and the printer to its own zoom.
        printWithZoom(QStringLiteral("50"));
        windows::unload(QStringLiteral("formPrint"));
        QCOMPARE(part<QComboBox>("cboScale")->currentText(), QStringLiteral("0"));
        // The unload dropped the old window, so the new one needs its text again.
        preview()->setText(longReport());
        QCOMPARE(printWithZoom(QStringLiteral("0")), full);
    }

    void textBoxKeepsCrLf()
    {
        preview()->setText(QStringLiteral("uno\r\ndos\nfin"));
        QCOMPARE(part<QPlainTextEdit>("txtTextOutput")->toPlainText(), QStringLiteral("uno\ndos\nfin"));
        // The box holds bare "\n" breaks; text() gives each back as "\r\n", including the one that
        // came in as "\n".
        QCOMPARE(preview()->text(), QStringLiteral("uno\r\ndos\r\nfin"));
        // Appending adds no line break of its own, unlike QPlainTextEdit::appendPlainText(), so
        // the caller brings the "\r\n".
        preview()->appendText(QStringLiteral("\r\nTotal 3\r\n"));
        QCOMPARE(preview()->text(), QStringLiteral("uno\r\ndos\r\nfin\r\nTotal 3\r\n"));
        preview()->setText(QStringLiteral("otro"));
        QCOMPARE(preview()->text(), QStringLiteral("otro"));
    }

    // A report hands its text over and waits until the user cancels; the
    // preview stays loaded with the text and the zoom choice.
    void reportHandOver()
    {
        QString seen;
        // Starts false, so the check fails if the timer never ran while the preview was up.
        bool visible = false;
        auto cancelWhenShown = [&] {
            QTimer::singleShot(0, [&] {
                visible = preview()->isVisible();
                seen = part<QPlainTextEdit>("txtTextOutput")->toPlainText();
                part<QComboBox>("cboScale")->setCurrentText(QStringLiteral("50"));
                part<QPushButton>("cmdCancelar")->click();
            });
        };
        cancelWhenShown();
        showReport(QStringLiteral("Reporte uno\r\nL1"), QStringLiteral("Reporte uno"));
        QVERIFY(visible);
        QCOMPARE(seen, QStringLiteral("Reporte uno\nL1"));
        // Cancel hides the window but does not unload it, which is why it can still be asked for
        // its state.
        QVERIFY(!preview()->isVisible());
        QVERIFY(windows::isLoaded(QStringLiteral("formPrint")));

        cancelWhenShown();
        showReport(QStringLiteral("Reporte dos"), QStringLiteral("Reporte dos"));
        QCOMPARE(seen, QStringLiteral("Reporte dos"));
        QCOMPARE(part<QComboBox>("cboScale")->currentText(), QStringLiteral("50"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include follows because the
// Q_OBJECT class lives in this source file and not in a header.
QTEST_MAIN(TstFormPrint)
#include "tst_formprint.moc"
