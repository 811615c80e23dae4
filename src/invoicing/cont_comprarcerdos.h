#pragma once
#include <memory>

#include "compracerdos.h"
#include "purchaseform.h"

namespace Ui {
class cont_comprarcerdos;
}

// The purchase of live animals: the supplier's invoice with its animals, one
// by one or as a numbered range; the voucher printed, and the purchase posted
// with its new fattening lot, which the lot editor then completes.
class cont_comprarcerdos : public PurchaseForm {
    Q_OBJECT
public:
    explicit cont_comprarcerdos(QWidget* parent = nullptr);
    ~cont_comprarcerdos() override;

private:
    void abrir();
    void agregar();
    void agregarRango();
    void borrar();
    void ponTotales(const compracerdos::Totales& t);
    void trasAgregar();
    compracerdos::Cabecera cabecera() const;
    bool rechaza(const std::optional<compra::Rechazo>& r) override;
    QString textoVale(const QString& encabezado, const compra::Estado& e,
                      const QList<compra::LineaCompra>& ls) const override;
    bool registra(const compra::Estado& e) override;

    std::unique_ptr<Ui::cont_comprarcerdos> ui;
};
