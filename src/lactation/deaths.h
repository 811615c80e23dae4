#pragma once
#include "posting.h"
#include <QString>
#include <QStringList>
#include <optional>

#include "database.h"
#include "register.h"

// The death of a piglet nursed by a sow in lactation: its row leaves her
// litter, its cost may be shared among other nursing piglets, her nursing
// count and the counters of the cycle it was born in move, and the dead-piglet
// log of "Muertes.mdb" gains a row.
namespace lactation {

// The piglets a sow nurses, as the death window lists them: every living
// piglet she nurses, her own and those fostered in, and her card's nursing
// count as stored.
struct Litter {
    QString count;       // Label9: NoLechones
    QStringList piglets;  // Combo2, in table order
};
// Nothing when no `Cerdas` row has the code. Throws Failure.
std::optional<Litter> litterOf(const QString& dataDir, const QString& sow);

// A piglet's accumulated cost: shown whole ("$1,235", "($40)") and as stored.
struct PigletCost {
    QString shown;   // Label8
    QString stored;  // Label11
};
std::optional<PigletCost> pigletCost(const QString& dataDir, const QString& sow, const QString& piglet);

// Where the dead piglet's cost goes (Option1, Option2, Option3).
enum class Share { Litter, AllNursing, None };

// What the window holds when "Registrar" is pressed.
struct DeathInput {
    QString sow;     // Combo1
    QString piglet;  // Combo2
    QString date;    // Text1
    QString motivo;  // Text2
    Share share = Share::Litter;
};

// Checks the death and writes it as one posting: the piglet's row deleted,
// its cost shared, the nursing sow's count less one, the counters of the
// cycle it was born in (at the sow that farrowed it) moved from live to dead
// by its sex, and the log row. A share with no piglet to receive it (a
// divisor of 0 or less) is refused. A refusal writes nothing. Throws Failure,
// with nothing written, when a file cannot be read or written. `booked`, when
// given, learns whether a step after the commit was left to the next start.
std::optional<herd::Refusal> registerDeath(const QString& dataDir, const DeathInput& in,
                                           int groupSize = db::kMaxAttached + 1, posting::Booked* booked = nullptr);

}  // namespace lactation
