/*
 * Reads a chart's labels back from its graphics scene and reports those a person could not read. A
 * first pass over the visible text items looks for cut, overflowing and overlapping texts and
 * notes what is shown. The axes, the legend and any lists beside the chart then give the labels
 * that ought to be there, and these are looked up among the noted ones. Everything is measured as
 * it stands at the call, so the chart must already be laid out at the size to be judged.
 */
#include "chartlabels.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QListWidget>
#include <QTextDocument>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

namespace {

// The texts the chart shows: every visible text item of its scene.
QList<const QGraphicsTextItem*> shownTexts(const QChartView* view)
{
    QList<const QGraphicsTextItem*> out;
    // A scene lists nested items as well, so the labels come out whichever part of the chart owns
    // them. Visibility takes in the parents: a text under a hidden item counts as hidden.
    for (const QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty())
            out << text;
    }
    return out;
}

}  // namespace

QStringList labelFaults(const QChartView* view)
{
    QStringList faults;
    const QList<const QGraphicsTextItem*> texts = shownTexts(view);
    QStringList shown;
    QList<QRectF> boxes;
    const QRectF chartBox = view->chart()->sceneBoundingRect();
    for (const QGraphicsTextItem* t : texts) {
        const QString s = t->toPlainText();
        // Runs of white space and line breaks become single spaces, so a label wrapped over two
        // lines still matches its one-line name below.
        shown << s.simplified();
        if (s.contains(QChar(0x2026)) || s.contains(QLatin1String("...")))
            faults << QStringLiteral("cut: ") + s;
        // A text item's bounds include an empty margin around the letters. It is taken off so that
        // two labels whose margins merely meet are not reported as overlapping.
        const qreal m = t->document()->documentMargin();
        const QRectF box = t->mapRectToScene(t->boundingRect().adjusted(m, m, -m, -m));
        if (!chartBox.contains(box))
            faults << QStringLiteral("outside the chart: ") + s;
        // Boxes and texts share their indexes, and the current box is added only after this loop,
        // so each pair is compared once and no label with itself.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (boxes[i].intersects(box))
                faults << QStringLiteral("over each other: ") + texts[i]->toPlainText() + QStringLiteral(" / ") + s;
        boxes << box;
    }
    QStringList wanted;
    // Only axes with named categories give labels to look for; other kinds of axis are passed over
    // here, though their texts went through the checks above.
    for (QAbstractAxis* axis : view->chart()->axes()) {
        if (auto* bars = qobject_cast<QBarCategoryAxis*>(axis))
            wanted << bars->categories();
        else if (auto* labelled = qobject_cast<QCategoryAxis*>(axis))
            wanted << labelled->categoriesLabels();
    }
    for (QLegendMarker* marker : view->chart()->legend()->markers())
        if (view->chart()->legend()->isVisible() && marker->isVisible())
            wanted << marker->label();
    // A list beside the chart in place of its legend names every line whole.
    QStringList listed;
    const QList<QListWidget*> lists =
        view->parentWidget() ? view->parentWidget()->findChildren<QListWidget*>() : QList<QListWidget*>();
    for (const QListWidget* list : lists) {
        if (!list->isVisible())
            continue;
        // The size hint is the width the entries ask for; if the viewport is narrower, an entry
        // cannot be seen whole without scrolling.
        if (list->sizeHintForColumn(0) > list->viewport()->width())
            faults << QStringLiteral("a list of the lines too narrow");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
    }
    // A visible legend with no list is left to the marker check. Once a list has entries, each
    // line series must be in it under its exact name, even if the legend shows too.
    if (!view->chart()->legend()->isVisible() || !listed.isEmpty())
        for (const QAbstractSeries* series : view->chart()->series())
            if (qobject_cast<const QLineSeries*>(series) && !listed.contains(series->name()))
                faults << QStringLiteral("a line not named: ") + series->name();
    // A label cut to "Dece..." is reported twice: as cut, and as "December" not shown whole.
    for (const QString& label : std::as_const(wanted))
        if (!label.isEmpty() && !shown.contains(label.simplified()))
            faults << QStringLiteral("not shown whole: ") + label;
    return faults;
}
