/*
 * Lets the user edit the farm's gestation cages and farrowing pens, one grid window for each
 * table. Both constructors set up their widgets, give the grid its defaults for a new row and then
 * bind it to the table. The shared base keeps a pointer to the bound grid, through which the two
 * buttons delete the current row or leave the window.
 */
#include "housinggrids.h"

#include "ui_c_editar_jaulas.h"
#include "ui_editajaulas.h"

#include "datadir.h"
#include "handover.h"

#include <QHeaderView>

namespace herd {

HousingGridForm::HousingGridForm(QWidget* parent) : HerdForm(parent) {}

void HousingGridForm::bindGrid(BoundGrid* grid, const QString& table, const QList<BoundGrid::Column>& columns)
{
    // Set before the load, so that deleting and leaving can ask the grid whether it is bound even
    // when the load fails.
    grid_ = grid;
    loadOrClose([&] { grid->bind(datadir::file(Camino(), QStringLiteral("actual.mdb")), table, columns); });
    // Room for a typed code or date in every column, and every caption whole.
    grid->horizontalHeader()->setMinimumSectionSize(80);
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
}

bool HousingGridForm::deleteCurrent()
{
    // An unbound grid, or a current row with a negative stored index, answers false before
    // anything is removed.
    if (!grid_->isBound() || grid_->currentStoredRow() < 0)
        return false;
    return grid_->removeCurrent();
}

// The work ends at once when the grid is not bound; otherwise the pending row must be stored
// first.
void HousingGridForm::salir()
{
    // A row the grid refuses stays on screen to be corrected or undone.
    if (grid_->isBound() && !grid_->commitPending())
        return;
    endWork();
}

}  // namespace herd

namespace {

using K = BoundGrid::Kind;

// The field name doubles as the caption. A caption with an accent is written out as a pair
// instead, as "Numero" and "Número" are below.
BoundGrid::Column column(const char* field, K kind = K::Text) { return {QString::fromLatin1(field), QString::fromLatin1(field), kind}; }

}  // namespace

EditaJaulas::EditaJaulas(QWidget* parent) : HousingGridForm(parent), ui(std::make_unique<Ui::EditaJaulas>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("EditaJaulas"), {});
    BoundGrid::Hooks hooks;
    // Registration offers a cage when `Activo` is not zero and `Ocupado` is zero, and an empty
    // field fails both tests, so a new row needs both values.
    hooks.newRow = [](BoundGrid::Row& row) {
        row[QStringLiteral("Activo")] = 1;
        row[QStringLiteral("Ocupado")] = 0;
    };
    ui->DBGrid1->setHooks(std::move(hooks));
    bindGrid(ui->DBGrid1, QStringLiteral("JaulasLac"),
             {column("Numero"), column("Activo", K::YesNo), column("Ocupado", K::YesNo), column("Cerda"),
              column("Lote"), column("Animal"), column("Fechaocupacion", K::Date), column("Modulo")});
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        if (deleteCurrent())
            grid_->setCurrentStoredRow(0);
    });
    connect(ui->Command2, &QPushButton::clicked, this, &EditaJaulas::salir);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the whole type
// to delete it.
EditaJaulas::~EditaJaulas() = default;

C_Editar_Jaulas::C_Editar_Jaulas(QWidget* parent) : HousingGridForm(parent), ui(std::make_unique<Ui::C_Editar_Jaulas>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_Editar_Jaulas"), {});
    BoundGrid::Hooks hooks;
    hooks.newRow = [](BoundGrid::Row& row) { row[QStringLiteral("Ocupado")] = 0; };
    ui->DBGrid1->setHooks(std::move(hooks));
    ui->DBGrid1->setTabKeyNavigation(false);
    bindGrid(ui->DBGrid1, QStringLiteral("Jaulas"),
             {{QStringLiteral("Numero"), QStringLiteral("Número")},
              {QStringLiteral("Modulo"), QStringLiteral("Módulo")},
              column("Nolechones", K::Number),
              column("Cerda"),
              column("Ocupado", K::YesNo),
              column("FechaOcupacion", K::Date),
              column("FechaEstimadalibre", K::Date)});
    connect(ui->Command1, &QPushButton::clicked, this, [this] { deleteCurrent(); });
    connect(ui->Command2, &QPushButton::clicked, this, &C_Editar_Jaulas::salir);
}

C_Editar_Jaulas::~C_Editar_Jaulas() = default;
