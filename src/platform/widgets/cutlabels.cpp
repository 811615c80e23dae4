// A text longer than its widget's width: a label draws it cut with "…" (a
// path at its start), and a label, box or list shows it whole in its tooltip.
#include "widths.h"
#include "widths_detail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace widths {

namespace detail {

// Where a label draws a cut text: inside its frame and margin, after the
// indent that a framed label keeps on the side its text starts.
QRect labelRoom(const QLabel* label)
{
    QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    room.setLeft(room.left() + indent);
    return room;
}

QString cutTextOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)) || text.contains(QLatin1Char('\n')))
            return {};
        return label->fontMetrics().horizontalAdvance(text) > labelRoom(label).width() ? text : QString();
    }
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.editable = list->isEditable();
        opt.frame = list->hasFrame();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
        const QString text = list->currentText();
        const int margins = list->isEditable() ? 2 * kLineBoxMargin + kCursor : 0;
        return list->fontMetrics().horizontalAdvance(text) + margins > field.width() ? text : QString();
    }
    if (auto* box = qobject_cast<const QLineEdit*>(w)) {
        if (box->echoMode() != QLineEdit::Normal)
            return {};
        const QMargins tm = box->textMargins();
        const int room = box->contentsRect().width() - tm.left() - tm.right() - 2 * kLineBoxMargin - kCursor;
        const QString text = box->text();
        return box->fontMetrics().horizontalAdvance(text) > room ? text : QString();
    }
    return {};
}

// A display label whose text is longer than its width: its frame and its
// text cut with "…", drawn as the label would draw them.
bool paintCut(QLabel* label)
{
    const QString whole = cutTextOf(label);
    if (whole.isEmpty())
        return false;
    QPainter p(label);
    QStyleOptionFrame frame;
    frame.initFrom(label);
    frame.rect = label->frameRect();
    frame.frameShape = label->frameShape();
    frame.lineWidth = label->lineWidth();
    frame.midLineWidth = label->midLineWidth();
    if (label->frameShadow() == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (label->frameShadow() == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    label->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &p, label);
    const QRect room = labelRoom(label);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    // A path shows its end, the file's name; any other text its start.
    const bool path = isPath(label->property(kMinChars)) || isPath(label->property(kMaxChars));
    const QString shown = label->fontMetrics().elidedText(whole, path ? Qt::ElideLeft : Qt::ElideRight, room.width());
    // A cut text fills its room from the left, whatever the label's alignment.
    label->style()->drawItemText(&p, room, (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, label->palette(),
                                 label->isEnabled(), shown, label->foregroundRole());
    return true;
}

}  // namespace detail

using namespace detail;

QString cutText(const QWidget* w) { return cutTextOf(w); }

}  // namespace widths
