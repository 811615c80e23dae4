/*
 * Builds one chart from the lot's weight table, once per window, and prints the window on request.
 * The first activation loads the table, leaves with a message when there is nothing to draw, and
 * otherwise picks bars or lines by singleWeighing. It also settles printTitle_, which printLook
 * reads later, so printing comes after activation.
 */
#include "resumenpesos.h"

#include "ui_resumenpesos.h"

#include "dates.h"
#include "handover.h"
#include "hourglass.h"
#include "imprimeventana.h"
#include "messages.h"
#include "tablapesos.h"
#include "charts.h"

#include <QListWidget>

#include <algorithm>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

ResumenPesos::ResumenPesos(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::ResumenPesos>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ResumenPesos"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    chart_ = new QChartView(ui->MSChart12);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setRenderHint(QPainter::Antialiasing);
    ui->pictureLayout->addWidget(chart_);
    lines_ = new QListWidget(ui->MSChart12);
    lines_->setObjectName(QStringLiteral("lineas"));
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->setFocusPolicy(Qt::NoFocus);
    lines_->hide();
    ui->pictureLayout->addWidget(lines_);
    connect(ui->Command1, &QPushButton::clicked, this, &ResumenPesos::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &ResumenPesos::imprimir);
}

ResumenPesos::~ResumenPesos() = default;

void ResumenPesos::onActivate()
{
    if (shown_)
        return;
    // Set before loading, so that an activation arriving while the table loads or a message is
    // open does not start a second load.
    shown_ = true;
    chart_->hide();
    const lots::Lot lot = lots::chosenLot();
    loadOrClose([&] {
        // Optional so that it can be dropped before a message opens rather than at the end of the
        // block.
        std::optional<Hourglass> busy(std::in_place);
        const pesos::WeightTable t = pesos::TablaPesos(lot.file, lot.head);
        // This test and the one on N come before the chart: without weighings the table has no
        // first day and no cells, and with R and N both 0 singleWeighing would be true.
        if (t.R == 0) {
            busy.reset();
            msg::info(QStringLiteral("Lo siento, en este lote no se han pesado animales"), QString(), this);
            endWork();
            return;
        }
        QString caption = QStringLiteral("Curva de pesos lote No.") + Variables().Text3;
        if (t.N == 0) {
            busy.reset();
            msg::info(QStringLiteral("No existen animales en el lote"), QString(), this);
            endWork();
            return;
        }
        QChart* chart = nullptr;
        printTitle_ = QStringLiteral("Pesos de cada animal");
        // True when there are as many weighings as N, say 30 for 30 head, which may still lie on
        // several days; the date in the titles is the first of them.
        if (t.singleWeighing) {
            caption += QStringLiteral("   - Unica pesada -  Día :") + dates::show(t.F);
            printTitle_ += QStringLiteral("   - Unica pesada -  Día :") + dates::show(t.F);
            std::vector<std::optional<double>> values;
            // Each animal's bar is its weighing, whichever day it was.
            for (int k = 0; k < t.columns(); ++k) {
                std::optional<double> weight;
                // Stops at the first day with a recorded weight. An animal without one adds an
                // empty value, which keeps values in step with animalLabels.
                for (int r = 0; r < t.days() && !weight; ++r)
                    weight = t.recorded(r, k);
                values.push_back(weight);
            }
            chart = charts::barsChart(t.animalLabels, values, QStringLiteral("Kilos"));
        } else {
            // Each animal's weighings, and the days between them filled in,
            // read day by day as the table holds them, a few animals at a
            // time so that what is read and written stays at hand.
            constexpr int kAnimalsAtOnce = 64;
            QList<charts::DayLine> lines(t.columns());
            charts::DayLine* line = lines.data();
            for (int k = 0; k < t.columns(); ++k) {
                line[k].name = t.animalLabels[k];
                line[k].reserve(t.days());
            }
            // With 150 animals the blocks are 0 to 63, 64 to 127 and 128 to 149. Within a block
            // the days are the outer loop, so each line still gets its days in order from t.F on.
            for (int from = 0; from < t.columns(); from += kAnimalsAtOnce) {
                const int to = std::min(from + kAnimalsAtOnce, t.columns());
                for (int r = 0; r < t.days(); ++r)
                    for (int k = from; k < to; ++k)
                        line[k].add(t.cell(r, k), !t.recorded(r, k));
            }
            // Only the line chart is given lines_; with bars the list stays hidden.
            chart = charts::dayLinesChart(t.F, t.days(), lines, QStringLiteral("Kilos"), lines_);
        }
        setWindowTitle(caption);
        chart_->setChart(chart);
        chart_->show();
    });
}

PrintLook ResumenPesos::printLook()
{
    PrintLook look;
    look.white = {ui->Frame1, ui->Frame2, this};
    look.noBorder = {ui->Frame1, ui->Frame2};
    look.hidden = {ui->Command1, ui->Command2};
    look.whole = {lines_};  // every animal's name printed
    look.title = printTitle_;
    look.lot = Variables().Text3;
    return look;
}

void ResumenPesos::imprimir()
{
    // A false result keeps the window open.
    if (ImprimeVentana(this, printLook()))
        endWork();
}
