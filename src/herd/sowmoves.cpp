/*
 * Runs two windows that move a sow, one to a farrowing pen and one to another cage. Activation
 * fills the lists, picking a sow shows her cage, and the transfer button passes the chosen texts
 * to housing through SowMoveForm::move, which ends the window on success.
 */
#include "sowmoves.h"

#include "ui_c_transjaulas.h"
#include "ui_c_trasferiraparidera.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "housing.h"

namespace herd {

void SowMoveForm::fill(QComboBox* list, const QStringList& items)
{
    list->clear();
    list->addItems(items);
    // A combo box selects its first entry when items are added to an empty list; this takes that
    // choice back, so no sow or cage is picked by default.
    list->setCurrentIndex(-1);
}

void SowMoveForm::showCage(QComboBox* sows, QLabel* cage)
{
    if (sows->currentText().isEmpty())
        return;
    // A sow with no cage on her card blanks the label, so the cage of the sow picked before does
    // not linger.
    guarded([&] { cage->setText(housing::cageOnCard(Camino(), sows->currentText()).value_or(QString())); });
}

void SowMoveForm::move(const std::function<std::optional<Refusal>(const QString&)>& run)
{
    // Declared outside the closure because it is filled inside and read after. The hourglass ends
    // with the closure, before a refusal is shown.
    std::optional<Refusal> refusal;
    const bool ran = guarded([&] {
        Hourglass busy;
        refusal = run(Camino());
    });
    // A failed run or a refusal keeps the window open with its choices intact.
    if (!ran || showRefusal(refusal))
        return;
    endWork();
}

}  // namespace herd

c_trasferiraparidera::c_trasferiraparidera(QWidget* parent)
    : SowMoveForm(parent), ui(std::make_unique<Ui::c_trasferiraparidera>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_trasferiraparidera"), {});
    auto* picker = addPicker(ui->Text1, QStringLiteral("dateLayout"), int(EscogeFecha::Rule::B),
                             QStringLiteral("Command3"), QStringLiteral("Frame3"), QStringLiteral("Calendar1"));
    picker->setFocusOnOpen(ui->Text1);
    picker->setFocusBackAfterPick(true);
    edits::preset(ui->Text1, dates::show(Clock::today()));
    // `activated` fires on the user's choice only, so refilling the list does not trigger a cage
    // lookup.
    connect(ui->Combo1, &QComboBox::activated, this, [this] { showCage(ui->Combo1, ui->Label4); });
    connect(ui->Command1, &QPushButton::clicked, this, &c_trasferiraparidera::transferir);
    connect(ui->Command2, &QPushButton::clicked, this, &c_trasferiraparidera::endWork);
}

c_trasferiraparidera::~c_trasferiraparidera() = default;

void c_trasferiraparidera::onActivate()
{
    Hourglass busy;
    guarded([&] {
        fill(ui->Combo1, herd::housing::gestatingSows(Camino()));
        fill(ui->Combo2, herd::housing::freePens(Camino()));
    });
    // Refilling leaves no sow chosen, so the label must not keep a cage. It is cleared even when
    // the reading failed.
    ui->Label4->clear();
}

void c_trasferiraparidera::transferir()
{
    move([this](const QString& dataDir) {
        return herd::housing::moveToPen(dataDir, ui->Combo1->currentText(), ui->Text1->text(), ui->Combo2->currentText());
    });
}

c_transjaulas::c_transjaulas(QWidget* parent) : SowMoveForm(parent), ui(std::make_unique<Ui::c_transjaulas>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_transjaulas"), {});
    connect(ui->Combo1, &QComboBox::activated, this, [this] { showCage(ui->Combo1, ui->Label2); });
    // The buttons are the reverse of the other window's: here Command2 moves the sow and Command1
    // ends the window.
    connect(ui->Command2, &QPushButton::clicked, this, &c_transjaulas::transferir);
    connect(ui->Command1, &QPushButton::clicked, this, &c_transjaulas::endWork);
}

c_transjaulas::~c_transjaulas() = default;

void c_transjaulas::onActivate()
{
    Hourglass busy;
    guarded([&] {
        fill(ui->Combo2, herd::housing::freeCages(Camino()));
        fill(ui->Combo1, herd::housing::restingOrGestatingSows(Camino()));
    });
    ui->Label2->clear();
}

void c_transjaulas::transferir()
{
    move([this](const QString& dataDir) {
        return herd::housing::moveToCage(dataDir, ui->Combo1->currentText(), ui->Combo2->currentText());
    });
}
