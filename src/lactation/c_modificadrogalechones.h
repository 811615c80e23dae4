#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class c_modificadrogalechones;
}

// The drug and procedure rows of one nursing sow's litter in a grid that
// corrects and adds them, beside her farrowing date, her nursing count and
// the rows' total cost; "Borrar" deletes the current row and the total
// follows.
class c_modificadrogalechones : public Form {
    Q_OBJECT
public:
    explicit c_modificadrogalechones(QWidget* parent = nullptr);
    ~c_modificadrogalechones() override;

    void reject() override;

private:
    void pick();
    void borrar();
    void salir();
    void showTotal();

    std::unique_ptr<Ui::c_modificadrogalechones> ui;
    QString file_;
};
