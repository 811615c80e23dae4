/*
 * Reads the death rows with muertes::filas and puts them out twice: as grid cells with a count and
 * a cost sum, and as a text report handed to the preview. Activation and printing each read the
 * rows anew, so a listing shows what is stored when it is asked for, not what the grid holds.
 */
#include "r_muertesa.h"

#include "ui_r_muertesa.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "muerte.h"
#include "numbers.h"

#include <QHeaderView>

r_muertesa::r_muertesa(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::r_muertesa>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("r_muertesa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(ui->Command2, &QPushButton::clicked, this, &r_muertesa::print);
    connect(ui->Command1, &QPushButton::clicked, this, &r_muertesa::endWork);
}

r_muertesa::~r_muertesa() = default;

void r_muertesa::onActivate()
{
    QList<muertes::Fila> rows;
    // A failed load returns here, before the grid and the totals are touched.
    if (!loadOrClose([&] { rows = muertes::filas(Camino()); }))
        return;
    QTableWidget* grid = ui->DBGrid1;
    grid->setRowCount(int(rows.size()));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < rows.size(); ++i) {
        const muertes::Fila& f = rows[i];
        // The order of the cells is the order of the grid's columns; the number and the reason
        // stand left, the five between them right.
        const QList<QPair<QString, Qt::Alignment>> cells{
            {f.numero, Qt::AlignLeft | Qt::AlignVCenter}, {f.fechainicio, right}, {f.fechamuerte, right},
            {f.pesoinicial, right}, {f.pesomuerte, right}, {muertes::costoCelda(f.costo), right},
            {f.motivo, Qt::AlignLeft | Qt::AlignVCenter}};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c].first);
            item->setTextAlignment(cells[c].second);
            // The grid owns the item and deletes the one it replaces, so a repeated activation
            // piles nothing up.
            grid->setItem(i, c, item);
        }
    }
    grid->resizeColumnsToContents();
    const muertes::Totales t = muertes::totales(rows);
    ui->Label3->setText(num::withSign(t.count));
    ui->Label4->setText(muertes::totalTexto(t.cost));
}

void r_muertesa::print()
{
    QString text;
    try {
        const QList<muertes::Fila> rows = muertes::filas(Camino());
        if (rows.isEmpty()) {
            msg::info(QStringLiteral("No hay muertes"), QString(), this);
            endWork();
            return;
        }
        // Ends with the try block, so it is gone before an error message or the preview comes up.
        Hourglass busy;
        text = muertes::reporte(EncabezadoReporte(), Clock::today(), rows);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    // The preview outlives this window: it stays loaded for the next report.
    showReport(text, printing::listingName(windowTitle()), parentWidget());
}

void r_muertesa::reject() { endWork(); }
