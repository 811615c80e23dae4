/*
 * Lets the user pick a lot and one of its active animals, then shows that animal's summary.
 * Choosing a lot fills the animal list and sets lot_, which recalcular needs. A successful
 * computation hands the lot over, enables the weights button and replaces the inputs with labels.
 * Printing uses the window itself, with its look adjusted by printLook.
 */
#include "resumenanimal.h"

#include "ui_resumenanimal.h"

#include "animalsummary.h"
#include "numeroanimal.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "imprimeventana.h"
#include "messages.h"
#include "resumenpesos.h"

#include <QGroupBox>

ResumenAnimal::ResumenAnimal(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::ResumenAnimal>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // The labels that take the place of the selection and the estimate after a computation.
    ui->Label76->hide();
    ui->Label51->hide();
    ui->Label57->hide();
    // Stays off until recalcular has handed a lot over, because verPesos passes none itself.
    ui->Command3->setEnabled(false);
    connect(ui->Combo1, &QComboBox::activated, this, &ResumenAnimal::chooseLot);
    connect(ui->Command4, &QPushButton::clicked, this, &ResumenAnimal::recalcular);
    connect(ui->Command3, &QPushButton::clicked, this, &ResumenAnimal::verPesos);
    connect(ui->Command2, &QPushButton::clicked, this, &ResumenAnimal::imprimir);
    connect(ui->Command1, &QPushButton::clicked, this, &ResumenAnimal::endWork);

    // Empty after a successful load means that there are no lots, which is told apart from a load
    // that failed.
    std::optional<QStringList> codes;
    if (!loadOrClose([&] {
            Hourglass busy;
            codes = resumen::animalSummaryLots(Camino());
        }))
        return;
    if (!codes) {
        msg::info(QStringLiteral("No hay lotes registrados"), QString(), this);
        endWork();
        return;
    }
    ui->Combo1->addItems(*codes);
    // addItems selects the first entry of an empty list, so the selection is cleared to make the
    // user choose. Setting it from code does not emit activated, so chooseLot does not run.
    ui->Combo1->setCurrentIndex(-1);
}

ResumenAnimal::~ResumenAnimal() = default;

void ResumenAnimal::chooseLot(int index)
{
    // The old animals and lot go first, so that an early return cannot leave them paired with the
    // newly chosen lot.
    ui->Combo2->clear();
    lot_.reset();
    if (index < 0)
        return;
    QStringList animals;
    try {
        Hourglass busy;
        lot_ = resumen::activeLot(Camino(), ui->Combo1->itemText(index));
        if (lot_)
            animals = resumen::activeAnimals(lots::readableFile(*lot_));
    } catch (const Failure& f) {
        // The lot may have been found before reading its animals failed, so it is dropped again.
        lot_.reset();
        msg::error(f.text(), this);
        return;
    }
    if (animals.isEmpty()) {
        msg::info(QStringLiteral("Lo siento, No hay animales en el lote"), QString(), this);
        ui->Combo1->setFocus();
        return;
    }
    ui->Combo2->addItems(animals);
    ui->Combo2->setCurrentIndex(-1);
}

void ResumenAnimal::recalcular()
{
    const QString animal = ui->Combo2->currentText();
    if (animal.isEmpty() || !lot_) {
        msg::info(QStringLiteral("Por favor complete los datos requeridos"), QString(), this);
        return;
    }
    // Nothing in this class enables the button again, so the attempt counts even when it fails or
    // the animal is not found.
    ui->Command4->setEnabled(false);
    resumen::AnimalSummary s;
    try {
        Hourglass busy;
        s = resumen::animalSummary(Camino(), *lot_, animal, ui->Text1->text());
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    // Each box name must be the object name of a QLabel in the form, because the result of
    // findChild is used without a test. The boxes are filled before the found test, so they also
    // change for an animal that was not found.
    for (const auto& [box, text] : resumen::animalSummaryBoxes(s))
        findChild<QLabel*>(box)->setText(text);
    if (!s.found) {
        msg::info(QStringLiteral("El animal no se encontro."), QString(), this);
        return;
    }
    ui->List1->addItems(s.drugLines);
    // Done only for an animal that was found, and before the button that opens the weights is
    // enabled.
    resumen::handOverLot(*lot_);
    ui->Command3->setEnabled(true);

    // The selection is locked: labels show what was picked and the final weight used.
    ui->Label76->setText(ui->Combo1->currentText());
    ui->Label51->setText(numeroanimal::clave(animal));
    for (QWidget* box : std::initializer_list<QWidget*>{ui->Combo1, ui->Combo2, ui->Text1})
        box->hide();
    for (QWidget* label : std::initializer_list<QWidget*>{ui->Label76, ui->Label51, ui->Label57})
        label->show();
}

void ResumenAnimal::verPesos()
{
    ResumenPesos pesos(this);
    openModal(pesos);
}

PrintLook ResumenAnimal::printLook()
{
    PrintLook look;
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        look.noBorder << frame;
    for (QLabel* label : findChildren<QLabel*>())
        look.noBorder << label;
    look.white << this << look.noBorder << ui->List1 << ui->Combo1 << ui->Combo2 << ui->Text1;
    look.hidden = {ui->Command2, ui->Command4, ui->Command3};
    look.disabled = {ui->Command1};
    return look;
}

void ResumenAnimal::imprimir()
{
    // The window closes only when ImprimeVentana returns true. Otherwise it stays open with its
    // results.
    if (ImprimeVentana(this, printLook()))
        endWork();
}
