/*
 * Edits the sale prices in one box per weight band, prints them as a list and stores them once
 * they differ from what was read. load() fills the boxes and then keeps their texts in read_, so
 * comparing texts() with read_ tells whether anything changed. Printing and leaving both store
 * through that comparison. Each showing loads again, replacing whatever the boxes held.
 */
#include "tabladeprecios.h"

#include "ui_tabladeprecios.h"

#include "clock.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"
#include "prices.h"

#include <QLineEdit>

using namespace supplies;

tabladeprecios::tabladeprecios(QWidget* parent) : SupplyForm(parent), ui(std::make_unique<Ui::tabladeprecios>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("tabladeprecios"), {QStringLiteral("Text1"), QStringLiteral("Label3")});
    for (int i = 0; i < priceBands().size(); ++i) {
        auto* box = findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
        boxes_ << box;
        // textEdited fires for typing only, so neither the setText in load() nor the clear in
        // checkBox() runs the check again.
        connect(box, &QLineEdit::textEdited, this, [this, box] { checkBox(box); });
    }
    connect(ui->Command2, &QPushButton::clicked, this, &tabladeprecios::imprimir);
    connect(ui->Command1, &QPushButton::clicked, this, &tabladeprecios::salir);
    loadOrClose([&] { load(); });
}

tabladeprecios::~tabladeprecios() = default;

void tabladeprecios::onActivate()
{
    guarded([&] { load(); });
}

void tabladeprecios::load()
{
    const QStringList prices = readPrices(Camino());
    // value(i) gives an empty text past the end of the list, so a short list leaves the remaining
    // boxes empty.
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(prices.value(i));
    // Taken from the boxes after filling, so both sides of the later comparison come from the same
    // place.
    read_ = texts();
}

QStringList tabladeprecios::texts() const
{
    QStringList out;
    for (const QLineEdit* b : boxes_)
        out << b->text();
    return out;
}

// What the user types must be a price; anything else empties the box.
void tabladeprecios::checkBox(QLineEdit* box)
{
    if (num::figure(box->text(), num::Kind::Money))
        return;
    box->clear();
    msg::box(QStringLiteral("Valor invalido"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
    box->setFocus();
}

void tabladeprecios::imprimir()
{
    QString text;
    {
        Hourglass busy;
        if (!guarded([&] { text = priceListText(EncabezadoReporte(), Clock::today(), texts()); }))
            return;
    }
    showReport(text, printing::listingName(windowTitle()), this);
    // Back from the preview: prices changed since they were read are stored
    // and the row read again.
    if (texts() != read_)
        guarded([&] {
            storePrices(Camino(), texts());
            load();
        });
}

void tabladeprecios::salir()
{
    // Prices as they were read are not written again.
    if (texts() != read_ && !guarded([&] { storePrices(Camino(), texts()); }))
        return;
    endWork();
}
