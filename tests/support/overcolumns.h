#pragma once
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTableView>

#include "gridheadings.h"

// Whether a heading stands over a grid's columns and shows its text as the
// user can read it.
namespace overcolumns {

// Where the label stands against the grid's columns first..last: empty when
// it starts where the first starts and ends where the last ends (the first
// column's heading may start further left, over the row selectors), else
// what is off, in pixels.
inline QString offset(const QLabel* label, const QTableView* grid, int first, int last)
{
    const QWidget* top = grid->window();
    const int labelLeft = label->mapTo(top, QPoint(0, 0)).x();
    const int viewLeft = grid->viewport()->mapTo(top, QPoint(0, 0)).x();
    const int left = viewLeft + grid->columnViewportPosition(first);
    const int right = viewLeft + grid->columnViewportPosition(last) + grid->columnWidth(last);
    const bool leftOk = first == 0 ? labelLeft <= left && labelLeft >= grid->mapTo(top, QPoint(0, 0)).x()
                                   : labelLeft == left;
    if (leftOk && labelLeft + label->width() == right)
        return {};
    return QStringLiteral("%1 from %2..%3 over columns %4..%5 at %6..%7")
        .arg(label->objectName())
        .arg(labelLeft)
        .arg(labelLeft + label->width())
        .arg(first)
        .arg(last)
        .arg(left)
        .arg(right);
}

// What is wrong with the text a heading shows for `whole`: empty when every
// line fits the label, the lines fit its height, the tooltip holds the
// heading whole, and the shown words are the heading's own words, in order,
// whole but for a word alone on its line that does not fit it with the mark,
// each cut marked "…".
inline QString reading(const QLabel* label, const QString& whole)
{
    const QFontMetrics fm = label->fontMetrics();
    const QRect room = label->contentsRect();
    const QStringList lines = label->text().split(u'\n');
    if (label->toolTip() != whole)
        return QStringLiteral("tooltip \"%1\" for \"%2\"").arg(label->toolTip(), whole);
    if (int(lines.size()) * fm.lineSpacing() > room.height())
        return QStringLiteral("%1 lines in %2 px").arg(lines.size()).arg(room.height());
    const QStringList words = whole.simplified().split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    for (const QString& line : lines) {
        if (fm.horizontalAdvance(line) > room.width())
            return QStringLiteral("\"%1\" wider than %2 px").arg(line).arg(room.width());
        for (QString word : line.split(u' ', Qt::SkipEmptyParts)) {
            const bool marked = word.endsWith(QStringLiteral("\u2026"));
            if (marked)
                word.chop(1);
            const QString own = words.value(at++);
            const bool whole = word == own;
            // A word alone on its line that does not fit it with the mark.
            const bool cutAlone = marked && !line.contains(u' ') && own.startsWith(word) &&
                                  fm.horizontalAdvance(own + QStringLiteral("\u2026")) > room.width();
            if (!whole && !cutAlone)
                return QStringLiteral("\"%1\" shows \"%2\" for \"%3\"").arg(label->text(), word, own);
        }
    }
    const bool all = at == words.size();
    if (!all && !label->text().endsWith(QStringLiteral("\u2026")))
        return QStringLiteral("\"%1\" hides words of \"%2\" unmarked").arg(label->text(), whole);
    return {};
}

}  // namespace overcolumns
