#include "imprimeventana.h"

#include "hourglass.h"
#include "printtarget.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

QString g_lastPdf;

// Undoes the look's changes, last first.
class Undo {
public:
    void add(std::function<void()> step) { steps_.prepend(std::move(step)); }
    void run()
    {
        for (auto& s : steps_)
            s();
        steps_.clear();
    }

private:
    QList<std::function<void()>> steps_;
};

// The smallest font a list printed whole is given, in points.
constexpr qreal kSmallestPoint = 6;
// Air between two columns of a list printed whole.
constexpr int kColumnGap = 4;

// Lays a list out in columns, every item in sight, no wider than `widest`:
// at its own height, its font a point smaller at a time while its columns
// would be wider than that; when even the smallest font needs more, the
// window grows taller by what the list lacks (a page has room below a
// window's image).
void spreadWhole(QWidget* window, QListWidget* list, int widest, Undo& undo)
{
    const int count = list->count();
    if (count == 0)
        return;
    const QFont font = list->font();
    const QListView::Flow flow = list->flow();
    const bool wrapping = list->isWrapping();
    const QSize grid = list->gridSize();
    const QSize icon = list->iconSize();
    const Qt::ScrollBarPolicy across = list->horizontalScrollBarPolicy();
    const Qt::ScrollBarPolicy down = list->verticalScrollBarPolicy();
    const int minWidth = list->minimumWidth();
    const int maxWidth = list->maximumWidth();
    const QSize windowSize = window->size();
    undo.add([=] {
        list->setFont(font);
        list->setFlow(flow);
        list->setWrapping(wrapping);
        list->setGridSize(grid);
        list->setIconSize(icon);
        list->setHorizontalScrollBarPolicy(across);
        list->setVerticalScrollBarPolicy(down);
        list->setMinimumWidth(minWidth);
        list->setMaximumWidth(maxWidth);
        window->resize(windowSize);
    });

    const int frame = 2 * list->frameWidth();
    // A column ends a pixel short of the list's inside (the last row of
    // pixels is its bottom edge).
    const int height = list->height() - frame - 1;
    QFont smaller = font;
    if (smaller.pointSizeF() <= 0)
        smaller.setPointSizeF(QFontInfo(font).pointSizeF());
    QSize cell;
    int rows = 1;
    for (;;) {
        list->setFont(smaller);
        // A swatch no taller than a line of the font.
        const int line = QFontMetrics(smaller).height();
        list->setIconSize(QSize(std::min(icon.width(), line), std::min(icon.height(), line)));
        cell = QSize(list->sizeHintForColumn(0) + kColumnGap, std::max(list->sizeHintForRow(0), 1));
        rows = std::max(1, height / cell.height());
        const int columns = (count + rows - 1) / rows;
        if (columns * cell.width() + frame <= widest || smaller.pointSizeF() - 1 < kSmallestPoint)
            break;
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
    }
    const int columns = std::clamp((widest - frame) / cell.width(), 1, (count + rows - 1) / rows);
    const int needed = (count + columns - 1) / columns;
    if (needed > rows)
        window->resize(window->width(), window->height() + needed * cell.height() - height);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setGridSize(cell);
    list->setFixedWidth(columns * cell.width() + frame);
}

void applyLook(QWidget* window, const PrintLook& look, Undo& undo)
{
    for (QWidget* w : look.white) {
        const QPalette pal = w->palette();
        const bool fill = w->autoFillBackground();
        undo.add([w, pal, fill] {
            w->setPalette(pal);
            w->setAutoFillBackground(fill);
        });
        QPalette white = pal;
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::Base, Qt::white);
        white.setColor(QPalette::Button, Qt::white);
        w->setPalette(white);
        w->setAutoFillBackground(true);
    }
    for (QWidget* w : look.noBorder) {
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            const QString sheet = box->styleSheet();
            undo.add([box, sheet] { box->setStyleSheet(sheet); });
            // The title stays; only the frame around the box goes.
            box->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; margin-top: 1.2em; }"
                                              "QGroupBox#%1::title { subcontrol-origin: margin; left: 4px; }")
                                   .arg(box->objectName()));
        } else if (auto* frame = qobject_cast<QFrame*>(w)) {
            const QFrame::Shape shape = frame->frameShape();
            undo.add([frame, shape] { frame->setFrameShape(shape); });
            frame->setFrameShape(QFrame::NoFrame);
        }
    }
    for (QWidget* w : look.hidden) {
        const bool hidden = w->isHidden();
        undo.add([w, hidden] { w->setHidden(hidden); });
        w->hide();
    }
    for (QWidget* w : look.disabled) {
        const bool enabled = w->isEnabled();
        undo.add([w, enabled] { w->setEnabled(enabled); });
        w->setEnabled(false);
    }
    for (QListWidget* list : look.whole)
        if (!list->isHidden())
            spreadWhole(window, list, window->width() / 2, undo);
}

// Draws the image on one page, as large as the page allows, its aspect kept.
bool printImage(QPrinter& printer, const QPixmap& image)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft() + QPoint((page.width() - size.width()) / 2, 0), size), image);
    return painter.end();
}

}  // namespace

bool ImprimeVentana(QWidget* window, const PrintLook& look)
{
    g_lastPdf.clear();
    Undo undo;
    applyLook(window, look, undo);
    // The window and every nested layout take the look at once, each layout
    // before the ones inside it, and the lists lay their items out anew.
    if (QLayout* l = window->layout())
        l->activate();
    for (QWidget* child : window->findChildren<QWidget*>())
        if (QLayout* l = child->layout())
            l->activate();
    for (QListWidget* list : look.whole)
        list->doItemsLayout();
    const QPixmap image = window->grab();

    std::optional<Hourglass> pointer(std::in_place);
    printing::Target target = printing::chooseTarget();
    const bool ok = !image.isNull() && printImage(*target.printer, image);
    target.printer.reset();
    pointer.reset();
    if (!ok) {
        undo.run();
        printing::reportFailure(target, window);
        return false;
    }
    g_lastPdf = target.pdfFile;
    printing::reportPdf(target, window);
    return true;
}

QString lastWindowPdf() { return g_lastPdf; }
