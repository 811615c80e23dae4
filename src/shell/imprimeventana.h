#pragma once
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <memory>

class QListWidget;
class QWidget;

// What a window changes on itself for its image to print, so that it prints
// as a clean sheet. The changes last only while the image is taken: the
// window on screen keeps its size and look, and has them back after every
// print.
struct PrintLook {
    QList<QWidget*> white;     // backgrounds made white (the window itself when listed)
    QList<QWidget*> noBorder;  // frames, group boxes and labels drawn without a border
    QList<QWidget*> hidden;    // buttons and other controls left off the page
    QList<QWidget*> disabled;  // buttons printed greyed
    // Lists printed whole, without a scroll bar: at their own height, in as
    // many columns as their items need up to half the window's width, the
    // font a point smaller at a time while the columns would be wider, but
    // never so small that the names print under 6 points on paper. The
    // names that do not fit beside the picture go on after it in columns,
    // on the next pages. A hidden list stays as it is.
    QList<QListWidget*> whole;
    // The heading of every page, above a rule: the report's title and the
    // lot it shows at the left, "Página n de m" at the right. No heading
    // without a title.
    QString title;
    QString lot;
};

// The print of a window laid out for a page of `page` points: its image in
// the print look and, of its lists printed whole, the names left for the
// pages after the image. The window is given its own look back before this
// answers, and never changes its size. The image is taken at the
// resolution it gets on paper (at most kImageDpi dots an inch); a chart in
// it is left blank, for the print draws every chart on the page itself, at
// the printer's resolution.
constexpr int kImageDpi = 300;
struct WindowPrint {
    QPixmap image;
    // The size the names print at on paper, in points; 0 without a list.
    qreal namesPoint = 0;
    // Names (with their swatches) that go on after the image, in order.
    QList<QPair<QIcon, QString>> rest;
};
WindowPrint layOutPrint(QWidget* window, const PrintLook& look, const QSizeF& page);

// The window in its print look, laid out for a page of `page` points, for
// as long as this lives; then it has its own look back. `print` is what a
// print of it puts on paper.
class PrintLayout {
public:
    PrintLayout(QWidget* window, const PrintLook& look, const QSizeF& page);
    ~PrintLayout();
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;
    const WindowPrint& print() const;

    class LaidOut;

private:
    std::unique_ptr<LaidOut> laid_;
};

// Prints the window as it looks on screen, in the look given: its image on
// the first page, as large as the page allows with its aspect kept (the
// page turned to the window's shape: lying for a window wider than tall),
// its charts drawn there at the printer's resolution, and the names of its
// lists that did not fit on the pages after, each page under the look's
// heading; on the installed printer or, when there is none, in a PDF file
// named and reported as the report preview does. Answers true when it was printed; the window then ends its
// work. A failure shows "Error de impresión" and answers false, so the
// window stays.
bool ImprimeVentana(QWidget* window, const PrintLook& look);

// The PDF file the last window image went to; empty when it went to a printer.
QString lastWindowPdf();
