#include "money.h"

#include "failure.h"
#include "numbers.h"

#include <sqlite3.h>

#include <cmath>

namespace num {

namespace {

// `value` rounded to `decimals` places by SQLite's round().
double rounded(double value, int decimals)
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
                sqlite3_prepare_v2(db, "SELECT round(?1, ?2)", -1, &round, nullptr);
        }
        ~Rounder()
        {
            sqlite3_finalize(round);
            sqlite3_close(db);
        }
    };
    thread_local Rounder r;
    if (!r.round)
        throw Failure(QStringLiteral("No se pudo preparar el redondeo de importes: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(r.db))));
    sqlite3_bind_double(r.round, 1, value);
    sqlite3_bind_int(r.round, 2, decimals);
    double out = value;
    if (sqlite3_step(r.round) == SQLITE_ROW)
        out = sqlite3_column_double(r.round, 0);
    sqlite3_reset(r.round);
    // A tiny negative amount rounds to 0, never to a "-0" shown to the user.
    return out + 0.0;
}

}  // namespace

double money(double value) { return rounded(value, kMoneyDecimals); }

double cents(double value) { return rounded(value, 2); }

QString moneyText(double value) { return text(money(value)); }

}  // namespace num
