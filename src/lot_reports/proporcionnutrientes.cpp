#include "proporcionnutrientes.h"

#include "ui_proporcionnutrientes.h"

#include "nutricontroles.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace {

// Ash comes before moisture on the tabs.
const int kTabNutrients[ProporcionNutrientes::kTabs] = {nutricion::Proteina, nutricion::Grasa, nutricion::Cenizas,
                                                        nutricion::Humedad, nutricion::Fibra};
const char* const kSeries[ProporcionNutrientes::kTabs] = {"Proteinas:", "Grasas:", "Cenizas:", "Humedad:",
                                                          "Fibra:"};

}  // namespace

int ProporcionNutrientes::tabNutrient(int tab) { return kTabNutrients[tab]; }

ProporcionNutrientes::ProporcionNutrientes(QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ProporcionNutrientes>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ProporcionNutrientes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const std::array<QCheckBox*, nutricion::kSlots> boxes{ui->Check3_0, ui->Check3_1, ui->Check3_2, ui->Check3_3,
                                                          ui->Check3_4, ui->Check3_5, ui->Check3_6};
    const std::array<QLabel*, nutricion::kSlots> names{ui->Label3_0, ui->Label3_1, ui->Label3_2, ui->Label3_3,
                                                       ui->Label3_4, ui->Label3_5, ui->Label3_6};
    for (int k = 0; k < nutricion::kSlots; ++k) {
        boxes[size_t(k)]->setObjectName(QStringLiteral("Check3(%1)").arg(k));
        names[size_t(k)]->setObjectName(QStringLiteral("Label3(%1)").arg(k));
    }
    const std::array<QFrame*, kTabs> pictures{ui->MSChart12_0, ui->MSChart12_1, ui->MSChart12_2, ui->MSChart12_3,
                                              ui->MSChart12_4};
    for (int t = 0; t < kTabs; ++t) {
        pictures[size_t(t)]->setObjectName(QStringLiteral("MSChart12(%1)").arg(t));
        auto* view = new QChartView(pictures[size_t(t)]);
        view->setObjectName(QStringLiteral("MSChart1(%1)").arg(t));
        view->setRenderHint(QPainter::Antialiasing);
        pictures[size_t(t)]->layout()->addWidget(view);
        charts_[size_t(t)] = view;
    }
    ui->SSTab1->setCurrentIndex(kTabs - 1);  // "Fibra" in front

    NutriControles::Controls c;
    c.window = this;
    c.close = [this] { endWork(); };
    c.desde = ui->Text1;
    c.hasta = ui->Text2;
    c.todosAlimentos = ui->Check1;
    c.todasFechas = ui->Check2;
    c.slotBoxes = boxes;
    c.names = names;
    c.lote = ui->Label19;
    c.iniciacion = ui->Label20;
    c.animales = ui->Label21;
    const QRect place(2145, 780, 4275, 3030);
    controls_ = new NutriControles(c, {QStringLiteral("Command3"), EscogeFecha::Rule::A, place},
                                   {QStringLiteral("Command4"), EscogeFecha::Rule::A, place});
    controls_->desdePicker()->setToolTip(QStringLiteral("Introduzca la fecha inicial del cálculo"));
    controls_->hastaPicker()->setToolTip(QStringLiteral("Introduzca la fecha final del cálculo"));
    ui->rangeLayout->addWidget(controls_->desdePicker(), 0, 2);
    ui->rangeLayout->addWidget(controls_->hastaPicker(), 1, 2);

    connect(ui->Command1, &QPushButton::clicked, this, &ProporcionNutrientes::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &ProporcionNutrientes::calcular);
}

ProporcionNutrientes::~ProporcionNutrientes() = default;

void ProporcionNutrientes::onActivate()
{
    if (!controls_->activate())
        return;
    for (QChartView* v : charts_)
        v->hide();
}

void ProporcionNutrientes::calcular()
{
    const auto b = controls_->calcular(QStringLiteral("Lo siento, en este lote no se han introducido datos de alimentación"));
    if (!b)
        return;
    for (int t = 0; t < kTabs; ++t) {
        QChartView* v = charts_[size_t(t)];
        QChart* old = v->chart();
        v->setChart(nutricion::barChart(nutricion::shareChart(*b, kTabNutrients[t]), QString::fromLatin1(kSeries[t])));
        delete old;
        v->show();
    }
}

void ProporcionNutrientes::reject() { endWork(); }
