/*
 * Keeps a report window's grid in step with the files by loading again on activation, and turns
 * rows into grid cells and back. A printout can thus be made from the cells on screen.
 */
#include "listwindow.h"

#include "formprint.h"
#include "printtarget.h"

#include <QTableWidget>

namespace breeding {

void ListWindow::onActivate()
{
    // Skips one activation after a successful first load; if that load answered false, the next
    // activation loads again.
    if (fresh_) {
        fresh_ = false;
        return;
    }
    load();
}

void ListWindow::fillGrid(QTableWidget* g, const QList<QStringList>& rows,
                          const std::function<bool(int, const QString&)>& right)
{
    g->setUpdatesEnabled(false);
    // Dropping to zero rows deletes the old cells; setting the new count alone would keep them
    // wherever a new row is shorter.
    g->setRowCount(0);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        for (int c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            item->setTextAlignment(Qt::AlignVCenter | (right(c, row[c]) ? Qt::AlignRight : Qt::AlignLeft));
            if (c == 0)
                item->setBackground(palette().button());
            g->setItem(r, c, item);
        }
    }
    g->resizeColumnsToContents();
    g->setUpdatesEnabled(true);
}

QList<QStringList> ListWindow::gridRows(const QTableWidget* g)
{
    QList<QStringList> rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g->columnCount(); ++c)
            row << (g->item(r, c) ? g->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

void ListWindow::preview(const QString& text)
{
    // The preview outlives this window: it stays loaded for the next report.
    showReport(text, printing::listingName(windowTitle()), parentWidget());
    activate();
}

}  // namespace breeding
