/*
 * Fills a list with the lot codes each time the window is activated and deletes the chosen lot
 * once the user confirms. The work is done by the lots functions, which report trouble by
 * throwing. A missing lot file is only announced and the window then closes as after a success,
 * while any other Failure leaves it open for another choice.
 */
#include "eliminalote.h"

#include "ui_eliminalote.h"

#include "archivarlote.h"
#include "failure.h"
#include "handover.h"
#include "messages.h"

eliminalote::eliminalote(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::eliminalote>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui->Command2, &QPushButton::clicked, this, &eliminalote::borrar);
    connect(ui->Command1, &QPushButton::clicked, this, &eliminalote::endWork);
}

eliminalote::~eliminalote() = default;

void eliminalote::onActivate()
{
    ui->Combo1->clear();
    try {
        ui->Combo1->addItems(lots::lotCodes(Camino()));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
    // With nothing selected the text is empty, so borrar stops at its first check until a lot is
    // picked.
    ui->Combo1->setCurrentIndex(-1);
}

void eliminalote::borrar()
{
    const QString code = ui->Combo1->currentText().trimmed();
    if (code.isEmpty()) {
        msg::box(QStringLiteral("Escoja primero el lote"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
        ui->Combo1->setFocus();
        return;
    }
    if (msg::box(QStringLiteral("Borrar archivor del lote\nEsta seguro?"), msg::Buttons::OkCancel, msg::Icon::Question,
                 QString(), this)
        != msg::Answer::Ok)
        return;
    try {
        // Asked before anything is deleted; a non-empty text is the reason to stop.
        const QString refusal = lots::breedingStockMessage(Camino(), code);
        if (!refusal.isEmpty()) {
            msg::box(refusal, msg::Buttons::Ok, msg::Icon::None, QString(), this);
            ui->Combo1->setFocus();
            return;
        }
        tellBooked(lots::eliminaLote(Camino(), code).booked);
    } catch (const lots::MissingLotFile& f) {
        // No return here: control falls through to endWork.
        msg::info(f.text(), QString(), this);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        ui->Combo1->setFocus();
        return;
    }
    endWork();
}
