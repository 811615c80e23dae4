#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "catalog.h"

// The printed reports of the accounts over a range of dates: the
// receivables and payables by state, and the sales and purchase listings.
// They share one range block; every text is built from the data directory's
// current rows and read only.
namespace accountreports {

using Refusal = supplies::Refusal;

// The range block: "Desde" and "Hasta" as typed; an empty box is no bound.
struct Range {
    QString desde;
    QString hasta;
};

// "Desde" on opening: the first day of the month of `today`.
QString defaultDesde(const QDate& today);

// A bound that is neither empty nor a date refuses the range ("Text1"
// before "Text2").
std::optional<Refusal> checkRange(const Range& r);

// The date line under the title.
QString dateLine(const Range& r);

// The outcome of one build, its checks in order: the table is empty (a
// message that closes the window), a bound is refused, nothing was listed
// (a message), or the report's text.
struct Built {
    std::optional<Refusal> refusal;  // a bound is no date; nothing built
    QString text;
    QString message;
    bool closes = false;
};

// Receivables and payables.
struct Accounts {
    QString table;         // "ctasxcobrar"
    QString partnerField;  // "cliente"
    QString open;          // the first state: "Por cobrar"
    QString title;
    QString heading;
    QString empty;         // no row at all
    QString none;          // no row listed
};
const Accounts& receivables();
const Accounts& payables();

enum class State { Open, Paid, Overdue };
// The state named by the list's text; the first item names the open ones.
State stateOf(const QString& text);

Built accountsReport(const QString& dataDir, const Accounts& a, const QString& header, State state, const Range& r,
                     const QDate& today);

// The sales and the purchase listing.
enum class Listing { Sales, Purchases };
QString listingTable(Listing l);  // "facturaser", "compraser"
Built listingReport(const QString& dataDir, Listing l, const QString& header, const Range& r);

}  // namespace accountreports
