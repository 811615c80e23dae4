#pragma once
#include <memory>

#include "drugwindow.h"

namespace Ui {
class DrogaxLotes;
}

// A drug or procedure of the catalogue given on one date to every active
// animal of a lot: one row each, and the stock lowered when asked.
class DrogaxLotes : public supplies::DrugWindow {
    Q_OBJECT
public:
    explicit DrogaxLotes(QWidget* parent = nullptr);
    ~DrogaxLotes() override;

private:
    std::unique_ptr<Ui::DrogaxLotes> ui;
};
