#pragma once
#include <QString>

// Money as the books store it. The rounding is asked of SQLite itself, so it
// lives with the storage.
namespace num {

// An amount as a money field keeps it: rounded to four decimals by the same
// round() the books' triggers store it with, so that a figure shown is the
// figure stored: 4514.99999999999 is 4515, 1.00005 is 1.0001, and a running
// sum of 325881.33024999988 is 325881.3302, as the books keep it.
double money(double value);
// That amount as number text: 4514.99999999999 as "4515".
QString moneyText(double value);

// An invoice line's amount or VAT as its document prints it: rounded to the
// cent by the same round(), so 99.75525 is 99.76 and five such lines make the
// 498.80 their invoice totals. The subtotals, VAT and totals of an invoice are
// the sums of these.
double cents(double value);

}  // namespace num
