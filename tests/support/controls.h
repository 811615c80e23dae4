#pragma once
#include <QWidget>
#include <QtGlobal>

// A window's control by its given name; a missing control ends the test run.
template <typename T>
T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}
