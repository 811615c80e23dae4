/*
 * Shows the cost and weight summary of the chosen lot. The lot's code and head count come from the
 * shared hand-over variables, lotSummary() computes the figures from the files, and
 * lotSummaryBoxes() turns them into texts keyed by label name, which are then set one by one. The
 * first activation starts this; later ones do nothing.
 */
#include "lotestatus.h"

#include "ui_lotestatus.h"

#include "handover.h"
#include "hourglass.h"
#include "imprimeventana.h"
#include "lot.h"
#include "lotsummary.h"
#include "messages.h"
#include "numbers.h"

#include <QGroupBox>

LoteStatus::LoteStatus(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::LoteStatus>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Command1, &QPushButton::clicked, this, &LoteStatus::recalcular);
    connect(ui->Command2, &QPushButton::clicked, this, &LoteStatus::endWork);
    connect(ui->Command3, &QPushButton::clicked, this, &LoteStatus::imprimir);
    // Set here so that the lot's code is already visible when the activation stops at a lot
    // without animals.
    ui->Label63->setText(QStringLiteral("Lote") + Variables().Text3);
}

LoteStatus::~LoteStatus() = default;

void LoteStatus::onActivate()
{
    if (shown_)
        return;
    // Set before the message and the computation, so that another activation arriving during
    // either returns at once.
    shown_ = true;
    if (num::leading(Variables().Text4) == 0) {
        msg::info(QStringLiteral("No hay animales en el lote"), QString(), this);
        endWork();
        return;
    }
    recalcular();
}

void LoteStatus::recalcular()
{
    const HandOver& v = Variables();
    loadOrClose([&] {
        Hourglass busy;
        const resumen::LotSummary s = resumen::lotSummary(Camino(), lots::readableFile(lots::chosenLot()), num::leading(v.Text4));
        // Each box name must be the object name of a QLabel in this window, as the text is set
        // directly on what findChild() returns.
        for (const auto& [box, text] : resumen::lotSummaryBoxes(s, v.Text3))
            findChild<QLabel*>(box)->setText(text);
    });
    ui->Command1->setEnabled(false);
}

PrintLook LoteStatus::printLook()
{
    PrintLook look;
    look.white << this;
    for (QGroupBox* frame : {ui->Frame1, ui->Frame2, ui->Frame3, ui->Frame4})
        look.noBorder << frame;
    for (QLabel* label : findChildren<QLabel*>())
        look.noBorder << label;
    // Must come after both loops: it copies noBorder as it stands, so that the frames and labels
    // also turn white.
    look.white << look.noBorder;
    look.hidden = {ui->Command1, ui->Command2, ui->Command3};
    return look;
}

void LoteStatus::imprimir()
{
    if (ImprimeVentana(this, printLook()))
        endWork();
}
