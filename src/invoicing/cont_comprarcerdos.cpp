#include "cont_comprarcerdos.h"

#include "ui_cont_comprarcerdos.h"

#include "handover.h"
#include "hourglass.h"
#include "numbers.h"
#include "money.h"
#include "windows.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>

cont_comprarcerdos::cont_comprarcerdos(QWidget* parent) : PurchaseForm(parent), ui(std::make_unique<Ui::cont_comprarcerdos>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("cont_comprarcerdos"));
    // The range's picture button: it adds the range to the lines above.
    ui->Command3->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));

    connect(ui->Command4, &QPushButton::clicked, this, &cont_comprarcerdos::agregar);
    connect(ui->Command3, &QPushButton::clicked, this, &cont_comprarcerdos::agregarRango);
    connect(ui->Command7, &QPushButton::clicked, this, &cont_comprarcerdos::borrar);
    connect(ui->Command10, &QPushButton::clicked, this, [this] { editaProveedores(ui->Combo1); });

    abrir();
}

cont_comprarcerdos::~cont_comprarcerdos() = default;

void cont_comprarcerdos::abrir()
{
    loadOrClose([this] {
        Hourglass busy;
        if (!abreCompra())
            return;
        using Kind = BoundGrid::Kind;
        enlazaLineas({columna("codigo", "Número"), columna("cantidad", "Peso", Kind::Number),
                      columna("vunitario", "Valor Kilo", Kind::Number), columna("vtotal", "Total Precio", Kind::Number)},
                     {2, 3});
    });
}

bool cont_comprarcerdos::rechaza(const std::optional<compra::Rechazo>& r)
{
    // A number already staged empties the number box before it takes the focus.
    if (r && r->control == QLatin1String("Text8"))
        ui->Text8->clear();
    return PurchaseForm::rechaza(r);
}

compracerdos::Cabecera cont_comprarcerdos::cabecera() const
{
    return {ui->Combo1->currentText(), ui->Text7->text(), ui->Text1->text()};
}

void cont_comprarcerdos::ponTotales(const compracerdos::Totales& t)
{
    // The total as the books will keep it, the sum of the lines to the cent;
    // the price per kilo is money as the books keep it (four decimals); the
    // weight keeps every decimal (a figure longer than its box shows whole in
    // its tooltip).
    ui->Label14->setText(num::text(t.peso));
    ui->Label11->setText(num::text(num::cents(t.total)));
    ui->Label15->setText(num::moneyText(t.porKilo()));
}

void cont_comprarcerdos::trasAgregar()
{
    compracerdos::Totales t;
    if (guarded([&] { t = compracerdos::totales(Camino()); }))
        ponTotales(t);
    refrescaGrid();
    ui->Text4->clear();
    ui->Text5->clear();
    ui->Text8->clear();
    ui->Text8->setFocus();
}

void cont_comprarcerdos::agregar()
{
    if (ui->Text8->text().isEmpty())
        return;
    std::optional<compra::Rechazo> r;
    if (!guarded([&] {
            r = compracerdos::agregaAnimal(Camino(), cabecera(), ui->Text8->text(), ui->Text4->text(),
                                           ui->Text5->text());
        }))
        return;
    if (rechaza(r))
        return;
    trasAgregar();
}

void cont_comprarcerdos::agregarRango()
{
    std::optional<compra::Rechazo> r;
    {
        Hourglass busy;
        if (!guarded([&] {
                r = compracerdos::agregaRango(Camino(), cabecera(), ui->Text6->text(), ui->Text9->text(),
                                              ui->Text10->text(), ui->Text4->text(), ui->Text5->text());
            }))
            return;
    }
    if (rechaza(r))
        return;
    trasAgregar();
}

void cont_comprarcerdos::borrar()
{
    if (ui->DBGrid1->currentStoredRow() >= 0)
        ui->DBGrid1->removeCurrent();
    compracerdos::Totales t;
    if (!guarded([&] { t = compracerdos::totales(Camino()); }))
        return;
    ponTotales(t);
    refrescaGrid();
}

QString cont_comprarcerdos::textoVale(const QString& encabezado, const compra::Estado& e,
                                      const QList<compra::LineaCompra>& ls) const
{
    return compracerdos::valeAnimales(encabezado, e, ls);
}

bool cont_comprarcerdos::registra(const compra::Estado& e)
{
    compracerdos::Resultado out;
    if (!postea([&] {
            out = compracerdos::registra(Camino(), e, ui->Label14->text());
            return out.rechazo;
        }))
        return false;
    tellBooked(out.lote.booked);

    // The new lot goes to the lot editor, which must be saved: no way out by "Cancelar".
    Variables().Text1 = out.lote.path;
    Variables().Text3 = QString::number(out.lote.code);
    Variables().Text4 = QString::number(out.animales);
    Variables().Text5 = e.fecha;
    if (std::unique_ptr<Form> w{windows::create(QStringLiteral("ModificaLote"), this)}) {
        if (auto* cancelar = w->findChild<QPushButton*>(QStringLiteral("Command2")))
            cancelar->setEnabled(false);
        openModal(*w);
    }
    return true;
}
