/*
 * Shows the cost of a nursing sow's litter once her code is chosen in the combo box. The
 * constructor builds three feeding grids in code and loads the codes; a choice then blanks the
 * boxes, computes the summary up to the date in Text1 and displays its ready-made texts. The date
 * box is both input and output, since the date used is written back to it.
 */
#include "cr_resumenLechigada.h"

#include "ui_cr_resumenLechigada.h"

#include "clock.h"
#include "dates.h"
#include "handover.h"
#include "hourglass.h"
#include "widths.h"

#include <QGridLayout>

cr_resumenLechigada::cr_resumenLechigada(QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::cr_resumenLechigada>())
{
    ui->setupUi(this);
    // Needs setupUi first, because each tab is built inside a frame and layout that it creates.
    lotTab_ = feedTab(ui->Frame3);
    sowTab_ = feedTab(ui->Frame4);
    pigletTab_ = feedTab(ui->Frame5);
    finishSetup(QStringLiteral("cr_resumenLechigada"), {});
    ui->hiddenFields->hide();
    ui->Text1->setText(dates::show(Clock::today()));
    // activated fires only when the user picks an entry, so filling the combo below computes no
    // cost.
    connect(ui->Combo1, &QComboBox::activated, this, &cr_resumenLechigada::CostoLechigada);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    QStringList sows;
    if (!loadOrClose([&] { sows = littersummary::sows(Camino()); }))
        return;
    ui->Combo1->addItems(sows);
    // Filling an empty combo selects its first entry; -1 leaves no sow chosen until the user picks
    // one.
    ui->Combo1->setCurrentIndex(-1);
}

cr_resumenLechigada::~cr_resumenLechigada() = default;

void cr_resumenLechigada::onActivate()
{
    ui->Text1->setText(dates::show(Clock::today()));
}

// One feeding tab's grid: headings, a row a slot (quantity, value, name) and
// the total's value.
cr_resumenLechigada::FeedBoxes cr_resumenLechigada::feedTab(QWidget* frame)
{
    // The cast is unchecked: each frame must carry a grid layout in the form.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    auto box = [&](const QString& name, Qt::Alignment align, int chars) {
        auto* l = new QLabel(frame);
        // The three tabs use the same object names, such as cantidad1, so a search by name must
        // start from the tab's own frame.
        l->setObjectName(name);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(align | Qt::AlignVCenter);
        widths::atLeast(l, chars);
        return l;
    };
    const QStringList headings{QStringLiteral("Comida"), QStringLiteral("Cantidad"), QStringLiteral("Valor Total"),
                               QStringLiteral("Descripción")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel(headings[c], frame), 0, c);
    FeedBoxes b;
    // Row 0 holds the headings, so slot index 0 is labelled "Alim. 1" and sits in row 1; the total
    // goes in the row after the last slot, under the values.
    for (int i = 0; i < feedslots::kCount; ++i) {
        const QString n = QString::number(i + 1);
        grid->addWidget(new QLabel(QStringLiteral("Alim. ") + n, frame), i + 1, 0);
        grid->addWidget(b.quantity[i] = box(QStringLiteral("cantidad") + n, Qt::AlignRight, widths::kKilos), i + 1, 1);
        grid->addWidget(b.value[i] = box(QStringLiteral("valor") + n, Qt::AlignRight, widths::kMoney), i + 1, 2);
        grid->addWidget(b.name[i] = box(QStringLiteral("descripcion") + n, Qt::AlignLeft, 28), i + 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Total"), frame), feedslots::kCount + 1, 0);
    grid->addWidget(b.total = box(QStringLiteral("total"), Qt::AlignRight, widths::kMoney), feedslots::kCount + 1, 2);
    return b;
}

void cr_resumenLechigada::fill(const FeedBoxes& boxes, const littersummary::FeedTab& tab)
{
    for (int i = 0; i < feedslots::kCount; ++i) {
        boxes.quantity[i]->setText(tab.rows[i].quantity);
        boxes.value[i]->setText(tab.rows[i].value);
        boxes.name[i]->setText(tab.rows[i].name);
    }
    boxes.total->setText(tab.total);
}

void cr_resumenLechigada::CostoLechigada()
{
    const QString code = ui->Combo1->currentText();
    if (code.isEmpty())
        return;
    // Nothing of an earlier sow stays shown, whatever happens to this one.
    display(littersummary::Shown{});
    std::optional<littersummary::Shown> s;
    // Either a failure or an empty result stops here, and the boxes stay blank.
    if (!guarded([&] {
            Hourglass wait;
            s = littersummary::summary(Camino(), code, ui->Text1->text());
        }) ||
        !s)
        return;
    display(*s);
    // With an empty date box this is the date the summary worked out. It stays in the box, so the
    // next choice uses it as the report date unless an activation puts today back first.
    ui->Text1->setText(s->corte);
}

void cr_resumenLechigada::display(const littersummary::Shown& s)
{
    ui->Label139->setText(s.boar);
    ui->Label128->setText(s.weight);
    ui->Label3->setText(s.pen);
    ui->Label5->setText(s.nursing);
    ui->Label137->setText(s.cycle);
    ui->Label141->setText(s.farrowed);
    ui->Label125->setText(s.lotFeed);
    ui->Label130->setText(s.sowFeed);
    ui->Label135->setText(s.pigletFeed);
    ui->Label142->setText(s.sowDrugs);
    ui->Label129->setText(s.litterDrugs);
    ui->Label127->setText(s.other);
    ui->Label145->setText(s.piglets);
    ui->Label9->setText(s.total);
    ui->Label10->setText(s.perPiglet);
    ui->Label132->setText(s.perKilo);
    // addItems appends, so the previous sow's piglets must go first.
    ui->List1->clear();
    ui->List1->addItems(s.pigletList);
    fill(lotTab_, s.lotTab);
    fill(sowTab_, s.sowTab);
    fill(pigletTab_, s.pigletTab);
}
