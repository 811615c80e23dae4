// Widths from characters: a kind's characters, the pixels a widget needs to
// show them in its own font, and a widget's "minChars" and "maxChars" applied.
#include "widths.h"
#include "widths_detail.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <cmath>

namespace widths {

namespace detail {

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

}  // namespace detail

using namespace detail;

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

}  // namespace widths
