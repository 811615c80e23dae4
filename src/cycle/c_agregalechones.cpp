/*
 * Lets the user edit the piglets of a scratch table in a grid and reports the outcome to the
 * opener through Text7. Activation binds the grid to the table; either button unbinds it, sets the
 * answer and ends the window, in that order.
 */
#include "c_agregalechones.h"

#include "ui_c_agregalechones.h"

#include "numbers.h"

#include "datadir.h"
#include "farrowing.h"
#include "handover.h"
#include "messages.h"

#include <QApplication>
#include <QHeaderView>

c_agregalechones::c_agregalechones(QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::c_agregalechones>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_agregalechones"), {});
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No rows can be added: the user corrects the piglets already in the table.
    ui->DBGrid1->setAppendable(false);
    ui->DBGrid1->setMinimumSize(330, 260);
    connect(ui->Command1, &QPushButton::clicked, this, &c_agregalechones::agregar);
    connect(ui->Command2, &QPushButton::clicked, this, &c_agregalechones::cancelar);
}

c_agregalechones::~c_agregalechones() = default;

QPushButton* c_agregalechones::cancelButton() const { return ui->Command2; }

void c_agregalechones::onActivate()
{
    guarded([&] {
        using K = BoundGrid::Kind;
        ui->DBGrid1->bind(datadir::file(Camino(), QStringLiteral("temp.mdb")), QStringLiteral("lechones"),
                          {{QStringLiteral("numero"), QStringLiteral("Número"), K::Text},
                           {QStringLiteral("Peso"), QStringLiteral("Peso"), K::Number, {}, false, num::Kind::Kilos},
                           {QStringLiteral("sexo"), QStringLiteral("Sexo"), K::Text}});
    });
    ui->DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void c_agregalechones::agregar()
{
    // The check below is given only the data folder, not the grid, so a cell still being edited
    // has to be stored first; if that fails the window stays open.
    if (ui->DBGrid1->hasPending() && !ui->DBGrid1->commitPending())
        return;
    std::optional<QString> refusal;
    if (!guarded([&] { refusal = cycle::checkLitter(Camino()); }))
        return;
    // Returning with the grid still bound lets the user correct the litter and try again.
    if (refusal) {
        msg::info(*refusal, QString(), this);
        return;
    }
    ui->DBGrid1->unbind();
    Variables().Text7 = QStringLiteral("OK");
    endWork();
}

void c_agregalechones::cancelar()
{
    ui->DBGrid1->unbind();
    Variables().Text7 = QStringLiteral("CANCEL");
    endWork();
}
