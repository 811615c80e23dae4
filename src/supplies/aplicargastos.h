#pragma once
#include <memory>
#include <optional>

#include "expensewindow.h"

namespace Ui {
class AplicarGastos;
}

// An expense of the whole farm spread over every active lot, equally or by
// the lots' head counts.
class AplicarGastos : public supplies::ExpenseWindow {
    Q_OBJECT
public:
    explicit AplicarGastos(QWidget* parent = nullptr);
    ~AplicarGastos() override;

private:
    bool count();
    void aplicar();

    std::unique_ptr<Ui::AplicarGastos> ui;
};
