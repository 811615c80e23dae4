/*
 * Registers a payment against one open document, a receivable or a payable according to the ledger
 * given to the constructor. Activation lists the partners that owe, choosing a partner lists that
 * partner's open documents, and choosing a document fills the labels and proposes its balance as
 * the amount. Registering copies the fields once, checks them, books the payment and then, if
 * asked, shows a receipt. The ledger's methodDetails flag also decides which widgets exist, so
 * code that touches the optional ones must go through that flag or a null test.
 */
#include "paymentwindow.h"

#include "ui_payment.h"

#include "bankentry.h"
#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "windows.h"
#include "widths.h"

// The ledger is kept by reference and must outlive the window. The twin is read only here, its
// texts going into the widgets, so a temporary will do.
PaymentWindow::PaymentWindow(const payments::Ledger& ledger, const Twin& twin, QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::PaymentWindow>()), ledger_(ledger)
{
    ui->setupUi(this);
    setWindowTitle(twin.caption);
    ui->lblPartner->setText(twin.partnerLabel);
    ui->lblDocument->setText(twin.documentLabel);
    // A colon is added only where the label lacks one: "Cliente:" stays as it is, while
    // "Proveedor" becomes "Proveedor:".
    ui->lblDocPartner->setText(twin.partnerLabel.endsWith(QLatin1Char(':')) ? twin.partnerLabel
                                                                             : twin.partnerLabel + QLatin1Char(':'));
    ui->Combo1->setToolTip(twin.partnerTip);
    ui->Combo2->setToolTip(twin.documentTip);
    ui->Text3->setToolTip(twin.dateTip);
    ui->Text4->setToolTip(twin.amountTip);
    ui->Check1->setText(twin.printCaption);
    ui->Check1->setToolTip(twin.printTip);
    ui->Frame2->setToolTip(twin.methodTip);
    for (QWidget* o : {static_cast<QWidget*>(ui->Option1), static_cast<QWidget*>(ui->Option2),
                       static_cast<QWidget*>(ui->Option3)})
        o->setToolTip(twin.optionTip);
    ui->Frame3->setToolTip(twin.dataTip);
    ui->Command3->setToolTip(twin.registerTip);
    ui->Command1->setToolTip(twin.cancelTip);

    if (ledger_.methodDetails) {
        // Receivables show no supplier's invoice number.
        delete ui->lblFactura;
        delete ui->Label5;
        // Deleting the label leaves the ui pointer holding its old address. It is set to null
        // because emptyDocument, chooseDocument and registrar test Label5 before using it.
        ui->lblFactura = nullptr;
        ui->Label5 = nullptr;
        ui->Text1->setToolTip(QStringLiteral("Entre el número"));
        ui->Text6->setToolTip(QStringLiteral("Entre el número"));
        ui->Text2->setToolTip(QStringLiteral("Entre el nombre de la entidad"));
        ui->Text5->setToolTip(QStringLiteral("Entre el nombre de la entidad"));
    } else {
        // A payable is paid in cash or by cheque, with one free detail.
        for (QWidget* w : std::initializer_list<QWidget*>{ui->Option3, ui->lblTarjetaNo, ui->Text6, ui->lblTarjeta,
                                                          ui->Text5, ui->lblBanco, ui->Text2})
            delete w;
        // captured tests Option3 for null, and it reaches Text2, Text5 and Text6 only when
        // methodDetails is set, which is the case where they still exist.
        ui->Option3 = nullptr;
        ui->Text6 = ui->Text5 = ui->Text2 = nullptr;
        ui->lblTarjetaNo = ui->lblTarjeta = ui->lblBanco = nullptr;
        // removeWidget takes the two widgets out of the layout without destroying them, so they
        // can be put back in row 2 with the field spanning columns 1 and 2. Text1 then holds the
        // free detail, which captured still hands over as the payment's number.
        ui->methodLayout->removeWidget(ui->lblChequeNo);
        ui->methodLayout->removeWidget(ui->Text1);
        ui->lblChequeNo->setText(QStringLiteral("Detalle:"));
        widths::atMost(ui->Text1, 0);
        ui->Text1->setToolTip(QStringLiteral("Entre el detalle del pago para la impresión"));
        ui->methodLayout->addWidget(ui->lblChequeNo, 2, 0);
        ui->methodLayout->addWidget(ui->Text1, 2, 1, 1, 2);
    }

    // The picker serves Text3 and sits at index 1 of the date row. The window is its parent and
    // destroys it.
    picker_ = new EscogeFecha(ui->Text3, EscogeFecha::Rule::C, this);
    picker_->setObjectName(QStringLiteral("Command2"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    picker_->setToolTip(twin.pickerTip);
    ui->dateLayout->insertWidget(1, picker_);

    // QComboBox emits activated only when the user picks an entry. reload and choosePartner can
    // therefore clear and refill the combos without setting off these handlers.
    connect(ui->Combo1, &QComboBox::activated, this, &PaymentWindow::choosePartner);
    connect(ui->Combo2, &QComboBox::activated, this, &PaymentWindow::chooseDocument);
    connect(ui->Command3, &QPushButton::clicked, this, &PaymentWindow::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &PaymentWindow::endWork);
    finishSetup(twin.name, {});
}

// Defined here because unique_ptr needs the complete Ui::PaymentWindow to destroy it, and the
// header only declares that class.
PaymentWindow::~PaymentWindow() = default;

void PaymentWindow::onActivate()
{
    // The cheque window closing in the middle of a registration: the
    // registration reloads once it has booked.
    if (holdReload_)
        return;
    // Any other activation starts over: the chosen partner and document are dropped and the list
    // of partners is read again.
    reload();
}

// Clears what chooseDocument filled in, including the proposed amount. The combos, the date and
// the payment method are left alone, so callers clear the combos themselves.
void PaymentWindow::emptyDocument()
{
    for (QLabel* l : {ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label13, ui->Label5})
        if (l)
            l->clear();
    ui->Text4->clear();
}

void PaymentWindow::reload()
{
    // The hourglass is held in an optional so that it can be ended before the message box below,
    // instead of staying up until the function returns. It is started for receivables only;
    // payables just reset the window's cursor.
    std::optional<Hourglass> busy;
    if (ledger_.methodDetails)
        busy.emplace();
    else
        unsetCursor();
    // The old contents go before the query runs, so a failed load leaves empty lists and not the
    // partners of an earlier one.
    emptyDocument();
    ui->Combo2->clear();
    ui->Combo1->clear();
    payments::Offered offered;
    if (!loadOrClose([&] { offered = payments::partnersOwing(Camino(), ledger_); }))
        return;
    if (!offered.any) {
        busy.reset();
        msg::box(ledger_.noPartners, msg::Buttons::Ok, msg::Icon::None, QString(), this);
        endWork();
        return;
    }
    ui->Combo1->addItems(offered.names);
    // Adding entries to an empty combo selects the first by itself. Index -1 undoes that, so no
    // partner counts as chosen until the user picks one.
    ui->Combo1->setCurrentIndex(-1);
    edits::preset(ui->Text3, dates::show(Clock::today()));
}

// The former partner's document and list of numbers are erased before the query, so if it fails
// they cannot be paid under the new name.
void PaymentWindow::choosePartner()
{
    if (ui->Combo1->currentText().isEmpty())
        return;
    Hourglass busy;
    emptyDocument();
    ui->Combo2->clear();
    QStringList numbers;
    if (!guarded([&] { numbers = payments::openDocuments(Camino(), ledger_, ui->Combo1->currentText()); }))
        return;
    ui->Combo2->addItems(numbers);
    ui->Combo2->setCurrentIndex(-1);
}

void PaymentWindow::chooseDocument()
{
    if (ui->Combo2->currentText().isEmpty())
        return;
    Hourglass busy;
    std::optional<payments::Document> d;
    if (!guarded([&] { d = payments::document(Camino(), ledger_, ui->Combo2->currentText()); }) || !d)
        return;
    ui->Label7->setText(d->fecha);
    ui->Label8->setText(d->partner);
    ui->Label9->setText(d->valor);
    ui->Label10->setText(d->saldo);
    ui->Label13->setText(d->vence);
    if (ui->Label5)
        ui->Label5->setText(d->factura);
    // The whole balance is proposed: a document whose balance reads 800 starts with 800 in the
    // amount field, and registrar later takes whatever the field then holds.
    ui->Text4->setText(ui->Label10->text());
}

// Copies the fields as typed, without parsing them; judging them is left to payments::check. With
// neither Option2 nor Option3 checked, the method keeps the default that Payment gives it.
payments::Payment PaymentWindow::captured() const
{
    payments::Payment p;
    p.partner = ui->Combo1->currentText();
    p.numero = ui->Combo2->currentText();
    p.fecha = ui->Text3->text();
    p.valor = ui->Text4->text();
    if (ui->Option2->isChecked())
        p.method = payments::Method::Cheque;
    else if (ui->Option3 && ui->Option3->isChecked())
        p.method = payments::Method::Tarjeta;
    p.number = ui->Text1->text();
    // For receivables a card takes its entity from Text5 and its number from Text6, replacing the
    // one read from Text1; other methods use Text2 and Text1. For payables the entity keeps its
    // default.
    if (ledger_.methodDetails)
        p.entity = p.method == payments::Method::Tarjeta ? ui->Text5->text() : ui->Text2->text();
    if (ledger_.methodDetails && p.method == payments::Method::Tarjeta)
        p.number = ui->Text6->text();
    return p;
}

// The cast relies on the name "formPrint" yielding a window of that class. Text and document name
// are set before the preview opens.
void PaymentWindow::showReceipt(const QString& text, const QString& name)
{
    addPreviewWindow();
    auto* preview = static_cast<formPrint*>(windows::kept(QStringLiteral("formPrint"), parentWidget()));
    preview->setText(text);
    preview->setDocumentName(name);
    openModal(*preview);
}

void PaymentWindow::registrar()
{
    // Every choice is taken now: nothing the cheque window does changes them.
    const payments::Payment pay = captured();
    std::optional<payments::Refusal> refusal;
    // The check comes before the cheque window, so a payment it refuses never gets as far as a
    // cheque. When the check itself fails to run, refused is not called.
    if (!guarded([&] { refusal = payments::check(Camino(), ledger_, pay); }) || refused(refusal))
        return;
    const bool receipt = ui->Check1->isChecked();

    bool chequeShown = false;
    if (!ledger_.methodDetails && pay.method == payments::Method::Cheque) {
        // A reload at this point would empty the combos and list balances from before the booking.
        // chequeShown remembers that one was skipped, and the later exits without a receipt make
        // up for it; with a receipt, the closing preview activates this window and reloads it.
        holdReload_ = true;
        girarCheque(this, {pay.valor, QStringLiteral("Pago de la factura No. ") + (ui->Label5 ? ui->Label5->text() : QString()),
                           pay.partner});
        holdReload_ = false;
        chequeShown = true;
    }

    payments::Paid paid;
    QString header;
    {
        // The inner block ends the hourglass before a refusal or the preview is shown. The heading
        // is fetched only for a booked payment that wants a receipt.
        Hourglass busy;
        if (!guarded([&] {
                paid = payments::pay(Camino(), ledger_, pay);
                if (!paid.refusal && receipt)
                    header = EncabezadoReporte();
            })) {
            if (chequeShown)
                reload();
            return;
        }
    }
    // pay can give a refusal of its own after check has passed the payment. In that case no
    // receipt is shown and the new balance is not written to Label10.
    if (paid.refusal) {
        if (chequeShown)
            reload();
        refused(paid.refusal);
        return;
    }
    // The balance shown follows the stored one, so that a second payment
    // without a reload starts from it.
    ui->Label10->setText(num::text(paid.saldo));
    if (receipt) {
        // Named by its printed title: "Recibo de pago", "Comprobante de egreso".
        QString kind = ledger_.title.trimmed().toLower();
        // A title "RECIBO DE PAGO" becomes "recibo de pago" and then "Recibo de pago". The test is
        // needed because an empty string has no first character to index.
        if (!kind.isEmpty())
            kind[0] = kind[0].toUpper();
        showReceipt(payments::receipt(ledger_, header, pay, paid),
                    printing::documentName(kind, pay.numero, dates::parse(pay.fecha)));
    } else if (chequeShown)
        reload();
}

// The texts are matched to Twin's fields by position alone, so a field inserted there shifts the
// later ones in both windows. The empty string here is the picker's tip.
cont_ingresapago::cont_ingresapago(QWidget* parent)
    : PaymentWindow(payments::receivables(),
                    {QStringLiteral("cont_ingresapago"), QStringLiteral("Registrar pago de cuenta por cobrar"),
                     QStringLiteral("Cliente:"), QStringLiteral("Factura:"),
                     QStringLiteral("Escoja el nombre del cliente que va efectuar el pago"),
                     QStringLiteral("Escoja la factura por cobrar"), QStringLiteral("Ingrese la fecha de la transacción"),
                     QString(), QStringLiteral("Ingrese el valor pagado"), QStringLiteral("Imprimir Recibo"),
                     QStringLiteral("Seleccione para emitir un recibo de caja"),
                     QStringLiteral("Seleccione la forma de pago"), QStringLiteral("Seleccione el tipo de dinero"),
                     QStringLiteral("Datos de la factura registrada por cobrar"),
                     QStringLiteral("Registrar e imprimir recibo"),
                     QStringLiteral("Cancelar la operación y cerrar la ventana")},
                    parent)
{
}

// The payables ledger takes the branch without method details in the constructor and may open the
// cheque window in registrar. The empty string is the tip of Frame3.
Cont_pagoFactura::Cont_pagoFactura(QWidget* parent)
    : PaymentWindow(payments::payables(),
                    {QStringLiteral("Cont_pagoFactura"), QStringLiteral("Cancelar cuenta por pagar"),
                     QStringLiteral("Proveedor"), QStringLiteral("Compra:"),
                     QStringLiteral("Entre el nombre del proveedor"),
                     QStringLiteral("Entre la cuenta por pagar pendiente"), QStringLiteral("Entre la fecha de pago"),
                     QStringLiteral("Entre la fecha de pago"), QStringLiteral("Entre el valor que va a cancelar"),
                     QStringLiteral("Imprimir Comprobante"), QStringLiteral("Seleccione si desea imprimir comprobante"),
                     QStringLiteral("Escoja la forma de pago"), QStringLiteral("Escoja la forma de pago"), QString(),
                     QStringLiteral("Registrar la transacción"), QStringLiteral("Cancelar y cerrar esta ventana")},
                    parent)
{
}
