#pragma once
#include <memory>

#include "supplyform.h"

class EscogeFecha;
namespace Ui {
class b_estadocuenta;
}

// The bank statement: the transactions of the book within a range of days
// and of a chosen kind, copied into "BancoTemp" and shown read-only, with
// the totals of deposits and cheques beside the book's balance; printed
// through the report preview.
class b_estadocuenta : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit b_estadocuenta(QWidget* parent = nullptr);
    ~b_estadocuenta() override;

protected:
    void onActivate() override;

private:
    void calcular();
    void imprimir();

    std::unique_ptr<Ui::b_estadocuenta> ui;
    EscogeFecha* fromPicker_ = nullptr;
    EscogeFecha* toPicker_ = nullptr;
    // The totals of the last computation, as computed.
    double deposits_ = 0;
    double cheques_ = 0;
};
