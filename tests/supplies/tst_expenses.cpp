// Other expenses: spread over every active lot, equally or by head count, in
// one piece or not at all; charged to one lot; and what the cost of an
// animal makes of them.
#include <QTest>

#include "calc.h"
#include "expenses.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "lotinputs.h"

using namespace supplies;

namespace {

// Start day of the lots in these tests; 29/02/2024 is the day before it.
const QDate kStart(2024, 3, 1);

// One row of a lot's OtrosGastos table with both amounts read as numbers. A quantity stored with
// text, such as "3 sacos", does not survive this, so the test about it reads the column itself.
struct Row {
    QString descripcion;
    double cantidad;
    double valor;
    // The date as stored, year first, while the expenses are entered day first.
    QString fecha;
};

// Rows come in the order they were added. The list is empty for a lot without expenses, so callers
// compare its size before they index it.
QList<Row> rowsOf(const QString& lotFile)
{
    db::Connection c(lotFile);
    QList<Row> out;
    for (const QSqlRecord& r : c.rows("SELECT Descripcion, Cantidad, Valor, Fecha FROM OtrosGastos ORDER BY rowid"))
        out << Row{r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toString()};
    return out;
}

// Lots 1, 2 and 3 with 10, 30 and 60 head.
struct Farm {
    FixtureFarm f;
    // Lot files in the order of their numbers: lots[0] is lot 1. The heads add up to 100, so each
    // head is one per cent of a spread by head.
    QStringList lots;
    Farm()
    {
        lots << f.addLot(1, kStart, 10) << f.addLot(2, kStart, 30) << f.addLot(3, kStart, 60);
    }
    // Covers just the files listed in lots. A test that adds a lot and wants it compared must
    // append its file there, as the one with lots 7 and 8 does.
    QString dump() const
    {
        QString out;
        for (const QString& l : lots)
            out += lotinputs::dump(l);
        return out;
    }
};

// An expense as typed, all in text. Valor is the value of one unit, so the amount to spread is
// cantidad x valor.
Expense expense(const QString& cantidad, const QString& valor, const QString& fecha = "10/03/2024")
{
    return Expense{"Electricidad", cantidad, valor, fecha};
}

}  // namespace

// A new farm is built for each case that writes to files, and again for each group size tried, so
// rows of an earlier run cannot add to the counts.
class TstExpenses : public QObject {
    Q_OBJECT
private slots:
    void totalRoundedToCentsForBothSigns_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "4" << "10" << 40.0 << "$40.";
        QTest::newRow("thousands") << "1" << "1200" << 1200.0 << "$1,200.";
        // The display drops the cents and puts a negative in brackets, but the total behind it
        // stays -35.25.
        QTest::newRow("negative keeps its cents") << "1" << "-35.25" << -35.25 << "($35)";
        // 3 x 0.3333 = 0.9999, which is 1.00 to the cent.
        QTest::newRow("rounded to cents") << "3" << "0.3333" << 1.0 << "$1.";
        QTest::newRow("negative rounded") << "-3" << "0.3333" << -1.0 << "($1)";
        QTest::newRow("leading number") << "2 cajas" << "2.5" << 5.0 << "$5.";
        // An empty quantity simply gives 0 here. Refusing it is left to spreadExpense and
        // chargeLot.
        QTest::newRow("empty") << "" << "7" << 0.0 << "$0.";
    }
    void totalRoundedToCentsForBothSigns()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, valor);
        QFETCH(double, total);
        QFETCH(QString, shown);
        QCOMPARE(expenseTotal(cantidad, valor), total);
        QCOMPARE(totalText(expenseTotal(cantidad, valor)), shown);
    }

    void spreadOverThreeLots_data()
    {
        // The split travels through the table as an int and is cast back to Split in the test.
        QTest::addColumn<int>("split");
        QTest::addColumn<QList<double>>("cantidad");
        QTest::addColumn<QList<double>>("valor");
        // Both the quantity 4 and the total 4 x 25 = 100 are divided by the three lots, whatever
        // their heads.
        QTest::newRow("equal") << int(Split::Equal) << QList<double>{4.0 / 3, 4.0 / 3, 4.0 / 3}
                               << QList<double>{100.0 / 3, 100.0 / 3, 100.0 / 3};
        // Lot 1 has 10 of 100 head: 4 x 10 / 100 = 0.4 of the quantity and 100 x 10 / 100 = 10 of
        // the total. Valor in a row is thus the lot's share of the total, not a unit value.
        QTest::newRow("by head") << int(Split::ByHead) << QList<double>{0.4, 1.2, 2.4} << QList<double>{10, 30, 60};
    }
    void spreadOverThreeLots()
    {
        QFETCH(int, split);
        QFETCH(QList<double>, cantidad);
        QFETCH(QList<double>, valor);
        for (int groupSize : {db::kMaxAttached + 1, 2}) {  // one transaction, and groups of files
            Farm farm;
            const Outcome o = spreadExpense(farm.f.dataDir(), expense("4", "25"), Split(split), groupSize);
            QVERIFY2(o.ok(), qPrintable(o.message));
            QCOMPARE(o.written, 3);
            double sum = 0;
            for (int i = 0; i < 3; ++i) {
                const QList<Row> rows = rowsOf(farm.lots[i]);
                QCOMPARE(rows.size(), 1);
                QCOMPARE(rows[0].descripcion, QString("Electricidad"));
                QCOMPARE(rows[0].fecha, QString("2024-03-10"));
                // The comparison is relative, since thirds have no exact double; it suits these
                // figures because none is zero.
                QVERIFY2(qFuzzyCompare(rows[0].cantidad, cantidad[i]), qPrintable(QString::number(rows[0].cantidad)));
                QVERIFY2(qFuzzyCompare(rows[0].valor, valor[i]), qPrintable(QString::number(rows[0].valor)));
                sum += rows[0].valor;
            }
            // No part of the total may be lost or counted twice between the lots.
            QVERIFY(qAbs(sum - 100.0) < 1e-9);
        }
    }

    void equalShareIsTheStoredPlainNumber()
    {
        Farm farm;
        // With a quantity of 1 the total is the value itself, 100, and each lot gets a third.
        QVERIFY(spreadExpense(farm.f.dataDir(), expense("1", "100"), Split::Equal).ok());
        QCOMPARE(rowsOf(farm.lots[0])[0].valor, 33.3333333333333);
    }

    void negativeTotalSpreadWithItsCents()
    {
        Farm farm;
        QVERIFY(spreadExpense(farm.f.dataDir(), expense("1", "-35.5"), Split::ByHead).ok());
        // -35.5 x 10 / 100. The cents stay in the calculation even though the displayed total
        // leaves them out.
        QCOMPARE(rowsOf(farm.lots[0])[0].valor, -3.55);
        // -35.5 x 60 / 100.
        QCOMPARE(rowsOf(farm.lots[2])[0].valor, -21.3);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::newRow("no description") << "" << "1" << "5" << "10/03/2024" << "Descripción invalida" << "Text7";
        // A single blank passes as a description: the case is refused only for its quantity of 0,
        // which the message and box show.
        QTest::newRow("blanks are a description") << " " << "0" << "5" << "10/03/2024" << "Valor invalido" << "Text8";
        QTest::newRow("letters for quantity") << "Luz" << "x1" << "5" << "10/03/2024" << "Valor invalido" << "Text8";
        QTest::newRow("no value") << "Luz" << "1" << "" << "10/03/2024" << "Valor invalido" << "Text9";
        QTest::newRow("not a date") << "Luz" << "1" << "5" << "31/02/2024" << "Fecha Invalida" << "Text6";
        QTest::newRow("empty date") << "Luz" << "1" << "5" << "" << "Fecha Invalida" << "Text6";
        QTest::newRow("text for date") << "Luz" << "1" << "5" << "ayer" << "Fecha Invalida" << "Text6";
        // Each pair gives a case name and a text, so a figure added to the shared list is tried
        // here too and must be refused as a quantity.
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("quantity %s", name) << "Luz" << text << "5" << "10/03/2024" << "Valor invalido" << "Text8";
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("value %s", name) << "Luz" << "1" << text << "10/03/2024" << "Valor invalido" << "Text9";
        // The refusal falls on the product, 100000 x 1e14 = 1e19, and is reported on the value's
        // box rather than the quantity's.
        QTest::newRow("quantity times value past the currency")
            << "Luz" << "100000" << "1e14" << "10/03/2024" << "Valor invalido" << "Text9";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, cantidad);
        QFETCH(QString, valor);
        QFETCH(QString, fecha);
        QFETCH(QString, message);
        QFETCH(QString, box);
        Farm farm;
        const QString before = farm.dump();
        const Expense e{descripcion, cantidad, valor, fecha};
        // The same expense goes through both ways of entering it, which must refuse it with the
        // same message and box.
        const Outcome spread = spreadExpense(farm.f.dataDir(), e, Split::Equal);
        QCOMPARE(spread.message, message);
        QCOMPARE(spread.box, box);
        // An input error leaves the window open for correction, unlike having no active lot at
        // all.
        QVERIFY(!spread.close);
        // Lot 2 exists and is active, so the answer can only be about the expense and not about
        // the lot.
        const Outcome one = chargeLot(farm.f.dataDir(), lots::findActiveLot(farm.f.dataDir(), "2"), e);
        QCOMPARE(one.message, message);
        QCOMPARE(one.box, box);
        QCOMPARE(farm.dump(), before);
    }

    void lotWithoutAnimalsStopsTheWholeSpread()
    {
        Farm farm;
        // Both empty lots join the list, so the dump also shows whether they got a row.
        farm.lots << farm.f.addLot(7, kStart, 0) << farm.f.addLot(8, kStart, 0);
        const QString before = farm.dump();
        const Outcome o = spreadExpense(farm.f.dataDir(), expense("1", "90"), Split::ByHead);
        // Two lots are empty, yet only the first, 7, is named. Lots 1 to 3 have animals but get no
        // share either.
        QCOMPARE(o.message, QString("Lo siento, el lote No. 7 no tiene animales, Por favor desactivelo o entre los "
                                    "animales"));
        QVERIFY(!o.close);
        QCOMPARE(farm.dump(), before);
    }

    void noActiveLotCloses()
    {
        FixtureFarm f;
        // The only lot is inactive, which counts as having none.
        f.addLot(1, kStart, 10, false);
        const Outcome o = spreadExpense(f.dataDir(), expense("1", "90"), Split::Equal);
        QCOMPARE(o.message, QString("No hay lotes registrados"));
        // Correcting the expense would not help here, so the outcome asks to close.
        QVERIFY(o.close);
        QCOMPARE(rowsOf(f.lotPath(1)).size(), 0);
    }

    void aLotThatCannotBeWrittenLeavesEveryLotAsItWas()
    {
        // All lots together, then groups of two and of one. In the smaller groups the failing lot
        // 3 comes after a group with other lots, whose rows must not remain either.
        for (int groupSize : {db::kMaxAttached + 1, 2, 1}) {
            Farm farm;
            // The last lot refuses its row: the lots before it keep nothing.
            farm.f.exec(farm.lots[2], "CREATE TRIGGER nogasto BEFORE INSERT ON OtrosGastos BEGIN "
                                      "SELECT RAISE(ABORT, 'bloqueado'); END");
            // Taken with the trigger in place, so that only the spread could make a difference.
            const QString before = farm.dump();
            QVERIFY_THROWS_EXCEPTION(Failure,
                                     spreadExpense(farm.f.dataDir(), expense("1", "90"), Split::Equal, groupSize));
            QCOMPARE(farm.dump(), before);
        }
    }

    void moreLotsThanOneConnectionHolds()
    {
        FixtureFarm f;
        // More lots than can be attached to one connection, so the default group size has to cope
        // with several groups. The expense of 105 below fits 14 lots, and has to change if
        // kMaxAttached does.
        const int n = db::kMaxAttached + 4;
        for (int i = 1; i <= n; ++i)
            f.addLot(i, kStart, i);
        QVERIFY(spreadExpense(f.dataDir(), expense("1", "105"), Split::ByHead).ok());
        double sum = 0;
        for (int i = 1; i <= n; ++i) {
            const QList<Row> rows = rowsOf(f.lotPath(i));
            QCOMPARE(rows.size(), 1);
            QVERIFY(qFuzzyCompare(rows[0].valor, i * 1.0));  // 105 over 1 + 2 + ... + 14 head
            sum += rows[0].valor;
        }
        QVERIFY(qAbs(sum - 105) < 1e-9);
    }

    void oneLotWithANegativeValue()
    {
        Farm farm;
        // chargeLot takes the result of this search as it is, found or not, and answers for a
        // missing lot itself.
        const auto lot = lots::findActiveLot(farm.f.dataDir(), "2");
        // A negative value is allowed, for something returned, and the date is the lot's start
        // day, the earliest one accepted.
        const Outcome o = chargeLot(farm.f.dataDir(), lot, Expense{"Devolución", "3 sacos", "-12.335", "01/03/2024"});
        QVERIFY2(o.ok(), qPrintable(o.message));
        // Charging lot 2 must leave the other lots alone.
        QCOMPARE(rowsOf(farm.lots[0]).size(), 0);
        // Read directly and not through rowsOf, which would turn the quantity into a number and
        // lose "sacos".
        db::Connection c(farm.lots[1]);
        const auto r = c.firstRow("SELECT Descripcion, Cantidad, Valor, Fecha FROM OtrosGastos");
        QVERIFY(r);
        QCOMPARE(r->value(0).toString(), QString("Devolución"));
        QCOMPARE(r->value(1).toString(), QString("3 sacos"));  // the quantity as typed
        // 3 x -12.335 = -37.005, and the half cent is rounded away from zero.
        QCOMPARE(r->value(2).toDouble(), -37.01);             // 3 x -12.335, to cents
        QCOMPARE(r->value(3).toString(), QString("2024-03-01"));
    }

    void oneLotRefusals()
    {
        Farm farm;
        const QString before = farm.dump();
        // No lot chosen is refused with a message of its own.
        QCOMPARE(chargeLot(farm.f.dataDir(), std::nullopt, expense("1", "5")).message,
                 QString("Por favor escoja el número de lote"));
        const Outcome early =
            chargeLot(farm.f.dataDir(), lots::findActiveLot(farm.f.dataDir(), "1"), expense("1", "5", "29/02/2024"));
        QCOMPARE(early.message, QString("La fecha es anterior a la de iniciación del lote"));
        QVERIFY(early.replace);
        // The start day is offered in the form of the date box, ready to replace the early date.
        QCOMPARE(early.replacement, QString("01/03/2024"));
        QCOMPARE(farm.dump(), before);
    }

    void onlyLotsWithAnimalsAreOffered()
    {
        Farm farm;
        // Lot 5 is active but empty and lot 6 has 4 head but is inactive: each fails one of the
        // two conditions for being offered.
        farm.f.addLot(5, kStart, 0);
        farm.f.addLot(6, kStart, 4, false);
        QStringList codes;
        for (const lots::Lot& l : lotsWithAnimals(farm.f.dataDir()))
            codes << l.code;
        QCOMPARE(codes, (QStringList{"1", "2", "3"}));
        const LotCount n = countActiveLots(farm.f.dataDir());
        // The count takes in the empty lot 5, so it is one more than the lots offered above.
        QCOMPARE(n.lots, 4);
        // 10 + 30 + 60 + 0; the 4 head of the inactive lot 6 stay out.
        QCOMPARE(n.head, 100.0);
    }

    void dateOnChoosingALot_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("after");
        // Today is 15/03/2024.
        QTest::newRow("earlier than the start") << "20/02/2024" << "2024-03-01" << "01/03/2024";
        // A date equal to the start stays, where a later one would be moved to today.
        QTest::newRow("the start itself") << "01/03/2024" << "2024-03-01" << "01/03/2024";
        // A date after the start is not kept: the box goes to today, 15/03/2024.
        QTest::newRow("after the start") << "10/03/2024" << "2024-03-01" << "15/03/2024";
        // The date in the box is before the start, so the start is given even though it is later
        // than today.
        QTest::newRow("start after today") << "15/03/2024" << "2024-04-02" << "02/04/2024";
        // What cannot be read as a date is left as typed.
        QTest::newRow("no date in the box") << "31/02/2024" << "2024-03-01" << "31/02/2024";
    }
    void dateOnChoosingALot()
    {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(QString, after);
        // Today is passed in, so the result does not depend on the day the test runs.
        QCOMPARE(dateOnChoosing(box, start, QDate(2024, 3, 15)), after);
    }

    void costOfAnAnimalCountsItsLotsShare()
    {
        Farm farm;
        // Calc needs an animal to work on. The lot's 30 head come from addLot, not from the number
        // of animal rows.
        farm.f.addAnimal(2, "1", kStart, 20, 100);
        // The cost without expenses, so that only their share is compared below.
        const double before = Calc::CostoAnimal(2, "1", "15/03/2024");
        // Lot 2 has 30 of 100 head: 90 x 30 / 100 = 27.
        QVERIFY(spreadExpense(farm.f.dataDir(), expense("1", "90"), Split::ByHead).ok());  // 27 to lot 2
        // The negative charge goes to the same lot and lowers what its animals bear, to 18 / 30 =
        // 0.6 each.
        QVERIFY(chargeLot(farm.f.dataDir(), lots::findActiveLot(farm.f.dataDir(), "2"), expense("1", "-9")).ok());
        // (27 - 9) over the lot's 30 head.
        QCOMPARE(Calc::CostoAnimal(2, "1", "15/03/2024"), before + 18.0 / 30);
    }
};

QTEST_MAIN(TstExpenses)
#include "tst_expenses.moc"
