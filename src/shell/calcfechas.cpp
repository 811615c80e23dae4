/*
 * Connects three text boxes to datecalc::calcular, which does the arithmetic on their texts. The
 * constructor puts a date picker beside each of the first two boxes, and the button handlers
 * calculate, clear or close. No date is kept here between clicks: the boxes hold the only state.
 */
#include "calcfechas.h"

#include "ui_calcfechas.h"

#include "date_calc.h"
#include "escogefecha.h"
#include "messages.h"

#include <QHBoxLayout>

namespace {
EscogeFecha* pickerIn(QWidget* holder, QLineEdit* box, QWidget* focusNext)
{
    // The holder owns the layout and, through it, the picker, so the pointer returned is not for
    // the caller to delete.
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picker = new EscogeFecha(box, EscogeFecha::Rule::B, holder);
    picker->setToolTip(QStringLiteral("Entre la fecha de la transferencia"));
    picker->setFocusOnOpen(focusNext);
    layout->addWidget(picker);
    return picker;
}
}  // namespace

calcfechas::calcfechas(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::calcfechas>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    pickInicial_ = pickerIn(ui->pickerInicial, ui->Text1, ui->Text2);
    pickInicial_->setObjectName(QStringLiteral("Command4"));
    pickInicial_->setNames(QStringLiteral("Frame2"), QStringLiteral("Calendar1"));
    pickFinal_ = pickerIn(ui->pickerFinal, ui->Text2, ui->Text3);
    pickFinal_->setObjectName(QStringLiteral("Command5"));
    pickFinal_->setNames(QStringLiteral("Frame3"), QStringLiteral("Calendar2"));
    connect(ui->Command1, &QPushButton::clicked, this, &calcfechas::calcular);
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        ui->Text1->clear();
        ui->Text2->clear();
        ui->Text3->clear();
    });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { endWork(); });
}

calcfechas::~calcfechas() = default;

void calcfechas::calcular()
{
    datecalc::Boxes b{ui->Text1->text(), ui->Text2->text(), ui->Text3->text()};
    // While both dates can be read, their difference replaces the days: 01/01/2024 and 31/01/2024
    // give 30. To get a date from the days, the other date box must be empty.
    const QString problem = datecalc::calcular(b);
    ui->Text1->setText(b.inicial);
    ui->Text2->setText(b.final);
    ui->Text3->setText(b.dias);
    if (!problem.isEmpty())
        msg::error(problem, this);
}
