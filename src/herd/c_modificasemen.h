#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class c_modificasemen;
}

// The insemination products: pick one by its description and correct it in
// place (stored when another is picked, a new one is started or the window
// is left), create one under the next code from the counter, or delete the
// picked one. Stock and cost must be numbers or empty.
class c_modificasemen : public supplies::CatalogueWindow {
    Q_OBJECT
public:
    explicit c_modificasemen(QWidget* parent = nullptr);
    ~c_modificasemen() override;

private:
    void fill();
    void pick(int index);
    void nuevo();
    void actualiza();
    void borrar();
    void salir();
    // Stores the picked product's corrections when they pass their checks.
    bool storePicked();
    void lockBoxes(bool locked);

    std::unique_ptr<Ui::c_modificasemen> ui;
};
