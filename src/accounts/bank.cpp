/*
 * Keeps the bank book in contab.mdb: enters deposits and cheques, corrects or deletes rows, and
 * brings the stored balances back in line. Every entry stores the balance after it, taken from the
 * row with the highest rowid, and moves the number counter in "last". Edits and deletions leave
 * the balances alone, so recompute has to follow them before the next entry builds on the last
 * row. The functions that take a Posting write into the caller's posting and leave the commit to
 * it.
 */
#include "bank.h"

#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "failure.h"
#include "format.h"
#include "numbers.h"
#include "money.h"
#include "posting.h"

#include <cmath>

namespace bank {
namespace {

// Money is added in whole ten-thousandths; an amount typed is kept within
// whole units of the range (a money figure), so that its count always fits.
constexpr double kMostTyped = num::kMostMoney;
// The largest qint64; -kMostUnits - 1 is therefore the smallest one.
constexpr qint64 kMostUnits = 9223372036854775807LL;

// Rounds to the nearest unit instead of cutting off: 12.34, which a double holds only
// approximately, still gives 123400. The value must be within range beforehand, as llroundl has no
// defined result for one that doesn't fit.
qint64 units(double value) { return static_cast<qint64>(std::llroundl(static_cast<long double>(value) * 10000.0L)); }

const QString& counterField(Kind kind)
{
    static const QString deposit = QStringLiteral("consignacion");
    static const QString cheque = QStringLiteral("cheque");
    return kind == Kind::Deposit ? deposit : cheque;
}

// The proposal from the counter's stored value; nothing when "last" has no row.
QString proposalFrom(Kind kind, const std::optional<QVariant>& counter)
{
    // A first cheque is proposed as 0 and a first deposit as 1; otherwise it is the counter plus
    // one, so 41 proposes 42.
    if (!counter)
        return kind == Kind::Cheque ? QStringLiteral("0") : QStringLiteral("1");
    return num::text(num::of(*counter) + 1);
}

// An empty optional means that "last" has no row, while a row whose field is null comes back as a
// null QVariant. registrar relies on the difference to choose between UPDATE and INSERT.
std::optional<QVariant> readCounter(db::Connection& c, const QString& schemaName, Kind kind)
{
    const auto r = c.firstRow(QStringLiteral("SELECT %1 FROM %2.last ORDER BY rowid LIMIT 1")
                                  .arg(db::quote(counterField(kind)), schemaName));
    if (!r)
        return std::nullopt;
    return r->value(0);
}


// Reads by position, so the numbers here must match the column order of kRowSelect. The texts it
// makes are also what storeEdit compares an edit with.
Row rowOf(const QSqlRecord& r)
{
    Row out;
    out.rid = r.value(0).toLongLong();
    out.transaccion = r.value(1).toString();
    out.numero = num::shown(r.value(2));
    out.fecha = r.value(3).isNull() ? QString() : dates::showText(r.value(3));
    out.valor = num::shown(r.value(4));
    out.descripcion = r.value(5).toString();
    out.anombre = r.value(6).toString();
    return out;
}

const QString kRowSelect =
    QStringLiteral("SELECT rowid, transaccion, Numero, fecha, valor, descripcion, Anombre FROM banco");

}  // namespace

QString contabFile(const QString& dataDir) { return datadir::file(dataDir, QStringLiteral("contab.mdb")); }

// Cuts the amount to the four decimals the book counts in: 2.34567 becomes 23457 units and returns
// as 2.3457. Text that is no money figure gives nothing.
std::optional<double> readAmount(const QString& text)
{
    const std::optional<double> v = num::parsedFigure(text, num::Kind::Money);
    if (!v)
        return std::nullopt;
    return static_cast<double>(units(*v)) / 10000.0;
}

QString balanceText(std::optional<double> balance)
{
    if (!balance)
        return QStringLiteral("0");
    return fmt::format(*balance, QStringLiteral("$#,####0.##;($#,##0)"));
}

std::optional<double> currentBalance(const QString& dataDir)
{
    db::Connection c(contabFile(dataDir));
    return currentBalance(c);
}

// "Last" means the highest rowid, the order of entry, not the latest date. An empty book gives
// nothing, which balanceText shows as "0".
std::optional<double> currentBalance(db::Connection& c)
{
    const auto r = c.firstRow(QStringLiteral("SELECT saldo FROM banco ORDER BY rowid DESC LIMIT 1"));
    if (!r)
        return std::nullopt;
    return num::of(r->value(0));
}

QString proposal(const QString& dataDir, Kind kind)
{
    db::Connection c(contabFile(dataDir));
    return proposalFrom(kind, readCounter(c, QStringLiteral("main"), kind));
}

// The first failing test decides the message and the box named with it, so the order of the tests
// matters. A deposit's number is not tested, since it may be empty or plain text.
std::optional<Refusal> check(Kind kind, const Entry& e)
{
    const bool cheque = kind == Kind::Cheque;
    if (!dates::isDate(e.fecha))
        return Refusal{QStringLiteral("Fecha Invalida"), QStringLiteral("Text1")};
    if (e.concepto.isEmpty())
        return Refusal{cheque ? QStringLiteral("Entre un concepto para el cheque")
                              : QStringLiteral("Entre un concepto para la consignación"),
                       QStringLiteral("Text2")};
    if (cheque && e.beneficiario.isEmpty())
        return Refusal{QStringLiteral("Entre un beneficiario para el cheque"), QStringLiteral("Text5")};
    if (cheque && !num::parse(e.numero))
        return Refusal{QStringLiteral("Número de cheque invalido"), QStringLiteral("Text4")};
    if (!readAmount(e.valor))
        return Refusal{QStringLiteral("Valor invalido"), QStringLiteral("Text3")};
    return std::nullopt;
}

// Every refusal is returned before the first write, so a refused entry has changed neither the
// book nor the counter.
Registered registrar(posting::Posting& p, Kind kind, const Entry& e)
{
    Registered out;
    out.refusal = check(kind, e);
    if (out.refusal)
        return out;
    const QString book = p.attach(contabFile(p.dataDir()));
    db::Connection& c = p.db();

    // The balance before the entry is the one stored with the last row.
    const auto last =
        c.firstRow(QStringLiteral("SELECT saldo FROM %1.banco ORDER BY rowid DESC LIMIT 1").arg(c.schema(book)));
    const double before = last ? num::of(last->value(0)) : 0.0;
    // Can't be empty: check has already read this text as an amount.
    const double amount = *readAmount(e.valor);
    qint64 after = 0;
    // The row stores the amount without a sign; the kind alone says whether it adds or takes away.
    // With 100.25 before, a cheque of 30.5 gives 1002500 - 305000 = 697500 units, a balance of
    // 69.75.
    const qint64 moved = kind == Kind::Deposit ? units(amount) : -units(amount);
    // The order counts: the old balance must be known to be in range before units() converts it,
    // and the sum must not have overflowed before it is used. The smallest qint64 is refused as
    // well, because it has no positive counterpart.
    if (std::fabs(before) > kMostTyped || __builtin_add_overflow(units(before), moved, &after) ||
        after == -kMostUnits - 1) {
        out.refusal = Refusal{QStringLiteral("Valor invalido"), QStringLiteral("Text3")};
        return out;
    }
    out.saldo = static_cast<double>(after) / 10000.0;

    const bool deposit = kind == Kind::Deposit;
    out.numero = deposit && e.numero.isEmpty() ? QStringLiteral("N/A") : e.numero;
    c.write(QStringLiteral("INSERT INTO %1.banco (descripcion, transaccion, valor, saldo, fecha, Numero, Anombre) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)")
                .arg(c.schema(book)),
            {e.concepto, deposit ? kDeposit : kCheque, amount, out.saldo, dates::iso(dates::parse(e.fecha)),
            out.numero, deposit ? QVariant() : QVariant(e.beneficiario)});

    // The counter takes the entry's number: a deposit's as typed, a cheque's as the number it reads as.
    const QVariant counter = deposit ? QVariant(out.numero) : QVariant(*num::parse(e.numero));
    const QString field = db::quote(counterField(kind));
    // Only the first row of "last" holds the counters. With no row yet, one is inserted with this
    // kind's field alone.
    if (readCounter(c, book, kind))
        c.write(QStringLiteral(
                    "UPDATE %1.last SET %2 = ? WHERE rowid = (SELECT rowid FROM %1.last ORDER BY rowid LIMIT 1)")
                    .arg(c.schema(book), field),
                {counter});
    else
        c.write(QStringLiteral("INSERT INTO %1.last (%2) VALUES (?)").arg(c.schema(book), field), {counter});
    out.next = proposalFrom(kind, counter);
    return out;
}

Registered registrar(const QString& dataDir, Kind kind, const Entry& e)
{
    // Checked before the posting is created, so that a plainly wrong entry doesn't open one. The
    // inner registrar checks again because it can be called directly, and may still refuse a
    // balance out of range; then the commit is skipped.
    if (auto refused = check(kind, e))
        return Registered{refused};
    posting::Posting p(dataDir, contabFile(dataDir),
                       (kind == Kind::Cheque ? QStringLiteral("el cheque %1 del %2")
                                             : QStringLiteral("la consignación %1 del %2"))
                           .arg(e.numero.trimmed(), e.fecha.trimmed()));
    Registered out = registrar(p, kind, e);
    if (!out.refusal)
        p.commit();
    return out;
}

QList<Row> rows(const QString& dataDir)
{
    db::Connection c(contabFile(dataDir));
    QList<Row> out;
    for (const QSqlRecord& r : c.rows(kRowSelect + QStringLiteral(" ORDER BY rowid")))
        out << rowOf(r);
    return out;
}

std::optional<Row> row(const QString& dataDir, qint64 rid)
{
    db::Connection c(contabFile(dataDir));
    const auto r = c.firstRow(kRowSelect + QStringLiteral(" WHERE rowid = ?"), {rid});
    if (!r)
        return std::nullopt;
    return rowOf(*r);
}

// Names the box at fault by the object name that B_modificatrans::checkShown looks for. Only a
// cheque needs a number that reads as one.
std::optional<Refusal> checkEdit(const Row& edited)
{
    const QString invalid = QStringLiteral("Valor Invalido");
    if (edited.transaccion == kCheque && !num::parse(edited.numero))
        return Refusal{invalid, QStringLiteral("Text1(1)")};
    if (!readAmount(edited.valor))
        return Refusal{invalid, QStringLiteral("Text1(2)")};
    if (!dates::isDate(edited.fecha))
        return Refusal{invalid, QStringLiteral("Text1(0)")};
    return std::nullopt;
}

void storeEdit(const QString& dataDir, const Row& edited)
{
    if (const auto refused = checkEdit(edited))
        throw Failure(refused->message);
    db::Connection c(contabFile(dataDir));
    db::Transaction tx(c);
    // The row is read inside the transaction that updates it, so the comparison is with what is
    // stored now and not with what the window loaded.
    const auto stored = c.firstRow(kRowSelect + QStringLiteral(" WHERE rowid = ?"), {edited.rid});
    if (!stored)
        throw Failure(QStringLiteral("La transacción ya no existe."));
    const Row now = rowOf(*stored);
    // Only what was changed is written.
    QStringList sets;
    QVariantList values;
    // Adds placeholder and value together, which keeps both lists in the same order; the rowid
    // goes last, for the WHERE clause.
    auto set = [&](const char* field, const QVariant& v) {
        sets << db::quote(QString::fromLatin1(field)) + QStringLiteral(" = ?");
        values << v;
    };
    if (edited.numero != now.numero)
        set("Numero", edited.numero);
    if (edited.fecha != now.fecha)
        set("fecha", dates::iso(dates::parse(edited.fecha)));
    // Compared as shown texts, so an amount nobody touched is not rewritten from its displayed
    // form.
    if (edited.valor != now.valor)
        set("valor", *readAmount(edited.valor));
    if (edited.descripcion != now.descripcion)
        set("descripcion", edited.descripcion);
    if (edited.anombre != now.anombre)
        set("Anombre", edited.anombre);
    if (sets.isEmpty())
        return;
    values << edited.rid;
    c.write(QStringLiteral("UPDATE banco SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), values);
    tx.commit();
}

// The rows after it keep their balances until recompute runs. A rowid that no longer exists
// deletes nothing.
void remove(const QString& dataDir, qint64 rid)
{
    db::Connection c(contabFile(dataDir));
    c.write(QStringLiteral("DELETE FROM banco WHERE rowid = ?"), {rid});
}

namespace {

// The "consignacion" and "cheque" rows whose stored balance is not the
// running balance from 0, in the book's order: each rowid with its balance.
QList<QPair<QVariant, double>> outOfLine(db::Connection& c, const QString& book)
{
    QList<QPair<QVariant, double>> out;
    double running = 0;
    const QString sql =
        QStringLiteral("SELECT rowid, transaccion, valor, saldo FROM %1.banco ORDER BY rowid").arg(c.schema(book));
    for (const QSqlRecord& r : c.rows(sql)) {
        // Rows of other kinds neither move the running balance nor get corrected. Example: deposit
        // 100, cheque 30, deposit 5 store 100, 70 and 75; once the cheque is deleted, the last row
        // is listed with 105.
        const QString kind = r.value(1).toString();
        if (kind == kDeposit)
            running += num::of(r.value(2));
        else if (kind == kCheque)
            running -= num::of(r.value(2));
        else
            continue;
        const double balance = num::money(running);
        // A row without a balance is listed even when the running balance is 0.
        if (r.value(3).isNull() || num::of(r.value(3)) != balance)
            out.append({r.value(0), balance});
    }
    return out;
}

}  // namespace

void recompute(posting::Posting& p)
{
    const QString book = p.attach(contabFile(p.dataDir()));
    db::Connection& c = p.db();
    // The list is complete before the first UPDATE, so no row is changed while the book is still
    // being read.
    for (const auto& [rowid, balance] : outOfLine(c, book))
        c.write(QStringLiteral("UPDATE %1.banco SET saldo = ? WHERE rowid = ?").arg(c.schema(book)), {balance, rowid});
}

void recompute(const QString& dataDir)
{
    // A book whose balances are all in line is not written.
    {
        // The block closes this connection before the posting opens the same file. The posting
        // then works out the list afresh rather than using this one.
        db::Connection c(contabFile(dataDir));
        if (outOfLine(c, QStringLiteral("main")).isEmpty())
            return;
    }
    posting::Posting p(dataDir, contabFile(dataDir), QStringLiteral("el cálculo de los saldos del banco"));
    recompute(p);
    p.commit();
}

}  // namespace bank
