#include "boxstart.h"

#include <QLineEdit>
#include <QVariant>

namespace boxes {

namespace {

const char* const kWatched = "tirsalShowsFromStart";

// A text the user typed is marked modified; one the program set is not.
void toStart(QLineEdit* box)
{
    if (!box->hasFocus() && !box->isModified())
        box->setCursorPosition(0);
}

}  // namespace

void showFromStart(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        toStart(box);
        if (box->property(kWatched).toBool())
            continue;
        box->setProperty(kWatched, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { toStart(box); });
    }
}

}  // namespace boxes
