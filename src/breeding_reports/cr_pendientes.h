#pragma once
#include <memory>

#include "listwindow.h"
#include "pending.h"

namespace Ui {
class cr_pendientes;
}

// One list of piglets still waiting for a task: the grid with their count and
// cost, built again each time the window becomes active, and its printout.
// The same window serves the five tasks, each by its own name.
class cr_pendientes : public breeding::ListWindow {
    Q_OBJECT
public:
    cr_pendientes(const pending::Member& member, QWidget* parent = nullptr);
    ~cr_pendientes() override;

    // Builds the list from the files. With no sow registered at all, or when
    // the files cannot be read, says so, ends the window's work and answers false.
    bool load() override;

private:
    void fill(const pending::List& list);
    void print();

    std::unique_ptr<Ui::cr_pendientes> ui;
    const pending::Member& member_;
    bool missingTold_ = false;   // the unreadable sow files were named once
};
