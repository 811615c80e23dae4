#include "leavecheck.h"

#include "escogefecha.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

class LeaveFilter : public QObject {
public:
    LeaveFilter(QLineEdit* box, std::function<void()> check, EscogeFecha* picker)
        : QObject(box), check_(std::move(check)), picker_(picker)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !running_ && !(picker_ && picker_->isOpen())) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(this, &LeaveFilter::run, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        if (running_)
            return;
        running_ = true;
        check_();
        running_ = false;
    }

    std::function<void()> check_;
    QPointer<EscogeFecha> picker_;
    bool running_ = false;
};

}  // namespace

void checkOnLeave(QLineEdit* box, std::function<void()> check, EscogeFecha* picker)
{
    new LeaveFilter(box, std::move(check), picker);
}
