#pragma once
#include <QCursor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The main window's menu tree and toolbar, as data: one row an entry, in the
// order they appear. Each later window only has to be registered by its name
// (windows::add) for its entries and buttons to become usable.
namespace menus {

// How an entry or button opens its window.
enum class How {
    Submenu,     // a title that opens the next level
    Separator,   // a separator line
    Standard,    // hourglass, load, modal show, unload
    NoPointer,   // load, modal show, unload; the pointer is left alone
    LotFirst,    // the lot chooser first; the window only after it answered "True"
    Repair,      // the kept chooser and preview unloaded first, then a plain modal show
    Calendar,    // hourglass, modal show of the kept calendar, nothing unloaded
    Modeless,    // shown without blocking; the same window when already open
    Exit,        // ends the program at once
    Disabled,    // never enabled
};

struct Entry {
    int level;         // 0 for the titles of the menu bar
    QString caption;   // "&" marks the access key
    QString name;      // the action's objectName
    QString shortcut;  // "F3", "F4" or empty
    QString window;    // the window's given name, empty when it opens none
    How how;
};

struct Button {
    QString key;       // empty for a separator
    int image;         // position of its picture, 1..29; 0 for a separator
    QString tooltip;
    QString window;
    How how;
};

const QList<Entry>& menuTree();
const QList<Button>& toolbar();

// Whether an entry or button that opens `window` the way `how` can be used
// now: its window (and the lot chooser, for a lot-scoped one) is registered.
bool available(How how, const QString& window);

// The main window's hourglass for the life of the guard. Only that window
// shows it: a window opened meanwhile keeps its own pointer.
class WaitPointer {
public:
    explicit WaitPointer(QWidget* window);
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    QPointer<QWidget> window_;
    bool hadCursor_ = false;
    QCursor before_;
};

// Opens `window` the way `how` says; the parent is the main window.
// Exit, Submenu, Separator and Disabled open nothing here.
void open(How how, const QString& window, QWidget* parent);

}  // namespace menus
