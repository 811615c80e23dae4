// A grid's columns as wide as their kinds, headers and values, fitted again
// as its model changes; a path column shows a path's end.
#include "widths.h"
#include "widths_detail.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace widths {
namespace {
using namespace detail;

// A grid's cell that shows a path: one too long for its column shows its
// end after "…", and the whole path in its tooltip.
class PathCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // One line, cut at its start: a path wrapped at its separators
        // would lose its end to the row's height.
        option->textElideMode = Qt::ElideLeft;
        option->features &= ~QStyleOptionViewItem::WrapText;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() == QEvent::ToolTip && !index.data(Qt::ToolTipRole).isValid()) {
            const QString whole = index.data(Qt::DisplayRole).toString();
            if (sizeHint(option, index).width() > option.rect.width()) {
                QToolTip::showText(event->globalPos(), whole, view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

// The kind a grid's model gives a column, invalid when it gives none.
QVariant columnKind(const QAbstractItemModel* model, int column)
{
    return model->headerData(column, Qt::Horizontal, kColumnKindRole);
}

// The columns whose model calls them paths show a path's end.
void showPathsWhole(QTableView* view)
{
    QAbstractItemModel* model = view->model();
    QVariantList paths;
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (isPath(columnKind(model, c)))
            paths << c;
    const QVariantList before = view->property(kPathColumns).toList();
    if (paths == before)
        return;
    for (const QVariant& c : before)
        if (auto* cell = dynamic_cast<PathCell*>(view->itemDelegateForColumn(c.toInt()))) {
            view->setItemDelegateForColumn(c.toInt(), nullptr);
            cell->deleteLater();
        }
    for (const QVariant& c : std::as_const(paths))
        view->setItemDelegateForColumn(c.toInt(), new PathCell(view));
    view->setProperty(kPathColumns, paths);
}

// The row headings as wide as the characters the model says its longest
// heading has (the kind it gives on the vertical header), measured in the
// headings' font with their margins: a grid of thousands of rows holds its
// longest heading without reading them all.
void fitRowHeadings(QTableView* view)
{
    QAbstractItemModel* model = view->model();
    QHeaderView* rows = view->verticalHeader();
    if (!model || !rows || rows->isHidden() || model->rowCount() == 0)
        return;
    const QVariant kind = model->headerData(0, Qt::Vertical, kColumnKindRole);
    if (!kind.isValid() || isPath(kind))
        return;
    const QFontMetricsF fm(rows->font());
    const int margin = rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
    const int want = int(std::ceil(chars(kind) * charWidth(fm))) + fontOverhang(fm) + 2 * margin + 2;
    if (rows->minimumWidth() != want)
        rows->setMinimumWidth(want);
}

// The cells a fit measures at most, over all columns: a grid of many
// columns measures fewer rows of each (the rows in sight first, then those
// around them), so that fitting a wide grid stays quick.
constexpr int kCellsMeasured = 20000;

}  // namespace

namespace detail {

// Fits the columns of a grid once the events that are queued have run, so
// that a grid filled cell by cell is measured once, whole.
void fitColumnsSoon(QTableView* view)
{
    if (view->property(kColumnsDue).toBool())
        return;
    view->setProperty(kColumnsDue, true);
    QPointer<QTableView> guarded(view);
    QMetaObject::invokeMethod(
        view,
        [guarded] {
            if (!guarded)
                return;
            guarded->setProperty(kColumnsDue, false);
            fitColumns(guarded);
        },
        Qt::QueuedConnection);
}

// A grid held as wide as the columns it names, its row headings (for rows
// up to four digits), frame and vertical scroll bar included.
void fitGrid(QTableView* grid)
{
    int width = 2 * grid->frameWidth();
    for (const QVariant& c : grid->property(kColumnChars).toList())
        width += forCell(grid, c.toInt());
    if (QHeaderView* rows = grid->verticalHeader(); rows && !rows->isHidden()) {
        const int margin = rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
        const int digits = int(std::ceil(4 * charWidth(QFontMetricsF(rows->font()))));
        width += std::max(rows->sizeHint().width(), digits + 2 * margin + 2);
    }
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    grid->setMinimumWidth(width);
}

void fitColumns(QTableView* view)
{
    if (view->property(kColumnChars).isValid())
        fitGrid(view);
    QAbstractItemModel* model = view->model();
    QHeaderView* header = view->horizontalHeader();
    if (!model || !header)
        return;
    QHeaderView* rows = view->verticalHeader();
    const int precision = rows->resizeContentsPrecision();
    const int columns = std::max(model->columnCount(), 1);
    if (precision < 0 || precision * columns > kCellsMeasured)
        rows->setResizeContentsPrecision(std::max(kCellsMeasured / columns, 1));
    const auto restore = qScopeGuard([&] { rows->setResizeContentsPrecision(precision); });
    showPathsWhole(view);
    fitRowHeadings(view);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(c);
        if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed)
            continue;
        // A column of a known kind is as wide as the kind; a path's shows
        // what its room holds. Any other is measured on its cells.
        const QVariant kind = columnKind(model, c);
        int want = 0;
        if (!kind.isValid())
            want = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c);  // public on the item view
        else if (!isPath(kind))
            want = forCell(view, chars(kind));
        if (!header->isHidden())
            want = std::max(want, header->sectionSizeHint(c));
        if (want > header->sectionSize(c))
            header->resizeSection(c, want);
    }
}

// Fits the grid's columns whenever the model it shows changes its rows,
// columns or values; a grid given another model follows that one and is
// fitted to it (`fit`).
void followModel(QTableView* view, bool fit)
{
    // The grid gives its header the new model before it takes it itself.
    QAbstractItemModel* model = view->horizontalHeader()->model();
    if (!model || view->property(kFollowed).value<QObject*>() == model)
        return;
    view->setProperty(kFollowed, QVariant::fromValue<QObject*>(model));
    auto soon = [view, model] {
        if (view->model() == model)
            fitColumnsSoon(view);
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, view, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, soon);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, soon);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, view, soon);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, soon);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, view, soon);
    if (fit)
        fitColumnsSoon(view);
}

}  // namespace detail

using namespace detail;

void wholeColumns(QTableView* grid, const QList<int>& columnChars)
{
    QVariantList chars;
    for (int c : columnChars)
        chars << c;
    grid->setProperty(kColumnChars, chars);
    keep(grid);
    apply(grid);
}

void keepColumnsWhole(QTableView* view)
{
    if (view->property(kColumns).toBool())
        return;
    view->setProperty(kColumns, true);
    view->installEventFilter(keeper());
    followModel(view, false);
    // A model given to the grid later, once the window was fitted: its
    // header counts the new model's columns.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, view,
                     [view] { followModel(view); });
    fitColumns(view);
}

}  // namespace widths
