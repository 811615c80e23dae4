/*
 * Corrects a sow's piglets in the scratch table lechonesall of "temp.mdb", leaving her own file
 * alone until the user confirms. onActivate() offers the sows, pick() copies the chosen litter and
 * binds the grid to the copy, and actualizar() commits the open cell, writes the rows back and
 * ends the form. file_ ties the scratch rows to the sow they came from and is empty whenever no
 * litter is shown.
 */
#include "c_modificalechones.h"

#include "ui_c_modificalechones.h"

#include "datadir.h"
#include "handover.h"
#include "hourglass.h"
#include "lactfeeding.h"
#include "messages.h"
#include "numbers.h"
#include "nursing.h"
#include "pigletrecords.h"
#include "sowlist.h"

#include <QHeaderView>

using namespace lactation;

namespace {

// A piglet's number is a whole number; weights and cost are numbers.
QString checkPigletCell(const QString& field, const QString& typed)
{
    // An empty answer accepts the cell; other text is the message that refuses it.
    if (field == QLatin1String("Numero"))
        return num::isWhole(typed) ? QString() : QStringLiteral("Valor invalido");
    if (field == QLatin1String("sexo"))
        return {};
    // The prefix test sends CostoAcumulado to the money rule; pesonacimiento and Pesoactual fall
    // to the kilos rule.
    const num::Kind kind =
        field.startsWith(QLatin1String("Costo"), Qt::CaseInsensitive) ? num::Kind::Money : num::Kind::Kilos;
    // A blank weight or cost is accepted, and only typed text has to read as a figure of its kind.
    return typed.trimmed().isEmpty() || num::figure(typed, kind) ? QString() : QStringLiteral("Valor invalido");
}

}  // namespace

c_modificaLechones::c_modificaLechones(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::c_modificaLechones>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("c_modificaLechones"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo1->setEditable(false);
    // Rows can be corrected here but not added.
    ui->DBGrid1->setAppendable(false);
    ui->DBGrid1->setHooks({.checkCell = &checkPigletCell});
    connect(ui->Combo1, &QComboBox::activated, this, &c_modificaLechones::pick);
    connect(ui->Command2, &QPushButton::clicked, this, &c_modificaLechones::actualizar);
    connect(ui->Command1, &QPushButton::clicked, this, &c_modificaLechones::endWork);
}

c_modificaLechones::~c_modificaLechones() = default;

void c_modificaLechones::onActivate()
{
    loadOrClose([&] {
        Hourglass busy;
        offerNursingSows(ui->Combo1, Camino(), QStringLiteral("No hay cerdas registradas"), this);
    });
}

void c_modificaLechones::pick()
{
    const QString code = ui->Combo1->currentText();
    if (code.trimmed().isEmpty())
        return;
    using K = BoundGrid::Kind;
    int count = 0;
    QString file;
    const bool ok = guarded([&] {
        Hourglass busy;
        file = sowFileOf(Camino(), code, Match::First);
        // This return leaves only the lambda, so the empty name is tested again after it.
        if (file.isEmpty())
            return;
        // The grid may still be showing the previous sow's rows from this same scratch table, so
        // it lets go before the table is refilled.
        ui->DBGrid1->unbind();
        count = copyPigletsToScratch(Camino(), file);
        ui->DBGrid1->bind(datadir::file(Camino(), QStringLiteral("temp.mdb")), QStringLiteral("lechonesall"),
                          {{QStringLiteral("Numero"), QStringLiteral("Número"), K::Text},
                           {QStringLiteral("pesonacimiento"), QStringLiteral("Peso Nacimiento"), K::Number, {}, false,
                            num::Kind::Kilos},
                           {QStringLiteral("Pesoactual"), QStringLiteral("Peso Actual"), K::Number, {}, false,
                            num::Kind::Kilos},
                           {QStringLiteral("CostoAcumulado"), QStringLiteral("Costo Acumulado"), K::Number, {}, false,
                            num::Kind::Money},
                           {QStringLiteral("sexo"), QStringLiteral("Sexo"), K::Text}});
    });
    // The copy may have failed halfway, with the grid already unbound, so everything is reset
    // together; the empty file_ then makes actualizar() do nothing.
    if (!ok || file.isEmpty()) {
        // No sow is chosen while her piglets cannot be shown.
        ui->DBGrid1->unbind();
        ui->Combo1->setCurrentIndex(-1);
        ui->Label3->clear();
        file_.clear();
        return;
    }
    // Set only once the grid holds this sow's rows, so that a write-back cannot put one litter
    // into another sow's file.
    file_ = file;
    ui->Label3->setText(QString::number(count));
    ui->DBGrid1->resizeColumnsToContents();
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void c_modificaLechones::actualizar()
{
    if (ui->Combo1->currentText().isEmpty() || file_.isEmpty())
        return;
    // A cell still being edited has to reach the scratch table first, or the write-back would miss
    // it.
    if (!ui->DBGrid1->commitPending())
        return;
    bool refused = false;
    {
        Hourglass busy;
        // The failure is caught here, not left to guarded(), so that the grid can take the focus
        // afterwards.
        try {
            writeBackPiglets(Camino(), file_);
        } catch (const Failure& f) {
            refused = true;
            msg::info(f.text(), QString(), this);
        }
    }
    // The window stays open with the scratch rows still bound, so the user can correct them and
    // try again.
    if (refused) {
        ui->DBGrid1->setFocus();
        return;
    }
    endWork();
}

// Leaving this way skips the write-back, so the corrections stay in the scratch table and the
// sow's file is not changed.
void c_modificaLechones::reject() { endWork(); }
