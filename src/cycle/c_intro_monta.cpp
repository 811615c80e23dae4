/*
 * Takes the entry of one mating: a sow, a boar or an insemination product, and a date. The two
 * options decide what Combo2 lists and what its three labels mean, and changing an option runs
 * listSires through the toggled signal, also when the code changes it. The labels are more than
 * display, since registrar reads the sow's cycle and birth date and the sire's three values back
 * from them. After a successful registration limpiaVentana brings the window back to its starting
 * state.
 */
#include "c_intro_monta.h"

#include "ui_c_intro_monta.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "mating.h"
#include "messages.h"
#include "settings.h"

#include <QFocusEvent>

C_intro_monta::C_intro_monta(QWidget* parent) : HerdForm(parent), ui(std::make_unique<Ui::C_intro_monta>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("C_intro_monta"), {});
    EscogeFecha* picker = addPicker(ui->Text1, QStringLiteral("datePicker"), int(EscogeFecha::Rule::A),
                                    QStringLiteral("Command3"), QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    picker->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"), QStringLiteral("Label41"));
    checkOnLeave(ui->Text1, [this] { dateLeft(); }, picker);
    connect(ui->Combo1, &QComboBox::activated, this, &C_intro_monta::sowPicked);
    connect(ui->Combo2, &QComboBox::activated, this, &C_intro_monta::sirePicked);
    // Selecting an option, by the user or by the window, runs its choice.
    connect(ui->Option2, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires for switching off as well; without this test, leaving an option would run
        // its choice too.
        if (on)
            boarChosen();
    });
    connect(ui->Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            inseminationChosen();
    });
    ui->Combo2->installEventFilter(this);
    connect(ui->Command2, &QPushButton::clicked, this, &C_intro_monta::registrar);
    connect(ui->command1, &QPushButton::clicked, this, &C_intro_monta::endWork);
    // listSows has already ended the window when it returns false, so nothing more is set up.
    if (!listSows())
        return;
    edits::preset(ui->Text1, dates::show(Clock::today()));
}

C_intro_monta::~C_intro_monta() = default;

bool C_intro_monta::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the boar or product list rebuilds it; coming back from a
    // message box or from the list's own pop-up is no entering.
    if (watched == ui->Combo2 && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !ended())
            sireBoxEntered();
    }
    // The event is passed on in any case, so the box still receives its focus after the rebuild.
    return HerdForm::eventFilter(watched, event);
}

// False means the window has been ended, either because the register could not be read or because
// it holds no sows; callers must then stop.
bool C_intro_monta::listSows()
{
    cycle::Choices sows;
    if (!guarded([&] { sows = cycle::mateableSows(Camino()); })) {
        endWork();
        return false;
    }
    if (!sows.any) {
        msg::info(QStringLiteral("No hay cerdas registradas"), QString(), this);
        endWork();
        return false;
    }
    ui->Combo1->clear();
    ui->Combo1->addItems(sows.items);
    // Filling an empty combo box selects its first item, so the selection is taken back and the
    // user must pick a sow. Neither step runs sowPicked, since activated is sent only for a user's
    // choice.
    ui->Combo1->setCurrentIndex(-1);
    return true;
}

void C_intro_monta::sowPicked()
{
    const QString code = ui->Combo1->currentText();
    std::optional<cycle::SowInfo> sow;
    if (code.trimmed().isEmpty() || !guarded([&] { sow = cycle::sowInfo(Camino(), code); }) || !sow)
        return;
    // Label5 and Label18 are read again by registrar as the sow's cycle and birth date, so their
    // text must stay as sowInfo gave it.
    ui->Label5->setText(sow->cycle);
    ui->Label7->setText(sow->farrowings);
    ui->Label9->setText(sow->age);
    ui->Label18->setText(sow->born);
    ui->Label19->setText(sow->weight);
    ui->Label20->setText(sow->cage);
    ui->Label21->setText(sow->module);
    ui->Label22->setText(sow->piglets);
    ui->Label23->setText(sow->teats);
}

void C_intro_monta::sirePicked()
{
    const QString pick = ui->Combo2->currentText();
    if (pick.trimmed().isEmpty())
        return;
    const bool boar = ui->Option2->isChecked();
    std::optional<cycle::SireInfo> sire;
    if (!guarded([&] { sire = boar ? cycle::boarInfo(Camino(), pick) : cycle::productInfo(Camino(), pick); }) || !sire)
        return;
    // The same three labels hold birth date, age and weight for a boar, or code, unit cost and
    // stock for a product; the captions tell which.
    ui->Label27->setText(sire->first);
    ui->Label28->setText(sire->second);
    ui->Label29->setText(sire->third);
    if (!boar)
        inseminationCaptions();
}

C_intro_monta::Listed C_intro_monta::listSires(bool boars, bool keepLabels)
{
    cycle::Choices sires;
    // On Failed the list and labels are left as they were, unlike None, which empties them.
    if (!guarded([&] { sires = boars ? cycle::activeBoars(Camino()) : cycle::products(Camino()); }))
        return Listed::Failed;
    if (!sires.any) {
        msg::info(boars ? QStringLiteral("No hay verracos registrados") : QStringLiteral("No hay registro"), QString(),
                  this);
        // An earlier pick of the other kind must not pass for this one.
        emptySires();
        return Listed::None;
    }
    // sireBoxEntered keeps the labels, as it only refreshes the list; a change of option clears
    // them, because their meaning changes.
    if (keepLabels)
        ui->Combo2->clear();
    else
        emptySires();
    ui->Combo2->addItems(sires.items);
    ui->Combo2->setCurrentIndex(-1);
    return Listed::Yes;
}

void C_intro_monta::boarChosen()
{
    switch (listSires(true, false)) {
    case Listed::Yes: boarCaptions(); break;
    // With no boars the window falls back to insemination. setChecked runs inseminationChosen at
    // once, inside this call, and that lists the products and sets the captions.
    case Listed::None: ui->Option1->setChecked(true); break;
    case Listed::Failed: break;
    }
}

void C_intro_monta::inseminationChosen()
{
    // With no products it stays on this option rather than switching back: boarChosen switches
    // here when there are no boars, and with both registers empty the two would call each other
    // without end.
    if (listSires(false, false) == Listed::Yes)
        inseminationCaptions();
}

void C_intro_monta::sireBoxEntered()
{
    const bool boars = ui->Option2->isChecked();
    // Switches to the other kind in either direction, and the option's own handler then fills the
    // list. With neither boars nor products the chain stops in inseminationChosen.
    if (listSires(boars, true) == Listed::None)
        (boars ? ui->Option1 : ui->Option2)->setChecked(true);
}

void C_intro_monta::emptySires()
{
    ui->Combo2->clear();
    for (QLabel* l : {ui->Label27, ui->Label28, ui->Label29})
        l->clear();
}

void C_intro_monta::boarCaptions()
{
    ui->Frame5->setTitle(QStringLiteral("Reproductor:"));
    ui->Label24->setText(QStringLiteral("Fecha Nacimiento "));
    ui->Label25->setText(QStringLiteral("Edad "));
    ui->Label26->setText(QStringLiteral("Peso"));
}

void C_intro_monta::inseminationCaptions()
{
    ui->Frame5->setTitle(QStringLiteral("Inseminización Artificial"));
    ui->Label24->setText(QStringLiteral("Código "));
    ui->Label25->setText(QStringLiteral("Costo Unitario "));
    ui->Label26->setText(QStringLiteral("Existencia  "));
}

void C_intro_monta::dateLeft()
{
    if (!dates::isDate(ui->Text1->text().trimmed())) {
        msg::info(QStringLiteral("Fecha invalida"), QString(), this);
        // Focus goes back to the date and Label11 is left alone, so no farrowing date is worked
        // out from an invalid one.
        ui->Text1->setFocus();
        return;
    }
    QString days;
    if (!guarded([&] { days = settings::current().diascerdas; }))
        return;
    ui->Label11->setText(cycle::expectedFarrowing(ui->Text1->text(), days));
}

void C_intro_monta::registrar()
{
    // Pressing the button must not get round the check of the date, so nothing is gathered until
    // the leave checks pass.
    if (!leaveChecksPass())
        return;
    cycle::MatingInput in;
    in.mode = ui->Option2->isChecked() ? cycle::Mode::Boar : cycle::Mode::Insemination;
    in.sow = ui->Combo1->currentText();
    in.sire = ui->Combo2->currentText();
    in.date = ui->Text1->text();
    in.cycle = ui->Label5->text();
    in.sowBorn = ui->Label18->text();
    // Passes the sire's values as displayed, in label order; what they mean depends on in.mode.
    in.shown = {ui->Label27->text(), ui->Label28->text(), ui->Label29->text()};
    std::optional<herd::Refusal> refusal;
    // A failure and a refusal both return before the window is cleared, so the entry stays for
    // correction. The Hourglass lives inside the lambda and is gone before showRefusal puts up its
    // message.
    if (!guarded([&] {
            Hourglass busy;
            refusal = cycle::registerMating(Camino(), in);
        }) ||
        showRefusal(refusal))
        return;
    limpiaVentana();
}

void C_intro_monta::limpiaVentana()
{
    ui->Combo1->clear();
    ui->Combo2->clear();
    for (QLabel* l : {ui->Label5, ui->Label7, ui->Label9, ui->Label11, ui->Label18, ui->Label19, ui->Label20,
                      ui->Label21, ui->Label22, ui->Label23, ui->Label27, ui->Label28, ui->Label29})
        l->clear();
    // Checking an option that is already checked sends no toggled signal, so in this case the
    // boars are listed by hand. Here an empty register just leaves the box empty, without a
    // message.
    if (ui->Option2->isChecked()) {
        cycle::Choices boars;
        if (guarded([&] { boars = cycle::activeBoars(Camino()); }) && boars.any) {
            ui->Combo2->addItems(boars.items);
            ui->Combo2->setCurrentIndex(-1);
        }
    } else {
        ui->Option2->setChecked(true);  // its choice lists the boars or goes back
    }
    // Reads the sows again after the registration and sets today's date only if the window is
    // still open.
    if (listSows())
        edits::preset(ui->Text1, dates::show(Clock::today()));
}
