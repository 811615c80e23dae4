#include "edits.h"

#include "boundgrid.h"
#include "database.h"
#include "desktop.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace edits {
namespace {

bool ours(const QWidget* window, const QWidget* w) { return w->window() == window; }

QString textOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->toPlainText();
    return {};
}

// A list whose entries the user marks, several at a time: a list of
// entries (whatever its edit keys), or a table that takes no typing.
bool marksEntries(const QAbstractItemView* v)
{
    return !qobject_cast<const BoundGrid*>(v) &&
           (qobject_cast<const QListView*>(v) || v->editTriggers() == QAbstractItemView::NoEditTriggers) &&
           (v->selectionMode() == QAbstractItemView::MultiSelection ||
            v->selectionMode() == QAbstractItemView::ExtendedSelection);
}

}  // namespace

Watch::Watch(QWidget* window) : QObject(window), window_(window) {}

void Watch::follow()
{
    // Boxes added since are followed too; a box's own signal tells typing
    // apart from what the program sets.
    for (QLineEdit* e : window_->findChildren<QLineEdit*>()) {
        if (!ours(window_, e) || followed_.contains(e))
            continue;
        followBox(e);
        // A line box says it was typed into just before it says its text changed.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            userTyped(e);
            editing_ = e;
        });
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString& text) {
            if (editing_ == e) {
                shown_.insert(e, text);
                editing_ = nullptr;
            } else {
                programSet(e, text);
            }
        });
    }
    const auto followText = [this](auto* e) {
        if (!ours(window_, e) || followed_.contains(e))
            return;
        followBox(e);
        connect(e, &std::remove_pointer_t<decltype(e)>::textChanged, this, [this, e] {
            if (!discarding_ && e->hasFocus() && !desktop::isReadOnlyBox(e)) {
                userTyped(e);
                shown_.insert(e, textOf(e));
            } else {
                programSet(e, textOf(e));
            }
        });
    };
    for (QPlainTextEdit* e : window_->findChildren<QPlainTextEdit*>())
        followText(e);
    for (QTextEdit* e : window_->findChildren<QTextEdit*>())
        followText(e);
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>())
        if (ours(window_, v) && marksEntries(v) && !followed_.contains(v))
            followList(v);
}

QList<QPair<int, int>> Watch::cellsOf(const QAbstractItemView* list)
{
    QList<QPair<int, int>> cells;
    if (QItemSelectionModel* s = list->selectionModel())
        for (const QModelIndex& i : s->selectedIndexes())
            cells.append({i.row(), i.column()});
    return cells;
}

void Watch::followList(QAbstractItemView* list)
{
    // Marks changed while the list has the focus are the user's; others
    // (the list filled or marked by the program) are what a discard brings back.
    followed_.insert(list);
    programMarks_.insert(list, cellsOf(list));
    const auto changedMarks = [this, list] {
        if (discarding_ || !list->hasFocus())
            programMarks_.insert(list, cellsOf(list));
    };
    if (QItemSelectionModel* s = list->selectionModel())
        connect(s, &QItemSelectionModel::selectionChanged, this, changedMarks);
    if (QAbstractItemModel* m = list->model())
        connect(m, &QAbstractItemModel::modelReset, this, changedMarks);
    connect(list, &QObject::destroyed, this, [this, list] {
        followed_.remove(list);
        settled_.remove(list);
        programMarks_.remove(list);
    });
}

void Watch::followBox(QWidget* box)
{
    followed_.insert(box);
    shown_.insert(box, textOf(box));
    connect(box, &QObject::destroyed, this, [this, box] {
        typed_.remove(box);
        followed_.remove(box);
        settled_.remove(box);
        shown_.remove(box);
        before_.remove(box);
        dirty_.remove(box);
    });
}

void Watch::userTyped(QWidget* box)
{
    typed_.insert(box);
    // The first key since the program last filled the box: what it showed
    // then is what a discard brings back.
    if (!dirty_.contains(box)) {
        dirty_.insert(box);
        before_.insert(box, shown_.value(box));
    }
}

void Watch::programSet(QWidget* box, const QString& text)
{
    // The program filled the box (another entry shown, the typing put back):
    // the user's typing in it is gone.
    shown_.insert(box, text);
    dirty_.remove(box);
    before_.remove(box);
}

QString Watch::marksOf(QWidget* list) const
{
    auto* v = static_cast<QAbstractItemView*>(list);
    QStringList marks;
    if (QItemSelectionModel* s = v->selectionModel())
        for (const QModelIndex& i : s->selectedIndexes())
            marks << QStringLiteral("%1:%2").arg(i.row()).arg(i.data().toString());
    marks.sort();
    return marks.join(u'\n');
}

void Watch::settle()
{
    follow();
    typed_.clear();
    dirty_.clear();
    before_.clear();
    settled_.clear();
    for (QWidget* w : std::as_const(followed_))
        if (!qobject_cast<QAbstractItemView*>(w))
            settled_.insert(w, textOf(w));
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>())
        if (ours(window_, v) && marksEntries(v)) {
            settled_.insert(v, marksOf(v));
            programMarks_.insert(v, cellsOf(v));
        }
}

void Watch::discard()
{
    discarding_ = true;
    const QSet<QWidget*> dirty = dirty_;
    for (QWidget* w : dirty) {
        const QString text = before_.value(w);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(text);
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            e->setPlainText(text);
        else if (auto* e = qobject_cast<QTextEdit*>(w))
            e->setPlainText(text);
        typed_.remove(w);
    }
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>()) {
        if (!ours(window_, v))
            continue;
        if (auto* g = qobject_cast<BoundGrid*>(v)) {
            if (g->isBound())
                g->discardPending();
            continue;
        }
        QItemSelectionModel* s = v->selectionModel();
        if (!s || !marksEntries(v) || !programMarks_.contains(v) || cellsOf(v) == programMarks_.value(v))
            continue;
        QItemSelection marks;
        for (const auto& [row, column] : programMarks_.value(v)) {
            const QModelIndex i = v->model()->index(row, column);
            if (i.isValid())
                marks.select(i, i);
        }
        s->select(marks, QItemSelectionModel::ClearAndSelect);
    }
    discarding_ = false;
}

bool Watch::changed() const
{
    for (QWidget* w : typed_) {
        if (desktop::isReadOnlyBox(w))
            continue;
        if (textOf(w) != settled_.value(w))
            return true;
    }
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>()) {
        if (!ours(window_, v))
            continue;
        if (auto* g = qobject_cast<BoundGrid*>(v)) {
            // A row being edited is not stored; rows stored into a scratch
            // table wait for the window to post them.
            if (g->isBound() && (g->hasPending() || (g->userEdited() && db::isScratch(g->path()))))
                return true;
            continue;
        }
        if (marksEntries(v) && marksOf(v) != settled_.value(v, marksOf(v)))
            return true;
    }
    return false;
}

}  // namespace edits
