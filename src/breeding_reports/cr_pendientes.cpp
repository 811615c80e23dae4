#include "cr_pendientes.h"

#include "ui_cr_pendientes.h"

#include "clock.h"
#include "failure.h"
#include "formprint.h"
#include "handover.h"
#include "hourglass.h"
#include "messages.h"
#include "numbers.h"

cr_pendientes::cr_pendientes(const pending::Member& member, QWidget* parent)
    : SupplyForm(parent), ui(std::make_unique<Ui::cr_pendientes>()), member_(member)
{
    ui->setupUi(this);
    finishSetup(member.name, {});
    setWindowTitle(member.caption);
    ui->Grid1->setHorizontalHeaderLabels(pending::headings());
    connect(ui->Salir, &QPushButton::clicked, this, &cr_pendientes::print);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { endWork(); });
    fresh_ = load();
}

cr_pendientes::~cr_pendientes() = default;

bool cr_pendientes::load()
{
    pending::List list;
    {
        Hourglass wait;
        if (!loadOrClose([&] { list = pending::build(Camino(), member_.flag, Clock::today()); }))
            return false;
    }
    if (list.noSows) {
        msg::info(QStringLiteral("No existen cerdas en lactancia"), QString(), this);
        endWork();
        return false;
    }
    fill(list);
    if (!list.missing.isEmpty() && !missingTold_) {
        missingTold_ = true;
        msg::info(QStringLiteral("Lo siento, no se encuentra el archivo de la cerda: ") +
                      list.missing.join(QStringLiteral(", ")),
                  QString(), this);
    }
    return true;
}

void cr_pendientes::onActivate()
{
    // The first showing follows the load that built the list.
    if (fresh_) {
        fresh_ = false;
        return;
    }
    load();
}

void cr_pendientes::fill(const pending::List& list)
{
    QTableWidget* g = ui->Grid1;
    g->setUpdatesEnabled(false);
    g->setRowCount(0);
    g->setRowCount(int(list.rows.size()));
    for (int r = 0; r < list.rows.size(); ++r) {
        const pending::Row& row = list.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            // Figures to the right, texts to the left; the piglet number
            // stands in a fixed column.
            const bool figure = num::isNumber(row[c]) || row[c].startsWith(u'$') || row[c].startsWith(u'(');
            item->setTextAlignment(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
            if (c == 0)
                item->setBackground(palette().button());
            g->setItem(r, c, item);
        }
    }
    g->resizeColumnsToContents();
    g->setUpdatesEnabled(true);
    ui->Label2->setText(list.count);
    ui->Label4->setText(list.costText);
}

void cr_pendientes::print()
{
    QString text;
    {
        Hourglass wait;
        QList<pending::Row> rows;
        const QTableWidget* g = ui->Grid1;
        for (int r = 0; r < g->rowCount(); ++r) {
            pending::Row row;
            for (int c = 0; c < g->columnCount(); ++c)
                row << (g->item(r, c) ? g->item(r, c)->text() : QString());
            rows << row;
        }
        try {
            text = pending::report(member_.title, Clock::today(), rows, ui->Label2->text(), ui->Label4->text());
        } catch (const Failure& f) {
            msg::error(f.text(), this);
            return;
        }
    }
    // The preview outlives this window: it stays loaded for the next report.
    showReport(text, parentWidget());
    // Back from the preview the list is built again from the files.
    activate();
}
