/*
 * Picks a boar by code, fills the boxes from his card and writes four of them back. Activation
 * reloads the code list with nothing selected, pick reads the card, and actualizar hands the typed
 * texts to saveBoarCard, which does the checking. The window closes only when that call neither
 * failed nor refused.
 */
#include "c_modificaverraco.h"

#include "ui_c_modificaverraco.h"

#include "cards.h"
#include "escogefecha.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "removal.h"

c_modificaVerraco::c_modificaVerraco(QWidget* parent)
    : HerdForm(parent), ui(std::make_unique<Ui::c_modificaVerraco>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_modificaVerraco"), {QStringLiteral("Label7")});
    addPicker(ui->Text1, QStringLiteral("bornDatePicker"), int(EscogeFecha::Rule::A), QStringLiteral("Command3"),
              QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    connect(ui->Combo3, &QComboBox::activated, this, &c_modificaVerraco::pick);
    // The picked animal's file name, kept out of sight.
    auto* file = new QLabel(this);
    // pick finds this label again by its object name, so both places must use the same one.
    file->setObjectName(QStringLiteral("Label8"));
    file->hide();
    connect(ui->Command2, &QPushButton::clicked, this, &c_modificaVerraco::actualizar);
    connect(ui->Command1, &QPushButton::clicked, this, &c_modificaVerraco::endWork);
}

c_modificaVerraco::~c_modificaVerraco() = default;

void c_modificaVerraco::onActivate()
{
    // Emptied before reading, so a failed read leaves no codes from an earlier activation to
    // choose.
    ui->Combo3->clear();
    QStringList codes;
    {
        Hourglass busy;
        if (!guarded([&] { codes = herd::boarCodes(Camino()); }))
            return;
    }
    if (codes.isEmpty())
        msg::info(QStringLiteral("No existen verracos registrados"), QString(), this);
    ui->Combo3->addItems(codes);
    ui->Combo3->setCurrentIndex(-1);
}

void c_modificaVerraco::pick()
{
    const QString code = ui->Combo3->currentText();
    if (code.trimmed().isEmpty())
        return;
    std::optional<herd::BoarCard> card;
    if (!guarded([&] { card = herd::readBoarCard(Camino(), code); }) || !card)
        return;
    findChild<QLabel*>(QStringLiteral("Label8"))->setText(card->archivo);
    ui->Text8->setText(card->registered);
    ui->Text1->setText(card->born);
    ui->Text3->setText(card->weight);
    ui->Text2->setPlainText(card->notes);
    // Counter 2 goes to the label named Label7(2); an index without such a label is skipped.
    for (int i = 0; i < card->counters.size(); ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("Label7(%1)").arg(i)))
            l->setText(card->counters[i]);
}

void c_modificaVerraco::actualizar()
{
    // With no entry selected the code is passed empty, which saveBoarCard refuses, naming Combo3
    // as the box to focus.
    const QString code = ui->Combo3->currentIndex() < 0 ? QString() : ui->Combo3->currentText();
    const herd::BoarEdit edit{ui->Text8->text(), ui->Text1->text(), ui->Text3->text(), ui->Text2->toPlainText()};
    std::optional<herd::Refusal> refusal;
    if (!guarded([&] {
            Hourglass busy;
            refusal = herd::saveBoarCard(Camino(), code, edit);
        }) ||
        showRefusal(refusal))
        return;
    endWork();
}
