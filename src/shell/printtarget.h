#pragma once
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
// installed printer, or a PDF file named after the moment when there is none.
// The report preview and the window-image printing share it.
namespace printing {

// When a folder is set every print goes to a PDF file in it; an empty text
// goes back to the default (the user's documents folder, else the program's
// root folder).
void setPdfFolder(const QString& folder);

struct Target {
    std::unique_ptr<QPrinter> printer;
    QString pdfFile;  // empty for a printer
    QString shown;    // device name " on " port
};

// The printer for the next document: the one chosen in the set-up window
// while it is installed, else the installed one, else a new PDF file.
Target chooseTarget();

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
