#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class C_RegistraMuertesLechones;
}

// Records the death of one piglet of a sow in lactation and closes.
class C_RegistraMuertesLechones : public herd::HerdForm {
    Q_OBJECT
public:
    explicit C_RegistraMuertesLechones(QWidget* parent = nullptr);
    ~C_RegistraMuertesLechones() override;

private:
    void sowPicked();
    void pigletPicked();
    void registrar();

    std::unique_ptr<Ui::C_RegistraMuertesLechones> ui;
};
