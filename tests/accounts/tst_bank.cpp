// The bank book as functions: registering deposits and cheques, the checks
// that refuse an entry, editing and deleting rows, recomputing the balances,
// and the statement with its printed text.
#include <QTest>

#include "bank.h"
#include "banktest.h"
#include "database.h"
#include "fixture.h"
#include "posting.h"
#include "statement.h"

using bank::Kind;

namespace {

const QString kContab = QStringLiteral("contab.mdb");

// QVariant fields let a test leave a column null with {}, which differs from an empty text and
// shows as <null> in book().
struct BookRow {
    QVariant fecha, numero, descripcion, transaccion, valor, saldo, anombre;
};

// Writes the row straight into the table, past the checks of registrar. The balance is whatever
// the test gives and the counters of "last" stay as they were, so a test can set up a book that
// registering would not produce.
void addRow(FixtureFarm& f, const BookRow& r)
{
    f.exec(kContab,
           "INSERT INTO banco (fecha, Numero, descripcion, transaccion, valor, saldo, Anombre) VALUES (?,?,?,?,?,?,?)",
           {r.fecha, r.numero, r.descripcion, r.transaccion, r.valor, r.saldo, r.anombre});
}

// Every row of the book, one line each: fecha|Numero|descripcion|transaccion|valor|saldo|Anombre.
QStringList book(FixtureFarm& f)
{
    // Reads through a connection of its own, so it sees what was stored and not what a call
    // returned. The order is by rowid, so a row dated earlier but added later stays at the end.
    auto c = f.open(kContab);
    QStringList out;
    for (const QSqlRecord& r :
         c->rows("SELECT fecha, Numero, descripcion, transaccion, valor, saldo, Anombre FROM banco ORDER BY rowid")) {
        QStringList cells;
        // Nulls get their own mark, because toString() would turn both a null and an empty text
        // into the same empty cell.
        for (int i = 0; i < r.count(); ++i)
            cells << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

// The last deposit and cheque numbers as "consignacion|cheque". A null counter leaves its side
// empty, while a missing row answers <no row>, so the two cases cannot be confused.
QString counters(FixtureFarm& f)
{
    auto c = f.open(kContab);
    const auto r = c->firstRow("SELECT consignacion, cheque FROM last ORDER BY rowid LIMIT 1");
    return r ? r->value(0).toString() + u'|' + r->value(1).toString() : QStringLiteral("<no row>");
}

// Takes the number first and the date last so that most tests can omit the date, then puts them in
// the order of bank::Entry. The default date is the 2024-03-14 seen in the stored rows.
bank::Entry entry(const QString& numero, const QString& concepto, const QString& valor,
                  const QString& beneficiario = QString(), const QString& fecha = QStringLiteral("14/03/2024"))
{
    return {fecha, numero, concepto, valor, beneficiario};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a _data twin once for each row of that
// table. Tests that need a book make their own FixtureFarm, so no rows or counters pass from one
// to the next.
class TstBank : public QObject {
    Q_OBJECT
private slots:
    // From an empty book: each entry's row, its balance from the one before,
    // the counters and the next proposals; a negative balance keeps its cents.
    void depositsAndChequesFromAnEmptyBook()
    {
        FixtureFarm f;
        const QString dir = f.dataDir();
        // An empty book has no balance at all, which is not the same as a balance of 0;
        // balanceText shows that absence as a plain "0" without the currency sign.
        QVERIFY(!bank::currentBalance(dir));
        QCOMPARE(bank::balanceText(bank::currentBalance(dir)), QString("0"));
        QCOMPARE(bank::proposal(dir, Kind::Deposit), QString("1"));
        QCOMPARE(bank::proposal(dir, Kind::Cheque), QString("1"));

        bank::Registered r = bank::registrar(dir, Kind::Deposit, entry("1", "Aporte", "100"));
        QVERIFY(!r.refusal);
        // With no row before it the balance starts from zero, 0 + 100, and the number 1 proposes
        // 2.
        QCOMPARE(r.saldo, 100.0);
        QCOMPARE(r.next, QString("2"));
        QCOMPARE(bank::balanceText(r.saldo), QString("$100."));

        // A deposit without number is "N/A"; the next proposal starts again at 1.
        r = bank::registrar(dir, Kind::Deposit, entry("", " ", "0.25"));
        // A concept of one blank passes, while the empty concept in refusals() is refused: the
        // text is not trimmed before the check.
        QVERIFY(!r.refusal);
        QCOMPARE(r.numero, QString("N/A"));
        QCOMPARE(r.next, QString("1"));
        QCOMPARE(bank::proposal(dir, Kind::Deposit), QString("1"));

        // A grouped amount is stored and moves the balance by its whole value.
        r = bank::registrar(dir, Kind::Cheque, entry(" 5", "Pago de la factura No. 77", "1,500.75", "Molinos"));
        QVERIFY(!r.refusal);
        // 100.25 - 1500.75 = -1400.5. The blank before the 5 does not stop the number from being
        // read, so the next one is 6.
        QCOMPARE(r.saldo, -1400.5);
        QCOMPARE(r.next, QString("6"));
        // Only the shown text is rounded, with the half going away from zero: -1400.5 shows as
        // 1,401 in parentheses, while the stored balance keeps the .5.
        QCOMPARE(bank::balanceText(r.saldo), QString("($1,401)"));

        // The next entry starts from the stored balance, cents and all.
        r = bank::registrar(dir, Kind::Deposit, entry("9", "Venta", "0.75"));
        QCOMPARE(r.saldo, -1399.75);
        r = bank::registrar(dir, Kind::Cheque, entry("6", "Luz", "(10)", "Empresa"));  // a negative cheque raises it
        // Subtracting a cheque of -10 adds 10: -1399.75 + 10 = -1389.75. The parentheses in "(10)"
        // are read as a minus sign.
        QCOMPARE(r.saldo, -1389.75);

        // Numbers and concepts are stored as typed, the blank in " 5" included, while dates and
        // amounts are converted. Deposits leave Anombre null, as they have no beneficiary.
        QCOMPARE(book(f), (QStringList{
                              "2024-03-14|1|Aporte|consignacion|100|100|<null>",
                              "2024-03-14|N/A| |consignacion|0.25|100.25|<null>",
                              "2024-03-14| 5|Pago de la factura No. 77|cheque|1500.75|-1400.5|Molinos",
                              "2024-03-14|9|Venta|consignacion|0.75|-1399.75|<null>",
                              "2024-03-14|6|Luz|cheque|-10|-1389.75|Empresa",
                          }));
        // Each kind has its own counter holding the number of its latest entry, so the deposit 9
        // and the cheque 6 lead to the proposals 10 and 7.
        QCOMPARE(counters(f), QString("9|6"));
        QCOMPARE(*bank::currentBalance(dir), -1389.75);
        QCOMPARE(bank::proposal(dir, Kind::Deposit), QString("10"));
        QCOMPARE(bank::proposal(dir, Kind::Cheque), QString("7"));
    }

    // A deposit number is free text: the proposal follows its leading number.
    void depositNumbersAsTyped_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("next");
        // Text without a leading number counts as 0, so the proposal is 0 + 1 = 1; "12B" counts as
        // 12 and gives 13.
        QTest::newRow("letters first") << "A7" << "1";
        QTest::newRow("letters after") << "12B" << "13";
        QTest::newRow("used before") << "1" << "2";
    }
    void depositNumbersAsTyped()
    {
        QFETCH(QString, numero);
        QFETCH(QString, next);
        FixtureFarm f;
        const bank::Registered r = bank::registrar(f.dataDir(), Kind::Deposit, entry(numero, "x", "1"));
        QCOMPARE(r.numero, numero);
        QCOMPARE(r.next, next);
        QCOMPARE(bank::proposal(f.dataDir(), Kind::Deposit), next);
        // The counter keeps the whole text, letters included, and the number is taken from it only
        // when a proposal is made. The cheque counter stays at its starting 0.
        QCOMPARE(counters(f), numero + "|0");
    }

    // Each refusal names its message and box and writes nothing.
    void refusals_data()
    {
        // Each row spoils a single box and leaves the others valid, so the message and box
        // expected can come from that one check. Deposits leave the beneficiary empty because only
        // cheques need one.
        QTest::addColumn<bool>("cheque");
        QTest::addColumn<QStringList>("boxes");  // fecha, numero, concepto, valor, beneficiario
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QString date = QStringLiteral("14/03/2024");
        QTest::newRow("deposit, no date") << false << QStringList{"", "1", "c", "5", ""} << "Fecha Invalida" << "Text1";
        QTest::newRow("deposit, impossible date")
            << false << QStringList{"31/02/2024", "1", "c", "5", ""} << "Fecha Invalida" << "Text1";
        QTest::newRow("deposit, no concept")
            << false << QStringList{date, "1", "", "5", ""} << "Entre un concepto para la consignación" << "Text2";
        QTest::newRow("deposit, no amount") << false << QStringList{date, "1", "c", "", ""} << "Valor invalido" << "Text3";
        // The comma groups thousands and is no decimal sign: "1,50" is refused although "1,500.75"
        // is accepted elsewhere.
        QTest::newRow("deposit, comma decimals")
            << false << QStringList{date, "1", "c", "1,50", ""} << "Valor invalido" << "Text3";
        // Written as a valid number, but 1e15 lies above the money limit of about
        // 922,337,203,685,477.
        QTest::newRow("deposit, beyond money")
            << false << QStringList{date, "1", "c", "1e15", ""} << "Valor invalido" << "Text3";
        QTest::newRow("cheque, no concept")
            << true << QStringList{date, "1", "", "5", "b"} << "Entre un concepto para el cheque" << "Text2";
        QTest::newRow("cheque, no beneficiary")
            << true << QStringList{date, "1", "c", "5", ""} << "Entre un beneficiario para el cheque" << "Text5";
        // Unlike a deposit's free text, a cheque number must be a number as a whole, so the
        // leading 12 is not enough.
        QTest::newRow("cheque, number with letters")
            << true << QStringList{date, "12a", "c", "5", "b"} << "Número de cheque invalido" << "Text4";
        QTest::newRow("cheque, no number")
            << true << QStringList{date, "", "c", "5", "b"} << "Número de cheque invalido" << "Text4";
        QTest::newRow("cheque, amount of text")
            << true << QStringList{date, "3", "c", "cinco", "b"} << "Valor invalido" << "Text3";
    }
    void refusals()
    {
        QFETCH(bool, cheque);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QString, box);
        FixtureFarm f;
        // One row is already there, so a book of size 1 afterwards shows that the refused entry
        // added none.
        addRow(f, {"2024-03-01", "1", "Aporte", "consignacion", 50, 50, {}});
        const bank::Registered r = bank::registrar(f.dataDir(), cheque ? Kind::Cheque : Kind::Deposit,
                                                   {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]});
        QVERIFY(r.refusal);
        QCOMPARE(r.refusal->message, message);
        QCOMPARE(r.refusal->box, box);
        QCOMPARE(book(f).size(), 1);
        // The counters must stay put as well, or a refused entry would still shift the next
        // proposal.
        QCOMPARE(counters(f), QString("0|0"));
    }

    // A new balance beyond the money range is refused like the amount.
    void balanceBeyondTheMoneyRange()
    {
        FixtureFarm f;
        // The amount of 1 is valid by itself; only the sum, 922337203685478, passes the limit of
        // 922337203685477.5807. The refusal therefore has to come from a check made after the new
        // balance is worked out, yet before anything is written.
        addRow(f, {"2024-03-01", "1", "Aporte", "consignacion", 922337203685477.0, 922337203685477.0, {}});
        const bank::Registered r = bank::registrar(f.dataDir(), Kind::Deposit, entry("2", "Más", "1"));
        QVERIFY(r.refusal);
        QCOMPARE(r.refusal->message, QString("Valor invalido"));
        QCOMPARE(r.refusal->box, QString("Text3"));
        QCOMPARE(book(f).size(), 1);
        QCOMPARE(counters(f), QString("0|0"));
    }

    // An empty counter reads 0; without the row of "last" a cheque proposes
    // 0 and its registration makes the row.
    void countersEmptyOrMissing()
    {
        FixtureFarm f;
        // Null counters with the row still present: both kinds count from 0 and propose 1.
        f.exec(kContab, "UPDATE last SET consignacion = NULL, cheque = NULL");
        QCOMPARE(bank::proposal(f.dataDir(), Kind::Deposit), QString("1"));
        QCOMPARE(bank::proposal(f.dataDir(), Kind::Cheque), QString("1"));
        f.exec(kContab, "DELETE FROM last");
        QCOMPARE(bank::proposal(f.dataDir(), Kind::Deposit), QString("1"));
        QCOMPARE(bank::proposal(f.dataDir(), Kind::Cheque), QString("0"));
        // The proposed 0 is itself a valid cheque number. Registering it creates the missing row,
        // and from then on the proposal is 0 + 1 = 1.
        const bank::Registered r = bank::registrar(f.dataDir(), Kind::Cheque, entry("0", "c", "5", "b"));
        QVERIFY(!r.refusal);
        QCOMPARE(r.next, QString("1"));
        QCOMPARE(f.value(kContab, "SELECT count(*) FROM last").toInt(), 1);
        QCOMPARE(bank::proposal(f.dataDir(), Kind::Cheque), QString("1"));
    }

    // Inside a caller's posting that does not commit, nothing is written.
    void registrationComposes()
    {
        FixtureFarm f;
        {
            // The inner block matters: p must be destroyed without a commit before the book is
            // read again. The balance of -5 shows that the registration itself had gone through
            // inside the posting.
            posting::Posting p(f.dataDir(), f.path("actual.mdb"));
            const bank::Registered r = bank::registrar(p, Kind::Cheque, entry("4", "c", "5", "b"));
            QVERIFY(!r.refusal);
            QCOMPARE(r.saldo, -5.0);
        }
        QVERIFY(book(f).isEmpty());
        QCOMPARE(counters(f), QString("0|0"));
    }

    // The checks of an edited row: the number only on a cheque row.
    void editChecks_data()
    {
        // The boxes are those of the edit window: Text1(0) the date, Text1(1) the number and
        // Text1(2) the amount.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("box");  // empty when the row passes
        QTest::newRow("deposit N/A") << "consignacion" << "N/A" << "10" << "01/03/2024" << "";
        QTest::newRow("deposit no number") << "consignacion" << "" << "10" << "01/03/2024" << "";
        QTest::newRow("cheque N/A") << "cheque" << "N/A" << "10" << "01/03/2024" << "Text1(1)";
        QTest::newRow("cheque grouped") << "cheque" << "1,001" << "1,500.75" << "01/03/2024" << "";
        QTest::newRow("amount of text") << "cheque" << "3" << "diez" << "01/03/2024" << "Text1(2)";
        QTest::newRow("empty amount") << "consignacion" << "3" << "" << "01/03/2024" << "Text1(2)";
        QTest::newRow("no date") << "consignacion" << "3" << "10" << "" << "Text1(0)";
        // All three values are wrong here, which fixes the order: the number is reported first.
        // Moving the checks around would put the focus in another box.
        QTest::newRow("number before amount") << "cheque" << "x" << "y" << "" << "Text1(1)";
    }
    void editChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, fecha);
        QFETCH(QString, box);
        // checkEdit needs only the row's texts, so this test opens no farm and leaves the other
        // fields at their defaults.
        bank::Row r;
        r.transaccion = kind;
        r.numero = numero;
        r.valor = valor;
        r.fecha = fecha;
        const auto refusal = bank::checkEdit(r);
        // A row that passes gives a null QString, which compares equal to the empty text in the
        // table.
        QCOMPARE(refusal ? refusal->box : QString(), box);
        if (refusal)
            QCOMPARE(refusal->message, QString("Valor Invalido"));
    }

    // An amount edited and a row deleted mid-book move no balance; the
    // recompute then sets every later balance from the stored amounts. A row
    // of another kind keeps its balance and moves nothing.
    void editDeleteAndRecompute()
    {
        FixtureFarm f;
        const QString dir = f.dataDir();
        // The stored balances follow from the amounts up to 89.5. The fifth row then holds -11
        // where 89.5 - 100.25 gives -10.75, so the recompute has a rounded figure to replace.
        addRow(f, {"2024-03-01", "1", "Aporte", "consignacion", 100, 100, {}});
        addRow(f, {"2024-03-02", "10", "Pago", "cheque", 30.5, 69.5, "A"});
        addRow(f, {"2024-03-03", "x", "Ajuste", "ajuste", 999, 12345, {}});
        addRow(f, {"2024-03-04", "N/A", "Venta", "consignacion", 20, 89.5, {}});
        addRow(f, {"2024-03-05", "11", "Luz", "cheque", 100.25, -11, "B"});  // carried on in whole units
        addRow(f, {"2024-03-06", "12", "Otro", "Cheque", 7, 555, "C"});       // not exactly "cheque"

        QList<bank::Row> rows = bank::rows(dir);
        QCOMPARE(rows.size(), 6);
        // Rows come back as texts ready for the boxes: the amount without grouping and the date as
        // day, month and year, whereas the table holds 2024-03-02.
        QCOMPARE(rows[1].valor, QString("30.5"));
        QCOMPARE(rows[1].fecha, QString("02/03/2024"));
        bank::Row edited = rows[1];
        edited.valor = "1,030.5";
        edited.descripcion = "Pago corregido";
        bank::storeEdit(dir, edited);
        QCOMPARE(bank::row(dir, rows[1].rid)->valor, QString("1030.5"));
        // The rid names the stored row and not its place in the list, so the one read before the
        // edit still finds the right row.
        bank::remove(dir, rows[3].rid);
        // The balances are still the old ones, less that of the deleted deposit. Edits and
        // deletions leave them stale until recompute is called.
        QCOMPARE(balances(f), (QList<double>{100, 69.5, 12345, -11, 555}));

        bank::recompute(dir);
        // 100 - 1030.5 = -930.5, and then -930.5 - 100.25 = -1030.75 with its cents. The 12345 of
        // the "ajuste" row is passed over: the running balance goes on from -930.5. The "Cheque"
        // row keeps 555 because the kind is compared with its capitals.
        QCOMPARE(balances(f), (QList<double>{100, -930.5, 12345, -1030.75, 555}));
        QCOMPARE(book(f)[1], QString("2024-03-02|10|Pago corregido|cheque|1030.5|-930.5|A"));
    }

    // An edit writes only what changed, and never a row that fails its checks.
    void storeEditWritesOnlyChanges()
    {
        FixtureFarm f;
        addRow(f, {"2024-03-01", "N/A", "Aporte", "consignacion", 100, 100, {}});
        bank::Row r = bank::rows(f.dataDir()).first();
        bank::storeEdit(f.dataDir(), r);
        // Anombre must still be null: writing back the unchanged empty text would show here as an
        // empty cell in place of <null>.
        QCOMPARE(book(f).first(), QString("2024-03-01|N/A|Aporte|consignacion|100|100|<null>"));
        r.fecha = "05/03/2024";
        r.anombre = "Banco";
        bank::storeEdit(f.dataDir(), r);
        QCOMPARE(book(f).first(), QString("2024-03-05|N/A|Aporte|consignacion|100|100|Banco"));
        r.valor = "cien";
        // storeEdit makes the checks itself and throws, so a caller that skipped checkEdit still
        // cannot store the text "cien". The row keeps the values of the previous edit.
        QVERIFY_THROWS_EXCEPTION(Failure, bank::storeEdit(f.dataDir(), r));
        QCOMPARE(book(f).first(), QString("2024-03-05|N/A|Aporte|consignacion|100|100|Banco"));
    }

    // A null QDate leaves that side of the range open, and both bounds include their own day.
    // Cheque 103 has no date and is missing even from the whole book. The rows come in book order,
    // so 7, dated 12 March, follows 104 of 20 March.
    void statementRowsAndTotals_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<double>("deposits");
        QTest::addColumn<double>("cheques");
        // Cheques add up as 250.5 + 1234567 + 1e12 + 10 = 1000001234827.5. The 10 belongs to the
        // row whose kind has a trailing blank; the "ajuste" row is listed but enters neither
        // total.
        QTest::newRow("whole book") << int(bank::Filter::Todas) << QDate() << QDate()
                                    << QStringList{"1", "101", "102", "1012345", "104", "7"} << 1000.0
                                    << 1000001234827.5;
        QTest::newRow("deposits") << int(bank::Filter::Consignaciones) << QDate() << QDate() << QStringList{"1"}
                                  << 1000.0 << 0.0;
        QTest::newRow("from only") << int(bank::Filter::Todas) << QDate(2024, 3, 10) << QDate()
                                   << QStringList{"102", "1012345", "104", "7"} << 0.0 << 1000001234577.0;
        QTest::newRow("one day") << int(bank::Filter::Todas) << QDate(2024, 3, 10) << QDate(2024, 3, 10)
                                 << QStringList{"102"} << 0.0 << 1234567.0;
        QTest::newRow("nothing") << int(bank::Filter::Cheques) << QDate(2025, 1, 1) << QDate() << QStringList{}
                                 << 0.0 << 0.0;
    }
    void statementRowsAndTotals()
    {
        QFETCH(int, filter);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, numbers);
        QFETCH(double, deposits);
        QFETCH(double, cheques);
        FixtureFarm f;
        statementBook(f);
        // BancoTemp holds the rows of the last statement. This stray one must be gone after the
        // fill, or it would appear among the listed numbers.
        f.exec(kContab, "INSERT INTO BancoTemp (Numero) VALUES ('left over')");
        const bank::Statement s = bank::fillStatement(f.dataDir(), from, to, bank::Filter(filter));
        QCOMPARE(s.rows, int(numbers.size()));
        QCOMPARE(s.deposits, deposits);
        QCOMPARE(s.cheques, cheques);
        QStringList listed;
        for (const QVariantMap& r : bank::statementRows(f.dataDir()))
            listed << r.value("Numero").toString();
        QCOMPARE(listed, numbers);
    }

    // The printed "Cheques" statement, line for line: dates as dd/MM/yy,
    // texts cut, amounts whole, a wide amount printed whole; a number or
    // amount that fills its cell keeps a blank before the figure after it.
    void chequesStatementText()
    {
        FixtureFarm f;
        statementBook(f);
        // The range leaves out 104 of 20 March, and the filter drops the "ajuste" row of 12 March,
        // which lies inside the range.
        const bank::Statement s =
            bank::fillStatement(f.dataDir(), QDate(2024, 3, 5), QDate(2024, 3, 15), bank::Filter::Cheques);
        const QString text = bank::statementText("EMPRESA\r\n", bank::statementRows(f.dataDir()), s.deposits, s.cheques);
        const QString rule(74, u'_');
        // Rows round their figures, so 250.5 prints as 251 and -1233817.5 as -1,233,818, while the
        // totals keep two decimals. Number 1012345 is cut to 10123, and "ch" gives up a letter so
        // that a blank remains before the wide amount. The last empty string comes from the line
        // break that ends the text.
        const QStringList expected{
            "EMPRESA",
            rule,
            "",
            "                              ESTADO DE CUENTA",
            rule,
            "NO   FECHA   BENEFICIARIO   CONCEPTO       TIPO      VALOR        SALDO",
            rule,
            "101  05/03/24 Molinos del V Compra de alime ch           251           750",
            "102  10/03/24 Droguería     Vacunas         ch     1,234,567    -1,233,818",
            "10123 15/03/24 Grande        Tractor         c 1,000,000,000,000 -1,000,000,000,000",
            rule,
            "Total consignaciones :            $0.00",
            "Total cheques        : $1,000,001,234,817.50",
            rule,
            "",
        };
        QCOMPARE(text.split("\r\n"), expected);
        const QStringList lines = text.split("\r\n");
        // These two rows fit their cells and are as wide as the rule. The row with the wide amount
        // runs past it, so its length is not checked.
        QCOMPARE(lines[7].size(), 74);
        QCOMPARE(lines[8].size(), 74);
    }

private:
    // Being private and no slot, this helper is not run as a test. Several balances do not follow
    // from the amounts; the statement prints them as stored, such as the -1e12 of the tractor
    // cheque.
    static void statementBook(FixtureFarm& f)
    {
        addRow(f, {"2024-03-01", "1", "Aporte inicial", "consignacion", 1000, 1000, {}});
        addRow(f, {"2024-03-05", "101", "Compra de alimento balanceado", "cheque", 250.5, 749.5,
                   "Molinos del Valle S.A."});
        addRow(f, {"2024-03-10", "102", "Vacunas", "cheque", 1234567, -1233817.5, "Droguería"});
        // The null date tests that a row without one stays out of every statement, even when no
        // bounds are given.
        addRow(f, {{}, "103", "Sin fecha", "cheque", 5, 0, "X"});
        addRow(f, {"2024-03-15", "1012345", "Tractor", "cheque", 1e12, -1e12, "Grande"});
        // The trailing blank in the kind is deliberate test data: its 10 still has to count among
        // the cheques.
        addRow(f, {"2024-03-20", "104", "Fuera", "cheque ", 10, 0, "Y"});
        addRow(f, {"2024-03-12", "7", "Ajuste", "ajuste", 3, 0, {}});
    }
};

QTEST_MAIN(TstBank)
#include "tst_bank.moc"
