/*
 * Fills an edit form from a lot's card and writes the form back to that card. One table ties line
 * edits to card fields and drives both directions, so load() and actualizar() cover the same
 * fields; two check boxes and the comments are handled by hand after it. The constructor loads at
 * once, and saving checks the number boxes before anything is stored. The window ends after a
 * successful save, on Command2, or when the card cannot be read.
 */
#include "modificalote.h"

#include "ui_modificalote.h"

#include "failure.h"
#include "handover.h"
#include "lot.h"
#include "lotcard.h"
#include "messages.h"
#include "numbers.h"


namespace {

// The card fields the editor shows, in the order of its boxes.
struct BoxField {
    // Must be the object name of a QLineEdit in the form: the box is looked up with findChild, and
    // its result is dereferenced directly.
    const char* box;
    const char* field;
    // A number field shows "0" when the card has no value, and is saved through lots::numberValue;
    // the others are saved as typed.
    bool number;
};
const BoxField kTextFields[] = {
    {"Text3", "costoxcerdo", true}, {"Text4", "pesolote", true}, {"Text5", "fuente", false},
    {"Text6", "flete", true},       {"Text7", "ManoO", true},    {"Text8", "Ubicacio", false},
    {"Text9", "Espacio", true},     {"Text10", "Temp", true},    {"Text11", "chups", true},
    {"Text12", "raza", false},      {"Text1", "vermifugo", false}, {"Text2", "Vacuna", false},
};

}  // namespace

ModificaLote::ModificaLote(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::ModificaLote>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    connect(ui->Command1, &QPushButton::clicked, this, &ModificaLote::actualizar);
    connect(ui->Command2, &QPushButton::clicked, this, &ModificaLote::endWork);
    // Has to follow setupUi(), which creates the boxes that load() looks up by name.
    load();
}

ModificaLote::~ModificaLote() = default;

void ModificaLote::load()
{
    const HandOver& v = Variables();
    ui->lblLote->setText(v.Text3);
    ui->lblArchivo->setText(v.Text1);
    ui->lblAnimales->setText(v.Text4);
    ui->lblFecha->setText(v.Text5);
    try {
        QStringList fields;
        for (const BoxField& f : kTextFields)
            fields << QString::fromLatin1(f.field);
        // These three go after the table's fields and are read back by position: with twelve table
        // rows they are card[12], card[13] and card[14]. A new field has to be added in the same
        // place in both sequences.
        fields << QStringLiteral("Verm") << QStringLiteral("Peste") << QStringLiteral("Comentarios");
        const lots::CardValues card = lots::readCard(lots::chosenLot().file, fields);
        int i = 0;
        for (const BoxField& f : kTextFields) {
            auto* box = findChild<QLineEdit*>(QString::fromLatin1(f.box));
            QString text = num::shown(card[i++].second);
            if (f.number && text.isEmpty())
                text = QStringLiteral("0");
            box->setText(text);
        }
        ui->Check1->setChecked(num::of(card[i++].second) != 0);
        ui->Check2->setChecked(num::of(card[i++].second) != 0);
        ui->Text13->setPlainText(num::shown(card[i++].second));
        ui->List1->clear();
        ui->List1->addItems(lots::animalLines(lots::chosenLot().file));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        endWork();
    }
}

void ModificaLote::actualizar()
{
    // The first box that breaks its rule gets the message and the focus, and the save stops there
    // with nothing written.
    for (const lots::NumberRule& rule : lots::editorNumberRules()) {
        auto* box = findChild<QLineEdit*>(rule.box);
        if (!lots::acceptsNumber(box->text(), rule)) {
            msg::box(rule.message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
            box->setFocus();
            return;
        }
    }
    // An empty comment is stored as one blank, so the card never receives an empty text from here.
    if (ui->Text13->toPlainText().isEmpty())
        ui->Text13->setPlainText(QStringLiteral(" "));

    lots::CardValues card;
    for (const BoxField& f : kTextFields) {
        const QString text = findChild<QLineEdit*>(QString::fromLatin1(f.box))->text();
        card.append({QString::fromLatin1(f.field), f.number ? lots::numberValue(text) : QVariant(text)});
    }
    // Loading ticks the box for any nonzero value, but saving writes 1 or 0: a stored 5 shows as
    // ticked and comes back as 1.
    card.append({QStringLiteral("Verm"), ui->Check1->isChecked() ? 1 : 0});
    card.append({QStringLiteral("Peste"), ui->Check2->isChecked() ? 1 : 0});
    card.append({QStringLiteral("Comentarios"), ui->Text13->toPlainText()});

    const lots::Lot lot = lots::chosenLot();
    try {
        // A false result means the lot was not found. Then, as after a Failure, the window stays
        // open with the user's entries; only a completed save reaches endWork().
        if (!lots::saveEditedCard(Camino(), lot.file, lot.code, lot.start, card)) {
            msg::box(QStringLiteral("lote no encontrado"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
            return;
        }
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    endWork();
}
