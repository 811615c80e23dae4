#pragma once
#include <memory>

#include "compra.h"
#include "form.h"

class EscogeFecha;
namespace Ui {
class c_ingresacompra;
}

// The supply purchase: the supplier, the type, the supplier's invoice and its
// lines of feed, drugs or tools with their VAT; the voucher printed, and the
// purchase posted to the accounts and the catalogue's stock.
class c_ingresacompra : public Form {
    Q_OBJECT
public:
    explicit c_ingresacompra(QWidget* parent = nullptr);
    ~c_ingresacompra() override;

private:
    void abrir();
    bool llenaProveedores();
    void proveedorElegido();
    void tipoElegido();
    void itemElegido();
    void agregar();
    void borrar();
    void borrarTodos();
    void editaCatalogo();
    void editaProveedores();
    void girarCheque();
    void imprimir();
    void registrar();
    void ponSumas(double subtotal, double iva);
    void refrescaGrid();
    compra::Estado estado() const;
    bool rechaza(const std::optional<compra::Rechazo>& r);

    std::unique_ptr<Ui::c_ingresacompra> ui;
    EscogeFecha* picker_ = nullptr;
};
