#pragma once
#include "posting.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Registering an animal of an active fattening lot as a breeding sow or a
// boar: its breeding code (lot code, a point, its number in the lot), its row
// in `Cerdas` or `Verracos` of "actual.mdb" and its own file, a copy of the
// template "cerdas.mdb" or "verracos.mdb" in the folder "cerdas" or
// "verracos" named by the code. The animal stays in its lot.
namespace herd {

// Why a registration or an edit does not go on: the messages to show, in
// order, the box that takes the focus, and whether the lot and animal boxes
// are emptied.
struct Refusal {
    QStringList messages;
    QString box;
    bool clearLotAndAnimal = false;
    bool operator==(const Refusal&) const = default;
};

// A refusal of one message, the focus to `box`.
inline Refusal refusal(const QString& message, const QString& box = QString()) { return Refusal{{message}, box}; }

// The farm's file of sows, boars, cages and pens.
QString farmFile(const QString& dataDir);

// A code, cage or animal number as the lists show it: a number with its sign
// blank (" 12"), anything else as stored.
QString listed(const QVariant& stored);

// The lots offered: the active lots with animals, in the order of the active
// lots, each code with its sign blank. `anyActive` is false when there is no
// active lot at all.
struct LotChoices {
    bool anyActive = false;
    QStringList items;
};
LotChoices lotChoices(const QString& dataDir);

// A lot typed or picked: found only when the text is all digits and names an
// active lot; then its active animals as the list shows them.
enum class LotLookup { Found, NoLot, NoAnimals };
struct LotAnimals {
    LotLookup outcome = LotLookup::NoLot;
    QStringList items;
};
LotAnimals lotAnimals(const QString& dataDir, const QString& lotText);

// The gestation cages a sow can be registered into: usable and free, in
// table order, as the list shows them.
QStringList freeCages(const QString& dataDir);

// What the sow registration window holds, box by box.
struct SowInput {
    QString lot, animal;  // Combo1, Combo2
    QString registered;   // Text8
    QString origin;       // Text4
    QString cage;         // Combo3, optional
    QString born;         // Text1
    QString previous;     // Text2: farrowings before registration
    QString lastFarrowing;  // Text3
    QString weight;       // Text5
    QString teats;        // Text6
    QString notes;        // Text7
};

// What the boar registration window holds.
struct BoarInput {
    QString lot, animal;  // Combo1, Combo2
    QString registered;   // Text8
    QString born;         // Text1
    QString weight;       // Text3
    QString notes;        // Text2
};

// The outcome of a registration: a refusal, or the code registered.
struct Registered {
    std::optional<Refusal> refusal;
    QString code;
    posting::Booked booked;  // a step after the commit left to the next start
};

// Checks a sow's registration and, when it passes, writes it as one
// posting: her file copied from the template, then her card, her `Cerdas`
// row and the chosen cage in one transaction (the copy goes again if that
// fails). The silent corrections of the boxes (previous farrowings "0",
// last farrowing and weight emptied) are made in `in`. A refusal writes
// nothing. A file of the code that no register row names is archived in
// "borrados" first. Throws Failure when a file cannot be written.
Registered registerSow(const QString& dataDir, SowInput& in);

// The same for a boar: his `Verracos` row, his file and his card.
Registered registerBoar(const QString& dataDir, BoarInput& in);

}  // namespace herd
