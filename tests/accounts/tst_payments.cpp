// Payments against receivables and payables: the checks in order, the
// booking of both balances in one posting, and the printed receipt.
#include <QTest>

#include <array>

#include "failure.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "money.h"
#include "payments.h"

using namespace payments;

namespace {

// A posting spans two files: contab.mdb keeps the documents with their balances, actual.mdb the
// partners with theirs. That is why the tests read both after each payment that matters.
const QString kContab = QStringLiteral("contab.mdb");
const QString kActual = QStringLiteral("actual.mdb");

// Ends every line with CR LF, the last one included, so a closing "" in the list becomes an empty
// line of its own: {"a", ""} gives "a\r\n\r\n".
QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// The balance is a QVariant so that a test can store NULL or a text such as "inf" as well as a
// number. Order of calls matters, since clientBalance finds the rows by rowid.
void addClient(FixtureFarm& f, const QString& name, const QVariant& saldo)
{
    f.exec(kActual, "INSERT INTO clientes (Nombre, saldo) VALUES (?, ?)", {name, saldo});
}

// The invoice number is stored as numero + 100, so document 5 carries invoice 105 and mixing up
// the two columns would show. The original amount and the open balance are given apart, and the
// balance may be NULL or text.
void addReceivable(FixtureFarm& f, int numero, const QString& cliente, double valor, const QVariant& saldo)
{
    f.exec(kContab,
           "INSERT INTO ctasxcobrar (numero, cliente, fecha, fechavencimiento, valor, factura, saldo) "
           "VALUES (?, ?, '2024-02-10', '2024-03-10', ?, ?, ?)",
           {numero, cliente, valor, numero + 100, saldo});
}

// Rows count from 1 in the order addClient stored them, which lets two clients with nearly the
// same name be told apart. A NULL balance reads as 0 here.
double clientBalance(FixtureFarm& f, int row)
{
    return f.value(kActual, "SELECT saldo FROM clientes WHERE rowid = ?", {row}).toDouble();
}

// A column name cannot be bound as a parameter, so it is spliced into the statement: pass only
// fixed column names. The raw QVariant is returned so that a caller can tell NULL from a value.
QVariant documentField(FixtureFarm& f, const QString& field, int numero)
{
    return f.value(kContab, QStringLiteral("SELECT %1 FROM ctasxcobrar WHERE numero = ?").arg(field), {numero});
}

// The method, number and entity keep the defaults of Payment, which the tests rely on to mean cash
// ("Efectivo"). The amount stays text, as a user would type it, because reading it is part of what
// is tested.
Payment cash(const QString& partner, const QString& numero, const QString& valor)
{
    Payment p;
    p.partner = partner;
    p.numero = numero;
    p.fecha = QStringLiteral("15/03/2024");
    p.valor = valor;
    return p;
}

}  // namespace

// Each slot builds the farm it needs, so no data passes from one test to the next and they can run
// alone. A slot ending in _data supplies the rows for the slot of the same name. Most tests store
// partners and documents, call check or pay, then read the balances back from the files instead of
// relying on the returned Paid alone.
class TstPayments : public QObject {
    Q_OBJECT
private slots:
    // Offered are the partners owing something and their open documents, in
    // table order, names matched without the blanks around them.
    void offered()
    {
        FixtureFarm f;
        QCOMPARE(partnersOwing(f.dataDir(), receivables()).any, false);
        // Only a balance above zero counts as owing: 0, NULL and -5 are passed over, which leaves
        // Beto with 500 and Eva with 20.
        addClient(f, "Ana", 0);
        addClient(f, "Beto", 500);
        addClient(f, "Caro", QVariant());
        addClient(f, "Dora", -5);
        addClient(f, "Eva", 20);
        const Offered o = partnersOwing(f.dataDir(), receivables());
        QVERIFY(o.any);
        QCOMPARE(o.names, QStringList({"Beto", "Eva"}));

        // Document 7 is stored under " Beto " and must still be found for "Beto". Documents 8 and
        // 9, with balances 0 and -1, are not open, and 3 is stored after 7 so that table order
        // differs from numeric order.
        addReceivable(f, 7, " Beto ", 300, 300);
        addReceivable(f, 8, "Beto", 200, 0);
        addReceivable(f, 9, "Beto", 200, -1);
        addReceivable(f, 3, "Beto", 200, 200);
        addReceivable(f, 4, "Eva", 20, 20);
        QCOMPARE(openDocuments(f.dataDir(), receivables(), "Beto"), QStringList({"7", "3"}));

        // The number is matched without its blank too, but the partner comes back exactly as
        // stored, blanks included. Dates turn from 2024-02-10 into 10/02/2024.
        const std::optional<Document> d = document(f.dataDir(), receivables(), " 7");
        QVERIFY(d);
        QCOMPARE(d->fecha, QString("10/02/2024"));
        QCOMPARE(d->vence, QString("10/03/2024"));
        QCOMPARE(d->partner, QString(" Beto "));
        QCOMPARE(d->valor, QString("300"));
        QCOMPARE(d->saldo, QString("300"));
        QVERIFY(!document(f.dataDir(), receivables(), "99"));
    }

    // Each check refuses in its order, with its message and box, and nothing
    // is written; the amount is checked against the stored balance.
    void refusals_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("valor");
        // Carried as an int and cast to Method in the test. Rows with 1 get the cheque message and
        // the row with 2 the card message, so reordering that enum would break these rows.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QString choose = "Por favor escoja una factura a cancelar";
        // Every later fault is present too: the earlier check answers.
        QTest::newRow("no client") << "" << "5" << "x" << "x" << 1 << "" << "" << choose << "Combo1";
        QTest::newRow("no document") << "Beto" << "" << "x" << "x" << 1 << "" << "" << choose << "Combo1";
        // 31 February has the right shape but is no calendar day, so checking the pattern alone
        // would not be enough.
        QTest::newRow("date") << "Beto" << "5" << "31/02/2024" << "x" << 1 << "" << "" << "Fecha Invalida" << "Text3";
        QTest::newRow("amount") << "Beto" << "5" << "15/03/2024" << "12a" << 1 << "" << ""
                                << "Valor Invalido" << "Text4";
        // An amount no farm can have is refused by the check itself, before
        // any posting could book it.
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("amount %s", name) << "Beto" << "5" << "15/03/2024" << text << 1 << "" << ""
                                             << "Valor Invalido" << "Text4";
        // Only 0.0001 above the stored 1000: the comparison must not round to cents first, or this
        // amount would pass.
        QTest::newRow("above balance") << "Beto" << "5" << "15/03/2024" << "1000.0001" << 1 << "" << ""
                                       << "El valor cancelado es mayor que la factura" << "Text4";
        // A cheque needs both its number and its bank. This row lacks the bank and the next lacks
        // the number; both lead to the same message and the same box.
        QTest::newRow("cheque bank") << "Beto" << "5" << "15/03/2024" << "10" << 1 << "123" << ""
                                     << "Complete los datos del cheque" << "Text1";
        QTest::newRow("cheque number") << "Beto" << "5" << "15/03/2024" << "10" << 1 << "" << "Banco"
                                       << "Complete los datos del cheque" << "Text1";
        QTest::newRow("card") << "Beto" << "5" << "15/03/2024" << "10" << 2 << "" << "Visa"
                              << "Complete los datos de la tarjeta" << "Text6";
        // Everything typed is valid here, but the farm holds only document 5. The answer is the
        // same as when no document was chosen.
        QTest::newRow("document gone") << "Beto" << "6" << "15/03/2024" << "10" << 0 << "" << "" << choose
                                       << "Combo1";
    }
    void refusals()
    {
        QFETCH(QString, partner);
        QFETCH(QString, numero);
        QFETCH(QString, fecha);
        QFETCH(QString, valor);
        QFETCH(int, method);
        QFETCH(QString, number);
        QFETCH(QString, entity);
        QFETCH(QString, message);
        QFETCH(QString, box);
        FixtureFarm f;
        // One client owing 1000 on document 5: the amount 10 is within it, so the rows about
        // cheque and card data get past the amount check.
        addClient(f, "Beto", 1000);
        addReceivable(f, 5, "Beto", 1000, 1000);
        // Filled by position, so the order must follow the fields of Payment. Most of them are
        // strings, and two swapped ones would still compile.
        Payment p{partner, numero, fecha, valor, Method(method), number, entity};
        const Refusal expected{message, box};
        QCOMPARE(check(f.dataDir(), receivables(), p), std::optional<Refusal>(expected));
        // pay is called although check has already refused: it must come to the same refusal by
        // itself, so that a caller who skips check books nothing.
        const Paid paid = pay(f.dataDir(), receivables(), p);
        QCOMPARE(paid.refusal, std::optional<Refusal>(expected));
        QCOMPARE(documentField(f, "saldo", 5).toDouble(), 1000.0);
        // A posting writes this description even for an amount of 0, so NULL shows that none took
        // place.
        QVERIFY(documentField(f, "Formadepago", 5).isNull());
        QCOMPARE(clientBalance(f, 1), 1000.0);
    }

    // A payable has no checks of its method's data: an empty detail passes.
    void payableDetailMayBeEmpty()
    {
        FixtureFarm f;
        Payment p = cash("Molinos", "5", "10");
        p.method = Method::Cheque;
        // Stored directly, since addReceivable writes only to ctasxcobrar. The balance equals the
        // amount of 10, so paying a document in full is not taken as paying too much.
        f.exec(kContab, "INSERT INTO ctasxpagar (numero, proveedor, saldo) VALUES (5, 'Molinos', 10)");
        QCOMPARE(check(f.dataDir(), payables(), p), std::nullopt);
    }

    // Paying the rest after a part leaves exactly 0 on both balances, though
    // in doubles 1800 - 750.41 - 1049.59 leaves a crumb; the second payment
    // starts from the stored balance.
    void partThenRest()
    {
        FixtureFarm f;
        addClient(f, "Beto", 1800);
        addReceivable(f, 5, "Beto", 1800, 1800);
        Payment p = cash("Beto", "5", "750.41");
        p.method = Method::Cheque;
        p.number = "0042";
        p.entity = "Banco Agrario";
        Paid paid = pay(f.dataDir(), receivables(), p);
        QVERIFY(!paid.refusal);
        QVERIFY(!paid.settled);
        QCOMPARE(paid.saldo, 1049.59);
        QCOMPARE(documentField(f, "Formadepago", 5).toString(),
                 QString("Fecha :15/03/2024 Cheque No. : 0042 Banco: Banco Agrario"));

        paid = pay(f.dataDir(), receivables(), cash("Beto", "5", "1049.59"));
        QVERIFY(paid.settled);
        // QCOMPARE allows doubles a small relative difference, but none against 0.0, so here and
        // in the two balances below a leftover crumb would fail the test.
        QCOMPARE(paid.saldo, 0.0);
        QCOMPARE(documentField(f, "saldo", 5).toDouble(), 0.0);
        QCOMPARE(clientBalance(f, 1), 0.0);
        // The second payment's description replaces the cheque's; the two are not joined.
        QCOMPARE(documentField(f, "Formadepago", 5).toString(), QString("Fecha :15/03/2024 Efectivo"));
        QCOMPARE(openDocuments(f.dataDir(), receivables(), "Beto"), QStringList());
        QCOMPARE(partnersOwing(f.dataDir(), receivables()).names, QStringList());

        // Nothing is left to pay: any further amount is above the balance.
        QCOMPARE(pay(f.dataDir(), receivables(), cash("Beto", "5", "0.01")).refusal->box, QString("Text4"));
    }

    // Of two clients sharing a name (blanks aside) only the first is
    // lowered, as the invoicing raises only the first.
    void duplicateNames()
    {
        FixtureFarm f;
        // Both names match "Beto" once trimmed. The first row goes from 500 to 300, while the
        // second would show -200 if it were lowered as well.
        addClient(f, "Beto ", 500);
        addClient(f, " Beto", 0);
        addReceivable(f, 5, "Beto", 500, 500);
        QVERIFY(!pay(f.dataDir(), receivables(), cash("Beto", "5", "200")).refusal);
        QCOMPARE(clientBalance(f, 1), 300.0);
        QCOMPARE(clientBalance(f, 2), 0.0);
    }

    // Zero and negative amounts pass: the only way to undo a payment. A
    // client no longer in the file leaves the partner file untouched.
    void zeroAndNegative()
    {
        FixtureFarm f;
        addClient(f, "Beto", 500);
        addReceivable(f, 5, "Beto", 500, 500);
        addReceivable(f, 6, "Nadie", 80, 80);
        Paid paid = pay(f.dataDir(), receivables(), cash("Beto", "5", "0"));
        QVERIFY(!paid.refusal);
        // Settled means that the balance reached zero, not merely that a payment was booked. The
        // posting still records its description, as checked below.
        QVERIFY(!paid.settled);
        QCOMPARE(documentField(f, "saldo", 5).toDouble(), 500.0);
        QCOMPARE(documentField(f, "Formadepago", 5).toString(), QString("Fecha :15/03/2024 Efectivo"));
        // Subtracting -12.5 raises both balances from 500 to 512.5, past the document's original
        // amount, which sets no upper limit here.
        paid = pay(f.dataDir(), receivables(), cash("Beto", "5", "-12.5"));
        QCOMPARE(documentField(f, "saldo", 5).toDouble(), 512.5);
        QCOMPARE(clientBalance(f, 1), 512.5);
        // Nobody named Nadie is among the clients, so document 6 falls from 80 to 0 while Beto's
        // 512.5 must stay as it was.
        QVERIFY(!pay(f.dataDir(), receivables(), cash("Nadie", "6", "80")).refusal);
        QCOMPARE(documentField(f, "saldo", 6).toDouble(), 0.0);
        QCOMPARE(clientBalance(f, 1), 512.5);
    }

    // A negative payment that would take a balance past what the books'
    // currency holds fails, and neither balance moves.
    void balancePastTheCurrencyFails()
    {
        // One balance at a time is near the limit. Taking away -900000000000000 brings that one to
        // 1.8e15, past the roughly 9.22e14 the currency holds, while the other only reaches
        // 900000000000500 and would fit. Either one failing must stop both.
        for (const bool partnerOnly : {false, true}) {
            FixtureFarm f;
            addClient(f, "Beto", partnerOnly ? 900000000000000.0 : 500.0);
            addReceivable(f, 5, "Beto", 900000000000000.0, partnerOnly ? 500.0 : 900000000000000.0);
            const QString before = f.value(kContab, "SELECT saldo FROM ctasxcobrar").toString() + "|" +
                                   f.value(kActual, "SELECT saldo FROM clientes").toString();
            QVERIFY_THROWS_EXCEPTION(Failure, pay(f.dataDir(), receivables(), cash("Beto", "5", "-900000000000000")));
            QCOMPARE(f.value(kContab, "SELECT saldo FROM ctasxcobrar").toString() + "|" +
                         f.value(kActual, "SELECT saldo FROM clientes").toString(),
                     before);
        }
    }

    // A balance stored past what the currency holds (put in outside the
    // program) may always be paid down, the partner's and the document's
    // alike; one that is no finite number is refused with neither moved.
    void balancePastTheCurrencyPaidDown_data()
    {
        QTest::addColumn<QVariant>("partner");
        QTest::addColumn<QVariant>("document");
        QTest::addColumn<bool>("paid");
        // At this size doubles lie so far apart that 1e308 - 100 is again 1e308; the payment must
        // be accepted even though the balance does not visibly move.
        QTest::newRow("partner at the largest double") << QVariant(1e308) << QVariant(500.0) << true;
        QTest::newRow("both at the largest double") << QVariant(1e308) << QVariant(1e308) << true;
        // Just above the currency's limit of 922337203685477.5807; paying 100 brings it back
        // within range.
        QTest::newRow("partner past the currency") << QVariant(922337203685478.0) << QVariant(500.0) << true;
        QTest::newRow("partner's balance inf") << QVariant("inf") << QVariant(500.0) << false;
        QTest::newRow("document's balance inf") << QVariant(500.0) << QVariant("inf") << false;
    }
    void balancePastTheCurrencyPaidDown()
    {
        QFETCH(QVariant, partner);
        QFETCH(QVariant, document);
        QFETCH(bool, paid);
        FixtureFarm f;
        addClient(f, "Beto", partner);
        addReceivable(f, 5, "Beto", 500, document);
        // No WHERE is needed, as each table holds a single row in this test.
        const auto balances = [&f] {
            return f.value(kContab, "SELECT saldo FROM ctasxcobrar").toString() + "|" +
                   f.value(kActual, "SELECT saldo FROM clientes").toString();
        };
        const QString before = balances();
        if (!paid) {
            QVERIFY_THROWS_EXCEPTION(Failure, pay(f.dataDir(), receivables(), cash("Beto", "5", "100")));
            QCOMPARE(balances(), before);
            return;
        }
        const Paid out = pay(f.dataDir(), receivables(), cash("Beto", "5", "100"));
        // The message may be built even when the check holds, so the refusal is read only if there
        // is one.
        QVERIFY2(!out.refusal, qPrintable(out.refusal ? out.refusal->message : QString()));
        // The expected value goes through num::money as well, so both sides are rounded alike.
        QCOMPARE(clientBalance(f, 1), num::money(partner.toDouble() - 100));
        QCOMPARE(documentField(f, "saldo", 5).toDouble(), num::money(document.toDouble() - 100));
    }

    // A balance stored as no number (put in outside the program) is refused
    // by its name, the partner's or the document's, and as it is stored, on
    // either ledger; neither balance moves.
    void balanceOfNoNumberNamed_data()
    {
        QTest::addColumn<bool>("payable");
        QTest::addColumn<bool>("partners");  // the partner's balance, else the document's
        QTest::addColumn<QString>("stored");  // as SQL puts it in
        QTest::addColumn<QString>("message");
        const QString tail = " no es un valor válido; no se registró nada.";
        // Each entry holds the row's name, the SQL literal and the number shown in the message.
        // '1e309' exceeds the largest double, about 1.8e308, so it is reported as inf.
        const QList<std::array<const char*, 3>> values{{"inf", "'inf'", "inf"}, {"nan", "'nan'", "nan"},
                                                       {"1e309", "'1e309'", "inf"}};
        for (const bool payable : {false, true})
            for (const auto& [name, sql, shown] : values) {
                const char* ledger = payable ? "payable" : "receivable";
                QTest::addRow("%s, partner's balance %s", ledger, name)
                    << payable << true << sql << QStringLiteral("El saldo de Beto guardado (%1)").arg(shown) + tail;
                QTest::addRow("%s, document's balance %s", ledger, name)
                    << payable << false << sql
                    << QStringLiteral("El saldo de la factura 5 guardado (%1)").arg(shown) + tail;
            }
    }
    void balanceOfNoNumberNamed()
    {
        QFETCH(bool, payable);
        QFETCH(bool, partners);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        FixtureFarm f;
        const QString table = payable ? "proveedores" : "clientes";
        const QString documents = payable ? "ctasxpagar" : "ctasxcobrar";
        // The value is spliced in as SQL, so its quotes make it a stored text. Only the balance
        // under test gets it; the other is a sound 500, enough for the payment of 100, so nothing
        // else can cause the failure.
        f.exec(kActual, QStringLiteral("INSERT INTO %1 (Nombre, saldo) VALUES (' Beto ', %2)")
                            .arg(table, partners ? stored : "500"));
        f.exec(kContab, QStringLiteral("INSERT INTO %1 (numero, %2, valor, saldo) VALUES (5, 'Beto', 500, %3)")
                            .arg(documents, payable ? "proveedor" : "cliente", partners ? "500" : stored));
        // quote() gives the value as an SQL literal, so a text 'inf' turned into a number would
        // show as a change.
        const auto balances = [&] {
            return f.value(kContab, QStringLiteral("SELECT quote(saldo) FROM %1").arg(documents)).toString() + "|" +
                   f.value(kActual, QStringLiteral("SELECT quote(saldo) FROM %1").arg(table)).toString();
        };
        const QString before = balances();
        try {
            // Partner and number carry a leading blank, yet the message must name them trimmed.
            pay(f.dataDir(), payable ? payments::payables() : receivables(), cash(" Beto", " 5", "100"));
            QFAIL("the payment was booked");
        } catch (const Failure& failure) {
            QCOMPARE(failure.text(), message);
        }
        QCOMPARE(balances(), before);
    }

    // The description of each method, for both ledgers.
    void descriptions()
    {
        Payment p = cash("Beto", "5", "1");
        // The date is copied as typed, with no zeros or century added.
        p.fecha = "1/3/24";
        QCOMPARE(description(receivables(), p), QString("Fecha :1/3/24 Efectivo"));
        p.method = Method::Tarjeta;
        p.number = "4111";
        p.entity = "Visa";
        QCOMPARE(description(receivables(), p), QString("Fecha :1/3/24 Tarjeta No. : 4111 Clase: Visa"));
        p.method = Method::Efectivo;
        p.number = "";
        QCOMPARE(description(payables(), p), QString("Fecha :1/3/24 Efectivo  :"));
        p.method = Method::Cheque;
        p.number = "ch 9";
        // A payable's cheque shows only its number: the entity is still "Visa" from above and must
        // not appear.
        QCOMPARE(description(payables(), p), QString("Fecha :1/3/24 Cheque : ch 9"));
    }

    // The receipt and the voucher, line for line.
    void receipts()
    {
        const QString header = lines({"    ", "Granja", "900-1", "Tel.555", "Calle 1", "Rionegro,Colombia", ""});
        const QString rule(71, u'_');
        Payment p = cash("Beto", "5", "1049.59");
        Paid paid;
        // The printed sum comes from this amount, not from the text in the payment, and is rounded
        // to whole pesos: 1049.59 prints as $1,050.
        paid.amount = 1049.59;
        paid.settled = true;
        paid.description = "Fecha :15/03/2024 Efectivo";
        // Entries 2, 8, 10 and 12 (title, partner, sum and concept) are replaced below for the
        // voucher, so inserting a line here shifts those indexes.
        QStringList expected{rule, "", QString(24, u' ') + "RECIBO DE PAGO" + QString(31, u' '), "", rule, "",
                             "Fecha: 15/03/2024", "", "Hemos recibido de : Beto", "", "La suma de $1,050", "",
                             "Por concepto de cancelación de la factura No. 5", "",
                             "Forma de pago :Fecha :15/03/2024 Efectivo", "", rule};
        for (int i = 0; i < 12; ++i)
            expected << "";
        expected << rule << "";
        QCOMPARE(receipt(receivables(), header, p, paid), header + lines(expected));
        // The title line is 69 wide on both papers: 24 + 14 + 31 for the receipt, 24 + 21 + 24 for
        // the voucher.
        QCOMPARE(expected[2].size(), 69);

        p.partner = "Molinos";
        // A negative sum prints in parentheses, -12.6 as ($13), and an unsettled payment reads
        // "abono a" where a settled one reads "cancelación de".
        paid.amount = -12.6;
        paid.settled = false;
        expected[2] = QString(24, u' ') + "COMPROBANTE DE EGRESO" + QString(24, u' ');
        expected[8] = "Hemos pagado a: : Molinos";
        expected[10] = "La suma de ($13)";
        expected[12] = "Por concepto de abono a la factura No. 5";
        QCOMPARE(receipt(payables(), header, p, paid), header + lines(expected));
    }
};

QTEST_GUILESS_MAIN(TstPayments)
#include "tst_payments.moc"
