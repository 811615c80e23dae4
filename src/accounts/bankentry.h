#pragma once
#include <QString>
#include <memory>
#include <optional>

#include "bank.h"
#include "supplyform.h"

class EscogeFecha;
class Form;
namespace Ui {
class BankEntry;
}

// The two windows that add an entry to the bank book, a deposit and a
// cheque: the same layout, steps and arithmetic, their differences as data.
// Each shows the balance, proposes the next number, registers one entry at a
// time and stays open, cleared, until "Salir".
class BankEntry : public supplies::SupplyForm {
    Q_OBJECT
public:
    // What tells the twins apart.
    struct Twin {
        bank::Kind kind;
        QString name;
        QString caption;
        QString frame;
        QString dateTip;
        QString numberTip;
        QString conceptTip;
        QString amountTip;
        QString registerTip;
        QString exitTip;
    };

    BankEntry(const Twin& twin, QWidget* parent);
    ~BankEntry() override;

protected:
    void onActivate() override;
    Ui::BankEntry& form() { return *ui; }

private:
    void checkDate();
    void registrar();

    std::unique_ptr<Ui::BankEntry> ui;
    const bank::Kind kind_;
    EscogeFecha* picker_ = nullptr;
};

// "Entrar consignación": a deposit.
class b_consignacion : public BankEntry {
    Q_OBJECT
public:
    explicit b_consignacion(QWidget* parent = nullptr);
};

// "Emitir cheque": a cheque with its beneficiary. Besides the menu, the
// purchase windows and the payment of a supplier's invoice fill it and show
// it, keeping it loaded (see girarCheque).
class b_cheque : public BankEntry {
    Q_OBJECT
public:
    explicit b_cheque(QWidget* parent = nullptr);

    // What a caller puts into the boxes before showing the window; a box it
    // leaves out keeps what it held.
    struct Fill {
        QString valor;
        std::optional<QString> concepto;
        std::optional<QString> beneficiario;
    };
    void fill(const Fill& values);
};

// Fills the kept cheque window (loading it when needed) and shows it
// modally; it stays loaded afterwards, its boxes as the user left them,
// until the menu's opening unloads it. The caller's activation runs again
// when it closes. Date and number are the window's own (today, the next
// cheque number); nothing is handed back.
void girarCheque(Form* caller, const b_cheque::Fill& values);
