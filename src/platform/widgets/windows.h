#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Form;
class QWidget;

// Windows by their given name: how each is made, and the few single
// instances that stay loaded between uses.
namespace windows {

using Factory = std::function<Form*(QWidget* parent)>;

void add(const QString& name, Factory factory);
bool has(const QString& name);
// Every registered name, sorted.
QStringList names();
// A new window; the caller deletes it. Null when no window has that name.
Form* create(const QString& name, QWidget* parent = nullptr);

// The single kept instance of a window, loaded (hidden) on first use.
Form* kept(const QString& name, QWidget* parent = nullptr);
bool isLoaded(const QString& name);
// Unloads a kept window (closing what it holds open); nothing when not loaded.
void unload(const QString& name);
void unloadAll();

}  // namespace windows
