#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class C_Registro_Cerda;
}

// Registers an animal of an active lot as a breeding sow, optionally into a
// free gestation cage.
class C_Registro_Cerda : public herd::RegistrationForm {
    Q_OBJECT
public:
    explicit C_Registro_Cerda(QWidget* parent = nullptr);
    ~C_Registro_Cerda() override;

private:
    void registrar();

    std::unique_ptr<Ui::C_Registro_Cerda> ui;
};
