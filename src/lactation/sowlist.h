#pragma once
#include <QString>

class QComboBox;
class QWidget;

namespace lactation {

// Fills the list with the sows in lactation, none picked. With no sow
// registered at all, shows `none` and answers false (the list stays empty).
// Throws Failure when the register cannot be read.
bool offerNursingSows(QComboBox* list, const QString& dataDir, const QString& none, QWidget* parent);

}  // namespace lactation
