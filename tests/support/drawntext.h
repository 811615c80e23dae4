/*
 * Finds out what texts a widget draws by having it paint on a device that makes no picture. of()
 * renders the widget on a Device, whose Engine notes each text item with its place and drops the
 * other drawing. The engine follows the painter's transform as it changes, so the places come out
 * in the coordinates of the widget rendered.
 */
#pragma once
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>

// The texts a widget draws, as it draws them (a text cut with "…" as cut),
// each with the place it takes in the widget.
namespace drawntext {

struct Text {
    QString text;
    QRectF place;
};

namespace detail {

// It claims all features so that the painter passes its calls on as they are instead of emulating
// what an engine lacks.
class Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // The painter reports only what changed, so the last transform is kept for the texts that
        // follow.
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The point given is on the baseline, so the top lies one ascent higher: at (10,30) with
        // ascent 12, descent 3 and width 40 the box is (10,18), 40 by 15. Under a rotation,
        // mapRect gives the upright box around it.
        const QRectF at(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), transform_.mapRect(at)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<Text> texts;

private:
    QTransform transform_;
};

// Answers with the widget's own size and resolution, so that fonts and layout come out as they do
// on screen.
class Device : public QPaintDevice {
public:
    Device(QSize size, int dpi) : size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const and yet must hand out an engine that can be written
    // to.
    mutable Engine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // Pixels over dpi times 25.4, in whole numbers: 960 pixels at 96 dpi are 254 mm.
            return size_.width() * 254 / (10 * dpi_);
        case PdmHeightMM:
            return size_.height() * 254 / (10 * dpi_);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        // The same ratio of 1, in the fixed-point form Qt uses for fractional ratios.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    int dpi_;
};

}  // namespace detail

// What the widget draws when painted now, in its own coordinates.
inline QList<Text> of(QWidget* w)
{
    detail::Device device(w->size(), w->logicalDpiX());
    w->render(&device);
    return device.engine.texts;
}

}  // namespace drawntext
