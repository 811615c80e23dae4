#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class ModificaLote;
}

// The lot editor: shows the lot handed over in Variables (file, code, head
// count, start date) with its animals, and saves its card. Loading reads the
// card; a caller that must have the card saved disables Command2 ("Cancelar")
// before showing the window; Escape then does not close it, while its close
// box still leaves without storing.
class ModificaLote : public Form {
    Q_OBJECT
public:
    explicit ModificaLote(QWidget* parent = nullptr);
    ~ModificaLote() override;

protected:

private:
    void load();
    void actualizar();

    std::unique_ptr<Ui::ModificaLote> ui;
};
