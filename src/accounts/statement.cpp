/*
 * Builds the bank statement in two stages: chosen rows of the table banco are copied into
 * BancoTemp, then read back for the grid and the printed text. The two totals are summed during
 * the copy and returned, not stored, so the caller has to carry them to statementText. kFields
 * ties the stages together, giving the columns of the query, of the insert and of the maps in one
 * order. Whether BancoTemp lies in the book's own file decides when the book is read.
 */
#include "statement.h"

#include "bank.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "paths.h"
#include "staging.h"
#include "stored.h"
#include "textcells.h"

#include <QSqlField>

namespace bank {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The insert in fillStatement has eight placeholders for these eight names, so a field added here
// needs one more there.
const QStringList kFields{"fecha", "Numero", "descripcion", "transaccion", "valor", "saldo", "Anombre", "tipo"};

QString fieldList()
{
    QStringList quoted;
    for (const QString& f : kFields)
        quoted << db::quote(f);
    return quoted.join(u',');
}

// The comparison is exact, so the caller trims the kind first. Todas also lets through blank or
// unknown kinds, and the last return covers a value outside the enumeration.
bool passes(Filter filter, const QString& kind)
{
    switch (filter) {
    case Filter::Todas: return true;
    case Filter::Consignaciones: return kind == kDeposit;
    case Filter::Cheques: return kind == kCheque;
    }
    return false;
}

// A stored amount printed without decimals; an empty field gives blanks.
QString printedAmount(const QVariant& v)
{
    static const QString pattern = QStringLiteral("#,####0;-#,####0");
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return fmt::formatText(v.toString(), pattern);
    return fmt::format(v.toDouble(), pattern);
}

}  // namespace

QString statementFile(const QString& dataDir)
{
    return db::stagingFile(contabFile(dataDir), QStringLiteral("BancoTemp"));
}

// The table is emptied even when no row qualifies. With both bounds set and from later than to, no
// day can pass and the statement ends up empty.
Statement fillStatement(const QString& dataDir, const QDate& from, const QDate& to, Filter filter)
{
    // The statement's rows are staged for the grid and the print: no data.
    const stored::Staging staging;
    const QString fields = fieldList();
    const QString book = paths::resolve(contabFile(dataDir));
    const QString staged = statementFile(dataDir);
    // The book is read in the statement's transaction when the statement is
    // kept in "contab.mdb" itself, else before it.
    const bool apart = staged != book;
    // The book's rows, in the statement's own columns (kFields).
    const QString readBook = QStringLiteral("SELECT %1 FROM banco ORDER BY rowid").arg(fields);
    QList<QSqlRecord> bookRows;
    if (apart)
        bookRows = db::Connection(book).rows(readBook);
    db::Connection c(staged);
    // The delete and the inserts share this transaction and the commit comes last, so a run that
    // throws midway never commits a half-filled table.
    db::Transaction tx(c);
    c.write(QStringLiteral("DELETE FROM BancoTemp"));
    const QString insert = QStringLiteral("INSERT INTO BancoTemp (%1) VALUES (?,?,?,?,?,?,?,?)").arg(fields);
    if (!apart)
        bookRows = c.rows(readBook);
    Statement out;
    for (const QSqlRecord& r : bookRows) {
        const QString kind = r.value(QStringLiteral("transaccion")).toString().trimmed();
        if (!passes(filter, kind))
            continue;
        const QDate day = dates::of(r.value(QStringLiteral("fecha")));
        // For 1 to 31 March, a row of 31 March stays because it is not after the bound, and one of
        // 1 April is skipped. An invalid bound switches off its own test only.
        if (!day.isValid() || (from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        QVariantList values;
        // Values are taken by position, which works because the query named its columns in the
        // order of kFields.
        for (int i = 0; i < kFields.size(); ++i)
            values << r.value(i);
        c.write(insert, values);
        ++out.rows;
        // A deposit of 500, a cheque of 200 and a row of 50 of another kind give 3 rows, deposits
        // 500 and cheques 200. Rows the filter dropped add to nothing, so under Cheques the
        // deposits stay 0.
        if (kind == kDeposit)
            out.deposits += num::of(r.value(QStringLiteral("valor")));
        else if (kind == kCheque)
            out.cheques += num::of(r.value(QStringLiteral("valor")));
    }
    tx.commit();
    return out;
}

void clearStatement(const QString& dataDir)
{
    const stored::Staging staging;
    db::Connection c(statementFile(dataDir));
    c.write(QStringLiteral("DELETE FROM BancoTemp"));
}

// A QVariantMap sorts by key, so the column order is lost and callers must look values up by field
// name.
QList<QVariantMap> statementRows(const QString& dataDir)
{
    db::Connection c(statementFile(dataDir));
    QList<QVariantMap> out;
    for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT %1 FROM BancoTemp ORDER BY rowid").arg(fieldList()))) {
        QVariantMap m;
        for (int i = 0; i < kFields.size(); ++i)
            m.insert(kFields[i], r.value(i));
        out << m;
    }
    return out;
}

// The totals are printed as given and not summed from rows, so both must come from the same fill.
QString statementText(const QString& header, const QList<QVariantMap>& rows, double deposits, double cheques)
{
    const QString rule = QString(74, u'_');
    QString t = header;
    t += rule + kCrLf + kCrLf;
    t += QStringLiteral("                              ESTADO DE CUENTA") + kCrLf;
    t += rule + kCrLf;
    t += QStringLiteral("NO   FECHA   BENEFICIARIO   CONCEPTO       TIPO      VALOR        SALDO") + kCrLf;
    t += rule + kCrLf;
    for (const QVariantMap& r : rows) {
        // The cells add up to the width of the rule: 5 + 8 + 15 + 15 + 1 + 2 + 14 + 14 = 74.
        // Widening one means narrowing another or changing the rule and the heading.
        t += Calc::Linea()
                 .codigo(r.value(QStringLiteral("Numero")).toString(), 5)
                 .fecha(r.value(QStringLiteral("fecha")), 8, 0)
                 .texto(r.value(QStringLiteral("Anombre")).toString(), 15)
                 .texto(r.value(QStringLiteral("descripcion")).toString(), 15)
                 .literal(QStringLiteral(" "))
                 .texto(r.value(QStringLiteral("transaccion")).toString(), 2)
                 .cifra(printedAmount(r.value(QStringLiteral("valor"))), 14)
                 .cifra(printedAmount(r.value(QStringLiteral("saldo"))), 14)
                 .text();
        t += kCrLf;
    }
    t += rule + kCrLf;
    const QString totals = QStringLiteral("$#,####0.00;($#,##0)");
    // Both captions are padded to 23 characters, so the two 16-character figures end in the same
    // column.
    t += Calc::Linea().literal(QStringLiteral("Total consignaciones : ")).cifra(fmt::format(deposits, totals), 16).text()
         + kCrLf;
    t += Calc::Linea().literal(QStringLiteral("Total cheques        : ")).cifra(fmt::format(cheques, totals), 16).text()
         + kCrLf;
    t += rule + kCrLf;
    return t;
}

}  // namespace bank
