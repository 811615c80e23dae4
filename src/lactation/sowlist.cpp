/*
 * Refills a combo box with the nursing sows; a register whose sows are all out of lactation still
 * answers true, with an empty list.
 */
#include "sowlist.h"

#include "messages.h"
#include "nursing.h"

#include <QComboBox>

namespace lactation {

bool offerNursingSows(QComboBox* list, const QString& dataDir, const QString& none, QWidget* parent)
{
    list->clear();
    const cycle::Choices sows = nursingSows(dataDir);
    if (!sows.any) {
        msg::info(none, QString(), parent);
        return false;
    }
    list->addItems(sows.items);
    list->setCurrentIndex(-1);
    return true;
}

}  // namespace lactation
