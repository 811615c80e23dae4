#pragma once
#include <QList>
#include <QString>

class QListWidget;
class QWidget;

// What a window changes on itself before its image is printed, so that it
// prints as a clean sheet.
struct PrintLook {
    QList<QWidget*> white;     // backgrounds made white (the window itself when listed)
    QList<QWidget*> noBorder;  // frames, group boxes and labels drawn without a border
    QList<QWidget*> hidden;    // buttons and other controls left off the page
    QList<QWidget*> disabled;  // buttons printed greyed
    // Lists printed whole, without a scroll bar: at their own height, in as
    // many columns as their items need, the font a point smaller at a time
    // (down to 6 points) while the columns would take more than half the
    // window's width; past that the window grows taller for the page by
    // what the list lacks. A hidden list stays as it is.
    QList<QListWidget*> whole;
};

// Prints the window as it looks on screen, in the look given, on one page:
// its image fitted to the page with its aspect kept, on the installed printer
// or, when there is none, in a PDF file named and reported as the report
// preview does. Answers true when the page was printed; the window then ends
// its work. A failure shows "Error de impresión", gives the window its own
// look back and answers false, so the window stays.
bool ImprimeVentana(QWidget* window, const PrintLook& look);

// The PDF file the last window image went to; empty when it went to a printer.
QString lastWindowPdf();
