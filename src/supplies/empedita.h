#pragma once
#include <memory>

#include "supplyform.h"

class EscogeFecha;
namespace Ui {
class EmpEdita;
}

// The employees and their wages: pick an employee by name and edit the row
// in place, create one under the next code, or delete the picked one. A new
// employee and an edited one pass the same checks before they are stored, so
// no row is left with days a month that the labour cost cannot divide by.
class EmpEdita : public supplies::CatalogueWindow {
    Q_OBJECT
public:
    explicit EmpEdita(QWidget* parent = nullptr);
    ~EmpEdita() override;

private:
    void reset();
    // Checks and stores the shown employee's edits; false when refused.
    bool leaveShown();
    void pick(int index);
    void nuevo();
    void actualizar();
    void borrar();
    void salir();
    void setPending(bool pending);
    void enableEmployeeBoxes(bool on);

    std::unique_ptr<Ui::EmpEdita> ui;
    EscogeFecha* picker_ = nullptr;
};
