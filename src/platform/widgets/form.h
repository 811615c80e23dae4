#pragma once
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <functional>

class Failure;
namespace posting {
struct Booked;
}
namespace edits {
class Watch;
}

// Base of every task window. A window ends its work by hiding itself
// (endWork), which makes the caller's modal show return; a window that ends
// its work while loading makes the modal show return at once. The
// activation hook runs each time the window is shown, and again when a
// window that it opened with openModal closes; never on a message box.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Modal show. Returns when the window hides itself.
    void showModal();
    // Opens another window modally; this window's activation runs again after.
    void openModal(Form& child);
    // Runs the activation hook now.
    void activate();
    // True once the window has ended its work.
    bool ended() const { return ended_; }
    // A window that keeps nothing of what the user changes in it (a report,
    // a chooser of what to remove; windows::Keeps, set by the registry as it
    // makes the window): Escape never asks for it, nothing can be lost.
    void setKeepsNothing(bool nothing) { keepsNothing_ = nothing; }
    bool keepsNothing() const { return keepsNothing_; }
    // A dialog shown gives its opening box a focus as Tab does, which
    // selects its text with the cursor at the end: the box is made to show
    // its start all the same.
    void setVisible(bool visible) override;

protected:
    virtual void onActivate() {}
    void endWork();
    // Runs a step that loads what the window shows. A Failure it throws is
    // shown in a message box and the window ends its work; answers whether
    // the step went through.
    bool loadOrClose(const std::function<void()>& load);
    // Runs a step that reads or writes the files. A Failure it throws is
    // shown in a message box; answers whether the step went through. A step
    // that went through having written data saved what the window shows:
    // Escape no longer asks for it.
    bool guarded(const std::function<void()>& step);
    // Runs the checks of the boxes left whose check has not run yet
    // (checkOnLeave), as every step that stores what the boxes hold does
    // first; answers whether they passed. A check that told the user
    // something, put another text into its box or took the focus back
    // stops the step.
    bool leaveChecksPass();
    // A posting whose rows are booked but whose step after the commit was
    // left to the next start: the user is warned once.
    void tellBooked(const posting::Booked& booked);
    void showEvent(QShowEvent* event) override;

    // The keyboard (see keyboard.h for the rules every window follows).
    // Escape closes an open date picker; otherwise it presses the window's
    // escape button, asking first when the window holds typed entries not
    // yet posted (never in a window that keeps nothing). That button is the
    // one named here, else the window's "Cancelar" or "Salir", recognised
    // once when the window is first shown.
    // It is the window's way out, however pressed: when the step it runs
    // to store what the window holds is refused a write because the farm
    // is open for reading only (db::refuseWrites), the refusal told once
    // (showFailure), the window ends its work all the same, without what
    // it could not store: nothing typed in it could ever be stored.
    void setEscapeButton(QAbstractButton* button);
    // Whether the window holds entries typed but not yet posted, which
    // Escape would throw away: whatever the user changed since the window
    // opened or since one of its own steps saved (edits.h), and what the
    // window itself knows it holds.
    virtual bool holdsUnposted() const { return false; }
    bool holdsChanges() const;
    // Throws away what the user typed, before Escape's "Sí" presses the
    // escape button, so that a "Salir" that stores the shown entry finds
    // nothing changed: every box typed into shows again what the program
    // last put in it, every list its settled marks and ticks, and a grid's
    // row being edited its stored values. A window that keeps typing of its
    // own beyond its boxes drops it here too. Nothing the window's handlers
    // would say meanwhile is shown (msg::Hush).
    virtual void discardTyping();
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend void showFailure(const Failure& failure, QWidget* parent);
    void fitKeyboard();
    void focusFirstStop();
    void escapeKey(QKeyEvent* event);
    void recogniseEscapeButton();
    void followWayOut();
    void leftWayOut();

    QPointer<QAbstractButton> escapeButton_;
    bool escapeButtonKnown_ = false;
    // The escape button whose presses are followed, and the writes refused
    // in this window in all and when it was last pressed.
    QPointer<QAbstractButton> wayOut_;
    quint64 refusedWrites_ = 0;
    quint64 refusedAtPress_ = 0;
    edits::Watch* edits_ = nullptr;
    bool settleOnActivate_ = false;
    bool keepsNothing_ = false;
    bool ended_ = false;
    bool endedWhileLoading_ = false;
};

// Shows a failed step's text in a box, as guarded does. A write refused for
// a farm open for reading only is noted by the window the box is for, whose
// way out then leaves without it (setEscapeButton).
void showFailure(const Failure& failure, QWidget* parent);
