/*
 * Binds a grid straight to the Drogalechones table in one nursing sow's own file, so corrections
 * go to her rows with no scratch copy between. A successful pick() sets file_, shows the grid and
 * locks the sow box; from then on showTotal() reads its figure from file_. Deleting and leaving
 * both depend on whether the grid is bound, since the window may be left before a sow is picked.
 */
#include "c_modificadrogalechones.h"

#include "ui_c_modificadrogalechones.h"

#include "drugrecords.h"
#include "expenses.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "nursing.h"
#include "sowlist.h"

#include <QFileInfo>
#include <QHeaderView>

c_modificadrogalechones::c_modificadrogalechones(QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::c_modificadrogalechones>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("c_modificadrogalechones"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Combo1, &QComboBox::activated, this, &c_modificadrogalechones::pick);
    connect(ui->Command2, &QPushButton::clicked, this, &c_modificadrogalechones::borrar);
    connect(ui->Command1, &QPushButton::clicked, this, &c_modificadrogalechones::salir);
    ui->DBGrid1->hide();
    loadOrClose([&] {
        Hourglass busy;
        // A false answer means there is no sow to work on, so the form ends instead of staying
        // open with an empty box.
        if (!lactation::offerNursingSows(ui->Combo1, Camino(), QStringLiteral("No hay cerdas en lactancia"), this))
            endWork();
    });
}

c_modificadrogalechones::~c_modificadrogalechones() = default;

void c_modificadrogalechones::pick()
{
    const QString code = ui->Combo1->currentText();
    std::optional<lactation::SowShown> sow;
    // A blank code, a failed read or a sow not found leaves the window as it was, ready for
    // another pick.
    if (code.trimmed().isEmpty() || !guarded([&] { sow = lactation::sowShown(Camino(), code); }) || !sow)
        return;
    using K = BoundGrid::Kind;
    // The bind comes before any label or field changes: if it fails, the sow box is still enabled
    // and file_ still empty.
    if (!guarded([&] {
            ui->DBGrid1->bind(sow->file, QStringLiteral("Drogalechones"),
                              {{QStringLiteral("Codigo"), QStringLiteral("Codigo"), K::Text},
                               {QStringLiteral("Nombre"), QStringLiteral("Nombre"), K::Text},
                               {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), K::Number},
                               {QStringLiteral("costo"), QStringLiteral("Costo"), K::Number},
                               {QStringLiteral("Fecha"), QStringLiteral("Fecha"), K::Date},
                               {QStringLiteral("Motivo"), QStringLiteral("Motivo"), K::Text}});
        }))
        return;
    file_ = sow->file;
    ui->Label4->setText(QFileInfo(sow->file).fileName());
    ui->Label5->setText(sow->farrowed);
    ui->Label6->setText(sow->piglets);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui->DBGrid1->show();
    // The window serves this sow only from now on.
    ui->Combo1->setEnabled(false);
    showTotal();
}

void c_modificadrogalechones::showTotal()
{
    Hourglass busy;
    // The total is read from the file again, not adjusted by the deleted row's cost; if the read
    // fails the label keeps its earlier text.
    guarded([&] { ui->Label8->setText(supplies::totalText(lactation::drugRecordsTotal(file_))); });
}

void c_modificadrogalechones::borrar()
{
    BoundGrid* g = ui->DBGrid1;
    // The position is taken before the removal because it is needed afterwards to place the
    // cursor; -1 stands for an unbound grid.
    const int row = g->isBound() ? g->currentStoredRow() : -1;
    if (row < 0 || !g->removeCurrent())
        return;
    // The next row becomes current, or the previous one when the last went.
    if (g->storedRows() > 0)
        g->setCurrentStoredRow(qMin(row, g->storedRows() - 1));
    showTotal();
}

void c_modificadrogalechones::salir()
{
    // An edit the grid cannot commit keeps the window open, so it is not lost on leaving.
    if (ui->DBGrid1->isBound() && !ui->DBGrid1->commitPending())
        return;
    endWork();
}

// Escape takes the same way out as the button, so a pending edit is committed there too.
void c_modificadrogalechones::reject() { salir(); }
