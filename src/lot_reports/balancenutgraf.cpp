/*
 * Draws the nutrient balance of a lot as a bar chart and prints the window. NutriControles handles
 * the date range and the feed ticks and computes the balance; this window turns the result into a
 * chart and owns the view that shows it. The chart stays hidden after a fresh activation until a
 * computation succeeds.
 */
#include "balancenutgraf.h"

#include "ui_balancenutgraf.h"

#include "imprimeventana.h"
#include "nutricontroles.h"
#include "rowbinding.h"

#include <QCheckBox>
#include <QLabel>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

BalanceNutgraf::BalanceNutgraf(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::BalanceNutgraf>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("BalanceNutgraf"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    supplies::nameArrayMembers(this, {QStringLiteral("Check3"), QStringLiteral("Label3")});

    // Created in code and owned by Frame5 through Qt's parent link, so the destructor has nothing
    // to delete.
    chart_ = new QChartView(ui->Frame5);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setRenderHint(QPainter::Antialiasing);
    ui->chartLayout->addWidget(chart_);

    const QRect place(1305, 75, 4710, 3000);
    controls_ = new NutriControles(this, [this] { endWork(); },
                                   {QStringLiteral("Command3"), EscogeFecha::Rule::B, place},
                                   {QStringLiteral("Command4"), EscogeFecha::Rule::B, place});

    connect(ui->Command1, &QPushButton::clicked, this, &BalanceNutgraf::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &BalanceNutgraf::calcular);
    connect(ui->Command5, &QPushButton::clicked, this, &BalanceNutgraf::imprimir);
}

BalanceNutgraf::~BalanceNutgraf() = default;

void BalanceNutgraf::onActivate()
{
    // The chart is hidden only when activate() returns true; otherwise the one on show stays.
    if (controls_->activate())
        chart_->hide();
}

void BalanceNutgraf::calcular()
{
    const auto b =
        controls_->calcular(QStringLiteral("Lo siento, en este lote no se han introducido datos de alimentación"));
    // Without a result the previous chart is left as it was.
    if (!b)
        return;
    // setChart passes ownership of the previous chart back to the caller, so it is deleted here,
    // once the view has let go of it.
    QChart* old = chart_->chart();
    chart_->setChart(nutricion::barChart(nutricion::balanceChart(*b), QString()));
    delete old;
    chart_->show();
}

PrintLook BalanceNutgraf::printLook()
{
    PrintLook look;
    look.white = {this, ui->Frame1, ui->Frame2, ui->Frame3, ui->Frame4, ui->Frame5, ui->Text1, ui->Text2};
    // Collected once because these labels need both a white background and no border.
    QList<QWidget*> labels = controls_->rangeAndLotLabels();
    for (QLabel* l : controls_->controls().names)
        labels << l;
    look.white << labels;
    look.noBorder << labels;
    look.hidden = {controls_->desdePicker()->frame(), controls_->hastaPicker()->frame(), ui->Check1, ui->Check2};
    for (QCheckBox* b : controls_->controls().slotBoxes)
        look.hidden << b;
    look.disabled = {ui->Command1, ui->Command2, ui->Command5, controls_->desdePicker(), controls_->hastaPicker()};
    return look;
}

void BalanceNutgraf::imprimir()
{
    // The window ends only when ImprimeVentana returns true; otherwise it stays open.
    if (ImprimeVentana(this, printLook()))
        endWork();
}

void BalanceNutgraf::reject() { endWork(); }
