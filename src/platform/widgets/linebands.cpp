#include "linebands.h"

#include <QHash>
#include <QPainter>
#include <QThread>

#include <algorithm>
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
// hundredths of the segment drawn), appended to `segments`. Points that
// repeat the one before add nothing.
void straightSegments(const QPointF* points, qsizetype n, QList<QLineF>& segments)
{
    constexpr double kTolerance = 0.01;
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

// Places lines[from] .. lines[to - 1] into out[from] .. out[to - 1].
void layOutRange(const Lines& lines, Laid* out, qsizetype from, qsizetype to, const Placing& at)
{
    std::vector<QPointF> drawn;
    for (qsizetype i = from; i < to; ++i) {
        const DayLine& line = lines.lines[i];
        Laid& laid = out[i];
        laid.colour = lines.colours.value(i);
        forEachStretch(line, lines.days, [&](int first, int end) {
            drawn.resize(size_t(end - first));
            for (int d = first; d < end; ++d) {
                const QPointF p(at.left + (d - at.xMin) * at.xScale,
                                at.bottom - (line.values[size_t(d)] - at.yMin) * at.yScale);
                drawn[size_t(d - first)] = p;
                if (marked(line, first, end, d))
                    laid.marks.append(p);
            }
            straightSegments(drawn.data(), end - first, laid.segments);
        });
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

// The first row of each of `bands` bands of an image `rows` high, and
// `rows` after them, such that the segments and marks that reach each row
// (the placed lines drawn with the plot's top at `originY`) come out about
// as many a band.
std::vector<int> bandTops(const QList<Laid>& laid, qreal originY, qreal ratio, int rows, int bands)
{
    // How many more reach a row than the row before.
    std::vector<qint64> more(size_t(rows) + 1, 0);
    const auto reach = [&](qreal low, qreal high) {
        const int first = std::clamp(int(std::floor((low + originY) * ratio)), 0, rows);
        const int last = std::clamp(int(std::ceil((high + originY) * ratio)), 0, rows - 1);
        if (first > last)
            return;
        ++more[size_t(first)];
        --more[size_t(last) + 1];
    };
    for (const Laid& run : laid) {
        for (const QLineF& s : run.segments)
            reach(std::min(s.y1(), s.y2()), std::max(s.y1(), s.y2()));
        for (const QPointF& p : run.marks)
            reach(p.y() - kMarkRadius, p.y() + kMarkRadius);
    }
    std::vector<qint64> upTo(size_t(rows) + 1, 0);  // the weight of the rows above each row
    qint64 reaching = 0;
    for (int r = 0; r < rows; ++r) {
        reaching += more[size_t(r)];
        upTo[size_t(r) + 1] = upTo[size_t(r)] + reaching + 1;  // a row costs something however empty
    }
    std::vector<int> tops{0};
    for (int b = 1; b < bands; ++b) {
        const qint64 share = upTo.back() * b / bands;
        tops.push_back(int(std::lower_bound(upTo.begin(), upTo.end(), share) - upTo.begin()));
    }
    tops.push_back(rows);
    for (size_t b = 1; b < tops.size(); ++b)
        tops[b] = std::max(tops[b], tops[b - 1]);
    return tops;
}

}  // namespace

void setThreadStart(ThreadStart start) { threadStart() = std::move(start); }

QList<Laid> layOut(const Lines& lines, const Placing& placing)
{
    QList<Laid> laid(lines.lines.size());
    layOutRange(lines, laid.data(), 0, lines.lines.size(), placing);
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

void paintInBands(QImage& image, const QPointF& origin, const Lines& lines, const Placing& placing)
{
    const qsizetype count = lines.lines.size();
    if (count == 0 || image.isNull())
        return;
    constexpr int kMaxBands = 4;
    constexpr int kMinBandRows = 32;
    const int rows = image.height();
    const int bands = std::clamp(std::min(QThread::idealThreadCount(), rows / kMinBandRows), 1, kMaxBands);

    // The lines placed, a share of them a thread.
    QList<Laid> laid(count);
    Laid* const out = laid.data();
    inParallel(bands, [&](int part) {
        layOutRange(lines, out, count * part / bands, count * (part + 1) / bands, placing);
    });

    // A disk a colour, shared by the bands as they read it.
    const qreal ratio = image.devicePixelRatio();
    QHash<QRgb, QImage> disks;
    for (const Laid& run : std::as_const(laid))
        if (!disks.contains(run.colour.rgba()))
            disks.insert(run.colour.rgba(), diskImage(run.colour, ratio));

    // The rows in bands, each painted on an image over its own rows, a band
    // a thread; the lines crowd some rows far more than others, so each
    // band holds as many segments and marks as the next.
    const std::vector<int> tops = bandTops(laid, origin.y(), ratio, rows, bands);
    uchar* const bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    inParallel(bands, [&](int b) {
        const int top = tops[size_t(b)];
        const int bottom = tops[size_t(b) + 1];
        if (bottom <= top)
            return;
        QImage band(bits + top * line, image.width(), bottom - top, line, image.format());
        band.setDevicePixelRatio(ratio);
        QPainter onBand(&band);
        onBand.translate(origin - QPointF(0, top / ratio));
        drawBand(onBand, laid, disks, top / ratio - origin.y(), bottom / ratio - origin.y());
    });
}

}  // namespace charts::bands
