#pragma once
#include <memory>

#include "purchaseform.h"

namespace Ui {
class c_ingresacompra;
}

// The supply purchase: the supplier, the type, the supplier's invoice and its
// lines of feed, drugs or tools with their VAT; the voucher printed, and the
// purchase posted to the accounts and the catalogue's stock.
class c_ingresacompra : public PurchaseForm {
    Q_OBJECT
public:
    explicit c_ingresacompra(QWidget* parent = nullptr);
    ~c_ingresacompra() override;

private:
    void abrir();
    void tipoElegido();
    void itemElegido();
    void agregar();
    void borrar();
    void editaCatalogo();
    // The running amounts shown as the books will keep them.
    void ponSumas(double subtotal, double iva, double total);
    compra::Estado estado() const override;
    QString textoVale(const QString& encabezado, const compra::Estado& e,
                      const QList<compra::LineaCompra>& ls) const override;
    bool registra(const compra::Estado& e) override;

    std::unique_ptr<Ui::c_ingresacompra> ui;
};
