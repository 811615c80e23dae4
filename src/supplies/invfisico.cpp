/*
 * Runs the tools catalogue window on top of LockingCatalogueWindow, which picks, begins and
 * deletes rows, while this class stores a new row and leaves the window.
 */
#include "invfisico.h"

#include "ui_invfisico.h"

using namespace supplies;

InvFisico::InvFisico(QWidget* parent)
    : LockingCatalogueWindow(tools(), boxRange(1, 6), Match::Exact, parent), ui(std::make_unique<Ui::InvFisico>())
{
    ui->setupUi(this);
    setUpEditor(QStringLiteral("InvFisico"));
    limitLength(ui->txtFields_4, 50);
    setCheck(checkTool);
    connect(ui->Command3, &QPushButton::clicked, this, &InvFisico::actualizar);
    connect(ui->Command4, &QPushButton::clicked, this, &InvFisico::salir);
    reset();
}

InvFisico::~InvFisico() = default;

void InvFisico::actualizar()
{
    if (ui->txtFields_0->text().isEmpty() || !binding_.pendingNew())
        return;
    if (refused(checkTool(binding_.texts())))
        return;
    // Done after the check and before insertNew(), which reads the boxes again, so an empty text
    // is stored as one blank.
    if (ui->txtFields_4->toPlainText().isEmpty())
        ui->txtFields_4->setPlainText(QStringLiteral(" "));
    insertNew();
}

void InvFisico::salir()
{
    // No entry shown, or one left as stored: nothing to check or store.
    if (!binding_.shown() || !binding_.edited()) {
        endWork();
        return;
    }
    // A refused or failed store keeps the window open with the edits still in the boxes.
    if (!storeShown())
        return;
    endWork();
}
