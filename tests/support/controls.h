#pragma once
#include <QString>
#include <QWidget>
#include <cstdlib>

// A window's control by its given name; a test that names a missing control
// stops at once.
template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
