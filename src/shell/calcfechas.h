#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class calcfechas;
}
class EscogeFecha;

// Days between two dates, or a date a number of days from another.
class calcfechas : public Form {
    Q_OBJECT
public:
    explicit calcfechas(QWidget* parent = nullptr);
    ~calcfechas() override;

private:
    void calcular();

    std::unique_ptr<Ui::calcfechas> ui;
    EscogeFecha* pickInicial_ = nullptr;
    EscogeFecha* pickFinal_ = nullptr;
};
