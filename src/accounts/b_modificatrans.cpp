#include "b_modificatrans.h"

#include "ui_b_modificatrans.h"

#include "escogefecha.h"
#include "failure.h"
#include "handover.h"
#include "hourglass.h"
#include "leavecheck.h"
#include "messages.h"
#include "recordbar.h"

#include <QScopeGuard>

B_modificatrans::B_modificatrans(QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::B_modificatrans>())
{
    ui->setupUi(this);
    ui->Data1->setCaption(QStringLiteral("Data1"));
    picker_ = new EscogeFecha(ui->Text1_0, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command3"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    ui->dateLayout->addWidget(picker_);
    // Whichever box is left, the row's number, amount and date are checked.
    for (int i = 0; i < 5; ++i) {
        box(i)->installEventFilter(this);
        ::checkOnLeave(box(i), [this] { checkOnLeave(); }, i == Fecha ? picker_ : nullptr);
    }

    connect(ui->Data1, &RecordBar::first, this, [this] { moveTo(0); });
    connect(ui->Data1, &RecordBar::previous, this, [this] { moveTo(current_ - 1); });
    connect(ui->Data1, &RecordBar::next, this, [this] { moveTo(current_ + 1); });
    connect(ui->Data1, &RecordBar::last, this, [this] { moveTo(int(rows_.size()) - 1); });
    connect(ui->Command2, &QPushButton::clicked, this, &B_modificatrans::eliminar);
    connect(ui->Command1, &QPushButton::clicked, this, &B_modificatrans::salir);
    finishSetup(QStringLiteral("B_modificatrans"), {QStringLiteral("Text1")});
    loadOrClose([&] { load(0); });
}

B_modificatrans::~B_modificatrans() = default;

QLineEdit* B_modificatrans::box(int index) const
{
    static const QList<QLineEdit* Ui::B_modificatrans::*> boxes{
        &Ui::B_modificatrans::Text1_0, &Ui::B_modificatrans::Text1_1, &Ui::B_modificatrans::Text1_2,
        &Ui::B_modificatrans::Text1_3, &Ui::B_modificatrans::Text1_4};
    return (*ui).*boxes[index];
}

void B_modificatrans::onActivate() { unsetCursor(); }

// Reads the book and shows the row at index (the first when it is gone).
void B_modificatrans::load(int index)
{
    rows_ = bank::rows(Camino());
    current_ = rows_.isEmpty() ? -1 : (index >= 0 && index < rows_.size() ? index : 0);
    showRow();
}

void B_modificatrans::showRow()
{
    const bool any = current_ >= 0;
    const bank::Row shown = any ? rows_[current_] : bank::Row{};
    ui->Label7->setText(shown.transaccion);
    box(Fecha)->setText(shown.fecha);
    box(Numero)->setText(shown.numero);
    box(Valor)->setText(shown.valor);
    box(Concepto)->setText(shown.descripcion);
    box(Beneficiario)->setText(shown.anombre);
    // Nothing to edit in an empty book.
    for (int i = 0; i < 5; ++i)
        box(i)->setEnabled(any);
    picker_->setEnabled(any);
    ui->Command2->setEnabled(any);
    remember();
}

bank::Row B_modificatrans::edited() const
{
    bank::Row r = current_ >= 0 ? rows_[current_] : bank::Row{};
    r.fecha = box(Fecha)->text();
    r.numero = box(Numero)->text();
    r.valor = box(Valor)->text();
    r.descripcion = box(Concepto)->text();
    r.anombre = box(Beneficiario)->text();
    return r;
}

void B_modificatrans::remember()
{
    remembered_ = {box(Fecha)->text(), box(Numero)->text(), box(Valor)->text()};
}

// The number of a cheque, the amount and the date of the row shown; the
// first that fails gets its remembered text back and the focus.
bool B_modificatrans::checkShown()
{
    if (current_ < 0)
        return true;
    const auto refusal = bank::checkEdit(edited());
    if (!refusal)
        return true;
    checking_ = true;
    const auto done = qScopeGuard([this] { checking_ = false; });
    msg::box(refusal->message, msg::Buttons::Ok, msg::Icon::None, QString(), this);
    for (int i : {Fecha, Numero, Valor}) {
        if (box(i)->objectName() == refusal->box) {
            box(i)->setText(remembered_.value(i));
            box(i)->setFocus();
        }
    }
    return false;
}

// Writes the row shown when its boxes changed and pass the checks.
bool B_modificatrans::storeShown()
{
    if (current_ < 0)
        return true;
    if (!checkShown())
        return false;
    const bank::Row r = edited();
    if (r == rows_[current_])
        return true;
    if (!guarded([&] { bank::storeEdit(Camino(), r); }))
        return false;
    rows_[current_] = r;
    return true;
}

void B_modificatrans::moveTo(int index)
{
    if (current_ < 0)
        return;
    const int to = qBound(0, index, int(rows_.size()) - 1);
    if (!leaveChecksPass() || !storeShown())
        return;
    current_ = to;
    showRow();
}

void B_modificatrans::eliminar()
{
    if (current_ < 0 || !leaveChecksPass() || !checkShown())
        return;
    // The row's edits go with it.
    const qint64 rid = rows_[current_].rid;
    guarded([&] {
        bank::remove(Camino(), rid);
        load(0);
    });
}

void B_modificatrans::salir()
{
    if (!leaveChecksPass() || !storeShown())
        return;
    {
        Hourglass busy;
        if (!guarded([&] { bank::recompute(Camino()); }))
            return;
    }
    endWork();
}

bool B_modificatrans::eventFilter(QObject* watched, QEvent* event)
{
    // Texts that fail are about to be put back by the check of the box just
    // left: only texts that pass are remembered.
    if (event->type() == QEvent::FocusIn && current_ >= 0 && !checking_ && !bank::checkEdit(edited()))
        remember();
    return SupplyForm::eventFilter(watched, event);
}

void B_modificatrans::checkOnLeave()
{
    if (checking_ || ended())
        return;
    checkShown();
}
