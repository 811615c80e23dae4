#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "register.h"

namespace posting {
class Posting;
}

// The farrowing of a sow in gestation: the litter built in the scratch table
// of "temp.mdb", its checks, and the farrowing written as one posting.
namespace cycle {

// What the farrowing window holds when "Registrar" is pressed.
struct FarrowingInput {
    QString sow;          // Combo1
    QString date;         // Text1
    QString pen;          // Combo4: a free pen
    QString occupiedPen;  // Text6: the pen she is already in
    // Text2(0)..Text2(5): live, dead and mummified females, then males.
    std::array<QString, 6> counts;
    QString cycle;   // Label6
    QString start;   // Label7: the gestation's start
    QString number;  // Label8: this farrowing's number
    QString sire;    // Label9
    QString marker;  // Label24
    QString weight;  // Text5: the average birth weight
    bool iron = true;
    QString ironDrug, ironDose;  // Combo2, Text3
    bool vaccine = true;
    QString vaccineDrug, vaccineDose;  // Combo3, Text4
    bool castrar = false, descolar = false, descolmillar = false, marcar = false;
    bool individualWeights = false;  // Check5
    bool numbering = true;           // Check6
    QString from = QStringLiteral("1"), step = QStringLiteral("1");  // Text9, Text10
};

// The live piglets (live females and live males) and all those born.
int livePiglets(const FarrowingInput& in);
int bornPiglets(const FarrowingInput& in);

// The checks made before the litter is built, in order; the first that fails.
std::optional<herd::Refusal> checkFarrowing(const FarrowingInput& in);
// The check of the average weight, made once the litter is built.
std::optional<herd::Refusal> checkWeight(const FarrowingInput& in);

// Empties the scratch table and writes one row a live piglet: females first,
// numbered from `from` by `step` when numbering is on, otherwise without a
// number; each with the average weight unless individual weights are asked
// for. Throws Failure.
void buildLitter(const QString& dataDir, const FarrowingInput& in);

// True when the piglet grid is to be shown: weights or numbers are typed.
bool litterToType(const FarrowingInput& in);

// The refusal of the litter as the grid holds it: a number that is empty or
// repeated (blanks aside) or a sex that is not "H" or "M". Nothing when fit.
std::optional<QString> checkLitter(const QString& dataDir);
// The average weight the grid gives: the sum of the typed weights over the
// piglets born (0 without any born).
double typedAverage(const QString& dataDir, int born);

// Writes the checked farrowing with the gestation cost G: the piglets, the
// cycle's figures, the card, the iron and vaccine rows, her state, the
// boar's counters and piglets, the cages and the pen, as one posting. Answers
// true when the live piglets outnumber her teats. Throws Failure, with
// nothing written, when a file cannot be read or written, or the sow or her
// boar is not found.
bool postFarrowing(const QString& dataDir, const FarrowingInput& in, double G);
// The same inside a caller's posting on "actual.mdb".
bool postFarrowing(posting::Posting& p, const FarrowingInput& in, double G);

}  // namespace cycle

// What the farrowing window lists and shows.
namespace cycle {

struct FarrowingLists {
    bool anySow = false;  // `Cerdas` has a row at all
    QStringList sows;     // the sows in gestation, in table order
    QStringList drugs;    // every named drug and procedure of the catalogue
    QStringList pens;     // the free farrowing pens
};
FarrowingLists farrowingLists(const QString& dataDir);

// A sow in gestation as the window shows her once picked.
struct FarrowingSow {
    QString date;      // Text1: her gestation's start plus 110 days, empty without one
    QString cycle;     // Label6
    QString start;     // Label7
    QString number;    // Label8: her farrowings plus 1
    QString notes;     // Text11
    QString pen;       // Text6: the pen she is already in, empty when none
    bool insemination = false;  // Label4: "Ins. Artificial:" rather than "Reproductor:"
    QString sire;      // Label9: empty when no mating opened her cycle
    QString marker;    // Label24: "AI" for a boar, the insemination's cost
};
// Nothing when no `Cerdas` row has the code. Throws Failure.
std::optional<FarrowingSow> farrowingSow(const QString& dataDir, const QString& code);

// The unit of measure of a drug of the catalogue; nothing when it is not there.
std::optional<QString> drugUnit(const QString& dataDir, const QString& name);

}  // namespace cycle
