#pragma once
#include <memory>

#include "compracerdos.h"
#include "form.h"

class EscogeFecha;
namespace Ui {
class cont_comprarcerdos;
}

// The purchase of live animals: the supplier's invoice with its animals, one
// by one or as a numbered range; the voucher printed, and the purchase posted
// with its new fattening lot, which the lot editor then completes.
class cont_comprarcerdos : public Form {
    Q_OBJECT
public:
    explicit cont_comprarcerdos(QWidget* parent = nullptr);
    ~cont_comprarcerdos() override;

private:
    void abrir();
    bool llenaProveedores();
    void proveedorElegido();
    void agregar();
    void agregarRango();
    void borrar();
    void borrarTodos();
    void editaProveedores();
    void girarCheque();
    void imprimir();
    void registrar();
    void ponTotales(const compracerdos::Totales& t);
    void trasAgregar();
    void refrescaGrid();
    compracerdos::Cabecera cabecera() const;
    compra::Estado estado() const;
    bool rechaza(const std::optional<compra::Rechazo>& r);

    std::unique_ptr<Ui::cont_comprarcerdos> ui;
    EscogeFecha* picker_ = nullptr;
};
