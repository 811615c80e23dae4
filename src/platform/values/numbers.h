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
