#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

// What the window tests of the accounts do to a window's controls, found by
// their names.

template <class T>
T* child(const QWidget& w, const QString& name)
{
    auto* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(w.objectName()));
    return c;
}

// A box's text, or a label's.
inline QString text(const QWidget& w, const QString& name)
{
    if (auto* e = w.findChild<QLineEdit*>(name))
        return e->text();
    return child<QLabel>(w, name)->text();
}

inline void type(QWidget& w, const QString& name, const QString& value) { child<QLineEdit>(w, name)->setText(value); }
inline void click(QWidget& w, const QString& name) { child<QAbstractButton>(w, name)->click(); }

// Runs fn on the next modal window once it is shown and active (its
// activation done); the test's modal show returns when fn closes it.
inline void onModal(const std::function<void(QWidget*)>& fn)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QCoreApplication::processEvents();
        fn(m);
    });
    timer->start();
}
