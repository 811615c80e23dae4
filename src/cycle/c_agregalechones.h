#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class c_agregalechones;
}
class QPushButton;

// The piglets of the farrowing under way, as the scratch table holds them:
// their numbers, weights and sexes typed or corrected in place. "Agregar"
// takes them once every number is given once and every sex is "H" or "M",
// and answers "OK" in the hand-over slot Text7; "Cancelar" answers "CANCEL".
class c_agregalechones : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit c_agregalechones(QWidget* parent = nullptr);
    ~c_agregalechones() override;

    QPushButton* cancelButton() const;

protected:
    void onActivate() override;

private:
    void agregar();
    void cancelar();

    std::unique_ptr<Ui::c_agregalechones> ui;
};
