#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "formprint.h"

// Runs the step on the next modal window shown on screen, as the user would
// act on it (a window that only stands unseen behind another is passed over).
inline void onNextModal(std::function<void(QWidget*)> step)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->testAttribute(Qt::WA_DontShowOnScreen))
            return;
        poll->stop();
        poll->deleteLater();
        step(w);
    });
    poll->start(20);
}

// Runs the step with the report preview's text once the preview shows, then
// closes the preview as the user would; the step may change the files
// meanwhile.
inline void onNextPreview(std::function<void(const QString& text)> step)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != QLatin1String("formPrint"))
            return;
        poll->stop();
        poll->deleteLater();
        step(static_cast<formPrint*>(w)->text());
        w->hide();
    });
    poll->start(20);
}
