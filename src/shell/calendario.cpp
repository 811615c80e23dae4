/*
 * Fills a small window with one month calendar and sets it to the current date when built and
 * again at each activation, so a window left open past midnight catches up.
 */
#include "calendario.h"

#include "clock.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

Calendario::Calendario(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Calendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("Calendar1"));
    layout->addWidget(calendar_);
    calendar_->setSelectedDate(Clock::today());
}

void Calendario::onActivate()
{
    calendar_->setSelectedDate(Clock::today());
    // Selecting the date already selected does not turn the page; this brings back a user who had
    // browsed to another month.
    calendar_->setCurrentPage(Clock::today().year(), Clock::today().month());
}
