/*
 * Edits the semen products through the inherited binding, which can have a product shown or a new
 * one pending. Picking another product, starting a new one or leaving first runs the leave checks
 * and then stores the shown product, and stops when either step says no. While a new product is
 * pending only Command4 is enabled, so the list and the other buttons cannot interrupt it until
 * the insert succeeds.
 */
#include "c_modificasemen.h"

#include "ui_c_modificasemen.h"

#include "handover.h"
#include "leavecheck.h"
#include "messages.h"
#include "numbers.h"
#include "semen.h"

using namespace supplies;

c_modificasemen::c_modificasemen(QWidget* parent)
    : CatalogueWindow(herd::semenProducts(), parent), ui(std::make_unique<Ui::c_modificasemen>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_modificasemen"), {});
    setCheck(herd::checkSemen);
    // Text2 is checked as kilos and Text3 as money. Blank text passes, and a bad figure brings the
    // focus back to its box.
    for (QLineEdit* box : {ui->Text2, ui->Text3})
        checkOnLeave(box, [this, box] {
            const QString t = box->text();
            if (t.trimmed().isEmpty() || num::figure(t, box == ui->Text2 ? num::Kind::Kilos : num::Kind::Money))
                return;
            msg::box(QStringLiteral("Valor invalido"), msg::Buttons::Ok, msg::Icon::None, QString(), this);
            box->setFocus();
        });
    connect(ui->Combo1, &QComboBox::activated, this, &c_modificasemen::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &c_modificasemen::nuevo);
    connect(ui->Command2, &QPushButton::clicked, this, &c_modificasemen::borrar);
    connect(ui->Command4, &QPushButton::clicked, this, &c_modificasemen::actualiza);
    connect(ui->Command3, &QPushButton::clicked, this, &c_modificasemen::salir);
    lockBoxes(true);
    fill();
}

c_modificasemen::~c_modificasemen() = default;

void c_modificasemen::lockBoxes(bool locked)
{
    for (QLineEdit* box : {ui->Text1, ui->Text2, ui->Text3})
        box->setReadOnly(locked);
}

void c_modificasemen::fill()
{
    // No product is current afterwards: what is typed now belongs to none and
    // goes with the next pick.
    refill();
    if (ui->Combo1->count() == 0)
        lockBoxes(true);
}

bool c_modificasemen::storePicked()
{
    if (!binding_.shown())
        return true;
    return storeShown();
}

void c_modificasemen::pick(int index)
{
    if (ui->Combo1->itemText(index).isEmpty())
        return;
    // The boxes still hold the earlier product's corrections here, so they are stored before the
    // new one is shown. On a failure the list, which already displays the new choice, is set back.
    if (!leaveChecksPass() || !storePicked()) {
        reselectShown();
        return;
    }
    showPicked(index, Match::Trimmed);
    if (binding_.shown())
        lockBoxes(false);
}

void c_modificasemen::nuevo()
{
    if (!leaveChecksPass() || !storePicked())
        return;
    // The code is fetched before any widget changes, so a failed read returns with the buttons as
    // they were.
    long long code = 0;
    if (!guarded([&] { code = nextCode(Camino(), catalogue_.counter); }))
        return;
    binding_.startNew(code);
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEnabled(false);
    ui->Command4->setEnabled(true);
    for (QPushButton* b : {ui->Command1, ui->Command2, ui->Command3})
        b->setEnabled(false);
    lockBoxes(false);
    ui->Text1->setFocus();
}

void c_modificasemen::actualiza()
{
    if (!binding_.pendingNew() || !leaveChecksPass())
        return;
    if (refused(herd::checkSemen(binding_.texts())))
        return;
    // A failed insert returns before the buttons are switched back, so the window stays in its
    // new-product state.
    if (!guarded([&] { binding_.insert(Camino()); }))
        return;
    ui->Combo1->setEnabled(true);
    ui->Command4->setEnabled(false);
    for (QPushButton* b : {ui->Command1, ui->Command2, ui->Command3})
        b->setEnabled(true);
    fill();
}

void c_modificasemen::borrar()
{
    if (!binding_.shown())
        return;
    if (guarded([&] { binding_.remove(Camino()); }))
        fill();
}

void c_modificasemen::salir()
{
    if (binding_.pendingNew() || !leaveChecksPass() || !storePicked())
        return;
    endWork();
}
