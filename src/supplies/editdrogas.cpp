/*
 * Edits the drug catalogue in two states: an existing entry shown, or a new one pending. Picking,
 * creating and leaving first store the entry shown and stop when that fails. While an entry is
 * pending, only the button that inserts it is enabled, though the list still works and a pick
 * inserts the new entry on its way. A successful insert goes back through reset, which ends the
 * pending state and refills the list.
 */
#include "editdrogas.h"

#include "ui_editdrogas.h"

#include "handover.h"

using namespace supplies;

EditDrogas::EditDrogas(QWidget* parent) : CatalogueWindow(drugs(), parent), ui(std::make_unique<Ui::EditDrogas>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("EditDrogas"), {QStringLiteral("txtFields")});
    limitLength(ui->txtFields_11, 50);
    setCheck(checkDrug);
    connect(ui->Combo1, &QComboBox::activated, this, &EditDrogas::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &EditDrogas::borrar);
    connect(ui->Command2, &QPushButton::clicked, this, &EditDrogas::nuevo);
    connect(ui->Command4, &QPushButton::clicked, this, &EditDrogas::actualizar);
    connect(ui->Command3, &QPushButton::clicked, this, &EditDrogas::salir);
    reset();
}

EditDrogas::~EditDrogas() = default;

void EditDrogas::onActivate()
{
    storeShown();
    reset();
}

void EditDrogas::reset()
{
    setPending(false);
    refill();
}

// The insert button and the other three are always opposites, so an entry not inserted yet cannot
// be deleted, left or followed by another new one.
void EditDrogas::setPending(bool pending)
{
    ui->Command4->setEnabled(pending);
    ui->Command1->setEnabled(!pending);
    ui->Command2->setEnabled(!pending);
    ui->Command3->setEnabled(!pending);
}

void EditDrogas::pick(int index)
{
    const QString picked = ui->Combo1->itemText(index);
    if (picked.isEmpty())
        return;
    if (binding_.pendingNew()) {
        // The list stays open while a new entry is pending: picking stores
        // the new entry first, when it passes its checks, so nothing typed is lost.
        if (!actualizar()) {
            // The new entry is still in the boxes, so the list must not show the name just picked.
            ui->Combo1->setCurrentIndex(-1);
            return;
        }
        // The insert has refilled the list, so the old index may now stand for another entry. The
        // picked name is looked up again, with exact case, and the pick is dropped when the name
        // is gone.
        ui->Combo1->setCurrentIndex(ui->Combo1->findText(picked, Qt::MatchExactly | Qt::MatchCaseSensitive));
        index = ui->Combo1->currentIndex();
        if (index < 0)
            return;
    } else if (!storeShown()) {
        // The edits were not stored and stay in the boxes, so the list goes back to the entry they
        // belong to.
        reselectShown();
        return;
    }
    showPicked(index, Match::Exact);
}

void EditDrogas::nuevo()
{
    if (!storeShown())
        return;
    long long code = 0;
    // The code is fetched before anything on the form changes; if that fails, the entry shown
    // stays as it is.
    if (!guarded([&] { code = nextCode(Camino(), catalogue_.counter); }))
        return;
    ui->Combo1->setCurrentIndex(-1);
    binding_.startNew(code);
    setPending(true);
    focusFirstBox();
}

// Answers true only once the entry has been inserted, which pick relies on before it moves to
// another one. A refused check or a failed insert leaves the entry pending with its texts.
bool EditDrogas::actualizar()
{
    if (!binding_.pendingNew())
        return false;
    if (refused(checkDrug(binding_.texts())))
        return false;
    if (!guarded([&] { binding_.insert(Camino()); }))
        return false;
    reset();
    return true;
}

void EditDrogas::borrar()
{
    if (!binding_.shown())
        return;
    // After a failed removal the list is not refilled and the entry stays shown.
    if (!guarded([&] { binding_.remove(Camino()); }))
        return;
    refill();
}

void EditDrogas::salir()
{
    // No entry shown: nothing to check or store.
    if (!binding_.shown()) {
        endWork();
        return;
    }
    if (!storeShown())
        return;
    endWork();
}
