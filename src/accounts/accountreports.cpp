/*
 * Builds the printed text of four reports from contab.mdb: accounts receivable and payable, and
 * the listings of sales and purchases. Both report functions take the same path: read the whole
 * table, stop with a message if it is empty, check the range, keep the rows that match, add up
 * their figures, and set the lines between a shared head and foot. The caller gets a Built that
 * carries either a message, a refusal or the text. The range must be checked before rows are
 * filtered, because the filter parses the bounds unchecked.
 */
#include "accountreports.h"

#include <QSqlRecord>
#include <QStringList>

#include "bank.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "money.h"
#include "textcells.h"

namespace accountreports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// In these masks the part after the semicolon is for negative amounts: cells put them in
// parentheses, totals give them a minus sign. kPlainTotal has no currency sign, for the first
// total of a listing, which is kilos in sales.
const QString kCell = QStringLiteral("$#,####0;($#,##0)");
const QString kTotal = QStringLiteral("$#,####0;-$#,####0");
const QString kPlainTotal = QStringLiteral("#,####0;-#,####0");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// An amount field as its cell prints it: formatted when it reads as a
// number, blanks when empty.
QString amount(const QVariant& v) { return fmt::formatText(num::shown(v), kCell); }

// The lower and upper bound of a checked range, days included.
QDate lower(const Range& r) { return r.desde.isEmpty() ? QDate(1654, 1, 1) : dates::parse(r.desde); }
// An empty bound leaves its side of the range open, by way of a year far beyond the data. Text
// that is not empty is parsed as it stands, so checkRange has to have passed first.
QDate upper(const Range& r) { return r.hasta.isEmpty() ? QDate(4054, 1, 1) : dates::parse(r.hasta); }

// A row's date within the range; a row without a date is never in it.
bool inRange(const QVariant& fecha, const Range& r)
{
    // Both ends count: a range from the 1st to the 31st takes in rows of either day.
    const QDate d = dates::of(fecha);
    return d.isValid() && d >= lower(r) && d <= upper(r);
}

// The head every range report shares: the company block, the rule, the
// title, the date line, the rule and the column heading between rules.
QString head(const QString& header, int ruleWidth, const QString& title, const Range& r, const QString& heading)
{
    const QString rule(ruleWidth, QLatin1Char('_'));
    // The header is joined to the rule without a break, so it has to bring its own line end. The
    // empty strings in the list become blank lines.
    return header + QStringList{rule, QString(), title, dateLine(r), rule, QString(), heading, rule}.join(kCrLf) + kCrLf;
}

// The totals come without a line end, which is added here; the rule must be as wide as the one
// given to head.
QString foot(int ruleWidth, const QString& totals)
{
    const QString rule(ruleWidth, QLatin1Char('_'));
    return rule + kCrLf + totals + kCrLf + rule + kCrLf;
}

// The given fields of every row of a table, in its order; nothing when it
// has none. Table and fields are the program's own names, quoted as such.
QList<QSqlRecord> rowsOf(const QString& dataDir, const QString& table, const QStringList& fields)
{
    // The order of the fields is the order of the record's values, and the reports read those by
    // position: a field added in the middle shifts every index after it.
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::quote(f);
    db::Connection c(datadir::file(dataDir, QStringLiteral("contab.mdb")));
    // Dates are not filtered in the query but by inRange, row by row, so the whole table is read.
    // That also lets the callers tell an empty table from a range without rows.
    return c.rows(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral(", ")), db::quote(table)));
}

}  // namespace

// The first day of today's month: for 17 May it gives 1 May.
QString defaultDesde(const QDate& today) { return dates::show(QDate(today.year(), today.month(), 1)); }

// Empty bounds pass, and only the first bad one is reported: Text1 goes with desde, Text2 with
// hasta. The order of the two dates is not compared; if desde is the later, no row matches.
std::optional<Refusal> checkRange(const Range& r)
{
    const QString invalid = QStringLiteral("Fecha invalida");
    if (!r.desde.isEmpty() && !dates::isDate(r.desde))
        return Refusal{invalid, QStringLiteral("Text1")};
    if (!r.hasta.isEmpty() && !dates::isDate(r.hasta))
        return Refusal{invalid, QStringLiteral("Text2")};
    return std::nullopt;
}

QString dateLine(const Range& r)
{
    QString line;
    if (!r.desde.isEmpty())
        line = blanks(18) + QStringLiteral("Desde: ") + r.desde;
    return line + QStringLiteral(" Hasta : ") + (r.hasta.isEmpty() ? QStringLiteral("Todos") : r.hasta);
}

// Built on the first call and shared from then on, so the reference stays good for later use. The
// values are positional and must follow the order of the struct's members. The title is padded to
// 70 characters (24 + 18 + 28).
const Accounts& receivables()
{
    static const Accounts a{
        QStringLiteral("ctasxcobrar"),
        QStringLiteral("cliente"),
        QStringLiteral("Por cobrar"),
        blanks(24) + QStringLiteral("CUENTAS POR COBRAR") + blanks(28),
        QStringLiteral("NO    FECHA    VENCE   CLIENTE                      VALOR        SALDO"),
        QStringLiteral("No hay cuentas por cobrar"),
        QStringLiteral("No hay cuentas por cobrar en ese rango de fechas"),
    };
    return a;
}

const Accounts& payables()
{
    // The shorter title takes one more blank at its end, 24 + 17 + 29, to keep the 70 characters.
    static const Accounts a{
        QStringLiteral("ctasxpagar"),
        QStringLiteral("proveedor"),
        QStringLiteral("Por pagar"),
        blanks(24) + QStringLiteral("CUENTAS POR PAGAR") + blanks(29),
        QStringLiteral("NO    FECHA    VENCE   PROVEEDOR                    VALOR        SALDO"),
        QStringLiteral("No hay cuentas por pagar"),
        QStringLiteral("No hay cuentas por pagar en ese rango de fechas"),
    };
    return a;
}

// Any text other than the two named, the empty one included, means open accounts.
State stateOf(const QString& text)
{
    if (text == QLatin1String("Pagadas"))
        return State::Paid;
    if (text == QLatin1String("Vencidas"))
        return State::Overdue;
    return State::Open;
}

Built accountsReport(const QString& dataDir, const Accounts& a, const QString& header, State state, const Range& r,
                     const QDate& today)
{
    Built out;
    const QList<QSqlRecord> rows =
        rowsOf(dataDir, a.table,
               {QStringLiteral("numero"), QStringLiteral("fecha"), QStringLiteral("fechavencimiento"), a.partnerField,
                QStringLiteral("valor"), QStringLiteral("saldo")});
    // Tested before the range, so that an empty table gives its message even when a date is
    // invalid. Only this outcome sets closes.
    if (rows.isEmpty()) {
        out.message = a.empty;
        out.closes = true;
        return out;
    }
    out.refusal = checkRange(r);
    if (out.refusal)
        return out;
    QString body;
    double valor = 0;
    double saldo = 0;
    for (const QSqlRecord& row : rows) {
        if (!inRange(row.value(1), r))
            continue;
        // Balances are kept to four decimals; a crumb below that is none.
        const double balance = num::money(num::of(row.value(5)));
        bool listed = false;
        switch (state) {
        case State::Open:
            listed = balance > 0;
            break;
        case State::Paid:
            listed = balance == 0;
            break;
        case State::Overdue: {
            const QDate due = dates::of(row.value(2));
            // An account due today is not overdue yet, and one without a due date never is.
            // Overdue accounts are listed under Open as well.
            listed = balance > 0 && due.isValid() && due < today;
            break;
        }
        }
        if (!listed)
            continue;
        // The widths add up to the 71 of the rule: 5 + 9 + 9 + 20 + 14 + 14.
        body += Calc::Linea()
                    .codigo(num::shown(row.value(0)), 5)
                    .fecha(row.value(1), 9, 0)
                    .fecha(row.value(2), 9, 0)
                    .texto(row.value(3).toString(), 20)
                    .cifra(amount(row.value(4)), 14)
                    .cifra(amount(row.value(5)), 14)
                    .text()
                + kCrLf;
        // Only listed rows reach the totals, and they add the stored figures, not the rounded
        // balance used for the choice.
        valor += num::of(row.value(4));
        saldo += num::of(row.value(5));
    }
    // Each listed row adds at least a line end, so an empty body means that none was listed,
    // whether the dates or the state ruled them out.
    if (body.isEmpty()) {
        out.message = a.none;
        return out;
    }
    // "Totales:" has 8 characters, and 8 + 49 = 57 is where the VALOR column ends in the rows (5 +
    // 9 + 9 + 20 + 14), so the sums stand under their columns.
    out.text = head(header, 71, a.title, r, a.heading) + body +
               foot(71, Calc::Linea()
                            .literal(QStringLiteral("Totales:"))
                            .cifra(fmt::format(valor, kTotal), 49)
                            .cifra(fmt::format(saldo, kTotal), 14));
    return out;
}

QString listingTable(Listing l)
{
    return l == Listing::Sales ? QStringLiteral("facturaser") : QStringLiteral("compraser");
}

Built listingReport(const QString& dataDir, Listing l, const QString& header, const Range& r)
{
    Built out;
    // Picks the fields, columns, texts and totals below; the two listings differ nowhere else. For
    // purchases, totalcosto, items and totalfactura are printed in that order under SUBTOTAL, IVA
    // and TOTAL.
    const bool sales = l == Listing::Sales;
    // Both tables in one shape: number, date, partner and three amounts.
    const QList<QSqlRecord> rows =
        rowsOf(dataDir, listingTable(l),
               sales ? QStringList{QStringLiteral("numero"), QStringLiteral("fecha"), QStringLiteral("CLIENTE"),
                                   QStringLiteral("items"), QStringLiteral("Totalfactura"), QStringLiteral("totalcosto")}
                     : QStringList{QStringLiteral("NUMERO"), QStringLiteral("fecha"), QStringLiteral("cliente"),
                                   QStringLiteral("totalcosto"), QStringLiteral("items"),
                                   QStringLiteral("totalfactura")});
    if (rows.isEmpty()) {
        out.message = sales ? QStringLiteral("No hay facturas archivadas") : QStringLiteral("No hay compras archivadas");
        out.closes = true;
        return out;
    }
    out.refusal = checkRange(r);
    if (out.refusal)
        return out;
    QString body;
    double sums[4] = {0, 0, 0, 0};
    for (const QSqlRecord& row : rows) {
        if (!inRange(row.value(1), r))
            continue;
        Calc::Linea line;
        line.codigo(num::shown(row.value(0)), 5).fecha(row.value(1), 9, 0).texto(row.value(2).toString(), 13);
        const double a = num::of(row.value(3));
        const double b = num::of(row.value(4));
        const double c = num::of(row.value(5));
        // Sales print a fourth figure, value less cost: 500 sold at a cost of 420 shows 80 under
        // UTILIDAD. Its sum, sums[3], stays 0 for purchases.
        if (sales) {
            line.kilos(row.value(3), 5)
                .cifra(amount(row.value(4)), 14)
                .cifra(amount(row.value(5)), 14)
                .cifra(fmt::format(b - c, kTotal), 14);
            sums[3] += b - c;
        } else {
            line.cifra(amount(row.value(3)), 14).cifra(amount(row.value(4)), 14).cifra(amount(row.value(5)), 14);
        }
        sums[0] += a;
        sums[1] += b;
        sums[2] += c;
        body += line.text() + kCrLf;
    }
    if (body.isEmpty()) {
        out.message = QStringLiteral("No hay facturas en ese rango de fechas");
        return out;
    }
    Calc::Linea totals;
    // The first total ends where its column does: 8 + 24 = 32 for sales (5 + 9 + 13 + 5) and 8 +
    // 33 = 41 for purchases (5 + 9 + 13 + 14). A changed column width needs the same change here.
    totals.literal(QStringLiteral("Totales:")).cifra(fmt::format(sums[0], kPlainTotal), sales ? 24 : 33);
    totals.cifra(fmt::format(sums[1], kTotal), 14).cifra(fmt::format(sums[2], kTotal), 14);
    if (sales)
        totals.cifra(fmt::format(sums[3], kTotal), 14);
    const QString title = sales ? blanks(24) + QStringLiteral("RELACION DE VENTAS") + blanks(28)
                                : blanks(24) + QStringLiteral("RELACION DE COMPRAS") + blanks(27);
    const QString heading =
        sales ? QStringLiteral("NO    FECHA      CLIENTE    KILOS       VALOR        COSTO      UTILIDAD ")
              : QStringLiteral("NO    FECHA   PROVEEDOR         SUBTOTAL          IVA         TOTAL");
    out.text = head(header, 74, title, r, heading) + body + foot(74, totals);
    return out;
}

}  // namespace accountreports
