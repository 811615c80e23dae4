// The client and supplier files as functions: finding a partner by name,
// reading and writing its row as the boxes show it, the checks of the boxes,
// and the deletion that a pending balance refuses.
#include <QTest>

#include <functional>

#include "failure.h"
#include "fixture.h"
#include "lotinputs.h"
#include "partners.h"

using partners::Refusal;
using partners::Texts;

namespace {

// Lets a data row name its table as plain text. Whatever is not "clientes" gets the supplier book,
// so a misspelt table name would not be noticed here.
const partners::Book& bookNamed(const QString& table)
{
    return table == QLatin1String("clientes") ? partners::clients() : partners::suppliers();
}

// Inserts by SQL instead of through partners::add, so a test can store names with outer spaces, or
// none at all, without passing the checks. The table name is put in by arg() because an SQL
// placeholder can stand only for a value.
qint64 addRow(FixtureFarm& f, const QString& table, const QVariant& name)
{
    f.exec("actual.mdb", QStringLiteral("INSERT INTO %1 (Nombre) VALUES (?)").arg(table), {name});
    // The new row has the highest rowid, as SQLite numbers a new row one above the largest in the
    // table.
    return f.value("actual.mdb", QStringLiteral("SELECT max(rowid) FROM %1").arg(table)).toLongLong();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows for
// the one named without it. Helpers therefore stay outside, in the unnamed namespace.
class TstPartners : public QObject {
    Q_OBJECT
private slots:
    // The tables as the rest of the program reads them.
    void tablesDeclared()
    {
        FixtureFarm f;
        auto actual = f.open("actual.mdb");
        // Lists compare in order, so a column moved, added or renamed fails as well as one
        // missing. The two partner tables differ in Acumventas against Acumcompras, and in
        // recordfacturas, which only clients have.
        QCOMPARE(actual->columns("clientes"),
                 (QStringList{"Nombre", "Cédula", "Direccion", "Telefono", "fax", "Ultimaventa", "Acumventas", "saldo",
                              "Comentarios", "recordfacturas"}));
        QCOMPARE(actual->columns("proveedores"),
                 (QStringList{"Nombre", "Cédula", "Direccion", "Telefono", "fax", "Ultimaventa", "Acumcompras", "saldo",
                              "Comentarios"}));
        auto contab = f.open("contab.mdb");
        QCOMPARE(contab->columns("ctasxcobrar"), (QStringList{"numero", "cliente", "fecha", "fechavencimiento", "valor",
                                                              "factura", "saldo", "Formadepago"}));
        QCOMPARE(contab->columns("ctasxpagar"), (QStringList{"numero", "proveedor", "fecha", "fechavencimiento",
                                                             "valor", "factura", "saldo", "Formadepago"}));
    }

    // A client added, read back as the boxes show it, edited one box at a
    // time (the others, written meanwhile by an invoice, are kept) and deleted.
    void addEditDelete()
    {
        FixtureFarm f;
        const QString dir = f.dataDir();
        const auto& c = partners::clients();
        // The inputs are chosen to differ from their stored form: a date without leading zeros, an
        // amount with six decimals and a comment with a line break. The rowid returned identifies
        // the row in the calls below.
        const qint64 rid = partners::add(dir, c,
                                         {{"Text3", "Granja El Roble"},
                                          {"Text4", "900.123"},
                                          {"Text8", "1/3/2024"},
                                          {"Text1", "250.5"},
                                          {"Text9", "1000.123456"},
                                          {"Text2", "paga a 30 días\nllamar antes"}});
        QCOMPARE(partners::names(dir, c), QStringList{"Granja El Roble"});
        QCOMPARE(partners::find(dir, c, "  Granja El Roble "), std::optional<qint64>(rid));

        // Stored as values: the date ISO, the amounts as numbers to four decimals.
        auto row = f.open("actual.mdb")->firstRow("SELECT Ultimaventa, saldo, Acumventas, typeof(saldo) FROM clientes");
        // Day first: 1/3/2024 is the first of March, not the third of January.
        QCOMPARE(row->value(0).toString(), QString("2024-03-01"));
        QCOMPARE(row->value(1).toDouble(), 250.5);
        QCOMPARE(row->value(2).toDouble(), 1000.1235);
        QCOMPARE(row->value(3).toString(), QString("real"));

        // Reading turns the stored forms back into box texts: the date comes out padded as
        // 01/03/2024, and the amount shows the rounded 1000.1235, not the six decimals typed.
        const Texts shown = partners::read(dir, c, rid);
        QCOMPARE(shown.value("Text8"), QString("01/03/2024"));
        QCOMPARE(shown.value("Text1"), QString("250.5"));
        QCOMPARE(shown.value("Text9"), QString("1000.1235"));
        QCOMPARE(shown.value("Text2"), QString("paga a 30 días\nllamar antes"));
        QCOMPARE(shown.value("Text5"), QString());

        // No WHERE is needed, as the farm holds a single client. Both columns get values that
        // differ from those the add left, so a write that put back the old row would show.
        f.exec("actual.mdb", "UPDATE clientes SET saldo = 900, recordfacturas = '7-'");
        // Only the boxes in the map may be written. An empty text is not the same as a box left
        // out: Text8 is given as empty and must clear the date to null, while Text1 is absent and
        // must leave the 900.
        partners::write(dir, c, rid, {{"Text5", "Vereda La Mesa"}, {"Text8", ""}});
        row = f.open("actual.mdb")->firstRow("SELECT Direccion, Ultimaventa, saldo, recordfacturas FROM clientes");
        QCOMPARE(row->value(0).toString(), QString("Vereda La Mesa"));
        QVERIFY(row->value(1).isNull());
        QCOMPARE(row->value(2).toDouble(), 900.0);
        QCOMPARE(row->value(3).toString(), QString("7-"));

        QVERIFY(partners::remove(dir, c, rid));
        QVERIFY(partners::names(dir, c).isEmpty());
        QVERIFY(!partners::find(dir, c, "Granja El Roble"));
        // True therefore means that the partner is no longer there, not that a row was deleted by
        // this call.
        QVERIFY(partners::remove(dir, c, rid));  // already gone
    }

    // The first row whose trimmed name matches, letter case included; a
    // row without a name lists as an empty entry.
    void findFirstTrimmed()
    {
        FixtureFarm f;
        const auto& s = partners::suppliers();
        // The nameless row comes first, so the search must step over a null name before it reaches
        // a match.
        addRow(f, "proveedores", QVariant());
        const qint64 first = addRow(f, "proveedores", " Agro ");
        addRow(f, "proveedores", "Agro");
        addRow(f, "proveedores", "agro");
        // The list keeps the stored order, the outer spaces and the near duplicates; trimming
        // belongs to the search alone.
        QCOMPARE(partners::names(f.dataDir(), s), (QStringList{"", " Agro ", "Agro", "agro"}));
        // " Agro " wins over the exact "Agro" after it, because names are compared trimmed and the
        // earliest row is taken.
        QCOMPARE(partners::find(f.dataDir(), s, "Agro"), std::optional<qint64>(first));
        // The three names were inserted one after another, so "agro" has the rowid two above "
        // Agro ".
        QCOMPARE(partners::find(f.dataDir(), s, "agro"), std::optional<qint64>(first + 2));
        QVERIFY(!partners::find(f.dataDir(), s, "AGRO"));
    }

    // A document of the partner's trimmed name with a balance other than 0
    // keeps the partner; 0, an empty balance and other partners' do not.
    void deletionGuard_data()
    {
        // The balance column is a QVariant so that one table can hold numbers, texts and null.
        // Seven cases for each of the two partner tables make fourteen rows.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("saldo");
        QTest::addColumn<QString>("documentName");
        QTest::addColumn<bool>("deleted");
        for (const QString& t : {QStringLiteral("clientes"), QStringLiteral("proveedores")}) {
            const bool client = t == QLatin1String("clientes");
            const QString docs = client ? "ctasxcobrar" : "ctasxpagar";
            const QString field = client ? "cliente" : "proveedor";
            // The table name goes in front so that the tags of the two passes stay distinct and a
            // failure tells which book it concerns.
            const auto row = [&](const char* what) -> QTestData& { return QTest::newRow(qPrintable(t + ": " + what)); };
            // A balance below zero blocks the deletion too: the rule is "not 0", not "more than
            // 0". The leading space also checks that the document's name is trimmed.
            row("negative balance") << t << docs << field << QVariant(-5.0) << " Don Pedro" << false;
            row("open balance") << t << docs << field << QVariant(12.5) << "Don Pedro  " << false;
            row("balance as text") << t << docs << field << QVariant("30") << "Don Pedro" << false;
            row("paid") << t << docs << field << QVariant(0.0) << "Don Pedro" << true;
            row("empty balance") << t << docs << field << QVariant() << "Don Pedro" << true;
            row("empty text balance") << t << docs << field << QVariant("") << "Don Pedro" << true;
            row("another partner's") << t << docs << field << QVariant(40.0) << "Don Pablo" << true;
        }
    }
    void deletionGuard()
    {
        QFETCH(QString, table);
        QFETCH(QString, documents);
        QFETCH(QString, field);
        QFETCH(QVariant, saldo);
        QFETCH(QString, documentName);
        QFETCH(bool, deleted);
        FixtureFarm f;
        // The stored name has outer spaces as well, so partner and document match only if both
        // sides are trimmed.
        const qint64 rid = addRow(f, table, "  Don Pedro ");
        // The value is 50 in every case, the paid ones included, so only the balance can decide
        // the outcome.
        f.exec("contab.mdb", QStringLiteral("INSERT INTO %1 (numero, %2, valor, saldo) VALUES (1, ?, 50, ?)")
                                 .arg(documents, field),
               {documentName, saldo});
        const auto& b = bookNamed(table);
        QCOMPARE(partners::hasPending(f.dataDir(), b, "Don Pedro"), !deleted);
        QCOMPARE(partners::remove(f.dataDir(), b, rid), deleted);
        // Counting the rows checks the effect and not just the returned flag: a refused deletion
        // must leave the partner in place.
        QCOMPARE(f.value("actual.mdb", QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), deleted ? 0 : 1);
    }

    // The check of a box as it loses the focus.
    void boxCheck_data()
    {
        // These rows also feed writesHoldTheBoxChecks, so a case added here must hold for a real
        // write too, where only the message column is compared.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // empty: passes
        QTest::addColumn<QString>("replacement");  // "-": the text stays
        QTest::newRow("client amount") << "clientes" << "Text1" << "12.5" << "" << "-";
        // The two books part here: an empty amount is refused for a client, with "0" offered in
        // its place, but passes for a supplier.
        QTest::newRow("client empty amount") << "clientes" << "Text1" << "" << "Valor Invalido" << "0";
        QTest::newRow("client text amount") << "clientes" << "Text9" << "mucho" << "Valor Invalido" << "-";
        QTest::newRow("client half a number") << "clientes" << "Text9" << "12abc" << "Valor Invalido" << "-";
        QTest::newRow("supplier empty amount") << "proveedores" << "Text1" << "" << "" << "-";
        QTest::newRow("supplier text amount") << "proveedores" << "Text9" << "mucho" << "Valor Invalido" << "-";
        // Commas count as grouping only before full groups of three digits: "1,200" passes, while
        // "1,50" in the next row is refused instead of being read as 150 or 1.5.
        QTest::newRow("grouped amount") << "clientes" << "Text1" << "1,200" << "" << "-";
        QTest::newRow("grouping out of place") << "proveedores" << "Text1" << "1,50" << "Valor Invalido" << "-";
        QTest::newRow("negative amount") << "proveedores" << "Text1" << "-40" << "" << "-";
        QTest::newRow("empty date") << "clientes" << "Text8" << "" << "" << "-";
        // 2024 is a leap year, so the 29th of February exists; the 30th in the next row never
        // does.
        QTest::newRow("date") << "proveedores" << "Text8" << "29/02/2024" << "" << "-";
        QTest::newRow("impossible date") << "clientes" << "Text8" << "30/02/2024" << "Fecha Invalida" << "-";
        QTest::newRow("no date") << "proveedores" << "Text8" << "ayer" << "Fecha Invalida" << "-";
        QTest::newRow("text box") << "clientes" << "Text6" << "cualquier cosa" << "" << "-";
    }
    void boxCheck()
    {
        QFETCH(QString, table);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, replacement);
        // An empty result means that the box passes. Otherwise it holds the message, the box and,
        // if there is one, the text to put in the box.
        const auto r = partners::checkBox(bookNamed(table), box, text);
        if (message.isEmpty()) {
            QVERIFY(!r);
            return;
        }
        // QVERIFY leaves the function when it fails, so the lines below never read an empty
        // result.
        QVERIFY(r);
        QCOMPARE(r->message, message);
        QCOMPARE(r->box, box);
        QCOMPARE(r->replacement, replacement == "-" ? std::nullopt : std::optional<QString>(replacement));
    }

    // The plain writes refuse what a box's check refuses, by a Failure with
    // its message, nothing written; what passes is written.
    void writesHoldTheBoxChecks_data() { boxCheck_data(); }
    void writesHoldTheBoxChecks()
    {
        QFETCH(QString, table);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FixtureFarm f;
        const QString dir = f.dataDir();
        const auto& b = bookNamed(table);
        // Ana is added before the dump, so the write has a row to work on and the dump is the
        // state that a refusal must preserve.
        const qint64 rid = partners::add(dir, b, {{"Text3", "Ana"}});
        const QString before = lotinputs::dump(f.path("actual.mdb"));
        // Gives the text of the Failure, or an empty text if nothing was thrown. As an empty
        // message column means "passes", one comparison covers both outcomes.
        const auto refusal = [](const std::function<void()>& write) {
            try {
                write();
            } catch (const Failure& x) {
                return x.text();
            }
            return QString();
        };
        QCOMPARE(refusal([&] { partners::write(dir, b, rid, {{box, text}}); }), message);
        // Beto's name is valid, so when the other box is refused the dump below also shows that no
        // half-filled Beto was left behind.
        QCOMPARE(refusal([&] { partners::add(dir, b, {{"Text3", "Beto"}, {box, text}}); }), message);
        if (message.isEmpty())
            QCOMPARE(partners::names(dir, b), (QStringList{"Ana", "Beto"}));
        else
            QCOMPARE(lotinputs::dump(f.path("actual.mdb")), before);
    }

    // Before a row is written: its name first, then the boxes in tab order.
    void rowCheck()
    {
        const auto& c = partners::clients();
        const auto& s = partners::suppliers();
        QVERIFY(!partners::checkRow(c, {{"Text3", "Ana"}, {"Text1", "3"}, {"Text9", "0"}}));
        QVERIFY(!partners::checkRow(c, {{"Text5", "calle 3"}}));  // the name not among the boxes written
        // The date is wrong too, but the name's refusal comes first; a name of spaces alone counts
        // as empty.
        QCOMPARE(partners::checkRow(c, {{"Text3", "   "}, {"Text8", "ayer"}}),
                 (Refusal{"Entre el nombre del cliente", "Text3", std::nullopt}));
        QCOMPARE(partners::checkRow(s, {{"Text3", ""}}), (Refusal{"Entre el nombre del proveedor", "Text3", std::nullopt}));
        // All three boxes are wrong and Text8 is reported, which is neither the first one listed
        // here nor the lowest name. The next check drops the date, and Text1 comes before Text9.
        QCOMPARE(partners::checkRow(s, {{"Text3", "Agro"}, {"Text9", "x"}, {"Text1", "y"}, {"Text8", "z"}})->box,
                 QString("Text8"));
        QCOMPARE(partners::checkRow(s, {{"Text3", "Agro"}, {"Text9", "x"}, {"Text1", "y"}})->box, QString("Text1"));
        QCOMPARE(partners::checkRow(c, {{"Text3", "Ana"}, {"Text9", ""}}),
                 (Refusal{"Valor Invalido", "Text9", QString("0")}));
    }

    // A stored row's refused amount box shows its stored text back, never a
    // figure the user did not type; a supplier's keeps the typed text.
    void refusalShowsStored()
    {
        const auto& c = partners::clients();
        // The last argument is the stored text. "1.000,50" does not follow the accepted grouping,
        // so the refusal offers the stored "1000" instead of a guess at the figure.
        QCOMPARE(partners::checkBox(c, "Text1", "1.000,50", QString("1000")),
                 (Refusal{"Valor Invalido", "Text1", QString("1000")}));
        // For a whole row the stored texts come as a map, and the refused box takes its own entry
        // from it.
        QCOMPARE(partners::checkRow(c, {{"Text9", "1.000,50"}}, Texts{{"Text9", "1000"}}),
                 (Refusal{"Valor Invalido", "Text9", QString("1000")}));
        QCOMPARE(partners::checkBox(partners::suppliers(), "Text1", "1.000,50", QString("1000")),
                 (Refusal{"Valor Invalido", "Text1", std::nullopt}));
    }

    // What cannot be refused any more (the window unloads) keeps the stored
    // value of every box that would have been refused.
    void takeBack()
    {
        // The name is blank, April has 30 days and "abc" is no number, so those three fall back to
        // the stored texts. "7" and "x" pass and stay, although they differ from the stored "5"
        // and the empty text.
        const Texts typed{{"Text3", " "}, {"Text8", "31/04/2024"}, {"Text1", "abc"}, {"Text9", "7"}, {"Text5", "x"}};
        const Texts stored{{"Text3", "Ana"}, {"Text8", "01/04/2024"}, {"Text1", "10"}, {"Text9", "5"}, {"Text5", ""}};
        QCOMPARE(partners::takeBack(partners::clients(), typed, stored),
                 (Texts{{"Text3", "Ana"}, {"Text8", "01/04/2024"}, {"Text1", "10"}, {"Text9", "7"}, {"Text5", "x"}}));
    }

    // Box texts as their fields keep them: never a text in an amount or a
    // date field once a check let it through.
    void storedValues()
    {
        using K = partners::Kind;
        // Outer spaces are dropped and the fifth decimal rounds the fourth up: 12.34567 becomes
        // 12.3457.
        QCOMPARE(partners::storedValue(K::Amount, " 12.34567 "), QVariant(12.3457));
        QCOMPARE(partners::storedValue(K::Amount, "1,200"), QVariant(1200.0));
        QCOMPARE(partners::storedValue(K::Amount, "$1,234,567.89"), QVariant(1234567.89));
        // An empty amount becomes null here for either book. Refusing it for a client is the work
        // of the box check, not of this conversion.
        QVERIFY(partners::storedValue(K::Amount, "").isNull());
        // Day first with a two-digit year: 5/1/24 is the fifth of January 2024.
        QCOMPARE(partners::storedValue(K::Date, "5/1/24"), QVariant("2024-01-05"));
        QVERIFY(partners::storedValue(K::Date, "").isNull());
        // Text is kept exactly as typed, spaces included, which is why the name search has to
        // trim.
        QCOMPARE(partners::storedValue(K::Text, " a "), QVariant(" a "));
        QCOMPARE(partners::shownText(K::Amount, QVariant(1200.0)), QString("1200"));
        // A text already sitting in an amount field is shown as it is, so opening such a row does
        // not hide its content.
        QCOMPARE(partners::shownText(K::Amount, QVariant("texto viejo")), QString("texto viejo"));
        QCOMPARE(partners::shownText(K::Date, QVariant("2024-12-31")), QString("31/12/2024"));
    }
};

// Supplies main(), which runs the slots in the order they are declared. The moc file is included
// below because a class with Q_OBJECT declared in a .cpp needs its generated code in the same
// file.
QTEST_MAIN(TstPartners)
#include "tst_partners.moc"
