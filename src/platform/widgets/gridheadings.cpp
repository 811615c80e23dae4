/*
 * Breaks and shortens texts to a pixel width, and keeps labels in a strip aligned with runs of a
 * table's columns. Header, scroll bar and widget events lead to place(), which sets each live
 * label's geometry and lays its text again through layText() and headingLines(). The whole text
 * stays in a property of the label, so a shortened heading regains its words when widened.
 */
#include "gridheadings.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace {

const QString kMark = QStringLiteral("\u2026");
const char* const kHeading = "heading";
// Room around a row's lines: a heading's panel frame and a little air.
constexpr int kRowPad = 6;

// A word too wide for the room alone: its longest start that fits with the mark.
QString cut(const QString& word, const QFontMetrics& fm, int width)
{
    // Starts one letter short, since the whole word did not fit. When not even one letter does,
    // the mark stands alone, whatever its width.
    for (qsizetype n = word.size() - 1; n > 0; --n)
        if (fm.horizontalAdvance(word.left(n) + kMark) <= width)
            return word.left(n) + kMark;
    return kMark;
}

// `words` on one line, shortened after the last whole word that fits with the
// mark; a first word too wide alone is cut, marked the same way.
QString shortened(const QStringList& words, const QFontMetrics& fm, int width)
{
    for (qsizetype n = words.size(); n > 0; --n) {
        const QString line = QStringList(words.mid(0, n)).join(u' ') + kMark;
        if (fm.horizontalAdvance(line) <= width)
            return line;
    }
    return cut(words.value(0), fm, width);
}

}  // namespace

QStringList headingLines(const QString& text, const QFontMetrics& fm, int width, int lines)
{
    const QString whole = text.simplified();
    // Empty text gives one empty line, so the list returned is never empty.
    if (whole.isEmpty() || fm.horizontalAdvance(whole) <= width)
        return {whole};
    const QStringList words = whole.split(u' ');
    const int most = std::max(lines, 1);
    auto fits = [&](const QString& line) { return fm.horizontalAdvance(line) <= width; };
    QStringList out;
    qsizetype i = 0;
    while (i < words.size() && out.size() < most) {
        const qsizetype start = i++;
        QString line = words[start];
        while (i < words.size() && fits(line + u' ' + words[i]))
            line += u' ' + words[i++];
        // Of five words A to E on two lines, with room for two words each, the first line takes A
        // B and the second gathers C D; E is left over, so shortened() tries C D with the mark,
        // then C with it.
        if (i < words.size() && out.size() + 1 == most)
            out << shortened(words.mid(start, i - start), fm, width);  // more words than lines
        else if (!fits(line))
            out << cut(line, fm, width);  // one word wider than the room
        else
            out << line;
    }
    return out;
}

GridHeadings::GridHeadings(QTableView* grid, QWidget* strip, QList<int> rowLines)
    : QObject(strip), grid_(grid), strip_(strip), rowLines_(std::move(rowLines))
{
    grid->installEventFilter(this);
    strip->installEventFilter(this);
    auto later = [this] {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before placing, so that a change signalled while place() runs can queue
                // another pass; until then repeated signals share one.
                pending_ = false;
                place();
            },
            Qt::QueuedConnection);
    };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { place(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(grid->verticalHeader(), &QHeaderView::geometriesChanged, this, later);
}

void GridHeadings::add(QLabel* label, int first, int last, int row, int rows)
{
    entries_.append({label, first, last, row, rows});
    // A heading given by setHeading() before add() is kept; otherwise the label's own text becomes
    // the whole text.
    if (label->property(kHeading).isNull())
        label->setProperty(kHeading, label->text());
}

void GridHeadings::setHeading(QLabel* label, const QString& text)
{
    label->setProperty(kHeading, text);
    label->setToolTip(text);
    layText(label);
}

QString GridHeadings::heading(const QLabel* label) { return label->property(kHeading).toString(); }

void GridHeadings::layText(QLabel* label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const int lines = std::max(1, room.height() / std::max(1, fm.lineSpacing()));
    label->setText(headingLines(heading(label), fm, room.width(), lines).join(u'\n'));
}

int GridHeadings::rowHeight(int row, int rows) const
{
    const int line = strip_->fontMetrics().lineSpacing();
    int h = 0;
    // With rows of 2 and 1 lines and a line spacing of 15, the heights are 36 and 21, so row 1
    // starts at 36. Rows past the end of the list add nothing.
    for (int r = row; r < row + rows && r < rowLines_.size(); ++r)
        h += rowLines_[r] * line + kRowPad;
    return h;
}

int GridHeadings::rowTop(int row) const { return rowHeight(0, row); }

void GridHeadings::place()
{
    if (!grid_ || !strip_)
        return;
    const QTableView* grid = grid_;
    const bool bound = grid->model() && grid->model()->columnCount() > 0;
    auto width = [&](int c) { return bound ? grid->columnWidth(c) : (planned_ ? planned_(c) : 0); };
    auto left = [&](int c) {
        if (bound)
            return grid->columnViewportPosition(c);
        int x = 0;
        for (int k = 0; k < c; ++k)
            x += width(k);
        return x;
    };
    const QWidget* top = strip_->window();
    // Strip and grid may have different parents, but must share this window, as mapTo() needs an
    // ancestor.
    const QPoint stripAt = strip_->mapTo(top, QPoint(0, 0));
    const int viewLeft = grid->viewport()->mapTo(top, QPoint(0, 0)).x() - stripAt.x();
    const int gridLeft = grid->mapTo(top, QPoint(0, 0)).x() - stripAt.x();
    const int viewRight = viewLeft + grid->viewport()->width();
    for (const Entry& e : std::as_const(entries_)) {
        if (!e.label)
            continue;
        int x = viewLeft + left(e.first);
        const int right = viewLeft + left(e.last) + width(e.last);
        // Judged before x may move to the grid's edge, which can lie left of the viewport and
        // would make the heading count as cut off. With viewLeft 20, a first column scrolled to -5
        // gives x 15, and the heading hides.
        const bool whole = x >= viewLeft && right <= viewRight;
        if (e.first == 0 && x == viewLeft)
            x = gridLeft;  // over the row selectors too
        // Geometry comes first because layText() reads the label's new size.
        e.label->setGeometry(x, rowTop(e.row), right - x, rowHeight(e.row, e.rows));
        e.label->setVisible(whole || !strip_->isVisible());
        layText(e.label);
    }
    strip_->setMinimumHeight(rowTop(int(rowLines_.size())));
}

bool GridHeadings::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Move:
        // The filter sees the event before the widget handles it, so placing is queued until
        // afterwards.
        if (watched == grid_ || watched == strip_)
            QMetaObject::invokeMethod(this, &GridHeadings::place, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
