#pragma once
#include "posting.h"
#include <QString>
#include <QStringList>
#include <functional>

// The weaning of a litter: its piglets become animals of a fattening lot (a
// lot made for them, or an active lot they join), each logged in the weaning
// log; the sow's litter tables are emptied, her pen freed, a gestation cage
// taken when one was chosen, and she goes back to rest.
namespace cycle {

// What the weaning window holds when "Registrar" is pressed.
struct WeaningInput {
    QString sow;         // Combo1: her breeding code
    QString date;        // Text1: the weaning date (dd/MM/yyyy or ISO)
    QString cage;        // Combo2: a gestation cage, or empty
    bool newLot = true;  // Check1; otherwise Check2 with the lot of Combo3
    QString lot;         // Combo3: the existing lot's code
    // The litter's figures from its cost up to the weaning date.
    QString nursing;  // Label5: the card's nursing count, as stored
    double total = 0;  // the litter's total cost
    double weight = 0;  // the litter's weight
    QString cycle;    // Label20
    QString sire;     // Label21
};

// What the lot editor is opened with afterwards.
struct Weaned {
    QString lotFile;  // Variables.Text1
    QString code;     // Variables.Text3
    QString head;     // Variables.Text4: the lot's head count in the index
    QString date;     // Variables.Text5: the weaning date
    posting::Booked booked;  // a step after the commit left to the next start
};

// Asks, in an input box with that prompt and title, for a new number for a
// piglet whose number the lot already uses; the title names the piglet. A
// number given to another piglet of this weaning or carried by a litter-mate
// is asked again under a title naming that number and the piglet. An empty
// answer or one that is not a number is asked again under the piglet's own
// title.
using AskNumber = std::function<QString(const QString& prompt, const QString& title)>;

// The weaning as one posting: a failure anywhere leaves every file and
// folder as it was (the new lot's file included). Refusals, each before
// anything is written, come as Failure with the message to show: no sow, a
// date that is not a date, no piglet nursed, no destination lot, a lot that
// is not there, a new lot whose file is already there. A piglet whose number
// the destination lot already uses is renumbered through `ask`, its drug rows
// with it; without `ask` such a weaning is refused.
Weaned RegistraDestete(const QString& dataDir, const WeaningInput& in, const AskNumber& ask = {});

}  // namespace cycle

namespace cycle {

// What the weaning window offers: the breeding codes of the sows whose state
// is exactly "Lactancia" and the numbers of the free gestation cages, each in
// table order.
struct WeaningLists {
    QStringList sows;
    QStringList cages;
};
WeaningLists weaningLists(const QString& dataDir);

}  // namespace cycle
