/*
 * Shows, on one tab for each nutrient, how much of it came from each feed slot. The constructor
 * puts an empty chart view in each tab's frame and sets up the shared date and lot controls.
 * Activation hides the views, and calcular fills and shows them from a single Balance. The tab
 * index ties together the frame, the view, the nutrient and the series name.
 */
#include "proporcionnutrientes.h"

#include "ui_proporcionnutrientes.h"

#include "nutricontroles.h"
#include "rowbinding.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace {

// Ash comes before moisture on the tabs.
const int kTabNutrients[ProporcionNutrientes::kTabs] = {nutricion::Proteina, nutricion::Grasa, nutricion::Cenizas,
                                                        nutricion::Humedad, nutricion::Fibra};
// In the order of kTabNutrients, since calcular reads both with the same tab index.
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

    const std::array<QFrame*, kTabs> pictures{ui->MSChart12_0, ui->MSChart12_1, ui->MSChart12_2, ui->MSChart12_3,
                                              ui->MSChart12_4};
    supplies::nameArrayMembers(this, {QStringLiteral("Check3"), QStringLiteral("Label3"), QStringLiteral("MSChart12")});
    for (int t = 0; t < kTabs; ++t) {
        auto* view = new QChartView(pictures[size_t(t)]);
        view->setObjectName(QStringLiteral("MSChart1(%1)").arg(t));
        view->setRenderHint(QPainter::Antialiasing);
        // The frame must already have a layout from the form, as it is used here without a test.
        pictures[size_t(t)]->layout()->addWidget(view);
        charts_[size_t(t)] = view;
    }
    ui->SSTab1->setCurrentIndex(kTabs - 1);  // "Fibra" in front

    const QRect place(2145, 780, 4275, 3030);
    controls_ = new NutriControles(this, [this] { endWork(); },
                                   {QStringLiteral("Command3"), EscogeFecha::Rule::A, place},
                                   {QStringLiteral("Command4"), EscogeFecha::Rule::A, place});

    connect(ui->Command1, &QPushButton::clicked, this, &ProporcionNutrientes::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &ProporcionNutrientes::calcular);
}

ProporcionNutrientes::~ProporcionNutrientes() = default;

void ProporcionNutrientes::onActivate()
{
    // When activation is turned down, the charts are left as they are.
    if (!controls_->activate())
        return;
    for (QChartView* v : charts_)
        v->hide();
}

void ProporcionNutrientes::calcular()
{
    const auto b =
        controls_->calcular(QStringLiteral("Lo siento, en este lote no se han introducido datos de alimentación"));
    // Without a balance the charts keep what they showed before.
    if (!b)
        return;
    for (int t = 0; t < kTabs; ++t) {
        QChartView* v = charts_[size_t(t)];
        // setChart releases the previous chart to the caller, so it is fetched before the swap and
        // deleted only once the view has let go of it.
        QChart* old = v->chart();
        v->setChart(
            nutricion::barChart(nutricion::shareChart(*b, kTabNutrients[t]), QString::fromLatin1(kSeries[t])));
        delete old;
        v->show();
    }
}

void ProporcionNutrientes::reject() { endWork(); }
