#pragma once
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

// The pages of a PDF file, as pdfinfo counts them; -1 without pdfinfo or
// when it does not answer.
inline int pdfPages(const QString& file)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return -1;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(20000))
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The output of a poppler tool run on the file; empty when the tool is
// missing or does not answer.
inline QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page of a PDF file (from 1), as pdftotext reads it.
inline QString pdfPageText(const QString& file, int page)
{
    const QString n = QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"),
                         {QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, file,
                          QStringLiteral("-")});
}

// The page's size in points, as pdfinfo gives the first page's.
inline QSizeF pdfPageSize(const QString& file)
{
    for (const QString& line : popplerOutput(QStringLiteral("pdfinfo"), {file}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:"))) {
            const QStringList parts = line.mid(10).simplified().split(u' ');
            if (parts.size() >= 3)
                return QSizeF(parts[0].toDouble(), parts[2].toDouble());
        }
    return {};
}

// The pictures on the pages of a PDF file, each with its page and its
// resolution on paper, as pdfimages lists them.
struct PdfPicture {
    int page = 0;
    int ppi = 0;
};
inline QList<PdfPicture> pdfPictures(const QString& file)
{
    QList<PdfPicture> out;
    const QStringList lines = popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() >= 14 && f[2] == QStringLiteral("image"))
            out.append({f[0].toInt(), std::min(f[12].toInt(), f[13].toInt())});
    }
    return out;
}

// One page of a PDF file drawn at `dpi` dots an inch; null without pdftoppm.
inline QImage pdfPageImage(const QString& file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString n = QString::number(page);
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                               QStringLiteral("-singlefile"), file, dir.filePath("page")});
    return QImage(dir.filePath("page.png"));
}

// The part of a PDF page that is printed on (any pixel not white), as
// fractions of the page's width and height; empty for a blank page or
// without pdftoppm.
inline QRectF pdfInk(const QString& file, int page)
{
    const QImage image = pdfPageImage(file, page, 30);
    if (image.isNull())
        return {};
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 245) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRectF(double(left) / image.width(), double(top) / image.height(),
                  double(right - left + 1) / image.width(), double(bottom - top + 1) / image.height());
}
