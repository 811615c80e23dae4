/*
 * Lays a text out on pages by moving a position in twips over an abstract sheet, and implements
 * that sheet with a painter. layout() takes in turn a word and the run of blanks and control
 * characters after it, and breaks the page when the next line would start too low. A sheet call
 * that fails ends the layout through abandon(). PainterSheet scales its painter so that one unit
 * is a twip, which lets layout() ignore resolution and zoom.
 */
#include "textprinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <cmath>

namespace textprint {

Outcome layout(Sheet& sheet, const QString& text, const QString& heading, const QDate& today)
{
    Outcome out;
    // Nothing was started, so there is nothing to abandon: the outcome stays not ok with 0 pages.
    if (!sheet.begin())
        return out;
    out.pages = 1;

    // Measured after begin(), since a PainterSheet has no width or height before it.
    const double lineHeight = sheet.lineHeight();
    const double lowest = sheet.height() - kBottomMargin;  // a line starting below this is past the page
    const double zero = sheet.textWidth(QStringLiteral("0"));
    const double blank = sheet.textWidth(QStringLiteral(" "));
    double x = 0;
    double y = 0;

    auto endLine = [&] {
        y += lineHeight;
        x = 0;
    };
    auto fail = [&] {
        sheet.abandon();
        out.ok = false;
        return out;
    };
    // Date at the left edge, the page number flush right, then a new page.
    auto footer = [&] {
        // Leaves one line empty above the footer: with lines of 240 and the last text line at
        // 10000, y arrives as 10240 and the footer is drawn at 10480.
        endLine();
        if (!sheet.draw(0, y, today.toString(QStringLiteral("MM-dd-yyyy"))))
            return false;
        const QString page = QStringLiteral("Page: ") + QString::number(out.pages);
        if (!sheet.draw(sheet.width() - sheet.textWidth(page), y, page))
            return false;
        endLine();
        if (!sheet.newPage())
            return false;
        ++out.pages;
        y = 0;
        return true;
    };

    // The heading, each of its lines centred, then an empty line.
    for (QString line : heading.split(u'\n')) {
        // Removing the CR keeps it out of the centring width. An empty heading still splits into
        // one empty line, so the text then starts two lines down.
        line.remove(u'\r');
        if (!line.isEmpty() && !sheet.draw((sheet.width() - sheet.textWidth(line)) / 2, y, line))
            return fail();
        endLine();
    }
    endLine();

    // Past the last printable character only blanks and line ends remain:
    // they start no page of their own.
    qsizetype last = text.size() - 1;
    while (last >= 0 && text.at(last).unicode() <= 32)
        --last;

    x = kLeftMargin;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && text.at(j).unicode() > 32)
            ++j;
        const QString word = text.mid(i, j - i);
        const double wordWidth = sheet.textWidth(word);
        // There is no right margin, so a word may end exactly at the sheet's width. Words are not
        // split: one wider than the line is drawn whole from the left margin.
        if (x + wordWidth > sheet.width()) {
            endLine();
            if (y > lowest && !footer())
                return fail();
            x = kLeftMargin;
        }
        // The word is empty only when the text begins with a blank or control character; later
        // rounds start on a printable one.
        if (!word.isEmpty() && !sheet.draw(x, y, word))
            return fail();
        x += wordWidth;

        for (i = j; i < n && text.at(i).unicode() <= 32; ++i) {
            switch (text.at(i).unicode()) {
            case u' ':
                x += blank;  // no wrap test, so columns of blanks keep their width
                break;
            case u'\n':
                endLine();
                if (y > lowest && i < last && !footer())
                    return fail();
                x = kLeftMargin;
                break;
            case u'\t': {
                // The next multiple of ten columns after the nearest column (halves to even).
                const long column = std::lrint((x - kLeftMargin) / zero);
                // With a "0" of 120 twips, column 13 gives 13 - 3 + 10 = 20, so x becomes 1440 +
                // 2400 = 3840. From column 10 the tab goes on to 20, so it always moves at least
                // one column.
                x = kLeftMargin + zero * double(column - column % kTabColumns + kTabColumns);
                break;
            }
            default:
                break;  // carriage return and other control characters print nothing
            }
        }
    }
    // The last page ends without a footer, which is drawn only when more text needs another page.
    if (!sheet.end())
        return fail();
    out.ok = true;
    return out;
}

QFont printFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    f.setStyleHint(QFont::TypeWriter);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Pixels are twips under the painter's scale, so 10 points become a pixel size of 200.
    f.setPixelSize(int(kFontPoints * 20));  // 20 twips a point
    return f;
}

PainterSheet::PainterSheet(QPagedPaintDevice& device, int zoomPercent)
    : device_(device), zoom_(zoomPercent > 0 ? zoomPercent : 100), font_(printFont())
{
}

bool PainterSheet::begin()
{
    if (!painter_.begin(&device_))
        return false;
    // At 600 dpi a twip is 0.4167 device pixels, and half that at zoom 50. A page 4800 pixels wide
    // is then 11520 twips at full size and 23040 at half, which is how more text fits.
    const double sx = device_.logicalDpiX() / 1440.0 * zoom_ / 100.0;
    const double sy = device_.logicalDpiY() / 1440.0 * zoom_ / 100.0;
    painter_.scale(sx, sy);
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    width_ = device_.width() / sx;
    height_ = device_.height() / sy;
    return true;
}

double PainterSheet::lineHeight() const { return QFontMetricsF(font_, &device_).height(); }

double PainterSheet::textWidth(const QString& text) const
{
    return QFontMetricsF(font_, &device_).horizontalAdvance(text);
}

bool PainterSheet::draw(double x, double y, const QString& text)
{
    if (!painter_.isActive())
        return false;
    // drawText() places the baseline, so the ascent is added to make y the top of the line.
    painter_.drawText(QPointF(x, y + QFontMetricsF(font_, &device_).ascent()), text);
    return painter_.isActive();
}

bool PainterSheet::newPage() { return painter_.isActive() && device_.newPage(); }

bool PainterSheet::end() { return painter_.isActive() && painter_.end(); }

void PainterSheet::abandon()
{
    // abort() comes before the painter is ended, since ending it would complete the print job. A
    // device that is not a QPrinter only has its painter ended.
    if (auto* printer = dynamic_cast<QPrinter*>(&device_))
        printer->abort();
    if (painter_.isActive())
        painter_.end();
}

Outcome printText(QPagedPaintDevice& device, const QString& text, const QString& heading, const QDate& today,
                  int zoomPercent)
{
    PainterSheet sheet(device, zoomPercent);
    return layout(sheet, text, heading, today);
}

}  // namespace textprint
