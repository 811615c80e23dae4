#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "register.h"

namespace posting {
class Posting;
}

// The mating or insemination that opens a sow's next cycle: what the mating
// window lists and shows, its checks, and the mating written as one posting.
namespace cycle {

// A list the window offers; `any` is false when its table has no row at all.
struct Choices {
    bool any = false;
    QStringList items;
};

// The codes of the sows that may be mated, in table order.
Choices mateableSows(const QString& dataDir);
// The codes of the active boars, in table order; a boar awaiting the
// farrowing of an earlier mating is offered.
Choices activeBoars(const QString& dataDir);
// The descriptions of every insemination product, whatever its stock.
Choices products(const QString& dataDir);

// A sow as the window shows her once picked.
struct SowInfo {
    QString cycle;       // Label5: the cycle this mating opens
    QString farrowings;  // Label7: AcumPartos
    QString age;         // Label9: days since her birth
    QString born;        // Label18
    QString weight;      // Label19
    QString cage;        // Label20: JaulaGest
    QString module;      // Label21
    QString piglets;     // Label22: Acumlechones
    QString teats;       // Label23
};
// Nothing when no `Cerdas` row has the code. Throws Failure when her file
// cannot be read.
std::optional<SowInfo> sowInfo(const QString& dataDir, const QString& code);

// The boar or product picked, as the window's three value labels show it.
struct SireInfo {
    QString first;   // Label27: the boar's birth date, or the product's code
    QString second;  // Label28: the boar's age in days, or the cost of one dose
    QString third;   // Label29: the boar's weight, or the doses in stock
};
std::optional<SireInfo> boarInfo(const QString& dataDir, const QString& code);
// The last product with that description.
std::optional<SireInfo> productInfo(const QString& dataDir, const QString& description);

// The expected farrowing date shown for a mating date: the date plus the
// gestation length (its numeric value, empty reads 0). Empty when the text
// is no date.
QString expectedFarrowing(const QString& date, const QString& gestationDays);

enum class Mode { Boar, Insemination };

// What the window holds when "Registrar" is pressed.
struct MatingInput {
    Mode mode = Mode::Boar;
    QString sow;     // Combo1
    QString sire;    // Combo2: a boar's code or a product's description
    QString date;    // Text1
    QString cycle;   // Label5
    QString sowBorn;  // Label18
    SireInfo shown;  // Label27..Label29, from the last pick
};

// Checks the mating and, when it passes, writes it as one posting: the sow's
// state in `Cerdas` and her card, a `Ciclos` and a `Montas` row in her file,
// and either the boar's counters, card and `Montas` row or one dose taken
// from the product's stock. A refusal writes nothing. Throws Failure when a
// file cannot be read or written; nothing is then written either.
std::optional<herd::Refusal> registerMating(const QString& dataDir, const MatingInput& in);

// The writes of a checked mating inside a caller's posting on "actual.mdb".
void postMating(posting::Posting& p, const MatingInput& in);

}  // namespace cycle
