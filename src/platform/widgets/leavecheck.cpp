#include "leavecheck.h"

#include "escogefecha.h"
#include "form.h"
#include "messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

const QString kFilterName = QStringLiteral("leaveCheck");

// Counts the leavings of every box, so that due checks run in the order
// their boxes were left.
quint64 g_leavings = 0;

class LeaveFilter;

// The leave filters of the window's boxes.
QList<LeaveFilter*> filtersOf(QWidget* window);

class LeaveFilter : public QObject {
public:
    // `box` is the control left, `text` what it holds; the box's own parts
    // (a list's line edit) are watched as well and never leave it.
    LeaveFilter(QWidget* box, std::function<QString()> text, std::function<void()> check, EscogeFecha* picker)
        : QObject(box), box_(box), text_(std::move(text)), check_(std::move(check)), picker_(picker)
    {
        setObjectName(kFilterName);
        box->installEventFilter(this);
        if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit())
            list->lineEdit()->installEventFilter(this);
    }

    QWidget* box() const { return box_; }
    // When the box was left, its check not run since; 0 when not due.
    quint64 due() const { return due_; }
    bool running() const { return running_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !running_ && !due_ && !(picker_ && picker_->isOpen())) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !holdsFocus()) {
                due_ = ++g_leavings;
                QMetaObject::invokeMethod(this, &LeaveFilter::runDue, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // Runs the check; answers whether it passed: it told the user nothing
    // and left the box's text and the window's focus as they were.
    bool run()
    {
        if (running_)
            return false;
        due_ = 0;
        QWidget* window = box_->window();
        const quint64 told = msg::count();
        const QString text = text_();
        const QPointer<QWidget> focus = window->focusWidget();
        running_ = true;
        check_();
        running_ = false;
        // A check of the window left while this one ran (its message box
        // open) runs now.
        for (LeaveFilter* f : filtersOf(window))
            if (f->due_ && f->waiting_) {
                f->waiting_ = false;
                QMetaObject::invokeMethod(f, &LeaveFilter::runDue, Qt::QueuedConnection);
            }
        return msg::count() == told && text_() == text && window->focusWidget() == focus;
    }

private:
    // Whether the focus is (again) inside the box: in itself or one of its
    // parts, its own pop-up (a window of its own) among them.
    bool holdsFocus() const
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == box_)
                return true;
        return false;
    }

    // The queued run, unless a step has run the check already: none once the
    // window has ended its work or the focus is back in the box, and never
    // inside another check of the window.
    void runDue()
    {
        if (!due_)
            return;
        QWidget* window = box_->window();
        const auto* form = qobject_cast<const Form*>(window);
        if ((form && form->ended()) || holdsFocus()) {
            due_ = 0;
            return;
        }
        const QList<LeaveFilter*> all = filtersOf(window);
        if (std::any_of(all.begin(), all.end(), [](const LeaveFilter* f) { return f->running_; })) {
            waiting_ = true;
            return;
        }
        run();
    }

    QWidget* box_;
    std::function<QString()> text_;
    std::function<void()> check_;
    QPointer<EscogeFecha> picker_;
    bool running_ = false;
    bool waiting_ = false;
    quint64 due_ = 0;
};

QList<LeaveFilter*> filtersOf(QWidget* window)
{
    QList<LeaveFilter*> out;
    for (QObject* o : window->findChildren<QObject*>(kFilterName)) {
        auto* f = dynamic_cast<LeaveFilter*>(o);
        if (f && f->box()->window() == window)
            out << f;
    }
    return out;
}

}  // namespace

void checkOnLeave(QLineEdit* box, std::function<void()> check, EscogeFecha* picker)
{
    new LeaveFilter(box, [box] { return box->text(); }, std::move(check), picker);
}

void checkOnLeave(QComboBox* box, std::function<void()> check)
{
    new LeaveFilter(box, [box] { return box->currentText(); }, std::move(check), nullptr);
}

bool leaveChecksPass(QWidget* window)
{
    QList<LeaveFilter*> due = filtersOf(window);
    due.removeIf([](const LeaveFilter* f) { return !f->due(); });
    std::sort(due.begin(), due.end(), [](const LeaveFilter* a, const LeaveFilter* b) { return a->due() < b->due(); });
    for (LeaveFilter* f : due)
        if (!f->run())
            return false;
    return true;
}
