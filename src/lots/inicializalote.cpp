/*
 * Collects the start date, head count and card of a new fattening lot, checks them and hands them
 * to lots::CrearLote in one NewLot. Activation only shows the code expected next; the code and
 * file path that count are those CrearLote returns. Checks come first, then the creation, then an
 * optional animal window that finds the new lot through the shared Variables(). A refused value or
 * a failed creation leaves the window open with the entries in place.
 */
#include "inicializalote.h"

#include "ui_inicializalote.h"

#include "clock.h"
#include "crearlote.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "lotcard.h"
#include "messages.h"
#include "numbers.h"
#include "windows.h"

#include <QLineEdit>

InicializaLote::InicializaLote(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::InicializaLote>())
{
    ui->setupUi(this);
    // Members of the window's control arrays carry their index in their names.
    const QList<QPair<QWidget*, const char*>> arrayNames{
        {ui->Text3_85, "Text3(85)"}, {ui->Text3_86, "Text3(86)"}, {ui->Text3_87, "Text3(87)"},
        {ui->Text3_88, "Text3(88)"}, {ui->Text3_89, "Text3(89)"}, {ui->Text3_90, "Text3(90)"},
        {ui->Text3_91, "Text3(91)"}, {ui->Text3_92, "Text3(92)"}, {ui->Text3_93, "Text3(93)"},
        {ui->Text3_94, "Text3(94)"}, {ui->Text7_95, "Text7(95)"}, {ui->Text6_96, "Text6(96)"},
        {ui->Check1_97, "Check1(97)"}, {ui->Text4_98, "Text4(98)"}, {ui->Check2_99, "Check2(99)"},
        {ui->Text5_100, "Text5(100)"},
    };
    // Parentheses cannot appear in a C++ identifier, so these names are set at run time, after
    // setupUi has given the widgets their plain ones.
    for (const auto& [w, name] : arrayNames)
        w->setObjectName(QString::fromLatin1(name));

    // The locked box outside the visible area.
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    // Moved off screen instead of hidden, because Qt gives no focus to a hidden widget and the
    // picker needs this one to take it.
    text1_->setGeometry(-1000, -1000, 10, 10);

    picker_ = new EscogeFecha(ui->Text2, EscogeFecha::Rule::B, this);
    picker_->setObjectName(QStringLiteral("Command1"));
    picker_->setFocusOnOpen(text1_);
    ui->gridLot->addWidget(picker_, 1, 2);

    edits::preset(ui->Text2, dates::show(Clock::today()));

    connect(ui->Command2, &QPushButton::clicked, this, &InicializaLote::crearLote);
    connect(ui->Command3, &QPushButton::clicked, this, &InicializaLote::endWork);
}

InicializaLote::~InicializaLote() = default;

void InicializaLote::onActivate()
{
    Hourglass busy;
    try {
        // A forecast that reserves nothing: crearLote overwrites it with the code really given.
        ui->Text8->setText(QString::number(lots::nextLotCode(Camino())));
    } catch (const Failure& f) {
        msg::error(f.text(), this);
    }
}

void InicializaLote::crearLote()
{
    if (!dates::isDate(ui->Text2->text())) {
        msg::box(QStringLiteral("Fecha Invalida"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
        ui->Text2->setFocus();
        return;
    }
    // Each number box: a number ("Valor incorrecto"), then the lot editor's
    // rule for its card field, with the editor's message, so that creation
    // stores nothing the editor would refuse. The head count is a whole
    // number of animals.
    const QList<QPair<QLineEdit*, QString>> numberBoxes{
        {ui->Text3_85, QString()},
        {ui->Text3_86, QStringLiteral("pesolote")},
        {ui->Text3_87, QStringLiteral("costoxcerdo")},
        {ui->Text3_89, QStringLiteral("flete")},
        {ui->Text3_90, QStringLiteral("ManoO")},
        {ui->Text3_92, QStringLiteral("Espacio")},
        {ui->Text3_93, QStringLiteral("Temp")},
        {ui->Text3_94, QStringLiteral("chups")},
    };
    for (const auto& [box, field] : numberBoxes) {
        // The head count has no card field and so no rule. A null rule means a whole number not
        // below zero: "12" passes, while "12.5" and "-3" are refused.
        const lots::NumberRule* rule = field.isEmpty() ? nullptr : lots::editorNumberRule(field);
        const bool whole = !rule || rule->whole;
        QString refusal;
        // The text must first parse as a number, so the range checks below only see numeric text.
        // The first refused box ends the method, one message at a time.
        if (!(whole ? num::isWhole(box->text()) : num::isNumber(box->text())))
            refusal = QStringLiteral("Valor incorrecto");
        else if (!rule && num::leading(box->text()) < 0)
            refusal = QStringLiteral("Valor incorrecto");
        else if (rule && !lots::acceptsNumber(box->text(), *rule))
            refusal = rule->message;
        if (!refusal.isEmpty()) {
            msg::box(refusal, msg::Buttons::Ok, msg::Icon::None, QString(), this);
            box->setFocus();
            return;
        }
    }
    // An entirely empty comment is stored as one space, so the card never receives an empty text
    // for it.
    if (ui->Text6_96->toPlainText().isEmpty())
        ui->Text6_96->setPlainText(QStringLiteral(" "));

    lots::NewLot lot;
    lot.start = ui->Text2->text();
    // The loop above has already refused fractions and negatives, so the cast drops no decimals.
    lot.head = static_cast<int>(num::leading(ui->Text3_85->text()));
    lot.card = {
        {QStringLiteral("costoxcerdo"), lots::numberValue(ui->Text3_87->text())},
        {QStringLiteral("pesolote"), lots::numberValue(ui->Text3_86->text())},
        {QStringLiteral("fuente"), ui->Text3_88->text()},
        {QStringLiteral("flete"), lots::numberValue(ui->Text3_89->text())},
        {QStringLiteral("manoO"), lots::numberValue(ui->Text3_90->text())},
        {QStringLiteral("Ubicacio"), ui->Text3_91->text()},
        {QStringLiteral("Espacio"), lots::numberValue(ui->Text3_92->text())},
        {QStringLiteral("temp"), lots::numberValue(ui->Text3_93->text())},
        {QStringLiteral("chups"), lots::numberValue(ui->Text3_94->text())},
        {QStringLiteral("raza"), ui->Text7_95->text()},
        {QStringLiteral("comentarios"), ui->Text6_96->toPlainText()},
        {QStringLiteral("verm"), ui->Check1_97->isChecked() ? 1 : 0},
        {QStringLiteral("peste"), ui->Check2_99->isChecked() ? 1 : 0},
    };
    // The product names go in only when their box is ticked; text left beside an unticked box is
    // not handed over.
    if (ui->Check1_97->isChecked())
        lot.card.append({QStringLiteral("vermifugo"), ui->Text4_98->text()});
    if (ui->Check2_99->isChecked())
        lot.card.append({QStringLiteral("vacuna"), ui->Text5_100->text()});

    lots::CreatedLot created;
    {
        // The inner block ends the hourglass before tellBooked and the animal window, which may
        // wait for the user.
        Hourglass busy;
        try {
            created = lots::CrearLote(Camino(), lot);
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            return;
        }
    }
    tellBooked(created.booked);
    text1_->setText(created.path);
    // Set before the handover below, which reads the code back from this box.
    ui->Text8->setText(QString::number(created.code));

    // Stays empty when neither option is checked; the lot is then created without opening another
    // window.
    QString next;
    if (ui->Option3->isChecked())
        next = QStringLiteral("AutoNombres");
    else if (ui->Option2->isChecked())
        next = QStringLiteral("NombresCerdos");
    if (!next.isEmpty()) {
        // Filled before the window is created, so date, path and code are in place whenever it
        // reads them.
        HandOver& v = Variables();
        v.Text5 = ui->Text2->text();
        v.Text1 = created.path;
        v.Text3 = ui->Text8->text();
        // The pointer owns the window and destroys it once the modal run ends. If none could be
        // created the step is skipped; the lot already exists either way.
        if (std::unique_ptr<Form> w{windows::create(next, this)})
            openModal(*w);
    }
    endWork();
}
