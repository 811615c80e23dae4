/*
 * Builds the form, passes its name to the inherited open(), and answers lotCleared() by blanking
 * the text of Combo1.
 */
#include "c_drogalechones.h"

#include "ui_c_drogalechones.h"

c_drogalechones::c_drogalechones(QWidget* parent) : PigletDrugWindow(parent), ui(std::make_unique<Ui::c_drogalechones>())
{
    ui->setupUi(this);
    open(QStringLiteral("c_drogalechones"));
}

c_drogalechones::~c_drogalechones() = default;

void c_drogalechones::lotCleared() { ui->Combo1->setEditText(QString()); }
