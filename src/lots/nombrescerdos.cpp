#include "nombrescerdos.h"

#include "ui_nombrescerdos.h"

#include "animales.h"
#include "clock.h"
#include "database.h"
#include "dates.h"
#include "format.h"
#include "handover.h"
#include "lot.h"
#include "messages.h"
#include "numeroanimal.h"

namespace {
const QString kWeightFormat = QStringLiteral("#,####0.##;($#,##0)");
const QString kMoneyFormat = QStringLiteral("$#,####0.##;($#,##0)");
const QString kRecalcular = QStringLiteral("Recalcular");
const QString kRecalcule = QStringLiteral("RECALCULE!");
}  // namespace

NombresCerdos::NombresCerdos(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::NombresCerdos>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("NombresCerdos"));
    BoundGrid* grid = ui->DBGrid1;
    grid->setRefusalMessage(animales::kNumeroEquivocado);

    BoundGrid::Hooks hooks;
    hooks.newRow = [](BoundGrid::Row& row) { row[QStringLiteral("FechaLlegada")] = dates::iso(Clock::today()); };
    // An animal's number is required and unique within the lot, blanks aside;
    // a breeding sow's or boar's number stays, as its deletion is refused.
    hooks.beforeStore = [this](db::Connection& c, BoundGrid::Row& row, qint64 rowid) -> QString {
        return animales::numeroRefusal(c, Camino(), lotCode_, row.value(QStringLiteral("Numero")), rowid);
    };
    // A new animal gets its first weighing: its arrival weight on its arrival day.
    hooks.afterStore = [](db::Connection& c, const BoundGrid::Row& row, qint64, bool added) {
        if (!added)
            return;
        c.write(QStringLiteral("INSERT INTO Pesos (Peso, Fecha, Numero) VALUES (?, ?, ?)"),
                {row.value(QStringLiteral("PesoInicial")), row.value(QStringLiteral("FechaLlegada")),
                row.value(QStringLiteral("Numero"))});
    };
    // A deleted animal takes its weighings and drugs with it.
    hooks.afterRemove = [](db::Connection& c, const BoundGrid::Row& row, qint64) {
        const QVariant numero = row.value(QStringLiteral("Numero"));
        c.write(QStringLiteral("DELETE FROM Pesos WHERE " NUMEROANIMAL_IGUAL("Numero")),
                {numero});
        c.write(QStringLiteral("DELETE FROM Drogas WHERE " NUMEROANIMAL_VALOR_IGUAL("Codigo")),
                {numero});
    };
    grid->setHooks(std::move(hooks));

    connect(grid, &BoundGrid::newRowStarted, this, [this] {
        showCount();
        ui->Command1->setText(kRecalcule);
    });
    connect(grid, &BoundGrid::cellEdited, this, [this] {
        showCount();
        ui->Command1->setText(kRecalcule);
    });
    connect(grid, &BoundGrid::scrolled, this, [this] {
        showCount();
        // Scrolling keeps the row the user is on.
        calculaTotales(false);
    });
    connect(grid, &BoundGrid::rowStored, this, [this] { showCount(); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCount(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        ui->DBGrid1->commitPending();
        calculaTotales();
    });
    connect(ui->Command2, &QPushButton::clicked, this, &NombresCerdos::borrar);
    connect(ui->Command3, &QPushButton::clicked, this, &NombresCerdos::salir);
}

NombresCerdos::~NombresCerdos()
{
    // The grid outlives this window's own part while the widgets are torn
    // down, and may still report (a scroll, a move); nothing may reach the
    // handlers above, which use the form.
    ui->DBGrid1->disconnect(this);
    ui->DBGrid1->selectionModel()->disconnect(this);
}

void NombresCerdos::onActivate()
{
    if (opened_)
        return;
    opened_ = true;
    const lots::Lot lot = lots::chosenLot();
    lotFile_ = lot.file;
    lotCode_ = lot.code;
    ui->Text4->setText(Variables().Text3);
    bool listed = false;
    if (!loadOrClose([&] { listed = files::exists(lotFile_) && animales::lotListed(Camino(), lotCode_); }))
        return;
    // Nothing is written for a lot that is not there.
    if (!listed) {
        msg::info(QStringLiteral("lote no encontrado"), QString(), this);
        endWork();
        return;
    }
    if (!loadOrClose([&] {
            // Each column takes what a numbered batch takes; an arrival may not
            // come before the lot's start.
            const auto lot = lots::findLot(Camino(), lotCode_);
            const QDate start = lot ? dates::parse(lot->start) : QDate();
            ui->DBGrid1->bind(
                lotFile_, QStringLiteral("Animales"),
                {{QStringLiteral("Numero"), QStringLiteral("Numero"), BoundGrid::Kind::Text, animales::numeroProblem},
                 {QStringLiteral("PesoInicial"), QStringLiteral("Peso Inicial"), BoundGrid::Kind::Number,
                  animales::pesoProblem},
                 {QStringLiteral("PrecioAnimal"), QStringLiteral("Costo Animal"), BoundGrid::Kind::Number,
                  animales::costoProblem},
                 {QStringLiteral("FechaLlegada"), QStringLiteral("Fecha de Llegada"), BoundGrid::Kind::Date,
                  [start](const QVariant& cell) { return animales::fechaProblem(cell, start); }}});
        }))
        return;
    ui->DBGrid1->setFocus();
    calculaTotales();
}

void NombresCerdos::showCount()
{
    ui->Text1->setText(QString::number(ui->DBGrid1->storedRows()));
}

void NombresCerdos::calculaTotales(bool moveToFirst)
{
    if (!ui->DBGrid1->isBound())
        return;
    animales::Totales t;
    try {
        t = animales::recalcula(Camino(), lotFile_, lotCode_);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        msg::info(QStringLiteral("Accion equivocada"), QString(), this);
        return;
    }
    const int n = t.count;
    showCount();
    ui->Text2->setText(fmt::format(t.weight, kWeightFormat));
    if (n < 1) {
        ui->Text5->clear();
        ui->Text6->clear();
        ui->Text7->clear();
    } else {
        ui->Text5->setText(fmt::format(t.weight / n, kWeightFormat));
    }
    ui->Text3->setText(fmt::format(t.cost, kMoneyFormat));
    if (n > 0)
        ui->Text6->setText(fmt::format(t.cost / n, kMoneyFormat));
    // Without any weight there is no cost per kilo; an earlier figure would mislead.
    if (t.weight != 0)
        ui->Text7->setText(fmt::format(t.cost / t.weight, kMoneyFormat));
    else
        ui->Text7->clear();
    if (n > 0 && moveToFirst && !ui->DBGrid1->hasPending())
        ui->DBGrid1->setCurrentStoredRow(0);
    ui->Command1->setText(kRecalcular);
}

void NombresCerdos::borrar()
{
    BoundGrid* grid = ui->DBGrid1;
    if (!grid->isBound())
        return;
    const int r = grid->currentStoredRow();
    if (r >= 0) {
        try {
            const QString why =
                animales::breedingRefusal(Camino(), lotCode_, grid->row(r).value(QStringLiteral("Numero")).toString());
            if (!why.isEmpty()) {
                msg::info(why, QString(), this);
                grid->setFocus();
                return;
            }
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            return;
        }
    }
    grid->removeCurrent();
    calculaTotales();
}

void NombresCerdos::salir()
{
    if (ui->DBGrid1->isBound()) {
        // Leaving always leaves: the row being edited is stored; one the lot
        // refuses has been reported and is dropped, never stored.
        if (!ui->DBGrid1->commitPending())
            ui->DBGrid1->discardPending();
        calculaTotales(false);
    }
    endWork();
}

void NombresCerdos::reject() { salir(); }
