/*
 * Draws the active lots as a bar chart with three figures under it. The constructor only builds
 * the empty chart view and the connections; the data is read on activation, passes through
 * chartFigures() and reaches the chart and the labels together. Printing goes through printLook(),
 * which names the widgets to change for the image.
 */
#include "grafdispo.h"

#include "ui_grafdispo.h"

#include "disponibles.h"
#include "handover.h"
#include "imprimeventana.h"
#include "messages.h"
#include "charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>

GrafDispo::GrafDispo(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::GrafDispo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Needs setupUi() to have run: Picture1 and its layout come from there, and Picture1 becomes
    // the view's parent and so its owner.
    chart_ = new QChartView(ui->Picture1);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setRenderHint(QPainter::Antialiasing);
    ui->Picture1->layout()->addWidget(chart_);
    connect(ui->Command1, &QPushButton::clicked, this, &GrafDispo::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &GrafDispo::imprimir);
}

GrafDispo::~GrafDispo() = default;

void GrafDispo::onActivate()
{
    QList<disponibles::ActiveLot> lots;
    // When the load does not succeed, the chart and the labels are left untouched.
    if (!loadOrClose([&] { lots = disponibles::activeLots(Camino()); }))
        return;
    if (lots.isEmpty()) {
        msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
        endWork();
        return;
    }
    const disponibles::ChartFigures f = disponibles::chartFigures(lots);
    // barsChart() takes optional values, so the plain head counts are wrapped; none of them is
    // empty here.
    std::vector<std::optional<double>> values(f.values.cbegin(), f.values.cend());
    chart_->setChart(charts::barsChart(f.labels, values, QString(), charts::Values::Whole));
    ui->Label2->setText(f.total);
    ui->Label4->setText(f.lots);
    ui->Label6->setText(f.average);
}

PrintLook GrafDispo::printLook()
{
    PrintLook look;
    look.white = {this, ui->Frame1, ui->Frame2, ui->Frame3};
    // Frame3 is whitened with the others but is not in this list.
    look.noBorder = {ui->Frame1, ui->Frame2};
    for (QLabel* label : findChildren<QLabel*>()) {
        look.white << label;
        look.noBorder << label;
    }
    look.hidden = {ui->Command1, ui->Command2};
    return look;
}

void GrafDispo::imprimir()
{
    // The window ends its work only when ImprimeVentana() answers true; otherwise it stays open.
    if (ImprimeVentana(this, printLook()))
        endWork();
}
