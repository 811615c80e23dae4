#pragma once
#include <memory>

#include "herdform.h"

namespace Ui {
class C_desactiva_verraco;
}

// Deletes a boar that is not in a reproductive cycle: his register row and
// his own file. The animal stays in its lot.
class C_desactiva_verraco : public herd::HerdForm {
    Q_OBJECT
public:
    explicit C_desactiva_verraco(QWidget* parent = nullptr);
    ~C_desactiva_verraco() override;

protected:
    void onActivate() override;

private:
    void pick();
    void eliminar();

    std::unique_ptr<Ui::C_desactiva_verraco> ui;
};
