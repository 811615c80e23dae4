/*
 * Shows a posted sales invoice chosen by number and composes its document again. Each activation
 * reloads the numbers and empties the figures; a pick reads one invoice into the labels, and
 * printing builds its request from them. The labels are thus the only link between picking and
 * printing.
 */
#include "cont_reimprimefac.h"

#include "ui_cont_reimprimefac.h"

#include "failure.h"
#include "formprint.h"
#include "dates.h"
#include "printtarget.h"
#include "handover.h"
#include "messages.h"
#include "venta.h"

cont_reimprimefac::cont_reimprimefac(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::cont_reimprimefac>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("cont_reimprimefac"));
    connect(ui->Combo1, &QComboBox::activated, this, &cont_reimprimefac::picked);
    connect(ui->Command2, &QPushButton::clicked, this, &cont_reimprimefac::imprimir);
    connect(ui->Command1, &QPushButton::clicked, this, &cont_reimprimefac::endWork);
}

cont_reimprimefac::~cont_reimprimefac() = default;

void cont_reimprimefac::limpia()
{
    for (QLabel* l : {ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label12, ui->Label15,
                      ui->Label14, ui->Label13})
        l->clear();
}

void cont_reimprimefac::onActivate()
{
    loadOrClose([this] {
        // The invoices are read whole, but just their numbers go into the list; picked() reads the
        // chosen one again by its number.
        const QList<venta::Posteada> facturas = venta::posteadas(Camino());
        ui->Combo1->clear();
        if (facturas.isEmpty()) {
            msg::info(QStringLiteral("No hay facturas"), QString(), this);
            endWork();
            return;
        }
        for (const venta::Posteada& f : facturas)
            ui->Combo1->addItem(f.numero);
        // Undoes the selection of the first entry made by filling the box, in step with limpia(),
        // so that no invoice seems chosen while the figures are empty.
        ui->Combo1->setCurrentIndex(-1);
        limpia();
    });
}

void cont_reimprimefac::picked()
{
    if (ui->Combo1->currentIndex() < 0)
        return;
    std::optional<venta::Posteada> f;
    // Returns before f is used, both when the read fails and when no invoice has this number.
    if (!guarded([&] { f = venta::posteada(Camino(), ui->Combo1->currentText()); }) || !f)
        return;
    ui->Label7->setText(f->fecha);
    ui->Label8->setText(f->cliente);
    ui->Label9->setText(f->valor);
    ui->Label10->setText(f->kilos);
    ui->Label11->setText(f->costo);
    ui->Label12->setText(f->utilidad);
    ui->Label15->setText(f->pago);
    ui->Label14->setText(f->dias);
    ui->Label13->setText(f->vencimiento);
}

void cont_reimprimefac::imprimir()
{
    if (ui->Combo1->currentIndex() < 0) {
        msg::info(QStringLiteral("Escoja una factura primero"), QString(), this);
        return;
    }
    // Cost and profit, shown in Label11 and Label12, are left out of the request: they are for the
    // screen and are not handed on for the document.
    venta::Posteada f;
    f.numero = ui->Combo1->currentText();
    f.fecha = ui->Label7->text();
    f.cliente = ui->Label8->text();
    f.valor = ui->Label9->text();
    f.kilos = ui->Label10->text();
    f.pago = ui->Label15->text();
    f.dias = ui->Label14->text();
    f.vencimiento = ui->Label13->text();
    std::optional<venta::Documento> d;
    QString text;
    // Both steps share one guard, so a failure in either prints nothing; the text is composed only
    // when a document was found.
    if (!guarded([&] {
            d = venta::reimpresion(Camino(), f);
            if (d)
                text = venta::textoFactura(EncabezadoReporte(), *d);
        }))
        return;
    if (!d) {
        msg::info(QStringLiteral("No hay nada que imprimir"), QString(), this);
        return;
    }
    showReport(text, printing::documentName(QStringLiteral("Factura"), f.numero, dates::parse(f.fecha)), this);
    activate();
}
