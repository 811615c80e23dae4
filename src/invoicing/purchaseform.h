#pragma once
#include <QList>
#include <functional>
#include <optional>

#include "boundgrid.h"
#include "compra.h"
#include "form.h"

class EscogeFecha;

// What the two purchase windows share: the proposed number, the date with
// its picker, the supplier list and balance, the grid of staged lines and
// its totals, the printed mark, the cheque for the total, the voucher, and
// the checks and the question before posting. The controls are found by
// their names, which both windows give alike.
class PurchaseForm : public Form {
    Q_OBJECT
public:
    explicit PurchaseForm(QWidget* parent = nullptr);

protected:
    // Once the form is set up: the window's name, the date picker, the
    // printed mark hidden, and the buttons both windows share wired.
    void finishSetup(const QString& name);
    // The opening both windows share, inside loadOrClose: the proposed
    // number, the staging table emptied, the suppliers and today's date.
    // False when the window ended for want of suppliers.
    bool abreCompra();
    // Binds the grid, read only, to the staged lines in the columns; the
    // money columns shown in the invoices' format.
    void enlazaLineas(const QList<BoundGrid::Column>& columnas, const QList<int>& dinero);
    static BoundGrid::Column columna(const char* field, const char* caption = nullptr,
                                     BoundGrid::Kind kind = BoundGrid::Kind::Text);
    // The supplier list from the file; with no supplier the window ends.
    bool llenaProveedores();
    void refrescaGrid();
    // The supplier editor, then the list again and the focus in `foco`.
    void editaProveedores(QWidget* foco);
    // Runs the posting under the hourglass and shows its refusal; answers
    // whether the purchase was posted.
    bool postea(const std::function<std::optional<compra::Rechazo>()>& posting);

    // Shows a refusal and puts the focus on its control; answers whether there was one.
    virtual bool rechaza(const std::optional<compra::Rechazo>& r);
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
    void borrarTodos();
    void girarCheque();
    void imprimir();
    void registrar();

    EscogeFecha* picker_ = nullptr;
};
