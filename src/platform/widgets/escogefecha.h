#pragma once
#include <QDate>
#include <QToolButton>

class QCalendarWidget;
class QFrame;
class QLineEdit;

// The pop-up date picker beside a date box: a small button that shows a
// month calendar in a frame over its window; a click on a day writes the date
// into the box (dd/MM/yyyy) and hides the frame. How the calendar is preset
// on opening is the window's rule:
//  A: today, then the box's date when it holds one;
//  B: the box's date when it holds one, else the calendar's last date;
//  C: the box's text handed over untested (a text that is no date leaves the
//     calendar on its last date).
// From the keyboard, Alt+Down in the box opens the same calendar, as a
// drop-down list opens, with the focus in it: the arrow and page keys move
// its day, Return picks the day and Alt+Down (or Escape, which reaches the
// window) closes it; either way the focus goes back to the box. Opened by
// its button with the focus left in the box, the box's keys work it alike.
class EscogeFecha : public QToolButton {
    Q_OBJECT
public:
    enum class Rule { A, B, C };

    EscogeFecha(QLineEdit* box, Rule rule, QWidget* parent = nullptr);

    // The control that gets the focus when the picker opens (none by default),
    // and whether the focus goes back to the box after a pick.
    void setFocusOnOpen(QWidget* w) { focusOnOpen_ = w; }
    void setFocusBackAfterPick(bool on) { focusBack_ = on; }
    // Names of the frame, its calendar and its label, for the window's own names.
    void setNames(const QString& frameName, const QString& calendarName, const QString& labelName = QString());

    QFrame* frame();
    QCalendarWidget* calendar();
    bool isOpen() const;

public slots:
    void open();
    void pick(const QDate& date);
    // Hides the calendar without a pick.
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();

    QLineEdit* box_;
    Rule rule_;
    QFrame* frame_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QWidget* focusOnOpen_ = nullptr;
    bool focusBack_ = false;
    QString frameName_;
    QString calendarName_;
    QString labelName_;
};
