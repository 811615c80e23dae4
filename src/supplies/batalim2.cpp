#include "batalim2.h"

#include "ui_batalim2.h"

#include "catalog.h"
#include "clock.h"
#include "dates.h"
#include "escogefecha.h"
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    nameArrayMembers(this, {QStringLiteral("Text1"), QStringLiteral("Check4")});
    ui->Combo8->setEditable(false);

    fromPicker_ = new EscogeFecha(ui->Text2, EscogeFecha::Rule::A, this);
    fromPicker_->setObjectName(QStringLiteral("Command3"));
    fromPicker_->setNames(QStringLiteral("Frame5"), QStringLiteral("Calendar1"), QStringLiteral("Label20"));
    ui->desdeLayout->addWidget(fromPicker_);
    toPicker_ = new EscogeFecha(ui->Text3, EscogeFecha::Rule::A, this);
    toPicker_->setObjectName(QStringLiteral("Command4"));
    toPicker_->setNames(QStringLiteral("Frame6"), QStringLiteral("Calendar2"), QStringLiteral("Label21"));
    ui->hastaLayout->addWidget(toPicker_);

    // The feed boxes list the catalogue, after an empty entry that leaves the slot unused.
    QStringList feeds{QString()};
    loadOrClose([&] { feeds << names(Camino(), supplies::feeds()); });
    for (int k = 0; k < feedslots::kCount; ++k) {
        QComboBox* combo = feedBox(k);
        combo->setEditable(false);
        combo->addItems(feeds);
        connect(combo, &QComboBox::activated, this, [this, k] { pickFeed(k); });
    }

    connect(ui->Combo8, &QComboBox::activated, this, &BatAlim2::pickLot);
    connect(ui->Check1, &QCheckBox::clicked, this, [this](bool on) { tickColumn(0, on); });
    connect(ui->Check2, &QCheckBox::clicked, this, [this](bool on) { tickColumn(1, on); });
    connect(ui->Check3, &QCheckBox::clicked, this, [this](bool on) { tickColumn(2, on); });
    connect(ui->Command1, &QPushButton::clicked, this, &BatAlim2::registrar);
    connect(ui->Command5, &QPushButton::clicked, this, &BatAlim2::borrar);
    connect(ui->Command2, &QPushButton::clicked, this, &BatAlim2::endWork);
}

BatAlim2::~BatAlim2() = default;

QComboBox* BatAlim2::feedBox(int k) const { return findChild<QComboBox*>(supplies::feedBox(k)); }

QLineEdit* BatAlim2::box(const QString& name) const { return findChild<QLineEdit*>(name); }

QCheckBox* BatAlim2::tick(int column, int k) const
{
    return findChild<QCheckBox*>(QStringLiteral("Check4(%1)").arg(column * feedslots::kCount + k));
}

void BatAlim2::onActivate()
{
    for (int column = 0; column < 3; ++column)
        for (int k = 0; k < feedslots::kCount; ++k)
            tick(column, k)->setChecked(true);
    ui->Text2->setText(dates::show(Clock::today()));
    ui->Text3->setText(dates::show(Clock::today()));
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
    const QString feed = feedBox(k)->currentText();
    if (feed.isEmpty())
        return;
    try {
        box(costBox(k))->setText(offeredPrice(Camino(), feed));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

void BatAlim2::tickColumn(int column, bool on)
{
    for (int k = 0; k < feedslots::kCount; ++k)
        tick(column, k)->setChecked(on);
}

void BatAlim2::borrar()
{
    for (int k = 0; k < feedslots::kCount; ++k) {
        feedBox(k)->setCurrentIndex(0);
        box(quantityBox(k))->clear();
        box(costBox(k))->clear();
    }
}

FeedingEntry BatAlim2::entry() const
{
    FeedingEntry e;
    if (lot_ && !ui->Combo8->currentText().isEmpty()) {
        e.lot = ui->Combo8->currentText();
        e.lotFile = lot_->file;
        e.head = num::leading(lot_->head);
        e.start = lot_->start;
    }
    e.from = ui->Text2->text();
    e.to = ui->Text3->text();
    for (int k = 0; k < feedslots::kCount; ++k) {
        FeedSlot& s = e.feeds[k];
        s.feed = feedBox(k)->currentText();
        s.quantity = box(quantityBox(k))->text();
        s.cost = box(costBox(k))->text();
        s.deduct = tick(0, k)->isChecked();
        s.price = tick(1, k)->isChecked();
        s.write = tick(2, k)->isChecked();
    }
    return e;
}

void BatAlim2::registrar()
{
    const FeedingEntry e = entry();
    if (const auto r = checkFeeding(e)) {
        msg::box(r->message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
        if (!r->resetBox.isEmpty())
            box(r->resetBox)->setText(r->resetText);
        if (QWidget* w = findChild<QWidget*>(r->focus))
            w->setFocus();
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

void BatAlim2::reject() { endWork(); }
