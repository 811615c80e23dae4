/*
 * Carries the shared behaviour of the supply windows in three layers. SupplyForm names the
 * controls and shows refusals, CatalogueWindow joins a list of names to a RowBinding, and
 * LockingCatalogueWindow adds the buttons and keeps the boxes disabled until a row is shown or
 * begun. Before another row takes the boxes, storeShown() checks and writes the edits of the
 * current one, and a false result stops the step. Database work runs inside guarded(), whose
 * result tells the callers whether to go on.
 */
#include "supplyform.h"

#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "keyboard.h"
#include "messages.h"

#include <QCloseEvent>
#include <QLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace supplies {
namespace {

QPushButton* button(const QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }

}  // namespace

SupplyForm::SupplyForm(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void SupplyForm::finishSetup(const QString& name, const QStringList& arrays)
{
    setObjectName(name);
    nameArrayMembers(this, arrays);
    // The layout holds the window at its size hint, so the form's layout must exist before
    // finishSetup() is called.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// True means that a message was shown and the caller must stop. The box is found by its indexed
// name, so the arrays have to be renamed first.
bool SupplyForm::refused(const std::optional<Refusal>& r)
{
    if (!r)
        return false;
    msg::box(r->message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
    if (QWidget* b = findChild<QWidget*>(r->box))
        b->setFocus();
    return true;
}

void SupplyForm::limitLength(QPlainTextEdit* box, int max)
{
    connect(box, &QPlainTextEdit::textChanged, box, [box, max] {
        const QString t = box->toPlainText();
        if (t.size() <= max)
            return;
        // Setting the text would emit textChanged again from inside its own handler. With a limit
        // of 50, a paste that makes 60 characters keeps the first 50, and the cursor is put back
        // at the end because setPlainText() moves it to the start.
        QSignalBlocker block(box);
        box->setPlainText(t.left(max));
        box->moveCursor(QTextCursor::End);
    });
}

void SupplyForm::closeEvent(QCloseEvent* event)
{
    // A close request is turned down, so the window is left through its own controls.
    event->ignore();
}

// Until a window sets its own check, the catalogue's figure check is used. The lambda refers to
// the catalogue itself, which must outlive the window.
CatalogueWindow::CatalogueWindow(const Catalogue& catalogue, QWidget* parent)
    : SupplyForm(parent), catalogue_(catalogue), binding_(catalogue, this),
      check_([&catalogue](const Texts& t) { return checkFigures(catalogue, t); })
{
}

QComboBox* CatalogueWindow::list() const { return findChild<QComboBox*>(QStringLiteral("Combo1")); }

void CatalogueWindow::refill()
{
    Hourglass busy;
    QComboBox* l = list();
    // The list of names picks the row the boxes show: no entry of the row.
    l->setProperty(keys::kChooser, true);
    l->clear();
    // Unsaved edits are dropped here, so a caller that wants them kept must call storeShown()
    // first, as onActivate() does.
    binding_.clear();
    shownIndex_ = -1;
    guarded([&] { l->addItems(names(Camino(), catalogue_)); });
    // Qt selects the first entry when items are added to an empty list; without this a name would
    // look picked while no row is shown.
    l->setCurrentIndex(-1);
    lockCode();
}

void CatalogueWindow::enableBoxes(const QStringList& boxes, bool on)
{
    for (const QString& b : boxes)
        if (QWidget* w = findChild<QWidget*>(b))
            w->setEnabled(on);
    lockCode();
}

void CatalogueWindow::lockCode()
{
    // The code comes from the counter only: its box is read-only, drawn as
    // every box the user cannot change, its code readable and selectable.
    if (auto* code = findChild<QLineEdit*>(catalogue_.fields.first().box))
        code->setReadOnly(true);
}

void CatalogueWindow::reselectShown()
{
    // When a pick is reported the list already displays the new name, so a refused change has to
    // put the shown row's entry back.
    list()->setCurrentIndex(shownIndex_);
}

bool CatalogueWindow::refusedEdits()
{
    if (!binding_.shown())
        return false;
    // The edits are checked by themselves first, so a mistake just typed is reported before an
    // older one in the rest of the row. New rows do not come this way; insertNew() checks them.
    const Texts edits = binding_.changedTexts();
    if (refused(check_(edits)))
        return true;
    // A stored figure no farm can have (left by an older program, or put in
    // outside this one) refuses its row: a row holding it is never written,
    // so an edit of another box waits until the figure is mended or the edit
    // thrown away. A row left as it was is only shown the message.
    const auto stored = checkFigures(catalogue_, binding_.texts());
    if (stored && !edits.isEmpty())
        return refused(stored);
    if (stored)
        msg::box(stored->message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
    return false;
}

bool CatalogueWindow::storeShown()
{
    if (refusedEdits())
        return false;
    // Also true when there was nothing to write, since store() then returns without touching the
    // database.
    return guarded([&] { binding_.store(Camino()); });
}

void CatalogueWindow::showPicked(int index, Match match)
{
    const QString picked = list()->itemText(index);
    guarded([&] {
        const auto rid = findByName(Camino(), catalogue_, picked, match);
        if (!rid)
            return;
        binding_.show(Camino(), *rid);
        shownIndex_ = index;
    });
    // The row stored just before this pick may have been given another name, so the entries are
    // brought up to date.
    renameEntries();
}

void CatalogueWindow::renameEntries()
{
    QStringList now;
    if (!guarded([&] { now = names(Camino(), catalogue_); }))
        return;
    QComboBox* l = list();
    // Names and entries are paired by position. If the table now has 10 names and the list 9
    // entries, they cannot be paired, and the list stays as it is.
    if (now.size() != l->count())
        return;
    const int current = l->currentIndex();
    for (int i = 0; i < now.size(); ++i)
        if (l->itemText(i) != now[i])
            l->setItemText(i, now[i]);
    l->setCurrentIndex(current);
}

void CatalogueWindow::focusFirstBox()
{
    for (const FieldBox& f : catalogue_.fields)
        if (QWidget* box = findChild<QWidget*>(f.box); box && keys::isStop(keys::stopOf(box))) {
            keys::moveTo(keys::stopOf(box), true);
            return;
        }
}

LockingCatalogueWindow::LockingCatalogueWindow(const Catalogue& catalogue, const QStringList& boxes, Match match,
                                               QWidget* parent)
    : CatalogueWindow(catalogue, parent), boxes_(boxes), match_(match)
{
}

void LockingCatalogueWindow::setUpEditor(const QString& name)
{
    finishSetup(name, {QStringLiteral("txtFields")});
    connect(list(), &QComboBox::activated, this, &LockingCatalogueWindow::pick);
    connect(button(this, "Command1"), &QPushButton::clicked, this, &LockingCatalogueWindow::nuevo);
    connect(button(this, "Command2"), &QPushButton::clicked, this, &LockingCatalogueWindow::borrar);
}

void LockingCatalogueWindow::onActivate()
{
    // Must come before reset(), which empties the boxes.
    storeShown();
    reset();
}

void LockingCatalogueWindow::reset()
{
    setPending(false);
    refill();
    enableBoxes(boxes_, false);
}

void LockingCatalogueWindow::insertNew()
{
    if (refused(check_(binding_.texts())))
        return;
    // On failure the window stays in its pending state with the typed texts, so the user can try
    // again.
    if (!guarded([&] { binding_.insert(Camino()); }))
        return;
    reset();
}

void LockingCatalogueWindow::setPending(bool pending)
{
    // While a new row is begun, Command3 is the one of these four buttons left on, and the list is
    // off too, so no other row can be picked over it.
    button(this, "Command3")->setEnabled(pending);
    for (const char* other : {"Command1", "Command2", "Command4"})
        button(this, other)->setEnabled(!pending);
    list()->setEnabled(!pending);
}

void LockingCatalogueWindow::pick(int index)
{
    if (list()->itemText(index).isEmpty())
        return;
    if (!storeShown()) {
        reselectShown();
        return;
    }
    showPicked(index, match_);
    // The row may not have been found, and boxes without a row must stay disabled.
    if (binding_.shown())
        enableBoxes(boxes_, true);
}

void LockingCatalogueWindow::nuevo()
{
    if (!storeShown())
        return;
    long long code = 0;
    // The code is fetched before the window changes, so a failure here leaves the buttons, list
    // and boxes as they were.
    if (!guarded([&] { code = nextCode(Camino(), catalogue_.counter); }))
        return;
    setPending(true);
    // The boxes are enabled ahead of focusFirstBox(), because a disabled widget cannot take the
    // focus.
    enableBoxes(boxes_, true);
    list()->setCurrentIndex(-1);
    binding_.startNew(code);
    focusFirstBox();
}

void LockingCatalogueWindow::borrar()
{
    // Edits of the row are neither checked nor stored, as it is going away. If the deletion fails
    // the row stays shown; with no row shown the list is just filled again.
    if (binding_.shown() && !guarded([&] { binding_.remove(Camino()); }))
        return;
    refill();
    enableBoxes(boxes_, false);
}

QStringList boxRange(int from, int to)
{
    QStringList out;
    // Both ends are included: 1 to 6 gives the six names "txtFields(1)" to "txtFields(6)". A
    // `from` above `to` gives an empty list.
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("txtFields(%1)").arg(i);
    return out;
}

}  // namespace supplies
