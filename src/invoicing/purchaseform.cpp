/*
 * Runs the work that both purchase windows share, from opening to voucher and posting. finishSetup
 * connects the controls to their handlers, and abreCompra then empties the staging table and fills
 * the number, suppliers and date. Printing and posting each begin with a snapshot of the controls
 * from estado(), check it, and read the staged lines from the data files. The subclass supplies
 * the voucher text through textoVale and the write through registra. The hidden Check2 links the
 * two paths: imprimir sets it and registrar reads it.
 */
#include "purchaseform.h"

#include "bankentry.h"
#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "partnereditor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kSinProveedores = QStringLiteral("Lo siento, no hay proveedores registrados");

}  // namespace

PurchaseForm::PurchaseForm(QWidget* parent) : InvoiceForm(parent) {}

void PurchaseForm::finishSetup(const QString& name)
{
    setObjectName(name);
    ponCalendario(QStringLiteral("Command2"));
    control<QBoxLayout>(this, "dateLayout")->addStretch();
    // Hidden, it still holds its state, which registrar reads to decide whether to ask about an
    // unprinted purchase.
    control<QCheckBox>(this, "Check2")->hide();  // the printed mark
    control<BoundGrid>(this, "DBGrid1")->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // activated fires when the user picks an entry, not when llenaProveedores refills the list, so
    // refilling looks up no balance.
    connect(control<QComboBox>(this, "Combo1"), &QComboBox::activated, this, &PurchaseForm::proveedorElegido);
    connect(control<QPushButton>(this, "Command8"), &QPushButton::clicked, this, [this] {
        borraLineas({control<QLabel>(this, "Label14"), control<QLabel>(this, "Label15"), control<QLabel>(this, "Label11")});
    });
    connect(control<QPushButton>(this, "Command9"), &QPushButton::clicked, this, &PurchaseForm::girarCheque);
    connect(control<QPushButton>(this, "Command6"), &QPushButton::clicked, this, &PurchaseForm::imprimir);
    connect(control<QPushButton>(this, "Command5"), &QPushButton::clicked, this, &PurchaseForm::registrar);
    connect(control<QPushButton>(this, "Command1"), &QPushButton::clicked, this, &PurchaseForm::endWork);
}

bool PurchaseForm::abreCompra()
{
    control<QLabel>(this, "Label18")->setText(compra::numeroPropuesto(Camino()));
    venta::vaciaLineas(Camino());
    // On false, endWork has already been called, so the caller must not go on setting up the
    // window.
    if (!llenaProveedores())
        return false;
    edits::preset(control<QLineEdit>(this, "Text1"), dates::show(Clock::today()));
    return true;
}

bool PurchaseForm::llenaProveedores()
{
    auto* combo = control<QComboBox>(this, "Combo1");
    combo->clear();
    const QStringList nombres = compra::proveedores(Camino());
    if (nombres.isEmpty()) {
        msg::info(kSinProveedores, QString(), this);
        endWork();
        return false;
    }
    combo->addItems(nombres);
    // Adding items to an empty combo selects the first one. Clearing the selection keeps estado()
    // from reporting a supplier nobody chose.
    combo->setCurrentIndex(-1);
    return true;
}

void PurchaseForm::refrescaGrid()
{
    InvoiceForm::refrescaGrid();
    auto* grid = control<BoundGrid>(this, "DBGrid1");
    // Rows count from zero: with three stored rows, row 2 becomes current. An empty grid is left
    // alone.
    if (const int n = grid->storedRows(); n > 0)
        grid->setCurrentStoredRow(n - 1);
}

void PurchaseForm::editaProveedores(QWidget* foco)
{
    openModal(supplierEditor(this));
    // Refilling the list drops the earlier choice, so the supplier has to be picked again after
    // the editor closes.
    guarded([&] {
        if (llenaProveedores())
            foco->setFocus();
    });
}

bool PurchaseForm::postea(const std::function<std::optional<compra::Rechazo>()>& posting)
{
    std::optional<compra::Rechazo> out;
    // Tells a posting that did not finish from one that finished without a refusal; in both cases
    // `out` is empty.
    bool done = false;
    {
        // The inner block ends the hourglass before rechaza opens its message box.
        Hourglass busy;
        done = guarded([&] { out = posting(); });
    }
    return done && !rechaza(out);
}

compra::Estado PurchaseForm::estado() const
{
    compra::Estado e;
    e.numero = control<QLabel>(this, "Label18")->text();
    e.fecha = control<QLineEdit>(this, "Text1")->text();
    e.proveedor = control<QComboBox>(this, "Combo1")->currentText();
    e.factura = control<QLineEdit>(this, "Text7")->text();
    e.credito = control<QRadioButton>(this, "Option2")->isChecked();
    e.dias = control<QLineEdit>(this, "Text2")->text();
    e.detalle = control<QLineEdit>(this, "Text3")->text();
    e.total = control<QLabel>(this, "Label11")->text();
    return e;
}

void PurchaseForm::proveedorElegido()
{
    const QString nombre = control<QComboBox>(this, "Combo1")->currentText();
    QString saldo;
    // The balance label changes only if the lookup succeeded; otherwise it keeps its earlier text.
    if (guarded([&] { saldo = compra::saldoProveedor(Camino(), nombre); }))
        control<QLabel>(this, "Label6")->setText(saldo);
}

void PurchaseForm::girarCheque()
{
    ::girarCheque(this, {control<QLabel>(this, "Label11")->text(), std::nullopt, std::nullopt});
}

void PurchaseForm::imprimir()
{
    const compra::Estado e = estado();
    if (rechaza(compra::revisaVale(e)))
        return;
    QString text;
    {
        Hourglass busy;
        if (!guarded([&] { text = textoVale(EncabezadoReporte(), e, compra::lineas(Camino())); }))
            return;
    }
    showReport(text, printing::documentName(QStringLiteral("Compra"), e.numero, dates::parse(e.fecha)), this);
    // Printed once the preview has closed, whether or not it went to paper.
    control<QCheckBox>(this, "Check2")->setChecked(true);
    activate();
}

void PurchaseForm::registrar()
{
    // One snapshot serves the checks, the question and registra, so what gets posted is what was
    // checked.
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
    if (!control<QCheckBox>(this, "Check2")->isChecked()
        && msg::box(QStringLiteral("No ha impreso la compra, continuar?"), msg::Buttons::OkCancel, msg::Icon::Question,
                    QStringLiteral("Compra sin imprimir"), this)
               != msg::Answer::Ok)
        return;
    // A false answer keeps the window open with its lines still staged.
    if (registra(e))
        endWork();
}
