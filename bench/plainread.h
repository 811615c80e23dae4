#pragma once
// The plain read the benchmarks measure against: every field of every row
// of some tables or views of one file.
#include <QString>
#include <initializer_list>

#include "database.h"

namespace bench {

// Reads every field of every row of the tables; answers how many fields held a value.
inline double readEveryField(db::Connection& c, std::initializer_list<const char*> tables)
{
    double cells = 0;
    for (const char* table : tables) {
        QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM %1").arg(db::quote(QString::fromLatin1(table))));
        const int columns = q.record().count();
        while (q.next())
            for (int col = 0; col < columns; ++col)
                cells += q.value(col).isValid() ? 1 : 0;
    }
    return cells;
}

// Every field of every row of the tables of one file.
inline double readAll(const QString& file, std::initializer_list<const char*> tables)
{
    db::Connection c(file);
    return readEveryField(c, tables);
}

// One plain read of the tables the farm summary uses, in the data folder
// `data` (ending in "/"): the farm's, those of lots 1..lots and of sows
// 1..sows, the catalogues and the accounts.
inline double readSummaryTables(const QString& data, int lots, int sows)
{
    double cells = readAll(data + QStringLiteral("actual.mdb"),
                           {"Lotesb", "Cerdas", "Verracos", "Empleados", "precios", "semen"});
    for (int code = 1; code <= lots; ++code)
        cells += readAll(data + QStringLiteral("Lotes/%1.mdb").arg(code),
                         {"Animales", "Pesos", "Alimxdia1", "Drogas", "OtrosGastos"});
    for (int s = 1; s <= sows; ++s)
        cells += readAll(data + QStringLiteral("cerdas/%1.mdb").arg(s), {"lechones"});
    cells += readAll(data + QStringLiteral("alimentos.mdb"), {"Alimentos"});
    cells += readAll(data + QStringLiteral("droga.mdb"), {"Drogas"});
    cells += readAll(data + QStringLiteral("Inventario.mdb"), {"Herramientas"});
    cells += readAll(data + QStringLiteral("contab.mdb"), {"ctasxcobrar", "ctasxpagar", "banco"});
    return cells;
}

}  // namespace bench
