#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class cr_estadoverracos;
}

// The boar register as a read-only grid, and its printout.
class cr_estadoverracos : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit cr_estadoverracos(QWidget* parent = nullptr);
    ~cr_estadoverracos() override;

private:
    void print();

    std::unique_ptr<Ui::cr_estadoverracos> ui;
};
