/*
 * Offers the idle boars' codes in a box, checks each pick against the register and deletes the
 * boar the box names. The check in pick only informs: eliminar does not rely on it and judges by
 * its own result.
 */
#include "c_desactiva_verraco.h"

#include "ui_c_desactiva_verraco.h"

#include "handover.h"
#include "messages.h"
#include "removal.h"

namespace {
const QString kNotFound = QStringLiteral("Animal no encontrado");
}

C_desactiva_verraco::C_desactiva_verraco(QWidget* parent)
    : HerdForm(parent), ui(std::make_unique<Ui::C_desactiva_verraco>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_desactiva_verraco"), {});
    connect(ui->Combo1, &QComboBox::activated, this, &C_desactiva_verraco::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &C_desactiva_verraco::eliminar);
    connect(ui->Command2, &QPushButton::clicked, this, &C_desactiva_verraco::endWork);
}

C_desactiva_verraco::~C_desactiva_verraco() = default;

void C_desactiva_verraco::onActivate()
{
    ui->Combo1->clear();
    guarded([&] { ui->Combo1->addItems(herd::idleBoarCodes(Camino())); });
    // Filling an empty box selects its first item; -1 undoes that, so no boar stands chosen before
    // the user picks one.
    ui->Combo1->setCurrentIndex(-1);
}

void C_desactiva_verraco::pick()
{
    const QString code = ui->Combo1->currentText();
    if (code.trimmed().isEmpty())
        return;
    bool found = false;
    // A failed read also leaves found false, so guarded is tested first.
    if (guarded([&] { found = herd::isIdleBoar(Camino(), code); }) && !found)
        msg::info(kNotFound, QString(), this);
}

void C_desactiva_verraco::eliminar()
{
    // Only the boar the box names is deleted, and only when he may be.
    const auto removed = removeNamed(herd::removeBoar);
    // An empty result ends here without the message; a false one means not found.
    if (!removed)
        return;
    if (!*removed) {
        msg::info(kNotFound, QString(), this);
        return;
    }
    endWork();
}
