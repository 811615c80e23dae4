#include "money.h"

#include "failure.h"
#include "numbers.h"

#include <sqlite3.h>

#include <cmath>

namespace num {

double money(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // The books round their money in SQL, with SQLite's round(x, 4): asking
    // the same engine makes a figure shown here the figure they store, to
    // the last bit, whatever rounding that engine's version does.
    struct Rounder {
        sqlite3* db = nullptr;
        sqlite3_stmt* round = nullptr;
        Rounder()
        {
            if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK)
                sqlite3_prepare_v2(db, "SELECT round(?1, 4)", -1, &round, nullptr);
        }
        ~Rounder()
        {
            sqlite3_finalize(round);
            sqlite3_close(db);
        }
    };
    static_assert(kMoneyDecimals == 4);
    thread_local Rounder r;
    if (!r.round)
        throw Failure(QStringLiteral("No se pudo preparar el redondeo de importes: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(r.db))));
    sqlite3_bind_double(r.round, 1, value);
    double rounded = value;
    if (sqlite3_step(r.round) == SQLITE_ROW)
        rounded = sqlite3_column_double(r.round, 0);
    sqlite3_reset(r.round);
    // A tiny negative amount rounds to 0, never to a "-0" shown to the user.
    return rounded + 0.0;
}

QString moneyText(double value) { return text(money(value)); }

}  // namespace num
