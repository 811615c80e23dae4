#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class InvFisico;
}

// The catalogue of tools and other inventory items: pick an item by name and
// edit it in place, create one under the next code (checked before it is
// stored), or delete the picked one. "Salir" checks the shown item before it
// leaves. Each showing starts afresh.
class InvFisico : public supplies::LockingCatalogueWindow {
    Q_OBJECT
public:
    explicit InvFisico(QWidget* parent = nullptr);
    ~InvFisico() override;

private:
    void actualizar();
    void salir();

    std::unique_ptr<Ui::InvFisico> ui;
};
