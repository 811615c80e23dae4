#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class AutoNombres;
}
class EscogeFecha;

// Adding a batch of animals to a lot, numbered from a first number by a
// step, all with one weight, cost and arrival date. The lot comes in
// Variables().Text1 (its file), Text3 (its code) and Text5 (its start date).
class AutoNombres : public Form {
    Q_OBJECT
public:
    explicit AutoNombres(QWidget* parent = nullptr);
    ~AutoNombres() override;

    EscogeFecha* picker() const { return picker_; }

private:
    void adicionar();

    std::unique_ptr<Ui::AutoNombres> ui;
    EscogeFecha* picker_;
};
