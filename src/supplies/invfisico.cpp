#include "invfisico.h"

#include "ui_invfisico.h"

#include "handover.h"

using namespace supplies;

namespace {
const QStringList kBoxes = boxRange(1, 6);
}

InvFisico::InvFisico(QWidget* parent) : CatalogueWindow(tools(), parent), ui(std::make_unique<Ui::InvFisico>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("InvFisico"), {QStringLiteral("txtFields")});
    limitLength(ui->txtFields_4, 50);
    connect(ui->Combo1, &QComboBox::activated, this, &InvFisico::pick);
    connect(ui->Command2, &QPushButton::clicked, this, &InvFisico::borrar);
    connect(ui->Command1, &QPushButton::clicked, this, &InvFisico::nuevo);
    connect(ui->Command3, &QPushButton::clicked, this, &InvFisico::actualizar);
    connect(ui->Command4, &QPushButton::clicked, this, &InvFisico::salir);
    reset();
}

InvFisico::~InvFisico() = default;

void InvFisico::onActivate()
{
    storeShown();
    reset();
}

void InvFisico::reset()
{
    setPending(false);
    refill();
    enableBoxes(kBoxes, false);
}

void InvFisico::setPending(bool pending)
{
    ui->Command3->setEnabled(pending);
    ui->Command1->setEnabled(!pending);
    ui->Command2->setEnabled(!pending);
    ui->Command4->setEnabled(!pending);
    ui->Combo1->setEnabled(!pending);
}

void InvFisico::pick(int index)
{
    if (ui->Combo1->itemText(index).isEmpty())
        return;
    if (!storeShown())
        return;
    showPicked(index, Match::Exact);
    if (binding_.shown())
        enableBoxes(kBoxes, true);
}

void InvFisico::nuevo()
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

void InvFisico::actualizar()
{
    if (ui->txtFields_0->text().isEmpty() || !binding_.pendingNew())
        return;
    if (refused(checkTool(binding_.texts())))
        return;
    if (ui->txtFields_4->toPlainText().isEmpty())
        ui->txtFields_4->setPlainText(QStringLiteral(" "));
    if (!guarded([&] { binding_.insert(Camino()); }))
        return;
    reset();
}

void InvFisico::borrar()
{
    if (binding_.shown() && !guarded([&] { binding_.remove(Camino()); }))
        return;
    refill();
    enableBoxes(kBoxes, false);
}

void InvFisico::salir()
{
    // No entry shown: nothing to check or store.
    if (!binding_.shown()) {
        endWork();
        return;
    }
    if (refused(checkTool(binding_.texts())))
        return;
    if (!storeShown())
        return;
    endWork();
}
