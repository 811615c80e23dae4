/*
 * Moves a piglet from one nursing sow to another and stays open for the next transfer.
 * refreshLists() reads the nursing sows into nursing_ and fills both sow boxes; originPicked()
 * then loads the origin's piglets and rebuilds the destination box from nursing_ without the
 * origin. transferir() passes the entries to fosterPiglet() and, once that succeeds, empties the
 * form and reads the sows again.
 */
#include "c_transferirlechones.h"

#include "ui_c_transferirlechones.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "fostering.h"
#include "handover.h"
#include "hourglass.h"
#include "nursing.h"

c_transferirlechones::c_transferirlechones(QWidget* parent)
    : HerdForm(parent), ui(std::make_unique<Ui::c_transferirlechones>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_transferirlechones"), {});
    EscogeFecha* picker = addPicker(ui->Text1, QStringLiteral("datePicker"), int(EscogeFecha::Rule::B),
                                    QStringLiteral("Command1"), QStringLiteral("Frame5"), QStringLiteral("Calendar1"));
    picker->setFocusOnOpen(ui->Text1);
    picker->setFocusBackAfterPick(true);
    connect(ui->Combo1, &QComboBox::activated, this, &c_transferirlechones::originPicked);
    // Proposes the piglet's present number for its new litter; the user can type another in Text2,
    // and that text is what transferir() sends.
    connect(ui->Combo2, &QComboBox::activated, this, [this] { ui->Text2->setText(ui->Combo2->currentText()); });
    connect(ui->Combo4, &QComboBox::activated, this, &c_transferirlechones::destinationPicked);
    connect(ui->Command2, &QPushButton::clicked, this, &c_transferirlechones::transferir);
    connect(ui->Command3, &QPushButton::clicked, this, &c_transferirlechones::endWork);
    refreshLists();
}

c_transferirlechones::~c_transferirlechones() = default;

void c_transferirlechones::refreshLists()
{
    // Runs after each transfer as well as on opening, so the proposed date goes back to today
    // every time.
    edits::preset(ui->Text1, dates::show(Clock::today()));
    ui->Combo1->clear();
    ui->Combo4->clear();
    // Emptied along with both boxes before the read, so a failure leaves no old sow to pick and no
    // old list for originPicked().
    nursing_.clear();
    if (!guarded([&] { nursing_ = lactation::nursingSows(Camino()).items; }))
        return;
    // Both boxes hold the full list until an origin is picked.
    for (QComboBox* list : {ui->Combo1, ui->Combo4}) {
        list->addItems(nursing_);
        list->setCurrentIndex(-1);
    }
}

// One routine serves both sows, the caller passing the labels to fill. They are written only after
// the sow has been read, so a failure never leaves a half-filled card.
void c_transferirlechones::showCard(const QString& code, QLabel* piglets, QLabel* teats, QLabel* farrowed)
{
    std::optional<lactation::SowShown> sow;
    if (!guarded([&] { sow = lactation::sowShown(Camino(), code); }) || !sow)
        return;
    piglets->setText(sow->piglets);
    teats->setText(sow->teats);
    farrowed->setText(sow->farrowed);
}

void c_transferirlechones::originPicked()
{
    const QString origin = ui->Combo1->currentText();
    if (origin.isEmpty())
        return;
    ui->Combo2->clear();
    // The first three labels are the origin's card and the last three the destination's, which
    // goes too because its choice is dropped below.
    for (QLabel* l : {ui->Label8, ui->Label9, ui->Label10, ui->Label13, ui->Label12, ui->Label11})
        l->clear();
    showCard(origin, ui->Label8, ui->Label9, ui->Label10);
    QStringList piglets;
    // A failed read leaves the piglet box empty, but the destinations are still rebuilt.
    if (guarded([&] { piglets = lactation::pigletsOf(Camino(), origin); })) {
        ui->Combo2->addItems(piglets);
        ui->Combo2->setCurrentIndex(-1);
    }
    // The origin is never offered as destination; a destination picked
    // before is dropped.
    ui->Combo4->clear();
    // Worked out from the list already in nursing_, which keeps every nursing sow, so changing the
    // origin brings the earlier one back as a candidate.
    ui->Combo4->addItems(lactation::destinations(nursing_, origin));
    ui->Combo4->setCurrentIndex(-1);
}

void c_transferirlechones::destinationPicked()
{
    const QString destination = ui->Combo4->currentText();
    // The first label receives the piglet count, the second the teats and the third the farrowing
    // date, so the order 13, 12, 11 matters.
    if (!destination.isEmpty())
        showCard(destination, ui->Label13, ui->Label12, ui->Label11);
}

void c_transferirlechones::transferir()
{
    // The texts go over as they stand; no entry is checked in this window, and what fosterPiglet()
    // refuses comes back as a refusal.
    lactation::FosterInput in;
    in.date = ui->Text1->text();
    in.origin = ui->Combo1->currentText();
    in.piglet = ui->Combo2->currentText();
    in.destination = ui->Combo4->currentText();
    in.number = ui->Text2->text();
    std::optional<herd::Refusal> refusal;
    // After a failure or a refusal the entries stay as typed, so the user can correct one and
    // repeat.
    if (!guarded([&] {
            Hourglass busy;
            refusal = lactation::fosterPiglet(Camino(), in);
        }) ||
        showRefusal(refusal))
        return;
    // refreshLists() touches only the date, the sow boxes and nursing_, so the cards, the number
    // and the piglet box have to be emptied here.
    for (QLabel* l : {ui->Label8, ui->Label9, ui->Label10, ui->Label13, ui->Label12, ui->Label11})
        l->clear();
    ui->Text2->clear();
    ui->Combo2->clear();
    // Clears both sow choices too, so the next transfer starts from a fresh reading of the nursing
    // sows.
    refreshLists();
}
