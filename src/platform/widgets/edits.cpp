#include "edits.h"

#include "boundgrid.h"
#include "database.h"
#include "desktop.h"
#include "keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDial>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QThread>
#include <QWidget>

namespace edits {
namespace {

bool ours(const QWidget* window, const QWidget* w) { return w->window() == window; }

// A control that chooses what the window works on, or a part of one; the
// parts of a calendar, which only move it from month to month.
bool choosing(const QWidget* window, const QWidget* w)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->property(keys::kChooser).toBool() || qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

// A line box that is a part of a drop-down or a spin box: followed as that control.
bool partOfAnother(const QLineEdit* e)
{
    const QWidget* p = e->parentWidget();
    return qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p);
}

const QChar kSeparator = QChar(0x1f);

// A control's value as one text: a box's text, an option's "1" or "0", a
// drop-down's entry (its place and its text), a spin box's value.
QString valueOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return QString::number(c->currentIndex()) + kSeparator + c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w))
        return d->dateTime().toString(Qt::ISODateWithMs);
    if (auto* s = qobject_cast<const QSpinBox*>(w))
        return QString::number(s->value());
    if (auto* s = qobject_cast<const QDoubleSpinBox*>(w))
        return QString::number(s->value(), 'g', 17);
    if (auto* s = qobject_cast<const QAbstractSlider*>(w))
        return QString::number(s->value());
    return {};
}

void setValue(QWidget* w, const QString& value)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        e->setPlainText(value);
    } else if (auto* e = qobject_cast<QTextEdit*>(w)) {
        e->setPlainText(value);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setChecked(value == QLatin1String("1"));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The entry at its place when it is still there, else the entry of its text.
        const int at = value.section(kSeparator, 0, 0).toInt();
        const QString text = value.section(kSeparator, 1);
        if (at >= 0 && at < c->count() && c->itemText(at) == text)
            c->setCurrentIndex(at);
        else if (!c->isEditable())
            c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
        // A drop-down that takes typing shows the text itself, whatever entry it stands on.
        if (c->isEditable())
            c->setEditText(text);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        d->setDateTime(QDateTime::fromString(value, Qt::ISODateWithMs));
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(value.toInt());
    } else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
        s->setValue(value.toDouble());
    } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        s->setValue(value.toInt());
    }
}

// Whether the user can change the control now.
bool takesChanges(const QWidget* w) { return w->isEnabled() && !desktop::isReadOnlyBox(w); }

// Options of which one only is on: a change of one is a change of the others.
bool sameGroup(const QWidget* a, const QWidget* b)
{
    if (a == b)
        return true;
    auto* x = qobject_cast<const QAbstractButton*>(a);
    auto* y = qobject_cast<const QAbstractButton*>(b);
    if (!x || !y)
        return false;
    if (x->group() && x->group() == y->group())
        return x->group()->exclusive();
    return x->autoExclusive() && y->autoExclusive() && x->parentWidget() == y->parentWidget();
}

// A list of entries the user marks: a list (whatever its edit keys), or a
// table that takes no typing. Its marks are the entries it selects, where
// it takes several at a time, and the entries ticked, whatever it selects.
bool marksEntries(const QAbstractItemView* v)
{
    return !qobject_cast<const BoundGrid*>(v) &&
           (qobject_cast<const QListView*>(v) || v->editTriggers() == QAbstractItemView::NoEditTriggers);
}

bool selectsSeveral(const QAbstractItemView* v)
{
    return v->selectionMode() == QAbstractItemView::MultiSelection ||
           v->selectionMode() == QAbstractItemView::ExtendedSelection;
}

// The entries of a list the user can tick, in the column a list shows or in
// every column of a table; a column the model says takes no ticks
// (kTicksRole) is not read.
QList<QModelIndex> tickable(const QAbstractItemView* v)
{
    QList<QModelIndex> out;
    const QAbstractItemModel* m = v->model();
    if (!m)
        return out;
    const auto* list = qobject_cast<const QListView*>(v);
    const int first = list ? list->modelColumn() : 0;
    const int last = list ? list->modelColumn() : m->columnCount(v->rootIndex()) - 1;
    QList<int> columns;
    for (int c = first; c <= last; ++c) {
        const QVariant takes = m->headerData(c, Qt::Horizontal, kTicksRole);
        if (!takes.isValid() || takes.toBool())
            columns.append(c);
    }
    if (columns.isEmpty())
        return out;
    for (int r = 0; r < m->rowCount(v->rootIndex()); ++r)
        for (int c : std::as_const(columns)) {
            const QModelIndex i = m->index(r, c, v->rootIndex());
            if (m->flags(i) & Qt::ItemIsUserCheckable)
                out.append(i);
        }
    return out;
}

bool ticked(const QModelIndex& i) { return i.data(Qt::CheckStateRole).toInt() == Qt::Checked; }

}  // namespace

Watch::Watch(QWidget* window) : QObject(window), window_(window) {}

void Watch::follow()
{
    // Controls added since are followed too; each control's own signals tell
    // the user's changes apart from what the program sets.
    const auto fresh = [this](QWidget* w) { return ours(window_, w) && !followed_.contains(w) && !choosing(window_, w); };
    for (QLineEdit* e : window_->findChildren<QLineEdit*>()) {
        if (!fresh(e) || partOfAnother(e))
            continue;
        followControl(e);
        // A line box says it was typed into just before it says its text changed.
        connect(e, &QLineEdit::textEdited, this, [this, e] { editing_ = e; });
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (editing_ == e) {
                editing_ = nullptr;
                userChanged(e);
            } else {
                programSet(e);
            }
        });
    }
    for (QPlainTextEdit* e : window_->findChildren<QPlainTextEdit*>())
        if (fresh(e))
            followByFocus(e);
    for (QTextEdit* e : window_->findChildren<QTextEdit*>())
        if (fresh(e))
            followByFocus(e);
    // An option and a drop-down say the change was the user's after it.
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
        if (b->isCheckable() && fresh(b))
            followByGesture(b);
    for (QComboBox* c : window_->findChildren<QComboBox*>())
        if (fresh(c))
            followByGesture(c);
    for (QAbstractSpinBox* s : window_->findChildren<QAbstractSpinBox*>())
        if (fresh(s))
            followByFocus(s);
    for (QAbstractSlider* s : window_->findChildren<QAbstractSlider*>())
        if ((qobject_cast<QSlider*>(s) || qobject_cast<QDial*>(s)) && fresh(s))
            followByFocus(s);
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>())
        if (ours(window_, v) && marksEntries(v) && !choosing(window_, v) && !followed_.contains(v))
            followList(v);
}

void Watch::followByFocus(QWidget* control)
{
    // A change made while the control has the focus is the user's.
    followControl(control);
    const auto changedValue = [this, control] {
        if (!discarding_ && control->hasFocus() && takesChanges(control))
            userChanged(control);
        else
            programSet(control);
    };
    if (auto* e = qobject_cast<QPlainTextEdit*>(control))
        connect(e, &QPlainTextEdit::textChanged, this, changedValue);
    else if (auto* e = qobject_cast<QTextEdit*>(control))
        connect(e, &QTextEdit::textChanged, this, changedValue);
    else if (auto* d = qobject_cast<QDateTimeEdit*>(control))
        connect(d, &QDateTimeEdit::dateTimeChanged, this, changedValue);
    else if (auto* s = qobject_cast<QSpinBox*>(control))
        connect(s, &QSpinBox::valueChanged, this, changedValue);
    else if (auto* s = qobject_cast<QDoubleSpinBox*>(control))
        connect(s, &QDoubleSpinBox::valueChanged, this, changedValue);
    else if (auto* s = qobject_cast<QAbstractSlider*>(control))
        connect(s, &QAbstractSlider::valueChanged, this, changedValue);
}

void Watch::followByGesture(QWidget* control)
{
    // The change is taken as the program's; the user's click, key or pick
    // that follows it at once makes it the user's.
    followControl(control);
    control->installEventFilter(this);
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        connect(b, &QAbstractButton::toggled, this, [this, b] { gestureChanged(b); });
        connect(b, &QAbstractButton::clicked, this, [this, b] { userGesture(b); });
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { gestureChanged(c); });
        connect(c, &QComboBox::activated, this, [this, c] { userGesture(c); });
        if (QLineEdit* e = c->lineEdit()) {
            // Typing into a drop-down's own box. The box completes the typing
            // to an entry's name at once, within the same key: that is the
            // user's typing too, until the events go on.
            connect(e, &QLineEdit::textEdited, this, [this, c] { editing_ = c; });
            connect(c, &QComboBox::editTextChanged, this, [this, c] {
                if (editing_ == c) {
                    QMetaObject::invokeMethod(
                        this, [this, c] { if (editing_ == c) editing_ = nullptr; }, Qt::QueuedConnection);
                    userChanged(c);
                } else if (valueOf(c) != shown_.value(c)) {
                    gestureChanged(c);
                }
            });
        }
    }
}

void Watch::followControl(QWidget* control)
{
    followed_.insert(control);
    shown_.insert(control, valueOf(control));
    connect(control, &QObject::destroyed, this, [this, control] {
        followed_.remove(control);
        shown_.remove(control);
        before_.remove(control);
        dirty_.remove(control);
        userValues_.remove(control);
        undecided_.remove(control);
        if (editing_ == control)
            editing_ = nullptr;
    });
}

bool Watch::eventFilter(QObject* watched, QEvent* event)
{
    // A key, a click or the wheel starts the user's gesture on a control:
    // changes of it (and of the options of its group) that the program made
    // before are not the gesture's, whatever signal follows.
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* list = qobject_cast<QAbstractItemView*>(watched))
            programTicks(list);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        auto* control = qobject_cast<QWidget*>(watched);
        const QList<QWidget*> pending = undecided_.keys();
        for (QWidget* w : pending)
            if (control && sameGroup(control, w))
                undecided_.remove(w);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QList<QPair<int, int>> Watch::cellsOf(const QAbstractItemView* list)
{
    QList<QPair<int, int>> cells;
    if (QItemSelectionModel* s = list->selectionModel(); s && selectsSeveral(list))
        for (const QModelIndex& i : s->selectedIndexes())
            cells.append({i.row(), i.column()});
    return cells;
}

QList<QPair<int, int>> Watch::ticksOf(const QAbstractItemView* list)
{
    QList<QPair<int, int>> cells;
    for (const QModelIndex& i : tickable(list))
        if (ticked(i))
            cells.append({i.row(), i.column()});
    return cells;
}

QList<QPair<int, int>> Watch::programTicks(QAbstractItemView* list)
{
    // The ticks the program changed since are read once the user is about
    // to tick, or when they are wanted.
    if (ticksMoved_.remove(list))
        programTicks_.insert(list, ticksOf(list));
    return programTicks_.value(list);
}

void Watch::followList(QAbstractItemView* list)
{
    // Marks changed while the list has the focus are the user's; others
    // (the list filled or marked by the program) are what a discard brings back.
    followed_.insert(list);
    programMarks_.insert(list, cellsOf(list));
    programTicks_.insert(list, ticksOf(list));
    const auto changedMarks = [this, list] {
        if (discarding_ || !list->hasFocus())
            programMarks_.insert(list, cellsOf(list));
    };
    const auto changedTicks = [this, list] {
        if (discarding_ || !list->hasFocus())
            ticksMoved_.insert(list);
    };
    if (QItemSelectionModel* s = list->selectionModel())
        connect(s, &QItemSelectionModel::selectionChanged, this, changedMarks);
    if (QAbstractItemModel* m = list->model()) {
        connect(m, &QAbstractItemModel::modelReset, this, changedMarks);
        connect(m, &QAbstractItemModel::modelReset, this, changedTicks);
        connect(m, &QAbstractItemModel::rowsInserted, this, changedTicks);
        connect(m, &QAbstractItemModel::rowsRemoved, this, changedTicks);
        connect(m, &QAbstractItemModel::dataChanged, this,
                [changedTicks](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                        changedTicks();
                });
    }
    // The user's ticks begin with the focus: the program's are read before.
    list->installEventFilter(this);
    connect(list, &QObject::destroyed, this, [this, list] {
        followed_.remove(list);
        settled_.remove(list);
        programMarks_.remove(list);
        programTicks_.remove(list);
        ticksMoved_.remove(list);
    });
}

void Watch::userChanged(QWidget* control)
{
    // The first change since the program last set the control: what it
    // showed then is what a discard brings back.
    if (!dirty_.contains(control)) {
        dirty_.insert(control);
        before_.insert(control, shown_.value(control));
        userValues_.remove(control);
    }
    const QString value = valueOf(control);
    shown_.insert(control, value);
    if (value == before_.value(control)) {
        // Changed back to what the program put there: nothing of the user's left.
        dirty_.remove(control);
        before_.remove(control);
        userValues_.remove(control);
        return;
    }
    userValues_[control].insert(value);
}

void Watch::programSet(QWidget* control)
{
    const QString value = valueOf(control);
    shown_.insert(control, value);
    if (!dirty_.contains(control))
        return;
    // A value the user gave it, put back (a refused entry's earlier text):
    // the control is still the user's, and a discard still brings back
    // what the program had put there.
    if (!discarding_ && value != before_.value(control) && userValues_.value(control).contains(value))
        return;
    // The program filled the control (another entry shown, or what it had
    // put there put back): the user's change in it is gone.
    dirty_.remove(control);
    before_.remove(control);
    userValues_.remove(control);
}

void Watch::gestureChanged(QWidget* control)
{
    // Kept until the user's gesture claims it, or until the events go on.
    if (!undecided_.contains(control)) {
        // An option toggled was the other way before, whatever the program
        // set with its signals held back.
        QString prior = shown_.value(control);
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            prior = b->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
        undecided_.insert(control,
                          Before{dirty_.contains(control), before_.value(control), userValues_.value(control), prior});
        // Dropped once the events go on; not by a message box the window
        // shows in the meantime, whose events run before the gesture's signal.
        const int level = QThread::currentThread()->loopLevel();
        QMetaObject::invokeMethod(
            this,
            [this, control, level] {
                if (QThread::currentThread()->loopLevel() <= level)
                    undecided_.remove(control);
            },
            Qt::QueuedConnection);
    }
    programSet(control);
}

void Watch::userGesture(QWidget* control)
{
    if (discarding_)
        return;
    // The change just made (to this control and to the options of its
    // group that it turned off) was the user's.
    const QList<QWidget*> changed = undecided_.keys();
    for (QWidget* w : changed) {
        if (!sameGroup(control, w))
            continue;
        const Before b = undecided_.take(w);
        if (b.dirty) {
            dirty_.insert(w);
            before_.insert(w, b.before);
            userValues_.insert(w, b.userValues);
        } else {
            dirty_.remove(w);
            before_.remove(w);
            userValues_.remove(w);
        }
        shown_.insert(w, b.shown);
        userChanged(w);
    }
}

QString Watch::marksOf(QWidget* list) const
{
    auto* v = static_cast<QAbstractItemView*>(list);
    QStringList marks;
    if (QItemSelectionModel* s = v->selectionModel(); s && selectsSeveral(v))
        for (const QModelIndex& i : s->selectedIndexes())
            marks << QStringLiteral("%1:%2").arg(i.row()).arg(i.data().toString());
    marks.sort();
    return marks.join(u'\n');
}

bool Watch::ticksChanged(QAbstractItemView* list) const
{
    // Ticks the program changed last are the program's.
    return !ticksMoved_.contains(list) && ticksOf(list) != programTicks_.value(list);
}

void Watch::settle()
{
    follow();
    dirty_.clear();
    before_.clear();
    userValues_.clear();
    // A change stored by the step that settles (a check box stored as it is
    // clicked) is no longer the user's to lose.
    undecided_.clear();
    settled_.clear();
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>())
        if (ours(window_, v) && marksEntries(v) && !choosing(window_, v)) {
            settled_.insert(v, marksOf(v));
            programMarks_.insert(v, cellsOf(v));
            programTicks_.insert(v, ticksOf(v));
            ticksMoved_.remove(v);
        }
}

void Watch::discard()
{
    discarding_ = true;
    const QSet<QWidget*> dirty = dirty_;
    for (QWidget* w : dirty)
        setValue(w, before_.value(w));
    for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>()) {
        if (!ours(window_, v))
            continue;
        if (auto* g = qobject_cast<BoundGrid*>(v)) {
            if (g->isBound())
                g->discardPending();
            continue;
        }
        if (!marksEntries(v) || !programMarks_.contains(v))
            continue;
        const QList<QPair<int, int>> ticks = programTicks(v);
        for (const QModelIndex& i : tickable(v)) {
            const bool wanted = ticks.contains({i.row(), i.column()});
            if (ticked(i) != wanted)
                v->model()->setData(i, wanted ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
        QItemSelectionModel* s = v->selectionModel();
        if (!s || !selectsSeveral(v) || cellsOf(v) == programMarks_.value(v))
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

bool Watch::choiceMade() const
{
    // A list that chooses holds a pick when it shows an entry; a chooser of
    // another kind (a record navigator) always stands on one.
    for (QWidget* w : window_->findChildren<QWidget*>()) {
        if (!ours(window_, w) || !w->property(keys::kChooser).toBool())
            continue;
        auto* list = qobject_cast<const QComboBox*>(w);
        if (!list || list->currentIndex() >= 0 || (list->isEditable() && !list->currentText().trimmed().isEmpty()))
            return true;
    }
    return false;
}

bool Watch::changed() const
{
    // A control the user set otherwise than the program last did; one made
    // read-only since holds nothing the user can lose. Nothing of a window
    // that shows no entry; a preset box only beside something else.
    const bool entry = !window_->property(kNoEntry).toBool();
    bool presetChanged = false;
    for (QWidget* w : dirty_) {
        if (!entry || desktop::isReadOnlyBox(w))
            continue;
        if (!w->property(kPreset).toBool())
            return true;
        presetChanged = true;
    }
    if (presetChanged && choiceMade())
        return true;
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
        if (!entry || !marksEntries(v) || !followed_.contains(v))
            continue;
        if ((settled_.contains(v) && marksOf(v) != settled_.value(v)) || ticksChanged(v))
            return true;
    }
    return false;
}

void preset(QLineEdit* box, const QString& text)
{
    box->setProperty(kPreset, true);
    box->setText(text);
}

}  // namespace edits
