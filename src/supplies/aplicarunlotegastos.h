#pragma once
#include <memory>
#include <optional>

#include "expensewindow.h"

namespace Ui {
class aplicarUnLoteGastos;
}

// An expense charged to one active lot that has animals.
class aplicarUnLoteGastos : public supplies::ExpenseWindow {
    Q_OBJECT
public:
    explicit aplicarUnLoteGastos(QWidget* parent = nullptr);
    ~aplicarUnLoteGastos() override;

private:
    void pick(int index);
    void aplicar();

    std::unique_ptr<Ui::aplicarUnLoteGastos> ui;
    QList<lots::Lot> lots_;
    std::optional<lots::Lot> chosen_;
};
