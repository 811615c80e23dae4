/*
 * Records a farrowing from what the user enters for one sow in gestation. Picking the sow fills in
 * her date, cycle, sire and pen, and typing counts or the mean weight refreshes the totals.
 * registrar() takes one snapshot of the window with input() and carries it through the checks, the
 * scratch litter, the optional grid for typing piglets, the gestation cost and the final posting;
 * a failure at one step stops those after it. registering_ keeps onActivate() from resetting the
 * window during that run, and setBusy() keeps the user from changing it.
 */
#include "c_introparto.h"

#include "ui_c_introparto.h"

#include "c_agregalechones.h"
#include "escogefecha.h"
#include "gestationcost.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"

#include <QApplication>
#include <QScopeGuard>

namespace {
const QString kBoarCaption = QStringLiteral("Reproductor:");
const QString kInseminationCaption = QStringLiteral("Ins. Artificial:");
}  // namespace

c_introparto::c_introparto(QWidget* parent) : HerdForm(parent), ui(std::make_unique<Ui::c_introparto>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("c_introparto"), {QStringLiteral("Text2")});
    addPicker(ui->Text1, QStringLiteral("datePicker"), int(EscogeFecha::Rule::B), QStringLiteral("Command3"),
              QStringLiteral("Frame8"), QStringLiteral("Calendar1"));
    // Text6 takes the place of Combo4 when the sow already has a pen. Label24 stays hidden: it
    // carries the mating marker from sowPicked() to input().
    ui->Text6->hide();
    ui->Label24->hide();
    ui->Frame7->hide();
    // Numbering starts at 1 and goes up by 1 unless the user changes it.
    ui->Text9->setText(QStringLiteral("1"));
    ui->Text10->setText(QStringLiteral("1"));

    connect(ui->Combo1, &QComboBox::activated, this, &c_introparto::sowPicked);
    connect(ui->Combo2, &QComboBox::activated, this, [this] { showUnit(ui->Combo2, ui->Label33); });
    connect(ui->Combo3, &QComboBox::activated, this, [this] { showUnit(ui->Combo3, ui->Label34); });
    connect(ui->Check1, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(ui->Combo2), static_cast<QWidget*>(ui->Text3),
                           static_cast<QWidget*>(ui->Label33)})
            w->setVisible(on);
    });
    connect(ui->Check2, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(ui->Combo3), static_cast<QWidget*>(ui->Text4),
                           static_cast<QWidget*>(ui->Label34)})
            w->setVisible(on);
    });
    connect(ui->Check6, &QCheckBox::toggled, this, [this](bool on) {
        ui->Text9->setVisible(on);
        ui->Text10->setVisible(on);
    });
    for (int i = 0; i < 6; ++i)
        connect(count(i), &QLineEdit::textChanged, this, &c_introparto::totals);
    connect(ui->Text5, &QLineEdit::textChanged, this, &c_introparto::totalWeight);
    connect(ui->Command1, &QPushButton::clicked, this, &c_introparto::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &c_introparto::registrar);

    // These lists are read here only to learn whether a sow is registered at all; ReiniciaParto()
    // reads them afresh to fill the combos.
    cycle::FarrowingLists lists;
    if (!loadOrClose([&] { lists = cycle::farrowingLists(Camino()); }))
        return;
    if (!lists.anySow) {
        msg::info(QStringLiteral("Lo siento, no existen cerdas de cría registradas"), QString(), this);
        endWork();
    }
}

c_introparto::~c_introparto() = default;

// Finds count box i by its object name. Boxes 0 to 2 hold the live, dead and mummified females and
// 3 to 5 the same for the males, the order postFarrowing() relies on. The names in the form must
// stay as they are, since callers use the pointer directly.
QLineEdit* c_introparto::count(int i) const
{
    return findChild<QLineEdit*>(QStringLiteral("Text2(%1)").arg(i));
}

void c_introparto::onActivate()
{
    // The grid closing during a registration must not clear the sow it posts.
    if (!registering_ && !ended())
        ReiniciaParto();
}

// Puts the sow, drug and pen choices back to a fresh state from the databases. With no sow in
// gestation, or after a failed read, there is nothing to record and the window ends.
void c_introparto::ReiniciaParto()
{
    ui->Text6->clear();
    ui->Text6->hide();
    ui->Text6->setReadOnly(false);
    ui->Combo4->show();
    for (QComboBox* c : {ui->Combo1, ui->Combo2, ui->Combo3, ui->Combo4})
        c->clear();
    cycle::FarrowingLists lists;
    if (!guarded([&] { lists = cycle::farrowingLists(Camino()); })) {
        endWork();
        return;
    }
    if (lists.sows.isEmpty()) {
        msg::info(QStringLiteral("No hay cerdas en gestación"), QString(), this);
        endWork();
        return;
    }
    ui->Combo1->addItems(lists.sows);
    ui->Combo2->addItems(lists.drugs);
    ui->Combo3->addItems(lists.drugs);
    ui->Combo4->addItems(lists.pens);
    for (QComboBox* c : {ui->Combo1, ui->Combo2, ui->Combo3, ui->Combo4})
        c->setCurrentIndex(-1);
}

void c_introparto::sowPicked()
{
    // An earlier sow's pen must go first: a text left in Text6 would be posted as this sow's pen,
    // ahead of the one picked in Combo4.
    ui->Text6->clear();
    ui->Text6->hide();
    ui->Combo4->show();
    std::optional<cycle::FarrowingSow> sow;
    if (!guarded([&] { sow = cycle::farrowingSow(Camino(), ui->Combo1->currentText()); }))
        return;
    if (!sow) {
        msg::info(QStringLiteral("No existe esa cerda"), QString(), this);
        return;
    }
    ui->Text1->setText(sow->date);
    ui->Label6->setText(sow->cycle);
    ui->Label7->setText(sow->start);
    ui->Label8->setText(sow->number);
    ui->Text11->setPlainText(sow->notes);
    // A pen already on her card is shown read-only in place of the list, and input() passes it on
    // as occupiedPen.
    if (!sow->pen.trimmed().isEmpty()) {
        ui->Combo4->hide();
        ui->Text6->setText(sow->pen);
        ui->Text6->show();
        ui->Text6->setReadOnly(true);
    }
    // Without a mating of her cycle the sire stays empty and no sire's share is added.
    ui->Label4->setText(sow->insemination ? kInseminationCaption : kBoarCaption);
    // The marker is the text AI for a mating by a boar, the cost as text for an insemination, and
    // empty when no mating was found. The cost and posting steps get it through input().
    ui->Label24->setText(sow->marker);
    ui->Label9->setText(sow->sire);
}

// Leaves the label as it was when the unit cannot be read or the drug is not found.
void c_introparto::showUnit(QComboBox* drug, QLabel* unit)
{
    if (drug->count() == 0)
        return;
    std::optional<QString> u;
    if (guarded([&] { u = cycle::drugUnit(Camino(), drug->currentText()); }) && u)
        unit->setText(*u);
}

// Adds live, dead and mummified piglets alike: 5, 1 and 0 females with 4, 0 and 1 males show 6, 5
// and 11. The weight is worked out again here because it depends on the total in Label21, and
// changing a label triggers nothing by itself.
void c_introparto::totals()
{
    double females = 0, males = 0;
    for (int i = 0; i < 3; ++i) {
        females += num::leading(count(i)->text());
        males += num::leading(count(i + 3)->text());
    }
    ui->Label16->setText(num::text(females));
    ui->Label19->setText(num::text(males));
    ui->Label21->setText(num::text(females + males));
    totalWeight();
}

// All born times the mean weight: 11 piglets at 1.5 give 16.5.
void c_introparto::totalWeight()
{
    ui->Label31->setText(num::text(num::leading(ui->Label21->text()) * num::leading(ui->Text5->text())));
}

cycle::FarrowingInput c_introparto::input() const
{
    cycle::FarrowingInput in;
    in.sow = ui->Combo1->currentText();
    in.date = ui->Text1->text();
    in.pen = ui->Combo4->currentText();
    in.occupiedPen = ui->Text6->text();
    for (int i = 0; i < 6; ++i)
        in.counts[i] = count(i)->text();
    in.cycle = ui->Label6->text();
    in.start = ui->Label7->text();
    in.number = ui->Label8->text();
    in.sire = ui->Label9->text();
    in.marker = ui->Label24->text();
    in.weight = ui->Text5->text();
    in.iron = ui->Check1->isChecked();
    in.ironDrug = ui->Combo2->currentText();
    in.ironDose = ui->Text3->text();
    in.vaccine = ui->Check2->isChecked();
    in.vaccineDrug = ui->Combo3->currentText();
    in.vaccineDose = ui->Text4->text();
    in.castrar = ui->Check3->isChecked();
    in.descolar = ui->Check4->isChecked();
    in.descolmillar = ui->Check8->isChecked();
    in.marcar = ui->Check7->isChecked();
    in.individualWeights = ui->Check5->isChecked();
    in.numbering = ui->Check6->isChecked();
    in.from = ui->Text9->text();
    in.step = ui->Text10->text();
    return in;
}

// Only direct children are switched, because disabling a widget also disables what it holds. This
// matters while the progress callback in registrar() runs processEvents(): a click would otherwise
// be handled in the middle of the posting. The grid is made after the call and so stays usable.
void c_introparto::setBusy(bool busy)
{
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != ui->Frame7)
            w->setEnabled(!busy);
}

// Emptying the count boxes also runs totals() through textChanged. The scratch rows are left
// alone; the next buildLitter() deletes them.
void c_introparto::clearAfterCancel()
{
    ui->Text1->clear();
    for (int i = 0; i < 6; ++i)
        count(i)->clear();
    for (QLabel* l : {ui->Label21, ui->Label6, ui->Label7, ui->Label8, ui->Label9})
        l->clear();
    ui->Text5->clear();
    ReiniciaParto();
}

void c_introparto::registrar()
{
    // Everything posted is what the window holds now.
    cycle::FarrowingInput in = input();
    if (showRefusal(cycle::checkFarrowing(in)))
        return;
    registering_ = true;
    setBusy(true);
    std::optional<Hourglass> busy;
    // Restores the window however the method ends, so the early returns below need no clean-up of
    // their own.
    const auto done = qScopeGuard([this] {
        ui->Frame7->hide();
        ui->Label38->clear();
        setBusy(false);
        registering_ = false;
    });
    if (!guarded([&] { cycle::buildLitter(Camino(), in); }))
        return;
    // A mean weight is demanded only when the weights are not to be typed one by one.
    if (showRefusal(cycle::checkWeight(in)))
        return;
    busy.emplace();

    if (cycle::litterToType(in)) {
        c_agregalechones grid(this);
        grid.cancelButton()->setEnabled(false);
        // The hourglass ends before the grid opens and starts again once the typed rows have been
        // read.
        busy.reset();
        openModal(grid);
        // The grid reports a cancel through the shared Variables(), so this has to be read before
        // something else overwrites Text7.
        if (Variables().Text7 == QStringLiteral("CANCEL")) {
            registering_ = false;
            clearAfterCancel();
            return;
        }
        double average = 0;
        if (!guarded([&] { average = cycle::typedAverage(Camino(), cycle::bornPiglets(in)); }))
            return;
        ui->Text5->setText(num::text(average));
        // Read back from the box, so the weight posted is the figure shown, in the form
        // num::text() gives it.
        in.weight = ui->Text5->text();
        busy.emplace();
    }

    cycle::GestationCost cost;
    ui->Frame7->show();
    const bool costed = guarded([&] {
        cost = cycle::CalculaCostoGestacion(Camino(), {in.sow, in.start, in.date, in.marker, in.sire},
                                            [this](const QString& caption, int yields) {
                                                ui->Label38->setText(caption);
                                                // Each pass of the event loop gives the new caption
                                                // a chance to be painted; the cost step says how
                                                // many passes to run.
                                                for (int i = 0; i < yields; ++i)
                                                    QCoreApplication::processEvents();
                                            });
    });
    ui->Frame7->hide();
    ui->Label38->clear();
    // Without a cost nothing is posted: postFarrowing() needs it for the cycle and for each
    // piglet's share.
    if (!costed)
        return;

    bool overTeats = false;
    if (!guarded([&] { overTeats = cycle::postFarrowing(Camino(), in, cost.total); }))
        return;
    busy.reset();
    // The farrowing is already booked; this only tells the user that the live piglets outnumber
    // the teats.
    if (overTeats)
        msg::info(QStringLiteral("Precaución: Hay que tranferir animales a otra cerda, el número de lechones excede "
                                 "las tetas"),
                  QString(), this);
    endWork();
}
