#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class InicializaLote;
}
class EscogeFecha;
class QLineEdit;

// The creation window: shows the code the new lot will get, takes its start
// date and card, creates it and opens the chosen animal window.
class InicializaLote : public Form {
    Q_OBJECT
public:
    explicit InicializaLote(QWidget* parent = nullptr);
    ~InicializaLote() override;

protected:
    void onActivate() override;

private:
    void crearLote();

    std::unique_ptr<Ui::InicializaLote> ui;
    QLineEdit* text1_ = nullptr;     // takes the focus while the picker is open; the new file's path
    EscogeFecha* picker_ = nullptr;  // Command1
};
