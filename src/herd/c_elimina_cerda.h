#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class C_Elimina_Cerda;
}

// Removes a breeding sow in any state: her register row, her own file, and
// the cage and pen that name her. The animal stays in its lot.
class C_Elimina_Cerda : public herd::HerdForm {
    Q_OBJECT
public:
    explicit C_Elimina_Cerda(QWidget* parent = nullptr);
    ~C_Elimina_Cerda() override;

protected:
    void onActivate() override;

private:
    void eliminar();

    std::unique_ptr<Ui::C_Elimina_Cerda> ui;
};
