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
class Edicion_Alimentos : public supplies::CatalogueWindow {
    Q_OBJECT
public:
    explicit Edicion_Alimentos(QWidget* parent = nullptr);
    ~Edicion_Alimentos() override;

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

    std::unique_ptr<Ui::Edicion_Alimentos> ui;
};
