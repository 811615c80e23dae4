/*
 * Shows a report's text in an editable box and prints it from there. showReport() registers the
 * preview window, fills it with the text and document name, then shows it modally. printReport()
 * reads the box back with CR LF line ends, takes a target from printing::chooseTarget() and sends
 * the text to it through textprint::printText().
 */
#include "formprint.h"

#include "ui_formprint.h"

#include "clock.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "printtarget.h"
#include "settings.h"
#include "textprinter.h"
#include "windows.h"

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The text without its trailing blanks.
QString withoutTrailingBlanks(const QString& text)
{
    // Only spaces count as blanks: "ab  " gives "ab", while a text of line ends alone comes back
    // whole.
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

void addPreviewWindow()
{
    // showReport() runs this on every call, so a name already registered is left alone.
    if (!windows::has(QStringLiteral("formPrint")))
        windows::add(QStringLiteral("formPrint"), [](QWidget* p) { return new formPrint(p); }, windows::Keeps::Nothing);
}

void showReport(const QString& text, const QString& name, QWidget* parent)
{
    addPreviewWindow();
    auto* preview = static_cast<formPrint*>(windows::kept(QStringLiteral("formPrint"), parent));
    preview->setText(text);
    preview->setDocumentName(name);
    preview->showModal();
}

formPrint::formPrint(QWidget* parent) : Form(parent), ui(new Ui::formPrint)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("formPrint"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont boxFont;
    // A fixed-pitch font keeps text aligned with spaces in its columns; the style hint guides the
    // choice when neither family is installed.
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

void formPrint::setPdfFolder(const QString& folder) { printing::setPdfFolder(folder); }

void formPrint::printReport()
{
    const QString body = text();
    if (body.isEmpty()) {
        msg::info(QStringLiteral("No hay nada que imprimir"), QString(), this);
        return;
    }
    lastPdf_.clear();
    // Held in an optional so that it can end before the outcome is reported; the early return ends
    // it too.
    std::optional<Hourglass> pointer(std::in_place);
    printing::Target target = printing::chooseTarget(name_);
    ui->lblEstado->setText(target.shown);
    if (withoutTrailingBlanks(body).isEmpty()) {
        // Nothing to print: the file made for it goes.
        target.printer.reset();
        printing::discard(target);
        return;
    }
    // The entry "0" leaves the zoom as it was: after a print at 50, choosing 0 prints at 50 again;
    // before any other choice it means 100.
    const int chosen = int(num::leading(ui->cboScale->currentText()));
    if (chosen != 0)
        zoom_ = chosen;

    const textprint::Outcome outcome = textprint::printText(*target.printer, body, kCrLf, Clock::today(), zoom_);
    // The printer goes first, so that its output is closed when the failure or the PDF is
    // reported.
    target.printer.reset();
    pointer.reset();
    if (!outcome.ok) {
        printing::reportFailure(target, this);
        return;
    }
    ui->lblEstado->setText(QStringLiteral("Terminó impresión"));
    // Set only after a good print: a failed or blank one leaves it empty.
    lastPdf_ = target.pdfFile;
    printing::reportPdf(target, this);
}

void formPrint::cancel() { endWork(); }

void formPrint::reject() { cancel(); }
