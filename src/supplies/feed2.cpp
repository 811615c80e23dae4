/*
 * Binds a grid to the `Alimxdia1` table of the lot picked in the combo box and keeps a row of feed
 * names above it in step with the current row. Picking another lot and leaving the window both
 * commit the pending row first, and stop if it is refused. Bindings, widths, headings and hidden
 * columns all count on one column order: the day at 0, the slots' pairs from 1, the feed names
 * from kFirstName on.
 */
#include "feed2.h"

#include "ui_feed2.h"

#include "archivarlote.h"
#include "boundgrid.h"
#include "failure.h"
#include "feeding.h"
#include "feedslots.h"
#include "gridheadings.h"
#include "handover.h"
#include "lot.h"
#include "messages.h"
#include "widths.h"

#include <QHeaderView>
#include <QLabel>

namespace {

// Grid columns: the day, the quantity and unit cost of each slot, then the
// feed names, hidden, which the labels over the columns show.
constexpr int kFirstName = 1 + 2 * feedslots::kCount;
// Characters of the day column and of a quantity or cost column.
constexpr int kDayChars = widths::kDate;
constexpr int kSlotChars = 6;

QList<BoundGrid::Column> columns()
{
    using K = BoundGrid::Kind;
    QList<BoundGrid::Column> cols{{QStringLiteral("Fecha"), QStringLiteral("Fecha"), K::Date}};
    for (const feedslots::Slot& s : feedslots::kLot) {
        cols.append({s.quantityField(), QStringLiteral("Cant."), K::Number});
        cols.append({s.valueField(), QStringLiteral("Valor"), K::Number});
    }
    // The names come last so that pick can hide them as one run. They must still be bound, because
    // showFeedNames reads them from the row.
    for (const feedslots::Slot& s : feedslots::kLot)
        cols.append({s.feedField(), s.feedField(), K::Text});
    return cols;
}

}  // namespace

Feed2::Feed2(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Feed2>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Feed2"));
    // Customizing the hints leaves a title without a close button, so the ways out are Command1
    // and reject, which both go through salir.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Combo1->setEditable(false);

    BoundGrid* grid = ui->DBGrid1;
    grid->setAppendable(false);
    grid->setTabKeyNavigation(true);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The grid shows all its columns, the window as wide as they need.
    QList<int> columnChars{kDayChars};
    for (int c = 1; c < kFirstName; ++c)
        columnChars << kSlotChars;
    widths::wholeColumns(grid, columnChars);
    BoundGrid::Hooks hooks;
    // An empty answer takes the cell; any other text is the reason for refusing it.
    hooks.checkCell = [](const QString& field, const QString& typed) {
        return supplies::checkFeedCell(field, typed);
    };
    grid->setHooks(std::move(hooks));

    // The headings over the grid: the slot's feed name over its two columns
    // (bound to the current row), two lines high, and the columns' own
    // captions under them.
    headings_ = new GridHeadings(grid, ui->headings, {2, 1});
    // The headings are first placed before a lot is bound, so their widths are planned from
    // character counts. pick gives the real columns the same widths, and the two must stay equal
    // for the headings to line up.
    headings_->setPlannedWidth([grid](int c) { return widths::forCell(grid, c == 0 ? kDayChars : kSlotChars); });
    auto makeLabel = [this](const QString& text, const QString& name) {
        auto* l = new QLabel(text, ui->headings);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    headings_->add(makeLabel(QStringLiteral("Fecha"), QStringLiteral("LabelFecha")), 0, 0, 0, 2);
    for (int k = 0; k < feedslots::kCount; ++k) {
        feedNames_ << makeLabel(QStringLiteral("Comida 1"), QStringLiteral("Comida%1").arg(k + 1));
        feedNames_.last()->setFrameShape(QFrame::Panel);
        feedNames_.last()->setFrameShadow(QFrame::Sunken);
        // For k = 2 the name spans columns 5 and 6, with "Cant." over 5 and "Valor" over 6.
        headings_->add(feedNames_.last(), 1 + 2 * k, 2 + 2 * k, 0);
        headings_->add(makeLabel(QStringLiteral("Cant."), QStringLiteral("LabelCant%1").arg(k + 1)), 1 + 2 * k,
                       1 + 2 * k, 1);
        headings_->add(makeLabel(QStringLiteral("Valor"), QStringLiteral("LabelValor%1").arg(k + 1)), 2 + 2 * k,
                       2 + 2 * k, 1);
    }
    headings_->place();
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Feed2::showFeedNames);
    connect(grid, &BoundGrid::rowStored, this, &Feed2::showFeedNames);

    // `activated` fires only on a user's choice, so filling the box and clearing its index in
    // fillLots do not start a pick.
    connect(ui->Combo1, &QComboBox::activated, this, &Feed2::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &Feed2::salir);
    fillLots();
}

Feed2::~Feed2() = default;

void Feed2::fillLots()
{
    ui->Combo1->clear();
    try {
        // Kept in the same order as the combo box entries, because pick uses the entry's index to
        // find the code here.
        codes_ = lots::lotCodes(Camino());
    } catch (const Failure& f) {
        msg::error(f.text(), this);
        return;
    }
    if (codes_.isEmpty()) {
        msg::info(QStringLiteral("No hay lotes activos"), QString(), this);
        return;
    }
    ui->Combo1->addItems(codes_);
    ui->Combo1->setCurrentIndex(-1);  // the grid stays empty until a lot is picked
}

void Feed2::pick(int index)
{
    if (index < 0 || index >= codes_.size() || codes_[index].isEmpty())
        return;
    BoundGrid* grid = ui->DBGrid1;
    if (grid->isBound() && !grid->commitPending())
        return;  // a refused row stays on screen to be corrected
    try {
        const auto lot = lots::findLot(Camino(), codes_[index]);
        if (!lot)
            return;
        grid->bind(lot->file, QStringLiteral("Alimxdia1"), columns());
    } catch (const Failure& f) {
        // Without this, rows of the lot shown before could stay under the code just picked. Once
        // unbound, the labels return to their default text.
        grid->unbind();
        msg::error(f.text(), this);
        showFeedNames();
        return;
    }
    // Hiding and widths are set again after each bind, which is when the columns are defined.
    for (int c = kFirstName; c < kFirstName + feedslots::kCount; ++c)
        grid->setColumnHidden(c, true);
    grid->setColumnWidth(0, widths::forCell(grid, kDayChars));
    for (int c = 1; c < kFirstName; ++c)
        grid->setColumnWidth(c, widths::forCell(grid, kSlotChars));
    grid->setCurrentStoredRow(0);
    // Called directly because currentRowChanged need not fire, for instance when the lot has no
    // rows.
    showFeedNames();
    headings_->place();
}

void Feed2::showFeedNames()
{
    const BoundGrid* grid = ui->DBGrid1;
    const int r = grid->currentStoredRow();
    // Three cases: no lot bound shows the default text, a bound grid without a current row shows
    // blanks, and otherwise the row's own feed names appear.
    for (int k = 0; k < feedslots::kCount; ++k) {
        QString name;
        if (!grid->isBound())
            name = QStringLiteral("Comida 1");
        else if (r >= 0)
            name = grid->row(r).value(feedslots::kLot[k].feedField()).toString();
        GridHeadings::setHeading(feedNames_[k], name);
    }
}

void Feed2::salir()
{
    if (ui->DBGrid1->isBound() && !ui->DBGrid1->commitPending())
        return;
    endWork();
}

// Escape arrives here, and must not skip the commit of a row still being edited.
void Feed2::reject() { salir(); }
