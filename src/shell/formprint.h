#pragma once
#include <QString>

#include "form.h"

class QWidget;
namespace Ui {
class formPrint;
}

// The company block that heads every printed report: seven lines, each ended
// by CR LF. Reads the settings record; throws Failure when it cannot.
QString EncabezadoReporte();

// Shows a report text in the report preview, modally; the user prints from
// there. `name` says what the document is (printing::documentName,
// printing::listingName): a print that goes to a PDF file is named by it.
void showReport(const QString& text, const QString& name, QWidget* parent = nullptr);

// Registers the report preview by its name, "formPrint", unless it is
// already: a window that keeps nothing (its text only goes to the printer).
void addPreviewWindow();

// The report preview: the report's text (editable), a zoom list and the
// print command. It stays loaded between reports, keeping the zoom choice.
class formPrint : public Form {
    Q_OBJECT
public:
    explicit formPrint(QWidget* parent = nullptr);
    ~formPrint() override;

    // The text box, lines separated by CR LF.
    void setText(const QString& text);   // replaces what it held
    void appendText(const QString& text);
    QString text() const;
    // What the document shown is; its PDF file is named by it.
    void setDocumentName(const QString& name) { name_ = name; }
    QString documentName() const { return name_; }

    // Where "Imprimir" writes its PDF file when there is no printer. When a
    // folder is set here every print goes to a PDF file in it; an empty text
    // goes back to the default (the user's documents folder, else the
    // program's root folder).
    static void setPdfFolder(const QString& folder);
    // The PDF file the last print wrote, empty when it went to a printer.
    QString lastPdfFile() const { return lastPdf_; }

public slots:
    void printReport();
    void cancel();

protected:
    void reject() override;

private:
    Ui::formPrint* ui;
    int zoom_ = 100;  // the printer's zoom, kept while the window is loaded
    QString lastPdf_;
    QString name_;
};
