// The SQL functions every connection has: num(x), the program's reading of
// a stored number, shares(n, q1, v1, ...), a sum of shares per head, and
// valuekey(x), a code as compared by its value.
#include "database_detail.h"

#include "numbers.h"
#include "valuekey.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

#include <cmath>

namespace db::detail {
namespace {

// The program's reading of a stored number.
double numberOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return 0.0;
    default: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return t ? num::leading(QString::fromUtf8(t)) : 0.0;
    }
    }
}

// num(x): the program's reading of a stored number, for SQL.
void sqlNum(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, numberOf(argv[0]));
}

// A value that holds something: a number, or a text (or blob) with more
// than blanks, as SQL's `x IS NOT NULL AND (typeof(x) IN ('integer', 'real')
// OR trim(x) <> '')` tells (trim() takes off spaces only).
bool filled(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return true;
    default: {
        const unsigned char* t = sqlite3_value_text(v);
        const int n = sqlite3_value_bytes(v);
        for (int i = 0; t && i < n; ++i)
            if (t[i] != ' ')
                return true;
        return false;
    }
    }
}

// shares(n, q1, v1, q2, v2, ...): the sum of num(q) * num(v) / num(n) over
// the pairs whose two values are filled, a pair lacking either adding 0, in
// one call instead of the same sum written out in SQL, with the result that
// sum gives to the last digit: terms added from the left; the integer 0 while
// no pair counts; NULL where SQL's arithmetic gives NULL (a division by 0, a
// NaN).
void sqlShares(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1 || argc % 2 == 0) {
        sqlite3_result_error(ctx, "shares() takes a head count and pairs of values", -1);
        return;
    }
    const double head = numberOf(argv[0]);
    bool first = true;
    bool integer = true;  // the sum so far is the integer 0
    double sum = 0.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const bool counts = filled(argv[i]) && filled(argv[i + 1]);
        double share = 0.0;
        if (counts) {
            const double product = numberOf(argv[i]) * numberOf(argv[i + 1]);
            if (std::isnan(product) || head == 0.0) {
                sqlite3_result_null(ctx);
                return;
            }
            share = product / head;
            if (std::isnan(share)) {
                sqlite3_result_null(ctx);
                return;
            }
        }
        if (first) {
            sum = share;
            integer = !counts;
            first = false;
        } else if (!(integer && !counts)) {
            sum += share;
            integer = false;
            if (std::isnan(sum)) {
                sqlite3_result_null(ctx);
                return;
            }
        }
    }
    if (integer)
        sqlite3_result_int(ctx, 0);
    else
        sqlite3_result_double(ctx, sum);
}

// valuekey(x): num::valueKey() of the stored value: a text by its text, a
// whole number by its digits, a real by its shortest text, NULL as an empty
// text, as the program keys a field's value.
void sqlValueKey(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QString key;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        key = num::valueKey(QVariant());
        break;
    case SQLITE_INTEGER:
        key = num::valueKey(QVariant(qint64(sqlite3_value_int64(argv[0]))));
        break;
    case SQLITE_FLOAT:
        key = num::valueKey(QVariant(sqlite3_value_double(argv[0])));
        break;
    default: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const int n = sqlite3_value_bytes(argv[0]);
        // Plain digits, as nearly every code is, keyed on their bytes.
        if (const auto digits = t ? num::plainDigitsKey(t, n) : std::nullopt) {
            sqlite3_result_text(ctx, t + digits->first, int(digits->second - digits->first), SQLITE_TRANSIENT);
            return;
        }
        key = num::valueKey(t ? QString::fromUtf8(t, n) : QString());
        break;
    }
    }
    const QByteArray utf8 = key.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace

void addFunctions(sqlite3* h)
{
    sqlite3_create_function_v2(h, "num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlNum, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(h, "valuekey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlValueKey, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(h, "shares", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlShares, nullptr,
                               nullptr, nullptr);
}

}  // namespace db::detail
