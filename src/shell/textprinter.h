#pragma once
#include <QDate>
#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// The text printer: lays a report text out on pages in a fixed-pitch font,
// with word wrap, a left and a bottom margin, tab stops, a page footer and
// page breaks. All positions are in twips (1/1440 inch) from the top left
// corner of the printable area.
namespace textprint {

inline constexpr double kLeftMargin = 1440;    // where every line of text starts
inline constexpr double kBottomMargin = 1440;  // a page is full below height - this
inline constexpr int kTabColumns = 10;         // tab stops every 10 widths of "0"
inline constexpr double kFontPoints = 10;

// What the layout draws on. A failing surface answers false and the layout
// stops there.
class Sheet {
public:
    virtual ~Sheet() = default;
    // Starts the document; false when the printer cannot take it.
    virtual bool begin() = 0;
    virtual double width() const = 0;   // printable width
    virtual double height() const = 0;  // printable height
    virtual double lineHeight() const = 0;
    virtual double textWidth(const QString& text) const = 0;
    // Draws a text with its top left corner at (x, y).
    virtual bool draw(double x, double y, const QString& text) = 0;
    virtual bool newPage() = 0;
    virtual bool end() = 0;
    // Drops an unfinished document.
    virtual void abandon() = 0;
};

// The outcome of one document.
struct Outcome {
    bool ok = false;
    int pages = 0;  // pages started
};

// Lays the text out on the sheet as one document: the heading centred on the
// first page, then the text. CR LF and a lone LF end a line, a lone CR does
// nothing, blanks keep their width, a word that does not fit on the rest of
// the line moves whole to the next one. When a line would start below the
// bottom margin the footer (date, "Page: n") ends the page. On a failure the
// document is abandoned and the outcome is not ok.
Outcome layout(Sheet& sheet, const QString& text, const QString& heading, const QDate& today);

// The font reports are printed in: Liberation Mono (Courier New's metrics),
// sized in twips.
QFont printFont();

// A sheet over a printer or a PDF writer. zoomPercent scales what is printed
// (50 prints at half size, so twice as much fits on a page).
class PainterSheet : public Sheet {
public:
    explicit PainterSheet(QPagedPaintDevice& device, int zoomPercent = 100);
    bool begin() override;
    double width() const override { return width_; }
    double height() const override { return height_; }
    double lineHeight() const override;
    double textWidth(const QString& text) const override;
    bool draw(double x, double y, const QString& text) override;
    bool newPage() override;
    bool end() override;
    void abandon() override;

private:
    QPagedPaintDevice& device_;
    int zoom_;
    QPainter painter_;
    QFont font_;
    double width_ = 0;
    double height_ = 0;
};

// Prints the text on a printer or a PDF writer as one document.
Outcome printText(QPagedPaintDevice& device, const QString& text, const QString& heading,
                  const QDate& today, int zoomPercent = 100);

}  // namespace textprint
