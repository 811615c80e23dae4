#include "cr_estadocerdas.h"

#include "ui_cr_estadocerdas.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"

cr_estadocerdas::cr_estadocerdas(const sowstate::Kind& kind, QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::cr_estadocerdas>()), kind_(kind)
{
    ui->setupUi(this);
    finishSetup(kind.name, {});
    setWindowTitle(kind.caption);
    ui->MSFlexGrid1->setHorizontalHeaderLabels(sowstate::headings(kind));
    ui->Label3->setVisible(kind.piglets);
    ui->Label4->setVisible(kind.piglets);
    if (!kind.tips) {
        ui->Command1->setToolTip(QString());
        ui->Salir->setToolTip(QString());
    }
    connect(ui->Command1, &QPushButton::clicked, this, &cr_estadocerdas::print);
    connect(ui->Salir, &QPushButton::clicked, this, [this] { endWork(); });
    fresh_ = load();
}

cr_estadocerdas::~cr_estadocerdas() = default;

bool cr_estadocerdas::load()
{
    sowstate::List list;
    {
        Hourglass wait;
        if (!loadOrClose([&] { list = sowstate::build(Camino(), kind_); }))
            return false;
    }
    if (list.noSows) {
        msg::info(kind_.emptyMessage, QString(), this);
        endWork();
        return false;
    }
    fill(list);
    return true;
}

void cr_estadocerdas::onActivate()
{
    // The first showing follows the load that built the list.
    if (fresh_) {
        fresh_ = false;
        return;
    }
    load();
}

void cr_estadocerdas::fill(const sowstate::List& list)
{
    QTableWidget* g = ui->MSFlexGrid1;
    g->setUpdatesEnabled(false);
    g->setRowCount(0);
    g->setRowCount(int(list.rows.size()));
    for (int r = 0; r < list.rows.size(); ++r) {
        const sowstate::Row& row = list.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            if (c == 0)
                item->setBackground(palette().button());
            g->setItem(r, c, item);
        }
    }
    g->resizeColumnsToContents();
    g->setUpdatesEnabled(true);
    ui->Label2->setText(list.count);
    ui->Label4->setText(list.pigletCount);
}

void cr_estadocerdas::print()
{
    QString text;
    {
        Hourglass wait;
        QList<sowstate::Row> rows;
        const QTableWidget* g = ui->MSFlexGrid1;
        for (int r = 0; r < g->rowCount(); ++r) {
            sowstate::Row row;
            for (int c = 0; c < g->columnCount(); ++c)
                row << (g->item(r, c) ? g->item(r, c)->text() : QString());
            rows << row;
        }
        text = sowstate::report(kind_, Clock::today(), rows, ui->Label2->text(), ui->Label4->text());
    }
    showReport(text, parentWidget());
    // Back from the preview the list is built again from the files.
    activate();
}
