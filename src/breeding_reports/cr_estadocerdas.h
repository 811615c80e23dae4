#pragma once
#include <memory>

#include "listwindow.h"
#include "sowstate.h"

namespace Ui {
class cr_estadocerdas;
}

// The sows in one state: the grid with their count (and, in lactation, the
// piglets they nurse), built again each time the window becomes active, and
// its printout. The same window serves the three states, each by its own name.
class cr_estadocerdas : public breeding::ListWindow {
    Q_OBJECT
public:
    cr_estadocerdas(const sowstate::Kind& kind, QWidget* parent = nullptr);
    ~cr_estadocerdas() override;

    // Builds the list from the files. With no sow registered at all, or when
    // the register cannot be read, says so, ends the window's work and answers false.
    bool load() override;

private:
    void fill(const sowstate::List& list);
    void print();

    std::unique_ptr<Ui::cr_estadocerdas> ui;
    const sowstate::Kind& kind_;
};
