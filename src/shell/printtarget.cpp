#include "printtarget.h"

#include "clock.h"
#include "fileops.h"
#include "messages.h"
#include "paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <iterator>

namespace printing {

namespace {

QString g_pdfFolder;
std::optional<Setup> g_setup;

struct PaperSize {
    QString shown;
    QSizeF inches;
};

const QList<PaperSize>& paperSizeList()
{
    static const QList<PaperSize> sizes{
        {QStringLiteral("8.5 x 11 in."), QSizeF(8.5, 11)},
        {QStringLiteral("8.5 x 14 in."), QSizeF(8.5, 14)},
        {QStringLiteral("7.5 x 10.6 in."), QSizeF(7.5, 10.6)},
    };
    return sizes;
}

// Dots per inch of each print quality, draft first.
constexpr int kQualityDpi[] = {150, 300, 600, 1200};

struct Tray {
    QString shown;
    QPrinter::PaperSource source;
};

const QList<Tray>& trayList()
{
    static const QList<Tray> list{
        {QStringLiteral("Automática"), QPrinter::Auto},
        {QStringLiteral("Superior"), QPrinter::Upper},
        {QStringLiteral("Central"), QPrinter::Middle},
        {QStringLiteral("Inferior"), QPrinter::Lower},
        {QStringLiteral("Manual"), QPrinter::Manual},
    };
    return list;
}

// The default folder for PDF files: the user's documents, else the root folder.
QString defaultPdfFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir())
        return docs;
    return paths::root();
}

// A new PDF file in the folder, made empty under a name nothing had (a
// link counts, whether it points anywhere or not), for the printer to write
// into; the name held to what a file name can be. False when none could be
// made (the file is then named but not there).
bool freshPdf(const QString& folder, const QString& name, QString* file)
{
    QString stem = fileStem(name);
    if (stem.isEmpty())
        stem = QStringLiteral("Reporte ") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QStringLiteral(".pdf") : QStringLiteral(" (%1).pdf").arg(n);
        *file = paths::join(folder, paths::fitName(stem, suffix));
        if (files::createNew(*file))
            return true;
        if (!files::taken(*file))
            return false;
    }
}

}  // namespace

void setPdfFolder(const QString& folder) { g_pdfFolder = folder; }

QString documentName(const QString& kind, const QString& number, const QDate& date)
{
    QStringList parts{kind};
    if (!number.trimmed().isEmpty())
        parts << number.trimmed();
    if (date.isValid())
        parts << date.toString(Qt::ISODate);
    return parts.join(u' ');
}

QString listingName(const QString& title)
{
    return title.trimmed().isEmpty() ? QString() : documentName(title.trimmed(), QString(), Clock::today());
}

QString fileStem(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        // Separators of any system and characters a file name cannot hold
        // on the shares a farm may print to become blanks.
        if (c.isSpace() || c < u' ' || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += u' ';
        else
            out += c;
    }
    out = out.simplified();
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("."));
    while (!out.isEmpty() && (out.front() == u'.' || out.front() == u' '))
        out.remove(0, 1);
    while (!out.isEmpty() && (out.back() == u'.' || out.back() == u' '))
        out.chop(1);
    return out;
}

Target chooseTarget(const QString& name)
{
    Target t;
    if (g_pdfFolder.isEmpty()) {
        QPrinterInfo info = g_setup ? QPrinterInfo::printerInfo(g_setup->printer) : QPrinterInfo();
        const bool chosen = !info.isNull();
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            info = QPrinterInfo::availablePrinters().first();
        if (!info.isNull()) {
            t.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            if (chosen)
                apply(*t.printer, *g_setup);
            t.shown = shownName(info);
            return t;
        }
    }
    t.pdfMade = freshPdf(g_pdfFolder.isEmpty() ? defaultPdfFolder() : g_pdfFolder, name, &t.pdfFile);
    t.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    t.printer->setOutputFormat(QPrinter::PdfFormat);
    t.printer->setOutputFileName(t.pdfFile);
    // Letter paper with a quarter inch a side that a printer could not reach.
    t.printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    t.shown = QStringLiteral("PDF on ") + t.pdfFile;
    return t;
}

void discard(Target& target)
{
    if (!target.pdfFile.isEmpty() && target.pdfMade)
        QFile::remove(target.pdfFile);
}

void reportFailure(Target& target, QWidget* parent)
{
    target.printer.reset();
    // The document is abandoned: no half-written file is left behind.
    discard(target);
    msg::box(QStringLiteral("Error de impresión"), msg::Buttons::Ok, msg::Icon::Critical, QString(), parent);
}

void reportPdf(const Target& target, QWidget* parent)
{
    if (target.pdfFile.isEmpty())
        return;
    msg::info(QStringLiteral("No hay impresora instalada. El reporte se guardó en el archivo:\n") + target.pdfFile,
              QString(), parent);
}

QString shownName(const QPrinterInfo& printer)
{
    return printer.printerName() + QStringLiteral(" on ") +
           (printer.location().isEmpty() ? printer.printerName() : printer.location());
}

QList<Installed> installedPrinters()
{
    QList<Installed> out;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        out.append({info.printerName(), shownName(info)});
    return out;
}

QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

namespace {

// The names a list shows.
template <typename Entry>
QStringList shownNames(const QList<Entry>& list)
{
    QStringList out;
    for (const Entry& e : list)
        out << e.shown;
    return out;
}

}  // namespace

const QStringList& paperSizes()
{
    static const QStringList names = shownNames(paperSizeList());
    return names;
}

const QStringList& qualities()
{
    static const QStringList names{QStringLiteral("Borrador"), QStringLiteral("Baja"), QStringLiteral("Media"),
                                   QStringLiteral("Alta")};
    return names;
}

const QStringList& trays()
{
    static const QStringList names = shownNames(trayList());
    return names;
}

void apply(QPrinter& printer, const Setup& setup)
{
    printer.setPageOrientation(setup.orientation);
    const PaperSize& paper = paperSizeList().value(setup.paper, paperSizeList().first());
    // A size that is a standard paper takes its name (Letter, Legal).
    printer.setPageSize(QPageSize(paper.inches, QPageSize::Inch, paper.shown));
    printer.setResolution(kQualityDpi[qBound(0, setup.quality, int(std::size(kQualityDpi)) - 1)]);
    printer.setPaperSource(trayList().value(setup.tray, trayList().first()).source);
}

void setSetup(const std::optional<Setup>& setup) { g_setup = setup; }

std::optional<Setup> setup() { return g_setup; }

}  // namespace printing
