#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class cont_reimprimeentrada;
}

// The reprint of a posted purchase, of supplies or of animals: the purchase
// chosen by its number, its figures shown, its voucher printed again.
class cont_reimprimeentrada : public Form {
    Q_OBJECT
public:
    explicit cont_reimprimeentrada(QWidget* parent = nullptr);
    ~cont_reimprimeentrada() override;

protected:
    void onActivate() override;

private:
    void picked();
    void imprimir();

    std::unique_ptr<Ui::cont_reimprimeentrada> ui;
};
