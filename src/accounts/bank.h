#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "catalog.h"
#include "database.h"

namespace posting {
class Posting;
}

// The bank book: the table "banco" of "contab.mdb", one row per deposit or
// cheque in the order entered, each with the account's balance after it
// ("saldo"); the current balance is the last row's. Deposits and cheques are
// numbered by the counters "consignacion" (kept as typed) and "cheque" of the
// one row of "last". Every function takes the data directory; every failure
// of a file is thrown as Failure.
namespace bank {

enum class Kind { Deposit, Cheque };

// The words "transaccion" holds for each kind.
inline const QString kDeposit = QStringLiteral("consignacion");
inline const QString kCheque = QStringLiteral("cheque");

// The largest money amount a field holds (a signed 64-bit count of
// ten-thousandths).
inline constexpr double kMostMoney = 922337203685477.5807;

// The accounts' file: the bank's movements, invoices and partners.
QString contabFile(const QString& dataDir);

// A typed amount: the number it reads as, rounded to four decimals; nothing
// when it reads as no number or lies beyond the money range.
std::optional<double> readAmount(const QString& text);

// A balance as the entry windows show it: "$1,234.5", "($51)"; "0" for a
// book without rows.
QString balanceText(std::optional<double> balance);

// The balance after the book's last row; nothing for an empty book.
std::optional<double> currentBalance(const QString& dataDir);
// The same on a connection to the books ("contab.mdb") already open.
std::optional<double> currentBalance(db::Connection& contab);

// The number an entry window proposes: for a deposit the leading number of
// the counter plus one (a counter "N/A" gives 1); for a cheque the counter
// plus one, "0" when "last" has no row. An empty counter reads 0.
QString proposal(const QString& dataDir, Kind kind);

// What an entry window's boxes hold.
struct Entry {
    QString fecha;         // dd/MM/yyyy
    QString numero;
    QString concepto;
    QString valor;
    QString beneficiario;  // cheques only
};

// A refused entry: the message and the box to correct (by its name).
using Refusal = supplies::Refusal;

// The checks of an entry, in order; the first that fails answers. Empty
// means no characters at all: a concept of blanks passes.
std::optional<Refusal> check(Kind kind, const Entry& entry);

struct Registered {
    std::optional<Refusal> refusal;  // the entry was refused; nothing written
    double saldo = 0;                // the balance after the entry
    QString numero;                  // the number stored ("N/A" for a deposit without one)
    QString next;                    // the number proposed for the next entry
};

// Registers one entry: its row at the end of the book, with the balance
// after it (the last row's stored balance, 0 for an empty book, plus or
// minus the amount), and its number in its counter. The amount stored and
// moved is the one the amount box reads as. An entry that fails the checks,
// or whose new balance lies beyond the money range, is refused.
Registered registrar(posting::Posting& p, Kind kind, const Entry& entry);
Registered registrar(const QString& dataDir, Kind kind, const Entry& entry);

// One row of the book as the editing window shows it.
struct Row {
    qint64 rid = 0;
    QString transaccion;
    QString numero;
    QString fecha;         // dd/MM/yyyy; a stored text that is no date as it is
    QString valor;
    QString descripcion;
    QString anombre;
    bool operator==(const Row&) const = default;
};

// Every row of the book, in its order.
QList<Row> rows(const QString& dataDir);
// One row; nothing when it is gone.
std::optional<Row> row(const QString& dataDir, qint64 rid);

// The checks of an edited row, in order: the number of a cheque row, the
// amount and the date; each refusal names its box ("Text1(1)", "Text1(2)",
// "Text1(0)") with "Valor Invalido".
std::optional<Refusal> checkEdit(const Row& edited);

// Writes an edited row's number, date, amount, concept and beneficiary. No
// balance moves. Refused rows are never written (Failure).
void storeEdit(const QString& dataDir, const Row& edited);
// Deletes a row. No balance moves.
void remove(const QString& dataDir, qint64 rid);

// Every "consignacion" and "cheque" row's balance computed again from 0, in
// the book's order, from the stored amounts; rows of other kinds keep theirs.
// Only balances that differ are written: a book in line is not written.
void recompute(posting::Posting& p);
void recompute(const QString& dataDir);

}  // namespace bank
