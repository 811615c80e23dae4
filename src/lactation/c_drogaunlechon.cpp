/*
 * Adds the choice of one piglet to the inherited drug window: sowPicked() refills Combo2 from the
 * sow in Combo1, and piglet() reports the row selected there.
 */
#include "c_drogaunlechon.h"

#include "ui_c_drogaUnLechon.h"

#include "handover.h"
#include "hourglass.h"
#include "nursing.h"

c_drogaUnLechon::c_drogaUnLechon(QWidget* parent) : PigletDrugWindow(parent), ui(std::make_unique<Ui::c_drogaUnLechon>())
{
    ui->setupUi(this);
    open(QStringLiteral("c_drogaUnLechon"));
}

c_drogaUnLechon::~c_drogaUnLechon() = default;

std::optional<QString> c_drogaUnLechon::piglet() const
{
    // No selection gives an empty string, not nullopt.
    return ui->Combo2->currentIndex() < 0 ? QString() : ui->Combo2->currentText();
}

void c_drogaUnLechon::sowPicked()
{
    // The piglet list only ever holds the piglets of the sow shown.
    ui->Combo2->clear();
    QStringList piglets;
    {
        Hourglass busy;
        if (!guarded([&] { piglets = lactation::pigletsOf(Camino(), ui->Combo1->currentText()); }))
            return;
    }
    ui->Combo2->addItems(piglets);
    // Qt selects the first row when an empty box is filled; -1 leaves the choice to the user.
    ui->Combo2->setCurrentIndex(-1);
}

void c_drogaUnLechon::lotCleared() { ui->Combo2->clear(); }
