#include "listado.h"

#include "ui_listado.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"

#include <QCoreApplication>
#include <QHeaderView>

Listado::Listado(const listings::Listing& listing, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Listado>()), listing_(listing)
{
    ui->setupUi(this);
    setObjectName(listing.window);
    setWindowTitle(listing.caption);
    // A fixed dialog: no minimize, maximize or window menu; "Salir" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    ui->Label1->setText(listing.countCaption);
    ui->Label3->setText(listing.totalCaption);
    ui->Grid1->verticalHeader()->hide();
    connect(ui->Command2, &QPushButton::clicked, this, &Listado::print);
    connect(ui->Command1, &QPushButton::clicked, this, &Listado::endWork);
}

Listado::~Listado() = default;

void Listado::onActivate()
{
    if (listing_.yieldFirst) {
        // The window is drawn before the table is read.
        Hourglass busy;
        QCoreApplication::processEvents();
        fill();
    } else {
        fill();
    }
}

void Listado::fill()
{
    listings::Sheet sheet;
    if (!loadOrClose([&] { sheet = listings::read(Camino(), listing_); }))
        return;
    if (sheet.count == 0) {
        msg::info(listing_.emptyMessage, QString(), this);
        endWork();
        return;
    }
    Hourglass busy;
    ui->Label2->setText(listings::countText(sheet.count));
    ui->Label4->setText(listings::totalText(sheet.total));

    QTableWidget* grid = ui->Grid1;
    // Hidden while it fills, the grid keeps the focus it had.
    const bool focused = focusWidget() == grid;
    grid->hide();
    grid->clear();
    const int columns = int(listing_.columns.size());
    grid->setColumnCount(columns);
    grid->setRowCount(sheet.count);
    grid->setHorizontalHeaderLabels(sheet.cells.first());
    // The code column stays as a fixed column does: shaded and not selectable.
    const QBrush fixed = grid->palette().button();
    for (int r = 1; r <= sheet.count; ++r) {
        const QStringList& row = sheet.cells[r];
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(row.value(c));
            if (listing_.columns[c].cell != listings::Cell::Text && listing_.columns[c].cell != listings::Cell::Date)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // amounts line up on the right
            if (c == 0) {
                item->setBackground(fixed);
                item->setFlags(Qt::ItemIsEnabled);
            }
            grid->setItem(r - 1, c, item);
        }
    }
    grid->resizeColumnsToContents();
    grid->show();
    if (focused)
        grid->setFocus();
}

void Listado::print()
{
    QList<QStringList> rows;
    const QTableWidget* grid = ui->Grid1;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    QString text;
    try {
        Hourglass busy;
        text = listings::report(EncabezadoReporte(), Clock::today(), listing_, rows, ui->Label2->text(),
                                ui->Label4->text());
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    showReport(text, printing::listingName(windowTitle()), this);
    // Back from the preview the window is active again, and fills itself afresh.
    activate();
}

void Listado::reject()
{
    // No close box; Escape leaves as "Salir" does.
    endWork();
}
