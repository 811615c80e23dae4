#include "intropesos.h"

#include "ui_intropesos.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "messages.h"
#include "numbers.h"
#include "pesaje.h"

#include <QHeaderView>

IntroPesos::IntroPesos(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::IntroPesos>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("IntroPesos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    picker_ = new EscogeFecha(ui->Text1, EscogeFecha::Rule::B, this);
    picker_->setObjectName(QStringLiteral("Command3"));
    picker_->setToolTip(QStringLiteral("Entre fecha del pesaje"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
    ui->dateLayout->addWidget(picker_);
    // The date is checked when the box loses the focus to another control.
    checkOnLeave(ui->Text1, [this] { checkDate(); }, picker_);

    // The animals come from the lot: rows are neither added nor deleted here.
    ui->DBGrid1->setAppendable(false);
    ui->DBGrid1->setRefusalMessage(QStringLiteral("Peso invalido"));

    connect(ui->Command1, &QPushButton::clicked, this, &IntroPesos::actualizar);
    connect(ui->Command2, &QPushButton::clicked, this, &IntroPesos::endWork);

    lot_ = lots::chosenLot();
    ui->Label3->setText(Variables().Text3);
    loadOrClose([&] {
        if (pesos::preparaPesaje(Camino(), lot_.file) == 0) {
            msg::info(QStringLiteral("Este lote no contiene animales"), QString(), this);
            endWork();
            return;
        }
        ui->DBGrid1->bind(pesos::scratchFile(Camino()), QStringLiteral("PesosTemp"),
                          // The animal is the row's identity: its weight is what is typed.
                          {{QStringLiteral("Numero"), QStringLiteral("Numero"), BoundGrid::Kind::Text, {}, true},
                           {QStringLiteral("Peso"), QStringLiteral("Peso"), BoundGrid::Kind::Number, {}, false, num::Kind::Kilos}});
        ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    });
}

IntroPesos::~IntroPesos() = default;

void IntroPesos::onActivate()
{
    edits::preset(ui->Text1, dates::show(Clock::today()));
    if (!ui->DBGrid1->isBound())
        return;
    // The weight of the first animal is the first cell to type in.
    ui->DBGrid1->setCurrentIndex(ui->DBGrid1->model()->index(0, 1));
    ui->DBGrid1->setFocus();
}

void IntroPesos::checkDate()
{
    if (ended())
        return;
    const pesos::DateCheck check = pesos::checkFecha(ui->Text1->text(), lot_.start);
    if (check.message.isEmpty())
        return;
    msg::info(check.message, QString(), this);
    if (check.replace)
        ui->Text1->setText(check.replacement);
    ui->Text1->setFocus();
}

void IntroPesos::actualizar()
{
    if (!leaveChecksPass())
        return;
    const QDate day = dates::parse(ui->Text1->text());
    if (!day.isValid()) {
        msg::info(pesos::kNoDay, QString(), this);
        ui->Text1->setFocus();
        return;
    }
    if (!ui->DBGrid1->isBound() || !ui->DBGrid1->commitPending())
        return;  // a weight that is not a number was refused, as typed
    pesos::Pesaje posted;
    try {
        Hourglass busy;
        posted = pesos::postPesaje(Camino(), lot_, day);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        // A day before the lot began: the box takes the start, as on leaving it.
        const pesos::DateCheck check = pesos::checkFecha(ui->Text1->text(), lot_.start);
        if (check.replace) {
            ui->Text1->setText(check.replacement);
            ui->Text1->setFocus();
        }
        return;
    }
    if (!posted.refusal.isEmpty()) {
        msg::info(posted.refusal, QString(), this);
        ui->DBGrid1->setFocus();
        return;
    }
    ui->DBGrid1->unbind();
    endWork();
}

void IntroPesos::reject() { endWork(); }

bool IntroPesos::holdsUnposted() const
{
    const BoundGrid* grid = ui->DBGrid1;
    if (!grid->isBound())
        return false;
    if (grid->hasPending())
        return true;
    for (int r = 0; r < grid->storedRows(); ++r)
        if (num::of(grid->row(r).value(QStringLiteral("Peso"))) != 0)
            return true;
    return false;
}
