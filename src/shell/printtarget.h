#pragma once
#include <QDate>
#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinterInfo;
class QWidget;

// Where a printed document goes and how its end is told to the user: the
// installed printer, or, when there is none, a PDF file named by what the
// document is ("Factura 42 2024-03-15.pdf").
// The report preview and the window-image printing share it.
namespace printing {

// When a folder is set every print goes to a PDF file in it; an empty text
// goes back to the default (the user's documents folder, else the program's
// root folder).
void setPdfFolder(const QString& folder);

struct Target {
    std::unique_ptr<QPrinter> printer;
    QString pdfFile;  // empty for a printer
    bool pdfMade = false;  // the file was made new for this document
    QString shown;    // device name " on " port
};

// The name of a document that has a number and a date: "Factura 42
// 2024-03-15" (the kind, the number, the date as yyyy-MM-dd); what is
// missing is left out.
QString documentName(const QString& kind, const QString& number, const QDate& date);
// The name of a listing: its title and the day it is printed; empty
// without a title.
QString listingName(const QString& title);
// A document's name made fit to name a file: no folder separator, no
// control character, no ".." and no blank or dot at either end. Empty when
// nothing is left.
QString fileStem(const QString& name);

// The printer for the next document: the one chosen in the set-up window
// while it is installed, else the installed one, else a new PDF file named
// by `name` (fileStem), with " (2)", " (3)"... added rather than overwrite
// a file or write through a link; "Reporte" and the moment when the name is
// empty. The name is cut to what a file name can hold.
Target chooseTarget(const QString& name = QString());

// A document left unfinished: the half-written PDF file is removed (nothing
// for a printer). The document must be ended or abandoned first.
void discard(Target& target);

// After a document that failed: the printer is released, the document
// discarded and "Error de impresión" shown.
void reportFailure(Target& target, QWidget* parent);

// A printer as the user sees it: its device name, " on ", its port (the
// printer's location, else its name again).
QString shownName(const QPrinterInfo& printer);

// A printer installed on the system.
struct Installed {
    QString name;   // the printer's name
    QString shown;  // as shownName gives it
};
// The installed printers, as the system lists them; none when there is none.
QList<Installed> installedPrinters();
// The system's default printer; empty when there is none.
QString defaultPrinterName();

// The choices of the printer set-up window, each list choice an index into
// its list below.
struct Setup {
    QString printer;  // the printer's name
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int paper = 0;    // paperSizes()
    int quality = 3;  // qualities(): "Alta"
    int tray = 0;     // trays(): the printer chooses
};
const QStringList& paperSizes();  // "8.5 x 11 in.", "8.5 x 14 in.", "7.5 x 10.6 in."
const QStringList& qualities();   // "Borrador", "Baja", "Media", "Alta"
const QStringList& trays();       // the paper sources a printer may offer

// Sets the choices on a printer: orientation, page size, resolution and tray.
void apply(QPrinter& printer, const Setup& setup);

// The choices that every later document on the chosen printer takes; none
// until the set-up window's "OK".
void setSetup(const std::optional<Setup>& setup);
std::optional<Setup> setup();

// After a document printed to a PDF file: tells the user where it is.
// Nothing for a printer.
void reportPdf(const Target& target, QWidget* parent);

}  // namespace printing
