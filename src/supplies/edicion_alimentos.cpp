#include "edicion_alimentos.h"

#include "ui_edicion_alimentos.h"

#include "handover.h"

using namespace supplies;

namespace {
const QStringList kBoxes = boxRange(0, 21);
}

Edicion_Alimentos::Edicion_Alimentos(QWidget* parent)
    : CatalogueWindow(feeds(), parent), ui(std::make_unique<Ui::Edicion_Alimentos>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("Edición_Alimentos"), {QStringLiteral("txtFields")});
    connect(ui->Combo1, &QComboBox::activated, this, &Edicion_Alimentos::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &Edicion_Alimentos::nuevo);
    connect(ui->Command2, &QPushButton::clicked, this, &Edicion_Alimentos::borrar);
    connect(ui->Command3, &QPushButton::clicked, this, &Edicion_Alimentos::actualizar);
    connect(ui->Command4, &QPushButton::clicked, this, &Edicion_Alimentos::salir);
    reset();
}

Edicion_Alimentos::~Edicion_Alimentos() = default;

void Edicion_Alimentos::onActivate()
{
    storeShown();
    reset();
}

// No feed shown, the list read again, the buttons as on opening.
void Edicion_Alimentos::reset()
{
    setPending(false);
    refill();
    enableBoxes(kBoxes, false);
}

void Edicion_Alimentos::setPending(bool pending)
{
    ui->Command3->setEnabled(pending);
    ui->Command1->setEnabled(!pending);
    ui->Command2->setEnabled(!pending);
    ui->Command4->setEnabled(!pending);
    ui->Combo1->setEnabled(!pending);
}

void Edicion_Alimentos::pick(int index)
{
    if (ui->Combo1->itemText(index).isEmpty())
        return;
    if (!storeShown())
        return;
    showPicked(index, Match::Trimmed);
    if (binding_.shown())
        enableBoxes(kBoxes, true);
}

void Edicion_Alimentos::nuevo()
{
    if (!storeShown())
        return;
    long long code = 0;
    if (!guarded([&] { code = nextCode(Camino(), catalogue_.counter); }))
        return;
    setPending(true);
    enableBoxes(kBoxes, true);
    ui->Combo1->setCurrentIndex(-1);
    binding_.startNew(code);
}

void Edicion_Alimentos::actualizar()
{
    if (!binding_.pendingNew())
        return;
    if (!guarded([&] { binding_.insert(Camino()); }))
        return;
    reset();
}

void Edicion_Alimentos::borrar()
{
    if (binding_.shown() && !guarded([&] { binding_.remove(Camino()); }))
        return;
    refill();
    enableBoxes(kBoxes, false);
}

void Edicion_Alimentos::salir()
{
    if (!storeShown())
        return;
    endWork();
}
