#include "sowmoves.h"

#include "ui_c_transjaulas.h"
#include "ui_c_trasferiraparidera.h"

#include "clock.h"
#include "dates.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "housing.h"

namespace {

// Fills a pick-only list and leaves nothing chosen.
void fillList(QComboBox* list, const QStringList& items)
{
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

}  // namespace

c_trasferiraparidera::c_trasferiraparidera(QWidget* parent)
    : HerdForm(parent), ui(std::make_unique<Ui::c_trasferiraparidera>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_trasferiraparidera"), {});
    auto* picker = addPicker(ui->Text1, QStringLiteral("dateLayout"), int(EscogeFecha::Rule::B),
                             QStringLiteral("Command3"), QStringLiteral("Frame3"), QStringLiteral("Calendar1"));
    picker->setFocusOnOpen(ui->Text1);
    picker->setFocusBackAfterPick(true);
    ui->Text1->setText(dates::show(Clock::today()));
    connect(ui->Combo1, &QComboBox::activated, this, &c_trasferiraparidera::sowPicked);
    connect(ui->Command1, &QPushButton::clicked, this, &c_trasferiraparidera::transferir);
    connect(ui->Command2, &QPushButton::clicked, this, &c_trasferiraparidera::endWork);
}

c_trasferiraparidera::~c_trasferiraparidera() = default;

void c_trasferiraparidera::onActivate()
{
    Hourglass busy;
    guarded([&] {
        fillList(ui->Combo1, herd::housing::gestatingSows(Camino()));
        fillList(ui->Combo2, herd::housing::freePens(Camino()));
    });
    ui->Label4->clear();
}

void c_trasferiraparidera::sowPicked()
{
    if (ui->Combo1->currentText().isEmpty())
        return;
    guarded([&] { ui->Label4->setText(herd::housing::cageOnCard(Camino(), ui->Combo1->currentText()).value_or(QString())); });
}

void c_trasferiraparidera::transferir()
{
    std::optional<herd::Refusal> refusal;
    const bool ran = guarded([&] {
        Hourglass busy;
        refusal = herd::housing::moveToPen(Camino(), ui->Combo1->currentText(), ui->Text1->text(),
                                           ui->Combo2->currentText());
    });
    if (!ran || showRefusal(refusal))
        return;
    endWork();
}

c_transjaulas::c_transjaulas(QWidget* parent) : HerdForm(parent), ui(std::make_unique<Ui::c_transjaulas>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_transjaulas"), {});
    connect(ui->Combo1, &QComboBox::activated, this, &c_transjaulas::sowPicked);
    connect(ui->Command2, &QPushButton::clicked, this, &c_transjaulas::transferir);
    connect(ui->Command1, &QPushButton::clicked, this, &c_transjaulas::endWork);
}

c_transjaulas::~c_transjaulas() = default;

void c_transjaulas::onActivate()
{
    Hourglass busy;
    guarded([&] {
        fillList(ui->Combo2, herd::housing::freeCages(Camino()));
        fillList(ui->Combo1, herd::housing::restingOrGestatingSows(Camino()));
    });
    ui->Label2->clear();
}

void c_transjaulas::sowPicked()
{
    if (ui->Combo1->currentText().isEmpty())
        return;
    guarded([&] { ui->Label2->setText(herd::housing::cageOnCard(Camino(), ui->Combo1->currentText()).value_or(QString())); });
}

void c_transjaulas::transferir()
{
    std::optional<herd::Refusal> refusal;
    const bool ran = guarded([&] {
        Hourglass busy;
        refusal = herd::housing::moveToCage(Camino(), ui->Combo1->currentText(), ui->Combo2->currentText());
    });
    if (!ran || showRefusal(refusal))
        return;
    endWork();
}
