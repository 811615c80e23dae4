#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The sale price table: the one row of "precios" in "actual.mdb", a price
// per kilo of live weight for each of twenty weight bands.
namespace supplies {

// The bands' field names ("1a5" ... "50a") and their labels ("1 - 5" ...
// "Mas de 50"), in band order.
const QStringList& priceBands();
const QStringList& priceLabels();

// The twenty prices as their boxes show them. A table with no row gets an
// empty one first.
QStringList readPrices(const QString& dataDir);
// Stores the twenty box texts into the row (an empty box leaves its price empty).
void storePrices(const QString& dataDir, const QStringList& texts);

// The printed price list: the company block, the title, the date and one
// line per band with the box's text as a money amount. Lines end in CR LF.
QString priceListText(const QString& header, const QDate& today, const QStringList& texts);

}  // namespace supplies
