/*
 * Connects the feed form to the shared catalogue editor and handles two of its buttons: one
 * inserts a feed that is pending as new, the other stores the shown feed and ends the work.
 */
#include "edicion_alimentos.h"

#include "ui_edicion_alimentos.h"

using namespace supplies;

Edicion_Alimentos::Edicion_Alimentos(QWidget* parent)
    : LockingCatalogueWindow(feeds(), boxRange(0, 21), Match::Trimmed, parent),
      ui(std::make_unique<Ui::Edicion_Alimentos>())
{
    ui->setupUi(this);
    setUpEditor(QStringLiteral("Edición_Alimentos"));
    connect(ui->Command3, &QPushButton::clicked, this, &Edicion_Alimentos::actualizar);
    connect(ui->Command4, &QPushButton::clicked, this, &Edicion_Alimentos::salir);
    reset();
}

Edicion_Alimentos::~Edicion_Alimentos() = default;

void Edicion_Alimentos::actualizar()
{
    if (!binding_.pendingNew())
        return;
    insertNew();
}

void Edicion_Alimentos::salir()
{
    // A feed that could not be stored keeps the window open, so the edits are not lost.
    if (!storeShown())
        return;
    endWork();
}
