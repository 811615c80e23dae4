/*
 * Takes the death of a lot animal from choice to record. Activation empties the lists and loads
 * lots_; chooseLot sets lot_ and lists its animals; picking an animal, clicking a calendar day or
 * leaving the date box then costs the death through CostoMuerte. registrar checks the input,
 * records the death and closes the window on success. lot_ ties the steps together: without it no
 * cost is worked out.
 */
#include "registromuerteanimal.h"

#include "ui_registromuerteanimal.h"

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

#include <QCalendarWidget>

registroMuerteAnimal::registroMuerteAnimal(QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::registroMuerteAnimal>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("registroMuerteAnimal"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Not seen, yet still written: chooseLot and showCost go on setting their texts.
    for (QLabel* hidden : {ui->Label13, ui->Label15, ui->Label5, ui->Label18})
        hidden->hide();

    picker_ = new EscogeFecha(ui->Text1, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command2"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
    ui->dateLayout->addWidget(picker_);
    // Runs after the picker has written the day into the box.
    connect(picker_->calendar(), &QCalendarWidget::clicked, this, &registroMuerteAnimal::CostoMuerte);
    // A date left in the box is checked and costed.
    checkOnLeave(ui->Text1, [this] { checkDate(); }, picker_);

    // activated comes only from the user's choice, so filling the lists or setting their index in
    // code starts neither slot.
    connect(ui->Combo1, &QComboBox::activated, this, &registroMuerteAnimal::chooseLot);
    connect(ui->Combo2, &QComboBox::activated, this, &registroMuerteAnimal::CostoMuerte);
    connect(ui->Command3, &QPushButton::clicked, this, &registroMuerteAnimal::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &registroMuerteAnimal::endWork);
}

registroMuerteAnimal::~registroMuerteAnimal() = default;

void registroMuerteAnimal::onActivate()
{
    edits::preset(ui->Text1, dates::show(Clock::today()));
    ui->Combo1->clear();
    // Emptied together with Combo1: chooseLot uses the index in the box as the index in lots_.
    lots_.clear();
    lot_.reset();
    loadOrClose([&] {
        lots_ = muertes::lotesConAnimales(Camino());
        for (const lots::Lot& lot : lots_)
            ui->Combo1->addItem(lot.code);
        // The first item added to an empty box becomes the current one; -1 takes that back, so the
        // user has to choose.
        ui->Combo1->setCurrentIndex(-1);
    });
    ui->Combo2->clear();
    ui->Combo2->setEnabled(false);
}

void registroMuerteAnimal::chooseLot(int index)
{
    if (index < 0 || index >= lots_.size())
        return;
    for (QLabel* l : {ui->Label10, ui->Label11, ui->Label12, ui->Label17})
        l->clear();
    lot_ = lots_[index];
    ui->Label15->setText(num::text(lot_->head));
    ui->Label13->setText(lot_->file);
    ui->Label10->setText(dates::showText(lot_->start));

    // The box keeps the lot's start when it held that day or an earlier one,
    // otherwise it goes to today.
    const QDate start = dates::of(lot_->start);
    QDate box = dates::parse(ui->Text1->text());
    // With a start on day 10, a box on day 5 moves to day 10 and stays there, a box on day 15 goes
    // to today, and a box on day 10 is kept. If either date is invalid the box is left alone.
    if (start.isValid() && box.isValid()) {
        if (start > box) {
            ui->Text1->setText(dates::show(start));
            box = start;
        }
        if (start < box)
            edits::preset(ui->Text1, dates::show(Clock::today()));
    }

    ui->Combo2->clear();
    ui->Combo2->setEnabled(true);
    try {
        ui->Combo2->addItems(muertes::numerosDelLote(lot_->file));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
    ui->Combo2->setCurrentIndex(-1);
}

void registroMuerteAnimal::CostoMuerte()
{
    const QString numero = ui->Combo2->currentText();
    // Also reached when the date box is left before a lot or an animal is picked, so it ends
    // without a message.
    if (!lot_ || numero.isEmpty()) {
        ui->Label18->setText(QStringLiteral("0"));
        return;
    }
    muertes::CostoMuerte cost;
    try {
        Hourglass busy;
        cost = muertes::costoMuerte(Camino(), *lot_, numero, dates::parse(ui->Text1->text()));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    // Shown before the message, as the days are set even for an animal that was not found.
    showCost(cost);
    if (!cost.found)
        msg::info(QStringLiteral("El animal no se encontro."), QString(), this);
}

void registroMuerteAnimal::showCost(const muertes::CostoMuerte& cost)
{
    ui->Label17->setText(num::withSign(cost.days));
    if (!cost.found)
        return;
    ui->Label5->setText(cost.initialWeight.toString());
    ui->Label11->setText(num::withSign(cost.weight));
    ui->Label12->setText(muertes::costoTexto(cost.total()));
    ui->Label18->setText(num::withSign(cost.chargeBack()));
}

void registroMuerteAnimal::checkDate()
{
    if (ended())
        return;
    if (dates::isDate(ui->Text1->text())) {
        CostoMuerte();
        return;
    }
    msg::info(QStringLiteral("Fecha Invalida"), QString(), this);
    ui->Text1->setFocus();
}

void registroMuerteAnimal::registrar()
{
    if (!leaveChecksPass())
        return;
    const QString numero = ui->Combo2->currentText();
    // lot_ is read only when it holds a lot. An empty message has to mean that a lot is chosen,
    // since *lot_ is used below without another test.
    const muertes::Check check =
        muertes::checkRegistro(lot_.has_value(), numero, ui->Text1->text(), lot_ ? lot_->start : QString());
    if (!check.message.isEmpty()) {
        msg::info(check.message, QString(), this);
        if (!check.replacement.isEmpty())
            ui->Text1->setText(check.replacement);
        if (QWidget* w = findChild<QWidget*>(check.focus))
            w->setFocus();
        return;
    }
    muertes::Registro r;
    try {
        Hourglass busy;
        r = muertes::registraMuerte(Camino(), {*lot_, numero, dates::parse(ui->Text1->text()), ui->Text2->toPlainText()});
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    showCost(r.cost);
    // A refusal keeps the window open with the cost on view; only a registration without one
    // closes it.
    if (!r.refusal.isEmpty()) {
        msg::info(r.refusal, QString(), this);
        return;
    }
    endWork();
}

void registroMuerteAnimal::reject() { endWork(); }
