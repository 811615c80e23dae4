#include "leavecheck.h"

#include "escogefecha.h"
#include "messages.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

const QString kFilterName = QStringLiteral("leaveCheck");

// Counts the leavings of every box, so that due checks run in the order
// their boxes were left.
quint64 g_leavings = 0;

class LeaveFilter : public QObject {
public:
    LeaveFilter(QLineEdit* box, std::function<void()> check, EscogeFecha* picker)
        : QObject(box), box_(box), check_(std::move(check)), picker_(picker)
    {
        setObjectName(kFilterName);
        box->installEventFilter(this);
    }

    QLineEdit* box() const { return box_; }
    // When the box was left, its check not run since; 0 when not due.
    quint64 due() const { return due_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !running_ && !due_ && !(picker_ && picker_->isOpen())) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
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
        const QString text = box_->text();
        const QPointer<QWidget> focus = window->focusWidget();
        running_ = true;
        check_();
        running_ = false;
        return msg::count() == told && box_->text() == text && window->focusWidget() == focus;
    }

private:
    // The queued run, unless a step has run the check already.
    void runDue()
    {
        if (due_)
            run();
    }

    QLineEdit* box_;
    std::function<void()> check_;
    QPointer<EscogeFecha> picker_;
    bool running_ = false;
    quint64 due_ = 0;
};

}  // namespace

void checkOnLeave(QLineEdit* box, std::function<void()> check, EscogeFecha* picker)
{
    new LeaveFilter(box, std::move(check), picker);
}

bool leaveChecksPass(QWidget* window)
{
    QList<LeaveFilter*> due;
    for (QObject* o : window->findChildren<QObject*>(kFilterName)) {
        auto* f = dynamic_cast<LeaveFilter*>(o);
        if (f && f->due() && f->box()->window() == window)
            due << f;
    }
    std::sort(due.begin(), due.end(), [](const LeaveFilter* a, const LeaveFilter* b) { return a->due() < b->due(); });
    for (LeaveFilter* f : due)
        if (!f->run())
            return false;
    return true;
}
