#include "form.h"

#include "boxstart.h"
#include "posting.h"

#include "edits.h"
#include "escogefecha.h"
#include "failure.h"
#include "keyboard.h"
#include "leavecheck.h"
#include "messages.h"
#include "stored.h"
#include "widths.h"
#include "writerefusal.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

Form::Form(QWidget* parent) : QDialog(parent), edits_(new edits::Watch(this))
{
    // Boxes take their widths from the characters they show, in the window's font.
    widths::watch(this);
}

void Form::showModal()
{
    if (endedWhileLoading_) {
        endedWhileLoading_ = false;
        return;
    }
    ended_ = false;
    exec();
}

void Form::openModal(Form& child)
{
    child.showModal();
    activate();
}

void Form::activate()
{
    onActivate();
    // What the window shows once opened is where the user's changes start.
    if (settleOnActivate_) {
        settleOnActivate_ = false;
        edits_->settle();
    }
}

bool Form::holdsChanges() const { return holdsUnposted() || edits_->changed(); }

void Form::discardTyping() { edits_->discard(); }

void Form::endWork()
{
    ended_ = true;
    if (!isVisible())
        endedWhileLoading_ = true;
    hide();
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every box the window fills shows its text from the start.
    boxes::showFromStart(this);
    if (!event->spontaneous()) {
        settleOnActivate_ = true;
        QMetaObject::invokeMethod(this, &Form::activate, Qt::QueuedConnection);
    }
}

void Form::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (visible) {
        // The dialog gives the focus out once shown, by then maybe to an
        // area that scrolls the window's content.
        focusFirstStop();
        boxes::selectFromStart(focusWidget());
    }
}

bool Form::loadOrClose(const std::function<void()>& load)
{
    try {
        load();
        return true;
    } catch (const Failure& f) {
        showFailure(f, this);
        endWork();
        return false;
    }
}

bool Form::guarded(const std::function<void()>& step)
{
    // Only this window's own step settles it: a write by another window, to
    // the scratch file or to a staging table counts for nothing here, and a
    // step that failed after writing part of its data saved nothing whole.
    const quint64 before = stored::count();
    try {
        step();
    } catch (const Failure& f) {
        showFailure(f, this);
        return false;
    }
    if (stored::count() != before)
        edits_->settle();
    return true;
}

bool Form::leaveChecksPass() { return ::leaveChecksPass(this); }

void Form::tellBooked(const posting::Booked& booked)
{
    if (!booked.whole())
        msg::box(booked.warning(), msg::Buttons::Ok, msg::Icon::Warning, QString(), this);
}

// The keyboard ------------------------------------------------------------

namespace {
const QString kDiscardQuestion = QStringLiteral("Hay datos sin registrar. ¿Desea descartarlos?");
}

bool Form::event(QEvent* event)
{
    // Each showing by the program (not a return from being minimized).
    if (event->type() == QEvent::Show && !event->spontaneous())
        fitKeyboard();
    return QDialog::event(event);
}

void Form::fitKeyboard()
{
    keys::fit(this);
    recogniseEscapeButton();
    followWayOut();
    edits_->follow();
    focusFirstStop();
}

void Form::focusFirstStop()
{
    // The window opens on the control it chose, when the user can work it;
    // else on its first field, never on the area that scrolls its content.
    QWidget* focus = focusWidget();
    if (!focus || !keys::isStop(keys::stopOf(focus)))
        if (QWidget* first = keys::firstField(this))
            first->setFocus(Qt::OtherFocusReason);
}

bool Form::focusNextPrevChild(bool next)
{
    QWidget* target = keys::nextStop(this, focusWidget(), next);
    if (!target)
        return QDialog::focusNextPrevChild(next);
    keys::moveTo(target, next);
    return true;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        escapeKey(event);
        return;
    }
    if (keys::windowKey(this, event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::setEscapeButton(QAbstractButton* button)
{
    escapeButton_ = button;
    escapeButtonKnown_ = true;
}

void Form::recogniseEscapeButton()
{
    // The button that leaves the window, found by its caption once; a window
    // that names another keeps it.
    if (escapeButtonKnown_)
        return;
    escapeButtonKnown_ = true;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->window() != this || !b->isVisibleTo(this))
            continue;
        const QString caption = b->text().remove(u'&').trimmed();
        if (caption == QLatin1String("Cancelar") || caption == QLatin1String("Salir")) {
            escapeButton_ = b;
            return;
        }
    }
}

void Form::followWayOut()
{
    // Followed from the window's first showing, after the window's own
    // handlers of the button: its press is seen before them, its click after.
    QAbstractButton* button = escapeButton_;
    if (!button || button == wayOut_)
        return;
    if (wayOut_)
        wayOut_->disconnect(this);
    wayOut_ = button;
    connect(button, &QAbstractButton::pressed, this, [this] { refusedAtPress_ = refusedWrites_; });
    connect(button, &QAbstractButton::clicked, this, &Form::leftWayOut);
}

void Form::leftWayOut()
{
    // The step stayed in the window because a write was refused: the
    // refusal was told, and the window goes without what it could not store.
    if (!ended_ && isVisible() && refusedWrites_ != refusedAtPress_)
        endWork();
}

void showFailure(const Failure& failure, QWidget* parent)
{
    if (db::isWriteRefusal(failure.text()) && parent)
        if (auto* form = qobject_cast<Form*>(parent->window()))
            ++form->refusedWrites_;
    msg::error(failure.text(), parent);
}

void Form::escapeKey(QKeyEvent* event)
{
    event->accept();
    for (EscogeFecha* picker : findChildren<EscogeFecha*>()) {
        if (picker->window() == this && picker->isOpen()) {
            picker->dismiss();
            return;
        }
    }
    QAbstractButton* button = escapeButton_;
    if (button && !button->isEnabled())
        return;
    // A window that keeps nothing has nothing to lose: its changes only
    // chose what it shows or acts on.
    if (!keepsNothing_ && holdsChanges()) {
        // "Sí" throws the typing away; Return on the question keeps it.
        if (msg::ask(kDiscardQuestion, msg::Buttons::YesNo, msg::Answer::No, msg::Icon::Question, this) !=
            msg::Answer::Yes)
            return;
        // Putting the controls back runs the window's handlers: nothing
        // they would say is for a user who chose to close.
        msg::Hush hush(this);
        discardTyping();
    }
    if (button)
        button->click();
    else
        QDialog::keyPressEvent(event);
}
