#pragma once
#include <QList>
#include <QStringList>
#include <memory>

#include "bank.h"
#include "supplyform.h"

class EscogeFecha;
class QLineEdit;
namespace Ui {
class B_modificatrans;
}

// Pages through the bank book one transaction at a time to correct its
// number, date, amount, concept and beneficiary, or to delete it. Edits and
// deletions move no balance; "Salir", the only way out, computes every
// balance of the book again from 0.
class B_modificatrans : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit B_modificatrans(QWidget* parent = nullptr);
    ~B_modificatrans() override;

protected:
    void onActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Box { Fecha, Numero, Valor, Concepto, Beneficiario };
    QLineEdit* box(int index) const;
    void load(int index);
    void showRow();
    bank::Row edited() const;
    void remember();
    bool checkShown();
    bool storeShown();
    void moveTo(int index);
    void eliminar();
    void salir();
    void checkOnLeave();

    std::unique_ptr<Ui::B_modificatrans> ui;
    EscogeFecha* picker_ = nullptr;
    QList<bank::Row> rows_;
    int current_ = -1;
    // The texts of the number, amount and date as a box last got the focus,
    // put back into the one that fails its check.
    QStringList remembered_;
    bool checking_ = false;
};
