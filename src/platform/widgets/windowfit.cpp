// A window fitted when first polished and again after a change of font:
// the one watcher of the widths kept, and a window that opens again at the new font.
#include "widths.h"
#include "widths_detail.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTableView>
#include <QToolTip>
#include <algorithm>

namespace widths {
namespace {
using namespace detail;

// A window already shown, after a change of font, takes the size it opens
// with at that font: the size its code gave it, or the size its content
// asks for, as a window being shown for the first time does.
void reopen(QWidget* window)
{
    if (!window->isWindow() || !window->isVisible())
        return;
    // Every inner layout measures again, the deepest first, so that each
    // box tells the one around it the size it needs at the new font.
    QList<std::pair<int, QWidget*>> inner;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->layout())
            continue;
        int depth = 0;
        for (QWidget* p = w; p != window; p = p->parentWidget())
            ++depth;
        inner.append({depth, w});
    }
    std::stable_sort(inner.begin(), inner.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, w] : std::as_const(inner)) {
        w->layout()->invalidate();
        w->layout()->activate();
        w->updateGeometry();
    }
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    if (window->minimumSize() == window->maximumSize())
        return;
    const QVariant opening = window->property(kOpening);
    if (opening.isValid())
        window->resize(opening.toSize().expandedTo(window->minimumSize()));
    else
        window->adjustSize();
    withinRoom(window);
    keepOnScreen(window);
}

// Fits a window again once its widgets have taken a new font.
void fitSoon(QWidget* window)
{
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        window,
        [guarded] {
            if (!guarded)
                return;
            // A widget drawn by a style sheet keeps the font it was polished
            // with: it is polished again, and its children, at the new font.
            for (QWidget* w : guarded->findChildren<QWidget*>()) {
                if (const QString sheet = w->styleSheet(); !sheet.isEmpty()) {
                    w->setStyleSheet(QString());
                    w->setStyleSheet(sheet);
                }
                // A label never given a text keeps the size it measured at
                // the old font: it measures again.
                if (auto* label = qobject_cast<QLabel*>(w))
                    label->setIndent(label->indent());
            }
            fit(guarded);
            reopen(guarded);
        },
        Qt::QueuedConnection);
}

// One object for the whole program: it re-sizes the widgets it watches when
// their font changes, and fits a watched window when it is polished.
class Keeper : public QObject {
public:
    using QObject::QObject;

    static Keeper* instance()
    {
        static QPointer<Keeper> keeper;
        if (!keeper)
            keeper = new Keeper(QCoreApplication::instance());
        return keeper;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (!o->isWidgetType() || !handled(type))
            return false;
        auto* w = static_cast<QWidget*>(o);
        // The marks are read only for the few events that need them.
        const auto watched = [w] { return w->property(kWatched).toBool(); };
        if (type == QEvent::Paint) {
            if (auto* label = qobject_cast<QLabel*>(w))
                return paintCut(label);
        } else if (type == QEvent::ToolTip) {
            // A text shown cut shows whole in the tooltip.
            if (const QString whole = cutTextOf(w); !whole.isEmpty()) {
                QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), whole, w);
                return true;
            }
        } else if (type == QEvent::Polish && watched()) {
            fit(w);
        } else if (type == QEvent::FontChange) {
            if (w->property(kKept).toBool())
                apply(w);
            // A label given no text yet keeps the size it measured at the
            // old font: it measures again.
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setIndent(label->indent());
            if (auto* view = qobject_cast<QTableView*>(w); view && view->property(kColumns).toBool())
                fitColumnsSoon(view);
            if (watched())
                fitSoon(w);
        } else if (type == QEvent::Resize && w->isWindow() && watched()) {
            // A window that grows stays on its screen.
            keepOnScreen(w);
        } else if (type == QEvent::Show) {
            // A window shown: its frame is known, and the room it leaves.
            if (w->isWindow() && watched())
                withinRoomSoon(w);
            // A grid shown with a model it was given while hidden.
            if (auto* view = qobject_cast<QTableView*>(w); view && view->property(kColumns).toBool())
                followModel(view);
        }
        return false;
    }

private:
    static bool handled(QEvent::Type type)
    {
        switch (type) {
        case QEvent::Paint:
        case QEvent::ToolTip:
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::Resize:
        case QEvent::Show:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

namespace detail {

QObject* keeper() { return Keeper::instance(); }

void keep(QWidget* w)
{
    if (w->property(kKept).toBool())
        return;
    w->setProperty(kKept, true);
    w->installEventFilter(keeper());
}

}  // namespace detail

using namespace detail;

void fit(QWidget* window)
{
    // The size the window's code gave it before it opened, which it opens with.
    if (window->isWindow() && !window->isVisible() && window->testAttribute(Qt::WA_Resized) &&
        !window->property(kOpening).isValid())
        window->setProperty(kOpening, window->size());
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        if (w->property(kMinChars).isValid() || w->property(kMaxChars).isValid()) {
            keep(w);
            apply(w);
        }
        if (auto* view = qobject_cast<QTableView*>(w))
            keepColumnsWhole(view);
        if (auto* list = qobject_cast<QComboBox*>(w); list && window->isWindow() && !list->property(kChoices).toBool()) {
            list->setProperty(kChoices, true);
            QObject::connect(list, &QComboBox::activated, window, [window] { window->setProperty(kChosen, true); });
        }
    }
    reserveHidden(window);
    // A window of fixed size grows to what its content needs at its font.
    QLayout* layout = window->layout();
    if (window->isWindow() && layout && window->minimumSize() == window->maximumSize()) {
        layout->invalidate();
        const QSize least = layout->totalMinimumSize();
        if (least.width() > window->width() || least.height() > window->height())
            window->setFixedSize(window->size().expandedTo(least));
    }
    scrollIfTooLarge(window);
    // A window its code gave a size opens no larger than its room.
    if (window->isWindow() && !window->isVisible() && window->testAttribute(Qt::WA_Resized))
        withinRoom(window);
}

void watch(QWidget* window)
{
    window->setProperty(kWatched, true);
    window->installEventFilter(keeper());
}

}  // namespace widths
