#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class cr_muerteslechones;
}

// The dead piglets as a read-only grid with their count and cost, and the
// printout.
class cr_muerteslechones : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit cr_muerteslechones(QWidget* parent = nullptr);
    ~cr_muerteslechones() override;

private:
    void print();

    std::unique_ptr<Ui::cr_muerteslechones> ui;
};
