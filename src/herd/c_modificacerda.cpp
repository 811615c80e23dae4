/*
 * Edits a sow's card: activation lists the codes, a pick reads the card into the boxes, and
 * Command1 saves the boxes' text under the chosen code. No copy of the card is kept between the
 * two steps, so what the boxes hold is what is sent.
 */
#include "c_modificacerda.h"

#include "ui_c_modificacerda.h"

#include "cards.h"
#include "escogefecha.h"
#include "handover.h"
#include "messages.h"
#include "removal.h"

c_modificaCerda::c_modificaCerda(QWidget* parent) : HerdForm(parent), ui(std::make_unique<Ui::c_modificaCerda>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_modificaCerda"), {QStringLiteral("Label18")});
    using R = EscogeFecha::Rule;
    addPicker(ui->Text1, QStringLiteral("bornDatePicker"), int(R::A), QStringLiteral("Command4"),
              QStringLiteral("Frame7"), QStringLiteral("Calendar2"));
    addPicker(ui->Text3, QStringLiteral("lastDatePicker"), int(R::A), QStringLiteral("Command3"),
              QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    connect(ui->Combo1, &QComboBox::activated, this, &c_modificaCerda::pick);
    // The picked animal's file name, kept out of sight.
    auto* file = new QLabel(this);
    // pick looks the label up by this name and uses it unchecked, so both names must stay the
    // same.
    file->setObjectName(QStringLiteral("Label2"));
    file->hide();
    connect(ui->Command1, &QPushButton::clicked, this, &c_modificaCerda::actualizar);
    connect(ui->Command2, &QPushButton::clicked, this, &c_modificaCerda::endWork);
}

c_modificaCerda::~c_modificaCerda() = default;

void c_modificaCerda::onActivate()
{
    ui->Combo1->clear();
    QStringList codes;
    // After a failed read codes is empty too; returning here keeps that from being told as a
    // register without sows.
    if (!guarded([&] { codes = herd::sowCodes(Camino()); }))
        return;
    if (codes.isEmpty())
        msg::info(QStringLiteral("No hay cerdas registradas"), QString(), this);
    ui->Combo1->addItems(codes);
    ui->Combo1->setCurrentIndex(-1);
}

void c_modificaCerda::pick()
{
    const QString code = ui->Combo1->currentText();
    if (code.trimmed().isEmpty())
        return;
    std::optional<herd::SowCard> card;
    if (!guarded([&] { card = herd::readSowCard(Camino(), code); }) || !card)
        return;
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(card->archivo);
    ui->Text1->setText(card->born);
    ui->Text2->setText(card->previous);
    ui->Text3->setText(card->lastFarrowing);
    ui->Text5->setText(card->weight);
    ui->Text6->setText(card->teats);
    ui->Text4->setPlainText(card->notes);
    // Each text goes to the label numbered by its position, info[0] to Label18(0); one without
    // such a label is skipped.
    for (int i = 0; i < card->info.size(); ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("Label18(%1)").arg(i)))
            l->setText(card->info[i]);
}

void c_modificaCerda::actualizar()
{
    // At index -1 no sow is chosen and the code goes out empty.
    const QString code = ui->Combo1->currentIndex() < 0 ? QString() : ui->Combo1->currentText();
    const herd::SowEdit edit{ui->Text1->text(), ui->Text2->text(), ui->Text3->text(),
                             ui->Text5->text(), ui->Text6->text(), ui->Text4->toPlainText()};
    std::optional<herd::Refusal> refusal;
    // A failed save or a shown refusal keeps the window open with the edits still in the boxes.
    if (!guarded([&] { refusal = herd::saveSowCard(Camino(), code, edit); }) || showRefusal(refusal))
        return;
    endWork();
}
