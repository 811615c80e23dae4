#pragma once
#include <QString>

#include "posting.h"

namespace supplies {

// What an entry window's "Aplicar" came to: written, or refused with a
// message and the box that takes the focus.
struct Outcome {
    QString message;        // empty when the entry was written
    QString box;            // the control to correct
    QString replacement;    // the box's new text, when replace is set
    bool replace = false;
    bool clearLot = false;  // the lot choice is dropped
    bool close = false;     // the window ends its work all the same
    int written = 0;        // rows written
    posting::Booked booked; // a step after the commit left to the next start

    bool ok() const { return message.isEmpty(); }
};

// A refusal with its message and the box that takes the focus.
inline Outcome refuse(const QString& message, const QString& box)
{
    Outcome o;
    o.message = message;
    o.box = box;
    return o;
}

}  // namespace supplies
