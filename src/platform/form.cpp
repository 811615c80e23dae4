/*
 * Runs modal windows that end by hiding: endWork hides the window, exec in showModal then returns,
 * and openModal runs the opener's activation hook again. Steps that may throw Failure are run
 * through loadOrClose or guarded, which show its text and answer false.
 */
#include "form.h"

#include "boxstart.h"
#include "posting.h"

#include "failure.h"
#include "messages.h"
#include "widths.h"

#include <QShowEvent>

Form::Form(QWidget* parent) : QDialog(parent)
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
}

void Form::endWork()
{
    ended_ = true;
    // A window not yet visible has no modal loop to leave, so this flag makes the next showModal
    // return at once.
    if (!isVisible())
        endedWhileLoading_ = true;
    hide();
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every box the window fills shows its text from the start.
    boxes::showFromStart(this);
    // Queued, so the hook runs from the event loop after the show is handled.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &Form::activate, Qt::QueuedConnection);
}

bool Form::loadOrClose(const std::function<void()>& load)
{
    try {
        load();
        return true;
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        endWork();
        return false;
    }
}

bool Form::guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return false;
    }
}

void Form::tellBooked(const posting::Booked& booked)
{
    if (!booked.whole())
        msg::box(booked.warning(), msg::Buttons::Ok, msg::Icon::Warning, QString(), this);
}
