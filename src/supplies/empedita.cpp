/*
 * Edits the employee catalogue with the boxes locked until an employee is picked or a new one is
 * started. Picking, creating and leaving first store the employee shown, and a failure there keeps
 * the user where he is. While a new employee is pending, the list and the other buttons are off,
 * so inserting is the one way on among them. After an insert or a deletion the list is refilled
 * and the boxes are locked again.
 */
#include "empedita.h"

#include "ui_empedita.h"

#include "escogefecha.h"
#include "handover.h"

using namespace supplies;

namespace {
const QStringList kBoxes = boxRange(0, 9);
}

EmpEdita::EmpEdita(QWidget* parent) : CatalogueWindow(employees(), parent), ui(std::make_unique<Ui::EmpEdita>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("EmpEdita"), {QStringLiteral("txtFields"), QStringLiteral("chkFields")});
    limitLength(ui->txtFields_9, 50);
    setCheck(checkEmployee);
    // Must be created before reset runs at the end of the constructor, because reset disables the
    // picker together with the boxes.
    picker_ = new EscogeFecha(ui->txtFields_2, EscogeFecha::Rule::A, this);
    picker_->setObjectName(QStringLiteral("Command5"));
    picker_->setNames(QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    ui->gridEmployee->addWidget(picker_, 2, 2, Qt::AlignLeft);
    connect(ui->Combo1, &QComboBox::activated, this, &EmpEdita::pick);
    connect(ui->Command2, &QPushButton::clicked, this, &EmpEdita::nuevo);
    connect(ui->Command1, &QPushButton::clicked, this, &EmpEdita::borrar);
    connect(ui->Command3, &QPushButton::clicked, this, &EmpEdita::actualizar);
    connect(ui->Command4, &QPushButton::clicked, this, &EmpEdita::salir);
    reset();
}

EmpEdita::~EmpEdita() = default;

void EmpEdita::reset()
{
    setPending(false);
    refill();
    enableEmployeeBoxes(false);
}

// The list is locked too, so no pick can replace a new employee before the insert.
void EmpEdita::setPending(bool pending)
{
    ui->Command3->setEnabled(pending);
    ui->Command1->setEnabled(!pending);
    ui->Command2->setEnabled(!pending);
    ui->Command4->setEnabled(!pending);
    ui->Combo1->setEnabled(!pending);
}

// The picker writes into one of the boxes, so it has to follow their state; left enabled, it could
// change the date of a locked form.
void EmpEdita::enableEmployeeBoxes(bool on)
{
    enableBoxes(kBoxes, on);
    picker_->setEnabled(on);
}

bool EmpEdita::leaveShown()
{
    return storeShown();
}

void EmpEdita::pick(int index)
{
    if (ui->Combo1->itemText(index).isEmpty())
        return;
    if (!leaveShown()) {
        // Puts the list back on the employee whose edits could not be stored, so that list and
        // boxes agree.
        reselectShown();
        return;
    }
    showPicked(index, Match::Exact);
    // Unlocks only when an employee is really shown; otherwise typing would belong to no entry.
    if (binding_.shown())
        enableEmployeeBoxes(true);
}

void EmpEdita::nuevo()
{
    if (!leaveShown())
        return;
    long long code = 0;
    // A failure to get the code returns before the list, the buttons or the boxes have been
    // touched.
    if (!guarded([&] { code = nextCode(Camino(), catalogue_.counter); }))
        return;
    ui->Combo1->setCurrentIndex(-1);
    binding_.startNew(code);
    setPending(true);
    enableEmployeeBoxes(true);
    focusFirstBox();
}

void EmpEdita::actualizar()
{
    if (!binding_.pendingNew())
        return;
    // A refused check or a failed insert returns before reset, so the employee stays pending and
    // the typed texts can be corrected.
    if (refused(checkEmployee(binding_.texts())))
        return;
    if (!guarded([&] { binding_.insert(Camino()); }))
        return;
    reset();
}

void EmpEdita::borrar()
{
    if (!binding_.shown())
        return;
    if (!guarded([&] { binding_.remove(Camino()); }))
        return;
    refill();
    // Nobody is picked after the deletion, so the boxes are locked until the next pick or new
    // employee.
    enableEmployeeBoxes(false);
}

void EmpEdita::salir()
{
    if (!leaveShown())
        return;
    endWork();
}
