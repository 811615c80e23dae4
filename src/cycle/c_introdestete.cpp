/*
 * Lets the user wean one sow's litter: a sow and a date are picked, the litter's cost up to that
 * date is shown, and the weaning is booked with the figures on display. Picking a sow, clicking a
 * day or leaving the date box leads to costo(), which fills the labels; registrar() later reads
 * its figures back from those labels, so the costing has to come first. Two check boxes choose
 * between a new lot and an existing one and keep each other opposite. Once booked, the lot is
 * handed through Variables() to its editor, and the window ends.
 */
#include "c_introdestete.h"

#include "ui_c_introdestete.h"

#include "dates.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "littercost.h"
#include "lot.h"
#include "messages.h"
#include "numbers.h"
#include "weaning.h"
#include "windows.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

c_introdestete::c_introdestete(QWidget* parent) : HerdForm(parent), ui(std::make_unique<Ui::c_introdestete>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_introdestete"), {});
    EscogeFecha* picker = addPicker(ui->Text1, QStringLiteral("datePicker"), int(EscogeFecha::Rule::B),
                                    QStringLiteral("Command2"), QStringLiteral("Frame3"), QStringLiteral("Calendar1"));
    // The pick writes the box first; the litter is costed afterwards.
    connect(picker->calendar(), &QCalendarWidget::clicked, this, &c_introdestete::costo, Qt::QueuedConnection);
    ui->hiddenFields->hide();
    ui->Label18->hide();
    ui->Combo3->hide();

    connect(ui->Combo1, &QComboBox::activated, this, &c_introdestete::costo);
    // The litter is costed to the date left in the box.
    checkOnLeave(ui->Text1, [this] { costo(); }, picker);
    // Each box's handler sets the other box. The chain stops by itself because toggled is emitted
    // only on a real change of state.
    connect(ui->Check1, &QCheckBox::toggled, this, &c_introdestete::newLot);
    connect(ui->Check2, &QCheckBox::toggled, this, &c_introdestete::existingLot);
    connect(ui->Command1, &QPushButton::clicked, this, &c_introdestete::endWork);
    connect(ui->Command3, &QPushButton::clicked, this, &c_introdestete::registrar);
}

c_introdestete::~c_introdestete() = default;

void c_introdestete::onActivate()
{
    // Reloading during registrar() would empty the date and both combos while a weaning is being
    // posted.
    if (registering_ || ended())
        return;
    ui->Text1->clear();
    cycle::WeaningLists lists;
    if (!guarded([&] { lists = cycle::weaningLists(Camino()); })) {
        endWork();
        return;
    }
    ui->Combo1->clear();
    ui->Combo2->clear();
    ui->Combo1->addItems(lists.sows);
    ui->Combo2->addItems(lists.cages);
    // Filling an empty combo selects its first entry; -1 undoes that, so no sow or cage is taken
    // unless the user picks it.
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo2->setCurrentIndex(-1);
}

void c_introdestete::costo()
{
    if (ui->Combo1->currentText().isEmpty())
        return;
    Hourglass busy;
    std::optional<cycle::LitterCost> c;
    // The date goes in as the box holds it, empty included; an empty box is filled further down
    // from corte.
    if (!guarded([&] { c = cycle::CostoLechigada(Camino(), ui->Combo1->currentText(), ui->Text1->text()); })) {
        forgetSow();
        return;
    }
    if (!c)
        return;
    ui->Label13->setText(c->archivo);
    ui->Label14->setText(c->lote);
    ui->Label15->setText(c->animal);
    ui->Label20->setText(c->ciclo);
    ui->Label21->setText(c->verraco.value_or(QString()));
    ui->Label3->setText(c->jaula);
    ui->Label5->setText(c->noLechones);
    ui->Label16->setText(dates::showText(c->inicioLactancia));
    if (ui->Text1->text().isEmpty())
        ui->Text1->setText(c->corte);
    // registrar() reads this label and Label17 back through num::leading(), so both texts must
    // stay readable as numbers.
    ui->Label19->setText(num::withSign(c->weight));
    ui->Label17->setText(num::text(c->total));
    ui->Label9->setText(ui->Label17->text());
    ui->Label10->setText(num::text(c->perPiglet));
}

// A sow whose litter could not be costed leaves nothing behind: no figure of
// an earlier sow can be posted for her, and "Registrar" asks for a sow.
void c_introdestete::forgetSow()
{
    for (QLabel* l : {ui->Label3, ui->Label5, ui->Label9, ui->Label10, ui->Label13, ui->Label14, ui->Label15,
                      ui->Label16, ui->Label17, ui->Label19, ui->Label20, ui->Label21})
        l->clear();
    ui->Combo1->setCurrentIndex(-1);
}

// Unchecking Check1 is turned into checking Check2, so one of the two choices stays on. Checking
// it empties and hides the lot list, so registrar() passes no lot code along with newLot.
void c_introdestete::newLot(bool on)
{
    if (!on) {
        ui->Check2->setChecked(true);
        return;
    }
    ui->Check2->setChecked(false);
    ui->Label18->hide();
    ui->Combo3->clear();
    ui->Combo3->hide();
}

void c_introdestete::existingLot(bool on)
{
    if (!on) {
        ui->Check1->setChecked(true);
        return;
    }
    ui->Check1->setChecked(false);
    ui->Label18->show();
    ui->Combo3->show();
    ui->Combo3->clear();
    QList<lots::Lot> active;
    // If the lots cannot be read the list stays empty, and registrar() then refuses to post for
    // want of a target lot.
    if (!guarded([&] { active = lots::activeLots(Camino()); }))
        return;
    for (const lots::Lot& l : active)
        ui->Combo3->addItem(l.code);
    ui->Combo3->setCurrentIndex(-1);
}

void c_introdestete::registrar()
{
    // The figures posted are those of the date in the box.
    if (!leaveChecksPass())
        return;
    if (ui->Combo1->currentText().isEmpty()) {
        msg::info(QStringLiteral("Escoja la cerda primero"), QString(), this);
        return;
    }
    if (!dates::isDate(ui->Text1->text())) {
        msg::info(QStringLiteral("Entre una fecha valida"), QString(), this);
        return;
    }
    // A missing cage is accepted after an Ok, and in.cage is then posted empty.
    if (ui->Combo2->currentText().isEmpty() &&
        msg::box(QStringLiteral("No escogió jaula para la cerda.\nContinuar o cancelar ?"), msg::Buttons::OkCancel,
                 msg::Icon::None, QString(), this) != msg::Answer::Ok)
        return;

    // Only an existing lot has to be named here; the code of the piglets' lot comes back from the
    // weaning in w.code.
    if (ui->Check2->isChecked() && ui->Combo3->currentText().isEmpty()) {
        msg::info(QStringLiteral("Por favor escoja el lote destino"), QString(), this);
        ui->Combo3->setFocus();
        return;
    }

    cycle::WeaningInput in;
    in.sow = ui->Combo1->currentText();
    in.date = ui->Text1->text();
    in.cage = ui->Combo2->currentText();
    in.newLot = ui->Check1->isChecked();
    in.lot = ui->Combo3->currentText();
    in.nursing = ui->Label5->text();
    in.total = num::leading(ui->Label17->text());
    in.weight = num::leading(ui->Label19->text());
    in.cycle = ui->Label20->text();
    in.sire = ui->Label21->text();

    registering_ = true;
    // Clears the flag on every way out, the early return of a failed weaning included, so that
    // onActivate() can reload again.
    const auto done = qScopeGuard([this] { registering_ = false; });
    // Joining an existing lot, the window cannot be left or posted again
    // until the weaning is over; a weaning that fails gives both back.
    const bool lockButtons = !in.newLot;
    const auto setButtons = [this](bool on) {
        ui->Command3->setEnabled(on);
        ui->Command1->setEnabled(on);
    };
    if (lockButtons)
        setButtons(false);
    // Held in an optional so that it can be ended before the user has to answer tellBooked() or
    // work in the editor.
    std::optional<Hourglass> busy(std::in_place);
    cycle::Weaned w;
    // The callback lets the weaning ask the user for a text in mid-run, with this window as the
    // parent.
    if (!guarded([&] {
            w = cycle::RegistraDestete(Camino(), in, [this](const QString& prompt, const QString& title) {
                return msg::input(prompt, title, QString(), this);
            });
        })) {
        if (lockButtons)
            setButtons(true);
        return;
    }
    busy.reset();
    tellBooked(w.booked);

    // The lot goes to its editor as the weaning names it: the code without
    // blanks, the head count and the weaning date as posted.
    HandOver& v = Variables();
    v.Text1 = w.lotFile;
    v.Text3 = w.code;
    v.Text4 = w.head;
    v.Text5 = w.date;
    // The weaning is booked by now, so an editor that cannot be created is skipped and the window
    // still ends.
    std::unique_ptr<Form> editor(windows::create(QStringLiteral("ModificaLote"), this));
    if (editor) {
        // findChild() gives null if the editor has no such button, hence the test.
        if (auto* cancel = editor->findChild<QPushButton*>(QStringLiteral("Command2")))
            cancel->setEnabled(false);
        openModal(*editor);
    }
    endWork();
}
