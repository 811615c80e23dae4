#pragma once
#include <QLocale>
#include <QString>

class QWidget;

// What every window takes from the application, set once at start:
//  - Qt's own words in Spanish whatever the system's language: the buttons
//    of message and input boxes ("Sí", "No", "Aceptar", "Cancelar"), the
//    boxes' context menus, the print dialogs. They come from Qt's Spanish
//    translation, shipped apart from Qt (Debian: qt6-translations-l10n);
//    without it the program starts all the same, those words in English.
//  - Calendars that name months and days in Spanish. Only the calendars take
//    the Spanish locale: dates and numbers keep the program's own formats.
//  - One look for a box the user cannot change (a read-only line, text or
//    spin box): drawn on the window's colour, as the desktop draws a field
//    that only shows, its text as readable and selectable as in a box that
//    takes typing, which keeps the white of the box. The look follows the
//    box when it is made read-only or editable again. It only recolours:
//    no box changes its size.
namespace desktop {

// The translation file's name in Qt's translations folder, without ".qm".
inline const QString kQtTranslation = QStringLiteral("qtbase_es");

// Loads Qt's Spanish translation into the application and watches the
// windows for calendars and read-only boxes. Runs once; later calls do
// nothing. Answers whether Qt's words are Spanish.
bool install();

// The locale the calendars name months and days in: the system's when it is
// Spanish, else Spanish (Spain).
QLocale calendarLocale();

// Whether the box is one the user cannot change (a read-only line, text or
// spin box); other widgets are not boxes. The one test of it: the look, the
// keyboard's stops and the watch on typed boxes all ask here.
bool isReadOnlyBox(const QWidget* w);

}  // namespace desktop
