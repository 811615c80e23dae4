#pragma once
#include <memory>

#include "lotgridwindow.h"

namespace Ui {
class EditaGastos;
}

// The other expenses of one active lot in a grid that corrects and adds
// them; "Borrar" deletes the current row and the grid starts again on its
// first row.
class EditaGastos : public supplies::LotGridWindow {
    Q_OBJECT
public:
    explicit EditaGastos(QWidget* parent = nullptr);
    ~EditaGastos() override;

protected:
    void showLot(const lots::Lot& lot) override;
    void removed() override;

private:
    std::unique_ptr<Ui::EditaGastos> ui;
};
