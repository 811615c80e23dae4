#include "edits.h"

#include "boundgrid.h"
#include "database.h"
#include "desktop.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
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

// A list whose entries the user marks, several at a time.
bool marksEntries(const QAbstractItemView* v)
{
    return !qobject_cast<const BoundGrid*>(v) && v->editTriggers() == QAbstractItemView::NoEditTriggers &&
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
        followed_.insert(e);
        connect(e, &QLineEdit::textEdited, this, [this, e] { typed_.insert(e); });
        connect(e, &QObject::destroyed, this, [this, e] {
            typed_.remove(e);
            followed_.remove(e);
            settled_.remove(e);
        });
    }
    const auto followText = [this](auto* e) {
        if (!ours(window_, e) || followed_.contains(e))
            return;
        followed_.insert(e);
        connect(e, &std::remove_pointer_t<decltype(e)>::textChanged, this, [this, e] {
            if (e->hasFocus() && !desktop::isReadOnlyBox(e))
                typed_.insert(e);
        });
        connect(e, &QObject::destroyed, this, [this, e] {
            typed_.remove(e);
            followed_.remove(e);
            settled_.remove(e);
        });
    };
    for (QPlainTextEdit* e : window_->findChildren<QPlainTextEdit*>())
        followText(e);
    for (QTextEdit* e : window_->findChildren<QTextEdit*>())
        followText(e);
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
    settled_.clear();
    for (QWidget* w : std::as_const(followed_))
        settled_.insert(w, textOf(w));
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>())
        if (ours(window_, v) && marksEntries(v))
            settled_.insert(v, marksOf(v));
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
