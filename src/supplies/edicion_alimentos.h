#pragma once
#include <memory>

#include "supplyform.h"

namespace Ui {
class Edicion_Alimentos;
}

// The feed catalogue ("Edición_Alimentos"): pick a feed by name and edit it
// in place (stored when another feed is picked, on "Nuevo" and on "Salir"),
// create one under the next code, or delete the picked one. Each showing
// starts afresh, as the supply purchase shows it again without unloading it.
class Edicion_Alimentos : public supplies::LockingCatalogueWindow {
    Q_OBJECT
public:
    explicit Edicion_Alimentos(QWidget* parent = nullptr);
    ~Edicion_Alimentos() override;

private:
    void actualizar();
    void salir();

    std::unique_ptr<Ui::Edicion_Alimentos> ui;
};
