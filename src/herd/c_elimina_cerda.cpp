/*
 * Lists the sow codes at each activation and removes the sow the box names, leaving the window
 * once that is done.
 */
#include "c_elimina_cerda.h"

#include "ui_c_elimina_cerda.h"

#include "handover.h"
#include "removal.h"

C_Elimina_Cerda::C_Elimina_Cerda(QWidget* parent) : HerdForm(parent), ui(std::make_unique<Ui::C_Elimina_Cerda>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_Elimina_Cerda"), {});
    connect(ui->Command1, &QPushButton::clicked, this, &C_Elimina_Cerda::eliminar);
    connect(ui->Command2, &QPushButton::clicked, this, &C_Elimina_Cerda::endWork);
}

C_Elimina_Cerda::~C_Elimina_Cerda() = default;

void C_Elimina_Cerda::onActivate()
{
    ui->Combo1->clear();
    guarded([&] { ui->Combo1->addItems(herd::sowCodes(Camino())); });
}

void C_Elimina_Cerda::eliminar()
{
    // An empty result and a false one count alike: the window stays open for another try.
    if (removeNamed(herd::removeSow).value_or(false))
        endWork();
}
