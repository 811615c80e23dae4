/*
 * Runs the form that adds a numbered batch of animals to the chosen lot. The constructor presets
 * today's date and 1 for both first number and step; adicionar then passes the six boxes through
 * checkBatch and, if they are fit, addBatch. Only an added batch ends the form's work; after any
 * other result it stays open for correction.
 */
#include "autonombres.h"

#include "ui_autonombres.h"

#include "animales.h"
#include "clock.h"
#include "dates.h"
#include "edits.h"
#include "escogefecha.h"
#include "failure.h"
#include "handover.h"
#include "lot.h"
#include "hourglass.h"
#include "messages.h"

AutoNombres::AutoNombres(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::AutoNombres>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("AutoNombres"));
    // The picker works on Text4, which exists only after setupUi.
    picker_ = new EscogeFecha(ui->Text4, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command3"));
    picker_->setToolTip(QStringLiteral("Escoger la fecha"));
    picker_->setNames(QStringLiteral("Frame3"), QStringLiteral("Calendar1"));
    ui->dateLayout->addWidget(picker_);

    ui->Label8->setText(Variables().Text3);
    ui->Text4->setToolTip(QStringLiteral("Iniciación: ") + dates::showText(Variables().Text5));
    edits::preset(ui->Text4, dates::show(Clock::today()));
    ui->Text5->setText(QStringLiteral("1"));
    ui->Text6->setText(QStringLiteral("1"));

    connect(ui->Command1, &QPushButton::clicked, this, &AutoNombres::adicionar);
    connect(ui->Command2, &QPushButton::clicked, this, &AutoNombres::endWork);
}

AutoNombres::~AutoNombres() = default;

void AutoNombres::adicionar()
{
    // The lot is read at each click, so the check and the write use the same lot.
    const lots::Lot lot = lots::chosenLot();
    const QString lotStart = lot.start;
    const animales::BatchInput in{ui->Text1->text(), ui->Text2->text(), ui->Text3->text(),
                                  ui->Text4->text(), ui->Text5->text(), ui->Text6->text()};
    animales::Batch batch;
    if (const auto problem = animales::checkBatch(in, lotStart, &batch)) {
        msg::info(problem->message, QString(), this);
        // The rejected date is replaced by the lot's start, and the tool tip is renewed to match.
        if (problem->resetArrival) {
            ui->Text4->setToolTip(QStringLiteral("Iniciación: ") + dates::showText(lotStart));
            ui->Text4->setText(dates::showText(lotStart));
        }
        // The problem names its box by object name; if no line edit has that name, the focus stays
        // put.
        if (auto* box = findChild<QLineEdit*>(problem->box))
            box->setFocus();
        return;
    }
    animales::BatchOutcome outcome;
    try {
        // Its scope is the try block, so it is destroyed before any message is shown.
        Hourglass wait;
        outcome = animales::addBatch(Camino(), lot.file, lot.code, batch);
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    switch (outcome) {
    case animales::BatchOutcome::Clash:
        msg::info(QStringLiteral("Lo siento, ya existe un animal con igual número."), QString(), this);
        return;
    case animales::BatchOutcome::LotMissing:
        msg::info(QStringLiteral("lote no encontrado"), QString(), this);
        return;
    case animales::BatchOutcome::Added:
        endWork();
        return;
    }
}
