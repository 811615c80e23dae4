/*
 * Gathers the sow, piglet, date, reason and cost sharing of a death and hands them to
 * registerDeath(). The choices run downwards: a sow fills the piglet box and the litter count, and
 * a piglet shows its cost. No copy of the choices is kept between steps; registrar() reads the
 * controls again when pressed. A refusal or failure leaves the entries in place, and success ends
 * the form.
 */
#include "c_registramuerteslechones.h"

#include "ui_c_registramuerteslechones.h"

#include "clock.h"
#include "dates.h"
#include "deaths.h"
#include "edits.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "nursing.h"
#include "sowlist.h"

C_RegistraMuertesLechones::C_RegistraMuertesLechones(QWidget* parent)
    : HerdForm(parent), ui(std::make_unique<Ui::C_RegistraMuertesLechones>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_RegistraMuertesLechones"), {});
    EscogeFecha* picker = addPicker(ui->Text1, QStringLiteral("datePicker"), int(EscogeFecha::Rule::B),
                                    QStringLiteral("Command1"), QStringLiteral("Frame4"), QStringLiteral("Calendar1"));
    picker->setFocusOnOpen(ui->Text1);
    picker->setFocusBackAfterPick(true);
    connect(ui->Combo1, &QComboBox::activated, this, &C_RegistraMuertesLechones::sowPicked);
    connect(ui->Combo2, &QComboBox::activated, this, &C_RegistraMuertesLechones::pigletPicked);
    connect(ui->Command2, &QPushButton::clicked, this, &C_RegistraMuertesLechones::registrar);
    connect(ui->Command3, &QPushButton::clicked, this, &C_RegistraMuertesLechones::endWork);
    // Today is only the proposed date; the text in the box at the time of recording is what
    // counts.
    edits::preset(ui->Text1, dates::show(Clock::today()));
    loadOrClose([&] {
        // Without a nursing sow there is no death to record, so the form ends at once.
        if (!lactation::offerNursingSows(ui->Combo1, Camino(), QStringLiteral("No hay cerdas de cría registradas"),
                                         this))
            endWork();
    });
}

C_RegistraMuertesLechones::~C_RegistraMuertesLechones() = default;

void C_RegistraMuertesLechones::sowPicked()
{
    // The piglet list, its count and the cost shown always belong to the sow
    // in the sow box.
    ui->Combo2->clear();
    // Cleared ahead of the early return below, so a failed read cannot leave the previous sow's
    // figures beside the new code.
    ui->Label9->clear();
    ui->Label8->clear();
    ui->Label11->clear();
    std::optional<lactation::Litter> litter;
    const QString sow = ui->Combo1->currentText();
    if (sow.trimmed().isEmpty() || !guarded([&] { litter = lactation::litterOf(Camino(), sow); }) || !litter)
        return;
    ui->Label9->setText(litter->count);
    ui->Combo2->addItems(litter->piglets);
    // Filling the box selects its first piglet; -1 makes the user name the dead one.
    ui->Combo2->setCurrentIndex(-1);
    ui->Combo2->setEnabled(true);
}

void C_RegistraMuertesLechones::pigletPicked()
{
    const QString piglet = ui->Combo2->currentText();
    std::optional<lactation::PigletCost> cost;
    if (piglet.trimmed().isEmpty() ||
        !guarded([&] { cost = lactation::pigletCost(Camino(), ui->Combo1->currentText(), piglet); }) || !cost)
        return;
    // Both labels come from one read, so they describe the same piglet.
    ui->Label8->setText(cost->shown);
    ui->Label11->setText(cost->stored);
}

void C_RegistraMuertesLechones::registrar()
{
    lactation::DeathInput in;
    in.sow = ui->Combo1->currentText();
    in.piglet = ui->Combo2->currentText();
    in.date = ui->Text1->text();
    in.motivo = ui->Text2->text();
    // Option1 is tested first, then Option2; with neither marked the share is None.
    in.share = ui->Option1->isChecked()   ? lactation::Share::Litter
               : ui->Option2->isChecked() ? lactation::Share::AllNursing
                                          : lactation::Share::None;
    std::optional<herd::Refusal> refusal;
    posting::Booked booked;
    // There are two ways to stop: guarded() answers false on a failure, and showRefusal() answers
    // true when there is a refusal to show. The second runs only if the first succeeded, and by
    // then the hourglass has ended with the lambda, so the message does not appear under a wait
    // cursor.
    if (!guarded([&] {
            Hourglass busy;
            refusal = lactation::registerDeath(Camino(), in, db::kMaxAttached + 1, &booked);
        }) ||
        showRefusal(refusal))
        return;
    // The user is told before the form ends: the death is already booked here, even if a step
    // after the commit was left to the next start.
    tellBooked(booked);
    endWork();
}
