#include "invoiceform.h"

#include "escogefecha.h"
#include "formato.h"
#include "handover.h"
#include "rechazo.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

InvoiceForm::InvoiceForm(QWidget* parent) : Form(parent) {}

void InvoiceForm::ponCalendario(const QString& name)
{
    auto* picker = new EscogeFecha(control<QLineEdit>(this, "Text1"), EscogeFecha::Rule::A, this);
    picker->setObjectName(name);
    picker->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    control<QBoxLayout>(this, "dateLayout")->insertWidget(1, picker);
}

BoundGrid::Column InvoiceForm::columna(const char* field, const char* caption, BoundGrid::Kind kind)
{
    return BoundGrid::Column{QString::fromUtf8(field), QString::fromUtf8(caption ? caption : field), kind};
}

void InvoiceForm::enlazaLineas(const QList<BoundGrid::Column>& columnas, const QList<int>& dinero)
{
    auto* grid = control<BoundGrid>(this, "DBGrid1");
    grid->setAppendable(false);
    grid->bind(dataPath(QStringLiteral("temp.mdb")), QStringLiteral("factura"), columnas);
    for (int c : dinero)
        grid->setItemDelegateForColumn(c, new Formato(venta::kDinero, grid));
    refrescaGrid();
}

void InvoiceForm::refrescaGrid()
{
    auto* grid = control<BoundGrid>(this, "DBGrid1");
    grid->refresh();
    grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void InvoiceForm::borraLineas(const QList<QLabel*>& totales)
{
    if (!guarded([] { venta::vaciaLineas(Camino()); }))
        return;
    refrescaGrid();
    for (QLabel* total : totales)
        ponTotal(total, QString());
}

void InvoiceForm::ponTotal(QLabel* box, const QString& figure)
{
    // A layout squeezes a label down to its least width, so the least width
    // follows the figure; the width the form gave is kept aside the first time.
    static const char* const kDesigned = "anchoDisenado";
    if (!box->property(kDesigned).isValid())
        box->setProperty(kDesigned, box->minimumWidth());
    const int designed = box->property(kDesigned).toInt();
    // A label's size hint is never below its least width: the least width
    // goes back to the designed one before the figure's own width is read.
    box->setMinimumWidth(designed);
    box->setText(figure);
    box->setMinimumWidth(std::max(designed, box->sizeHint().width()));
}

bool InvoiceForm::rechaza(const std::optional<venta::Rechazo>& r) { return ::rechaza(this, r); }

bool InvoiceForm::holdsUnposted() const
{
    const auto* grid = control<BoundGrid>(this, "DBGrid1");
    return grid && grid->isBound() && grid->storedRows() > 0;
}
