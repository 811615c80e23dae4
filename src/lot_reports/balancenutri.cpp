/*
 * Shows the nutrient balance of a lot as a table, with a row for each feed slot and two closing
 * rows for totals and percentages, and prints the window. The constructor builds the table in
 * code, and every value cell is kept in cells_ under a fixed number that does not follow its place
 * in the grid. The small index functions translate slot and nutrient into that number, both when
 * the table is built and when calcular fills it. NutriControles handles the range and the ticks
 * and computes the figures.
 */
#include "balancenutri.h"

#include "ui_balancenutri.h"

#include "imprimeventana.h"
#include "keyboard.h"
#include "nutricontroles.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Grid columns of the table; nutrient n stands in column kFirstNutrient + n, so the nutrients must
// stay last.
enum Column { kTick, kName, kQuantity, kFirstNutrient };

// Both tip tables are indexed by nutrient, in the same order as the column titles in buildTable:
// protein, fat, moisture, ash, fibre.
const char* const kNutrientTips[nutricion::kNutrients] = {
    "Cantidad de proteina suministrada por cada alimento (en las unidades del alimento)",
    "Cantidad de grasa suministrada en unidades de alimento (en las unidades del alimento)",
    "Cantidad de humedad suministrada (en las unidades del alimento)",
    "Cantidad de ceniza suministrada (en las unidades del alimento)",
    "Cantidad de fibra suministrada (en las unidades del alimento)"};
const char* const kTotalTips[nutricion::kNutrients] = {
    "Total de proteina suministrada", "Total de grasa suministrada", "Cantidad de humedad suministrado",
    "Cantidad de cenizas suministrada", "Cantidad de fibra suministrada"};

}  // namespace

// Gives the cell numbers of a slot's nutrients in column order. Slot 0 has an irregular set; from
// slot 1 on they run in blocks of five starting at 19, so slot 1 has 19 to 23, slot 2 has 24 to 28
// and slot 6 has 44 to 48, just below the 49 used by percentCells.
std::array<int, nutricion::kNutrients> BalanceNutri::nutrientCells(int slot)
{
    if (slot == 0)
        return {7, 15, 16, 17, 18};
    const int first = 19 + 5 * (slot - 1);
    return {first, first + 1, first + 2, first + 3, first + 4};
}

std::array<int, nutricion::kNutrients> BalanceNutri::totalCells() { return {50, 51, 52, 53, 54}; }

// Listed by nutrient, not by number: the first nutrient's percentage is in cell 58 and the fifth's
// in 49. Sorting the list would put percentages under the wrong titles.
std::array<int, nutricion::kNutrients> BalanceNutri::percentCells() { return {58, 57, 56, 55, 49}; }

BalanceNutri::BalanceNutri(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::BalanceNutri>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("BalanceNutri"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Has to run before the tab order is set below, which reads the tick boxes it stores in
    // slotBoxes_.
    buildTable();

    const QRect place(1305, 75, 4710, 3000);
    controls_ = new NutriControles(this, [this] { endWork(); },
                                   {QStringLiteral("Command4"), EscogeFecha::Rule::B, place},
                                   {QStringLiteral("Command5"), EscogeFecha::Rule::B, place});

    connect(ui->Command1, &QPushButton::clicked, this, &BalanceNutri::endWork);
    connect(ui->Command2, &QPushButton::clicked, this, &BalanceNutri::calcular);
    connect(ui->Command3, &QPushButton::clicked, this, &BalanceNutri::imprimir);

    // The feed ticks, made with the table, come before the window's buttons.
    QList<QWidget*> order{ui->Check2};
    for (QCheckBox* box : slotBoxes_)
        order << box;
    order << ui->Command3 << ui->Command2 << ui->Command1;
    keys::order(order);
}

BalanceNutri::~BalanceNutri() = default;

// Lays out row 0 as titles, one row for each slot from row 1, then the totals and the percentages.
// The widgets belong to Frame4, so the pointers kept in cells_, slotBoxes_ and headers_ do not own
// them.
void BalanceNutri::buildTable()
{
    QGridLayout* grid = ui->tableLayout;
    // Returns the label so that a caller can replace the centred alignment.
    auto header = [&](const QString& text, int row, int col) {
        auto* l = new QLabel(text, ui->Frame4);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, row, col);
        headers_ << l;
        return l;
    };
    // index names the label and is its place in cells_, while row and col only position it. An
    // index must be used once only: a second use would replace the stored pointer, and later texts
    // would miss the first label.
    auto cell = [&](int index, int row, int col, const QString& tip) {
        auto* l = new QLabel(ui->Frame4);
        l->setObjectName(QStringLiteral("Label3(%1)").arg(index));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
        l->setMinimumHeight(22);
        l->setIndent(3);
        l->setAlignment((col == kName ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        l->setToolTip(tip);
        grid->addWidget(l, row, col);
        cells_[size_t(index)] = l;
    };

    header(QStringLiteral("Alimento:"), 0, kName)->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    header(QStringLiteral("Cantidad\nSuministrada"), 0, kQuantity);
    const char* const titles[nutricion::kNutrients] = {"Proteina", "Grasa", "Humedad", "Cenizas", "Fibra"};
    for (int n = 0; n < nutricion::kNutrients; ++n)
        header(QString::fromLatin1(titles[n]), 0, kFirstNutrient + n)->setAlignment(Qt::AlignCenter | Qt::AlignBottom);

    const auto names = nutricion::designNames();
    for (int k = 0; k < nutricion::kSlots; ++k) {
        const int row = 1 + k;
        auto* box = new QCheckBox(ui->Frame4);
        box->setObjectName(QStringLiteral("Check3(%1)").arg(k));
        grid->addWidget(box, row, kTick);
        slotBoxes_[size_t(k)] = box;
        cell(k, row, kName, QStringLiteral("Alimento suministrado"));
        cells_[size_t(k)]->setText(names[size_t(k)]);
        // Quantities start at 8, not 7, because cell 7 is the first nutrient of slot 0.
        cell(8 + k, row, kQuantity,
             QStringLiteral("Cantidades suministradas de cada alimento (en las unidades del alimento)"));
        const auto nutrients = nutrientCells(k);
        for (int n = 0; n < nutricion::kNutrients; ++n)
            cell(nutrients[size_t(n)], row, kFirstNutrient + n, QString::fromUtf8(kNutrientTips[n]));
    }
    // The two closing rows follow the last slot, so they move down by themselves if kSlots grows;
    // the cell numbers do not.
    const int totalRow = 1 + nutricion::kSlots;
    header(QStringLiteral("Total:"), totalRow, kQuantity)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header(QStringLiteral("Porcentaje %"), totalRow + 1, kQuantity)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int n = 0; n < nutricion::kNutrients; ++n) {
        cell(totalCells()[size_t(n)], totalRow, kFirstNutrient + n, QString::fromUtf8(kTotalTips[n]));
        cell(percentCells()[size_t(n)], totalRow + 1, kFirstNutrient + n,
             QStringLiteral("Porcentaje del nutriente en la alimentación"));
    }
    grid->setColumnStretch(kName, 3);
    grid->setColumnStretch(kQuantity, 2);
    for (int n = 0; n < nutricion::kNutrients; ++n)
        grid->setColumnStretch(kFirstNutrient + n, 2);
}

void BalanceNutri::onActivate()
{
    controls_->activate();
}

void BalanceNutri::calcular()
{
    const auto b = controls_->calcular(QStringLiteral(
        "Lo siento, en este lote no se han introducido datos de alimentación o no hay alimentación en ese rango de "
        "fechas"));
    // Without a result the table keeps the figures of the last computation.
    if (!b)
        return;
    bool anyFound = false;
    for (int k = 0; k < nutricion::kSlots; ++k) {
        cells_[size_t(8 + k)]->setText(nutricion::plain(b->quantity[size_t(k)]));
        // A slot whose feed is not in the catalogue shows no nutrients, not
        // those of an earlier computation.
        const auto& a = b->amounts[size_t(k)];
        // Remembers whether at least one slot had nutrients, which decides below between showing
        // totals and leaving them blank.
        anyFound = anyFound || a.has_value();
        const auto cells = nutrientCells(k);
        // For slot 1 and nutrient 2 the text goes to cell 19 + 2 = 21. Each cell is written on
        // every pass, with an empty text where there is no amount.
        for (int n = 0; n < nutricion::kNutrients; ++n)
            cells_[size_t(cells[size_t(n)])]->setText(a ? nutricion::plain((*a)[size_t(n)]) : QString());
    }
    for (int n = 0; n < nutricion::kNutrients; ++n) {
        // With no feed found the totals are blank, not 0, so that missing data does not read as a
        // measured zero.
        cells_[size_t(totalCells()[size_t(n)])]->setText(
            anyFound ? nutricion::plain(b->total[size_t(n)]) : QString());
        // Written whether or not a feed was found, so no percentage of an earlier computation
        // remains.
        cells_[size_t(percentCells()[size_t(n)])]->setText(nutricion::percent(b->percentage(n)));
    }
}

PrintLook BalanceNutri::printLook()
{
    PrintLook look;
    look.white = {this, ui->Frame1, ui->Frame2, ui->Frame3, ui->Frame4, ui->Text1, ui->Text2};
    // findChildren searches all levels, so the titles and cells made in buildTable are included
    // along with the labels of the form.
    for (QLabel* l : findChildren<QLabel*>())
        look.white << l;
    // Only the value cells are given a frame in buildTable, so only they are listed here.
    for (QLabel* c : cells_)
        look.noBorder << c;
    look.hidden = {ui->Frame2};
    for (QCheckBox* b : slotBoxes_)
        look.hidden << b;
    look.disabled = {ui->Command1, ui->Command2, ui->Command3, controls_->desdePicker(), controls_->hastaPicker()};
    return look;
}

void BalanceNutri::imprimir()
{
    // As long as ImprimeVentana does not return true the window stays open with its figures.
    if (ImprimeVentana(this, printLook()))
        endWork();
}

void BalanceNutri::reject() { endWork(); }
