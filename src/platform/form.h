#pragma once
#include <QDialog>
#include <functional>

namespace posting {
struct Booked;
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

protected:
    virtual void onActivate() {}
    void endWork();
    // Runs a step that loads what the window shows. A Failure it throws is
    // shown in a message box and the window ends its work; answers whether
    // the step went through.
    bool loadOrClose(const std::function<void()>& load);
    // Runs a step that reads or writes the files. A Failure it throws is
    // shown in a message box; answers whether the step went through.
    bool guarded(const std::function<void()>& step);
    // A posting whose rows are booked but whose step after the commit was
    // left to the next start: the user is warned once.
    void tellBooked(const posting::Booked& booked);
    void showEvent(QShowEvent* event) override;

private:
    bool ended_ = false;
    bool endedWhileLoading_ = false;
};
