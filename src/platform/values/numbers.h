#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Numbers as the program reads and writes them: "." is the decimal point
// everywhere, whatever the locale.
namespace num {

// The number at the start of a text: blanks are ignored, "." is the decimal
// point, an exponent ("1e3") is read; an empty or non-numeric text reads 0.
double leading(const QString& text);

// A stored value read as a number: numbers as they are, texts through leading().
double of(const QVariant& value);

// A stored running figure (a stock, a balance) read as a number: as of()
// reads it, save a text naming no finite number, which reads as what it
// names ("inf", "-inf", "nan", "1e309" as infinity) rather than as 0, so
// that a posting refuses to move it instead of moving it from 0.
double running(const QVariant& value);

// True when the whole text (blanks around it aside) is one number that a
// double holds ("1e309" is not).
bool isNumber(const QString& text);

// The largest whole number a whole-number box takes: nine digits.
inline constexpr double kMostWhole = 999999999;

// True when the whole text is a whole number of at most nine digits, sign
// aside ("12", "-3", "1e3"); such a number always fits an int.
bool isWhole(const QString& text);

// Number to text with a position for the sign: " 9", "-9", " 2.5".
QString withSign(double value);

// Number to text without the sign position: "9", "-9", "2.5".
QString text(double value);

// The text without the spaces around it, as SQL's trim() leaves it (other
// blanks stay); the text itself when it has none.
QString trimSpaces(const QString& text);

// Money fields keep four decimals (the database's CURRENCY).
inline constexpr int kMoneyDecimals = 4;

// Whole number part of a value's text, as a code is read ("12.0" -> 12).
long long whole(const QVariant& value);

// A stored value as a box shows it: a number as its text ("1200", "2.5"),
// a text as it stands, nothing for no value.
QString shown(const QVariant& value);

}  // namespace num

namespace num {

// A whole text read as a typed amount is read: blanks around it and between
// its parts; a sign before or after it, or parentheses around it, for a
// negative; one "$" before the digits; "," grouping thousands (1,500 and
// 12,345,678, never 1,50); "." as the decimal point; an exponent ("1.5e3").
// Answers the number, or nothing for an empty text, any other text, or a
// number beyond a double.
std::optional<double> parse(const QString& text);

}  // namespace num

namespace num {

// The kinds of figure a farm keeps, each with the largest size it can have.
enum class Kind {
    Plain,  // any finite number
    Money,  // an amount: what the database's currency holds
    Kilos,  // a weight or a quantity of feed, drug or stock
    Days,   // a number of days added to a date
};

// The largest size of a figure of a kind, sign aside.
inline constexpr double kMostMoney = 922337203685477;  // the currency's whole part
inline constexpr double kMostKilos = 100000;
// The program's dates run from 1900 to 2100: more days than that span
// take any of its dates out of them.
inline constexpr double kMostDays = 73413;
double most(Kind kind);

// True when a farm can have the value as a figure of the kind: a finite
// number no larger, sign aside, than the kind's largest. Negative and zero
// figures fit as their size does.
bool fits(double value, Kind kind);

// A whole typed text (as isNumber() takes it) read as a figure of the kind:
// the number, or nothing when it is no number or no farm can have it.
std::optional<double> figure(const QString& text, Kind kind);

// A text read by its leading number (as leading() reads it) as a figure of
// the kind: nothing when that number is one no farm can have. A text with no
// number reads 0, as leading() reads it.
std::optional<double> leadingFigure(const QString& text, Kind kind);

// A text read as parse() reads a typed amount, as a figure of the kind.
std::optional<double> parsedFigure(const QString& text, Kind kind);

// For postings: the value when it fits the kind, else a Failure with the
// message, so that a figure no farm can have is never booked.
double require(double value, Kind kind, const QString& message);

// For postings that move a running figure (a stock, a balance, an
// accumulated sum): the stored figure plus the change, or a Failure with the
// message when the result is one no farm can have, so that no posting
// carries a figure past its kind's largest. A figure already past it (stored
// before this rule, or outside the program) may always be lowered: a change
// towards 0 that does not cross it passes, even one too small to move the
// figure. A figure that is no finite number is never moved.
double requireSum(double stored, double change, Kind kind, const QString& message);
// The same, of the figure as stored in its field, read by running().
double requireSum(const QVariant& stored, double change, Kind kind, const QString& message);

// The messages of requireSum() for a stock and for a balance: what would
// pass, whose it is, and the largest of its kind.
QString stockPastMost(const QString& item);
QString balancePastMost(const QString& partner);
// The same for any running figure, named as the user knows it, whose it is
// included ("El acumulado de ventas de Ana").
QString pastMost(const QString& figure, Kind kind);
// The message for a running figure stored as no finite number ("inf",
// "nan", "1e309", put in outside the program), or past its kind's largest
// where nothing may move it: the figure named as pastMost() names it (a
// masculine name: "El saldo de Ana") and the value as it is stored.
QString storedNotValid(const QString& figure, const QVariant& stored);
// requireSum() of a figure as stored in its field, named as pastMost()
// names it: a stored value that is no finite number is refused as such
// (storedNotValid()), a sum past the kind's largest as passing it.
double requireRunning(const QVariant& stored, double change, Kind kind, const QString& figure);

}  // namespace num
