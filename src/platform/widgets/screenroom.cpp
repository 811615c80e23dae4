// The room a window has on its screen: a window too large for it scrolls its
// content, and one that grows is moved back inside it.
#include "widths.h"
#include "widths_detail.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QBoxLayout>
#include <algorithm>

namespace widths {
namespace {
using namespace detail;

QScreen* screenOf(const QWidget* window)
{
    if (window)
        if (QScreen* s = window->screen())
            return s;
    return QGuiApplication::primaryScreen();
}

// The content of a window too large for the screen: as large as it asks
// while it fits, with scroll bars where it does not.
class ScrolledContent : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override { return fitted(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override
    {
        return fitted(widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize());
    }

private:
    // A size within the room the window has, with the scroll bars that the
    // content then needs.
    QSize fitted(QSize content) const
    {
        const QSize limit = room(window());
        QSize s = content;
        if (s.height() > limit.height())
            s.rwidth() += verticalScrollBar()->sizeHint().width();
        if (s.width() > limit.width())
            s.rheight() += horizontalScrollBar()->sizeHint().height();
        return s.boundedTo(limit);
    }
};

// The content of a window that scrolls: laid out no narrower than its
// boxes' own widths, whatever the room, so that a box of no fixed width
// scrolls with the rest rather than shrinking to a few characters.
class Content : public QWidget {
public:
    using QWidget::QWidget;

    QSize minimumSizeHint() const override
    {
        QSize least = QWidget::minimumSizeHint();
        if (QLayout* own = layout())
            least.setWidth(std::max(least.width(), own->sizeHint().width()));
        return least;
    }
};

}  // namespace

namespace detail {

// A window whose content needs more room than the screen has scrolls it:
// its layout moves, with its widgets, into an area that scrolls. A window of
// fixed size needs that size: it scrolls rather than squeeze its boxes.
void scrollIfTooLarge(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!window->isWindow() || !layout || window->property(kScrolls).toBool())
        return;
    layout->invalidate();
    QSize least = layout->totalMinimumSize();
    if (layout->sizeConstraint() == QLayout::SetFixedSize)
        least = least.expandedTo(layout->totalSizeHint());
    else if (window->minimumSize() == window->maximumSize())
        least = least.expandedTo(window->minimumSize());
    const QSize limit = room(window);
    if (least.width() <= limit.width() && least.height() <= limit.height())
        return;
    window->setProperty(kScrolls, true);
    // Moving the widgets into the content puts them in the focus chain in
    // the layout's order: the order Tab takes, as the window set it, is
    // noted first and set again after the move.
    QList<QPointer<QWidget>> tabOrder;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabOrder << w;
    // The area that scrolls sizes the window now: the content asks for no
    // size of its own, the area lays it out at its boxes' widths (Content).
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    auto* content = new Content;
    content->setObjectName(QStringLiteral("widthsContent"));
    content->setLayout(layout);  // takes the layout and its widgets from the window
    auto* area = new ScrolledContent(window);
    area->setObjectName(QStringLiteral("widthsScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    QWidget* before = nullptr;
    for (QWidget* w : std::as_const(tabOrder)) {
        if (!w || !window->isAncestorOf(w))
            continue;
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
    // The area that scrolls holds the window's least size now, not the
    // least it was held to before (room kept for hidden boxes), which was
    // measured without the frame the platform draws.
    window->setMinimumSize(0, 0);
    if (window->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (window->isVisible()) {
        // A child added to a window already shown stays hidden until shown,
        // and a hidden area would size the window to nothing.
        area->show();
        outer->activate();
        window->adjustSize();
        keepOnScreen(window);
    }
}

// A window, once shown, no larger than the room its frame leaves on its
// screen: one that scrolls, or one opened at a size its code gave it.
void withinRoomSoon(QWidget* window)
{
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        window,
        [guarded] {
            if (!guarded || !guarded->isVisible())
                return;
            if (auto* area = guarded->findChild<QScrollArea*>(QStringLiteral("widthsScroll"))) {
                area->updateGeometry();
                if (QLayout* layout = guarded->layout())
                    layout->activate();
            }
            if (const QSize bounded = guarded->size().boundedTo(room(guarded)); bounded != guarded->size())
                guarded->resize(bounded);
            keepOnScreen(guarded);
        },
        Qt::QueuedConnection);
}

// A window given a size larger than its room, before it opens: no larger
// than the room, so that it opens inside the screen; one whose least size
// is larger scrolls (scrollIfTooLarge).
void withinRoom(QWidget* window)
{
    if (!window->isWindow() || window->minimumSize() == window->maximumSize())
        return;
    const QSize bounded = window->size().boundedTo(room(window)).expandedTo(window->minimumSize());
    if (bounded != window->size())
        window->resize(bounded);
}

}  // namespace detail

using namespace detail;

QSize room(const QWidget* window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return {kScreenWidth, kScreenHeight - kTitleBar};
    // The window's frame once the platform has drawn it, its title bar
    // (kTitleBar at least) before.
    QMargins frame(0, kTitleBar, 0, 0);
    if (window && window->isWindow() && window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame = QMargins(inner.left() - outer.left(), std::max(kTitleBar, inner.top() - outer.top()),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QSize available = screen->availableGeometry().size();
    return {available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom()};
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return;
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The title bar counts when the platform has not drawn it yet.
    const int top = frame.top() == window->geometry().top() ? kTitleBar : 0;
    if (frame.right() <= available.right() && frame.bottom() <= available.bottom())
        return;
    // Back by what it reaches past the right or the bottom edge, never past
    // the left or the top one.
    QPoint corner = frame.topLeft();
    corner.rx() -= std::max(0, frame.right() - available.right());
    corner.ry() -= std::max(0, frame.bottom() - available.bottom());
    corner.rx() = std::max(corner.x(), std::min(frame.left(), available.left()));
    corner.ry() = std::max(corner.y(), std::min(frame.top(), available.top() + top));
    window->move(window->pos() + (corner - frame.topLeft()));
}

}  // namespace widths
