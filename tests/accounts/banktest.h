#pragma once
#include <QList>
#include <QSqlRecord>

#include "fixture.h"

// The stored balance of every row of the fixture's bank book, in its order.
inline QList<double> balances(FixtureFarm& f)
{
    auto c = f.open(QStringLiteral("contab.mdb"));
    QList<double> out;
    for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT saldo FROM banco ORDER BY rowid")))
        out << r.value(0).toDouble();
    return out;
}
