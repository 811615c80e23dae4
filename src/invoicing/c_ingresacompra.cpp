/*
 * Drives the supply purchase window from the choice of type and item to the staged lines and the
 * running sums. Picking a type loads its items, picking an item proposes its price, and adding a
 * line checks it, stages it through compra and refreshes the grid. The overrides at the end give
 * PurchaseForm this window's state, voucher text and posting call.
 */
#include "c_ingresacompra.h"

#include "ui_c_ingresacompra.h"

#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "money.h"
#include "settings.h"
#include "windows.h"

c_ingresacompra::c_ingresacompra(QWidget* parent) : PurchaseForm(parent), ui(std::make_unique<Ui::c_ingresacompra>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_ingresacompra"));

    connect(ui->Combo2, &QComboBox::activated, this, &c_ingresacompra::tipoElegido);
    connect(ui->Combo3, &QComboBox::activated, this, &c_ingresacompra::itemElegido);
    connect(ui->Command4, &QPushButton::clicked, this, &c_ingresacompra::agregar);
    connect(ui->Command7, &QPushButton::clicked, this, &c_ingresacompra::borrar);
    connect(ui->Command3, &QPushButton::clicked, this, &c_ingresacompra::editaCatalogo);
    connect(ui->Command10, &QPushButton::clicked, this, [this] { editaProveedores(ui->Combo2); });

    abrir();
}

c_ingresacompra::~c_ingresacompra() = default;

void c_ingresacompra::abrir()
{
    loadOrClose([this] {
        Hourglass busy;
        if (!abreCompra())
            return;
        // The percentage from the settings is only a starting value; agregar reads whatever the
        // field holds when the line is added.
        ui->Text6->setText(settings::current().iva);
        for (const compra::Catalogo& c : compra::tipos())
            ui->Combo2->addItem(c.tipo);
        // Without this the first type would appear chosen although tipoElegido had not run and no
        // items were loaded.
        ui->Combo2->setCurrentIndex(-1);

        using Kind = BoundGrid::Kind;
        enlazaLineas({columna("cliente"), columna("numero"), columna("fecha", "fecha", Kind::Date),
                      columna("codigo", "Código"), columna("descripcion", "Descripción"),
                      columna("cantidad", "Cant.", Kind::Number), columna("vunitario", "Valor Unit.", Kind::Number),
                      columna("iva", "IVA", Kind::Number), columna("comentarios"),
                      columna("totalfactura", "totalfactura", Kind::Number), columna("vtotal", "Total", Kind::Number),
                      columna("subtotal", "subtotal", Kind::Number), columna("costo", "costo", Kind::Number),
                      columna("lote"), columna("animal"), columna("archivo")},
                     {6, 7, 10});
    });
}

void c_ingresacompra::tipoElegido()
{
    const auto cat = compra::catalogo(ui->Combo2->currentText());
    if (!cat)
        return;
    // Emptied before the reading, so a failed or empty one cannot leave items of the former type
    // under the new one.
    ui->Combo3->clear();
    QStringList nombres;
    if (!guarded([&] { nombres = compra::items(Camino(), *cat); }))
        return;
    if (nombres.isEmpty()) {
        msg::info(cat->vacio, QString(), this);
        return;
    }
    ui->Combo3->addItems(nombres);
    ui->Combo3->setCurrentIndex(-1);
}

void c_ingresacompra::itemElegido()
{
    const auto cat = compra::catalogo(ui->Combo2->currentText());
    const QString item = ui->Combo3->currentText();
    if (!cat || item.isEmpty())
        return;
    // Quantity and price belong to the item picked before. If the new item yields no price, the
    // field stays blank instead of keeping the old one.
    ui->Text4->clear();
    ui->Text5->clear();
    std::optional<QString> precio;
    if (guarded([&] { precio = compra::precioPropuesto(Camino(), *cat, item); }) && precio)
        ui->Text5->setText(*precio);
}

void c_ingresacompra::ponSumas(double subtotal, double iva, double total)
{
    // Sums of lines to the cent, as the purchase books them.
    ui->Label14->setText(num::text(num::cents(subtotal)));
    ui->Label15->setText(num::text(num::cents(iva)));
    ui->Label11->setText(num::text(num::cents(total)));
}

void c_ingresacompra::agregar()
{
    if (ui->Combo3->currentIndex() < 0 || ui->Combo3->currentText().isEmpty())
        return;
    compra::Renglon r;
    r.proveedor = ui->Combo1->currentText();
    r.numero = ui->Label18->text();
    r.factura = ui->Text7->text();
    r.fecha = ui->Text1->text();
    r.tipo = ui->Combo2->currentText();
    r.item = ui->Combo3->currentText();
    r.cantidad = ui->Text4->text();
    r.vunitario = ui->Text5->text();
    r.conIva = ui->Check1->isChecked();
    r.porcentaje = ui->Text6->text();
    // The check comes before the type is locked and before anything is staged, so a refused line
    // changes nothing and its fields stay for correction.
    if (rechaza(compra::revisaRenglon(r)))
        return;

    // From the first line on, the purchase keeps its type.
    ui->Combo2->setEnabled(false);
    std::optional<compra::Sumas> s;
    if (!guarded([&] { s = compra::agrega(Camino(), r); }))
        return;
    // The labels themselves hold the running sums. With 100, 16 and 116 shown, a line of 50 with 8
    // VAT makes them 150, 24 and 174.
    if (s)
        ponSumas(num::leading(ui->Label14->text()) + s->subtotal, num::leading(ui->Label15->text()) + s->iva,
                 num::leading(ui->Label11->text()) + s->subtotal + s->iva);
    ui->Combo3->setCurrentIndex(-1);
    ui->Text4->clear();
    ui->Text5->clear();
    refrescaGrid();
    ui->Combo3->setFocus();
}

void c_ingresacompra::borrar()
{
    if (ui->DBGrid1->currentStoredRow() >= 0)
        ui->DBGrid1->removeCurrent();
    // The sums are read again from the lines still staged, not reduced by the removed one, so they
    // agree with the table whatever the labels showed.
    compra::Sumas s;
    if (!guarded([&] { s = compra::sumas(Camino()); }))
        return;
    ponSumas(s.subtotal, s.iva, s.total());
    refrescaGrid();
}

void c_ingresacompra::editaCatalogo()
{
    const auto cat = compra::catalogo(ui->Combo2->currentText());
    if (!cat)
        return;
    // The pointer deletes the editor when the block ends, and Qt then takes it off this window's
    // list of children, so it is not deleted twice. A null result opens nothing.
    if (std::unique_ptr<Form> w{windows::create(cat->editor, this)})
        openModal(*w);
}

compra::Estado c_ingresacompra::estado() const
{
    // The base class fills the shared fields; the type is added because compra::registra uses it
    // to find the catalogue whose stock rises.
    compra::Estado e = PurchaseForm::estado();
    e.tipo = ui->Combo2->currentText();
    e.subtotal = ui->Label14->text();
    e.iva = ui->Label15->text();
    return e;
}

QString c_ingresacompra::textoVale(const QString& encabezado, const compra::Estado& e,
                                   const QList<compra::LineaCompra>& ls) const
{
    // The namespace is needed: a bare textoVale would find this member instead of the function
    // that lays out the voucher.
    return compra::textoVale(encabezado, e, ls);
}

bool c_ingresacompra::registra(const compra::Estado& e)
{
    return postea([&] { return compra::registra(Camino(), e); });
}
