/*
 * Connects one button to a guarded reset of the lot registry, the other to endWork.
 */
#include "borrar.h"

#include "ui_borrar.h"

#include "archivarlote.h"
#include "handover.h"

Borrar::Borrar(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Borrar>())
{
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The window stays open after the reset.
    connect(ui->Command2, &QPushButton::clicked, this, [this] { guarded([] { lots::resetLotRegistry(Camino()); }); });
    connect(ui->Command1, &QPushButton::clicked, this, &Borrar::endWork);
}

// Defined here because unique_ptr needs the complete Ui::Borrar type to delete it.
Borrar::~Borrar() = default;
