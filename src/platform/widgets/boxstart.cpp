#include "boxstart.h"

#include <QLineEdit>
#include <QVariant>

namespace boxes {

namespace {

const char* const kWatched = "tirsalShowsFromStart";

// A text the user typed is marked modified; one the program set is not.
// A change while the user is in the box is left alone (the user may be
// typing there), unless it is the window's showing.
void toStart(QLineEdit* box, bool showing)
{
    if ((showing || !box->hasFocus()) && !box->isModified())
        box->setCursorPosition(0);
}

}  // namespace

void showFromStart(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        toStart(box, true);
        if (box->property(kWatched).toBool())
            continue;
        box->setProperty(kWatched, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { toStart(box, false); });
    }
}

void selectFromStart(QWidget* box)
{
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line || !line->hasSelectedText() || line->selectedText() != line->text())
        return;
    const int n = int(line->text().size());
    line->setSelection(n, -n);
}

}  // namespace boxes
