/*
 * Fills a grid with the active lots and their total head count when the window is built, and
 * prints the same list on request. The constructor takes a Listing from lotlists::activeLots and
 * copies its strings into cells; print does not use the grid but asks lotlists::activeReport for a
 * new text, so a printout can show changes made since the window opened.
 */
#include "lotesdispo.h"

#include "ui_lotesdispo.h"

#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "lot_lists.h"
#include "messages.h"
#include "numbers.h"
#include "widths.h"

#include <QHeaderView>

LotesDispo::LotesDispo(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::LotesDispo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    connect(ui->Command2, &QPushButton::clicked, this, &LotesDispo::print);

    lotlists::Listing listing;
    if (!loadOrClose([&] {
            listing = lotlists::activeLots(Camino());
        }))
        return;
    // This tells an empty view from a failed read, which has already returned above.
    if (listing.sourceEmpty) {
        msg::info(QStringLiteral("No hay lotes disponibles"), QString(), this);
        endWork();
        return;
    }
    ui->DBGrid1->setRowCount(int(listing.lots.size()));
    for (int i = 0; i < listing.lots.size(); ++i) {
        const lotlists::Lot& lot = listing.lots[i];
        // The order must match the grid's columns; the path setting below relies on the file being
        // column 3.
        const QStringList cells{lot.codigo, lot.numeroCerdos, lot.fechaInicia, lot.archivo};
        for (int c = 0; c < cells.size(); ++c)
            ui->DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // The file's column shows a path: its end, the file's name, in whatever room it has.
    ui->DBGrid1->horizontalHeaderItem(3)->setData(widths::kColumnKindRole, QStringLiteral("path"));
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui->DBGrid1->resizeColumnsToContents();
    ui->Label2->setText(num::text(listing.total));
}

LotesDispo::~LotesDispo() = default;

void LotesDispo::print()
{
    QString text;
    {
        // The inner block ends the hourglass before the preview or the message about no lots
        // appears.
        Hourglass wait;
        try {
            text = lotlists::activeReport(Camino());
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            return;
        }
    }
    if (text.isEmpty()) {
        msg::info(QStringLiteral("No haya lotes disponibles"), QString(), this);
        return;
    }
    // The preview outlives this window: it stays loaded, with its zoom, for the next report.
    showReport(text, printing::listingName(windowTitle()), parentWidget());
}
