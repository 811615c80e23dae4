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
class InvFisico : public supplies::CatalogueWindow {
    Q_OBJECT
public:
    explicit InvFisico(QWidget* parent = nullptr);
    ~InvFisico() override;

protected:
    void onActivate() override;

private:
    void reset();
    void pick(int index);
    void nuevo();
    void actualizar();
    void borrar();
    void salir();
    void setPending(bool pending);

    std::unique_ptr<Ui::InvFisico> ui;
};
