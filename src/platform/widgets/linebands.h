#pragma once
// The drawing of a chart of many lines (charts.h, a chart with a list):
// the runs placed on the plot, and painted onto an image in bands of its
// rows, a band a thread.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>

#include <algorithm>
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

// The stretches of consecutive values of a line over its first `days`
// days, in order: stretch(first, end) for each, `end` the day after its
// last.
template <typename Stretch>
void forEachStretch(const DayLine& line, int days, Stretch&& stretch)
{
    const int count = std::min(days, int(line.values.size()));
    for (int d = 0; d < count;) {
        if (!line.has(d)) {
            ++d;
            continue;
        }
        int end = d + 1;
        while (end < count && line.has(end))
            ++end;
        stretch(d, end);
        d = end;
    }
}

// Whether the value on `day` of the stretch `first` to `end` shows a mark:
// a measured value, or a value alone between two gaps.
inline bool marked(const DayLine& line, int first, int end, int day)
{
    return !line.filled[size_t(day)] || end - first == 1;
}

// A line as it is drawn, placed: its colour, the segments of its
// stretches and its marked points.
struct Laid {
    QColor colour;
    QList<QLineF> segments;
    QList<QPointF> marks;
};

// The lines of a chart as it draws them: each line in its colour over the
// first `days` days.
struct Lines {
    QList<DayLine> lines;
    QList<QColor> colours;
    int days = 0;
};

// Every line placed on the plot, in order.
QList<Laid> layOut(const Lines& lines, const Placing& placing);

// Draws the placed lines in order, each segment ending square, a disk on
// each mark, a later line over an earlier one: as a printer takes them, at
// its resolution.
void draw(QPainter& painter, const QList<Laid>& laid);

// Draws the lines onto `image` (premultiplied ARGB, as the screen shows
// it), the plot's point `origin` at the image's top left corner. The lines
// are placed, and then the image's rows painted in bands, on a few threads;
// each band gets every line in order, so that the image is the same however
// many threads there are.
void paintInBands(QImage& image, const QPointF& origin, const Lines& lines, const Placing& placing);

// How a helper thread is started: a standard thread by default. A thread
// the system refuses (std::system_error) leaves its work to the calling
// thread. Tests put in a start that refuses; an empty one puts back the
// standard start.
using ThreadStart = std::function<std::thread(std::function<void()>)>;
void setThreadStart(ThreadStart start);

}  // namespace charts::bands
