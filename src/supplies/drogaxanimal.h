#pragma once
#include <memory>

#include "drugwindow.h"

namespace Ui {
class DrogaxAnimal;
}

// A drug or procedure of the catalogue given on one date to one animal of a
// lot, picked from the lot's active animals.
class DrogaxAnimal : public supplies::DrugWindow {
    Q_OBJECT
public:
    explicit DrogaxAnimal(QWidget* parent = nullptr);
    ~DrogaxAnimal() override;

protected:
    std::optional<QString> animal() const override;
    void lotPicked() override;
    void lotCleared() override;

private:
    std::unique_ptr<Ui::DrogaxAnimal> ui;
};
