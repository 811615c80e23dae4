#pragma once
#include <QList>
#include <functional>
#include <optional>

#include "compra.h"
#include "invoiceform.h"

// What the two purchase windows share beyond the invoice window's base: the
// proposed number, the supplier list and balance, the read-only grid kept on
// its last line, the printed mark, the cheque for the total, the voucher,
// and the checks and the question before posting.
class PurchaseForm : public InvoiceForm {
    Q_OBJECT
public:
    explicit PurchaseForm(QWidget* parent = nullptr);

protected:
    // Once the form is set up: the window's name, the date picker, the
    // printed mark hidden, the grid read only, and the buttons both windows
    // share wired.
    void finishSetup(const QString& name);
    // The opening both windows share, inside loadOrClose: the proposed
    // number, the staging table emptied, the suppliers and today's date.
    // False when the window ended for want of suppliers.
    bool abreCompra();
    // The supplier list from the file; with no supplier the window ends.
    bool llenaProveedores();
    // The grid read again and its last line made current.
    void refrescaGrid() override;
    // The supplier editor, then the list again and the focus in `foco`.
    void editaProveedores(QWidget* foco);
    // Runs the posting under the hourglass and shows its refusal; answers
    // whether the purchase was posted.
    bool postea(const std::function<std::optional<compra::Rechazo>()>& posting);

    // What the voucher and the posting read of the window.
    virtual compra::Estado estado() const;
    // The voucher of the staged lines.
    virtual QString textoVale(const QString& encabezado, const compra::Estado& e,
                              const QList<compra::LineaCompra>& ls) const = 0;
    // Posts the purchase once the checks and the question passed; answers
    // whether the window ends.
    virtual bool registra(const compra::Estado& e) = 0;

private:
    void proveedorElegido();
    void girarCheque();
    void imprimir();
    void registrar();
};
