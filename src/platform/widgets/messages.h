#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// Every message box and input box of the program goes through here, with the
// program's title when none is given. Tests install a script of answers and
// read the log of what was shown.
namespace msg {

inline const QString kTitle = QStringLiteral("Ovindo Tirsal 2.1");

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Cancel, Yes, No };

struct Shown {
    QString kind;   // "box" or "input"
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;  // a box's icon: a warning, a refusal (Critical), ...
    Answer defaultButton = Answer::Ok;  // what Return answers (a question: its first button unless given)
};

Answer box(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
           const QString& title = QString(), QWidget* parent = nullptr);
// A question whose default button (the one Return presses) is the one given,
// for a question whose first answer throws something away.
Answer ask(const QString& text, Buttons buttons, Answer defaultButton, Icon icon = Icon::Question,
           QWidget* parent = nullptr);
inline void info(const QString& text, const QString& title = QString(), QWidget* parent = nullptr)
{
    box(text, Buttons::Ok, Icon::None, title, parent);
}
inline void error(const QString& text, QWidget* parent = nullptr)
{
    box(text, Buttons::Ok, Icon::Critical, QString(), parent);
}

// An input box; Cancel gives an empty text, as an input box does.
QString input(const QString& prompt, const QString& title = QString(), const QString& preset = QString(),
              QWidget* parent = nullptr);

Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent,
           Answer defaultButton);

// How many boxes and input boxes the program has put before the user so
// far, scripted ones included: a step that raised it told the user something.
quint64 count();

// While a window closes after its user chose to throw away what was typed,
// the boxes its handlers would show as its controls are put back (a list
// found empty, a check run on a box) are neither shown nor logged: each
// answers as Escape on it would (Cancel, else No, else Ok), an input box
// as its Cancel does. A box is the window's when its parent is in it, or,
// with no parent, when the window is the active one.
class Hush {
public:
    explicit Hush(const QWidget* window);
    ~Hush();
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;

private:
    friend Answer show(const QString&, Buttons, Icon, const QString&, QWidget*, Answer);
    friend QString input(const QString&, const QString&, const QString&, QWidget*);
    // Whether a box with that parent is hushed now.
    static bool covers(const QWidget* parent);
    const QWidget* window_;
    Hush* previous_;
};

// Scripted answers for tests: while one is installed no box is shown. Each
// box takes the next answer (an Answer, or a QString for an input box); with
// none left a box answers Ok (or its first button) and an input box "".
class Script {
public:
    explicit Script(QList<QVariant> answers = {});
    ~Script();
    void add(const QVariant& answer) { answers_.append(answer); }
    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    friend Answer show(const QString&, Buttons, Icon, const QString&, QWidget*, Answer);
    friend QString input(const QString&, const QString&, const QString&, QWidget*);
    QList<QVariant> answers_;
    QList<Shown> shown_;
    Script* previous_ = nullptr;
};

}  // namespace msg

Q_DECLARE_METATYPE(msg::Answer)
