/*
 * Lets the user correct the rows of one lot at a time in a grid bound to that lot's own file. A
 * derived window calls setUp() once its controls exist; that loads the active lots and connects
 * the list and buttons. Picking a lot commits the row being edited, binds the grid anew and calls
 * showLot(), and a deletion ends in removed().
 */
#include "lotgridwindow.h"

#include "failure.h"
#include "handover.h"
#include "keyboard.h"
#include "messages.h"
#include "numbers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

namespace supplies {

LotGridWindow::LotGridWindow(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

BoundGrid* LotGridWindow::grid() const { return findChild<BoundGrid*>(QStringLiteral("DBGrid1")); }

void LotGridWindow::setUp(const QString& name, const QString& table, const QList<BoundGrid::Column>& columns)
{
    setObjectName(name);
    table_ = table;
    columns_ = columns;
    auto* list = findChild<QComboBox*>(QStringLiteral("Combo1"));
    list->setEditable(false);
    connect(list, &QComboBox::activated, this, &LotGridWindow::pick);
    // The list picks the lot whose rows the grid shows: no entry of them.
    list->setProperty(keys::kChooser, true);
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this, &LotGridWindow::borrar);
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this, &LotGridWindow::salir);
    loadOrClose([&] {
        lots_ = lots::activeLots(Camino());
        if (lots_.isEmpty()) {
            msg::info(QStringLiteral("No hay lotes activos"), QString(), this);
            endWork();
            return;
        }
        // One entry is added for each lot in the order of lots_, since pick() uses the list index
        // directly as an index into lots_.
        for (const lots::Lot& l : lots_)
            list->addItem(num::isNumber(l.code) ? num::text(num::leading(l.code)) : l.code);
        list->setCurrentIndex(-1);  // the grid stays empty until a lot is picked
    });
}

void LotGridWindow::pick(int index)
{
    if (index < 0 || index >= lots_.size())
        return;
    BoundGrid* g = grid();
    if (g->isBound() && !g->commitPending())
        return;  // a refused row stays on screen to be corrected
    try {
        g->bind(lots_[index].file, table_, columns_);
        g->horizontalHeader()->setStretchLastSection(true);
        // Set after bind() has returned, so a Failure from binding leaves the earlier choice in
        // chosen_.
        chosen_ = lots_[index];
        showLot(*chosen_);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

void LotGridWindow::borrar()
{
    BoundGrid* g = grid();
    // Nothing is deleted before a lot is bound or while the current row is not a stored one.
    if (!g->isBound() || g->currentStoredRow() < 0)
        return;
    if (!g->removeCurrent())
        return;
    removed();
}

void LotGridWindow::salir()
{
    // A row that cannot be committed keeps the window open, so that it can be corrected.
    if (grid()->isBound() && !grid()->commitPending())
        return;
    endWork();
}

// A dialog reject takes the same way out as the button, so it cannot skip the commit of the row
// being edited.
void LotGridWindow::reject() { salir(); }

}  // namespace supplies
