#include "widths.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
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

// A line box keeps two pixels free on each side of its text, and one for the cursor.
constexpr int kLineBoxMargin = 2;
constexpr int kCursor = 1;

void fitColumns(QTableView* view);
void followModel(QTableView* view, bool fit = true);

void apply(QWidget* w)
{
    const int least = chars(w->property(kMinChars));
    const int most = chars(w->property(kMaxChars));
    if (least > 0)
        w->setMinimumWidth(forChars(w, least));
    if (most > 0)
        w->setMaximumWidth(std::max(forChars(w, most), w->minimumWidth()));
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

// Fits a window again once its widgets have taken a new font.
void fitSoon(QWidget* window)
{
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        window,
        [guarded] {
            if (guarded)
                fit(guarded);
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
        if (e->type() == QEvent::Polish && watched) {
            fit(w);
        } else if (e->type() == QEvent::FontChange) {
            if (w->property(kKept).toBool())
                apply(w);
            if (auto* view = qobject_cast<QTableView*>(w); view && view->property(kColumns).toBool())
                fitColumnsSoon(view);
            if (watched)
                fitSoon(w);
        } else if (e->type() == QEvent::Show) {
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

// The cells a fit measures at most, over all columns: a grid of many
// columns measures fewer rows of each (the rows in sight first, then those
// around them), so that fitting a wide grid stays quick.
constexpr int kCellsMeasured = 20000;

void fitColumns(QTableView* view)
{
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
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(c);
        if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed)
            continue;
        // Public on the item view, protected on the table view.
        int want = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c);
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
    };
    if (!value.isValid())
        return 0;
    bool number = false;
    const int n = value.toInt(&number);
    if (number)
        return std::max(n, 0);
    return kinds.value(value.toString().trimmed(), 0);
}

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
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        if (w->property(kMinChars).isValid() || w->property(kMaxChars).isValid()) {
            keep(w);
            apply(w);
        }
        if (auto* view = qobject_cast<QTableView*>(w))
            keepColumnsWhole(view);
    }
    // A window of fixed size grows to what its content needs at its font.
    QLayout* layout = window->layout();
    if (window->isWindow() && layout && window->minimumSize() == window->maximumSize()) {
        layout->invalidate();
        const QSize least = layout->totalMinimumSize();
        if (least.width() > window->width() || least.height() > window->height())
            window->setFixedSize(window->size().expandedTo(least));
    }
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
