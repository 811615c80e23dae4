/*
 * Records what a lot is fed over a range of days. Each activation reloads the lots and forgets the
 * picked one; picking a lot then fills lot_, which supplies the file, head count and start date
 * that the boxes do not hold. On registering, entry() gathers boxes, slots and lot_ into one
 * value, checkFeeding() judges it and postFeeding() writes it. The window ends only once the
 * posting has succeeded; a refusal or failure leaves the typed quantities in place.
 */
#include "batalim2.h"

#include "ui_batalim2.h"

#include "catalog.h"
#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "feedslotform.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "rowbinding.h"


using namespace supplies;

BatAlim2::BatAlim2(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::BatAlim2>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("BatAlim2"));
    // With only the title hint given, the title bar offers no close button; the user leaves
    // through Command2 or by dismissing the dialog, which reject() handles.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo8->setEditable(false);
    setUpFeedingForm(this, ui->Text2, ui->desdeLayout, ui->Text3, ui->hastaLayout);
    QStringList feeds;
    loadOrClose([&] { feeds = names(Camino(), supplies::feeds()); });
    fillFeedPickers(this, feeds, [this](int k) { pickFeed(k); });

    connect(ui->Combo8, &QComboBox::activated, this, &BatAlim2::pickLot);
    connect(ui->Check1, &QCheckBox::clicked, this, [this](bool on) { tickColumn(this, 0, on); });
    connect(ui->Check2, &QCheckBox::clicked, this, [this](bool on) { tickColumn(this, 1, on); });
    connect(ui->Check3, &QCheckBox::clicked, this, [this](bool on) { tickColumn(this, 2, on); });
    connect(ui->Command1, &QPushButton::clicked, this, &BatAlim2::registrar);
    connect(ui->Command5, &QPushButton::clicked, this, [this] { clearSlots(this); });
    connect(ui->Command2, &QPushButton::clicked, this, &BatAlim2::endWork);
}

BatAlim2::~BatAlim2() = default;

void BatAlim2::onActivate()
{
    tickAllSlots(this);
    edits::preset(ui->Text2, dates::show(Clock::today()));
    edits::preset(ui->Text3, dates::show(Clock::today()));
    // This runs on every activation and not once in the constructor, so lots opened or closed
    // meanwhile are picked up.
    loadOrClose([&] {
        const QStringList codes = feedingLots(Camino());
        if (codes.isEmpty()) {
            msg::info(QStringLiteral("Lo siento, no lotes disponibles."), QString(), this);
            endWork();
            return;
        }
        // No lot is picked yet: "Registrar" answers that one must be.
        lot_.reset();
        ui->Label3->clear();
        ui->List1->clear();
        // pickLot() may have disabled the button for a lot without animals; with no lot picked it
        // must work again.
        ui->Command1->setEnabled(true);
        ui->Combo8->clear();
        ui->Combo8->addItems(codes);
        ui->Combo8->setCurrentIndex(-1);  // no lot is picked until the user picks one
    });
}

void BatAlim2::pickLot()
{
    const QString code = ui->Combo8->currentText();
    if (code.isEmpty())
        return;
    std::optional<FeedingLot> lot;
    try {
        lot = feedingLot(Camino(), code);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    if (!lot)
        return;
    lot_ = lot;
    ui->Label3->setText(lot_->head);
    // A range may not start before the lot does.
    for (QLineEdit* dateBox : {ui->Text2, ui->Text3}) {
        // Both ends of the range are raised separately. For a lot started on 10 March, a range of
        // 1 to 15 March becomes 10 to 15 March. A text that is no valid date is left for the check
        // on registering.
        const QDate d = dates::parse(dateBox->text());
        if (d.isValid() && lot_->start.isValid() && d < lot_->start)
            dateBox->setText(dates::show(lot_->start));
    }
    ui->List1->clear();
    ui->List1->addItems(lot_->animals);
    const bool empty = num::leading(lot_->head) == 0;
    if (empty)
        msg::info(QStringLiteral("No hay animales en el lote"), QString(), this);
    ui->Command1->setEnabled(!empty);
}

void BatAlim2::pickFeed(int k)
{
    try {
        offerPrice(this, k, Camino());
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

FeedingEntry BatAlim2::entry() const
{
    FeedingEntry e;
    // Without a lot the entry's lot fields keep their defaults, and it is left to checkFeeding()
    // to refuse the entry.
    if (lot_ && !ui->Combo8->currentText().isEmpty()) {
        e.lot = ui->Combo8->currentText();
        e.lotFile = lot_->file;
        e.head = num::leading(lot_->head);
        e.start = lot_->start;
    }
    e.from = ui->Text2->text();
    e.to = ui->Text3->text();
    e.feeds = readSlots(this);
    return e;
}

void BatAlim2::registrar()
{
    // The same entry is checked and posted, so what is written is exactly what passed.
    const FeedingEntry e = entry();
    if (const auto r = checkFeeding(e)) {
        showRefusal(this, *r);
        return;
    }
    try {
        Hourglass busy;
        postFeeding(Camino(), e);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    endWork();
}

// Dismissing the dialog takes the same way out as Command2.
void BatAlim2::reject() { endWork(); }

bool BatAlim2::holdsUnposted() const { return anyQuantity(this); }
