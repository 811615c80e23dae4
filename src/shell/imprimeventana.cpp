#include "imprimeventana.h"

#include "hourglass.h"
#include "printtarget.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <algorithm>
#include <functional>
#include <optional>

// Undoes the look's changes, last first. Named, not anonymous: the print
// layout, a class of the header, holds one.
namespace printlook {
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
}  // namespace printlook

namespace {

using printlook::Undo;

QString g_lastPdf;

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

// The heading of every page: the title and the lot at the left, the page's
// number at the right, a rule under them; nothing without a title.
class Heading {
public:
    Heading(QPainter& painter, const PrintLook& look) : title_(look.title.trimmed())
    {
        if (title_.isEmpty())
            return;
        if (!look.lot.trimmed().isEmpty())
            lot_ = QStringLiteral("Lote No. ") + look.lot.trimmed();
        font_ = QApplication::font();
        font_.setPointSizeF(11);
        bold_ = font_;
        bold_.setBold(true);
        line_ = QFontMetrics(bold_, painter.device()).height();
    }
    // The room it takes at the top of a page, the air under it included.
    int height() const { return title_.isEmpty() ? 0 : line_ * 2; }

    void draw(QPainter& painter, const QRect& page, int number, int pages) const
    {
        if (title_.isEmpty())
            return;
        painter.save();
        painter.setPen(Qt::black);
        const QRect band(page.left(), page.top(), page.width(), line_);
        painter.setFont(bold_);
        const int titleWidth = QFontMetrics(bold_, painter.device()).horizontalAdvance(title_);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title_);
        painter.setFont(font_);
        const int gap = line_ * 2;
        painter.drawText(band.adjusted(titleWidth + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, lot_);
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Página %1 de %2").arg(number).arg(pages));
        const int rule = page.top() + line_ + line_ / 4;
        painter.setPen(QPen(Qt::black, std::max(1, line_ / 20)));
        painter.drawLine(page.left(), rule, page.right(), rule);
        painter.restore();
    }

private:
    QString title_;
    QString lot_;
    QFont font_;
    QFont bold_;
    int line_ = 0;
};

// Names in columns down and across whole pages, in `point` points, each
// after its swatch.
class NamePages {
public:
    NamePages(QPainter& painter, const QList<QPair<QIcon, QString>>& names, qreal point, const QRect& area)
        : names_(names), area_(area)
    {
        font_ = painter.font();
        font_.setPointSizeF(point > 0 ? point : 10);
        const QFontMetrics metrics(font_, painter.device());
        line_ = metrics.height();
        swatch_ = line_ * 3 / 4;
        for (const auto& [icon, name] : names)
            widest_ = std::max(widest_, metrics.horizontalAdvance(name));
        column_ = swatch_ + line_ / 2 + widest_ + line_;
        rows_ = std::max(1, area.height() / line_);
        perPage_ = rows_ * std::max(1, area.width() / column_);
    }
    int pages() const { return int((names_.size() + perPage_ - 1) / perPage_); }

    // Each page started anew and headed; false when the printer refused one.
    bool print(QPrinter& printer, QPainter& painter, const std::function<void(int)>& headed) const
    {
        painter.setFont(font_);
        for (int i = 0; i < names_.size(); ++i) {
            const int at = i % perPage_;
            if (at == 0) {
                if (!printer.newPage())
                    return false;
                headed(i / perPage_);
                painter.setFont(font_);
            }
            const int x = area_.left() + (at / rows_) * column_;
            const int y = area_.top() + (at % rows_) * line_;
            // The swatch scaled to the line, as the list draws it beside the chart.
            const QIcon& icon = names_[i].first;
            if (!icon.isNull())
                painter.drawPixmap(QRect(x, y + (line_ - swatch_) / 2, swatch_, swatch_),
                                   icon.pixmap(icon.availableSizes().value(0, QSize(12, 12))));
            painter.drawText(QRect(x + swatch_ + line_ / 2, y, widest_ + line_, line_),
                             Qt::AlignLeft | Qt::AlignVCenter, names_[i].second);
        }
        return true;
    }

private:
    const QList<QPair<QIcon, QString>>& names_;
    QRect area_;
    QFont font_;
    int line_ = 1;
    int swatch_ = 0;
    int widest_ = 0;
    int column_ = 1;
    int rows_ = 1;
    int perPage_ = 1;
};

// The charts a print draws on its page: those the window shows.
QList<QChartView*> shownCharts(QWidget* window)
{
    QList<QChartView*> out;
    for (QChartView* view : window->findChildren<QChartView*>())
        if (view->isVisibleTo(window) && view->chart() && view->chart()->isVisible() &&
            !view->viewport()->size().isEmpty())
            out << view;
    return out;
}

}  // namespace

// The window in its print look, laid out for a page of `page` points, for
// as long as this lives; then it has its own look back.
class PrintLayout::LaidOut {
public:
    LaidOut(QWidget* window, const PrintLook& look, const QSizeF& page) : window_(window), look_(look)
    {
        applyLook(window, look, undo_);
        activateLayouts(window);
        // The image fills the page at `scale` points a pixel; a list's font must
        // come out at kSmallestPoint on paper at least.
        const QSize own = window->size();
        const qreal scale =
            std::min(page.width() / std::max(own.width(), 1), page.height() / std::max(own.height(), 1));
        for (QListWidget* list : look.whole) {
            if (list->isHidden())
                continue;
            const qreal perPoint = list->logicalDpiY() / 72.0 * scale;  // paper points for a point on screen
            print.rest += spreadWhole(list, window->width() / 2, kSmallestPoint / perPoint, undo_);
            print.namesPoint = pointsOf(list->font()) * perPoint;
        }
        activateLayouts(window);
        for (QListWidget* list : look.whole)
            list->doItemsLayout();
        // The image as sharp as the paper shows it; the charts left out of it.
        charts = shownCharts(window);
        for (QChartView* view : charts)
            view->chart()->hide();
        const qreal ratio = std::max(window->devicePixelRatioF(), scale * kImageDpi / 72.0);
        print.image = QPixmap(own * ratio);
        print.image.setDevicePixelRatio(ratio);
        print.image.fill(Qt::white);
        window->render(&print.image);
        for (QChartView* view : charts)
            view->chart()->show();
    }
    ~LaidOut()
    {
        // The window has its own look back before anything shows it.
        undo_.run();
        activateLayouts(window_);
        for (QListWidget* list : look_.whole)
            list->doItemsLayout();
    }
    LaidOut(const LaidOut&) = delete;
    LaidOut& operator=(const LaidOut&) = delete;

    WindowPrint print;
    QList<QChartView*> charts;

private:
    QWidget* window_;
    const PrintLook look_;  // a copy: the look given may be a temporary
    Undo undo_;
};

PrintLayout::PrintLayout(QWidget* window, const PrintLook& look, const QSizeF& page)
    : laid_(std::make_unique<LaidOut>(window, look, page))
{
}

PrintLayout::~PrintLayout() = default;

const WindowPrint& PrintLayout::print() const { return laid_->print; }

namespace {

// The image on the first page, as large as the room under the heading
// allows, its aspect kept, its charts drawn over their places at the
// printer's resolution; the names left over on the pages after.
bool printPages(QPrinter& printer, QWidget* window, const PrintLook& look)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const Heading heading(painter, look);
    const QRect area = page.adjusted(0, heading.height(), 0, 0);
    const qreal dotsPerPoint = printer.resolution() / 72.0;
    std::optional<PrintLayout::LaidOut> laid(std::in_place, window, look, QSizeF(area.size()) / dotsPerPoint);
    const WindowPrint print = laid->print;
    if (print.image.isNull()) {
        painter.end();
        return false;
    }
    const NamePages names(painter, print.rest, print.namesPoint, area);
    const int pages = 1 + (print.rest.isEmpty() ? 0 : names.pages());
    heading.draw(painter, page, 1, pages);

    const QSizeF own = window->size();
    const qreal k = std::min(area.width() / own.width(), area.height() / own.height());  // dots a pixel
    const QRectF image(area.left() + (area.width() - own.width() * k) / 2, area.top(), own.width() * k,
                       own.height() * k);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(image, print.image, QRectF(print.image.rect()));
    painter.setRenderHint(QPainter::Antialiasing);
    for (QChartView* view : laid->charts) {
        QWidget* port = view->viewport();
        const QPointF at = port->mapTo(window, QPoint(0, 0));
        const QRectF onPage(image.topLeft() + at * k, QSizeF(port->size()) * k);
        painter.fillRect(onPage, Qt::white);
        view->render(&painter, onPage, port->rect(), Qt::IgnoreAspectRatio);
    }
    laid.reset();

    if (!print.rest.isEmpty() &&
        !names.print(printer, painter, [&](int n) { heading.draw(painter, page, n + 2, pages); })) {
        painter.end();
        return false;
    }
    return painter.end();
}

}  // namespace

WindowPrint layOutPrint(QWidget* window, const PrintLook& look, const QSizeF& page)
{
    return PrintLayout(window, look, page).print();
}

bool ImprimeVentana(QWidget* window, const PrintLook& look)
{
    g_lastPdf.clear();
    std::optional<Hourglass> pointer(std::in_place);
    // Named by the report's title and the lot it shows, else the window's title.
    const QString title = look.title.isEmpty() ? window->windowTitle()
                                               : QStringList{look.title, look.lot}.join(u' ').trimmed();
    printing::Target target = printing::chooseTarget(printing::listingName(title));
    // The page takes the window's shape, so that its image fills it.
    target.printer->setPageOrientation(window->width() > window->height() ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    const bool ok = printPages(*target.printer, window, look);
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

