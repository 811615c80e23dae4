/*
 * Gives the invoice windows their shared handling of staged lines, date picker and refusals. It
 * reaches the controls by object name, so a derived window must have run setupUi before calling
 * these helpers, and must bind the grid before its lines can be shown or counted.
 */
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
    // Position 1 puts the picker right after the first item of the layout.
    control<QBoxLayout>(this, "dateLayout")->insertWidget(1, picker);
}

BoundGrid::Column InvoiceForm::columna(const char* field, const char* caption, BoundGrid::Kind kind)
{
    return BoundGrid::Column{QString::fromUtf8(field), QString::fromUtf8(caption ? caption : field), kind};
}

void InvoiceForm::enlazaLineas(QList<BoundGrid::Column> columnas, const QList<int>& dinero)
{
    // A line's quantity is kilos or units; its prices and totals are money.
    for (BoundGrid::Column& c : columnas)
        if (c.kind == BoundGrid::Kind::Number)
            c.figure = c.field.compare(QStringLiteral("cantidad"), Qt::CaseInsensitive) == 0 ? num::Kind::Kilos
                                                                                              : num::Kind::Money;
    auto* grid = control<BoundGrid>(this, "DBGrid1");
    // Lines are not typed into an empty row of the grid; they are staged by the windows' own
    // commands.
    grid->setAppendable(false);
    grid->bind(dataPath(QStringLiteral("temp.mdb")), QStringLiteral("factura"), columnas);
    for (int c : dinero)
        grid->setItemDelegateForColumn(c, new Formato(venta::kDinero, grid));
    refrescaGrid();
}

void InvoiceForm::refrescaGrid()
{
    auto* grid = control<BoundGrid>(this, "DBGrid1");
    // Refreshed first, since the widths are fitted to the contents just read.
    grid->refresh();
    grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void InvoiceForm::borraLineas(const QList<QLabel*>& totales)
{
    // If emptying fails, the totals stay too, so they still go with the lines left in place.
    if (!guarded([] { venta::vaciaLineas(Camino()); }))
        return;
    refrescaGrid();
    for (QLabel* total : totales)
        total->clear();
}

// The leading :: is needed: inside the class the plain name finds this member, which does not take
// the window as an argument.
bool InvoiceForm::rechaza(const std::optional<venta::Rechazo>& r) { return ::rechaza(this, r); }

bool InvoiceForm::holdsUnposted() const
{
    const auto* grid = control<BoundGrid>(this, "DBGrid1");
    // The order matters: a missing or unbound grid answers false before its rows are counted.
    return grid && grid->isBound() && grid->storedRows() > 0;
}
