/*
 * Builds a strip of four arrow buttons with a caption between them, for stepping through records.
 * A click is only passed on to the bar's first, previous, next or last; nothing here knows the
 * records or the position, so whoever moves must also give the new text to setCaption.
 */
#include "recordbar.h"

#include "keyboard.h"
#include "widths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
// The parent owns the button, so nobody deletes it by hand. `name` becomes the object name, by
// which Qt can look the button up, while `text` and `tip` are what the user sees.
QToolButton* arrow(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(false);
    return b;
}
}  // namespace

RecordBar::RecordBar(QWidget* parent) : QWidget(parent)
{
    // Its arrows change the record the window works on: Return passes them by.
    setProperty(keys::kChooser, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QToolButton* toFirst = arrow(this, QStringLiteral("first"), QStringLiteral("|<"), QStringLiteral("Primero"));
    QToolButton* toPrevious = arrow(this, QStringLiteral("previous"), QStringLiteral("<"), QStringLiteral("Anterior"));
    QToolButton* toNext = arrow(this, QStringLiteral("next"), QStringLiteral(">"), QStringLiteral("Siguiente"));
    QToolButton* toLast = arrow(this, QStringLiteral("last"), QStringLiteral(">|"), QStringLiteral("Último"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignCenter);
    widths::atLeast(caption_, 15);
    layout->addWidget(toFirst);
    layout->addWidget(toPrevious);
    // Only the caption stretches, so extra width goes to it and the arrows stay at the two ends.
    layout->addWidget(caption_, 1);
    layout->addWidget(toNext);
    layout->addWidget(toLast);
    connect(toFirst, &QToolButton::clicked, this, &RecordBar::first);
    connect(toPrevious, &QToolButton::clicked, this, &RecordBar::previous);
    connect(toNext, &QToolButton::clicked, this, &RecordBar::next);
    connect(toLast, &QToolButton::clicked, this, &RecordBar::last);
}

void RecordBar::setCaption(const QString& text) { caption_->setText(text); }

// Read back from the label, which holds the text.
QString RecordBar::caption() const { return caption_->text(); }
