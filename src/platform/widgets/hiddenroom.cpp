// Room kept for the boxes a window hides at opening and shows as the user works.
#include "widths.h"
#include "widths_detail.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace widths {
namespace {

// A layout and every layout nested in it forget what they measured.
void invalidateAll(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
}

}  // namespace

namespace detail {

// A box of a known width that the window keeps hidden and shows as the
// user works (the sale's cost, the list of a lot's animals) keeps its room:
// the window is held at least as wide as it is with every such box shown,
// so that showing one never widens it.
void reserveHidden(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!window->isWindow() || !layout || window->property(kScrolls).toBool() ||
        window->minimumSize() == window->maximumSize())
        return;
    QList<QWidget*> hidden;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isHidden() && !w->isWindow() && w->parentWidget()->isVisibleTo(window) &&
            (w->property(kMinChars).isValid() || w->property(kMaxChars).isValid()))
            hidden << w;
    if (hidden.isEmpty())
        return;
    // Every box around a shown or hidden one measures again.
    const auto remeasure = [window](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (p->layout())
                p->layout()->invalidate();
            p->updateGeometry();
        }
    };
    // Shown and hidden again before anything is painted, the window's
    // layout off meanwhile so that the window keeps its size.
    const bool enabled = layout->isEnabled();
    layout->setEnabled(false);
    for (QWidget* w : std::as_const(hidden)) {
        w->setVisible(true);
        remeasure(w);
    }
    invalidateAll(layout);
    const int width = layout->totalMinimumSize().width();
    for (QWidget* w : std::as_const(hidden)) {
        w->setVisible(false);
        remeasure(w);
    }
    layout->setEnabled(enabled);
    invalidateAll(layout);
    window->setMinimumWidth(std::min(width, room(window).width()));
}

}  // namespace detail

}  // namespace widths
