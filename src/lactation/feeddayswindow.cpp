/*
 * Shows one sow's feeding days in an editable grid, with the same code serving the litter's table
 * and the sow's own. The constructor sets the texts, places the headings and fills the sow list.
 * Picking a sow then binds the grid to her file, and moving between rows refreshes the feed names
 * above the columns. Pending edits must be committed before another sow is bound or the window is
 * left.
 */
#include "feeddayswindow.h"

#include "ui_feeddays.h"

#include "feedslots.h"
#include "gridheadings.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "nursing.h"
#include "sowlist.h"
#include "widths.h"

#include <QHeaderView>
#include <QLabel>

using namespace lactation;

namespace {
// Ordered by feed slot, not by label number: Label27 stands before Label24. Changing the order
// would put feed names over the wrong columns.
const char* const kFeedLabels[feedslots::kCount] = {"Label12", "Label15", "Label18", "Label21",
                                                    "Label27", "Label24", "Label30"};
// Characters of the day column and of a quantity or cost column.
constexpr int kDayChars = widths::kDate;
constexpr int kSlotChars = 7;
}

// The kind of animal is fixed here. It decides the object name, title, window type and tips, and
// later the table that pick binds.
FeedDaysWindow::FeedDaysWindow(FedAnimals who, QWidget* parent)
    : Form(parent), who_(who), ui(std::make_unique<Ui::FeedDaysWindow>())
{
    ui->setupUi(this);
    const bool litter = who == FedAnimals::Litter;
    setObjectName(litter ? QStringLiteral("c_modificaalimentlechones") : QStringLiteral("c_modificaalimentlcerda"));
    setWindowTitle(litter ? QStringLiteral("Modificar alimentación lechones.")
                          : QStringLiteral("Modificar alimentación adicional de la cerda"));
    setWindowFlags(litter ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QString sowTip = litter ? QStringLiteral("Escoja la cerda que está en lactancia") : QStringLiteral("Escoja la cerda");
    ui->Combo1->setToolTip(sowTip);
    ui->Label1->setToolTip(sowTip);
    if (litter)
        ui->Frame2->setToolTip(QStringLiteral("Modificar la alimentación suministrada a los lechones."));
    else
        ui->Command1->setToolTip(QStringLiteral("Cerrar esta ventana"));
    ui->DBGrid1->setToolTip(litter ? QStringLiteral("Modificar la alimentación suministrada a los lechones")
                                   : QStringLiteral("Modificar la alimentación suministrada a la cerda"));
    ui->DBGrid1->setAppendable(false);
    // The labels placed above the grid stand in for its own header, which has no second line for
    // the feed names.
    ui->DBGrid1->horizontalHeader()->hide();
    ui->DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui->DBGrid1->setHooks({.checkCell = &supplies::checkFeedCell});
    // The headings stand over their columns: the feed names two lines high,
    // the captions under them; before a sow is picked where the columns will.
    headings_ = new GridHeadings(ui->DBGrid1, ui->headings, {2, 1});
    // Uses the same character counts as pick, so the headings do not shift when the real columns
    // arrive.
    headings_->setPlannedWidth(
        [grid = ui->DBGrid1](int c) { return widths::forCell(grid, c == 0 ? kDayChars : kSlotChars); });
    headings_->add(ui->Label4, 0, 0, 0, 2);
    for (int k = 0; k < feedslots::kCount; ++k) {
        // Column 0 is the day, so slot k takes columns 1 + 2k and 2 + 2k. Slot 2, for example, has
        // its quantity in column 5 and its cost in column 6, with the feed name across both.
        headings_->add(findChild<QLabel*>(QString::fromLatin1(kFeedLabels[k])), 1 + 2 * k, 2 + 2 * k, 0);
        headings_->add(findChild<QLabel*>(QStringLiteral("cant%1").arg(k + 1)), 1 + 2 * k, 1 + 2 * k, 1);
        headings_->add(findChild<QLabel*>(QStringLiteral("valor%1").arg(k + 1)), 2 + 2 * k, 2 + 2 * k, 1);
    }
    headings_->place();
    ui->Combo1->setEditable(false);
    connect(ui->Combo1, &QComboBox::activated, this, &FeedDaysWindow::pick);
    connect(ui->Command1, &QPushButton::clicked, this, &FeedDaysWindow::salir);

    loadOrClose([&] {
        offerNursingSows(ui->Combo1, Camino(), QStringLiteral("No hay cerdas registradas"), this);
    });
}

FeedDaysWindow::~FeedDaysWindow() = default;

// Activation reloads nothing; the sow list is filled once, in the constructor.
void FeedDaysWindow::onActivate() {}

void FeedDaysWindow::pick()
{
    const QString code = ui->Combo1->currentText();
    if (code.trimmed().isEmpty())
        return;
    // An edit that cannot be committed keeps the present grid bound, so it is not lost by
    // switching sows.
    if (ui->DBGrid1->isBound() && !ui->DBGrid1->commitPending())
        return;
    using K = BoundGrid::Kind;
    QList<BoundGrid::Column> columns{{QStringLiteral("fecha"), QStringLiteral("Fecha"), K::Date}};
    for (const feedslots::Slot& s : feedslots::kLactation)
        columns << BoundGrid::Column{s.quantityField(), QStringLiteral("Cant."), K::Number}
                << BoundGrid::Column{s.valueField(), QStringLiteral("Valor"), K::Number};
    // The feed names ride along hidden: the labels above the grid show them.
    const int shown = columns.size();
    for (const feedslots::Slot& s : feedslots::kLactation)
        columns << BoundGrid::Column{s.feedField(), s.feedField(), K::Text};
    columns << BoundGrid::Column{QStringLiteral("ciclo"), QStringLiteral("ciclo"), K::Text};
    QString file;
    const bool ok = guarded([&] {
        Hourglass busy;
        // If several rows carry the code, the one with the highest row id decides the file. An
        // empty result means that no row has it, and nothing is bound.
        file = sowFileOf(Camino(), code, Match::Last);
        if (!file.isEmpty())
            ui->DBGrid1->bind(file, feedingTable(who_), columns);
    });
    // A failed read and an unknown sow end alike, with an empty grid, no selection and blank feed
    // names.
    if (!ok || file.isEmpty()) {
        // No sow is chosen while her file cannot be shown.
        ui->DBGrid1->unbind();
        ui->Combo1->setCurrentIndex(-1);
        showFeeds();
        return;
    }
    for (int c = 0; c < columns.size(); ++c) {
        // Hiding and sizing come after the bind, since they act on the columns it creates.
        ui->DBGrid1->setColumnHidden(c, c >= shown);
        ui->DBGrid1->setColumnWidth(c, widths::forCell(ui->DBGrid1, c == 0 ? kDayChars : kSlotChars));
    }
    // Runs on each pick. The unique connection keeps showFeeds from being called twice per move
    // when the selection model is still the same one.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &FeedDaysWindow::showFeeds,
            Qt::UniqueConnection);
    if (ui->DBGrid1->storedRows() > 0)
        ui->DBGrid1->setCurrentStoredRow(0);
    // Called directly as well, because a table without rows gives no current row to react to.
    showFeeds();
    headings_->place();
}

// With no current row an empty one is used, so the labels go blank instead of keeping the previous
// sow's feeds.
void FeedDaysWindow::showFeeds()
{
    const int r = ui->DBGrid1->isBound() ? ui->DBGrid1->currentStoredRow() : -1;
    const BoundGrid::Row row = r >= 0 ? ui->DBGrid1->row(r) : BoundGrid::Row{};
    for (int k = 0; k < feedslots::kCount; ++k) {
        QLabel* label = findChild<QLabel*>(QString::fromLatin1(kFeedLabels[k]));
        GridHeadings::setHeading(label, row.value(feedslots::kLactation[k].feedField()).toString());
    }
}

void FeedDaysWindow::salir()
{
    if (ui->DBGrid1->isBound() && !ui->DBGrid1->commitPending())
        return;
    endWork();
}

// Takes the same way out as the button, so an edit that cannot be committed holds the window open
// here too.
void FeedDaysWindow::reject() { salir(); }

c_modificaalimentlechones::c_modificaalimentlechones(QWidget* parent) : FeedDaysWindow(FedAnimals::Litter, parent) {}

c_modificaalimentlcerda::c_modificaalimentlcerda(QWidget* parent) : FeedDaysWindow(FedAnimals::Sow, parent) {}
