/*
 * Registers an animal as a boar. The inherited steps fill the lot and animal lists, and registrar
 * gathers the boxes, passes them to herd::registerBoar and ends the window after telling what was
 * booked. A failure or a refusal keeps the window open with its contents.
 */
#include "c_registrar_verraco.h"

#include "ui_c_registrar_verraco.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"

C_Registrar_Verraco::C_Registrar_Verraco(QWidget* parent)
    : RegistrationForm(parent), ui(std::make_unique<Ui::C_Registrar_Verraco>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_Registrar_Verraco"), {});
    using R = EscogeFecha::Rule;
    addPicker(ui->Text8, QStringLiteral("regDatePicker"), int(R::B), QStringLiteral("Command3"), QStringLiteral("Frame3"),
              QStringLiteral("Calendar1"));
    addPicker(ui->Text1, QStringLiteral("bornDatePicker"), int(R::B), QStringLiteral("Command4"),
              QStringLiteral("Frame4"), QStringLiteral("Calendar2"));
    wireLotAndAnimal();
    connect(ui->Command2, &QPushButton::clicked, this, &C_Registrar_Verraco::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &C_Registrar_Verraco::endWork);

    // loadLots has already ended the window when it answers false, so the constructor only stops
    // here.
    if (!loadLots())
        return;
    edits::preset(ui->Text8, dates::show(Clock::today()));
}

C_Registrar_Verraco::~C_Registrar_Verraco() = default;

void C_Registrar_Verraco::registrar()
{
    if (!leaveChecksPass())
        return;
    // The code label is built again from the boxes.
    animalLeft();
    herd::BoarInput in{ui->Combo1->currentText(), ui->Combo2->currentText(), ui->Text8->text(),
                       ui->Text1->text(),         ui->Text3->text(),         ui->Text2->toPlainText()};
    herd::Registered done;
    const bool ran = guarded([&] {
        Hourglass busy;
        done = herd::registerBoar(Camino(), in);
    });
    // Written back before the outcome is looked at, so a correction registerBoar may have made to
    // the weight stays visible after a refusal too.
    ui->Text3->setText(in.weight);
    if (!ran || showRefusal(done.refusal))
        return;
    tellBooked(done.booked);
    endWork();
}
