/*
 * Charges one expense to a lot picked from a list read once, when the window is built. Picking a
 * lot copies it into chosen_, shows its details and adjusts the date; Command1 then hands chosen_
 * to chargeLot(). A refusal keeps the window open for a correction.
 */
#include "aplicarunlotegastos.h"

#include "ui_aplicarunlotegastos.h"

#include "clock.h"
#include "dates.h"
#include "handover.h"
#include "hourglass.h"
#include "numbers.h"

using namespace supplies;

aplicarUnLoteGastos::aplicarUnLoteGastos(QWidget* parent)
    : ExpenseWindow(parent), ui(std::make_unique<Ui::aplicarUnLoteGastos>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("aplicarUnLoteGastos"));
    ui->Combo1->setEditable(false);
    connect(ui->Combo1, &QComboBox::activated, this, &aplicarUnLoteGastos::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &aplicarUnLoteGastos::aplicar);
    loadOrClose([&] {
        Hourglass busy;
        // A lot without animals is not offered.
        lots_ = lotsWithAnimals(Camino());
        // The items follow the order of lots_, so pick() can use the box's index on both. It must
        // not look lots up by the text shown, which for a numeric code may differ from the stored
        // one.
        for (const lots::Lot& l : lots_)
            ui->Combo1->addItem(num::isNumber(l.code) ? num::text(num::leading(l.code)) : l.code);
        ui->Combo1->setCurrentIndex(-1);
    });
}

aplicarUnLoteGastos::~aplicarUnLoteGastos() = default;

void aplicarUnLoteGastos::pick(int index)
{
    if (index < 0 || index >= lots_.size())
        return;
    chosen_ = lots_[index];
    ui->Label3->setText(num::text(chosen_->head));
    ui->Label1->setText(chosen_->file);
    ui->Label5->setText(dates::showText(chosen_->start));
    dateBox()->setText(dateOnChoosing(dateBox()->text(), chosen_->start, Clock::today()));
}

void aplicarUnLoteGastos::aplicar()
{
    if (!leaveChecksPass())
        return;
    // chosen_ outlives the selection, so it is dropped when the box shows no lot; otherwise the
    // lot picked earlier would be charged.
    if (ui->Combo1->currentIndex() < 0)
        chosen_.reset();
    Outcome out;
    {
        Hourglass busy;
        if (!guarded([&] { out = chargeLot(Camino(), chosen_, expense()); }))
            return;
    }
    if (!out.ok()) {
        showRefusal(out);
        return;
    }
    endWork();
}
