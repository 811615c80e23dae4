#include "resumenpesolote.h"

#include "ui_resumenpesolote.h"

#include "handover.h"
#include "imprimeventana.h"
#include "lot.h"
#include "messages.h"
#include "promedio.h"
#include "tablapesos.h"
#include "charts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace {

QChartView* chartIn(QWidget* holder, QLayout* layout, const QString& name)
{
    auto* view = new QChartView(holder);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view);
    return view;
}

}  // namespace

ResumenPesoLote::ResumenPesoLote(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::ResumenPesoLote>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ResumenPesoLote"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    average_ = chartIn(ui->MSChart12, ui->picture1Layout, QStringLiteral("MSChart1"));
    feed_ = chartIn(ui->MSChart22, ui->picture2Layout, QStringLiteral("MSChart2"));
    relation_ = chartIn(ui->tabRelacion, ui->relacionLayout, QStringLiteral("Chart3"));
    relation_->setToolTip(QStringLiteral("Relación entre la comida suministrada y el aumento de peso"));
    ui->SSTab1->setCurrentIndex(0);
    ui->Grid1->horizontalHeader()->setDefaultSectionSize(80);
    connect(ui->Command1, &QPushButton::clicked, this, &ResumenPesoLote::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &ResumenPesoLote::imprimir);
}

ResumenPesoLote::~ResumenPesoLote() = default;

void ResumenPesoLote::onActivate()
{
    if (shown_)
        return;
    shown_ = true;
    loadOrClose([this] { calcula(); });
}

void ResumenPesoLote::calcula()
{
    ui->Grid1->hide();
    const QString code = Variables().Text3;
    setWindowTitle(QStringLiteral("Calculando :  Curva de pesos lote No.") + code);
    const lots::Lot lot = lots::chosenLot();
    pesos::WeightTable t = pesos::TablaPesos(lot.file, lot.head);
    if (t.R == 0) {
        msg::info(QStringLiteral("Lo siento, en este lote no se han pesado animales"), QString(), this);
        endWork();
        return;
    }
    if (t.N == 0) {
        msg::info(QStringLiteral("No existen animales en el lote"), QString(), this);
        endWork();
        return;
    }

    // The lot's average weight: a line over the days, or bars when weighed once.
    std::vector<std::optional<double>> averages;
    for (int r = 0; r < t.days(); ++r)
        averages.push_back(t.average(r));
    if (t.singleWeighing) {
        QStringList days;
        for (int r = 0; r < t.days(); ++r)
            days << charts::dayLabel(t.F.addDays(r));
        average_->setChart(charts::barsChart(days, averages, QStringLiteral("Kilos")));
    } else {
        // The average of a day on which no animal was weighed stands on filled-in weights.
        charts::DayLine line{QStringLiteral("Promedio"), {}};
        for (int r = 0; r < t.days(); ++r)
            line.add(averages[size_t(r)], !t.weighed(r));
        average_->setChart(charts::dayLinesChart(t.F, t.days(), {line}, QStringLiteral("Kilos")));
    }

    // The feeding of the weighed days and its relation with the weight.
    const pesos::FeedRange feed = pesos::feedOfRange(lot.file, t.F, t.days());
    if (feed.any) {
        QList<charts::DayLine> slotLines;
        for (int k = 0; k < pesos::kSlots; ++k) {
            charts::DayLine line{feed.slotLabels[k], {}};
            for (const auto& day : feed.quantity)
                line.add(day[size_t(k)]);
            slotLines << line;
        }
        feed_->setChart(charts::dayLinesChart(t.F, t.days(), slotLines, QStringLiteral("Kilos")));
        const pesos::Relation rel = pesos::relation(t, feed);
        QList<charts::DayLine> rows;
        for (int k = 0; k <= pesos::kSlots; ++k) {
            if (k < pesos::kSlots && feed.total[size_t(k)] == 0)
                continue;  // a slot never given has no shares to draw
            // The weight's share of a day stands on the next day's average,
            // marked, as the average line is, only where an animal was weighed.
            charts::DayLine line{rel.rows[k], {}};
            for (int d = 0; d < int(rel.shares.size()); ++d)
                line.add(rel.shares[size_t(d)][size_t(k)], k == pesos::kSlots && !t.weighed(d + 1));
            rows << line;
        }
        relation_->setChart(charts::dayLinesChart(t.F, int(rel.shares.size()), rows, QStringLiteral("%")));
    }

    // The grid, over the table itself.
    // Its row headings as wide as the longest animal's number, in the grid's font.
    auto* model = new pesos::WeightGridModel(std::move(t), ui->Grid1);
    ui->Grid1->setModel(model);
    ui->Grid1->show();
    setWindowTitle(QStringLiteral("Curva de pesos lote No.") + code);
}

PrintLook ResumenPesoLote::printLook()
{
    PrintLook look;
    look.white = {this, ui->Frame1, ui->Frame2, ui->SSTab1};
    look.noBorder = {ui->Frame1, ui->Frame2};
    look.hidden = {ui->Command2, ui->Command1};
    look.title = QStringLiteral("Promedio del lote");
    look.lot = Variables().Text3;
    return look;
}

void ResumenPesoLote::imprimir()
{
    if (ImprimeVentana(this, printLook()))
        endWork();
}

void ResumenPesoLote::reject()
{
    // No close box; Escape leaves as "Salir" does.
    endWork();
}
