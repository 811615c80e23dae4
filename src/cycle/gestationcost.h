#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

#include "database.h"

// What one gestation cost the farm, from the mating that opened the cycle to
// the farrowing: the sow's share of what her fattening lot spent over those
// days, plus the sire's share (the boar's share of his lot spread over his
// matings of those days, or the insemination's cost).
namespace cycle {

// What the farrowing window holds when the cost is asked for.
struct GestationInput {
    QString sow;        // Combo1: her breeding code
    QString start;      // Label7: the gestation's start (dd/MM/yyyy or ISO)
    QString farrowing;  // Text1: the farrowing date
    QString marker;     // Label24: "AI" for a boar, the insemination's cost otherwise
    QString boar;       // Label9: the boar's breeding code
};

// One animal's share of its lot over the gestation.
struct LotShare {
    double feed = 0;
    double drugs = 0;
    double other = 0;
    double labour = 0;
};

// A lot's own file, "lotes/<code>.mdb" with the code trimmed. Throws Failure
// when the code cannot name a file or the file is not there.
QString lotFile(const QString& dataDir, const QVariant& lote);

// The share of animal number `animal` of the lot in `file` over the days
// from s to f (ISO, both included), labour aside: each feeding day with a
// head count above 0 adds its cost per head, each of its drug rows its
// quantity times its unit cost, the lot's expenses over its head count.
LotShare lotShare(const QString& file, const QString& animal, const QString& s, const QString& f);
// The same on the lot's file opened by the caller.
LotShare lotShare(db::Connection& lot, const QString& animal, const QString& s, const QString& f);

// A date typed dd/MM/yyyy or stored ISO; a null date when it is neither.
QDate dateOf(const QString& text);

struct GestationCost {
    LotShare sow;
    LotShare boar;        // already divided by his matings
    int matings = 0;      // M: the boar's matings inside the gestation
    double insemination = 0;
    double total = 0;
};

// The stage captions a progress panel shows.
using Stage = std::function<void(const QString& caption, int yields)>;

// The gestation cost. The dated rows counted lie between the start and the
// farrowing, both included; the labour runs over the days between them. Each
// drug row costs its quantity times its unit cost. A share whose head count
// is 0 or empty counts 0, as does the boar's share when he has no mating in
// the period. When the marker is neither "AI" nor a number, the sow's own
// items alone are the cost. Reads only. Throws Failure, with the message to
// show, when a date is not a date, the farrowing comes before the start, or
// the sow, her lot's file, the boar or his lot's file cannot be found.
GestationCost CalculaCostoGestacion(const QString& dataDir, const GestationInput& in, const Stage& stage = {});

}  // namespace cycle
