/*
 * Lists what a partner still owes or is owed, checks a payment against the chosen document and
 * books it in two files. The Ledger passed in supplies the tables, the partner column and the
 * printed wording, so the same code serves both directions. pay() finds the document, runs the
 * same checks as check(), lowers the document's balance and then the partner's, all through one
 * posting. The Paid it returns is what receipt() needs to print, so a receipt can only follow a
 * booking.
 */
#include "payments.h"

#include <QSqlRecord>

#include <cmath>

#include "bank.h"
#include "database.h"
#include "datadir.h"
#include "dates.h"
#include "format.h"
#include "numbers.h"
#include "money.h"
#include "partners.h"
#include "posting.h"

namespace payments {

namespace {

const QString kContab = QStringLiteral("contab.mdb");
const QString kActual = QStringLiteral("actual.mdb");
const QString kCrLf = QStringLiteral("\r\n");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The first document whose number reads as the choice, with its rowid.
struct Found {
    qint64 rid = 0;
    // Rounded for comparing and subtracting. It may not be finite for an odd stored value, and
    // then pay() works from stored instead.
    double saldo = 0;
    QVariant stored;  // the balance as stored
};

std::optional<Found> findDocument(db::Connection& c, const Ledger& l, const QString& numero)
{
    // The comparison is made on the shown text, the same form openDocuments() offers, so a number
    // matches whether the column holds it as a number or as text: a choice of " 15 " finds a
    // stored 15. Where numbers repeat, the lowest rowid wins.
    const QString wanted = numero.trimmed();
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT rowid, numero, saldo FROM %1 ORDER BY rowid").arg(db::quote(l.documents)))) {
        if (num::shown(r.value(1)).trimmed() == wanted)
            return Found{r.value(0).toLongLong(), num::money(num::running(r.value(2))), r.value(2)};
    }
    return std::nullopt;
}

Refusal noChoice() { return {QStringLiteral("Por favor escoja una factura a cancelar"), QStringLiteral("Combo1")}; }

// The checks that need no file, then the balance check against `stored`.
std::optional<Refusal> checkWith(const Ledger& l, const Payment& pay, const std::optional<Found>& doc)
{
    // Stands before the test of doc because callers skip the lookup when either choice is empty;
    // doc is then empty too.
    if (pay.partner.isEmpty() || pay.numero.isEmpty())
        return noChoice();
    if (!dates::isDate(pay.fecha))
        return Refusal{QStringLiteral("Fecha Invalida"), QStringLiteral("Text3")};
    const std::optional<double> amount = bank::readAmount(pay.valor);
    if (!amount)
        return Refusal{QStringLiteral("Valor Invalido"), QStringLiteral("Text4")};
    // A document gone since it was chosen cannot be paid.
    if (!doc)
        return noChoice();
    // An amount equal to the balance passes and settles the document: against 100, a payment of
    // 100 is accepted and 100.01 is refused.
    if (*amount > doc->saldo)
        return Refusal{QStringLiteral("El valor cancelado es mayor que la factura"), QStringLiteral("Text4")};
    // Ledgers without methodDetails skip this and the card test, so their payments pass with
    // number and entity empty.
    if (l.methodDetails && pay.method == Method::Cheque && (pay.number.isEmpty() || pay.entity.isEmpty()))
        return Refusal{QStringLiteral("Complete los datos del cheque"), QStringLiteral("Text1")};
    if (l.methodDetails && pay.method == Method::Tarjeta && (pay.number.isEmpty() || pay.entity.isEmpty()))
        return Refusal{QStringLiteral("Complete los datos de la tarjeta"), QStringLiteral("Text6")};
    return std::nullopt;
}

}  // namespace

const Ledger& receivables()
{
    // The title is 24 blanks, 14 letters and spaces, then 31 blanks: 69 in all. A changed wording
    // needs its blanks counted again.
    static const Ledger l{QStringLiteral("clientes"),
                          QStringLiteral("ctasxcobrar"),
                          QStringLiteral("cliente"),
                          QStringLiteral("No hay clientes registrados"),
                          blanks(24) + QStringLiteral("RECIBO DE PAGO") + blanks(31),
                          QStringLiteral("Hemos recibido de : "),
                          true};
    return l;
}

const Ledger& payables()
{
    // Here the wording takes 21 characters, so 24 blanks on each side make the same 69.
    static const Ledger l{QStringLiteral("proveedores"),
                          QStringLiteral("ctasxpagar"),
                          QStringLiteral("proveedor"),
                          QStringLiteral("No hay proveedores registrados"),
                          blanks(24) + QStringLiteral("COMPROBANTE DE EGRESO") + blanks(24),
                          QStringLiteral("Hemos pagado a: : "),
                          false};
    return l;
}

Offered partnersOwing(const QString& dataDir, const Ledger& l)
{
    db::Connection c(datadir::file(dataDir, kActual));
    Offered out;
    for (const QSqlRecord& r :
         c.rows(QStringLiteral("SELECT Nombre, saldo FROM %1 ORDER BY rowid").arg(db::quote(l.partners)))) {
        // Set before the balance is tested, so a file whose partners all stand at 0 gives any true
        // with no names, unlike a file without rows.
        out.any = true;
        if (num::of(r.value(1)) > 0)
            out.names << r.value(0).toString();
    }
    return out;
}

QStringList openDocuments(const QString& dataDir, const Ledger& l, const QString& partner)
{
    db::Connection c(datadir::file(dataDir, kContab));
    QStringList out;
    const QString sql = QStringLiteral("SELECT numero, saldo FROM %1 WHERE trim(%2) = trim(?) ORDER BY rowid")
                            .arg(db::quote(l.documents), db::quote(l.partnerField));
    // SQL picks the partner and num::of() judges the balance, so a document at 0 or below is left
    // out of the choices.
    for (const QSqlRecord& r : c.rows(sql, {partner}))
        if (num::of(r.value(1)) > 0)
            out << num::shown(r.value(0));
    return out;
}

std::optional<Document> document(const QString& dataDir, const Ledger& l, const QString& numero)
{
    db::Connection c(datadir::file(dataDir, kContab));
    const std::optional<Found> found = findDocument(c, l, numero);
    if (!found)
        return std::nullopt;
    // The whole row is read by the rowid just found, and its columns by name, so the order of the
    // table's columns does not matter.
    const std::optional<QSqlRecord> r = c.firstRow(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(db::quote(l.documents)),
                                                   {found->rid});
    // The row can go between the two queries; that reads the same as a number never found.
    if (!r)
        return std::nullopt;
    Document d;
    d.fecha = dates::showText(r->value(QStringLiteral("fecha")));
    d.partner = r->value(l.partnerField).toString();
    d.valor = num::shown(r->value(QStringLiteral("valor")));
    d.saldo = num::shown(r->value(QStringLiteral("saldo")));
    d.vence = dates::showText(r->value(QStringLiteral("fechavencimiento")));
    d.factura = num::shown(r->value(QStringLiteral("factura")));
    return d;
}

QString description(const Ledger& l, const Payment& pay)
{
    const QString head = QStringLiteral("Fecha :") + pay.fecha;
    // Here number is a free detail and entity is not used. Any method but Cheque reads as
    // Efectivo, Tarjeta included.
    if (!l.methodDetails)
        return head + (pay.method == Method::Cheque ? QStringLiteral(" Cheque : ") : QStringLiteral(" Efectivo  :")) +
               pay.number;
    // After the date, a cheque 12 of bank X gives " Cheque No. : 12 Banco: X". Cash leaves the
    // switch and takes the ending below, without number or entity.
    switch (pay.method) {
    case Method::Cheque:
        return head + QStringLiteral(" Cheque No. : ") + pay.number + QStringLiteral(" Banco: ") + pay.entity;
    case Method::Tarjeta:
        return head + QStringLiteral(" Tarjeta No. : ") + pay.number + QStringLiteral(" Clase: ") + pay.entity;
    case Method::Efectivo:
        break;
    }
    return head + QStringLiteral(" Efectivo");
}

std::optional<Refusal> check(const QString& dataDir, const Ledger& l, const Payment& pay)
{
    // checkWith() makes the same test; made here first, it answers without opening the file.
    if (pay.partner.isEmpty() || pay.numero.isEmpty())
        return noChoice();
    db::Connection c(datadir::file(dataDir, kContab));
    return checkWith(l, pay, findDocument(c, l, pay.numero));
}

Paid pay(posting::Posting& p, const Ledger& l, const Payment& payment)
{
    Paid out;
    std::optional<Found> doc;
    // The document is read again through the posting's connection, not taken from an earlier
    // check(), so the balance tested is the one the UPDATE replaces.
    if (!payment.partner.isEmpty() && !payment.numero.isEmpty())
        doc = findDocument(p.db(), l, payment.numero);
    out.refusal = checkWith(l, payment, doc);
    // Leaves before the first write, with only the refusal filled in.
    if (out.refusal)
        return out;
    out.amount = *bank::readAmount(payment.valor);
    // A balance stored past the currency's largest may still be paid down;
    // one stored as no number is refused by its name and as it is stored.
    const QVariant docBalance = std::isfinite(doc->saldo) ? QVariant(doc->saldo) : doc->stored;
    out.saldo = num::money(num::requireRunning(docBalance, -out.amount, num::Kind::Money,
                                               QStringLiteral("El saldo de la factura %1").arg(payment.numero.trimmed())));
    // Compared with the balance read before the update: 150 paid on 150 settles, while 50 paid on
    // 150 leaves 100 and counts as a part payment.
    out.settled = out.amount == doc->saldo;
    out.description = description(l, payment);
    // Formadepago is replaced, not added to, so the document keeps the description of its latest
    // payment only.
    p.db().write(QStringLiteral("UPDATE %1 SET saldo = ?, Formadepago = ? WHERE rowid = ?").arg(db::quote(l.documents)),
                 {out.saldo, out.description, doc->rid});

    // The partner's balance: the first row of the name only, as the
    // invoicing raises only the first.
    const QString actual = p.attach(datadir::file(p.dataDir(), kActual));
    const QString table = actual + QLatin1Char('.') + db::quote(l.partners);
    const std::optional<QSqlRecord> partner = p.db().firstRow(
        QStringLiteral("SELECT rowid, saldo FROM %1 WHERE trim(Nombre) = trim(?) ORDER BY rowid LIMIT 1").arg(table),
        {payment.partner});
    // Serves only to name the figure in a message. A table other than the clients' is taken as the
    // suppliers'.
    const partners::Book& book = l.partners == partners::clients().table ? partners::clients() : partners::suppliers();
    // When no partner row has the name, the document's change stands alone and the payment still
    // counts as booked.
    if (partner)
        p.db().write(QStringLiteral("UPDATE %1 SET saldo = ? WHERE rowid = ?").arg(table),
                     {num::money(num::requireRunning(partner->value(1), -out.amount, num::Kind::Money,
                                                     partners::figureOf(book, QStringLiteral("saldo"), payment.partner))),
                      partner->value(0)});
    return out;
}

Paid pay(const QString& dataDir, const Ledger& l, const Payment& payment)
{
    posting::Posting p(dataDir, datadir::file(dataDir, kContab),
                       QStringLiteral("el pago del documento %1 de %2")
                           .arg(payment.numero.trimmed(), payment.partner.trimmed()));
    // The other overload never commits. A refusal skips the commit here, and so does a Failure
    // thrown on the way, so the two balances are committed together or not at all.
    Paid out = pay(p, l, payment);
    if (!out.refusal)
        p.commit();
    return out;
}

QString receipt(const Ledger& l, const QString& header, const Payment& pay, const Paid& paid)
{
    // The rule is 71 characters, two more than the ledger's title line.
    const QString rule(71, QLatin1Char('_'));
    QStringList lines;
    lines << rule << QString() << l.title << QString() << rule << QString()
          << QStringLiteral("Fecha: ") + pay.fecha << QString() << l.paidTo + pay.partner << QString()
          << QStringLiteral("La suma de ") + fmt::format(paid.amount, QStringLiteral("$#,####0;($#,##0)")) << QString()
          << (paid.settled ? QStringLiteral("Por concepto de cancelación de la factura No. ")
                           : QStringLiteral("Por concepto de abono a la factura No. ")) +
                 pay.numero
          << QString() << QStringLiteral("Forma de pago :") + paid.description << QString() << rule;
    // Twelve empty lines keep the closing rule apart from the one under the payment's text.
    for (int i = 0; i < 12; ++i)
        lines << QString();
    lines << rule << QString();
    // join() puts line ends only between entries, so the last one is added here. As the list
    // closes with an empty entry, the text ends with the rule and one blank line.
    return header + lines.join(kCrLf) + kCrLf;
}

}  // namespace payments
