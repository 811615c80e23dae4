#pragma once
#include <memory>
#include "frmSplash.h"
#include "menutable.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>


namespace Ui {
class Marvento;
}

// The main window: the frame of every other window, with the menu bar and
// the toolbar from which every task opens. Closing it asks before the
// program ends; "Salir" (F4) ends it at once.
class Marvento : public QMainWindow {
    Q_OBJECT
public:
    explicit Marvento(QWidget* parent = nullptr);
    ~Marvento() override;

    // The start-up sequence: hourglass, the data directory read from the
    // settings window into Label2, the window hidden, the splash shown
    // without blocking, Variables().Text2 = "Abort", pointer back.
    void load();

    QString Transferir(QVariant& uy) const;
    // The data directory, as read at start-up.
    QString Camino(QVariant& uy) const;

    // Enables each entry and button whose window is registered.
    void refreshEntries();
    // The toolbar's dispatch: opens what the button with this key opens.
    void buttonClick(const QString& key);

    // How the program ends (the application's exit by default).
    void setEnder(std::function<void()> ender) { ender_ = std::move(ender); }

    frmSplash* splash() const { return splash_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void choose(const menus::Entry& entry);
    void endProgram();
    void showHelp();
    // The title says whether the farm is open for reading only.
    void showReadOnly();

    std::unique_ptr<Ui::Marvento> ui;
    QList<QPair<QAction*, menus::Entry>> entries_;
    QList<QPair<QAction*, menus::Button>> buttons_;
    QPointer<frmSplash> splash_;
    std::function<void()> ender_;
    bool inHelp_ = false;
    QString baseTitle_;
};
