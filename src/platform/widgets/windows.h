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

// What a window keeps of what the user changes in it. Most store what is
// typed, ticked or picked, and Escape asks before throwing it away. A
// window that keeps nothing (a report, a listing, a chart, a preview, a
// calculator, a chooser of what to remove) holds nothing that can be lost:
// its controls only choose what it shows or acts on, and Escape closes it
// without a question, whatever was changed.
enum class Keeps { Entries, Nothing };

void add(const QString& name, Factory factory, Keeps keeps = Keeps::Entries);
bool has(const QString& name);
// What the window of that name keeps; Entries when none has the name.
Keeps keeps(const QString& name);
// Every registered name, sorted.
QStringList names();
// A new window, told what it keeps; the caller deletes it. Null when no
// window has that name.
Form* create(const QString& name, QWidget* parent = nullptr);

// The single kept instance of a window, loaded (hidden) on first use.
Form* kept(const QString& name, QWidget* parent = nullptr);
bool isLoaded(const QString& name);
// Unloads a kept window (closing what it holds open); nothing when not loaded.
void unload(const QString& name);
void unloadAll();

}  // namespace windows
