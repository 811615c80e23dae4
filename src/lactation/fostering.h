#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "register.h"

// Moving a piglet from the litter of one nursing sow to another's: its row
// with every value it carries, its cost included, under the number it takes
// at the new sow, and both nursing counts, as one posting.
namespace lactation {

// The sows in lactation that may receive a piglet of the origin: all but her.
QStringList destinations(const QStringList& nursing, const QString& origin);

// What the window holds when "Transferir" is pressed.
struct FosterInput {
    QString date;         // Text1: checked, stored nowhere
    QString origin;       // Combo1
    QString piglet;       // Combo2
    QString destination;  // Combo4
    QString number;       // Text2: the piglet's number at the destination
};

// Checks the move and writes it as one posting. The piglet keeps the cycle
// it was born in; the sow that farrowed it is noted on its row while another
// sow nurses it, so that its death moves the counters of that cycle. A
// refusal writes nothing. Throws Failure, with nothing written, when a file
// cannot be read or written.
std::optional<herd::Refusal> fosterPiglet(const QString& dataDir, const FosterInput& in);

}  // namespace lactation
