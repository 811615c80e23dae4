#include "keyboard.h"

#include "boxstart.h"
#include "desktop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace keys {
namespace {

// Marks a control whose keys are already watched.
const char* const kFitted = "keysFitted";

// Controls that hold others of their own (a cell editor, a list's box, the
// calendar's days): the holder is the one stop.
bool holdsStop(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCalendarWidget*>(w);
}

bool insideWindow(const QWidget* w)
{
    // Where the window scrolls its content, a control scrolled out of view
    // is still inside: it is placed within the content that scrolls.
    const QWidget* frame = w->window();
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget* viewport = p->parentWidget();
        auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
        if (area && area->widget() == p)
            frame = p;
    }
    if (w->width() <= 0 || w->height() <= 0)
        return false;
    const QRect at(w->mapTo(frame, QPoint(0, 0)), w->size());
    return at.intersects(frame->rect());
}

// Options that exclude one another are one stop: the chosen one, or the
// first when none is chosen; the arrow keys move between them.
bool standsForItsOptions(const QRadioButton* o)
{
    if (!o->autoExclusive() || o->isChecked())
        return true;
    const QRadioButton* first = nullptr;
    for (const QRadioButton* other : o->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!other->autoExclusive() || !other->isVisibleTo(o->window()) || !other->isEnabled())
            continue;
        if (other->isChecked())
            return false;
        if (!first)
            first = other;
    }
    return first == o;
}

bool isButton(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

// Whether an editable cell lies after the current one (or before it), in
// the order Tab takes through the grid: row by row, left to right.
bool editableCellBeyond(QAbstractItemView* view, bool forward)
{
    QAbstractItemModel* m = view->model();
    if (!m || view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QModelIndex root = view->rootIndex();
    const int rows = m->rowCount(root);
    const int cols = m->columnCount(root);
    if (rows == 0 || cols == 0)
        return false;
    auto* table = qobject_cast<QTableView*>(view);
    auto logicalRow = [&](int v) { return table ? table->verticalHeader()->logicalIndex(v) : v; };
    auto logicalCol = [&](int v) { return table ? table->horizontalHeader()->logicalIndex(v) : v; };
    auto shown = [&](int r, int c) {
        return !table || (!table->isRowHidden(r) && !table->isColumnHidden(c));
    };
    const QModelIndex cur = view->currentIndex();
    int vr = -1;
    int vc = -1;
    if (cur.isValid()) {
        vr = table ? table->verticalHeader()->visualIndex(cur.row()) : cur.row();
        vc = table ? table->horizontalHeader()->visualIndex(cur.column()) : cur.column();
    } else if (!forward) {
        return false;
    }
    // Row-major visual positions, counted from the current cell.
    const int total = rows * cols;
    int pos = cur.isValid() ? vr * cols + vc : -1;
    for (pos += forward ? 1 : -1; pos >= 0 && pos < total; pos += forward ? 1 : -1) {
        const int r = logicalRow(pos / cols);
        const int c = logicalCol(pos % cols);
        if (!shown(r, c))
            continue;
        if (m->flags(m->index(r, c, root)) & Qt::ItemIsEditable)
            return true;
    }
    return false;
}

// The Tab keys of one grid: out of the grid after its last editable cell
// (before its first with Shift+Tab) and from anywhere with Ctrl; inside it,
// cell to cell as the grid does. Watches the grid and its cell editors.
class GridTabs : public QObject {
public:
    explicit GridTabs(QAbstractItemView* view) : QObject(view), view_(view)
    {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished && watched == view_->viewport()) {
            // A cell editor: watched ahead of the grid's own handling of its keys.
            if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                editor->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return false;
        const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (k->modifiers() & Qt::AltModifier)
            return false;
        if (!ctrl && (!view_->tabKeyNavigation() || editableCellBeyond(view_, forward)))
            return false;
        // Leaving ends a cell's edit as a click elsewhere does: the editor
        // hands its text to the grid as it loses the focus.
        moveTo(nextStop(view_->window(), view_, forward), forward);
        return true;
    }

private:
    QAbstractItemView* view_;
};

// Return or Enter, pressed alone.
bool plainReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<const QKeyEvent*>(event);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Whether the user types into the view's cells (a grid), rather than
// choosing among its entries (a list).
bool takesTyping(const QAbstractItemView* v)
{
    const QAbstractItemModel* m = v->model();
    if (!m || v->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QModelIndex root = v->rootIndex();
    if (m->rowCount(root) == 0)
        return true;  // an empty grid still takes its first line
    for (int c = 0; c < m->columnCount(root); ++c)
        if (m->flags(m->index(0, c, root)) & Qt::ItemIsEditable)
            return true;
    return false;
}

// Return (or Enter) on a list entry does what a double click on it does.
class ReturnActsAsDoubleClick : public QObject {
public:
    explicit ReturnActsAsDoubleClick(QAbstractItemView* view) : QObject(view), view_(view)
    {
        view->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!plainReturn(event))
            return false;
        const QModelIndex at = view_->currentIndex();
        // (A cell being edited has the keys itself.)
        if (!at.isValid() || (at.flags() & Qt::ItemIsEditable))
            return false;
        emit view_->doubleClicked(at);
        return true;
    }

private:
    QAbstractItemView* view_;
};

// Return in an editable list's own box moves on, as in any other box.
class ReturnMovesOn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!plainReturn(event))
            return false;
        auto* w = static_cast<QWidget*>(watched);
        moveTo(nextOnReturn(w->window(), w), true);
        return true;
    }
};

}  // namespace

QWidget* stopOf(QWidget* w)
{
    if (!w)
        return nullptr;
    QWidget* stop = w;
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (holdsStop(p))
            stop = p;
    return stop;
}

bool isStop(const QWidget* w)
{
    if (!w || w->isWindow())
        return false;
    if (!w->isEnabled() || !w->isVisibleTo(w->window()))
        return false;
    if (auto* o = qobject_cast<const QRadioButton*>(w)) {
        if (!standsForItsOptions(o))
            return false;
    } else if (!(w->focusPolicy() & Qt::TabFocus)) {
        return false;
    }
    // A label, a read-only box or a chart only shows; the area that scrolls
    // a window's content only holds the controls.
    if (qobject_cast<const QLabel*>(w) || desktop::isReadOnlyBox(w) || qobject_cast<const QGraphicsView*>(w) ||
        qobject_cast<const QScrollArea*>(w))
        return false;
    return insideWindow(w);
}

QWidget* nextStop(QWidget* window, QWidget* from, bool forward)
{
    QWidget* start = from ? stopOf(from) : window;
    if (!start || start->window() != window)
        start = window;
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            break;
        // A control that hands its focus on (a scroll area's inside) is met
        // again as the control it hands it to.
        if (w == window || w->window() != window || w->focusProxy())
            continue;
        QWidget* s = stopOf(w);
        if (start != window && (s == start || s->isAncestorOf(start) || start->isAncestorOf(s)))
            continue;
        if (isStop(s))
            return s;
    }
    return nullptr;
}

QList<QWidget*> chain(QWidget* window)
{
    QList<QWidget*> stops;
    QWidget* s = nextStop(window, nullptr, true);
    while (s && !stops.contains(s)) {
        stops << s;
        s = nextStop(window, s, true);
    }
    return stops;
}

bool isField(const QWidget* w) { return w && !isButton(w); }

bool recordCaption(const QString& caption)
{
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    plain = plain.trimmed();
    return plain == QLatin1String("Nuevo") || plain.startsWith(QLatin1String("Borrar")) ||
           plain.startsWith(QLatin1String("Eliminar"));
}

QWidget* nextOnReturn(QWidget* window, QWidget* from)
{
    const auto choosing = [window](QWidget* s) {
        if (qobject_cast<QAbstractItemView*>(s) && !takesTyping(static_cast<QAbstractItemView*>(s)))
            return true;  // a list: Return there would act on its entry
        if (isButton(s) && s->property(kRecordButton).toBool())
            return true;  // Return there would create or delete a record
        for (QWidget* p = s; p && p != window; p = p->parentWidget())
            if (p->property(kChooser).toBool())
                return true;
        return false;
    };
    QWidget* first = nextStop(window, from, true);
    for (QWidget* s = first; s;) {
        if (!choosing(s))
            return s;
        s = nextStop(window, s, true);
        if (s == first)
            break;
    }
    return nullptr;
}

void moveTo(QWidget* target, bool forward)
{
    if (!target)
        return;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    boxes::selectFromStart(target);
    showInView(target);
}

void showInView(QWidget* w)
{
    // Each area that scrolls it, from the innermost out, shows it whole
    // (the area's own way shows a box's cursor only).
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w))
            continue;
        const QRect at(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
        area->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 8, at.height() / 2 + 8);
    }
}

QWidget* firstField(QWidget* window)
{
    const QList<QWidget*> stops = chain(window);
    for (QWidget* s : stops)
        if (isField(s))
            return s;
    return stops.isEmpty() ? nullptr : stops.first();
}

void order(const QList<QWidget*>& controls)
{
    QList<QWidget*> parts;
    for (QWidget* c : controls) {
        if (c->focusPolicy() & Qt::TabFocus) {
            parts << c;
            continue;
        }
        for (QWidget* w = c->nextInFocusChain(); w != c && c->isAncestorOf(w); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                parts << w;
    }
    for (qsizetype i = 1; i < parts.size(); ++i)
        QWidget::setTabOrder(parts.at(i - 1), parts.at(i));
}

void fit(QWidget* window)
{
    auto ours = [window](const QWidget* w) { return w->window() == window; };
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!ours(b))
            continue;
        b->setAutoDefault(false);
        if (!b->property(kRecordButton).isValid() && recordCaption(b->text()))
            b->setProperty(kRecordButton, true);
    }
    for (QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>())
        if (ours(e))
            e->setTabChangesFocus(true);
    for (QTextEdit* e : window->findChildren<QTextEdit*>())
        if (ours(e))
            e->setTabChangesFocus(true);
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (!ours(v) || qobject_cast<QHeaderView*>(v) || qobject_cast<QCalendarWidget*>(stopOf(v)) != nullptr)
            continue;
        if (v->editTriggers() == QAbstractItemView::NoEditTriggers)
            v->setTabKeyNavigation(false);
        if (!v->property(kFitted).toBool()) {
            v->setProperty(kFitted, true);
            new GridTabs(v);
            new ReturnActsAsDoubleClick(v);
        }
    }
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (!ours(c) || !c->lineEdit() || c->lineEdit()->property(kFitted).toBool())
            continue;
        c->lineEdit()->setProperty(kFitted, true);
        auto* filter = new ReturnMovesOn(c->lineEdit());
        c->lineEdit()->installEventFilter(filter);
    }
}

bool windowKey(QWidget* window, QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & Qt::ControlModifier) &&
        !(mods & Qt::AltModifier)) {
        const bool forward = key == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        moveTo(nextStop(window, window->focusWidget(), forward), forward);
        return true;
    }
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || mods != Qt::NoModifier)
        return false;
    QWidget* focus = window->focusWidget();
    QWidget* stop = stopOf(focus);
    if (!focus || qobject_cast<QAbstractItemView*>(stop) || qobject_cast<QCalendarWidget*>(stop))
        return true;  // a grid ends its cell's edit itself; nothing more
    if (isButton(focus)) {
        auto* b = static_cast<QAbstractButton*>(focus);
        if (b->isEnabled() && b->isVisible())
            b->click();
        return true;
    }
    moveTo(nextOnReturn(window, focus), true);
    return true;
}

}  // namespace keys
