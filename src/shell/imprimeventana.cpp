#include "imprimeventana.h"

#include "hourglass.h"
#include "printtarget.h"

#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

namespace {

QString g_lastPdf;

// Undoes the look's changes, last first.
class Undo {
public:
    void add(std::function<void()> step) { steps_.prepend(std::move(step)); }
    void run()
    {
        for (auto& s : steps_)
            s();
        steps_.clear();
    }

private:
    QList<std::function<void()>> steps_;
};

void applyLook(const PrintLook& look, Undo& undo)
{
    for (QWidget* w : look.white) {
        const QPalette pal = w->palette();
        const bool fill = w->autoFillBackground();
        undo.add([w, pal, fill] {
            w->setPalette(pal);
            w->setAutoFillBackground(fill);
        });
        QPalette white = pal;
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::Base, Qt::white);
        white.setColor(QPalette::Button, Qt::white);
        w->setPalette(white);
        w->setAutoFillBackground(true);
    }
    for (QWidget* w : look.noBorder) {
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            const QString sheet = box->styleSheet();
            undo.add([box, sheet] { box->setStyleSheet(sheet); });
            // The title stays; only the frame around the box goes.
            box->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; margin-top: 1.2em; }"
                                              "QGroupBox#%1::title { subcontrol-origin: margin; left: 4px; }")
                                   .arg(box->objectName()));
        } else if (auto* frame = qobject_cast<QFrame*>(w)) {
            const QFrame::Shape shape = frame->frameShape();
            undo.add([frame, shape] { frame->setFrameShape(shape); });
            frame->setFrameShape(QFrame::NoFrame);
        }
    }
    for (QWidget* w : look.hidden) {
        const bool hidden = w->isHidden();
        undo.add([w, hidden] { w->setHidden(hidden); });
        w->hide();
    }
    for (QWidget* w : look.disabled) {
        const bool enabled = w->isEnabled();
        undo.add([w, enabled] { w->setEnabled(enabled); });
        w->setEnabled(false);
    }
}

// Draws the image on one page, as large as the page allows, its aspect kept.
bool printImage(QPrinter& printer, const QPixmap& image)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft() + QPoint((page.width() - size.width()) / 2, 0), size), image);
    return painter.end();
}

}  // namespace

bool ImprimeVentana(QWidget* window, const PrintLook& look)
{
    g_lastPdf.clear();
    Undo undo;
    applyLook(look, undo);
    if (QLayout* l = window->layout())
        l->activate();
    const QPixmap image = window->grab();

    std::optional<Hourglass> pointer(std::in_place);
    printing::Target target = printing::chooseTarget();
    const bool ok = !image.isNull() && printImage(*target.printer, image);
    target.printer.reset();
    pointer.reset();
    if (!ok) {
        undo.run();
        printing::reportFailure(target, window);
        return false;
    }
    g_lastPdf = target.pdfFile;
    printing::reportPdf(target, window);
    return true;
}

QString lastWindowPdf() { return g_lastPdf; }
