#pragma once
#include <QStringList>

class QChartView;

// What is wrong with a chart's labels as shown: a label cut short, a label
// of an axis or a legend entry not shown whole, two labels over each other,
// a label outside the chart, a line neither in the legend nor in a list of
// lines beside the chart (a visible QListWidget under the view's parent).
// Empty when every label reads whole.
QStringList labelFaults(const QChartView* view);
