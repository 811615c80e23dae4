#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class EditDrogas;
}

// The catalogue of drugs and procedures: pick an entry by name and edit it in
// place, create one under the next code (checked before it is stored), or
// delete the picked one. "Salir" checks the shown entry before it leaves.
// The boxes are never disabled. Each showing starts afresh.
class EditDrogas : public supplies::CatalogueWindow {
    Q_OBJECT
public:
    explicit EditDrogas(QWidget* parent = nullptr);
    ~EditDrogas() override;

protected:
    void onActivate() override;

private:
    void reset();
    void pick(int index);
    void nuevo();
    bool actualizar();
    void borrar();
    void salir();
    void setPending(bool pending);

    std::unique_ptr<Ui::EditDrogas> ui;
};
