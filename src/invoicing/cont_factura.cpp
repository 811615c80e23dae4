/*
 * Runs the sales window over lines staged in temp.mdb: the lot picked fills the list of animals,
 * the request built from the controls goes through venta, and the grid shows what was staged. The
 * controls are the window's memory: running sums, the printed mark and the need to recalculate are
 * held in label and button texts and read back from there. Printing and posting both commit the
 * grid's pending edit, take one snapshot of those texts and have it checked before going on.
 * Refusals by venta come back as values, which rechaza shows.
 */
#include "cont_factura.h"

#include "ui_cont_factura.h"

#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "failure.h"
#include "format.h"
#include "formato.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "keyboard.h"
#include "lot.h"
#include "messages.h"
#include "numbers.h"
#include "money.h"

#include <QCoreApplication>
#include <QItemSelection>
#include <QListWidget>

#include <algorithm>

namespace {

const QString kFacturado = QStringLiteral("Facturado:");

QString plain(double v) { return num::text(v); }

// An entry invoiced carries the mark once, however often it is added.
void markInvoiced(QListWidgetItem* item)
{
    // Without this test a second pass would give "Facturado:Facturado:105", and a double click,
    // which takes off one mark, would not bring back the number 105.
    if (!item->text().startsWith(kFacturado))
        item->setText(kFacturado + item->text());
}

// Every entry of the list selected, in one step.
void selectAll(QListWidget* list)
{
    // In an empty list the last row would be -1, which gives no valid index to end the range.
    if (list->count() == 0)
        return;
    const QItemSelection all(list->model()->index(0, 0), list->model()->index(list->count() - 1, 0));
    list->selectionModel()->select(all, QItemSelectionModel::Select);
}

}  // namespace

cont_factura::cont_factura(QWidget* parent) : InvoiceForm(parent), ui(std::make_unique<Ui::cont_factura>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("cont_factura"));
    // Must follow setupUi: the picker looks up Text1 and its layout by name among the children
    // made there.
    ponCalendario(QStringLiteral("Command4"));

    // Out of sight: the lot's file and the printed mark.
    ui->Label16->hide();
    ui->Label29->hide();
    ui->Label9->hide();
    ui->Label10->hide();
    ui->Text4->hide();
    ui->Label27->hide();
    ui->Label25->hide();
    ui->Label28->hide();
    ui->List1->hide();
    ui->Label6->hide();

    // The clicked signal comes from the user's click, not from setChecked in code, so the hiding
    // above gives these controls their starting state.
    connect(ui->Check1, &QCheckBox::clicked, this, [this] {
        ui->List1->setVisible(!ui->Check1->isChecked());
        ui->Label6->setVisible(!ui->Check1->isChecked());
    });
    connect(ui->Check3, &QCheckBox::clicked, this, [this] {
        ui->Label25->setVisible(ui->Check3->isChecked());
        ui->Label28->setVisible(ui->Check3->isChecked());
    });
    // Checked means cash (estado() reads it as contado), so the days of credit in Text4 are only
    // offered while it is unchecked.
    connect(ui->Check4, &QCheckBox::clicked, this, [this] {
        ui->Text4->setVisible(!ui->Check4->isChecked());
        ui->Label27->setVisible(!ui->Check4->isChecked());
    });
    // A double click takes the mark off: "Facturado:105" loses its first 10 characters and is
    // "105" again, which agregar() can match with the lot's numbers once more.
    connect(ui->List1, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        if (item->text().startsWith(kFacturado))
            item->setText(item->text().mid(kFacturado.size()));
    });
    connect(ui->Combo2, &QComboBox::activated, this, &cont_factura::lotePicked);
    connect(ui->Command2, &QPushButton::clicked, this, &cont_factura::agregar);
    connect(ui->Command3, &QPushButton::clicked, this, &cont_factura::borrarItem);
    connect(ui->Command5, &QPushButton::clicked, this, [this] { borraLineas({ui->Label19, ui->Label20, ui->Label25}); });
    connect(ui->Command8, &QPushButton::clicked, this, &cont_factura::recalcular);
    connect(ui->Command7, &QPushButton::clicked, this, &cont_factura::imprimir);
    connect(ui->Command6, &QPushButton::clicked, this, &cont_factura::procesar);
    connect(ui->Command1, &QPushButton::clicked, this, &cont_factura::endWork);
    // An edited cell leaves the sums in the labels behind the staged lines, so the button changes
    // to "Recalcule", which estado() passes on to the checks.
    connect(ui->DBGrid1, &BoundGrid::cellEdited, this, [this] { marcaRecalcule(true); });
    // The price options come before "Agregar", which uses them.
    keys::order({ui->Text1, ui->Combo1, ui->Check4, ui->Text4, ui->Check3, ui->Combo2, ui->Check1, ui->List1,
                 ui->Option1, ui->Option2, ui->Option3, ui->Text3, ui->Check2, ui->Text2, ui->Command2, ui->DBGrid1,
                 ui->Command8, ui->Command3, ui->Command5, ui->Command7, ui->Command6, ui->Command1});

    abrir();
}

cont_factura::~cont_factura() = default;

void cont_factura::abrir()
{
    loadOrClose([this] {
        QList<lots::Lot> lotes;
        {
            Hourglass busy;
            ui->Label3->setText(venta::numeroPropuesto(Camino()));
            // Lines left from earlier work go before the grid is bound, so the window starts with
            // no lines and with its sums still unset.
            venta::vaciaLineas(Camino());
            ui->Combo1->addItems(venta::clientes(Camino()));
            // Filling an empty combo box selects its first entry; -1 undoes that, so that no
            // client is taken without being chosen.
            ui->Combo1->setCurrentIndex(-1);
            edits::preset(ui->Text1, dates::show(Clock::today()));
            lotes = lots::activeLots(Camino());
            for (const lots::Lot& l : lotes)
                ui->Combo2->addItem(l.code);
            ui->Combo2->setCurrentIndex(-1);
            // The kilos in their own format; the grid stays editable.
            ui->DBGrid1->setItemDelegateForColumn(5, new Formato(QStringLiteral("#,##0.00"), ui->DBGrid1));
            using Kind = BoundGrid::Kind;
            // The invoice and the animal a line is about are the program's:
            // the user changes a line's kilos, prices and words.
            const auto fija = [](BoundGrid::Column c) {
                c.fixed = true;
                return c;
            };
            enlazaLineas({fija(columna("cliente")), fija(columna("numero")), fija(columna("fecha", "Fecha", Kind::Date)),
                          fija(columna("codigo", "Código")), columna("descripcion", "Descripción"),
                          columna("cantidad", "Peso", Kind::Number), columna("vunitario", "Precio Kilo", Kind::Number),
                          columna("vtotal", "Precio Total", Kind::Number), columna("comentarios"),
                          columna("totalfactura", "totalfactura", Kind::Number), columna("iva", "iva", Kind::Number),
                          columna("subtotal", "subtotal", Kind::Number)},
                         {6, 7});
        }
        // Asked after the inner block, so that busy is already destroyed when the message waits
        // for the user.
        if (lotes.isEmpty())
            msg::info(QStringLiteral("Lo siento, no hay nada que vender"), QString(), this);
    });
}

void cont_factura::lotePicked()
{
    if (ui->Combo2->currentText().isEmpty())
        return;
    std::optional<venta::LoteElegido> lote;
    {
        Hourglass busy;
        // On a failed read the list, the stored numbers and the lot's figures all stay as they
        // were.
        if (!guarded([&] { lote = venta::eligeLote(Camino(), ui->Combo2->currentText()); }))
            return;
    }
    if (!lote)
        return;
    ui->Label16->setText(lote->archivo);
    // The list and numerosLote_ are emptied and filled together, since agregar() looks up the
    // texts of the one in the other; numbers of an earlier lot would match wrongly.
    ui->List1->clear();
    numerosLote_.clear();
    if (lote->animales.isEmpty()) {
        msg::info(QStringLiteral("Este lote no contiene animales"), QString(), this);
        ui->Combo2->setFocus();
        return;
    }
    for (const venta::AnimalLote& a : lote->animales) {
        ui->List1->addItem(a.texto());
        // The stored number is kept apart from the text shown: an entry whose texto() differs from
        // its numero is not found in the set and so never gets the mark when picked singly.
        numerosLote_ << a.numero;
    }
    ui->Text3->setText(lote->promedio);
    ui->Label13->setText(plain(lote->pesoTotal));
    ui->Label15->setText(QString::number(lote->animales.size()));
}

// Builds the request from the controls, has it checked, stages the lines through venta::agrega,
// then marks the entries and adds the new amounts to the sums shown.
void cont_factura::agregar()
{
    venta::Pedido p;
    p.cliente = ui->Combo1->currentText();
    p.numero = ui->Label3->text();
    p.fecha = ui->Text1->text();
    p.lote = ui->Combo2->currentText();
    p.archivo = ui->Label16->text();
    // The entries selected, from the first to the last.
    QList<int> selected;
    // The selection model promises no order of rows: entries picked as 4, 1, 2 are sorted to 1, 2,
    // 4 before their texts are taken.
    for (const QModelIndex& index : ui->List1->selectionModel()->selectedRows())
        selected << index.row();
    std::sort(selected.begin(), selected.end());
    // For the whole lot the list of animals stays empty and the request carries just the lot and
    // its file.
    if (!ui->Check1->isChecked()) {
        QStringList chosen;
        for (int row : std::as_const(selected))
            chosen << ui->List1->item(row)->text();
        p.animales = chosen;
    }
    // With neither of the first two options checked the average is used, and its figure is the
    // text of Text3, which the user may have changed since the lot was picked.
    p.kilos = ui->Option1->isChecked()   ? venta::Kilos::UltimoPeso
              : ui->Option2->isChecked() ? venta::Kilos::Individual
                                         : venta::Kilos::Promedio;
    p.promedio = ui->Text3->text();
    p.tabla = ui->Check2->isChecked();
    p.precio = ui->Text2->text();

    // The typed weight of an animal: asked until the answer is a weight.
    const auto pesoTecleado = [this](const QString& numero) {
        for (;;) {
            const QString answer =
                msg::input(QStringLiteral("Entre el peso del cerdo en kilos\nPeso del cerdo: ") + numero, QString(),
                           QString(), this);
            if (const auto peso = num::figure(answer, num::Kind::Kilos))
                return *peso;
        }
    };

    // Checked before the grid is hidden, so a refusal here leaves the window and the staged lines
    // untouched.
    if (rechaza(venta::revisaPedido(p)))
        return;

    venta::Agregado out;
    ui->DBGrid1->hide();
    ui->Label9->show();
    ui->Label10->show();
    // Lets the hidden grid and the two labels be painted now; the call below holds the event loop
    // until it ends.
    QCoreApplication::processEvents();
    // The outcome is kept instead of returning at once, because the grid must be shown again and
    // the labels hidden after a failure or refusal too.
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = venta::agrega(Camino(), p, pesoTecleado); });
    }
    if (done && !rechaza(out.rechazo)) {
        // The entries invoiced carry the mark; a marked entry or one of
        // breeding stock names no animal and added nothing. The whole lot
        // marks and selects every entry, the selection made as one range.
        if (ui->Check1->isChecked()) {
            for (int i = 0; i < ui->List1->count(); ++i)
                markInvoiced(ui->List1->item(i));
            selectAll(ui->List1);
        } else {
            for (int row : std::as_const(selected))
                if (QListWidgetItem* item = ui->List1->item(row); numerosLote_.contains(item->text()))
                    markInvoiced(item);
        }
        // The labels hold the sums so far and out.sumas just what this request added: 500.5 kilos
        // shown and 120 added give 620.5.
        ponSumas(num::leading(ui->Label19->text()) + out.sumas.kilos,
                 num::leading(ui->Label20->text()) + out.sumas.total,
                 num::leading(ui->Label25->text()) + out.sumas.costo);
        marcaRecalcule(false);
    }
    ui->Label9->hide();
    ui->Label10->hide();
    ui->DBGrid1->show();
    refrescaGrid();
}

void cont_factura::ponSumas(double kilos, double total, double costo)
{
    // The amounts as the books will keep them: the total is the sum of
    // lines to the cent; the kilos keep every decimal.
    ui->Label19->setText(plain(kilos));
    ui->Label20->setText(num::text(num::cents(total)));
    ui->Label25->setText(num::moneyText(costo));
}

void cont_factura::muestraSumas(const venta::Sumas& s) { ponSumas(s.kilos, s.total, s.costo); }

void cont_factura::marcaRecalcule(bool recalcule)
{
    // The caption is itself the flag: estado() compares it with "Recalcule", so a change of that
    // word must be made in both places.
    ui->Command8->setText(recalcule ? QStringLiteral("Recalcule") : QStringLiteral("Recalcular"));
    QFont f = ui->Command8->font();
    f.setBold(true);
    ui->Command8->setFont(f);
}

// Takes the current line out of the staged lines and its amounts out of the sums shown, without
// adding up the remaining lines.
void cont_factura::borrarItem()
{
    const int r = ui->DBGrid1->currentStoredRow();
    if (r >= 0) {
        // Copied before the removal, as kilos and total are still needed for the subtraction when
        // the line is gone.
        const BoundGrid::Row row = ui->DBGrid1->row(r);
        // The line's cost is not among the grid's columns: it is read from the line.
        double costo = 0;
        // Read while the line still exists; if that fails, the line and the sums both stay.
        if (!guarded([&] { costo = venta::costoDeLinea(Camino(), ui->DBGrid1->rowId(r)); }))
            return;
        // The sums go down only if the line was really removed: 620.5 kilos less a line of 95.5
        // leave 525.
        if (ui->DBGrid1->removeCurrent())
            ponSumas(num::leading(ui->Label19->text()) - num::of(row.value(QStringLiteral("cantidad"))),
                     num::leading(ui->Label20->text()) - num::of(row.value(QStringLiteral("vtotal"))),
                     num::leading(ui->Label25->text()) - costo);
    }
    marcaRecalcule(true);
}

void cont_factura::recalcular()
{
    marcaRecalcule(false);
    // A value still being typed in a cell is stored first, since venta::recalcula works on the
    // staged lines and not on the grid.
    ui->DBGrid1->commitPending();
    venta::Recalculo out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = venta::recalcula(Camino()); });
    }
    refrescaGrid();
    if (!done || rechaza(out.rechazo))
        return;
    // These sums replace the ones shown, whereas agregar() adds to them, so differences left by
    // edited cells end here.
    muestraSumas(out.sumas);
}

// Takes the texts as they stand, unparsed, so that printing and posting are checked on the same
// values. Both callers commit the grid first, so a mark set by that commit is included.
venta::Estado cont_factura::estado() const
{
    venta::Estado e;
    e.numero = ui->Label3->text();
    e.fecha = ui->Text1->text();
    e.cliente = ui->Combo1->currentText();
    e.tabla = ui->Check2->isChecked();
    e.precio = ui->Text2->text();
    e.recalcule = ui->Command8->text() == QStringLiteral("Recalcule");
    e.contado = ui->Check4->isChecked();
    e.dias = ui->Text4->text();
    e.kilos = ui->Label19->text();
    e.total = ui->Label20->text();
    e.costo = ui->Label25->text();
    return e;
}

void cont_factura::imprimir()
{
    ui->DBGrid1->commitPending();
    const venta::Estado e = estado();
    if (rechaza(venta::revisa(e)))
        return;
    ui->Label29->setText(QStringLiteral("Impreso"));
    QString text;
    {
        // Reading and composing happen in this block, and the report opens after it, when busy is
        // gone.
        Hourglass busy;
        QList<venta::Linea> ls;
        if (!guarded([&] { ls = venta::lineas(Camino()); }))
            return;
        if (ls.isEmpty()) {
            msg::info(QStringLiteral("No hay nada que imprimir"), QString(), this);
            return;
        }
        if (!guarded([&] { text = venta::textoFactura(EncabezadoReporte(), venta::primeraImpresion(e, ls)); }))
            return;
    }
    showReport(text, printing::documentName(QStringLiteral("Factura"), e.numero, dates::parse(e.fecha)), this);
    activate();
}

void cont_factura::procesar()
{
    // The same order as in imprimir(): commit, snapshot, check. Posting must not leave out a cell
    // still being edited.
    ui->DBGrid1->commitPending();
    const venta::Estado e = estado();
    if (rechaza(venta::revisa(e)))
        return;
    // The hidden Label29 carries the word from imprimir() to here. Without it the user has to
    // confirm, and an answer other than Ok ends before anything is posted.
    if (ui->Label29->text() != QStringLiteral("Impreso")
        && msg::box(QStringLiteral("Factura no impresa, Desea continuar con la actualización?"), msg::Buttons::OkCancel,
                    msg::Icon::Question, QStringLiteral("Procesando sin imprimir factura"), this)
               != msg::Answer::Ok)
        return;
    venta::Procesado out;
    bool done = false;
    {
        Hourglass busy;
        done = guarded([&] { out = venta::procesa(Camino(), e, lotesPorConexion_); });
    }
    // After a failure or a refusal the window stays open, so the user can correct the invoice and
    // post again.
    if (!done || rechaza(out.rechazo))
        return;
    tellBooked(out.booked);
    endWork();
}
