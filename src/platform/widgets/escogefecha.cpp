#include "escogefecha.h"

#include "clock.h"
#include "dates.h"
#include "widths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

EscogeFecha::EscogeFecha(QLineEdit* box, Rule rule, QWidget* parent)
    : QToolButton(parent), box_(box), rule_(rule)
{
    setIcon(QIcon(QStringLiteral(":/icons/calendario.png")));
    if (icon().isNull())
        setText(QStringLiteral("..."));
    setFocusPolicy(Qt::NoFocus);
    // The box it fills holds a whole date at any font.
    if (box)
        widths::atLeast(box, widths::kDate);
    connect(this, &QToolButton::clicked, this, &EscogeFecha::open);
    box_->installEventFilter(this);
}

bool EscogeFecha::eventFilter(QObject* watched, QEvent* event)
{
    const bool inCalendar = calendar_ && watched != box_ && calendar_->isAncestorOf(qobject_cast<QWidget*>(watched));
    if ((watched != box_ && !inCalendar) || event->type() != QEvent::KeyPress)
        return QToolButton::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && mods == Qt::AltModifier) {
        if (isOpen()) {
            dismiss();
        } else if (isEnabled() && k->key() == Qt::Key_Down) {
            // Opened from the keyboard, the calendar takes the focus: the
            // arrows move its day, Return picks it, Escape closes it.
            open();
            calendar_->setFocus(Qt::PopupFocusReason);
        }
        return true;
    }
    if (inCalendar || !isOpen() || mods != Qt::NoModifier)
        return false;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick(calendar_->selectedDate());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Opened by its button with the focus left in the box: the
        // calendar's days move as if it had the focus.
        if (auto* days = calendar_->findChild<QAbstractItemView*>()) {
            QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text());
            QCoreApplication::sendEvent(days, &copy);
        }
        return true;
    default:
        return false;
    }
}

void EscogeFecha::setNames(const QString& frameName, const QString& calendarName, const QString& labelName)
{
    frameName_ = frameName;
    calendarName_ = calendarName;
    labelName_ = labelName;
    if (frame_) {
        frame_->setObjectName(frameName);
        calendar_->setObjectName(calendarName);
        frame_->findChild<QLabel*>()->setObjectName(labelName);
    }
}

void EscogeFecha::build()
{
    if (frame_)
        return;
    frame_ = new QFrame(window());
    frame_->setObjectName(frameName_);
    frame_->setFrameShape(QFrame::Panel);
    frame_->setFrameShadow(QFrame::Raised);
    frame_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame_);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(QStringLiteral("Escoja la fecha:"), frame_);
    label->setObjectName(labelName_);
    layout->addWidget(label);
    calendar_ = new QCalendarWidget(frame_);
    calendar_->setObjectName(calendarName_);
    calendar_->setSelectedDate(Clock::today());
    layout->addWidget(calendar_);
    frame_->hide();
    connect(calendar_, &QCalendarWidget::clicked, this, &EscogeFecha::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &EscogeFecha::pick);
    // Alt+Down or Alt+Up in the calendar closes it, as in the box.
    if (auto* days = calendar_->findChild<QAbstractItemView*>())
        days->installEventFilter(this);
}

QFrame* EscogeFecha::frame()
{
    build();
    return frame_;
}

QCalendarWidget* EscogeFecha::calendar()
{
    build();
    return calendar_;
}

bool EscogeFecha::isOpen() const
{
    return frame_ && frame_->isVisible();
}

void EscogeFecha::open()
{
    build();
    const QDate boxDate = dates::parse(box_->text());
    switch (rule_) {
    case Rule::A:
        calendar_->setSelectedDate(Clock::today());
        if (boxDate.isValid())
            calendar_->setSelectedDate(boxDate);
        break;
    case Rule::B:
    case Rule::C:
        if (boxDate.isValid())
            calendar_->setSelectedDate(boxDate);
        break;
    }
    // Over the window, just below the box, kept inside the window.
    QWidget* w = window();
    frame_->adjustSize();
    QPoint at = box_->mapTo(w, QPoint(0, box_->height()));
    at.setX(qBound(0, at.x(), qMax(0, w->width() - frame_->width())));
    at.setY(qBound(0, at.y(), qMax(0, w->height() - frame_->height())));
    frame_->move(at);
    frame_->raise();
    frame_->show();
    if (focusOnOpen_)
        focusOnOpen_->setFocus();
}

void EscogeFecha::dismiss()
{
    if (!frame_ || !frame_->isVisible())
        return;
    const bool focusInside = frame_->isAncestorOf(QApplication::focusWidget());
    frame_->hide();
    if (focusInside)
        box_->setFocus();
}

void EscogeFecha::pick(const QDate& date)
{
    // Written as the user's typing, which it is: the window's watch on what
    // the user changed sees it (Escape asks for it, and its "Sí" takes it back).
    box_->selectAll();
    box_->insert(dates::show(date));
    const bool focusInside = frame_ && frame_->isAncestorOf(QApplication::focusWidget());
    if (frame_)
        frame_->hide();
    if (focusBack_ || focusInside)
        box_->setFocus();
}
