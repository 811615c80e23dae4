#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class NombresCerdos;
}

// Entering a lot's animals by hand: the lot's animals in an editable grid,
// the deletion of one animal with its weighings and drugs, and the lot's
// totals, which every recalculation also writes to the card and the index.
// The lot comes in Variables().Text1 (its file) and Text3 (its code).
class NombresCerdos : public Form {
    Q_OBJECT
public:
    explicit NombresCerdos(QWidget* parent = nullptr);
    ~NombresCerdos() override;

    // The close box and Escape leave as "Salir" does.
    void reject() override;

protected:
    void onActivate() override;

private:
    void calculaTotales(bool moveToFirst = true);
    void showCount();
    void borrar();
    void salir();

    std::unique_ptr<Ui::NombresCerdos> ui;
    QString lotFile_;
    QString lotCode_;
    bool opened_ = false;
};
