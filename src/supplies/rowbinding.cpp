/*
 * Ties the boxes of a window to one catalogue row and works out what has to be written. show()
 * fills the boxes and keeps their texts in loaded_; later comparisons with loaded_ tell which
 * fields were edited, and store() writes just those. A new row goes from startNew() to insert()
 * instead and is written whole. Box names must already be in their indexed form when the binding
 * looks for them.
 */
#include "rowbinding.h"

#include "edits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWidget>

namespace supplies {

void nameArrayMembers(QWidget* window, const QStringList& arrays)
{
    // The digits after the last underscore become the index: "txtFields_12" splits into
    // "txtFields" and "12". A renamed control no longer matches, so a second run changes nothing.
    static const QRegularExpression member(QStringLiteral("^(\\w+?)_(\\d+)$"));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto m = member.match(w->objectName());
        if (m.hasMatch() && arrays.contains(m.captured(1)))
            w->setObjectName(QStringLiteral("%1(%2)").arg(m.captured(1), m.captured(2)));
    }
}

QString boxText(const QWidget* box)
{
    if (auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(box))
        return p->toPlainText();
    if (auto* c = qobject_cast<const QCheckBox*>(box))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* l = qobject_cast<const QLabel*>(box))
        return l->text();
    return {};
}

// A check box is ticked by "1" alone, so the empty text that clear() passes unticks it.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        p->setPlainText(text);
    else if (auto* c = qobject_cast<QCheckBox*>(box))
        c->setChecked(text == QLatin1String("1"));
    else if (auto* l = qobject_cast<QLabel*>(box))
        l->setText(text);
}

// The catalogue is kept by reference and the window by pointer, so both must outlive the binding.
RowBinding::RowBinding(const Catalogue& catalogue, QWidget* window) : catalogue_(catalogue), window_(window)
{
    setState(State::None);
}

// State changes go through here so that the window's property stays in step with state_.
void RowBinding::setState(State state)
{
    state_ = state;
    // With no row shown nor begun, what the user changes in the window's
    // boxes belongs to no row: nothing to lose.
    window_->setProperty(edits::kNoEntry, state == State::None);
}

QWidget* RowBinding::box(const QString& field) const
{
    for (const FieldBox& f : catalogue_.fields)
        if (f.field == field)
            return window_->findChild<QWidget*>(f.box);
    return nullptr;
}

Texts RowBinding::texts() const
{
    Texts t;
    // A field whose box is not in the window is left out, and so is neither compared nor written.
    for (const FieldBox& f : catalogue_.fields)
        if (QWidget* b = window_->findChild<QWidget*>(f.box))
            t.insert(f.field, boxText(b));
    return t;
}

bool RowBinding::edited() const
{
    return state_ == State::Shown && texts() != loaded_;
}

Texts RowBinding::changedTexts() const
{
    Texts changed;
    if (state_ != State::Shown)
        return changed;
    const Texts now = texts();
    // With "12" loaded and "15" now in the box, that field is returned with "15"; a box typed back
    // to "12" drops out again.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (loaded_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    return changed;
}

void RowBinding::clear()
{
    for (const FieldBox& f : catalogue_.fields)
        if (QWidget* b = window_->findChild<QWidget*>(f.box))
            setBoxText(b, QString());
    setState(State::None);
    rowid_ = -1;
    loaded_.clear();
}

void RowBinding::show(const QString& dataDir, qint64 rowid)
{
    // Read before the boxes are emptied, so a read that throws leaves the row shown before
    // untouched.
    const Texts row = readRow(dataDir, catalogue_, rowid);
    clear();
    if (row.isEmpty())
        return;
    for (const FieldBox& f : catalogue_.fields)
        if (QWidget* b = window_->findChild<QWidget*>(f.box))
            setBoxText(b, row.value(f.field));
    // What the boxes show now, so that only what the user changes is written.
    loaded_ = texts();
    rowid_ = rowid;
    setState(State::Shown);
}

void RowBinding::startNew(long long code)
{
    // clear() also sets the state to None, so the state must be set to New after it. The
    // catalogue's first field has to be the code.
    clear();
    setBoxText(window_->findChild<QWidget*>(catalogue_.fields.first().box), QString::number(code));
    setState(State::New);
}

void RowBinding::store(const QString& dataDir)
{
    if (state_ != State::Shown)
        return;
    const Texts changed = changedTexts();
    if (changed.isEmpty())
        return;
    updateRow(dataDir, catalogue_, rowid_, changed);
    // The stored texts become the new base, so a second store() writes nothing. If updateRow()
    // throws, the row still counts as edited.
    loaded_ = texts();
}

void RowBinding::insert(const QString& dataDir)
{
    if (state_ != State::New)
        return;
    insertRow(dataDir, catalogue_, texts());
    // Reached when the insert went through; after a throw the typed texts and the New state remain
    // for another try.
    clear();
}

void RowBinding::remove(const QString& dataDir)
{
    if (state_ != State::Shown)
        return;
    deleteRow(dataDir, catalogue_, rowid_);
    clear();
}

}  // namespace supplies
