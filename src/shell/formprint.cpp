#include "formprint.h"

#include "ui_formprint.h"

#include "clock.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "paths.h"
#include "settings.h"
#include "textprinter.h"
#include "windows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <memory>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
QString g_pdfFolder;

// The default folder for PDF reports: the user's documents, else the root folder.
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

// Where one print goes: the installed printer, or a new PDF file.
struct Target {
    std::unique_ptr<QPrinter> printer;
    QString pdfFile;  // empty for a printer
    QString shown;    // device name " on " port
};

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

// The text without its trailing blanks.
QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

// The text box holds lines ended by "\n"; the report's own line ends are CR LF.
QString toBox(QString text)
{
    text.replace(kCrLf, QStringLiteral("\n"));
    text.remove(u'\r');
    return text;
}

}  // namespace

QString EncabezadoReporte()
{
    const SettingsRecord& s = settings::current();
    return QStringLiteral("    ") + kCrLf + s.Compania + kCrLf + s.nit + kCrLf + QStringLiteral("Tel.") + s.telefono +
           kCrLf + s.direccion + kCrLf + s.ciudad + QStringLiteral(",") + s.pais + kCrLf + kCrLf;
}

void showReport(const QString& text, QWidget* parent)
{
    if (!windows::has(QStringLiteral("formPrint")))
        windows::add(QStringLiteral("formPrint"), [](QWidget* p) { return new formPrint(p); });
    auto* preview = static_cast<formPrint*>(windows::kept(QStringLiteral("formPrint"), parent));
    preview->setText(text);
    preview->showModal();
}

formPrint::formPrint(QWidget* parent) : Form(parent), ui(new Ui::formPrint)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("formPrint"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont boxFont;
    boxFont.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    boxFont.setStyleHint(QFont::TypeWriter);
    boxFont.setPointSizeF(9.75);
    ui->txtTextOutput->setFont(boxFont);
    ui->cboScale->addItems({QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100")});
    ui->cboScale->setCurrentIndex(0);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &formPrint::printReport);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &formPrint::cancel);
}

formPrint::~formPrint() { delete ui; }

void formPrint::setText(const QString& text) { ui->txtTextOutput->setPlainText(toBox(text)); }

void formPrint::appendText(const QString& text) { setText(this->text() + text); }

QString formPrint::text() const
{
    QString t = ui->txtTextOutput->toPlainText();
    t.replace(u'\n', kCrLf);
    return t;
}

void formPrint::setPdfFolder(const QString& folder) { g_pdfFolder = folder; }

void formPrint::printReport()
{
    const QString body = text();
    if (body.isEmpty()) {
        msg::info(QStringLiteral("No hay nada que imprimir"), QString(), this);
        return;
    }
    lastPdf_.clear();
    std::optional<Hourglass> pointer(std::in_place);
    Target target = chooseTarget();
    ui->lblEstado->setText(target.shown);
    if (withoutTrailingBlanks(body).isEmpty())
        return;
    const int chosen = int(num::leading(ui->cboScale->currentText()));
    if (chosen != 0)
        zoom_ = chosen;

    const textprint::Outcome outcome = textprint::printText(*target.printer, body, kCrLf, Clock::today(), zoom_);
    target.printer.reset();
    pointer.reset();
    if (!outcome.ok) {
        // The document is abandoned: no half-written file is left behind.
        if (!target.pdfFile.isEmpty())
            QFile::remove(target.pdfFile);
        msg::box(QStringLiteral("Error de impresión"), msg::Buttons::Ok, msg::Icon::Critical, QString(), this);
        return;
    }
    ui->lblEstado->setText(QStringLiteral("Terminó impresión"));
    if (!target.pdfFile.isEmpty()) {
        lastPdf_ = target.pdfFile;
        msg::info(QStringLiteral("No hay impresora instalada. El reporte se guardó en el archivo:\n") + lastPdf_,
                  QString(), this);
    }
}

void formPrint::cancel() { endWork(); }

void formPrint::reject() { cancel(); }
