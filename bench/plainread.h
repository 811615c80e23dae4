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

}  // namespace bench
