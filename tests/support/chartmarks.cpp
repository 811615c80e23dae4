/*
 * Checks a picture of a chart against the data behind it. Each run's points are carried through
 * the chart's axes, the scene, the view and the window to pixels of the picture. The marked points
 * are then looked up for their colour, and afterwards the plot area is scanned for coloured pixels
 * that no line explains. The positions worked out in the first step are kept for the second, so
 * both judge by the same mapping.
 */
#include "chartmarks.h"

#include "charts.h"

#include <QImage>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <cmath>
#include <memory>

namespace {

// The point is projected on the segment and held between its ends. For (13,4) and a segment from
// (0,0) to (10,0), t is 1.3, held to 1, and the distance is 5. Here `length` is the squared
// length; when it is 0 the distance to `a` is the answer, with no division.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF off = p - (a + t * ab);
    return std::hypot(off.x(), off.y());
}

// Saturation runs from 0 to 255, so white, black and greys fall out, and with them grid lines and
// texts in such tones.
bool coloured(const QColor& c) { return c.saturation() > 60 && c.alpha() > 128; }

}  // namespace

QStringList markFaults(QChartView* view, const QWidget* shot, const QImage& image)
{
    QChart* chart = view->chart();
    const QList<charts::Run> runs = charts::drawnRuns(chart);
    // A chart that draws its lines by itself has no series for mapToPosition
    // to go by: an empty one on the same axes lends it their mapping.
    std::unique_ptr<QLineSeries> probe;
    if (chart->series().isEmpty()) {
        probe = std::make_unique<QLineSeries>();
        chart->addSeries(probe.get());
        for (QAbstractAxis* axis : chart->axes())
            probe->attachAxis(axis);
    }
    // Picture pixels per widget unit: a picture 1600 wide of an 800 wide window gives 2. The
    // height is taken to be scaled alike.
    const double scale = double(image.width()) / shot->width();
    const QPointF viewport = view->viewport()->mapTo(shot, QPointF(0, 0));
    const auto onImage = [&](QPointF inChart) {
        return (view->viewportTransform().map(chart->mapToScene(inChart)) + viewport) * scale;
    };
    QStringList faults;
    QList<QList<QPointF>> placed;
    for (const charts::Run& run : runs) {
        QList<QPointF> points;
        for (qsizetype i = 0; i < run.points.size(); ++i) {
            const QPointF p = onImage(chart->mapToPosition(run.points[i]));
            // Unmarked points are kept too, since the line bends at them and the scan below needs
            // its whole course.
            points << p;
            if (!run.marks[i])
                continue;
            const QColor shown = image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
            // The hue is compared, with 6 degrees of play, so a lighter or darker shade of the
            // line's colour still passes.
            if (!coloured(shown) || std::abs(shown.hue() - run.colour.hue()) > 6)
                faults << QStringLiteral("%1, day %2 at %3: %4 at %5,%6 in place of %7")
                              .arg(run.name)
                              .arg(run.points[i].x())
                              .arg(run.points[i].y())
                              .arg(shown.name())
                              .arg(p.x())
                              .arg(p.y())
                              .arg(run.colour.name());
        }
        placed << points;
    }
    // Every coloured pixel of the plot lies on a line or a mark: within a
    // mark's radius and a pixel of air of the lines as the axes place them.
    const QRectF plot = chart->plotArea();
    const QRect area = QRectF(onImage(plot.topLeft()), onImage(plot.bottomRight())).toAlignedRect() & image.rect();
    // At scale 2 this is 10 pixels of the picture.
    const double reach = (3.5 + 1.5) * scale;
    int stray = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!coloured(image.pixelColor(x, y)))
                continue;
            // The middle of the pixel, to match the points, which are placed in fractions of a
            // pixel.
            const QPointF at(x + 0.5, y + 0.5);
            double nearest = 1e9;
            // The first point is paired with itself, so a run of a single point still has a
            // segment to measure to. Different runs are not joined. With no runs at all, every
            // coloured pixel is stray.
            for (const QList<QPointF>& points : std::as_const(placed))
                for (qsizetype i = 0; i < points.size(); ++i)
                    nearest = std::min(nearest, distanceToSegment(at, points[i], points[std::max<qsizetype>(i - 1, 0)]));
            // Only the first five stray pixels are reported, as one misplaced line would otherwise
            // give thousands.
            if (nearest > reach && stray++ < 5)
                faults << QStringLiteral("a coloured pixel at %1,%2, %3 px from any line").arg(x).arg(y).arg(nearest);
        }
    // Adding the probe handed its ownership to the chart; removing it hands it back. Without this
    // both the chart and the unique_ptr would delete it, so no return may come between the two.
    if (probe) {
        chart->removeSeries(probe.get());
    }
    return faults;
}
