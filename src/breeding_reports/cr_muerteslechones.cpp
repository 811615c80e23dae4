#include "cr_muerteslechones.h"

#include "ui_cr_muerteslechones.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "printtarget.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "pigletdeaths.h"

cr_muerteslechones::cr_muerteslechones(QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::cr_muerteslechones>())
{
    ui->setupUi(this);
    finishSetup(QStringLiteral("cr_muerteslechones"), {});
    QTableWidget* g = ui->DBGrid1;
    // A heading of two words on two lines, so that its column is no wider
    // than its values; the last column reaches the grid's right edge, its
    // heading always in view.
    QStringList headings = pigletdeaths::headings();
    for (QString& h : headings)
        h.replace(u' ', u'\n');
    g->setHorizontalHeaderLabels(headings);
    g->horizontalHeader()->setStretchLastSection(true);
    connect(ui->Command2, &QPushButton::clicked, this, &cr_muerteslechones::print);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    pigletdeaths::List list;
    if (!loadOrClose([&] { list = pigletdeaths::build(Camino()); }))
        return;
    g->setRowCount(int(list.rows.size()));
    for (int r = 0; r < list.rows.size(); ++r)
        for (int c = 0; c < list.rows[r].size(); ++c) {
            const QString& text = list.rows[r][c];
            auto* item = new QTableWidgetItem(text);
            // The number, the codes and the cause to the left, figures and dates to the right.
            const bool left = c == 0 || c == 6 || c == 7 || c == 9 || c == 10;
            item->setTextAlignment(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
            g->setItem(r, c, item);
        }
    g->resizeColumnsToContents();
    ui->Label3->setText(list.count);
    ui->Label4->setText(list.costText);
}

cr_muerteslechones::~cr_muerteslechones() = default;

void cr_muerteslechones::print()
{
    QString text;
    {
        Hourglass wait;
        pigletdeaths::List list;
        try {
            list = pigletdeaths::build(Camino());
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            return;
        }
        if (list.rows.isEmpty()) {
            msg::info(QStringLiteral("No hay lechones muertos"), QString(), this);
            endWork();
            return;
        }
        text = pigletdeaths::report(list, Clock::today(), ui->Label4->text());
    }
    showReport(text, printing::listingName(windowTitle()), parentWidget());
}
