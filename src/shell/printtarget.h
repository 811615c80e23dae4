#pragma once
#include <QPrinter>
#include <QString>
#include <memory>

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

// The printer for the next document: the installed one, else a new PDF file.
Target chooseTarget();

// After a document that failed: the half-written PDF file is removed and
// "Error de impresión" shown. The printer must be released first.
void reportFailure(Target& target, QWidget* parent);

// After a document printed to a PDF file: tells the user where it is.
// Nothing for a printer.
void reportPdf(const Target& target, QWidget* parent);

}  // namespace printing
