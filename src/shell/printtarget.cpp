#include "printtarget.h"

#include "messages.h"
#include "paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace printing {

namespace {

QString g_pdfFolder;

// The default folder for PDF files: the user's documents, else the root folder.
QString defaultPdfFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir())
        return docs;
    return paths::root();
}

// A file name in the folder that no file has yet.
QString freshPdfName(const QString& folder)
{
    const QString stem =
        QStringLiteral("Reporte ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString name = paths::join(folder, stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = paths::join(folder, stem + QStringLiteral(" (%1).pdf").arg(n));
    return name;
}

}  // namespace

void setPdfFolder(const QString& folder) { g_pdfFolder = folder; }

Target chooseTarget()
{
    Target t;
    if (g_pdfFolder.isEmpty()) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            info = QPrinterInfo::availablePrinters().first();
        if (!info.isNull()) {
            t.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            t.shown = info.printerName() + QStringLiteral(" on ") +
                      (info.location().isEmpty() ? info.printerName() : info.location());
            return t;
        }
    }
    t.pdfFile = freshPdfName(g_pdfFolder.isEmpty() ? defaultPdfFolder() : g_pdfFolder);
    t.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    t.printer->setOutputFormat(QPrinter::PdfFormat);
    t.printer->setOutputFileName(t.pdfFile);
    // Letter paper with a quarter inch a side that a printer could not reach.
    t.printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    t.shown = QStringLiteral("PDF on ") + t.pdfFile;
    return t;
}

void reportFailure(Target& target, QWidget* parent)
{
    target.printer.reset();
    // The document is abandoned: no half-written file is left behind.
    if (!target.pdfFile.isEmpty())
        QFile::remove(target.pdfFile);
    msg::box(QStringLiteral("Error de impresión"), msg::Buttons::Ok, msg::Icon::Critical, QString(), parent);
}

void reportPdf(const Target& target, QWidget* parent)
{
    if (target.pdfFile.isEmpty())
        return;
    msg::info(QStringLiteral("No hay impresora instalada. El reporte se guardó en el archivo:\n") + target.pdfFile,
              QString(), parent);
}

}  // namespace printing
