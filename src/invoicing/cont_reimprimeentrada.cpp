/*
 * Lets the user choose a posted purchase by number, shows its figures and prints its voucher
 * again. Activation fills the list, picking an entry fills the labels, and printing reads the
 * figures back from those labels, so a pick has to come before a print. Nothing is kept between
 * these steps except in the controls.
 */
#include "cont_reimprimeentrada.h"

#include "ui_cont_reimprimeentrada.h"

#include "compra.h"
#include "failure.h"
#include "formprint.h"
#include "dates.h"
#include "printtarget.h"
#include "handover.h"
#include "messages.h"

cont_reimprimeentrada::cont_reimprimeentrada(QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::cont_reimprimeentrada>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("cont_reimprimeentrada"));
    connect(ui->Combo1, &QComboBox::activated, this, &cont_reimprimeentrada::picked);
    connect(ui->Command2, &QPushButton::clicked, this, &cont_reimprimeentrada::imprimir);
    connect(ui->Command1, &QPushButton::clicked, this, &cont_reimprimeentrada::endWork);
}

cont_reimprimeentrada::~cont_reimprimeentrada() = default;

// Each activation lists the purchases afresh and empties the figures shown.
void cont_reimprimeentrada::onActivate()
{
    loadOrClose([this] {
        const QStringList numeros = compra::compras(Camino());
        ui->Combo1->clear();
        if (numeros.isEmpty()) {
            msg::info(QStringLiteral("No hay compras"), QString(), this);
            // With no purchases there is nothing to choose, so the window ends its work before the
            // list is filled.
            endWork();
            return;
        }
        ui->Combo1->addItems(numeros);
        // Filling the empty box selects the first number; -1 undoes it, so that no number stands
        // beside the emptied figures.
        ui->Combo1->setCurrentIndex(-1);
        for (QLabel* l : {ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label15, ui->Label14,
                          ui->Label13})
            l->clear();
    });
}

void cont_reimprimeentrada::picked()
{
    if (ui->Combo1->currentText().isEmpty())
        return;
    std::optional<compra::Posteada> f;
    // Two cases end here before f is dereferenced: the read failed, or no posted purchase was
    // found under the number.
    if (!guarded([&] { f = compra::posteada(Camino(), ui->Combo1->currentText()); }) || !f)
        return;
    ui->Label7->setText(f->fecha);
    ui->Label8->setText(f->proveedor);
    ui->Label9->setText(f->valor);
    ui->Label10->setText(f->iva);
    ui->Label11->setText(f->total);
    ui->Label15->setText(f->pago);
    ui->Label14->setText(f->dias);
    ui->Label13->setText(f->vencimiento);
}

void cont_reimprimeentrada::imprimir()
{
    if (ui->Combo1->currentText().isEmpty()) {
        msg::info(QStringLiteral("Escoja una compra primero"), QString(), this);
        return;
    }
    // The heading figures come from the labels and are not read again; compra::reimpresion gets
    // them together with the number.
    compra::Posteada f;
    f.fecha = ui->Label7->text();
    f.proveedor = ui->Label8->text();
    f.valor = ui->Label9->text();
    f.iva = ui->Label10->text();
    f.total = ui->Label11->text();
    f.pago = ui->Label15->text();
    f.dias = ui->Label14->text();
    f.vencimiento = ui->Label13->text();
    std::optional<QString> text;
    if (!guarded([&] { text = compra::reimpresion(Camino(), EncabezadoReporte(), ui->Combo1->currentText(), f); }))
        return;
    // An empty result is not a failure, which guarded has already caught above; it means there is
    // nothing to print for this number.
    if (!text) {
        msg::info(QStringLiteral("No hay nada que imprimir"), QString(), this);
        return;
    }
    showReport(*text, printing::documentName(QStringLiteral("Compra"), ui->Combo1->currentText(), dates::parse(f.fecha)), this);
    activate();
}
