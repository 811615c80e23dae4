#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "feeding.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The part that the feeding entry windows share: the range's two date boxes
// with their pickers and the seven feed slots (picker DBCombo1.., quantity
// and cost boxes Text1(1).., ticks Check4(0)..), reached by their names.
namespace supplies {

QComboBox* slotPicker(const QWidget* w, int k);
QLineEdit* slotBox(const QWidget* w, const QString& name);
QCheckBox* slotTick(const QWidget* w, int column, int k);  // column 0 E, 1 P, 2 A

// Gives the slot arrays their indexed names and adds the date pickers of the
// range (Command3 for `from`, Command4 for `to`) beside their boxes.
void setUpFeedingForm(QWidget* w, QLineEdit* from, QBoxLayout* fromLayout, QLineEdit* to, QBoxLayout* toLayout);
// Lists the feeds in every picker after an empty entry that leaves the slot
// unused; `picked(k)` runs when the user picks in slot k.
void fillFeedPickers(QWidget* w, const QStringList& feeds, const std::function<void(int)>& picked);

void tickColumn(QWidget* w, int column, bool on);
void tickAllSlots(QWidget* w);
// Empties the pickers, quantities and costs.
void clearSlots(QWidget* w);
// Whether any slot has a quantity typed.
bool anyQuantity(const QWidget* w);
// The slots as typed and ticked.
std::array<FeedSlot, feedslots::kCount> readSlots(const QWidget* w);
// Puts the offered price of slot k's feed into its cost box. Throws Failure.
void offerPrice(QWidget* w, int k, const QString& dataDir);
// Shows a refusal: its message, the box set back, the focus.
void showRefusal(QWidget* w, const FeedingRefusal& r);

}  // namespace supplies
