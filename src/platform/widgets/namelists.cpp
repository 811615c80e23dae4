// A list of names (drugs, feeds, suppliers, banks) as wide as its longest
// entry, within reason, following its entries as they change.
#include "widths.h"
#include "widths_detail.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace widths {

namespace detail {

// The entries of a list of names: a list's items, a grid's first column.
QStringList entriesOf(const QWidget* w)
{
    QStringList out;
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
    } else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
        const auto* listView = qobject_cast<const QListView*>(w);
        const int column = listView ? listView->modelColumn() : 0;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            out << view->model()->index(r, column, view->rootIndex()).data().toString();
    }
    return out;
}

QAbstractItemModel* entriesModel(QWidget* w)
{
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->model();
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
        return view->model();
    return nullptr;
}

// A list of names fits its width again once the entries that are queued
// have been added, so that a list filled entry by entry is measured once.
void fitNamesSoon(QWidget* w)
{
    if (w->property(kEntriesDue).toBool())
        return;
    w->setProperty(kEntriesDue, true);
    QPointer<QWidget> guarded(w);
    QMetaObject::invokeMethod(
        w,
        [guarded] {
            if (!guarded)
                return;
            guarded->setProperty(kEntriesDue, false);
            // Once the user has chosen in a list of the window, a list
            // whose entries follow the choice keeps the window's width: it
            // grows only into the room the window has to spare, a longer
            // entry whole in its drop-down and its tooltip.
            QWidget* window = guarded->window();
            const bool choosing = window->isVisible() && window->property(kChosen).toBool();
            fitNames(guarded, choosing);
            // A window of fixed size grows to the list's new width while it opens.
            if (!choosing && window->property(kWatched).toBool())
                fit(window);
        },
        Qt::QueuedConnection);
}

void followEntries(QWidget* w)
{
    if (w->property(kEntries).toBool())
        return;
    QAbstractItemModel* model = entriesModel(w);
    if (!model)
        return;
    w->setProperty(kEntries, true);
    auto soon = [w] { fitNamesSoon(w); };
    QObject::connect(model, &QAbstractItemModel::modelReset, w, soon);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, w, soon);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, w, soon);
    QObject::connect(model, &QAbstractItemModel::dataChanged, w, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, w, soon);
}

// A layout and every layout nested in it forget what they measured.
void invalidateAll(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
}

// Every box around a widget measures again.
void remeasure(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->layout())
            invalidateAll(p->layout());
        if (p->isWindow())
            break;
        p->updateGeometry();
    }
}

// The widest a list may be, up to `want`, while its window keeps its width:
// it takes the room the window has to spare and the room its own row gives
// beyond their least to the widgets beside it (a button stretched beside
// the list).
int widestWithin(QWidget* w, int want)
{
    QWidget* window = w->window();
    QLayout* layout = window->layout();
    const int was = w->width();
    if (!layout || window->property(kScrolls).toBool())
        return was;
    const int least = w->minimumWidth();
    const int most = w->maximumWidth();
    w->setFixedWidth(want);
    remeasure(w);
    const int past = layout->totalMinimumSize().width() - window->width();
    w->setMinimumWidth(least);
    w->setMaximumWidth(most);
    remeasure(w);
    return std::max(was, want - std::max(0, past));
}

// A list of names as wide as its longest entry, within its least and its
// most; a box that takes a name, as wide as the most. Its
// drop-down shows every entry whole. `keepWidth`: the list grows only into
// the room its window has to spare.
void fitNames(QWidget* w, bool keepWidth)
{
    followEntries(w);
    const QFontMetricsF fm(w->font());
    qreal widest = 0;
    const QStringList entries = entriesOf(w);
    for (const QString& e : entries)
        widest = std::max(widest, fm.horizontalAdvance(e));
    const int least = forChars(w, kNamesLeast);
    const int most = forChars(w, kNamesMost);
    int want = most;
    if (!qobject_cast<QLineEdit*>(w))
        want = std::clamp(forChars(w, 0) + int(std::ceil(widest)) + fontOverhang(fm), least, most);
    if (keepWidth && want > w->width())
        want = widestWithin(w, want);
    w->setFixedWidth(want);
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(0);
        QAbstractItemView* view = list->view();
        const int frame = 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view);
        const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        view->setMinimumWidth(int(std::ceil(widest)) + fontOverhang(fm) + frame + bar + int(std::ceil(charWidth(fm))));
    }
}

}  // namespace detail

}  // namespace widths
