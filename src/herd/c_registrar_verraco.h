#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class C_Registrar_Verraco;
}

// Registers an animal of an active lot as a boar.
class C_Registrar_Verraco : public herd::RegistrationForm {
    Q_OBJECT
public:
    explicit C_Registrar_Verraco(QWidget* parent = nullptr);
    ~C_Registrar_Verraco() override;

private:
    void registrar();

    std::unique_ptr<Ui::C_Registrar_Verraco> ui;
};
