#pragma once
#include <QList>
#include <optional>

#include "boundgrid.h"
#include "form.h"
#include "venta.h"

class QLabel;

// What the sales invoice and the purchase windows share: the lines staged in
// temp.mdb's `factura`, shown in the grid DBGrid1 and emptied with their
// totals; the date Text1 with its picker; the showing of a refusal. The
// controls are found by their names, which the windows give alike.
class InvoiceForm : public Form {
    Q_OBJECT
public:
    explicit InvoiceForm(QWidget* parent = nullptr);

protected:
    // A control of the window by its name.
    template <class T>
    static T* control(const QWidget* w, const char* name)
    {
        return w->findChild<T*>(QLatin1String(name));
    }

    // The picker of the date Text1, named `name`, next to the date.
    void ponCalendario(const QString& name);
    static BoundGrid::Column columna(const char* field, const char* caption = nullptr,
                                     BoundGrid::Kind kind = BoundGrid::Kind::Text);
    // Binds the grid to the staged lines in the columns, the money columns
    // shown in the invoices' format, and shows them.
    void enlazaLineas(QList<BoundGrid::Column> columnas, const QList<int>& dinero);
    // The staged lines read again, the columns fitted to their contents.
    virtual void refrescaGrid();
    // "Borrar todos": the staged lines emptied and the totals cleared.
    void borraLineas(const QList<QLabel*>& totales);

    // Lines staged and not yet posted.
    bool holdsUnposted() const override;

    // Shows a refusal and puts the focus on its control; answers whether there was one.
    virtual bool rechaza(const std::optional<venta::Rechazo>& r);
};
