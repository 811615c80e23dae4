/*
 * Lets the user compute, view and print an extract of the bank book. calcular checks the bounds,
 * has the bank code fill "BancoTemp" and refreshes the grid bound to that table; imprimir reads
 * the same table again and adds the totals kept from the last computation. Each activation empties
 * the table and the boxes, so a statement must be computed again before it can be printed.
 */
#include "b_estadocuenta.h"

#include "ui_b_estadocuenta.h"

#include "bank.h"
#include "datadir.h"
#include "dates.h"
#include "escogefecha.h"
#include "format.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "statement.h"

#include <QHeaderView>

namespace {
// The same pattern as in bank::balanceText, so that the totals and the balance read alike. The
// part after the semicolon is for negative figures.
const QString kTotals = QStringLiteral("$#,####0.##;($#,##0)");
}

b_estadocuenta::b_estadocuenta(QWidget* parent) : SupplyForm(parent), ui(std::make_unique<Ui::b_estadocuenta>())
{
    ui->setupUi(this);
    fromPicker_ = new EscogeFecha(ui->Text1, EscogeFecha::Rule::A, this);
    fromPicker_->setObjectName(QStringLiteral("Command2"));
    fromPicker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    ui->fromLayout->addWidget(fromPicker_);
    toPicker_ = new EscogeFecha(ui->Text2, EscogeFecha::Rule::A, this);
    toPicker_->setObjectName(QStringLiteral("Command3"));
    toPicker_->setNames(QStringLiteral("Frame9"), QStringLiteral("Calendar2"));
    ui->toLayout->addWidget(toPicker_);

    // The statement is only looked at: no row is added, changed or deleted.
    ui->DBGrid1->setAppendable(false);
    ui->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(ui->Command4, &QPushButton::clicked, this, &b_estadocuenta::calcular);
    connect(ui->Command5, &QPushButton::clicked, this, &b_estadocuenta::imprimir);
    connect(ui->Command1, &QPushButton::clicked, this, &b_estadocuenta::endWork);
    finishSetup(QStringLiteral("b_estadocuenta"), {});

    // The grid is bound after the form's setup, and a failure to open the table goes through
    // loadOrClose; the other methods therefore ask isBound() before they refresh.
    loadOrClose([&] {
        using K = BoundGrid::Kind;
        ui->DBGrid1->bind(bank::statementFile(Camino()), QStringLiteral("BancoTemp"),
                          {{QStringLiteral("fecha"), QStringLiteral("Fecha"), K::Date},
                           {QStringLiteral("Numero"), QStringLiteral("Número"), K::Text},
                           {QStringLiteral("descripcion"), QStringLiteral("Concepto"), K::Text},
                           {QStringLiteral("Anombre"), QStringLiteral("Beneficiario"), K::Text},
                           {QStringLiteral("valor"), QStringLiteral("Valor"), K::Number},
                           {QStringLiteral("saldo"), QStringLiteral("Saldo"), K::Number},
                           {QStringLiteral("transaccion"), QStringLiteral("Transacción"), K::Text}});
        ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
        // Column numbers follow the order of the binding above, counted from 0: 2 is "Concepto", 3
        // is "Beneficiario". Moving a column there means changing these too.
        ui->DBGrid1->setColumnWidth(2, 200);
        ui->DBGrid1->setColumnWidth(3, 170);
    });
}

b_estadocuenta::~b_estadocuenta() = default;

void b_estadocuenta::onActivate()
{
    unsetCursor();
    ui->Combo1->clear();
    ui->Combo1->addItems({QStringLiteral("Todas"), QStringLiteral("Consignaciones"), QStringLiteral("Cheques")});
    ui->Combo1->setCurrentIndex(0);
    ui->Text1->clear();
    ui->Text2->clear();
    // The balance is read before the table is cleared, so a failed read leaves the old rows in
    // place. The refresh below then shows whatever the table holds.
    guarded([&] {
        ui->Label3->setText(bank::balanceText(bank::currentBalance(Camino())));
        bank::clearStatement(Camino());
    });
    if (ui->DBGrid1->isBound())
        ui->DBGrid1->refresh();
}

void b_estadocuenta::calcular()
{
    // An empty bound is no bound.
    const QString fromText = ui->Text1->text();
    // The typed texts are kept beside the parsed dates because an invalid date alone can't tell an
    // empty box, which is allowed, from a wrong one.
    const QString toText = ui->Text2->text();
    const QDate from = dates::parse(fromText);
    const QDate to = dates::parse(toText);
    auto refuse = [&](const QString& message, QLineEdit* box) {
        msg::box(message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
        box->setFocus();
    };
    if (!fromText.isEmpty() && !from.isValid())
        return refuse(QStringLiteral("Fecha invalida"), ui->Text1);
    if (!toText.isEmpty() && !to.isValid())
        return refuse(QStringLiteral("Fecha invalida"), ui->Text2);
    // Compared only when both bounds are given. Equal dates pass.
    if (from.isValid() && to.isValid() && from > to)
        return refuse(QStringLiteral("Rango de fechas equivocado"), ui->Text1);

    // In the order of the items that onActivate puts into Combo1. With no item selected the index
    // is -1, which qBound turns into 0, "Todas".
    static const bank::Filter filters[] = {bank::Filter::Todas, bank::Filter::Consignaciones, bank::Filter::Cheques};
    const bank::Filter filter = filters[qBound(0, ui->Combo1->currentIndex(), 2)];
    Hourglass busy;
    ui->DBGrid1->hide();
    bank::Statement found;
    const bool ok = guarded([&] { found = bank::fillStatement(Camino(), from, to, filter); });
    if (ui->DBGrid1->isBound())
        ui->DBGrid1->refresh();
    // Shown again before the result is looked at, or a failed computation would leave the grid
    // hidden.
    ui->DBGrid1->show();
    if (!ok)
        return;
    // Reached only on success, so a failure keeps the earlier totals. They are stored as numbers
    // because imprimir passes them to the printed text.
    deposits_ = found.deposits;
    cheques_ = found.cheques;
    ui->Label6->setText(fmt::format(deposits_, kTotals));
    ui->Label7->setText(fmt::format(cheques_, kTotals));
}

void b_estadocuenta::imprimir()
{
    QList<QVariantMap> rows;
    // What is printed comes from the table, not from the boxes: a range or kind changed since the
    // last computation has no effect here.
    if (!guarded([&] { rows = bank::statementRows(Camino()); }))
        return;
    if (rows.isEmpty()) {
        msg::box(QStringLiteral("No hay nada que imprimir"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
        return;
    }
    QString text;
    {
        // The block ends the hourglass before the preview opens.
        Hourglass busy;
        if (!guarded([&] { text = bank::statementText(EncabezadoReporte(), rows, deposits_, cheques_); }))
            return;
    }
    showReport(text, printing::listingName(windowTitle()), this);
    // Back from the preview the window is active again: its activation clears the statement.
    activate();
}
