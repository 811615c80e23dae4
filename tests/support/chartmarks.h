#pragma once
#include <QStringList>

class QChartView;
class QImage;
class QWidget;

// Where a chart of day lines put its lines in a picture of `shot` (a
// window, or any widget holding the view), taken at any scale: each marked
// point must show its line's colour where the chart's own axes place it
// (QChart::mapToPosition), and no coloured pixel of the plot may lie away
// from the lines. Answers what is wrong, empty when all is in place.
QStringList markFaults(QChartView* view, const QWidget* shot, const QImage& image);
