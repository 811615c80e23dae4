#pragma once
#include <QStringList>
#include <memory>

#include "supplyform.h"

class QLineEdit;
namespace Ui {
class tabladeprecios;
}

// The sale price table: the price per kilo of each of twenty weight bands,
// each box refusing what is not a number. "Salir" stores the prices the
// user changed; "Imprimir" shows the price list in the report preview.
class tabladeprecios : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit tabladeprecios(QWidget* parent = nullptr);
    ~tabladeprecios() override;

protected:
    void onActivate() override;

private:
    void load();
    QStringList texts() const;
    void checkBox(QLineEdit* box);
    void imprimir();
    void salir();

    std::unique_ptr<Ui::tabladeprecios> ui;
    QList<QLineEdit*> boxes_;
    QStringList read_;  // the prices as last read
};
