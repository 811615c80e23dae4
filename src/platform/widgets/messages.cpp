/*
 * Answers each request for a message box or a text input, with or without showing one. Both show()
 * and input() try the same order: a Hush covering the window, then the newest Script, then a real
 * modal dialog, except that show() only logs its text when there is no QApplication. Hush and
 * Script objects form two stacks headed by file-level pointers; constructors push and destructors
 * pop, so objects of each kind must end in the reverse order of their creation.
 */
#include "messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace msg {
namespace {
Script* g_script = nullptr;
// Raised after the hush test and before the script is consulted, and not reset here, so callers
// compare two readings.
quint64 g_count = 0;
Hush* g_hush = nullptr;

// While a box waits for the user, the pointer is the normal one even when
// the work that asks is running under the hourglass.
class NormalPointer {
public:
    // Remembers whether it pushed a cursor, so that the destructor pops exactly that one and
    // leaves the hourglass below it in place.
    NormalPointer() : on_(QApplication::overrideCursor() != nullptr)
    {
        if (on_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and take the hourglass off with it.
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool on_;
};

Answer firstButton(Buttons b)
{
    return b == Buttons::YesNo || b == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

// What Escape on a box answers.
Answer escapeAnswer(Buttons b)
{
    // Agrees with the button QMessageBox itself picks for Escape, so a hushed box and a dismissed
    // one give the caller the same answer.
    switch (b) {
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    case Buttons::Ok: break;
    }
    return Answer::Ok;
}
}  // namespace

Hush::Hush(const QWidget* window) : window_(window), previous_(g_hush) { g_hush = this; }

Hush::~Hush() { g_hush = previous_; }

bool Hush::covers(const QWidget* parent)
{
    if (!g_hush)
        return false;
    const QWidget* window = parent ? parent->window() : QApplication::activeWindow();
    // Looks through the outer hushes too, so one for another window does not lift those still in
    // force. With no parent and no active window, nothing is hushed.
    for (const Hush* h = g_hush; h; h = h->previous_)
        if (window && h->window_ == window)
            return true;
    return false;
}

Script::Script(QList<QVariant> answers) : answers_(std::move(answers)), previous_(g_script)
{
    g_script = this;
}

Script::~Script()
{
    g_script = previous_;
}

QStringList Script::texts() const
{
    QStringList out;
    for (const Shown& s : shown_)
        out << s.text;
    return out;
}

Answer box(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent)
{
    return show(text, buttons, icon, title, parent, firstButton(buttons));
}

Answer ask(const QString& text, Buttons buttons, Answer defaultButton, Icon icon, QWidget* parent)
{
    return show(text, buttons, icon, QString(), parent, defaultButton);
}

Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent,
            Answer defaultButton)
{
    // Tested first, so that a hushed box uses up no scripted answer and leaves the count alone.
    if (Hush::covers(parent))
        return escapeAnswer(buttons);
    const QString caption = title.isEmpty() ? kTitle : title;
    ++g_count;
    if (g_script) {
        g_script->shown_.append({QStringLiteral("box"), text, caption, buttons, icon, defaultButton});
        if (!g_script->answers_.isEmpty()) {
            // The answer is taken off the list even if it does not convert; the box then gives its
            // first button.
            const QVariant a = g_script->answers_.takeFirst();
            if (a.canConvert<Answer>())
                return a.value<Answer>();
        }
        // Not defaultButton: an unscripted YesNo asked with No as its default answers Yes, and the
        // log keeps the No.
        return firstButton(buttons);
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No windows to show it in (a program without a screen): logged.
        qWarning("%s", qPrintable(text));
        return firstButton(buttons);
    }
    QMessageBox mb(parent ? parent : QApplication::activeWindow());
    mb.setWindowTitle(caption);
    mb.setText(text);
    switch (icon) {
    case Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case Icon::Question: mb.setIcon(QMessageBox::Question); break;
    case Icon::Warning: mb.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: mb.setIcon(QMessageBox::Critical); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::Ok: mb.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (defaultButton) {
    case Answer::Ok: mb.setDefaultButton(QMessageBox::Ok); break;
    case Answer::Cancel: mb.setDefaultButton(QMessageBox::Cancel); break;
    case Answer::Yes: mb.setDefaultButton(QMessageBox::Yes); break;
    case Answer::No: mb.setDefaultButton(QMessageBox::No); break;
    }
    // Made just before exec() so that the arrow lasts only as long as the wait.
    NormalPointer pointer;
    switch (mb.exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Ok;
    }
}

quint64 count() { return g_count; }

QString input(const QString& prompt, const QString& title, const QString& preset, QWidget* parent)
{
    if (Hush::covers(parent))
        return QString();
    const QString caption = title.isEmpty() ? kTitle : title;
    ++g_count;
    if (g_script) {
        // Icon and default button keep the defaults of Shown.
        g_script->shown_.append({QStringLiteral("input"), prompt, caption, Buttons::OkCancel});
        if (!g_script->answers_.isEmpty())
            return g_script->answers_.takeFirst().toString();
        return QString();
    }
    bool ok = false;
    NormalPointer pointer;
    const QString t = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), caption, prompt,
                                            QLineEdit::Normal, preset, &ok);
    // Accepting an empty field and cancelling look the same to the caller.
    return ok ? t : QString();
}

}  // namespace msg
