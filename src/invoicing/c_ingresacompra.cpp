#include "c_ingresacompra.h"

#include "ui_c_ingresacompra.h"

#include "bankentry.h"
#include "clock.h"
#include "dates.h"
#include "escogefecha.h"
#include "failure.h"
#include "formato.h"
#include "formprint.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "rechazo.h"
#include "partnereditor.h"
#include "settings.h"
#include "windows.h"

#include <QHeaderView>

namespace {

const QString kSinProveedores = QStringLiteral("Lo siento, no hay proveedores registrados");

}  // namespace

c_ingresacompra::c_ingresacompra(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::c_ingresacompra>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("c_ingresacompra"));
    picker_ = new EscogeFecha(ui->Text1, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command2"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    ui->dateLayout->addWidget(picker_);
    ui->dateLayout->addStretch();
    ui->Check2->hide();  // the printed mark

    connect(ui->Combo1, &QComboBox::activated, this, &c_ingresacompra::proveedorElegido);
    connect(ui->Combo2, &QComboBox::activated, this, &c_ingresacompra::tipoElegido);
    connect(ui->Combo3, &QComboBox::activated, this, &c_ingresacompra::itemElegido);
    connect(ui->Command4, &QPushButton::clicked, this, &c_ingresacompra::agregar);
    connect(ui->Command7, &QPushButton::clicked, this, &c_ingresacompra::borrar);
    connect(ui->Command8, &QPushButton::clicked, this, &c_ingresacompra::borrarTodos);
    connect(ui->Command3, &QPushButton::clicked, this, &c_ingresacompra::editaCatalogo);
    connect(ui->Command10, &QPushButton::clicked, this, &c_ingresacompra::editaProveedores);
    connect(ui->Command9, &QPushButton::clicked, this, &c_ingresacompra::girarCheque);
    connect(ui->Command6, &QPushButton::clicked, this, &c_ingresacompra::imprimir);
    connect(ui->Command5, &QPushButton::clicked, this, &c_ingresacompra::registrar);
    connect(ui->Command1, &QPushButton::clicked, this, &c_ingresacompra::endWork);

    abrir();
}

c_ingresacompra::~c_ingresacompra() = default;

void c_ingresacompra::abrir()
{
    loadOrClose([this] {
        Hourglass busy;
        ui->Label18->setText(compra::numeroPropuesto(Camino()));
        venta::vaciaLineas(Camino());
        if (!llenaProveedores())
            return;
        ui->Text1->setText(dates::show(Clock::today()));
        ui->Text6->setText(settings::current().iva);
        for (const compra::Catalogo& c : compra::tipos())
            ui->Combo2->addItem(c.tipo);
        ui->Combo2->setCurrentIndex(-1);

        using Kind = BoundGrid::Kind;
        const auto col = [](const char* f, const char* caption = nullptr, Kind k = Kind::Text) {
            return BoundGrid::Column{QString::fromUtf8(f), QString::fromUtf8(caption ? caption : f), k};
        };
        ui->DBGrid1->setAppendable(false);
        ui->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ui->DBGrid1->bind(dataPath(QStringLiteral("temp.mdb")), QStringLiteral("factura"),
                          {col("cliente"), col("numero"), col("fecha", "fecha", Kind::Date), col("codigo", "Código"),
                           col("descripcion", "Descripción"), col("cantidad", "Cant.", Kind::Number),
                           col("vunitario", "Valor Unit.", Kind::Number), col("iva", "IVA", Kind::Number),
                           col("comentarios"), col("totalfactura", "totalfactura", Kind::Number),
                           col("vtotal", "Total", Kind::Number), col("subtotal", "subtotal", Kind::Number),
                           col("costo", "costo", Kind::Number), col("lote"), col("animal"), col("archivo")});
        const QString money = QStringLiteral("$#,####0.00;($#,##0)");
        for (int c : {6, 7, 10})
            ui->DBGrid1->setItemDelegateForColumn(c, new Formato(money, ui->DBGrid1));
        refrescaGrid();
    });
}

// The supplier list from the file; with no supplier the window ends.
bool c_ingresacompra::llenaProveedores()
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

void c_ingresacompra::refrescaGrid()
{
    ui->DBGrid1->refresh();
    ui->DBGrid1->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    if (const int n = ui->DBGrid1->storedRows(); n > 0)
        ui->DBGrid1->setCurrentStoredRow(n - 1);
}

void c_ingresacompra::proveedorElegido()
{
    const QString nombre = ui->Combo1->currentText();
    QString saldo;
    if (guarded([&] { saldo = compra::saldoProveedor(Camino(), nombre); }))
        ui->Label6->setText(saldo);
}

void c_ingresacompra::tipoElegido()
{
    const auto cat = compra::catalogo(ui->Combo2->currentText());
    if (!cat)
        return;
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
    ui->Text4->clear();
    ui->Text5->clear();
    std::optional<QString> precio;
    if (guarded([&] { precio = compra::precioPropuesto(Camino(), *cat, item); }) && precio)
        ui->Text5->setText(*precio);
}

bool c_ingresacompra::rechaza(const std::optional<compra::Rechazo>& r) { return ::rechaza(this, r); }

void c_ingresacompra::ponSumas(double subtotal, double iva)
{
    ui->Label14->setText(num::text(subtotal));
    ui->Label15->setText(num::text(iva));
    ui->Label11->setText(num::text(subtotal + iva));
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
    if (rechaza(compra::revisaRenglon(r)))
        return;

    // From the first line on, the purchase keeps its type.
    ui->Combo2->setEnabled(false);
    std::optional<compra::Sumas> s;
    if (!guarded([&] { s = compra::agrega(Camino(), r); }))
        return;
    if (s) {
        ui->Label14->setText(num::text(num::leading(ui->Label14->text()) + s->subtotal));
        ui->Label15->setText(num::text(num::leading(ui->Label15->text()) + s->iva));
        ui->Label11->setText(num::text(num::leading(ui->Label11->text()) + s->subtotal + s->iva));
    }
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
    compra::Sumas s;
    if (!guarded([&] { s = compra::sumas(Camino()); }))
        return;
    ponSumas(s.subtotal, s.iva);
    refrescaGrid();
}

void c_ingresacompra::borrarTodos()
{
    if (!guarded([] { venta::vaciaLineas(Camino()); }))
        return;
    refrescaGrid();
    ui->Label14->clear();
    ui->Label15->clear();
    ui->Label11->clear();
}

void c_ingresacompra::editaCatalogo()
{
    const auto cat = compra::catalogo(ui->Combo2->currentText());
    if (!cat)
        return;
    if (std::unique_ptr<Form> w{windows::create(cat->editor, this)})
        openModal(*w);
}

void c_ingresacompra::editaProveedores()
{
    openModal(supplierEditor(this));
    guarded([this] {
        if (llenaProveedores())
            ui->Combo2->setFocus();
    });
}

void c_ingresacompra::girarCheque() { ::girarCheque(this, {ui->Label11->text(), std::nullopt, std::nullopt}); }

compra::Estado c_ingresacompra::estado() const
{
    compra::Estado e;
    e.numero = ui->Label18->text();
    e.fecha = ui->Text1->text();
    e.proveedor = ui->Combo1->currentText();
    e.factura = ui->Text7->text();
    e.tipo = ui->Combo2->currentText();
    e.credito = ui->Option2->isChecked();
    e.dias = ui->Text2->text();
    e.detalle = ui->Text3->text();
    e.subtotal = ui->Label14->text();
    e.iva = ui->Label15->text();
    e.total = ui->Label11->text();
    return e;
}

void c_ingresacompra::imprimir()
{
    const compra::Estado e = estado();
    if (rechaza(compra::revisaVale(e)))
        return;
    QString text;
    {
        Hourglass busy;
        if (!guarded([&] { text = compra::textoVale(EncabezadoReporte(), e, compra::lineas(Camino())); }))
            return;
    }
    showReport(text, this);
    // Printed once the preview has closed, whether or not it went to paper.
    ui->Check2->setChecked(true);
    activate();
}

void c_ingresacompra::registrar()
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
    std::optional<compra::Rechazo> out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = compra::registra(Camino(), e); });
    }
    if (!done || rechaza(out))
        return;
    endWork();
}
