/*
 * Spreads one expense over the active lots, in equal shares or by head count. The lots and animals
 * are counted when the window is built and again on each Command1 click, so the totals on show are
 * renewed before spreadExpense() runs. A refused spread shows its message and leaves the window
 * open unless the outcome asks for it to close.
 */
#include "aplicargastos.h"

#include "ui_aplicargastos.h"

#include "handover.h"
#include "hourglass.h"
#include "numbers.h"

using namespace supplies;

AplicarGastos::AplicarGastos(QWidget* parent) : ExpenseWindow(parent), ui(std::make_unique<Ui::AplicarGastos>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("AplicarGastos"));
    // Exactly one way of spreading is ticked: a click on either switches.
    connect(ui->Check1, &QCheckBox::clicked, this, [this](bool on) { ui->Check2->setChecked(!on); });
    // clicked comes from the user's clicks and not from setChecked(), so the two handlers cannot
    // set each other off.
    connect(ui->Check2, &QCheckBox::clicked, this, [this](bool on) { ui->Check1->setChecked(!on); });
    connect(ui->Command1, &QPushButton::clicked, this, &AplicarGastos::aplicar);
    count();
}

AplicarGastos::~AplicarGastos() = default;

bool AplicarGastos::count()
{
    Hourglass busy;
    LotCount n;
    if (!guarded([&] { n = countActiveLots(Camino()); }))
        return false;
    ui->Label1->setText(num::withSign(n.lots));
    ui->Label3->setText(num::withSign(n.head));
    return true;
}

void AplicarGastos::aplicar()
{
    if (!leaveChecksPass())
        return;
    // A failed recount stops here, before anything is spread.
    if (!count())
        return;
    Outcome out;
    const Split split = ui->Check1->isChecked() ? Split::Equal : Split::ByHead;
    {
        Hourglass busy;
        if (!guarded([&] { out = spreadExpense(Camino(), expense(), split); }))
            return;
    }
    if (!out.ok()) {
        showRefusal(out);
        if (out.close)
            endWork();
        return;
    }
    tellBooked(out.booked);
    endWork();
}
