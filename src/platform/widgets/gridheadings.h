#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QFontMetrics;
class QLabel;
class QTableView;
class QWidget;

// A heading's text laid in `width` pixels on at most `lines` lines: whole
// when it fits, broken between words when it needs more lines, and when even
// so it does not fit, shortened after its last whole word that fits, with
// "…" to say so. A single word wider than the width is the only one cut, and
// it ends in "…" too.
QStringList headingLines(const QString& text, const QFontMetrics& fm, int width, int lines);

// Headings standing in a strip over a grid's columns: each label spans a run
// of columns and follows them as they are resized or scrolled, at any font.
// The strip has rows of lines (a feed name two lines over its columns, the
// columns' captions one line under it); the strip's height follows its font.
// A heading's text is laid with headingLines in its label, its tooltip
// holding it whole; a heading over the first column starts at the grid's
// left edge, over the row selectors.
class GridHeadings : public QObject {
public:
    // `rowLines`: the lines of each row of the strip, from the top.
    GridHeadings(QTableView* grid, QWidget* strip, QList<int> rowLines);

    // Places `label` (a child of the strip) over columns first..last, from
    // strip row `row` over `rows` rows.
    void add(QLabel* label, int first, int last, int row, int rows = 1);
    // The width of a column before the grid has any: the headings stand
    // where the columns will.
    void setPlannedWidth(std::function<int(int column)> width) { planned_ = std::move(width); }
    // Shows `text` in `label`, laid to its width, whole in its tooltip.
    static void setHeading(QLabel* label, const QString& text);
    // The whole text of a heading.
    static QString heading(const QLabel* label);

    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QLabel> label;
        int first, last, row, rows;
    };
    static void layText(QLabel* label);
    int rowTop(int row) const;
    int rowHeight(int row, int rows) const;

    QPointer<QTableView> grid_;
    QPointer<QWidget> strip_;
    QList<int> rowLines_;
    QList<Entry> entries_;
    std::function<int(int)> planned_;
    bool pending_ = false;
};
