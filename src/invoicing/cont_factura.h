#pragma once
#include <QSet>
#include <QString>
#include <memory>

#include "invoiceform.h"
#include "venta.h"
namespace Ui {
class cont_factura;
}

// The sales invoice: the client, cash or credit, lots and their animals
// added as lines with their kilos and price; the invoice printed, and posted
// with the removal of the sold animals.
class cont_factura : public InvoiceForm {
    Q_OBJECT
public:
    explicit cont_factura(QWidget* parent = nullptr);
    ~cont_factura() override;

    // The sales over more lots than this are posted in groups (tests set it).
    void setLotesPorConexion(int n) { lotesPorConexion_ = n; }

private:
    void abrir();
    void lotePicked();
    void agregar();
    void borrarItem();
    void recalcular();
    void imprimir();
    void procesar();
    void marcaRecalcule(bool recalcule);
    void muestraSumas(const venta::Sumas& s);
    void ponSumas(double kilos, double total, double costo);
    venta::Estado estado() const;

    std::unique_ptr<Ui::cont_factura> ui;
    int lotesPorConexion_ = 8;
    QSet<QString> numerosLote_;  // the picked lot's numbers as stored
};
