#include "widths.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <cmath>

namespace widths {
namespace {

const char* const kMinChars = "minChars";
const char* const kMaxChars = "maxChars";
const char* const kWatched = "widthsWatched";     // a window fitted on its polish
const char* const kKept = "widthsKept";           // a widget re-sized on its font change
const char* const kColumns = "widthsColumns";     // a grid whose columns are kept whole
const char* const kColumnsDue = "widthsColumnsDue";  // its columns are to be fitted
const char* const kFollowed = "widthsFollowed";      // the model whose changes refit them
const char* const kLeastOnly = "widthsLeastOnly";  // a label held at least so wide, free to grow
const char* const kEntries = "widthsEntries";      // a list of names that follows its entries
const char* const kEntriesDue = "widthsEntriesDue";  // its width is to be fitted again
const char* const kColumnChars = "widthsColumnChars";  // a grid held as wide as these columns
const char* const kOpening = "widthsOpening";      // the size a window was given before it opened
const char* const kScrolls = "widthsScrolls";      // a window whose content scrolls
const char* const kChosen = "widthsChosen";        // a window in whose lists the user has chosen
const char* const kChoices = "widthsChoices";      // a list whose choices mark its window
const char* const kNamesKind = "names";
const char* const kPathKind = "path";
const char* const kPathColumns = "widthsPathColumns";  // a grid's columns that show paths

// A line box keeps two pixels free on each side of its text, and one for the cursor.
constexpr int kLineBoxMargin = 2;
constexpr int kCursor = 1;

void fitColumns(QTableView* view);
void reserveHidden(QWidget* window);
void followModel(QTableView* view, bool fit = true);
void fitNames(QWidget* w, bool keepWidth = false);
void fitGrid(QTableView* grid);

void apply(QWidget* w)
{
    if (isNameList(w)) {
        fitNames(w);
        return;
    }
    if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->property(kColumnChars).isValid())
        fitGrid(grid);
    const QVariant least = w->property(kMinChars);
    const int leastChars = chars(least);
    const int mostChars = chars(w->property(kMaxChars));
    // A display label keeps one width, its most when it names one, whatever
    // it is given to show.
    if (qobject_cast<QLabel*>(w) && !w->property(kLeastOnly).toBool()) {
        if (const int n = std::max(leastChars, mostChars); n > 0)
            w->setFixedWidth(forChars(w, n));
        return;
    }
    // A list held in characters asks for them, never for its entries: its
    // window neither grows as entries come nor opens at another width than
    // the one a change of font gives it.
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(0);
    }
    if (leastChars > 0)
        w->setMinimumWidth(forChars(w, leastChars));
    if (mostChars > 0)
        w->setMaximumWidth(std::max(forChars(w, mostChars), w->minimumWidth()));
    else if (isFigure(least))
        w->setMaximumWidth(w->minimumWidth());  // a figure's box: no wider than its kind
}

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

// A window already shown, after a change of font, takes the size it opens
// with at that font: the size its code gave it, or the size its content
// asks for, as a window being shown for the first time does.
void reopen(QWidget* window)
{
    if (!window->isWindow() || !window->isVisible())
        return;
    // Every inner layout measures again, the deepest first, so that each
    // box tells the one around it the size it needs at the new font.
    QList<std::pair<int, QWidget*>> inner;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->layout())
            continue;
        int depth = 0;
        for (QWidget* p = w; p != window; p = p->parentWidget())
            ++depth;
        inner.append({depth, w});
    }
    std::stable_sort(inner.begin(), inner.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, w] : std::as_const(inner)) {
        w->layout()->invalidate();
        w->layout()->activate();
        w->updateGeometry();
    }
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    if (window->minimumSize() == window->maximumSize())
        return;
    const QVariant opening = window->property(kOpening);
    if (opening.isValid())
        window->resize(opening.toSize().expandedTo(window->minimumSize()));
    else
        window->adjustSize();
    keepOnScreen(window);
}

// Fits a window again once its widgets have taken a new font.
void fitSoon(QWidget* window)
{
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        window,
        [guarded] {
            if (!guarded)
                return;
            // A widget drawn by a style sheet keeps the font it was polished
            // with: it is polished again, and its children, at the new font.
            for (QWidget* w : guarded->findChildren<QWidget*>()) {
                if (const QString sheet = w->styleSheet(); !sheet.isEmpty()) {
                    w->setStyleSheet(QString());
                    w->setStyleSheet(sheet);
                }
                // A label never given a text keeps the size it measured at
                // the old font: it measures again.
                if (auto* label = qobject_cast<QLabel*>(w))
                    label->setIndent(label->indent());
            }
            fit(guarded);
            reopen(guarded);
        },
        Qt::QueuedConnection);
}

// The text a label, box or list shows cut, which its tooltip then shows
// whole; empty when it shows its text whole.
QString cutTextOf(const QWidget* w);
QRect labelRoom(const QLabel* label);

// A display label whose text is longer than its width: its frame and its
// text cut with "…", drawn as the label would draw them.
bool paintCut(QLabel* label)
{
    const QString whole = cutTextOf(label);
    if (whole.isEmpty())
        return false;
    QPainter p(label);
    QStyleOptionFrame frame;
    frame.initFrom(label);
    frame.rect = label->frameRect();
    frame.frameShape = label->frameShape();
    frame.lineWidth = label->lineWidth();
    frame.midLineWidth = label->midLineWidth();
    if (label->frameShadow() == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (label->frameShadow() == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    label->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &p, label);
    const QRect room = labelRoom(label);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    // A path shows its end, the file's name; any other text its start.
    const bool path = isPath(label->property(kMinChars)) || isPath(label->property(kMaxChars));
    const QString shown = label->fontMetrics().elidedText(whole, path ? Qt::ElideLeft : Qt::ElideRight, room.width());
    // A cut text fills its room from the left, whatever the label's alignment.
    label->style()->drawItemText(&p, room, (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, label->palette(),
                                 label->isEnabled(), shown, label->foregroundRole());
    return true;
}

// A window whose content scrolls, once shown, no larger than the room its
// frame leaves on its screen.
void scrolledWithinRoomSoon(QWidget* window)
{
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        window,
        [guarded] {
            if (!guarded || !guarded->isVisible())
                return;
            if (auto* area = guarded->findChild<QScrollArea*>(QStringLiteral("widthsScroll"))) {
                area->updateGeometry();
                if (QLayout* layout = guarded->layout())
                    layout->activate();
            }
            guarded->resize(guarded->size().boundedTo(room(guarded)));
            keepOnScreen(guarded);
        },
        Qt::QueuedConnection);
}

// One object for the whole program: it re-sizes the widgets it watches when
// their font changes, and fits a watched window when it is polished.
class Keeper : public QObject {
public:
    using QObject::QObject;

    static Keeper* instance()
    {
        static QPointer<Keeper> keeper;
        if (!keeper)
            keeper = new Keeper(QCoreApplication::instance());
        return keeper;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        const bool watched = w->property(kWatched).toBool();
        if (e->type() == QEvent::Paint) {
            if (auto* label = qobject_cast<QLabel*>(w))
                return paintCut(label);
        } else if (e->type() == QEvent::ToolTip) {
            // A text shown cut shows whole in the tooltip.
            if (const QString whole = cutTextOf(w); !whole.isEmpty()) {
                QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), whole, w);
                return true;
            }
        } else if (e->type() == QEvent::Polish && watched) {
            fit(w);
        } else if (e->type() == QEvent::FontChange) {
            if (w->property(kKept).toBool())
                apply(w);
            // A label given no text yet keeps the size it measured at the
            // old font: it measures again.
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setIndent(label->indent());
            if (auto* view = qobject_cast<QTableView*>(w); view && view->property(kColumns).toBool())
                fitColumnsSoon(view);
            if (watched)
                fitSoon(w);
        } else if (e->type() == QEvent::Resize && watched && w->isWindow()) {
            // A window that grows stays on its screen.
            keepOnScreen(w);
        } else if (e->type() == QEvent::Show) {
            // A window that scrolls, shown: its frame is known, and the room it leaves.
            if (watched && w->isWindow() && w->property(kScrolls).toBool())
                scrolledWithinRoomSoon(w);
            // A grid shown with a model it was given while hidden.
            if (auto* view = qobject_cast<QTableView*>(w); view && view->property(kColumns).toBool())
                followModel(view);
        }
        return false;
    }
};

void keep(QWidget* w)
{
    if (w->property(kKept).toBool())
        return;
    w->setProperty(kKept, true);
    w->installEventFilter(Keeper::instance());
}

// The width of one character of a value: digits are the widest characters
// of most values; a name's letters average narrower.
qreal charWidth(const QFontMetricsF& fm)
{
    return std::max(fm.horizontalAdvance(QLatin1Char('0')), fm.averageCharWidth());
}

int fontOverhang(const QFontMetricsF& fm)
{
    return int(std::ceil(std::max(0.0, -fm.minLeftBearing()) + std::max(0.0, -fm.minRightBearing())));
}

// Where a label draws a cut text: inside its frame and margin, after the
// indent that a framed label keeps on the side its text starts.
QRect labelRoom(const QLabel* label)
{
    QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    room.setLeft(room.left() + indent);
    return room;
}

QString cutTextOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)) || text.contains(QLatin1Char('\n')))
            return {};
        return label->fontMetrics().horizontalAdvance(text) > labelRoom(label).width() ? text : QString();
    }
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.editable = list->isEditable();
        opt.frame = list->hasFrame();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
        const QString text = list->currentText();
        const int margins = list->isEditable() ? 2 * kLineBoxMargin + kCursor : 0;
        return list->fontMetrics().horizontalAdvance(text) + margins > field.width() ? text : QString();
    }
    if (auto* box = qobject_cast<const QLineEdit*>(w)) {
        if (box->echoMode() != QLineEdit::Normal)
            return {};
        const QMargins tm = box->textMargins();
        const int room = box->contentsRect().width() - tm.left() - tm.right() - 2 * kLineBoxMargin - kCursor;
        const QString text = box->text();
        return box->fontMetrics().horizontalAdvance(text) > room ? text : QString();
    }
    return {};
}

// The entries of a list of names: a list's items, a grid's first column.
QStringList entriesOf(const QWidget* w)
{
    QStringList out;
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
    } else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
        const auto* listView = qobject_cast<const QListView*>(w);
        const int column = listView ? listView->modelColumn() : 0;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            out << view->model()->index(r, column, view->rootIndex()).data().toString();
    }
    return out;
}

QAbstractItemModel* entriesModel(QWidget* w)
{
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->model();
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
        return view->model();
    return nullptr;
}

// A list of names fits its width again once the entries that are queued
// have been added, so that a list filled entry by entry is measured once.
void fitNamesSoon(QWidget* w)
{
    if (w->property(kEntriesDue).toBool())
        return;
    w->setProperty(kEntriesDue, true);
    QPointer<QWidget> guarded(w);
    QMetaObject::invokeMethod(
        w,
        [guarded] {
            if (!guarded)
                return;
            guarded->setProperty(kEntriesDue, false);
            // Once the user has chosen in a list of the window, a list
            // whose entries follow the choice keeps the window's width: it
            // grows only into the room the window has to spare, a longer
            // entry whole in its drop-down and its tooltip.
            QWidget* window = guarded->window();
            const bool choosing = window->isVisible() && window->property(kChosen).toBool();
            fitNames(guarded, choosing);
            // A window of fixed size grows to the list's new width while it opens.
            if (!choosing && window->property(kWatched).toBool())
                fit(window);
        },
        Qt::QueuedConnection);
}

void followEntries(QWidget* w)
{
    if (w->property(kEntries).toBool())
        return;
    QAbstractItemModel* model = entriesModel(w);
    if (!model)
        return;
    w->setProperty(kEntries, true);
    auto soon = [w] { fitNamesSoon(w); };
    QObject::connect(model, &QAbstractItemModel::modelReset, w, soon);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, w, soon);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, w, soon);
    QObject::connect(model, &QAbstractItemModel::dataChanged, w, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, w, soon);
}

// A list of names as wide as its longest entry, within its least and its
// most; a box that takes a name, as wide as the most. Its
// drop-down shows every entry whole. `keepWidth`: the list grows only into
// the room its window has to spare.
void fitNames(QWidget* w, bool keepWidth)
{
    followEntries(w);
    const QFontMetricsF fm(w->font());
    qreal widest = 0;
    const QStringList entries = entriesOf(w);
    for (const QString& e : entries)
        widest = std::max(widest, fm.horizontalAdvance(e));
    const int least = forChars(w, kNamesLeast);
    const int most = forChars(w, kNamesMost);
    int want = most;
    if (!qobject_cast<QLineEdit*>(w))
        want = std::clamp(forChars(w, 0) + int(std::ceil(widest)) + fontOverhang(fm), least, most);
    if (keepWidth && want > w->width()) {
        QWidget* window = w->window();
        const int spare = window->layout() ? window->width() - window->layout()->totalMinimumSize().width() : 0;
        want = w->width() + std::max(0, std::min(spare, want - w->width()));
    }
    w->setFixedWidth(want);
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(0);
        QAbstractItemView* view = list->view();
        const int frame = 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view);
        const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        view->setMinimumWidth(int(std::ceil(widest)) + fontOverhang(fm) + frame + bar + int(std::ceil(charWidth(fm))));
    }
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

// The content of a window too large for the screen: as large as it asks
// while it fits, with scroll bars where it does not.
class ScrolledContent : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override { return fitted(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override
    {
        return fitted(widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize());
    }

private:
    // A size within the room the window has, with the scroll bars that the
    // content then needs.
    QSize fitted(QSize content) const
    {
        const QSize limit = room(window());
        QSize s = content;
        if (s.height() > limit.height())
            s.rwidth() += verticalScrollBar()->sizeHint().width();
        if (s.width() > limit.width())
            s.rheight() += horizontalScrollBar()->sizeHint().height();
        return s.boundedTo(limit);
    }
};

// A window whose content needs more room than the screen has scrolls it:
// its layout moves, with its widgets, into an area that scrolls.
void scrollIfTooLarge(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!window->isWindow() || !layout || window->property(kScrolls).toBool())
        return;
    layout->invalidate();
    const QSize least = layout->totalMinimumSize();
    const QSize limit = room(window);
    if (least.width() <= limit.width() && least.height() <= limit.height())
        return;
    window->setProperty(kScrolls, true);
    // The area that scrolls sizes the window now: the content keeps its least size only.
    if (layout->sizeConstraint() == QLayout::SetFixedSize)
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("widthsContent"));
    content->setLayout(layout);  // takes the layout and its widgets from the window
    auto* area = new ScrolledContent(window);
    area->setObjectName(QStringLiteral("widthsScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    if (window->minimumSize() == window->maximumSize()) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (window->isVisible()) {
        // A child added to a window already shown stays hidden until shown,
        // and a hidden area would size the window to nothing.
        area->show();
        outer->activate();
        window->adjustSize();
        keepOnScreen(window);
    }
}

// A layout and every layout nested in it forget what they measured.
void invalidateAll(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
}

// A box of a known width that the window keeps hidden and shows as the
// user works (the sale's cost, the list of a lot's animals) keeps its room:
// the window is held at least as wide as it is with every such box shown,
// so that showing one never widens it.
void reserveHidden(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!window->isWindow() || !layout || window->property(kScrolls).toBool() ||
        window->minimumSize() == window->maximumSize())
        return;
    QList<QWidget*> hidden;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isHidden() && !w->isWindow() && w->parentWidget()->isVisibleTo(window) &&
            (w->property(kMinChars).isValid() || w->property(kMaxChars).isValid()))
            hidden << w;
    if (hidden.isEmpty())
        return;
    // Every box around a shown or hidden one measures again.
    const auto remeasure = [window](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (p->layout())
                p->layout()->invalidate();
            p->updateGeometry();
        }
    };
    // Shown and hidden again before anything is painted, the window's
    // layout off meanwhile so that the window keeps its size.
    const bool enabled = layout->isEnabled();
    layout->setEnabled(false);
    for (QWidget* w : std::as_const(hidden)) {
        w->setVisible(true);
        remeasure(w);
    }
    invalidateAll(layout);
    const int width = layout->totalMinimumSize().width();
    for (QWidget* w : std::as_const(hidden)) {
        w->setVisible(false);
        remeasure(w);
    }
    layout->setEnabled(enabled);
    invalidateAll(layout);
    window->setMinimumWidth(std::min(width, room(window).width()));
}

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

// The cells a fit measures at most, over all columns: a grid of many
// columns measures fewer rows of each (the rows in sight first, then those
// around them), so that fitting a wide grid stays quick.
constexpr int kCellsMeasured = 20000;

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

}  // namespace

int chars(const QVariant& value)
{
    static const QHash<QString, int> kinds{
        {QStringLiteral("date"), kDate}, {QStringLiteral("money"), kMoney}, {QStringLiteral("kilos"), kKilos},
        {QStringLiteral("name"), kName}, {QStringLiteral("code"), kCode},
        {QStringLiteral("count"), kCount}, {QLatin1String(kNamesKind), kNamesMost},
        {QLatin1String(kPathKind), kPath},
    };
    if (!value.isValid())
        return 0;
    bool number = false;
    const int n = value.toInt(&number);
    if (number)
        return std::max(n, 0);
    return kinds.value(value.toString().trimmed(), 0);
}

bool isFigure(const QVariant& value)
{
    static const QStringList figures{QStringLiteral("date"), QStringLiteral("money"), QStringLiteral("kilos"),
                                     QStringLiteral("code"), QStringLiteral("count")};
    return value.typeId() == QMetaType::QString && figures.contains(value.toString().trimmed());
}

bool isNameList(const QWidget* w)
{
    const QVariant kind = w->property(kMinChars);
    return kind.typeId() == QMetaType::QString && kind.toString().trimmed() == QLatin1String(kNamesKind);
}

bool isPath(const QVariant& value)
{
    return value.typeId() == QMetaType::QString && value.toString().trimmed() == QLatin1String(kPathKind);
}

namespace {
QScreen* screenOf(const QWidget* window)
{
    if (window)
        if (QScreen* s = window->screen())
            return s;
    return QGuiApplication::primaryScreen();
}
}  // namespace

QSize room(const QWidget* window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return {kScreenWidth, kScreenHeight - kTitleBar};
    // The window's frame once the platform has drawn it, its title bar
    // (kTitleBar at least) before.
    QMargins frame(0, kTitleBar, 0, 0);
    if (window && window->isWindow() && window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame = QMargins(inner.left() - outer.left(), std::max(kTitleBar, inner.top() - outer.top()),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QSize available = screen->availableGeometry().size();
    return {available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom()};
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return;
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The title bar counts when the platform has not drawn it yet.
    const int top = frame.top() == window->geometry().top() ? kTitleBar : 0;
    if (frame.right() <= available.right() && frame.bottom() <= available.bottom())
        return;
    // Back by what it reaches past the right or the bottom edge, never past
    // the left or the top one.
    QPoint corner = frame.topLeft();
    corner.rx() -= std::max(0, frame.right() - available.right());
    corner.ry() -= std::max(0, frame.bottom() - available.bottom());
    corner.rx() = std::max(corner.x(), std::min(frame.left(), available.left()));
    corner.ry() = std::max(corner.y(), std::min(frame.top(), available.top() + top));
    window->move(window->pos() + (corner - frame.topLeft()));
}

QString cutText(const QWidget* w) { return cutTextOf(w); }

int forChars(const QWidget* w, int count)
{
    const QFontMetricsF fm(w->font());
    const qreal perChar = charWidth(fm);
    const int text = int(std::ceil(count * perChar));
    const QMargins own = w->contentsMargins();
    QStyle* style = w->style();

    if (auto* box = qobject_cast<const QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        if (box->isReadOnly())
            opt.state |= QStyle::State_ReadOnly;
        const QMargins tm = box->textMargins();
        // A line box scrolls its text as soon as the font's widest overhang
        // would not fit beside it.
        const int inner = text + fontOverhang(fm) + 2 * kLineBoxMargin + kCursor + tm.left() + tm.right() +
                          own.left() + own.right();
        return style->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, int(std::ceil(fm.height()))), box)
            .width();
    }
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.editable = list->isEditable();
        opt.frame = list->hasFrame();
        const int inner = text + (list->isEditable() ? 2 * kLineBoxMargin + kCursor : 0);
        return style->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(inner, int(std::ceil(fm.height()))), list)
            .width();
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        int indent = label->indent();
        if (indent < 0)
            indent = label->frameWidth() > 0 ? int(fm.horizontalAdvance(QLatin1Char('x')) / 2) : 0;
        return text + own.left() + own.right() + 2 * label->margin() + indent;
    }
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
        // A text box: its lines between the document's margins, the cursor
        // after them, its frame and its scroll bar.
        const int bar = edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, edit);
        return text + int(std::ceil(2 * edit->document()->documentMargin())) + edit->cursorWidth() +
               2 * edit->frameWidth() + bar + own.left() + own.right();
    }
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
        // A list: its frame, its scroll bar and an item's own margins.
        return text + 2 * area->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area) +
               int(std::ceil(perChar)) + own.left() + own.right();
    }
    return text + own.left() + own.right();
}

int forCell(const QTableView* grid, int count)
{
    const QFontMetricsF fm(grid->font());
    const qreal perChar = charWidth(fm);
    // An item view pads its text by the focus frame's margin and a pixel on each side.
    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int line = grid->showGrid() ? 1 : 0;
    return int(std::ceil(count * perChar)) + padding + line;
}

void atLeast(QWidget* w, int count)
{
    if (!w->property(kMinChars).isValid())
        w->setProperty(kLeastOnly, true);
    w->setProperty(kMinChars, std::max(count, chars(w->property(kMinChars))));
    keep(w);
    apply(w);
}

void atMost(QWidget* w, int count)
{
    if (count <= 0) {
        w->setProperty(kMaxChars, QVariant());
        w->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    w->setProperty(kMaxChars, count);
    keep(w);
    apply(w);
}

void fit(QWidget* window)
{
    // The size the window's code gave it before it opened, which it opens with.
    if (window->isWindow() && !window->isVisible() && window->testAttribute(Qt::WA_Resized) &&
        !window->property(kOpening).isValid())
        window->setProperty(kOpening, window->size());
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        if (w->property(kMinChars).isValid() || w->property(kMaxChars).isValid()) {
            keep(w);
            apply(w);
        }
        if (auto* view = qobject_cast<QTableView*>(w))
            keepColumnsWhole(view);
        if (auto* list = qobject_cast<QComboBox*>(w); list && window->isWindow() && !list->property(kChoices).toBool()) {
            list->setProperty(kChoices, true);
            QObject::connect(list, &QComboBox::activated, window, [window] { window->setProperty(kChosen, true); });
        }
    }
    reserveHidden(window);
    // A window of fixed size grows to what its content needs at its font.
    QLayout* layout = window->layout();
    if (window->isWindow() && layout && window->minimumSize() == window->maximumSize()) {
        layout->invalidate();
        const QSize least = layout->totalMinimumSize();
        if (least.width() > window->width() || least.height() > window->height())
            window->setFixedSize(window->size().expandedTo(least));
    }
    scrollIfTooLarge(window);
}

void wholeColumns(QTableView* grid, const QList<int>& columnChars)
{
    QVariantList chars;
    for (int c : columnChars)
        chars << c;
    grid->setProperty(kColumnChars, chars);
    keep(grid);
    apply(grid);
}

void watch(QWidget* window)
{
    window->setProperty(kWatched, true);
    window->installEventFilter(Keeper::instance());
}

void keepColumnsWhole(QTableView* view)
{
    if (view->property(kColumns).toBool())
        return;
    view->setProperty(kColumns, true);
    view->installEventFilter(Keeper::instance());
    followModel(view, false);
    // A model given to the grid later, once the window was fitted: its
    // header counts the new model's columns.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, view,
                     [view] { followModel(view); });
    fitColumns(view);
}

}  // namespace widths
