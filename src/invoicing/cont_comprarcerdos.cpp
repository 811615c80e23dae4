#include "cont_comprarcerdos.h"

#include "ui_cont_comprarcerdos.h"

#include "bankentry.h"
#include "clock.h"
#include "dates.h"
#include "escogefecha.h"
#include "formato.h"
#include "formprint.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "partnereditor.h"
#include "rechazo.h"
#include "windows.h"

#include <QHeaderView>

namespace {

const QString kSinProveedores = QStringLiteral("Lo siento, no hay proveedores registrados");

}  // namespace

cont_comprarcerdos::cont_comprarcerdos(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::cont_comprarcerdos>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("cont_comprarcerdos"));
    picker_ = new EscogeFecha(ui->Text1, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command2"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    ui->dateLayout->addWidget(picker_);
    ui->dateLayout->addStretch();
    ui->Check2->hide();  // the printed mark

    connect(ui->Combo1, &QComboBox::activated, this, &cont_comprarcerdos::proveedorElegido);
    connect(ui->Command4, &QPushButton::clicked, this, &cont_comprarcerdos::agregar);
    connect(ui->Command3, &QPushButton::clicked, this, &cont_comprarcerdos::agregarRango);
    connect(ui->Command7, &QPushButton::clicked, this, &cont_comprarcerdos::borrar);
    connect(ui->Command8, &QPushButton::clicked, this, &cont_comprarcerdos::borrarTodos);
    connect(ui->Command10, &QPushButton::clicked, this, &cont_comprarcerdos::editaProveedores);
    connect(ui->Command9, &QPushButton::clicked, this, &cont_comprarcerdos::girarCheque);
    connect(ui->Command6, &QPushButton::clicked, this, &cont_comprarcerdos::imprimir);
    connect(ui->Command5, &QPushButton::clicked, this, &cont_comprarcerdos::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &cont_comprarcerdos::endWork);

    abrir();
}

cont_comprarcerdos::~cont_comprarcerdos() = default;

void cont_comprarcerdos::abrir()
{
    loadOrClose([this] {
        Hourglass busy;
        ui->Label18->setText(compra::numeroPropuesto(Camino()));
        venta::vaciaLineas(Camino());
        if (!llenaProveedores())
            return;
        ui->Text1->setText(dates::show(Clock::today()));

        using Kind = BoundGrid::Kind;
        const auto col = [](const char* f, const char* caption = nullptr, Kind k = Kind::Text) {
            return BoundGrid::Column{QString::fromUtf8(f), QString::fromUtf8(caption ? caption : f), k};
        };
        ui->DBGrid1->setAppendable(false);
        ui->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ui->DBGrid1->bind(dataPath(QStringLiteral("temp.mdb")), QStringLiteral("factura"),
                          {col("cliente", "Proveedor"), col("fecha", "Fecha", Kind::Date), col("codigo", "Número"),
                           col("cantidad", "Peso", Kind::Number), col("vunitario", "CxK", Kind::Number),
                           col("vtotal", "Precio", Kind::Number)});
        const QString money = QStringLiteral("$#,####0.00;($#,##0)");
        for (int c : {4, 5})
            ui->DBGrid1->setItemDelegateForColumn(c, new Formato(money, ui->DBGrid1));
        refrescaGrid();
    });
}

// The supplier list from the file; with no supplier the window ends.
bool cont_comprarcerdos::llenaProveedores()
{
    ui->Combo1->clear();
    const QStringList nombres = compra::proveedores(Camino());
    if (nombres.isEmpty()) {
        msg::info(kSinProveedores, QString(), this);
        endWork();
        return false;
    }
    ui->Combo1->addItems(nombres);
    ui->Combo1->setCurrentIndex(-1);
    return true;
}

void cont_comprarcerdos::refrescaGrid()
{
    ui->DBGrid1->refresh();
    ui->DBGrid1->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    if (const int n = ui->DBGrid1->storedRows(); n > 0)
        ui->DBGrid1->setCurrentStoredRow(n - 1);
}

void cont_comprarcerdos::proveedorElegido()
{
    const QString nombre = ui->Combo1->currentText();
    QString saldo;
    if (guarded([&] { saldo = compra::saldoProveedor(Camino(), nombre); }))
        ui->Label6->setText(saldo);
}

bool cont_comprarcerdos::rechaza(const std::optional<compra::Rechazo>& r)
{
    // A number already staged empties the number box before it takes the focus.
    if (r && r->control == QLatin1String("Text8"))
        ui->Text8->clear();
    return ::rechaza(this, r);
}

compracerdos::Cabecera cont_comprarcerdos::cabecera() const
{
    return {ui->Combo1->currentText(), ui->Label18->text(), ui->Text7->text(), ui->Text1->text()};
}

void cont_comprarcerdos::ponTotales(const compracerdos::Totales& t)
{
    ui->Label14->setText(num::text(t.peso));
    ui->Label11->setText(num::text(t.total));
    ui->Label15->setText(num::text(t.porKilo()));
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

void cont_comprarcerdos::borrarTodos()
{
    if (!guarded([] { venta::vaciaLineas(Camino()); }))
        return;
    refrescaGrid();
    ui->Label14->clear();
    ui->Label15->clear();
    ui->Label11->clear();
}

void cont_comprarcerdos::editaProveedores()
{
    openModal(supplierEditor(this));
    guarded([this] {
        if (llenaProveedores())
            ui->Combo1->setFocus();
    });
}

void cont_comprarcerdos::girarCheque() { ::girarCheque(this, {ui->Label11->text(), std::nullopt, std::nullopt}); }

compra::Estado cont_comprarcerdos::estado() const
{
    compra::Estado e;
    e.numero = ui->Label18->text();
    e.fecha = ui->Text1->text();
    e.proveedor = ui->Combo1->currentText();
    e.factura = ui->Text7->text();
    e.credito = ui->Option2->isChecked();
    e.dias = ui->Text2->text();
    e.detalle = ui->Text3->text();
    e.total = ui->Label11->text();
    return e;
}

void cont_comprarcerdos::imprimir()
{
    const compra::Estado e = estado();
    if (rechaza(compra::revisaVale(e)))
        return;
    QString text;
    {
        Hourglass busy;
        if (!guarded([&] { text = compracerdos::valeAnimales(EncabezadoReporte(), e, compra::lineas(Camino())); }))
            return;
    }
    showReport(text, this);
    // Printed once the preview has closed, whether or not it went to paper.
    ui->Check2->setChecked(true);
    activate();
}

void cont_comprarcerdos::registrar()
{
    const compra::Estado e = estado();
    if (rechaza(compra::revisaRegistro(e)))
        return;
    QList<compra::LineaCompra> ls;
    if (!guarded([&] { ls = compra::lineas(Camino()); }))
        return;
    if (ls.isEmpty()) {
        msg::info(QStringLiteral("No hay nada que facturar"), QString(), this);
        return;
    }
    if (!ui->Check2->isChecked()
        && msg::box(QStringLiteral("No ha impreso la compra, continuar?"), msg::Buttons::OkCancel, msg::Icon::Question,
                    QStringLiteral("Compra sin imprimir"), this)
               != msg::Answer::Ok)
        return;
    compracerdos::Resultado out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = compracerdos::registra(Camino(), e, ui->Label14->text()); });
    }
    if (!done || rechaza(out.rechazo))
        return;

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
    endWork();
}
