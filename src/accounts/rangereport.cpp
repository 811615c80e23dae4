/*
 * Runs a window that prints a report over a range of dates, in four variants that differ only in
 * the Twin they pass. The constructor turns the twin into labels and tips, and a non-null accounts
 * pointer adds a combo of states. Printing hands the two date texts to the accounts report or to
 * the listing, chosen by that same pointer. The answer is examined in a fixed order, closing,
 * refusal, message and then text, and the text goes to the window's box and to the preview.
 */
#include "rangereport.h"

#include "ui_rangereport.h"

#include <QStyle>

#include "clock.h"
#include "dates.h"
#include "escogefecha.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"

// The pointer in twin.accounts is kept, so what it points to must outlive the window; the twin
// itself may be a temporary. listing_ has an effect only when accounts_ is null.
RangeReport::RangeReport(const Twin& twin, QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::RangeReport>()), accounts_(twin.accounts), listing_(twin.listing)
{
    ui->setupUi(this);
    setWindowTitle(twin.caption);
    ui->Frame1->setTitle(twin.rangeFrame);
    ui->Label3->setText(twin.allLabel);
    ui->Frame2->setTitle(twin.listFrame);
    ui->Label1->setToolTip(twin.fromTip);
    ui->Text1->setToolTip(twin.fromTip);
    ui->Label2->setToolTip(twin.toTip);
    ui->Text2->setToolTip(twin.toTip);
    ui->Label3->setToolTip(twin.allTip);
    ui->Command6->setToolTip(twin.allTip);
    ui->Command6->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ui->Command4->setToolTip(twin.printTip);
    ui->Command1->setToolTip(twin.exitTip);
    ui->a->setToolTip(twin.boxTip);
    QFont boxFont;
    // The report lines its columns up by counting characters, so the box needs a fixed-pitch font.
    // The families are tried in order, and the style hint guides the choice when neither is
    // installed.
    boxFont.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    boxFont.setStyleHint(QFont::TypeWriter);
    boxFont.setPointSizeF(9.75);
    ui->a->setFont(boxFont);

    if (accounts_) {
        ui->Combo1->setToolTip(twin.stateTip);
        // These words are more than labels: imprimir passes the selected one to stateOf, which has
        // to recognise it. Change an entry only together with that function.
        ui->Combo1->addItems({accounts_->open, QStringLiteral("Pagadas"), QStringLiteral("Vencidas")});
        ui->Combo1->setCurrentIndex(0);
    } else {
        // A listing has no state to choose.
        delete ui->Frame3;
        // The combo goes with its frame, so both pointers are set to null. imprimir reads Combo1
        // only when accounts_ is set, the same test as here.
        ui->Frame3 = nullptr;
        ui->Combo1 = nullptr;
    }

    // Both pickers are children of the window, which destroys them, so no member needs to keep
    // them. Each is tied to its own text field.
    auto* from = new EscogeFecha(ui->Text1, EscogeFecha::Rule::C, this);
    from->setObjectName(QStringLiteral("Command2"));
    from->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    from->setToolTip(twin.fromTip);
    ui->fromLayout->addWidget(from);
    auto* to = new EscogeFecha(ui->Text2, EscogeFecha::Rule::C, this);
    to->setObjectName(QStringLiteral("Command3"));
    to->setNames(QStringLiteral("Frame5"), QStringLiteral("Calendar2"));
    to->setToolTip(twin.toTip);
    ui->toLayout->addWidget(to);

    // The window opens with a range ready to print, from the start that defaultDesde derives from
    // today up to today.
    ui->Text1->setText(accountreports::defaultDesde(Clock::today()));
    ui->Text2->setText(dates::show(Clock::today()));

    // Clearing both fields only changes the range. Nothing is built until the print button is
    // pressed, and it then passes two empty texts as the bounds.
    connect(ui->Command6, &QToolButton::clicked, this, [this] {
        ui->Text1->clear();
        ui->Text2->clear();
    });
    connect(ui->Command4, &QPushButton::clicked, this, &RangeReport::imprimir);
    connect(ui->Command1, &QPushButton::clicked, this, &RangeReport::endWork);
    finishSetup(twin.name, {});
}

// Defined here because the header only declares Ui::RangeReport, and unique_ptr needs the complete
// type to destroy it.
RangeReport::~RangeReport() = default;

// Nothing is reloaded on activation, so the dates, the chosen state and the last report in the box
// survive a visit to the preview.
void RangeReport::onActivate() { unsetCursor(); }

void RangeReport::imprimir()
{
    // The dates are passed on as typed; reading them and refusing bad ones is left to the report
    // builder.
    const accountreports::Range range{ui->Text1->text(), ui->Text2->text()};
    accountreports::Built built;
    {
        // The block limits the hourglass to the building, so it is gone before a message box or
        // the preview opens. If building fails, the function returns with the box still holding
        // the previous report.
        Hourglass busy;
        if (!guarded([&] {
                const QString header = EncabezadoReporte();
                built = accounts_ ? accountreports::accountsReport(Camino(), *accounts_, header,
                                                                   accountreports::stateOf(ui->Combo1->currentText()),
                                                                   range, Clock::today())
                                  : accountreports::listingReport(Camino(), listing_, header, range);
            }))
            return;
    }
    // This is tested first because it ends the window's work once the message has been shown;
    // neither the box nor the preview is touched.
    if (built.closes) {
        msg::box(built.message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
        endWork();
        return;
    }
    if (refused(built.refusal))
        return;
    // A refusal has already returned above and keeps the earlier report in the box. From here on
    // the old text is out of date, so a run that yields only a message leaves the box empty.
    ui->a->clear();
    if (!built.message.isEmpty()) {
        msg::box(built.message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
        return;
    }
    ui->a->setPlainText(built.text);
    // The caption set by the constructor also names the printed document, so changing a caption
    // changes that name too.
    showReport(built.text, printing::listingName(windowTitle()), this);
}

namespace {
const QString kAccountsFrom = QStringLiteral("Entre la fecha inicial de las facturas");
const QString kAll = QStringLiteral("Imprimir todas o borrar rangos");
}

// The address of receivables() is stored, so it must refer to an object that lasts as long as the
// window. Listing::Sales merely fills the field, since a non-null accounts pointer means it is not
// consulted.
cont_ctaxcobrar::cont_ctaxcobrar(QWidget* parent)
    : RangeReport({QStringLiteral("cont_ctaxcobrar"), QStringLiteral("Cuentas por cobrar"),
                   QStringLiteral("Rango de fechas:"), QStringLiteral("Todas:"), QStringLiteral("Cuentas por cobrar:"),
                   kAccountsFrom, QString(), kAll, QStringLiteral("Imprimir el reporte"),
                   QStringLiteral("Cerrar esta ventana"), QStringLiteral("Ultimo reporte impreso"),
                   QStringLiteral("Escoja el tipo de reporte que necesita"), &accountreports::receivables(),
                   accountreports::Listing::Sales},
                  parent)
{
}

// The seven empty strings are the tips from fromTip to stateTip, and Qt shows no tooltip for an
// empty text. The state combo is still there, because accounts is set.
conta_cuentasxpagar::conta_cuentasxpagar(QWidget* parent)
    : RangeReport({QStringLiteral("conta_cuentasxpagar"), QStringLiteral("Relación de cuentas por pagar"),
                   QStringLiteral("Rango de fecha:"), QStringLiteral("Todas :"), QStringLiteral("Cuentas por pagar:"),
                   QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                   &accountreports::payables(), accountreports::Listing::Sales},
                  parent)
{
}

// The null pointer makes this a listing: the state frame is removed and imprimir calls
// listingReport, so here the Sales value counts.
cont_relaventas::cont_relaventas(QWidget* parent)
    : RangeReport({QStringLiteral("cont_relaventas"), QStringLiteral("Relación de Ventas"),
                   QStringLiteral("Rango de fechas:"), QStringLiteral("Todas las fechas:"), QStringLiteral("Ventas:"),
                   QStringLiteral("Escoja la fecha inicial de las facturas"),
                   QStringLiteral("Escoja la fecha final de las facturas"),
                   QStringLiteral("Seleccione para imprimir todas las facturas"), QStringLiteral("Imprimir el reporta"),
                   QStringLiteral("Cerrar esta ventana"), QString(), QString(), nullptr,
                   accountreports::Listing::Sales},
                  parent)
{
}

// Takes the same path as the sales listing; what selects the purchases is the last value, not the
// texts.
cont_relacompra::cont_relacompra(QWidget* parent)
    : RangeReport({QStringLiteral("cont_relacompra"), QStringLiteral("Relación de Compras"),
                   QStringLiteral("Rango de fechas:"), QStringLiteral("Todas las fechas:"), QStringLiteral("Compras:"),
                   QStringLiteral("Escoja la fecha inicial de las compras"),
                   QStringLiteral("Escoja la fecha final de las compras"),
                   QStringLiteral("Seleccione para imprimir todas las compras"), QStringLiteral("Imprimir el reporte"),
                   QStringLiteral("Cerrar esta ventana"), QStringLiteral("Ultima compra impresa"), QString(), nullptr,
                   accountreports::Listing::Purchases},
                  parent)
{
}
