#pragma once
// The drawing of a chart of many lines (charts.h, a chart with a list):
// the runs placed on the plot, and painted onto an image in bands of its
// rows, a band a thread.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>

#include <functional>
#include <thread>

#include "charts.h"

class QPainter;

namespace charts::bands {

// Qt Charts draws its line series with this pen, its marks this large.
constexpr qreal kPenWidth = 2;
constexpr qreal kMarkRadius = 3.5;

// Where a run's point (day, value) lies on the plot: the plot's left edge
// at `xMin`, its bottom at `yMin`, so many pixels a day and a unit of value.
struct Placing {
    double left = 0;
    double bottom = 0;
    double xMin = 0;
    double yMin = 0;
    double xScale = 1;
    double yScale = 1;
};

// A run as it is drawn, placed: its colour, the segments of its line and
// its marked points.
struct Laid {
    QColor colour;
    QList<QLineF> segments;
    QList<QPointF> marks;
};

// Every run placed on the plot, in order.
QList<Laid> layOut(const QList<Run>& runs, const Placing& placing);

// Draws the placed runs in order, each segment of a line ending square,
// a disk on each mark, a later line over an earlier one: as a printer
// takes them, at its resolution.
void draw(QPainter& painter, const QList<Laid>& laid);

// Draws the runs onto `image` (premultiplied ARGB, as the screen shows
// it), the plot's point `origin` at the image's top left corner. The runs
// are placed, and then the image's rows painted in bands, on a few threads;
// each band gets every run in order, so that the image is the same however
// many threads there are.
void paintInBands(QImage& image, const QPointF& origin, const QList<Run>& runs, const Placing& placing);

// How a helper thread is started: a standard thread by default. A thread
// the system refuses (std::system_error) leaves its work to the calling
// thread. Tests put in a start that refuses; an empty one puts back the
// standard start.
using ThreadStart = std::function<std::thread(std::function<void()>)>;
void setThreadStart(ThreadStart start);

}  // namespace charts::bands
