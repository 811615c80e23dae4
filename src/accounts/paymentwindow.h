#pragma once
#include <QString>
#include <memory>

#include "payments.h"
#include "supplyform.h"

class EscogeFecha;
namespace Ui {
class PaymentWindow;
}

// The two windows that register a payment against an open document, a
// client's receivable and a payable to a supplier: the same layout, steps
// and booking, their differences as data. Each reloads on activation (also
// when the receipt's preview or the cheque window it opened closes).
class PaymentWindow : public supplies::SupplyForm {
    Q_OBJECT
public:
    // What tells the twins apart besides the ledger.
    struct Twin {
        QString name;
        QString caption;
        QString partnerLabel;
        QString documentLabel;
        QString partnerTip;
        QString documentTip;
        QString dateTip;
        QString pickerTip;
        QString amountTip;
        QString printCaption;
        QString printTip;
        QString methodTip;
        QString optionTip;
        QString dataTip;
        QString registerTip;
        QString cancelTip;
    };

    PaymentWindow(const payments::Ledger& ledger, const Twin& twin, QWidget* parent);
    ~PaymentWindow() override;

protected:
    void onActivate() override;

private:
    void reload();
    void choosePartner();
    void chooseDocument();
    void emptyDocument();
    void registrar();
    payments::Payment captured() const;
    // Shows the receipt in the kept preview; this window reloads when it closes.
    void showReceipt(const QString& text, const QString& name);

    std::unique_ptr<Ui::PaymentWindow> ui;
    const payments::Ledger& ledger_;
    EscogeFecha* picker_ = nullptr;
    bool holdReload_ = false;  // a registration is under way
};

// "Registrar pago de cuenta por cobrar".
class cont_ingresapago : public PaymentWindow {
    Q_OBJECT
public:
    explicit cont_ingresapago(QWidget* parent = nullptr);
};

// "Cancelar cuenta por pagar": a cheque goes through the cheque window.
class Cont_pagoFactura : public PaymentWindow {
    Q_OBJECT
public:
    explicit Cont_pagoFactura(QWidget* parent = nullptr);
};
