/*
 * Works on the seven feed slots of a feeding entry window, whose widgets hold the state: nothing
 * is kept here between calls. Controls are looked up by object name, so setUpFeedingForm() has to
 * run first; until it has renamed the members of the arrays, the indexed names that slotTick()
 * asks for do not exist. fillFeedPickers() then loads the lists, and readSlots() copies pickers,
 * boxes and ticks into plain FeedSlot values without checking them. showRefusal() carries the
 * answer back to the controls.
 */
#include "feedslotform.h"

#include "escogefecha.h"
#include "messages.h"
#include "rowbinding.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace supplies {

QComboBox* slotPicker(const QWidget* w, int k) { return w->findChild<QComboBox*>(feedBox(k)); }

QLineEdit* slotBox(const QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }

QCheckBox* slotTick(const QWidget* w, int column, int k)
{
    // The ticks form one array laid out column by column: with seven slots, column 2 and slot 3
    // give 2 * 7 + 3, Check4(17).
    return w->findChild<QCheckBox*>(QStringLiteral("Check4(%1)").arg(column * feedslots::kCount + k));
}

void setUpFeedingForm(QWidget* w, QLineEdit* from, QBoxLayout* fromLayout, QLineEdit* to, QBoxLayout* toLayout)
{
    nameArrayMembers(w, {QStringLiteral("Text1"), QStringLiteral("Check4")});
    auto* fromPicker = new EscogeFecha(from, EscogeFecha::Rule::A, w);
    fromPicker->setObjectName(QStringLiteral("Command3"));
    fromPicker->setNames(QStringLiteral("Frame5"), QStringLiteral("Calendar1"), QStringLiteral("Label20"));
    fromLayout->addWidget(fromPicker);
    auto* toPicker = new EscogeFecha(to, EscogeFecha::Rule::A, w);
    toPicker->setObjectName(QStringLiteral("Command4"));
    toPicker->setNames(QStringLiteral("Frame6"), QStringLiteral("Calendar2"), QStringLiteral("Label21"));
    toLayout->addWidget(toPicker);
}

void fillFeedPickers(QWidget* w, const QStringList& feeds, const std::function<void(int)>& picked)
{
    for (int k = 0; k < feedslots::kCount; ++k) {
        QComboBox* combo = slotPicker(w, k);
        combo->setEditable(false);
        // The blank entry must stay at index 0, because clearSlots() selects index 0 to mean no
        // feed.
        combo->addItem(QString());
        combo->addItems(feeds);
        // The signal comes from a choice by the user, not from setCurrentIndex(), so clearSlots()
        // does not set off `picked`. The lambda holds its own copy of the function.
        QObject::connect(combo, &QComboBox::activated, w, [picked, k] { picked(k); });
    }
}

void tickColumn(QWidget* w, int column, bool on)
{
    for (int k = 0; k < feedslots::kCount; ++k)
        slotTick(w, column, k)->setChecked(on);
}

void tickAllSlots(QWidget* w)
{
    for (int column = 0; column < 3; ++column)
        tickColumn(w, column, true);
}

void clearSlots(QWidget* w)
{
    for (int k = 0; k < feedslots::kCount; ++k) {
        slotPicker(w, k)->setCurrentIndex(0);
        slotBox(w, quantityBox(k))->clear();
        slotBox(w, costBox(k))->clear();
    }
}

bool anyQuantity(const QWidget* w)
{
    // Blanks alone do not count as a quantity, but a quantity typed in a slot without a feed does.
    for (int k = 0; k < feedslots::kCount; ++k)
        if (!slotBox(w, quantityBox(k))->text().trimmed().isEmpty())
            return true;
    return false;
}

std::array<FeedSlot, feedslots::kCount> readSlots(const QWidget* w)
{
    std::array<FeedSlot, feedslots::kCount> out;
    for (int k = 0; k < feedslots::kCount; ++k) {
        FeedSlot& s = out[k];
        s.feed = slotPicker(w, k)->currentText();
        s.quantity = slotBox(w, quantityBox(k))->text();
        s.cost = slotBox(w, costBox(k))->text();
        s.deduct = slotTick(w, 0, k)->isChecked();
        s.price = slotTick(w, 1, k)->isChecked();
        s.write = slotTick(w, 2, k)->isChecked();
    }
    return out;
}

void offerPrice(QWidget* w, int k, const QString& dataDir)
{
    const QString feed = slotPicker(w, k)->currentText();
    // With no feed picked the cost box keeps its text, and so it does when offeredPrice() throws.
    if (!feed.isEmpty())
        slotBox(w, costBox(k))->setText(offeredPrice(dataDir, feed));
}

void showRefusal(QWidget* w, const FeedingRefusal& r)
{
    msg::box(r.message, msg::Buttons::Ok, msg::Icon::None, QString(), w);
    if (!r.resetBox.isEmpty())
        slotBox(w, r.resetBox)->setText(r.resetText);
    if (QWidget* focus = w->findChild<QWidget*>(r.focus))
        focus->setFocus();
}

}  // namespace supplies
