#pragma once
#include <memory>

#include <QDialog>

namespace Ui {
class frmSplash;
}

// The splash window of the start-up. It shows the version, plays its sound
// and waits: its OK button, any key that gives a character, or a click on
// its frame or logo dismisses it (once), which shows the main window.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

signals:
    // The user dismissed the window; it deletes itself right after.
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismiss();

    std::unique_ptr<Ui::frmSplash> ui;
    bool done_ = false;
};
