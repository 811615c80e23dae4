#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The bank statement: the rows of the bank book of one kind within a range
// of days, copied unchanged into the scratch table "BancoTemp" of
// "contab.mdb", which its grid and its printout read; on a farm open for
// reading only, into a table of that name kept aside (db::stagingFile).
namespace bank {

enum class Filter { Todas, Consignaciones, Cheques };

// What one computation found: the rows copied and the two totals of the
// amounts, deposits and cheques (a row of another kind adds to neither).
struct Statement {
    int rows = 0;
    double deposits = 0;
    double cheques = 0;
};

// The file that holds "BancoTemp" now.
QString statementFile(const QString& dataDir);

// Empties "BancoTemp" and fills it again, in one transaction, with every
// row of the book, in its order, whose kind passes the filter and whose date
// lies within from..to, both days included (a null bound is no bound). A
// row without a date is never listed.
Statement fillStatement(const QString& dataDir, const QDate& from, const QDate& to, Filter filter);

// Empties "BancoTemp".
void clearStatement(const QString& dataDir);

// The rows "BancoTemp" holds, by field name, in its order.
QList<QVariantMap> statementRows(const QString& dataDir);

// The printed statement: the company block, the title, one line of 74
// characters per row and the two totals. Lines end in CR LF.
QString statementText(const QString& header, const QList<QVariantMap>& rows, double deposits, double cheques);

}  // namespace bank
