#pragma once
#include <memory>

#include "boundgrid.h"
#include "herdform.h"

namespace Ui {
class EditaJaulas;
class C_Editar_Jaulas;
}
namespace herd {

// A window holding one grid over a table of "actual.mdb": rows added on the
// last line and edited in place, each stored when its row is left, "Borrar"
// deleting the current row and "Salir" storing the row being edited first.
class HousingGridForm : public HerdForm {
    Q_OBJECT
public:
    explicit HousingGridForm(QWidget* parent = nullptr);

protected:
    // Binds the grid when the window loads; a failure ends the window.
    void bindGrid(BoundGrid* grid, const QString& table, const QList<BoundGrid::Column>& columns);
    // Deletes the grid's current row; false when there was none.
    bool deleteCurrent();
    void salir();

    BoundGrid* grid_ = nullptr;
};

}  // namespace herd

// The gestation cages: a cage added in the grid is usable and free unless
// typed otherwise; "Borrar" goes back to the first row.
class EditaJaulas : public herd::HousingGridForm {
    Q_OBJECT
public:
    explicit EditaJaulas(QWidget* parent = nullptr);
    ~EditaJaulas() override;

private:
    std::unique_ptr<Ui::EditaJaulas> ui;
};

// The farrowing pens: a pen added in the grid is free unless typed otherwise;
// the Tab key leaves the grid. The option buttons only stand beside it.
class C_Editar_Jaulas : public herd::HousingGridForm {
    Q_OBJECT
public:
    explicit C_Editar_Jaulas(QWidget* parent = nullptr);
    ~C_Editar_Jaulas() override;

private:
    std::unique_ptr<Ui::C_Editar_Jaulas> ui;
};
