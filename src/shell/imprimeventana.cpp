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
std::function<void(QWidget*)> g_probe;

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

// The smallest size, in points on paper, a list's names print at.
constexpr qreal kSmallestPoint = 6;
// Air between two columns of a list printed whole.
constexpr int kColumnGap = 4;

// A font's size in points, as set or as the screen gives it.
qreal pointsOf(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

// Lays a list out in columns at its own height, no wider than `widest`: its
// font a point smaller at a time while its columns would be wider than that,
// never below `least` points; at least `least` points however small its own
// font. Answers the items that find no room in the list.
QList<QPair<QIcon, QString>> spreadWhole(QListWidget* list, int widest, qreal least, Undo& undo)
{
    QList<QPair<QIcon, QString>> rest;
    const int count = list->count();
    if (count == 0)
        return rest;
    const QFont font = list->font();
    const QListView::Flow flow = list->flow();
    const bool wrapping = list->isWrapping();
    const QSize grid = list->gridSize();
    const QSize icon = list->iconSize();
    const Qt::ScrollBarPolicy across = list->horizontalScrollBarPolicy();
    const Qt::ScrollBarPolicy down = list->verticalScrollBarPolicy();
    const int minWidth = list->minimumWidth();
    const int maxWidth = list->maximumWidth();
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
    });

    const int frame = 2 * list->frameWidth();
    // A column ends a pixel short of the list's inside (the last row of
    // pixels is its bottom edge).
    const int height = list->height() - frame - 1;
    QFont smaller = font;
    qreal point = std::max(pointsOf(font), least);
    QSize cell;
    int rows = 1;
    for (;;) {
        smaller.setPointSizeF(point);
        list->setFont(smaller);
        // A swatch no taller than a line of the font.
        const int line = QFontMetrics(smaller).height();
        list->setIconSize(QSize(std::min(icon.width(), line), std::min(icon.height(), line)));
        cell = QSize(list->sizeHintForColumn(0) + kColumnGap, std::max(list->sizeHintForRow(0), 1));
        rows = std::max(1, height / cell.height());
        const int columns = (count + rows - 1) / rows;
        const qreal next = std::max(point - 1, least);
        if (columns * cell.width() + frame <= widest || next >= point)
            break;
        point = next;
    }
    const int columns = std::clamp((widest - frame) / cell.width(), 1, (count + rows - 1) / rows);
    for (int i = columns * rows; i < count; ++i)
        rest.append({list->item(i)->icon(), list->item(i)->text()});
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setGridSize(cell);
    list->setFixedWidth(columns * cell.width() + frame);
    return rest;
}

// The window and every nested layout take what changed at once, each
// layout before the ones inside it.
void activateLayouts(QWidget* window)
{
    if (QLayout* l = window->layout())
        l->activate();
    for (QWidget* child : window->findChildren<QWidget*>())
        if (QLayout* l = child->layout())
            l->activate();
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
}

// Names in columns down and across whole pages, in `point` points, each
// after its swatch; a new page when one is full.
bool printNames(QPrinter& printer, QPainter& painter, const QList<QPair<QIcon, QString>>& names, qreal point)
{
    QFont font = painter.font();
    font.setPointSizeF(point);
    painter.setFont(font);
    const QRect page = painter.viewport();
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const int swatch = line * 3 / 4;
    int widest = 0;
    for (const auto& [icon, name] : names)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    const int column = swatch + line / 2 + widest + line;
    const int rows = std::max(1, page.height() / line);
    const int columns = std::max(1, page.width() / column);
    for (int i = 0; i < names.size(); ++i) {
        const int at = i % (rows * columns);
        if (at == 0 && !printer.newPage())
            return false;
        const int x = page.left() + (at / rows) * column;
        const int y = page.top() + (at % rows) * line;
        // The swatch scaled to the line, as the list draws it beside the chart.
        const QIcon& icon = names[i].first;
        if (!icon.isNull())
            painter.drawPixmap(QRect(x, y + (line - swatch) / 2, swatch, swatch),
                               icon.pixmap(icon.availableSizes().value(0, QSize(12, 12))));
        painter.drawText(QRect(x + swatch + line / 2, y, widest + line, line), Qt::AlignLeft | Qt::AlignVCenter,
                         names[i].second);
    }
    return true;
}

// The image on the first page, as large as the page allows, its aspect kept;
// the names left over on the pages after.
bool printPages(QPrinter& printer, const WindowPrint& print)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = print.image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft() + QPoint((page.width() - size.width()) / 2, 0), size), print.image);
    if (!print.rest.isEmpty() && !printNames(printer, painter, print.rest, print.namesPoint)) {
        painter.end();
        return false;
    }
    return painter.end();
}

}  // namespace

WindowPrint layOutPrint(QWidget* window, const PrintLook& look, const QSizeF& page)
{
    WindowPrint out;
    Undo undo;
    applyLook(window, look, undo);
    activateLayouts(window);
    // The image fills the page at `scale` points a pixel; a list's font must
    // come out at kSmallestPoint on paper at least.
    const QSize own = window->size();
    const qreal scale = std::min(page.width() / std::max(own.width(), 1), page.height() / std::max(own.height(), 1));
    for (QListWidget* list : look.whole) {
        if (list->isHidden())
            continue;
        const qreal perPoint = list->logicalDpiY() / 72.0 * scale;  // paper points for a point on screen
        out.rest += spreadWhole(list, window->width() / 2, kSmallestPoint / perPoint, undo);
        out.namesPoint = pointsOf(list->font()) * perPoint;
    }
    activateLayouts(window);
    for (QListWidget* list : look.whole)
        list->doItemsLayout();
    if (g_probe)
        g_probe(window);
    out.image = window->grab();
    // The window has its own look back before anything shows it.
    undo.run();
    activateLayouts(window);
    for (QListWidget* list : look.whole)
        list->doItemsLayout();
    return out;
}

bool ImprimeVentana(QWidget* window, const PrintLook& look)
{
    g_lastPdf.clear();
    std::optional<Hourglass> pointer(std::in_place);
    printing::Target target = printing::chooseTarget();
    const WindowPrint print =
        layOutPrint(window, look, target.printer->pageLayout().paintRect(QPageLayout::Point).size());
    const bool ok = !print.image.isNull() && printPages(*target.printer, print);
    target.printer.reset();
    pointer.reset();
    if (!ok) {
        printing::reportFailure(target, window);
        return false;
    }
    g_lastPdf = target.pdfFile;
    printing::reportPdf(target, window);
    return true;
}

QString lastWindowPdf() { return g_lastPdf; }

void setPrintProbe(std::function<void(QWidget*)> probe) { g_probe = std::move(probe); }
