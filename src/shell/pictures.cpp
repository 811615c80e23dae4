/*
 * Paints the toolbar pictures, the logo and the window icon with QPainter calls in place of image
 * files. toolbarImage checks the number, scales the painter from a 32-unit grid to the wanted
 * pixels, fills a tile in the colour from groupColour and lets glyph draw on it in white. The
 * helpers above glyph are shapes that several pictures share; pig also serves logo and
 * programIcon, which lay their own ground. All of them work on one painter, so the pen and brush
 * that a helper leaves behind carry over to the next shape: helpers set the pen they need, and
 * those that fill clear the brush at the end.
 */
#include "pictures.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pictures {
namespace {

// Every picture is drawn on a 32 x 32 grid: a rounded tile in the colour of
// its group of tasks, with a white glyph of simple strokes.
const QColor kWhite(255, 255, 255);

// The tests run in rising order, so each limit also ends the group before it: 20 fails the tests
// up to 19 and takes the colour of the group ending at 22. The limits follow the case numbers in
// glyph, and moving a picture there means changing them here.
QColor groupColour(int n)
{
    if (n <= 2) return QColor(84, 110, 122);      // program
    if (n <= 9) return QColor(56, 142, 60);       // catalogues
    if (n <= 14) return QColor(194, 24, 91);      // breeding herd
    if (n <= 19) return QColor(191, 96, 20);      // lots
    if (n <= 22) return QColor(0, 131, 143);      // lot inputs
    if (n <= 26) return QColor(40, 83, 160);      // invoicing and bank
    return QColor(94, 53, 177);                   // summary and dates
}

// The width is in grid units, because the painter is already scaled: 2.0 comes out 4 pixels wide
// in a 64-pixel picture. Round caps add half the width beyond each end of a line, which counts
// when drawing near the edge.
QPen stroke(qreal w = 2.0) { return QPen(kWhite, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A pig facing right, its parts sized mainly from the height h of the body, and reaching outside
// `body`: the snout by 0.23 h to the right, the ear by 0.25 h above, the legs by 0.22 h below. A
// body of QRectF(4, 12, 18, 11) thus runs to about x 24.5 and from y 9.25 to 25.4, and callers
// must leave that room. It ends with no pen and no brush.
void pig(QPainter& p, const QRectF& body, const QColor& tile)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(body);
    const qreal h = body.height();
    // snout, ear, legs
    p.drawRoundedRect(QRectF(body.right() - h * 0.15, body.center().y() - h * 0.22, h * 0.38, h * 0.4), 2, 2);
    QPolygonF ear;
    ear << QPointF(body.right() - h * 0.65, body.top() + h * 0.12) << QPointF(body.right() - h * 0.35, body.top() - h * 0.25)
        << QPointF(body.right() - h * 0.3, body.top() + h * 0.2);
    p.drawPolygon(ear);
    // The floor of 2 units keeps the legs of small pigs visible: a piglet of height 5 would get
    // legs 0.9 wide.
    const qreal legW = qMax<qreal>(2, h * 0.18);
    p.drawRect(QRectF(body.left() + body.width() * 0.2, body.bottom() - h * 0.1, legW, h * 0.32));
    p.drawRect(QRectF(body.right() - body.width() * 0.3, body.bottom() - h * 0.1, legW, h * 0.32));
    // The eye is painted last and in the ground's colour, so it looks like a hole in the white
    // head; `tile` must therefore match what lies behind the pig.
    p.setBrush(tile);
    p.drawEllipse(QPointF(body.right() - h * 0.22, body.center().y() - h * 0.15), h * 0.07, h * 0.07);
    p.setBrush(Qt::NoBrush);
}

// `r` is half an arm's length without the caps: with r = 4 the sign covers 10.5 units, 8 of line
// and 1.25 of cap at either end.
void plus(QPainter& p, QPointF c, qreal r)
{
    p.setPen(stroke(2.5));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

// Keeps to x 5 to 24 and y 12 to 26, leaving the top right corner free for the mark that tells the
// lot pictures apart.
void fence(QPainter& p)
{
    p.setPen(stroke(2));
    for (int x : {7, 14, 21})
        p.drawLine(QPointF(x, 12), QPointF(x, 26));
    p.drawLine(QPointF(5, 16), QPointF(24, 16));
    p.drawLine(QPointF(5, 22), QPointF(24, 22));
}

// Everything is measured from the centre of the head and multiplied by `s`: the shoulders begin 5
// s below it and the base lies 13 s below, 14 s wide. At s = 1 with the head at (16, 10) the body
// fills x 9 to 23 and y 15 to 23.
void person(QPainter& p, QPointF head, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(head, 3.5 * s, 3.5 * s);
    QPainterPath body;
    body.moveTo(head.x() - 7 * s, head.y() + 13 * s);
    // The control point sits on the corner of the body's box, so the curve leaves the base going
    // straight up and reaches the neck level, which rounds the shoulder.
    body.quadTo(head.x() - 7 * s, head.y() + 5 * s, head.x(), head.y() + 5 * s);
    body.quadTo(head.x() + 7 * s, head.y() + 5 * s, head.x() + 7 * s, head.y() + 13 * s);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
}

void syringe(QPainter& p)
{
    // The syringe is drawn lying along the x axis around the origin and then turned; saving the
    // state keeps that turn and shift from reaching later drawing.
    p.save();
    p.translate(16, 16);
    // Negative angles turn anticlockwise in QPainter, so the needle, on the positive x side,
    // points up and to the right. The shift comes first so that the turn is about the middle of
    // the grid.
    p.rotate(-45);
    p.setPen(stroke(2));
    p.drawRect(QRectF(-6, -3, 12, 6));
    p.drawLine(QPointF(6, 0), QPointF(12, 0));
    p.drawLine(QPointF(-6, 0), QPointF(-11, 0));
    p.drawLine(QPointF(-11, -3.5), QPointF(-11, 3.5));
    p.drawLine(QPointF(-2, -3), QPointF(-2, 0));
    p.drawLine(QPointF(2, -3), QPointF(2, 0));
    p.restore();
}

// A sheet with its top right corner cut off by 4 units. It is hollow only because the brush is
// empty on entry.
void page(QPainter& p, const QRectF& r)
{
    p.setPen(stroke(2));
    QPolygonF sheet;
    sheet << r.topLeft() << QPointF(r.right() - 4, r.top()) << QPointF(r.right(), r.top() + 4) << r.bottomRight()
          << r.bottomLeft();
    p.drawPolygon(sheet);
    p.setPen(stroke(1.5));
    // Lines of text every 4 units, stopping short of the lower edge: for a sheet from y 5 to 26
    // they fall at 11, 15, 19 and 23.
    for (qreal y = r.top() + 6; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// The two rings rise 3 units above `r`, so the caller must leave space over it. The header band
// takes 22% of the height and the days share the rest.
void calendarPage(QPainter& p, const QRectF& r)
{
    p.setPen(stroke(2));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(kWhite);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.22));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left() + r.width() * 0.28, r.top() - 3), QPointF(r.left() + r.width() * 0.28, r.top() + 2));
    p.drawLine(QPointF(r.right() - r.width() * 0.28, r.top() - 3), QPointF(r.right() - r.width() * 0.28, r.top() + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // Size of one day's cell, 4 across and 3 down below the band. A page 20 wide and 19 high gives
    // cells of 5 by 4.94; each mark fills the middle 40% of its cell, leaving 30% as a gap on
    // every side.
    const qreal cw = r.width() / 4.0, ch = r.height() * 0.78 / 3.0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(r.left() + col * cw + cw * 0.3, r.top() + r.height() * 0.22 + row * ch + ch * 0.3,
                              cw * 0.4, ch * 0.4));
    p.setBrush(Qt::NoBrush);
}

// Placed at a fixed spot in the top right corner, above the snout of the pig drawn before it. The
// circle stays open because pig clears the brush.
void sexSign(QPainter& p, bool male)
{
    p.setPen(stroke(1.8));
    const QPointF c(24, 8);
    p.drawEllipse(c, 3, 3);
    if (male) {
        p.drawLine(QPointF(26, 6), QPointF(29, 3));
        p.drawLine(QPointF(29, 3), QPointF(26.5, 3));
        p.drawLine(QPointF(29, 3), QPointF(29, 5.5));
    } else {
        p.drawLine(QPointF(24, 11), QPointF(24, 15));
        p.drawLine(QPointF(22, 13.5), QPointF(26, 13.5));
    }
}

// Expects a painter scaled to the grid with an empty brush, as toolbarImage leaves it. `tile` is
// passed on for the eyes of the pigs. A number without a case adds nothing to the plain tile.
void glyph(QPainter& p, int n, const QColor& tile)
{
    switch (n) {
    case 1: {  // program settings: a gear
        p.setPen(stroke(3));
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            // Each tooth starts at radius 7, inside the rim drawn below, whose 2.5 stroke at
            // radius 6.5 covers 5.25 to 7.75, so teeth and rim join without a gap.
            p.drawLine(QPointF(16 + 7 * qCos(a), 16 + 7 * qSin(a)), QPointF(16 + 10.5 * qCos(a), 16 + 10.5 * qSin(a)));
        }
        p.setPen(stroke(2.5));
        p.drawEllipse(QPointF(16, 16), 6.5, 6.5);
        p.drawEllipse(QPointF(16, 16), 2, 2);
        break;
    }
    case 2: {  // repair: a wrench
        p.setPen(stroke(4));
        p.drawLine(QPointF(8, 24), QPointF(18, 14));
        p.setPen(stroke(2.5));
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 135 and sweeping 270 degrees ends at 45, which leaves the open jaw at the top.
        p.drawArc(QRectF(15, 5, 12, 12), 135 * 16, 270 * 16);
        break;
    }
    case 3: {  // feed: a sack
        p.setPen(stroke(2));
        QPainterPath sack;
        sack.moveTo(12, 10);
        sack.lineTo(20, 10);
        sack.quadTo(26, 16, 25, 26);
        sack.lineTo(7, 26);
        sack.quadTo(6, 16, 12, 10);
        p.drawPath(sack);
        p.drawLine(QPointF(11, 7), QPointF(21, 7));
        p.drawLine(QPointF(12, 18), QPointF(20, 18));
        break;
    }
    case 4: {  // tools inventory: a box
        p.setPen(stroke(2));
        p.drawRect(QRectF(7, 13, 14, 12));
        QPolygonF top;
        // The lid shares the front's upper edge and is shifted 5 right and 5 up; the two lines
        // after it use the same shift to close the right side.
        top << QPointF(7, 13) << QPointF(12, 8) << QPointF(26, 8) << QPointF(21, 13);
        p.drawPolygon(top);
        p.drawLine(QPointF(26, 8), QPointF(26, 20));
        p.drawLine(QPointF(26, 20), QPointF(21, 25));
        break;
    }
    case 5: syringe(p); break;  // drugs
    case 6: person(p, QPointF(16, 10), 1.0); break;  // employees
    case 7: {  // suppliers: a truck
        p.setPen(stroke(2));
        p.drawRect(QRectF(4, 10, 15, 11));
        QPolygonF cab;
        cab << QPointF(19, 13) << QPointF(24, 13) << QPointF(28, 17) << QPointF(28, 21) << QPointF(19, 21);
        p.drawPolygon(cab);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(9, 23), 2.5, 2.5);
        p.drawEllipse(QPointF(23, 23), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 8:  // clients: two persons
        // At 0.8 the bodies span x 5.4 to 16.6 and 15.4 to 26.6; the small overlap merges, as both
        // are plain white.
        person(p, QPointF(11, 11), 0.8);
        person(p, QPointF(21, 11), 0.8);
        break;
    case 9: {  // sale prices: a tag
        p.setPen(stroke(2));
        QPolygonF tag;
        tag << QPointF(6, 14) << QPointF(14, 6) << QPointF(26, 6) << QPointF(26, 18) << QPointF(18, 26);
        p.drawPolygon(tag);
        p.drawEllipse(QPointF(21, 11), 2, 2);
        break;
    }
    case 10:  // breeding sow
        pig(p, QRectF(4, 12, 18, 11), tile);
        sexSign(p, false);
        break;
    case 11:  // boar
        pig(p, QRectF(4, 12, 18, 11), tile);
        sexSign(p, true);
        break;
    case 12: {  // start of gestation: a heart
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        QPainterPath heart;
        // The outline starts and ends at the lower tip, and its control points mirror each other
        // about x = 16 (4 and 28, 11 and 21), so a change on one side needs its twin on the other.
        heart.moveTo(16, 26);
        heart.cubicTo(4, 18, 5, 7, 11, 7);
        heart.cubicTo(14, 7, 16, 10, 16, 12);
        heart.cubicTo(16, 10, 18, 7, 21, 7);
        heart.cubicTo(27, 7, 28, 18, 16, 26);
        p.drawPath(heart);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 13:  // farrowing: a sow and her piglet
        pig(p, QRectF(3, 8, 16, 10), tile);
        pig(p, QRectF(15, 20, 9, 5), tile);
        break;
    case 14: {  // weaning: a piglet leaving
        pig(p, QRectF(4, 13, 12, 7), tile);
        // pig leaves no pen set, so without this the arrow would not show.
        p.setPen(stroke(2.5));
        p.drawLine(QPointF(19, 16), QPointF(28, 16));
        p.drawLine(QPointF(24, 12), QPointF(28, 16));
        p.drawLine(QPointF(24, 20), QPointF(28, 16));
        break;
    }
    case 15:  // new lot
        fence(p);
        plus(p, QPointF(24, 8), 4);
        break;
    case 16: {  // modify lot: fence and pencil
        fence(p);
        p.setPen(stroke(3));
        p.drawLine(QPointF(19, 12), QPointF(27, 4));
        break;
    }
    case 17: {  // delete lot
        fence(p);
        p.setPen(stroke(2.5));
        p.drawLine(QPointF(21, 4), QPointF(28, 11));
        p.drawLine(QPointF(28, 4), QPointF(21, 11));
        break;
    }
    case 18:  // animals into a lot
        pig(p, QRectF(3, 14, 17, 10), tile);
        plus(p, QPointF(24, 8), 4);
        break;
    case 19: {  // death of an animal: a cross
        p.setPen(stroke(3.5));
        p.drawLine(QPointF(16, 5), QPointF(16, 27));
        p.drawLine(QPointF(9, 12), QPointF(23, 12));
        break;
    }
    case 20: {  // feeding: a trough with grain
        p.setPen(stroke(2));
        QPainterPath bowl;
        bowl.moveTo(5, 16);
        bowl.lineTo(27, 16);
        bowl.quadTo(26, 26, 16, 26);
        bowl.quadTo(6, 26, 5, 16);
        p.drawPath(bowl);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        for (const QPointF& g : {QPointF(11, 12), QPointF(16, 10), QPointF(21, 12), QPointF(14, 7), QPointF(19, 7)})
            p.drawEllipse(g, 1.6, 1.6);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 21: {  // drugs for a lot: a vial
        p.setPen(stroke(2));
        p.drawRoundedRect(QRectF(11, 11, 10, 15), 2, 2);
        p.drawRect(QRectF(13, 6, 6, 5));
        plus(p, QPointF(16, 18.5), 3);
        break;
    }
    case 22: {  // expenses: stacked coins
        p.setPen(stroke(2));
        // Each ellipse is 7 high but only 5 above the last, so neighbours overlap by 2 units and
        // read as a stack.
        for (qreal y : {22.0, 17.0, 12.0})
            p.drawEllipse(QRectF(7, y - 3, 18, 7));
        break;
    }
    case 23: {  // sales invoice: a page and an arrow out
        page(p, QRectF(6, 5, 15, 21));
        p.setPen(stroke(2.5));
        p.drawLine(QPointF(19, 22), QPointF(28, 22));
        p.drawLine(QPointF(25, 19), QPointF(28, 22));
        p.drawLine(QPointF(25, 25), QPointF(28, 22));
        break;
    }
    case 24: {  // purchase: a cart
        p.setPen(stroke(2));
        p.drawLine(QPointF(3, 7), QPointF(8, 7));
        QPolygonF basket;
        basket << QPointF(8, 7) << QPointF(27, 10) << QPointF(24, 19) << QPointF(10, 19);
        p.drawPolygon(basket);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(12, 24), 2.2, 2.2);
        p.drawEllipse(QPointF(22, 24), 2.2, 2.2);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 25: {  // cheque
        p.setPen(stroke(2));
        p.drawRect(QRectF(3, 9, 26, 14));
        p.setPen(stroke(1.5));
        p.drawLine(QPointF(6, 14), QPointF(16, 14));
        QPainterPath sign;
        sign.moveTo(15, 20);
        sign.cubicTo(18, 15, 19, 22, 21, 18);
        sign.cubicTo(23, 15, 24, 21, 26, 19);
        p.drawPath(sign);
        break;
    }
    case 26: {  // bank deposit: the bank
        p.setPen(stroke(2));
        QPolygonF roof;
        roof << QPointF(4, 12) << QPointF(16, 5) << QPointF(28, 12);
        p.drawPolygon(roof);
        // Less the 1 taken off below, the columns stand at 7, 13, 19 and 25, evenly about the
        // roof's peak at 16.
        for (int x : {8, 14, 20, 26})
            p.drawLine(QPointF(x - 1, 14), QPointF(x - 1, 23));
        p.drawLine(QPointF(4, 26), QPointF(28, 26));
        break;
    }
    case 27: {  // farm summary: a bar chart
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        // The bars share a foot at y = 26, so top and height must change together: 17 + 9, 10 +
        // 16, 14 + 12.
        p.drawRect(QRectF(7, 17, 4, 9));
        p.drawRect(QRectF(14, 10, 4, 16));
        p.drawRect(QRectF(21, 14, 4, 12));
        p.setBrush(Qt::NoBrush);
        p.setPen(stroke(1.5));
        p.drawLine(QPointF(5, 27), QPointF(27, 27));
        break;
    }
    case 28: calendarPage(p, QRectF(6, 7, 20, 19)); break;
    case 29:  // date calculator
        // Smaller and lower than the calendar of case 28, to make room on the right for the plus
        // and the minus.
        calendarPage(p, QRectF(4, 9, 16, 16));
        plus(p, QPointF(25, 9), 3.5);
        p.setPen(stroke(2.5));
        p.drawLine(QPointF(21.5, 21), QPointF(28.5, 21));
        break;
    default: break;
    }
}

}  // namespace

QImage toolbarImage(int n, int size)
{
    // Neither groupColour nor glyph rejects a number: 30 would get a plain tile in the last
    // group's colour.
    if (n < 1 || n > kToolbarCount || size <= 0)
        return {};
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared; the corners outside the rounded
    // tile stay transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QColor tile = groupColour(n);
    p.setPen(QPen(tile.darker(140), 1));
    p.setBrush(tile);
    // The half-unit inset keeps the whole 1-unit outline inside the picture, from 0 to 32.
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    // With the tile's brush still set, outlined shapes would be filled and cover strokes already
    // drawn, as the coins of case 22 would.
    p.setBrush(Qt::NoBrush);
    glyph(p, n, tile);
    return img;
}

QPixmap toolbar(int n, int size) { return QPixmap::fromImage(toolbarImage(n, size)); }

QPixmap logo(const QSize& size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(255, 243, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio fits the whole 32 x 24 drawing, and the rest is split evenly as margins:
    // 200 x 120 gives min(6.25, 5) = 5 and 20 pixels at either side. The shift comes before the
    // scaling because it is in pixels.
    const qreal s = qMin(size.width() / 32.0, size.height() / 24.0);
    p.translate((size.width() - 32 * s) / 2, (size.height() - 24 * s) / 2);
    p.scale(s, s);
    const QColor tile(194, 24, 91);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawEllipse(QRectF(1, 1, 30, 22));
    pig(p, QRectF(6, 7, 17, 10), tile);
    return QPixmap::fromImage(img);
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is drawn afresh from the same shapes, so QIcon can pick a close match rather than
    // stretch one bitmap.
    for (int s : {16, 32, 64}) {
        QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s / 32.0, s / 32.0);
        const QColor tile(194, 24, 91);
        p.setPen(Qt::NoPen);
        p.setBrush(tile);
        p.drawEllipse(QRectF(1, 1, 30, 30));
        pig(p, QRectF(5, 11, 19, 11), tile);
        p.end();
        icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

}  // namespace pictures
