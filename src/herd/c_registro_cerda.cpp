/*
 * Registers an animal as a sow from eleven inputs, with date pickers beside three of them. The
 * constructor wires the inherited lot and animal steps, then loads the lots and the free cages;
 * registrar passes the texts to herd::registerSow and ends the window only after a booking.
 */
#include "c_registro_cerda.h"

#include "ui_c_registro_cerda.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"

C_Registro_Cerda::C_Registro_Cerda(QWidget* parent) : RegistrationForm(parent), ui(std::make_unique<Ui::C_Registro_Cerda>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_Registro_Cerda"), {});
    using R = EscogeFecha::Rule;
    addPicker(ui->Text8, QStringLiteral("regDatePicker"), int(R::A), QStringLiteral("Command3"), QStringLiteral("Frame5"),
              QStringLiteral("Calendar1"))
        ->setFocusOnOpen(ui->Combo1);
    addPicker(ui->Text1, QStringLiteral("bornDatePicker"), int(R::A), QStringLiteral("Command4"),
              QStringLiteral("Frame6"), QStringLiteral("Calendar2"))
        ->setFocusOnOpen(ui->Text2);
    addPicker(ui->Text3, QStringLiteral("lastDatePicker"), int(R::A), QStringLiteral("Command5"),
              QStringLiteral("Frame7"), QStringLiteral("Calendar3"))
        ->setFocusOnOpen(ui->Text5);
    wireLotAndAnimal();
    connect(ui->Command2, &QPushButton::clicked, this, &C_Registro_Cerda::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &C_Registro_Cerda::endWork);

    if (!loadLots())
        return;
    edits::preset(ui->Text8, dates::show(Clock::today()));
    // The result is ignored on purpose of the flow: a cage is optional, so a failed read of the
    // free ones does not end the window.
    guarded([&] { ui->Combo3->addItems(herd::freeCages(Camino())); });
    ui->Combo3->setCurrentIndex(-1);
}

C_Registro_Cerda::~C_Registro_Cerda() = default;

void C_Registro_Cerda::registrar()
{
    if (!leaveChecksPass())
        return;
    // The values fill SowInput by position. Nearly all are plain texts, so two swapped entries
    // would still compile and land in the wrong fields.
    herd::SowInput in{ui->Combo1->currentText(), ui->Combo2->currentText(), ui->Text8->text(), ui->Text4->text(),
                      ui->Combo3->currentText(), ui->Text1->text(),          ui->Text2->text(), ui->Text3->text(),
                      ui->Text5->text(),         ui->Text6->text(),          ui->Text7->toPlainText()};
    herd::Registered done;
    // The hourglass lives only inside the lambda, so it is gone before showRefusal puts up its
    // messages.
    const bool ran = guarded([&] {
        Hourglass busy;
        done = herd::registerSow(Camino(), in);
    });
    // The silent corrections stay in their boxes, whatever follows.
    ui->Text2->setText(in.previous);
    ui->Text3->setText(in.lastFarrowing);
    ui->Text5->setText(in.weight);
    if (!ran || showRefusal(done.refusal))
        return;
    tellBooked(done.booked);
    endWork();
}
