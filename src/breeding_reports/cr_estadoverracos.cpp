/*
 * Fills a grid with the boar register once, when the window is constructed, and prints the
 * register on request. Printing reads the register again instead of using the grid, because the
 * grid lacks the lot; the paper may therefore show newer data than the window.
 */
#include "cr_estadoverracos.h"

#include "ui_cr_estadoverracos.h"

#include "boars.h"
#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "messages.h"

cr_estadoverracos::cr_estadoverracos(QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::cr_estadoverracos>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("cr_estadoverracos"), {});
    QTableWidget* g = ui->DBGrid1;
    g->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Registro"), QStringLiteral("No. Montas"),
                                  QStringLiteral("Acum. Crías"), QStringLiteral("Fecha Ultima Monta")});
    connect(ui->Command2, &QPushButton::clicked, this, &cr_estadoverracos::print);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    QList<boars::Row> rows;
    if (!loadOrClose([&] { rows = boars::rows(Camino()); }))
        return;
    // The rows must exist before setItem can place cells in them.
    g->setRowCount(int(rows.size()));
    // The grid leaves out the lot, which only the printout carries.
    constexpr int kShown[] = {0, 2, 3, 4, 5};
    // Grid column 1 takes cell 2, the registration date, and column 4 takes cell 5, the last
    // mating.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(rows[r].value(kShown[c]));
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            g->setItem(r, c, item);
        }
    g->resizeColumnsToContents();
}

cr_estadoverracos::~cr_estadoverracos() = default;

void cr_estadoverracos::print()
{
    QList<boars::Row> rows;
    try {
        rows = boars::rows(Camino());
    } catch (const Failure& f) {
        // A failed read here leaves the window open, so printing can be tried again.
        msg::error(f.text(), this);
        return;
    }
    // An empty register shows an empty grid at first; only printing reports it and ends the
    // window's work.
    if (rows.isEmpty()) {
        msg::info(QStringLiteral("No hay reproductores"), QString(), this);
        endWork();
        return;
    }
    showReport(boars::report(rows, Clock::today()), printing::listingName(windowTitle()), parentWidget());
}
