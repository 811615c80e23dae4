#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class c_registraravarios;
}

// The routine jobs done on a nursing sow's piglets (castration, teeth
// clipping, tail docking, marking), set for the whole litter or for one
// chosen piglet.
class c_registraravarios : public Form {
    Q_OBJECT
public:
    explicit c_registraravarios(QWidget* parent = nullptr);
    ~c_registraravarios() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void pickSow();
    void pickPiglet();
    void scope();
    void registrar();

    std::unique_ptr<Ui::c_registraravarios> ui;
    QString file_;
};
