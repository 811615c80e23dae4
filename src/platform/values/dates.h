#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// Dates as the program shows, types and stores them. Shown and typed as
// dd/MM/yyyy; stored as ISO text yyyy-MM-dd; archive names carry dd.mm.yy.
namespace dates {

// A typed or shown date: d/M/yyyy or d/M/yy (two-digit years 00-29 are
// 20xx, 30-99 are 19xx); ISO text is accepted too, with a time of day at
// most. The whole text must be the date, in the years 1900 to 2100; anything
// else gives a null date.
QDate parse(const QString& text);

// A stored value (ISO text, a typed text or a date) as a date.
QDate of(const QVariant& value);

bool isDate(const QString& text);

QString show(const QDate& date);     // dd/MM/yyyy, empty for a null date
QString iso(const QDate& date);      // yyyy-MM-dd, empty for a null date
QString archiveDay(const QDate& date);  // dd.MM.yy

// A typed date turned into its stored form; a text that is no date is kept as it is.
QString storeText(const QString& typed);

// A stored date turned into its shown form; a value that is no date is shown as it is.
QString showText(const QVariant& stored);

// A due date: the typed date plus the typed days, read by their leading
// number (a part of a day dropped); no date when the days are none a farm can
// give or take it out of the program's years.
QDate plusDays(const QString& date, const QString& days);

}  // namespace dates
