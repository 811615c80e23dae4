#include "drogaxanimal.h"

#include "ui_drogaxanimal.h"

#include "handover.h"
#include "hourglass.h"
#include "messages.h"

using namespace supplies;

DrogaxAnimal::DrogaxAnimal(QWidget* parent) : DrugWindow(parent), ui(std::make_unique<Ui::DrogaxAnimal>())
{
    ui->setupUi(this);
    open(QStringLiteral("DrogaxAnimal"), false);
}

DrogaxAnimal::~DrogaxAnimal() = default;

std::optional<QString> DrogaxAnimal::animal() const
{
    return ui->Combo2->currentIndex() < 0 ? QString() : ui->Combo2->currentText();
}

void DrogaxAnimal::lotPicked()
{
    AnimalList list;
    {
        Hourglass busy;
        const QString lot = ui->Combo1->currentIndex() < 0 ? QString() : ui->Combo1->currentText();
        if (!guarded([&] { list = animalsOf(Camino(), lot); }))
            return;
    }
    // The list never keeps the animals of a lot chosen before: a row is
    // written only for an animal of the lot shown.
    ui->Combo2->clear();
    if (!list.message.isEmpty()) {
        msg::info(list.message, QString(), this);
        if (list.clearLot)
            ui->Combo1->setCurrentIndex(-1);
        ui->Combo1->setFocus();
        return;
    }
    ui->Combo2->addItems(list.animals);
    ui->Combo2->setCurrentIndex(-1);
}

void DrogaxAnimal::lotCleared() { ui->Combo2->clear(); }
