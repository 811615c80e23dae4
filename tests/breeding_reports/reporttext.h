#pragma once
#include <QString>
#include <QStringList>

#include "settings.h"

// Helpers of the printout tests: the company block's settings and a printed
// text cut into its lines.
namespace reporttext {

inline void company()
{
    SettingsRecord s = settings::current();
    s.Compania = "Granja El Roble";
    s.nit = "NIT 800.1";
    s.telefono = "555 1234";
    s.direccion = "Vereda Alta";
    s.ciudad = "Pasto";
    s.pais = "Colombia";
    settings::save(s);
}

// The company block that company()'s settings print, line by line.
inline QStringList companyLines()
{
    return {"    ", "Granja El Roble", "NIT 800.1", "Tel.555 1234", "Vereda Alta", "Pasto,Colombia"};
}

// The text as its lines, the last line end included.
inline QStringList lines(const QString& text)
{
    QStringList l = text.split("\r\n");
    if (l.last().isEmpty())
        l.removeLast();
    return l;
}

}  // namespace reporttext
