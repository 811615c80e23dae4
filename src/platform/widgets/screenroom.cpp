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

}  // namespace

namespace detail {

// A window whose content needs more room than the screen has scrolls it:
// its layout moves, with its widgets, into an area that scrolls.
void scrollIfTooLarge(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!window->isWindow() || !layout || window->property(kScrolls).toBool())
        return;
    layout->invalidate();
    const QSize least = layout->totalMinimumSize();
    const QSize limit = room(window);
    if (least.width() <= limit.width() && least.height() <= limit.height())
        return;
    window->setProperty(kScrolls, true);
    // The area that scrolls sizes the window now: the content keeps its least size only.
    if (layout->sizeConstraint() == QLayout::SetFixedSize)
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* content = new QWidget;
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
    if (window->minimumSize() == window->maximumSize()) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (window->isVisible()) {
        // A child added to a window already shown stays hidden until shown,
        // and a hidden area would size the window to nothing.
        area->show();
        outer->activate();
        window->adjustSize();
        keepOnScreen(window);
    }
}

// A window whose content scrolls, once shown, no larger than the room its
// frame leaves on its screen.
void scrolledWithinRoomSoon(QWidget* window)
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
            guarded->resize(guarded->size().boundedTo(room(guarded)));
            keepOnScreen(guarded);
        },
        Qt::QueuedConnection);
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
