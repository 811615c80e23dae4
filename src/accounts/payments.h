#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "catalog.h"

namespace posting {
class Posting;
}

// Payments against the open documents of a partner: a client's receivables
// ("ctasxcobrar") or the farm's payables to a supplier ("ctasxpagar"), both
// in "contab.mdb", with the partner's own balance in "actual.mdb". A payment
// lowers the document's balance and the partner's by the same amount and
// describes itself in the document's "Formadepago". Every function takes the
// data directory; every failure of a file is thrown as Failure.
namespace payments {

// What tells receivables and payables apart.
struct Ledger {
    QString partners;     // "clientes"
    QString documents;    // "ctasxcobrar"
    QString partnerField; // the documents' field naming the partner: "cliente"
    QString noPartners;   // the message for a partner file without rows
    QString title;        // the printed title line, 69 characters
    QString paidTo;       // the printed line before the partner's name
    bool methodDetails;   // cheque and card carry number and bank or issuer
};

const Ledger& receivables();
const Ledger& payables();

// The partners the window offers: every name, in table order, of a row
// whose balance reads above 0. `any` tells whether the file has rows at all.
struct Offered {
    bool any = false;
    QStringList names;
};
Offered partnersOwing(const QString& dataDir, const Ledger& l);

// The numbers, in table order, of the partner's open documents (balance
// above 0, partner name matched trimmed).
QStringList openDocuments(const QString& dataDir, const Ledger& l, const QString& partner);

// One document as the window shows it: dates dd/MM/yyyy, amounts as plain
// numbers.
struct Document {
    QString fecha;
    QString partner;
    QString valor;
    QString saldo;
    QString vence;
    QString factura;
};
// The first document, in table order, whose number is the choice (trimmed).
std::optional<Document> document(const QString& dataDir, const Ledger& l, const QString& numero);

enum class Method { Efectivo, Cheque, Tarjeta };

// What the window holds when "Registrar" is pressed.
struct Payment {
    QString partner;  // as the partner list shows it
    QString numero;   // as the document list shows it
    QString fecha;    // as typed
    QString valor;    // the amount box as typed
    Method method = Method::Efectivo;
    QString number;   // cheque or card number; for payables the detail
    QString entity;   // bank or card issuer
};

using Refusal = supplies::Refusal;

// The payment's description as "Formadepago" keeps it.
QString description(const Ledger& l, const Payment& pay);

// The checks, in order, against the document's stored balance: a choice of
// partner and document, the date, the amount (as the bank book reads one),
// an amount above the balance, then the cheque's and the card's data where
// the ledger asks for them. The first that fails answers.
std::optional<Refusal> check(const QString& dataDir, const Ledger& l, const Payment& pay);

struct Paid {
    std::optional<Refusal> refusal;  // nothing was written
    double amount = 0;               // the amount booked
    double saldo = 0;                // the document's balance after it
    bool settled = false;            // the amount was the whole balance
    QString description;
};

// Books one payment: the checks again, then the document's balance (its
// stored balance minus the amount, to four decimals) and description, and the
// balance of the first partner row of that name, in the caller's posting
// (which has "contab.mdb" as its main file).
Paid pay(posting::Posting& p, const Ledger& l, const Payment& pay);
Paid pay(const QString& dataDir, const Ledger& l, const Payment& pay);

// The printed receipt or voucher of a booked payment, lines ended by CR LF.
QString receipt(const Ledger& l, const QString& header, const Payment& pay, const Paid& paid);

}  // namespace payments
