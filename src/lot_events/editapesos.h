#pragma once
#include <memory>

#include "correccion.h"
#include "form.h"

namespace Ui {
class EditaPesos;
}

// The correction of the stored weighings of one active lot, picked from the
// window's own list: the grid edits the lot's `Pesos` (each typed cell
// checked first), adds rows on its last line, and "Borrar" deletes the
// current row.
class EditaPesos : public Form {
    Q_OBJECT
public:
    explicit EditaPesos(QWidget* parent = nullptr);
    ~EditaPesos() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void fillLots();
    void pick(int index);
    void borrar();
    void salir();

    std::unique_ptr<Ui::EditaPesos> ui;
    QList<pesos::ActiveLot> lots_;
};
