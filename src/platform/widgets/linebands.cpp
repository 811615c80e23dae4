#include "linebands.h"

#include <QHash>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <system_error>
#include <vector>

namespace charts::bands {

namespace {

ThreadStart& threadStart()
{
    static ThreadStart start;
    return start;
}

// Runs part(0) .. part(parts - 1), part 0 on this thread and each other on
// a helper thread of its own; a part whose thread the system refuses runs
// on this thread after part 0. Returns once every part is done, the first
// exception a part threw thrown again here.
void inParallel(int parts, const std::function<void(int)>& part)
{
    std::vector<std::exception_ptr> failed(size_t(std::max(parts, 1)));
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(std::max(parts, 1)));  // a started thread is kept without allocating
    // However this thread leaves, no helper outlives the work it shares.
    struct Joined {
        std::vector<std::thread>& threads;
        ~Joined()
        {
            for (std::thread& t : threads)
                if (t.joinable())
                    t.join();
        }
    } joined{helpers};
    std::vector<int> here{0};
    for (int p = 1; p < parts; ++p) {
        std::function<void()> work = [&part, &failed, p] {
            try {
                part(p);
            } catch (...) {
                failed[size_t(p)] = std::current_exception();
            }
        };
        try {
            const ThreadStart& start = threadStart();
            helpers.push_back(start ? start(std::move(work)) : std::thread(std::move(work)));
        } catch (const std::system_error&) {
            here.push_back(p);  // no thread to be had: drawn here
        }
    }
    for (int p : here)
        part(p);
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& e : failed)
        if (e)
            std::rethrow_exception(e);
}

// The segments that draw a line through `points` in order: from each point
// to the farthest later one such that every point between lies within a
// hundredth of a pixel of the line through the first two (so within two
// hundredths of the segment drawn). Points that repeat the one before add
// nothing.
void straightSegments(const QPointF* points, qsizetype n, QList<QLineF>& segments)
{
    constexpr double kTolerance = 0.01;
    segments.clear();
    qsizetype a = 0;
    while (a + 1 < n) {
        qsizetype b = a + 1;
        const QPointF d = points[b] - points[a];
        const double length = std::hypot(d.x(), d.y());
        if (!(length > 0)) {
            a = b;
            continue;
        }
        double reach = length * length;  // how far along the line the last point lies, times length
        while (b + 1 < n) {
            const QPointF e = points[b + 1] - points[a];
            const double along = d.x() * e.x() + d.y() * e.y();
            if (std::abs(d.x() * e.y() - d.y() * e.x()) > kTolerance * length || along < reach)
                break;  // off the line, or back along it
            reach = along;
            ++b;
        }
        segments.append(QLineF(points[a], points[b]));
        a = b;
    }
}

// Places runs[from] .. runs[to - 1] into out[from] .. out[to - 1].
void layOutRange(const QList<Run>& runs, Laid* out, qsizetype from, qsizetype to, const Placing& at)
{
    std::vector<QPointF> drawn;
    for (qsizetype i = from; i < to; ++i) {
        const Run& run = runs[i];
        Laid& laid = out[i];
        laid.colour = run.colour;
        const qsizetype n = run.points.size();
        const QPointF* points = run.points.constData();
        const bool* marked = run.marks.constData();
        drawn.resize(size_t(n));
        laid.marks.reserve(std::count(marked, marked + std::min(n, run.marks.size()), true));
        for (qsizetype k = 0; k < n; ++k) {
            drawn[size_t(k)] = QPointF(at.left + (points[k].x() - at.xMin) * at.xScale,
                                       at.bottom - (points[k].y() - at.yMin) * at.yScale);
            if (k < run.marks.size() && marked[k])
                laid.marks.append(drawn[size_t(k)]);
        }
        if (n > 1)
            straightSegments(drawn.data(), n, laid.segments);
    }
}

QPen linePen(const QColor& colour)
{
    QPen pen(colour);
    pen.setWidthF(kPenWidth);
    return pen;
}

// A mark's disk in `colour`, drawn once on an image of whole pixels with
// its centre in the middle.
QImage diskImage(const QColor& colour, qreal ratio)
{
    const int side = int(std::ceil(2 * kMarkRadius * ratio)) + 2;
    QImage disk(side, side, QImage::Format_ARGB32_Premultiplied);
    disk.fill(Qt::transparent);
    QPainter paint(&disk);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(colour);
    paint.drawEllipse(QPointF(side / 2.0, side / 2.0), kMarkRadius * ratio, kMarkRadius * ratio);
    paint.end();
    disk.setDevicePixelRatio(ratio);
    return disk;
}

// Each byte of a pixel times a / 255, rounded as Qt's own blending does.
QRgb byteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Lays `disk` over `image`, its top left corner at the pixel `at` (source
// over, both premultiplied), clipped to the image.
void stamp(QImage& image, const QImage& disk, QPoint at)
{
    const QRect placed = QRect(at, disk.size()) & image.rect();
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(disk.constScanLine(y - at.y()));
        for (int x = placed.left(); x <= placed.right(); ++x) {
            const QRgb s = from[x - at.x()];
            const uint a = qAlpha(s);
            if (a == 0)
                continue;
            QRgb& d = to[x];
            d = a == 255 ? s : s + byteMul(d, 255 - a);
        }
    }
}

// Draws onto `band` (rows of the whole image) what of the placed runs
// reaches the plot's rows `top` to `bottom`: the segments through the
// painter, each mark stamped on the pixel nearest its point from the disk
// of its colour.
void drawBand(QPainter& band, const QList<Laid>& laid, const QHash<QRgb, QImage>& disks, qreal top, qreal bottom)
{
    band.setRenderHint(QPainter::Antialiasing);
    band.setBrush(Qt::NoBrush);
    auto* image = static_cast<QImage*>(band.device());
    const QTransform toPixels = band.deviceTransform();
    // What a line or a mark reaches past its points.
    constexpr qreal kReach = kMarkRadius + kPenWidth;
    const qreal low = top - kReach;
    const qreal high = bottom + kReach;
    QList<QLineF> within;
    for (const Laid& run : laid) {
        within.clear();
        for (const QLineF& s : run.segments)
            if (std::max(s.y1(), s.y2()) >= low && std::min(s.y1(), s.y2()) <= high)
                within.append(s);
        if (!within.isEmpty()) {
            band.setPen(linePen(run.colour));
            band.drawLines(within);
        }
        if (run.marks.isEmpty())
            continue;
        const QImage& disk = *disks.constFind(run.colour.rgba());  // read, never copied: shared by the threads
        const qreal half = disk.width() / 2.0;
        // Laid straight onto the image's pixels, as drawing the disk at a
        // whole pixel would, without a painter's work for each mark.
        for (const QPointF& p : run.marks) {
            if (p.y() < low || p.y() > high)
                continue;
            const QPointF at = toPixels.map(p);
            stamp(*image, disk, QPoint(int(std::lround(at.x() - half)), int(std::lround(at.y() - half))));
        }
    }
}

}  // namespace

void setThreadStart(ThreadStart start) { threadStart() = std::move(start); }

QList<Laid> layOut(const QList<Run>& runs, const Placing& placing)
{
    QList<Laid> laid(runs.size());
    layOutRange(runs, laid.data(), 0, runs.size(), placing);
    return laid;
}

void draw(QPainter& painter, const QList<Laid>& laid)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Laid& run : laid) {
        painter.setPen(linePen(run.colour));
        painter.setBrush(Qt::NoBrush);
        if (!run.segments.isEmpty())
            painter.drawLines(run.segments);
        painter.setPen(Qt::NoPen);
        painter.setBrush(run.colour);
        for (const QPointF& p : run.marks)
            painter.drawEllipse(p, kMarkRadius, kMarkRadius);
    }
}

void paintInBands(QImage& image, const QPointF& origin, const QList<Run>& runs, const Placing& placing)
{
    if (runs.isEmpty() || image.isNull())
        return;
    constexpr int kMaxThreads = 4;
    constexpr int kBandRows = 24;
    const int rows = image.height();
    const int bands = std::max(1, (rows + kBandRows - 1) / kBandRows);
    const int threads = std::clamp(std::min(QThread::idealThreadCount(), bands), 1, kMaxThreads);

    // The runs placed, a share of them a thread.
    QList<Laid> laid(runs.size());
    Laid* const out = laid.data();
    inParallel(threads, [&](int part) {
        layOutRange(runs, out, runs.size() * part / threads, runs.size() * (part + 1) / threads, placing);
    });

    // A disk a colour, shared by the bands as they read it.
    const qreal ratio = image.devicePixelRatio();
    QHash<QRgb, QImage> disks;
    for (const Laid& run : std::as_const(laid))
        if (!disks.contains(run.colour.rgba()))
            disks.insert(run.colour.rgba(), diskImage(run.colour, ratio));

    // The rows in narrow bands, each painted on an image over its own rows;
    // each thread takes the next band not yet taken, as the lines crowd
    // some rows far more than others.
    uchar* const bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    std::atomic<int> next{0};
    inParallel(threads, [&](int) {
        for (int b = next++; b < bands; b = next++) {
            const int top = kBandRows * b;
            const int bottom = std::min(rows, top + kBandRows);
            QImage band(bits + top * line, image.width(), bottom - top, line, image.format());
            band.setDevicePixelRatio(ratio);
            QPainter onBand(&band);
            onBand.translate(origin - QPointF(0, top / ratio));
            drawBand(onBand, laid, disks, top / ratio - origin.y(), bottom / ratio - origin.y());
        }
    });
}

}  // namespace charts::bands
