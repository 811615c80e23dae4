/*
 * Drives the two windows that add a deposit or a cheque to the bank book, both built on one form
 * that each subclass words through a Twin. Activation puts in today's date, the proposed number
 * and the current balance. Registering gathers the boxes into a bank::Entry, hands it to
 * bank::registrar to be checked and written, then shows the balance and next number that come
 * back. girarCheque fills the kept cheque window from another window's values before showing it.
 */
#include "bankentry.h"

#include "ui_bankentry.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "failure.h"
#include "form.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "messages.h"
#include "windows.h"


BankEntry::BankEntry(const Twin& twin, QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::BankEntry>()), kind_(twin.kind)
{
    ui->setupUi(this);
    setWindowTitle(twin.caption);
    ui->Frame2->setTitle(twin.frame);
    ui->Text1->setToolTip(twin.dateTip);
    ui->Text4->setToolTip(twin.numberTip);
    ui->Text2->setToolTip(twin.conceptTip);
    ui->Text3->setToolTip(twin.amountTip);
    ui->Command3->setToolTip(twin.registerTip);
    ui->Command1->setToolTip(twin.exitTip);
    if (kind_ == bank::Kind::Deposit) {
        // A deposit has no beneficiary.
        ui->Frame1->setToolTip(QStringLiteral("Saldo del banco antes de esta transacción "));
        // Deleting the widgets takes them out of the form; the pointers are then nulled because
        // registrar tests Text5 to tell whether there is a beneficiary box.
        delete ui->Label4;
        delete ui->Text5;
        ui->Label4 = nullptr;
        ui->Text5 = nullptr;
    } else {
        ui->Label1->setToolTip(QStringLiteral("Saldo de la cuenta"));
        ui->Text5->setToolTip(QStringLiteral("Entre el beneficiario del cheque"));
    }

    picker_ = new EscogeFecha(ui->Text1, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command2"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    ui->dateLayout->insertWidget(1, picker_);
    checkOnLeave(ui->Text1, [this] { checkDate(); }, picker_);

    connect(ui->Command3, &QPushButton::clicked, this, &BankEntry::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &BankEntry::endWork);
    finishSetup(twin.name, {});
}

BankEntry::~BankEntry() = default;

void BankEntry::onActivate()
{
    unsetCursor();
    // Set outside guarded, so the date is there even when the books cannot be read. Amount,
    // concept and beneficiary are not touched here, so what girarCheque filled in survives the
    // activation.
    edits::preset(ui->Text1, dates::show(Clock::today()));
    guarded([&] {
        ui->Text4->setText(bank::proposal(Camino(), kind_));
        ui->Label1->setText(bank::balanceText(bank::currentBalance(Camino())));
    });
}

void BankEntry::checkDate()
{
    if (ended() || dates::isDate(ui->Text1->text()))
        return;
    msg::box(QStringLiteral("Fecha Invalida"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
    edits::preset(ui->Text1, dates::show(Clock::today()));
    ui->Text1->setFocus();
}

void BankEntry::registrar()
{
    if (!leaveChecksPass())
        return;
    // A deposit has no Text5, so its beneficiary goes in empty.
    const bank::Entry entry{ui->Text1->text(), ui->Text4->text(), ui->Text2->text(), ui->Text3->text(),
                            ui->Text5 ? ui->Text5->text() : QString()};
    bank::Registered done;
    {
        // The inner block ends the hourglass before a refusal is shown.
        Hourglass busy;
        if (!guarded([&] { done = bank::registrar(Camino(), kind_, entry); }))
            return;
    }
    if (done.refusal) {
        // A date that is not one is replaced by today, as when its box is left.
        if (done.refusal->box == QLatin1String("Text1"))
            edits::preset(ui->Text1, dates::show(Clock::today()));
        refused(done.refusal);
        return;
    }
    // Balance and number come from the registration itself, with no second reading of the book.
    // The date stays, so several entries of one day can follow each other.
    ui->Label1->setText(bank::balanceText(done.saldo));
    ui->Text3->clear();
    ui->Text2->clear();
    if (ui->Text5)
        ui->Text5->clear();
    ui->Text4->setText(done.next);
}

// The Twin is filled by position: the strings must keep the order of its fields, since a swapped
// pair would still compile.
b_consignacion::b_consignacion(QWidget* parent)
    : BankEntry({bank::Kind::Deposit, QStringLiteral("b_consignacion"), QStringLiteral("Entrar consignación"),
                 QStringLiteral("Consignación:"), QStringLiteral("Entre la fecha de la consignación"),
                 QStringLiteral("Entre el número de la consignación"),
                 QStringLiteral("Entre el concepto de la consignación"),
                 QStringLiteral("Entre el valor de la consignación"), QStringLiteral("Regitrar la transacción "),
                 QStringLiteral("Cancelar la transacción y salir")},
                parent)
{
}

b_cheque::b_cheque(QWidget* parent)
    : BankEntry({bank::Kind::Cheque, QStringLiteral("b_cheque"), QStringLiteral("Emitir cheque"),
                 QStringLiteral("Cheque:"), QStringLiteral("Entre la fecha de la cheque"),
                 QStringLiteral("Número del cheque"), QStringLiteral("Entre el concepto de la cheque"),
                 QStringLiteral("Entre el valor de la cheque"), QStringLiteral("Registrar la transacción"),
                 QStringLiteral("Cancelar y cerrar esta ventana ")},
                parent)
{
}

void b_cheque::fill(const Fill& values)
{
    form().Text3->setText(values.valor);
    if (values.concepto)
        form().Text2->setText(*values.concepto);
    // Text5 exists here: b_cheque passes Kind::Cheque, and the constructor deletes the box for
    // deposits only.
    if (values.beneficiario)
        form().Text5->setText(*values.beneficiario);
}

void girarCheque(Form* caller, const b_cheque::Fill& values)
{
    // Kept beside the caller's own opener, so that it outlives the caller.
    QWidget* owner = caller ? caller->parentWidget() : nullptr;
    // The window is registered once, under the key by which kept then finds it; later calls reuse
    // that entry.
    if (!windows::has(QStringLiteral("b_cheque")))
        windows::add(QStringLiteral("b_cheque"), [](QWidget* p) { return new b_cheque(p); });
    auto* cheque = qobject_cast<b_cheque*>(windows::kept(QStringLiteral("b_cheque"), owner));
    if (!cheque)
        return;
    cheque->fill(values);
    if (caller)
        caller->openModal(*cheque);
    else
        cheque->showModal();
}
