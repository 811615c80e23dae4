// The shared computations: an animal's cost to date, the sale value by
// weight band, fixed-width cells, latest weights, paths and head counts.
#include <QTest>
#include <QRandomGenerator>

#include "calc.h"
#include "fixture.h"
#include "handover.h"
#include "lotinputs.h"

using lotinputs::Slot;

namespace {

// Arrival days of animals 7 and 8 in the main fixture. They fall on two feeding days, so the cases
// can show that feed given on the day of arrival is counted.
const QDate kMar1(2024, 3, 1);
const QDate kMar5(2024, 3, 5);

// Lot 1 (active, 4 head in the index) with animals 7 and 8, lot 2 (active,
// 6 head) and lot 3 (inactive, 100 head, not part of the labour share).
//
// Labour: employees 900/30 and 600/20 give 30 + 30 = 60 a day; one with 0
// and one with no working days add nothing; 60 / (4 + 6) = 6 per animal-day.
// Feed per head (animal 7 arrives 01/03, animal 8 on 05/03):
//   28/02  4 head, 40 x 2 / 4 = 20          before both arrivals
//   01/03  4 head, 40 x 1.5 / 4 = 15 and slot 7: 8 x 5 / 4 = 10      25
//   05/03  5 head, slot 4: 10 x 3 / 5 = 6; slot 2 without a quantity
//          and slot 3 with quantity 0 add nothing                    6
//   10/03  no head count: nothing;  11/03  head count 0: nothing
//   20/03  4 head, 40 x 1 / 4 = 10          after 15/03
// Drugs of 7: " 7 " 2 x 3.5 = 7 and one given after 15/03, 1 x 10 = 10: 17.
// Drugs of 8: 1 x 50 = 50.  Other expenses 100 + 200 + 300 over 4 head: 150.
void costFarm(FixtureFarm& f)
{
    // The fourth argument is the head count that goes into the index, and the shares of labour and
    // other expenses are divided by it. It need not match the animals added below: lot 1 has 4
    // head but two animal rows.
    f.addLot(1, QDate(2024, 2, 1), 4);
    f.addLot(2, QDate(2024, 2, 1), 6);
    f.addLot(3, QDate(2024, 2, 1), 100, false);
    f.addAnimal(1, QStringLiteral("7"), kMar1, 20, 100);
    f.addAnimal(1, QStringLiteral("8"), kMar5, 18, 80);
    // The same number 7 also exists in the inactive lot 3. The zero expected there therefore comes
    // from the lot being inactive, not from a missing animal.
    f.addAnimal(3, QStringLiteral("7"), kMar1, 20, 100);

    lotinputs::addEmployee(f, 900, 30);
    lotinputs::addEmployee(f, 600, 20);
    lotinputs::addEmployee(f, 500, 0);
    // An invalid QVariant stores no working days at all, a different case from the 0 above.
    // Dividing the pay by either must be avoided.
    lotinputs::addEmployee(f, 400, QVariant());

    lotinputs::addFeedDay(f, 1, QDate(2024, 2, 28), 4, {Slot(40, 2)});
    // The five empty slots put 8 x 5 into the seventh and last pair of columns. A sum that stopped
    // early would give 15 for this day instead of (60 + 40) / 4 = 25.
    lotinputs::addFeedDay(f, 1, kMar1, 4,
                          {Slot(40, 1.5), Slot(), Slot(), Slot(), Slot(), Slot(), Slot(8, 5)});
    lotinputs::addFeedDay(f, 1, kMar5, 5, {Slot(), Slot(QVariant(), 9), Slot(0, 4), Slot(10, 3)});
    // The 100 x 1 in this row and the next is large on purpose: if a day without a usable head
    // count were divided by some other number, the totals would visibly change.
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 10), QVariant(), {Slot(100, 1)});
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 11), 0, {Slot(100, 1)});
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 20), 4, {Slot(40, 1)});

    lotinputs::addDrug(f, 1, QStringLiteral(" 7 "), 2, 3.5, QDate(2024, 3, 2));
    // Dated after each date the cases ask for, yet its 10 is part of the expected 17: drug costs
    // are summed without regard to the date.
    lotinputs::addDrug(f, 1, QStringLiteral("7"), 1, 10, QDate(2024, 4, 1));
    lotinputs::addDrug(f, 1, QStringLiteral("8"), 1, 50, QDate(2024, 3, 6));
    // Code 77 begins with 7, so a match by prefix or substring would add 1000 to animal 7. Codes
    // must match whole, once blanks are trimmed.
    lotinputs::addDrug(f, 1, QStringLiteral("77"), 1, 1000, QDate(2024, 3, 6));

    for (int v : {100, 200, 300})
        lotinputs::addExpense(f, 1, v);
}

// A lot with every input drawn from a fixed seed, for comparing the lot's
// walk with one animal's.
void generatedLot(FixtureFarm& f, int code, int animals, int days)
{
    // The lot enters the index as active with this head count, so it also changes the labour share
    // of the other lots on the same farm.
    f.addLot(code, QDate(2023, 1, 1), animals);
    db::Connection c(f.lotPath(code));
    db::Transaction tx(c);
    // The fixed seed repeats the same figures on each run. The draws below share this one
    // generator, so adding, removing or reordering one changes the values drawn after it.
    QRandomGenerator rng(42);
    const QDate first(2023, 1, 1);
    // Numbers run 1, 2, 3 in insertion order, and the comparison test relies on that to check the
    // order of the list. Arrivals are spread over the feeding days, from the first to day days -
    // 1, so feed from before an arrival has to be left out for most animals.
    for (int i = 1; i <= animals; ++i)
        c.write(QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                               "VALUES (?,1,?,?,?)"),
                {QString::number(i), 20 + rng.bounded(10), 50 + rng.bounded(100.0),
                first.addDays(rng.bounded(days)).toString(Qt::ISODate)});
    for (int d = 0; d < days; ++d) {
        // The day's head count is drawn from 1 to the number of animals, never 0, so each
        // generated day has a cost per head.
        QVariantList v{first.addDays(d).toString(Qt::ISODate), 1 + rng.bounded(animals)};
        // Seven pairs of quantity and price follow the date and the head count: 2 + 7 x 2 = 16
        // values, one for each placeholder below. The order must match the column list.
        for (int s = 0; s < 7; ++s)
            v << rng.bounded(100.0) << rng.bounded(3.0);
        c.write(QStringLiteral("INSERT INTO Alimxdia1 (Fecha, animales, cantidad, valor, cant02, val02, cant03, val03, "
                               "can04, val04, can05, val05, cant06, val06, cant07, val07) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                v);
    }
    // Three drug rows per animal on average, but each row picks its animal at random, so one may
    // get several and another none. No date is stored with them.
    for (int i = 0; i < animals * 3; ++i)
        c.write(QStringLiteral("INSERT INTO Drogas (Codigo, Cantidad, Costo) VALUES (?,?,?)"),
                {QString::number(1 + rng.bounded(animals)), rng.bounded(5.0), rng.bounded(20.0)});
    for (int i = 0; i < 5; ++i)
        c.write(QStringLiteral("INSERT INTO OtrosGastos (Valor) VALUES (?)"), {rng.bounded(500.0)});
    // The computations read the lot through a connection of their own, which sees these rows only
    // once they are committed.
    tx.commit();
}

}  // namespace

// Qt Test runs the private slots in order of declaration and calls the slot with the _data suffix
// first to fill the table of its test. Tests that need a farm build their own on the stack, so no
// rows pass from one case to the next.
class TstCalc : public QObject {
    Q_OBJECT
private slots:
    // Expected costs are written as the sum of their parts, so a failure can be traced to one
    // term. Animal 7 on 15/03: price 100, feed 25 + 6 = 31, drugs 17, expenses 150 and 14 days of
    // labour at 6 = 84, which makes 382.
    void costoAnimal_data()
    {
        QTest::addColumn<QVariant>("lote");
        QTest::addColumn<QVariant>("animal");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<double>("expected");

        // price + feed + drugs + other expenses + labour
        QTest::newRow("7 on 15/03") << QVariant(1) << QVariant(QStringLiteral("7")) << "15/03/2024"
                                    << 100.0 + 31 + 17 + 150 + 14 * 6;
        // Animal 8 arrived on 05/03, so it misses the 25 of 01/03 and takes only the 6 of its own
        // arrival day: 80 + 6 + 50 + 150 + 60 = 346.
        QTest::newRow("8 on 15/03") << QVariant(1) << QVariant(QStringLiteral("8")) << "15/03/2024"
                                    << 80.0 + 6 + 50 + 150 + 10 * 6;
        // Lot and animal arrive as QVariant, from text fields or from numeric columns. " 1 " and
        // 7.0 must find the same rows as 1 and "7", and give the same 382.
        QTest::newRow("codes with blanks, numbers as doubles")
            << QVariant(QStringLiteral(" 1 ")) << QVariant(7.0) << "15/03/2024" << 382.0;
        QTest::newRow("ISO date") << QVariant(1.0) << QVariant(QStringLiteral(" 7")) << "2024-03-15" << 382.0;
        // Feed counts from the arrival day inclusive, while labour counts the days elapsed, here
        // 0. The drugs of 02/03 and 01/04 are already in the sum: 292 in total.
        QTest::newRow("on its arrival day: that day's feed, no labour")
            << QVariant(1) << QVariant(QStringLiteral("7")) << "01/03/2024" << 100.0 + 25 + 17 + 150 + 0;
        // From 25/02 to 01/03/2024 there are five days, as February has 29 that year. The day
        // count is not cut off at 0, so labour takes 30 away: 100 + 17 + 150 - 30 = 237.
        QTest::newRow("before its arrival: no feed, labour negative")
            << QVariant(1) << QVariant(QStringLiteral("7")) << "25/02/2024" << 100.0 + 0 + 17 + 150 - 5 * 6;
        // The feeding of 20/03 counts when the cost is asked for that very day, so the closing
        // date is inclusive too: feed 6 + 10 = 16, and 386 in total.
        QTest::newRow("after every feeding day") << QVariant(1) << QVariant(QStringLiteral("8")) << "20/03/2024"
                                                 << 80.0 + 16 + 50 + 150 + 15 * 6;
        QTest::newRow("inactive lot") << QVariant(3) << QVariant(QStringLiteral("7")) << "15/03/2024" << 0.0;
        // From here on, something the cost depends on cannot be found or read. The answer is a
        // plain 0 in each case, without the price or any other part of the sum.
        QTest::newRow("lot not in the index") << QVariant(9) << QVariant(QStringLiteral("7")) << "15/03/2024" << 0.0;
        QTest::newRow("animal not in the lot") << QVariant(1) << QVariant(QStringLiteral("9")) << "15/03/2024" << 0.0;
        QTest::newRow("date that is no date") << QVariant(1) << QVariant(QStringLiteral("7")) << "mañana" << 0.0;
        QTest::newRow("empty date") << QVariant(1) << QVariant(QStringLiteral("7")) << "" << 0.0;
    }

    // QCOMPARE allows doubles a tiny relative difference, which absorbs rounding in the sums.
    // Against an expected 0 there is no such margin, so the failing lookups must return exactly 0.
    void costoAnimal()
    {
        QFETCH(QVariant, lote);
        QFETCH(QVariant, animal);
        QFETCH(QString, fecha);
        QFETCH(double, expected);
        FixtureFarm f;
        costFarm(f);
        QCOMPARE(Calc::CostoAnimal(lote, animal, fecha), expected);
    }

    // Separates the two head counts in use: feed is divided by the count of the feeding day,
    // expenses and labour by the one in the index.
    void costoAnimal_zeroHeadCounts_data()
    {
        QTest::addColumn<int>("head");
        QTest::addColumn<double>("expected");
        // With no head in the index there is nobody to share the other
        // expenses or the labour among: both shares are 0.
        QTest::newRow("0 head") << 0 << 100.0 + 10 + 0 + 0;
        // Dividing by -2 would turn the shares into a credit, so a count below zero is treated
        // like 0 and the cost stays at 110.
        QTest::newRow("negative head") << -2 << 100.0 + 10 + 0 + 0;
        // The normal case for comparison: expenses 300 / 2 = 150, and nine days of labour at 30 a
        // day shared by two, 135. The total is 395.
        QTest::newRow("2 head") << 2 << 100.0 + 10 + 300.0 / 2 + 9 * 30.0 / 2;
    }

    void costoAnimal_zeroHeadCounts()
    {
        QFETCH(int, head);
        QFETCH(double, expected);
        FixtureFarm f;
        f.addLot(1, kMar1, head);
        f.addAnimal(1, QStringLiteral("1"), kMar1, 20, 100);
        // The day's own count is 2 in each case, so feed stays at 10 x 2 / 2 = 10 even where the
        // index says 0.
        lotinputs::addFeedDay(f, 1, kMar5, 2, {Slot(10, 2)});
        lotinputs::addExpense(f, 1, 300);
        lotinputs::addEmployee(f, 900, 30);
        QCOMPARE(Calc::CostoAnimal(1, QStringLiteral("1"), QStringLiteral("10/03/2024")), expected);
    }

    void costoAnimal_firstMatchWins()
    {
        FixtureFarm f;
        // Two index rows for code 1 and two animal rows for number 5: the
        // first of each, in table order, is the one used.
        f.addLot(1, kMar1, 1);
        // This second row is active and points to another file with another head count. Taking it
        // instead of the first would lose the animals.
        f.exec(QStringLiteral("actual.mdb"),
               QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, Activo) VALUES (1, 'nada.mdb', 9, 1)"));
        // A lot file from before numbers were unique still holds a repeat.
        f.exec(f.lotPath(1), QStringLiteral("DROP INDEX AnimalesNumero"));
        // The order of these two inserts decides the result: the row priced 40 must come first.
        // Trimmed, both numbers are "5". On the arrival day, without feed, drugs or expenses, the
        // cost is the price alone.
        f.addAnimal(1, QStringLiteral(" 5"), kMar1, 20, 40);
        f.addAnimal(1, QStringLiteral("5"), kMar1, 20, 70);
        QCOMPARE(Calc::CostoAnimal(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("01/03/2024")), 40.0);
        // The list form must fold both rows into one entry with the trimmed number, so that it
        // holds no animal twice and agrees with the single lookup.
        const auto all = Calc::CostoAnimales(1, QStringLiteral("01/03/2024"));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].numero, QStringLiteral("5"));
        QCOMPARE(all[0].costo, 40.0);
    }

    // One function walks the lot once for its whole list, the other computes a single animal. This
    // test ties them together: a change to the rules of one that is not made in the other fails
    // here.
    void costoAnimales_agreesWithCostoAnimal()
    {
        FixtureFarm f;
        costFarm(f);
        generatedLot(f, 4, 60, 120);
        // The first date lies after the 120 generated days, so each animal has arrived. The second
        // falls in the middle of them, which brings in later arrivals and their negative labour.
        for (const QString& fecha : {QStringLiteral("15/03/2024"), QStringLiteral("01/03/2023")}) {
            for (int lot : {1, 4}) {
                const QList<Calc::AnimalCost> all = Calc::CostoAnimales(lot, fecha);
                // The sizes hold for both dates: animals that have not arrived yet are listed as
                // well.
                QCOMPARE(all.size(), lot == 1 ? 2 : 60);
                for (int i = 0; i < all.size(); ++i) {
                    if (lot == 4)
                        QCOMPARE(all[i].numero, QString::number(i + 1));  // animal table order
                    const double one = Calc::CostoAnimal(lot, all[i].numero, fecha);
                    // Compared with == rather than QCOMPARE, so even the last bit must agree. Both
                    // functions therefore have to add the same terms in the same order. The
                    // message prints 17 significant digits, enough to tell any two doubles apart.
                    QVERIFY2(one == all[i].costo,
                             qPrintable(QStringLiteral("lot %1 animal %2: %3 against %4")
                                            .arg(lot)
                                            .arg(all[i].numero)
                                            .arg(one, 0, 'g', 17)
                                            .arg(all[i].costo, 0, 'g', 17)));
                }
            }
        }
        // Lot 4's 60 head now share the labour: 14 days x 60 / 70.
        QCOMPARE(Calc::CostoAnimales(1, QStringLiteral("15/03/2024"))[0].costo, 100.0 + 31 + 17 + 150 + 12);
        QVERIFY(Calc::CostoAnimales(3, QStringLiteral("15/03/2024")).isEmpty());  // inactive
        // A text that is no date gives an empty list, where the single lookup gives 0.
        QVERIFY(Calc::CostoAnimales(1, QStringLiteral("ayer")).isEmpty());
    }

    // A caller holding the lot's file open has it read; a connection on any
    // other file leaves the costs those of the lot's own file.
    void costoAnimales_onTheCallersOpenFile()
    {
        FixtureFarm f;
        costFarm(f);
        const QString day = QStringLiteral("15/03/2024");
        const QList<Calc::AnimalCost> alone = Calc::CostoAnimales(1, day);
        QCOMPARE(alone.size(), 2);
        db::Connection actual(f.path(QStringLiteral("actual.mdb")));
        // The first pass hands over the lot's own file, the second the file of lot 2, which has no
        // animals. If the second were read blindly, the list would come back empty.
        for (const QString& held : {f.lotPath(1), f.lotPath(2)}) {
            db::Connection lot(held);
            const QList<Calc::AnimalCost> costs = Calc::CostoAnimales(actual, lot, 1, day);
            QCOMPARE(costs.size(), alone.size());
            for (int i = 0; i < costs.size(); ++i) {
                QCOMPARE(costs[i].numero, alone[i].numero);
                QCOMPARE(costs[i].costo, alone[i].costo);
            }
            // The connection stays usable for the caller.
            QCOMPARE(lot.value(QStringLiteral("SELECT count(*) FROM Animales")).toInt(), held == f.lotPath(1) ? 2 : 0);
        }
    }

    // The weights sit on or just beside the edges of the bands, where a wrong comparison would
    // show. The price is the band's position in the list, so the result tells which band was
    // chosen.
    void costokilo_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("expected");
        // Band prices 1, 2, 3 ... 20 from "1a5" up to "50a".
        QTest::newRow("5.99 in 1a5") << 5.99 << 5.99 * 1;
        // A lower edge belongs to the band it opens. The band 1a5 thus reaches up to just below 6,
        // and there is no gap between 5 and 6.
        QTest::newRow("6 in 6a10") << 6.0 << 6.0 * 2;
        QTest::newRow("9.99 in 6a10") << 9.99 << 9.99 * 2;
        // The names 6a10 and 10a12 both mention 10. The upper band takes it: 10 x 3 = 30, not 20.
        QTest::newRow("10 in 10a12") << 10.0 << 10.0 * 3;
        QTest::newRow("37 in 36a38") << 37.0 << 37.0 * 16;
        QTest::newRow("40 in 40a45") << 40.0 << 40.0 * 18;
        QTest::newRow("49.9 in 45a50") << 49.9 << 49.9 * 19;
        QTest::newRow("50 in 50a") << 50.0 << 50.0 * 20;
        QTest::newRow("120 in 50a") << 120.0 << 120.0 * 20;
        QTest::newRow("0") << 0.0 << 0.0;
        // There is no lower limit: a weight below zero falls into the first band and gives a
        // negative value, -3 x 1.
        QTest::newRow("negative in 1a5") << -3.0 << -3.0;
    }

    void costokilo()
    {
        QFETCH(double, weight);
        QFETCH(double, expected);
        FixtureFarm f;
        const QStringList bands{"1a5",   "6a10",  "10a12", "12a14", "14a16", "16a18", "18a20",
                                "20a22", "22a24", "24a26", "26a28", "28a30", "30a32", "32a34",
                                "34a36", "36a38", "38a40", "40a45", "45a50", "50a"};
        // Column names that begin with a digit must stand in double quotes in SQL. A name cannot
        // be bound as a parameter, so it is put into the text, while the price is bound.
        for (int i = 0; i < bands.size(); ++i)
            f.exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE precios SET \"%1\" = ?").arg(bands[i]), {i + 1});
        QCOMPARE(Calc::costokilo(weight), expected);
        // The price table read once gives the same value.
        db::Connection actual(f.path(QStringLiteral("actual.mdb")));
        QCOMPARE(Calc::Precios(actual).valor(weight), expected);
    }

    void costokilo_priceAsStored()
    {
        FixtureFarm f;
        // NULL must count as a price of 0. The text with blanks must be trimmed and read as 2.5,
        // so 100 kilos give 250.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE precios SET \"6a10\" = NULL, \"50a\" = ' 2.5 '"));
        QCOMPARE(Calc::costokilo(8), 0.0);      // empty price
        QCOMPARE(Calc::costokilo(100), 250.0);  // price kept as text
        db::Connection actual(f.path(QStringLiteral("actual.mdb")));
        const Calc::Precios once(actual);
        QCOMPARE(once.valor(8), 0.0);
        QCOMPARE(once.valor(100), 250.0);
    }

    // Alignment 0 pads or cuts on the right, 1 on the left. Any other value leaves the text alone,
    // whatever the width, except that an empty text is still filled with blanks.
    void espacio_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left, padded") << "abc" << 5 << 0 << "abc  ";
        QTest::newRow("right, padded") << "abc" << 5 << 1 << "  abc";
        QTest::newRow("left, exact") << "abc" << 3 << 0 << "abc";
        QTest::newRow("right, exact") << "abc" << 3 << 1 << "abc";
        QTest::newRow("other alignment, unchanged") << "abc" << 5 << 2 << "abc";
        QTest::newRow("other alignment, longer kept") << "abcdef" << 2 << 7 << "abcdef";
        QTest::newRow("left, cut keeps the start") << "abcdef" << 4 << 0 << "abcd";
        // Right alignment cuts from the front, so a figure put through this function would lose
        // its leading digits. Figures have their own cell function, tested further down.
        QTest::newRow("right, cut keeps the end") << "abcdef" << 4 << 1 << "cdef";
        QTest::newRow("empty, left") << "" << 3 << 0 << "   ";
        QTest::newRow("empty, right") << "" << 3 << 1 << "   ";
        QTest::newRow("empty, other alignment") << "" << 3 << 2 << "   ";
        QTest::newRow("empty, width 0") << "" << 0 << 0 << "";
        QTest::newRow("width 0, left") << "abc" << 0 << 0 << "";
        QTest::newRow("width 0, right") << "abc" << 0 << 1 << "";
        QTest::newRow("width below 0 reads as 0") << "abc" << -2 << 1 << "";
        // Width counts characters, not UTF-8 bytes: the word has five, so two blanks are added.
        // Counting the two bytes of its second letter would leave only one.
        QTest::newRow("accented letters count once") << "Añejo" << 7 << 1 << "  Añejo";
    }

    void espacio()
    {
        QFETCH(QString, cadena);
        QFETCH(int, width);
        QFETCH(int, align);
        QFETCH(QString, expected);
        QCOMPARE(Calc::espacio(cadena, width, align), expected);
    }

    // A right-aligned figure never loses digits; a narrow date cell gets a
    // two-digit year rather than a cut that reads as another date.
    void figureAndDateCells_data()
    {
        // One table serves two functions: isDate selects the date cell, and the other rows go to
        // the figure cell.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("isDate");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("figure padded") << QVariant("12.5") << false << 6 << "  12.5";
        QTest::newRow("figure exact") << QVariant("1234.56") << false << 7 << "1234.56";
        QTest::newRow("figure wider prints whole") << QVariant("1234.56") << false << 6 << "1234.56";
        QTest::newRow("sow code wider prints whole") << QVariant("12.105") << false << 5 << "12.105";
        QTest::newRow("empty figure") << QVariant("") << false << 3 << "   ";
        QTest::newRow("date, wide cell") << QVariant("2026-03-12") << true << 12 << "  12/03/2026";
        QTest::newRow("date, ten") << QVariant("2026-03-12") << true << 10 << "12/03/2026";
        // The full date needs ten places. With nine, the year shrinks to two digits and the
        // remaining place is filled on the left.
        QTest::newRow("date, nine") << QVariant("2026-03-12") << true << 9 << " 12/03/26";
        QTest::newRow("date, eight") << QVariant("2025-03-15") << true << 8 << "15/03/25";
        QTest::newRow("no date kept") << QVariant("N/A") << true << 5 << "  N/A";
        QTest::newRow("empty date") << QVariant() << true << 4 << "    ";
    }
    void figureAndDateCells()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, isDate);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(isDate ? Calc::fechaCelda(value, width, 1) : Calc::cifra(value.toString(), width), expected);
    }

    // Printed kilos: the most decimals, two at most, that fit the cell, no
    // trailing zeros; only a whole number wider than its cell prints whole.
    void kilosCells_data()
    {
        // Widths 6 and 5 run the same kind of value through different numbers of decimals. The
        // value may be a number or text, and both must print alike.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lot average") << QVariant(23.3333333333333) << 6 << " 23.33";
        QTest::newRow("average as text") << QVariant("23.3333333333333") << 6 << " 23.33";
        QTest::newRow("one decimal kept") << QVariant(95.5) << 6 << "  95.5";
        QTest::newRow("trailing zeros dropped") << QVariant("95.50") << 5 << " 95.5";
        QTest::newRow("whole") << QVariant(100) << 6 << "   100";
        QTest::newRow("rounds up to whole") << QVariant(69.9999999999999) << 6 << "    70";
        // 47.125 is held exactly in binary, so this is a true half: rounding half to even would
        // print 47.12.
        QTest::newRow("rounds half up") << QVariant(47.125) << 6 << " 47.13";
        // -0.001 rounds to zero, and the sign must go with it: "-0" would be wrong.
        QTest::newRow("tiny negative is 0") << QVariant(-0.001) << 5 << "    0";
        QTest::newRow("negative") << QVariant(-3.456) << 6 << " -3.46";
        // The sales listing's five characters.
        QTest::newRow("one decimal fits") << QVariant(369.375) << 5 << "369.4";
        QTest::newRow("residue to whole") << QVariant(69.9999999999999) << 5 << "   70";
        QTest::newRow("two decimals fit") << QVariant(23.3333333333333) << 5 << "23.33";
        QTest::newRow("no decimal fits") << QVariant(1910.4) << 5 << " 1910";
        QTest::newRow("whole wider prints whole") << QVariant(123456) << 5 << "123456";
        QTest::newRow("text, no decimal fits") << QVariant("1910.4") << 5 << " 1910";
        // Two decimals give 1.25, too wide for three places. The next try starts again from 1.249
        // and gives 1.2; rounding the already rounded 1.25 would give 1.3.
        QTest::newRow("each try rounds the kilos") << QVariant(1.249) << 3 << "1.2";
        // At two decimals the value becomes 100.00. The zeros are dropped before the width is
        // checked, so it fits in five places as 100.
        QTest::newRow("rounding carries") << QVariant(99.995) << 5 << "  100";
        QTest::newRow("whole half up") << QVariant(1234.5) << 5 << " 1235";
        QTest::newRow("negative, no decimal fits") << QVariant(-369.375) << 5 << " -369";
        // No decimals fit, and the rounded whole 12346 is still wider than four places. It is
        // printed in full, since a cut would read as another amount.
        QTest::newRow("decimals dropped, whole wider") << QVariant(12345.678) << 4 << "12346";
        QTest::newRow("no number as it stands") << QVariant("n/a") << 5 << "  n/a";
        QTest::newRow("no value") << QVariant() << 5 << "     ";
    }
    void kilosCells()
    {
        QFETCH(QVariant, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(Calc::kilosCelda(value, width), expected);
    }

    // Report lines with figures side by side: a figure after a figure keeps
    // a blank before it, inside its own cell, so the line keeps its length
    // and columns; only a figure too wide even so grows the line. A figure
    // after a text keeps the plain cell rules.
    void figuresSideBySideStayApart_data()
    {
        using Calc::Linea;
        // The width column is the sum of the cell widths, plus one for each line that has to grow.
        // It is checked apart from the text, so a row whose expected text was typed with a wrong
        // length fails as well.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("width");
        // 100.33 fills its six places and would touch the 20 before it. With one place kept for
        // the blank, five are left and one decimal is dropped: 11 + 6 + 6 = 23.
        QTest::newRow("kilos after kilos")
            << QString(Linea().codigo("01/02/2026", 11, 1).kilos(20, 6).kilos(100.33, 6))
            << " 01/02/2026    20 100.3" << 23;
        QTest::newRow("small kilos after a short date")
            << QString(Linea().fecha("2024-01-12", 9, 1).kilos(1.2, 4).kilos(1.88, 4)) << " 12/01/24 1.2 1.9" << 17;
        QTest::newRow("kilos after an empty figure keep their room")
            << QString(Linea().kilos(QVariant(), 4).kilos(1.88, 4)) << "    1.88" << 8;
        QTest::newRow("kilos after a text filling its cell")
            << QString(Linea().texto("Porcicola Sur", 13).kilos(369.375, 5)) << "Porcicola Su 369.4" << 18;
        // The second amount fills its 13 places and amounts are not shortened, so the blank is
        // added outside the cell: 13 + 1 + 13 = 27.
        QTest::newRow("amount after an amount")
            << QString(Linea().cifra("$1,234,567.00", 13).cifra("$9,876,543.00", 13))
            << "$1,234,567.00 $9,876,543.00" << 27;
        QTest::newRow("amount after an amount, room to spare")
            << QString(Linea().cifra("$1,234.00", 9).cifra("$5,678.00", 10)) << "$1,234.00 $5,678.00" << 19;
        QTest::newRow("amount after an empty amount")
            << QString(Linea().cifra("", 6).cifra("$12.50", 6)) << "      $12.50" << 12;
        // A left-aligned date usually has its spare place at the end. After a full cell it moves
        // to the front, and the same then happens to the next date: 5 + 9 + 9 = 23.
        QTest::newRow("date after a full number")
            << QString(Linea().codigo("12345", 5).fecha("2024-03-12", 9, 0).fecha("2024-04-01", 9, 0))
            << "12345 12/03/24 01/04/24" << 23;
        QTest::newRow("date after a short number")
            << QString(Linea().codigo("12", 5).fecha("2024-03-12", 9, 0)) << "12   12/03/24 " << 14;
        // The full date would fill its ten places and touch the 3. The year is shortened instead,
        // which leaves two blanks in front.
        QTest::newRow("long date cell after a figure")
            << QString(Linea().cifra("3", 6).fecha("2024-03-12", 10, 1)) << "     3  12/03/24" << 16;
        QTest::newRow("code after a code")
            << QString(Linea().cifra("12345", 5).cifra("67890", 5)) << "12345 67890" << 11;
        QTest::newRow("a sex letter after a code")
            << QString(Linea().cifra("123456789", 9).cifra("H", 3).cifra("$10.50", 8)) << "123456789  H  $10.50" << 20;
    }
    void figuresSideBySideStayApart()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(int, width);
        QCOMPARE(line, expected);
        QCOMPARE(line.size(), width);
    }

    // No two cells touch, whatever they hold: a text filling its cell gives
    // up its last place for the blank; after a figure or a label the next
    // cell keeps the blank inside its own width. A path cut for its cell
    // shows its end after a mark. Lines keep their length, but for a figure
    // wider than its cell.
    void cellsNeverTouch_data()
    {
        using Calc::Linea;
        const QString path = QStringLiteral("/home/granja/t9/runs/lotes/9.mdb");  // 32 characters
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("width");
        // The figure outgrows its cell by one, but the blank before it comes from the name, which
        // loses its last letter. The line is 5 + 13 + 6 = 24 long.
        QTest::newRow("a name filling its cell before a figure wider than its own")
            << QString(Linea().codigo("7", 5).texto("Carnes Andina", 13).kilos(100000, 5))
            << "7    Carnes Andin 100000" << 24;
        QTest::newRow("a name filling its cell before an amount filling its own")
            << QString(Linea().texto("Carnes Andina", 13).cifra("$1,250.00", 9)) << "Carnes Andin $1,250.00" << 22;
        QTest::newRow("two texts") << QString(Linea().texto("Concentrado", 11).texto("Inicio", 8))
                                   << "Concentrad Inicio  " << 19;
        QTest::newRow("a short name keeps its letters")
            << QString(Linea().texto("Carnes", 8).cifra("100000", 6)) << "Carnes  100000" << 14;
        // The text has two spare places on the left, so it shifts by one and no letter is lost.
        QTest::newRow("a right-aligned text moves left")
            << QString(Linea().texto("Calle 5", 9, 1).texto("Norte", 5)) << " Calle 5 Norte" << 14;
        QTest::newRow("a text after a figure")
            << QString(Linea().cifra("12345", 5).texto("Carnes", 6)) << "12345 Carne" << 11;
        // The text is trimmed from both sides: one place goes to the blank after 12345, another to
        // the blank before 100. Four of its six letters remain: 5 + 6 + 3 = 14.
        QTest::newRow("a text apart from a figure gives up again before the next")
            << QString(Linea().cifra("12345", 5).texto("Carnes", 6).cifra("100", 3)) << "12345 Carn 100" << 14;
        QTest::newRow("a date after a text")
            << QString(Linea().texto("Cerdo macho", 11).fecha("2024-03-12", 9, 0)) << "Cerdo mach 12/03/24 " << 20;
        QTest::newRow("a label before a figure wider than its cell")
            << QString(Linea().literal("Total:").cifra("1234567", 6)) << "Total: 1234567" << 14;
        QTest::newRow("a label after a text") << QString(Linea().texto("Cerdos", 6).literal("TOTAL"))
                                              << "Cerdo TOTAL" << 11;
        // The empty cell must not count as the neighbour of the 12, or the name would keep its
        // last letter and touch the figure.
        QTest::newRow("a cell of no width is no neighbour")
            << QString(Linea().texto("Carnes", 6).texto("", 0).cifra("12", 2)) << "Carne 12" << 8;
        QTest::newRow("a path that fits") << QString(Linea().fecha("2003-11-02", 12, 1).ruta("/d/9.mdb", 12))
                                          << "  02/11/2003    /d/9.mdb" << 24;
        QTest::newRow("a path cut after a date")
            << QString(Linea().fecha("2003-11-02", 12, 1).ruta(path, 20))
            << QStringLiteral("  02/11/2003 \u20269/runs/lotes/9.mdb") << 32;
        QTest::newRow("a path cut before a figure")
            << QString(Linea().ruta(path, 20).cifra("12", 2)) << QStringLiteral("\u20269/runs/lotes/9.mdb 12") << 22;
        QTest::newRow("a path cut alone") << QString(Linea().ruta(path, 10)) << QStringLiteral("\u2026tes/9.mdb") << 10;
    }
    void cellsNeverTouch()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(int, width);
        QCOMPARE(line, expected);
        QCOMPARE(line.size(), width);
    }

    void pesoTakesTheLatestWeighing()
    {
        FixtureFarm f;
        f.addLot(1, kMar1, 3);
        const QString lot = f.lotPath(1);
        // Number and date are stored as the text given, so rows with blanks or without a valid
        // date can be made. The order of the calls is the order of the table, which decides
        // between weighings of the same day.
        auto weigh = [&](const QString& n, const QVariant& w, const QString& d) {
            f.exec(lot, QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)"), {n, w, d});
        };
        weigh(QStringLiteral("1"), 20, QStringLiteral("2024-03-01"));
        weigh(QStringLiteral(" 1"), 45.5, QStringLiteral("2024-03-10"));  // the same animal, with a blank
        // Same day as the row before, so it must not replace it: a later date wins, an equal one
        // does not. The expected weight stays 45.5.
        weigh(QStringLiteral("1"), 47, QStringLiteral("2024-03-10"));   // same day, met second
        weigh(QStringLiteral("1"), 30, QStringLiteral("2024-03-05"));
        // The newest date of all belongs to animal 12, so matching on the first digit would return
        // 99.
        weigh(QStringLiteral("12"), 99, QStringLiteral("2024-03-12"));  // another animal
        weigh(QStringLiteral("1"), 88, QStringLiteral("no es fecha"));
        weigh(QStringLiteral("1"), 77, QStringLiteral("1650-01-01"));
        weigh(QStringLiteral("2"), 77, QStringLiteral("1650-01-01"));

        QCOMPARE(Calc::peso(1, QStringLiteral("1")), QStringLiteral("45.5"));
        QCOMPARE(Calc::peso(QStringLiteral(" 1 "), QStringLiteral(" 1 ")), QStringLiteral("45.5"));
        QCOMPARE(Calc::peso(1, QStringLiteral("3")), QStringLiteral("0"));   // never weighed
        QCOMPARE(Calc::peso(1, QStringLiteral("2")), QStringLiteral("0"));   // only on 1/1/1650
        QCOMPARE(Calc::peso(5, QStringLiteral("1")), QStringLiteral("0"));   // lot not in the index
    }

    void eliminapesosDeletesOneAnimalsWeighings()
    {
        FixtureFarm f;
        f.addLot(1, kMar1, 3);
        // The fixture also stores the arrival weight as a first weighing. That is why animal 2 has
        // a row in Pesos without an insert here.
        f.addAnimal(1, QStringLiteral("1"), kMar1, 20, 10);
        f.addAnimal(1, QStringLiteral("2"), kMar1, 20, 10);
        // A second weighing of "1" and one stored under " 1": the same animal.
        f.exec(f.lotPath(1), QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 25, '2024-03-05')"));
        f.exec(f.lotPath(1), QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (' 1', 20, '2024-03-01')"));
        QCOMPARE(Calc::eliminapesos(QStringLiteral(" 1"), QStringLiteral("1 ")), QString());
        // The joined list shows at once that the three rows of animal 1 are gone, under either
        // spelling, and that the single one of animal 2 is left.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(Numero, ',') FROM Pesos")).toString(),
                 QStringLiteral("2"));
        // The empty text means that no error occurred, not that something was deleted: an unknown
        // lot gives it too.
        QCOMPARE(Calc::eliminapesos(8, QStringLiteral("2")), QString());  // lot not in the index: nothing
    }

    void archAndCuantosa()
    {
        FixtureFarm f;
        // Must run before the first lot is added: an empty index answers "0", while a code missing
        // from an index with rows gives an empty text.
        QCOMPARE(Calc::Cuantosa(QStringLiteral("1")), QStringLiteral("0"));  // empty index
        f.addLot(1, kMar1, 12, false);
        f.addLot(2, kMar1, 3);
        // A path in Windows form, as an index row may hold it. It must come back with forward
        // slashes and is otherwise returned as stored.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("UPDATE Lotesb SET archivo = ? WHERE Codigo = 2"),
               {QStringLiteral("C:\\Datos\\Lotes\\2.mdb")});
        f.exec(QStringLiteral("actual.mdb"),
               QStringLiteral("INSERT INTO Lotesb (Codigo, archivo, NumeroCerdos, Activo) VALUES (4, 'x', NULL, 1)"));

        QCOMPARE(Calc::arch(QStringLiteral(" 1 ")), f.lotPath(1));  // inactive lots too
        QCOMPARE(Calc::arch(QStringLiteral("2")), QStringLiteral("C:/Datos/Lotes/2.mdb"));
        QCOMPARE(Calc::arch(QStringLiteral("3")), QString());

        QCOMPARE(Calc::Cuantosa(QStringLiteral("1")), QStringLiteral("12"));
        // Unlike the path lookup above, which trims the code, the head count is looked up by the
        // text as it stands, so the leading blank finds nothing.
        QCOMPARE(Calc::Cuantosa(QStringLiteral(" 1")), QString());  // compared exactly
        QCOMPARE(Calc::Cuantosa(QStringLiteral("3")), QString());
        QCOMPARE(Calc::Cuantosa(QStringLiteral("4")), QString());  // head count empty
    }

    void sowFilesAndPigletWeights()
    {
        FixtureFarm f;
        const QString file = f.dataDir() + QStringLiteral("cerdas/S5.mdb");
        // The sow's file starts as a copy of the farm's cerdas.mdb, which brings the tables along.
        // QFile::copy does not overwrite, so a file already there would fail the test here.
        QVERIFY(QFile::copy(f.path(QStringLiteral("cerdas.mdb")), file));
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Archivo) VALUES (?, ?)"),
               {QStringLiteral("5"), QStringLiteral("S5.mdb")});
        // Sow 6 is registered without a file name. Its path is then just the folder, which differs
        // from the empty text for a sow that is not registered.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Archivo) VALUES (?, NULL)"),
               {QStringLiteral("6")});
        // For piglet 3 the latest weighing, 2.25 on 08/03, is neither the last row nor the
        // heaviest. Picking by table order or by weight would give 9. Piglet 4 has a later date
        // still, which must not count for piglet 3.
        for (const auto& [n, w, d] : {std::tuple{"3", 1.5, "2024-03-01"}, {"3", 2.25, "2024-03-08"},
                                      {"3", 9.0, "2024-03-04"}, {"4", 3.0, "2024-03-09"}})
            f.exec(file, QStringLiteral("INSERT INTO pesos (Numero, Peso, Fecha) VALUES (?,?,?)"),
                   {QString::fromLatin1(n), w, QString::fromLatin1(d)});

        QCOMPARE(Calc::archcerda(QStringLiteral(" 5 ")), Camino() + QStringLiteral("cerdas/S5.mdb"));
        QCOMPARE(Calc::archcerda(QStringLiteral("6")), Camino() + QStringLiteral("cerdas/"));
        QCOMPARE(Calc::archcerda(QStringLiteral("7")), QString());
        // The piglet's number is trimmed as well, and the weight comes back as a number, where the
        // lot's version returns text.
        QCOMPARE(Calc::pesolech(5, QStringLiteral(" 3")), 2.25);
        QCOMPARE(Calc::pesolech(QStringLiteral("5"), QStringLiteral("9")), 0.0);  // never weighed
        QCOMPARE(Calc::pesolech(7, QStringLiteral("3")), 0.0);                    // sow not registered
    }
};

// Starts a QCoreApplication only, so the test runs without a display. A test that creates a widget
// does not belong in this program.
QTEST_GUILESS_MAIN(TstCalc)
#include "tst_calc.moc"
