/*
 * Binds a grid to the file of the lot picked and edits its `Pesos` rows there. Activation fills
 * the list, a pick binds the grid, and typed cells go through the check hooked in by the
 * constructor. Changing lot and leaving both commit the pending row first, and a refused row stops
 * either of them.
 */
#include "editapesos.h"

#include "ui_editapesos.h"

#include "failure.h"
#include "handover.h"
#include "messages.h"

#include <QHeaderView>

EditaPesos::EditaPesos(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::EditaPesos>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("EditaPesos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo1->setEditable(false);

    BoundGrid::Hooks hooks;
    hooks.checkCell = [](const QString& field, const QString& typed) { return pesos::checkCelda(field, typed); };
    ui->DBGrid1->setHooks(std::move(hooks));

    // QComboBox emits `activated` for the user's own choice only, so filling the list and setting
    // index -1 in fillLots do not call pick.
    connect(ui->Combo1, &QComboBox::activated, this, &EditaPesos::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &EditaPesos::borrar);
    connect(ui->Command2, &QPushButton::clicked, this, &EditaPesos::salir);
}

EditaPesos::~EditaPesos() = default;

void EditaPesos::onActivate() { fillLots(); }

void EditaPesos::fillLots()
{
    ui->Combo1->clear();
    loadOrClose([&] {
        lots_ = pesos::activeLots(Camino());
        if (lots_.isEmpty()) {
            msg::info(QStringLiteral("No hay lotes activos"), QString(), this);
            endWork();
            return;
        }
        for (const auto& lot : lots_)
            ui->Combo1->addItem(lot.code);
        ui->Combo1->setCurrentIndex(-1);  // the grid stays empty until a lot is picked
    });
}

void EditaPesos::pick(int index)
{
    // The list was filled from lots_ in the same order, so the index of one serves the other.
    if (index < 0 || index >= lots_.size())
        return;
    BoundGrid* grid = ui->DBGrid1;
    if (grid->isBound() && !grid->commitPending())
        return;  // a refused row stays on screen to be corrected
    try {
        grid->bind(lots_[index].file, QStringLiteral("Pesos"),
                   {{QStringLiteral("Fecha"), QStringLiteral("Fecha"), BoundGrid::Kind::Date},
                    {QStringLiteral("Numero"), QStringLiteral("Numero"), BoundGrid::Kind::Text},
                    {QStringLiteral("Peso"), QStringLiteral("Peso"), BoundGrid::Kind::Number, {}, false, num::Kind::Kilos}});
        grid->horizontalHeader()->setStretchLastSection(true);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

void EditaPesos::borrar()
{
    BoundGrid* grid = ui->DBGrid1;
    if (!grid->isBound() || grid->currentStoredRow() < 0)
        return;
    if (!grid->removeCurrent())
        return;
    // The first stored row becomes current, wherever the deleted one stood.
    grid->setCurrentStoredRow(0);
}

void EditaPesos::salir()
{
    if (ui->DBGrid1->isBound() && !ui->DBGrid1->commitPending())
        return;
    endWork();
}

// Rejecting the dialog takes the same way out as Command2, so a pending row is committed first
// here too.
void EditaPesos::reject() { salir(); }
