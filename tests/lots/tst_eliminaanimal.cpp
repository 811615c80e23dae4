// Removing an animal from its lot: the sales log, the head counts, the
// animal's own rows, its share of feeding days and expenses, the emptied lot,
// and all of it as one change over three files.
#include <QTest>

#include "calc.h"
#include "failure.h"
#include "fixture.h"
#include "lotinputs.h"

using lotinputs::Slot;

namespace {

// Animals 1 and 2 arrive on the first of these days and animal 3 on the second. The gap lets the
// tests see which feeding days an animal shares in.
const QDate kMar1(2024, 3, 1);
const QDate kMar5(2024, 3, 5);

// A missing or NULL value turns into empty text here, so queries that must tell NULL apart replace
// it with '-' in the SQL itself.
QString lotText(const FixtureFarm& f, int code, const QString& sql)
{
    return f.value(f.lotPath(code), sql).toString();
}

// Gives one entry per day as date:head count:cantidad:cant02:can04, in the order the rows were
// stored. Each nullable field goes through ifnull, because one NULL would make the whole
// concatenation NULL and group_concat would silently drop that day. The third slot is not part of
// the text, so a change there would go unseen.
QString feedingDays(const FixtureFarm& f, int code)
{
    return lotText(f, code,
                   QStringLiteral("SELECT group_concat(Fecha || ':' || ifnull(animales, '-') || ':' || "
                                  "ifnull(cantidad, '-') || ':' || ifnull(cant02, '-') || ':' || ifnull(can04, '-'), "
                                  "' ') FROM (SELECT * FROM Alimxdia1 ORDER BY rowid)"));
}

// Lot 1: three animals, 3 head in the index and on the card, 300 kg.
void threeAnimalLot(FixtureFarm& f)
{
    f.addLot(1, QDate(2024, 2, 1), 3);
    // 300 is the sum of the three entry weights below, 100 + 90 + 110.
    f.exec(f.lotPath(1), QStringLiteral("UPDATE Configuracion SET pesolote = 300"));
    // addAnimal also stores a weighing: the sale test finds numbers 2 and 3 in Pesos, though no
    // line here inserts them there.
    f.addAnimal(1, QStringLiteral("1"), kMar1, 100, 50);
    f.addAnimal(1, QStringLiteral("2"), kMar1, 90, 50);
    f.addAnimal(1, QStringLiteral("3"), kMar5, 110, 50);
    f.exec(f.lotPath(1), QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 105, '2024-03-08')"));
    // The same number with a leading space. A plain text comparison with '1' would miss this row
    // and leave it behind.
    f.exec(f.lotPath(1), QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (' 1', 1, '2024-03-08')"));

    // These days cover the cases of the share rule. A day changes when it lies between arrival and
    // departure, has a head count above 0 and has a filled slot. The slot amount is then
    // multiplied by (head - 1) / head, and the head count drops by one.
    lotinputs::addFeedDay(f, 1, QDate(2024, 2, 28), 3, {Slot(30, 1)});               // before its arrival
    // For animal 1 this is the arrival day itself, and it counts: 30 * 2/3 = 20. The 9 in slot 2
    // has no value beside it and stays 9.
    lotinputs::addFeedDay(f, 1, kMar1, 3, {Slot(30, 1), Slot(9, QVariant())});         // slot 2 lacks a value
    // Slots 1 and 4 are filled with a gap between them, so the work may not stop at the first
    // empty slot: 60 becomes 40 and 12 becomes 8.
    lotinputs::addFeedDay(f, 1, kMar5, 3, {Slot(60, 2), Slot(), Slot(), Slot(12, 1)});
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 7), QVariant(), {Slot(50, 1)});        // no head count
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 8), 0, {Slot(50, 1)});                 // head count 0
    // With no slot to reduce, the head count of this day stays at 3 as well.
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 9), 3, {});                            // no slot filled
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 20), 3, {Slot(30, 1)});               // after the day it leaves

    // Two rows for animal 1, one of them stored with a space, and one for animal 2. After animal 1
    // leaves, just the row of animal 2 may remain.
    lotinputs::addDrug(f, 1, QStringLiteral(" 1"), 1, 5, kMar1);
    lotinputs::addDrug(f, 1, QStringLiteral("1"), 1, 5, kMar5);
    lotinputs::addDrug(f, 1, QStringLiteral("2"), 1, 5, kMar5);
    // Expenses carry no arrival test and shrink by the lot's head count: 90 * 2/3 = 60 and 30 *
    // 2/3 = 20. The expense without a value stays empty.
    lotinputs::addExpense(f, 1, 90);
    lotinputs::addExpense(f, 1, 30);
    lotinputs::addExpense(f, 1, QVariant());
}

// Full text of the three files a removal writes to, taken before and after a call to prove that
// nothing changed.
struct Dumps {
    QString actual, lot, muertes;
    bool operator==(const Dumps&) const = default;
};

// The values fill Dumps by position, so their order must match the declaration actual, lot,
// muertes. All three are strings, and a swap would still compile.
Dumps dumps(const FixtureFarm& f, int code)
{
    return {lotinputs::dump(f.path(QStringLiteral("actual.mdb"))), lotinputs::dump(f.lotPath(code)),
            lotinputs::dump(f.path(QStringLiteral("Muertes.mdb")))};
}

}  // namespace

// Each test builds its own FixtureFarm, and so does each data row, so no removal is seen by
// another test. The answer of EliminaAnimal is checked along with the files: -22 when the lot was
// emptied, 0 otherwise.
class TstEliminaAnimal : public QObject {
    Q_OBJECT
private slots:
    void saleFromALotOfSeveral()
    {
        FixtureFarm f;
        threeAnimalLot(f);
        // Lot and animal come with stray spaces, and the day and two of the numbers as text, to
        // show that the call cleans and converts its arguments. Their order is lot, animal, day,
        // price, sale weight, accumulated cost, invoice.
        const double answer = Calc::EliminaAnimal(QStringLiteral(" 1 "), QStringLiteral("1 "),
                                                  QStringLiteral("15/03/2024"), QStringLiteral("250.5"),
                                                  QStringLiteral("110"), 180.25, QStringLiteral("F-100"));
        QCOMPARE(answer, 0.0);

        const auto log = f.open(QStringLiteral("Muertes.mdb"))
                             ->rows(QStringLiteral("SELECT Numero, fechaventa, precioventa, costoacumulado, factura, "
                                                   "Pesoventa, Pesoinicial FROM vendidos"));
        QCOMPARE(log.size(), 1);
        // The log names an animal as lot, point, number, so animal 1 of lot 1 is "1.1".
        QCOMPARE(log[0].value(0).toString(), QStringLiteral("1.1"));
        QCOMPARE(log[0].value(1).toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(log[0].value(2).toDouble(), 250.5);
        QCOMPARE(log[0].value(3).toDouble(), 180.25);
        QCOMPARE(log[0].value(4).toString(), QStringLiteral("F-100"));
        QCOMPARE(log[0].value(5).toDouble(), 110.0);
        // The entry weight is not an argument; it is read from the animal's own row, which
        // therefore has to be read before it is deleted.
        QCOMPARE(log[0].value(6).toDouble(), 100.0);

        // Both head counts lowered; the card loses the sale weight.
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT NumeroCerdos FROM Lotesb")).toDouble(), 2.0);
        // 3 - 1 = 2 head, and 300 - 110 = 190 kg. What comes off is the sale weight of 110, not
        // the entry weight of 100.
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT Nocerdos || ',' || pesolote FROM Configuracion")),
                 QStringLiteral("2.0,190.0"));
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("2,3"));
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT group_concat(Codigo) FROM Drogas")), QStringLiteral("2"));
        // Weighings stored as " 1" are the same animal's and leave with it.
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT group_concat(Numero, ',') FROM Pesos")),
                 QStringLiteral("2,3"));
        // Each remaining animal keeps its share: 30/3 = 20/2, 60/3 = 40/2.
        QCOMPARE(feedingDays(f, 1), QStringLiteral("2024-02-28:3:30.0:-:- "
                                                   "2024-03-01:2:20.0:9.0:- "
                                                   "2024-03-05:2:40.0:-:8.0 "
                                                   "2024-03-07:-:50.0:-:- "
                                                   "2024-03-08:0:50.0:-:- "
                                                   "2024-03-09:3:-:-:- "
                                                   "2024-03-20:3:30.0:-:-"));
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT group_concat(ifnull(Valor, '-'), ',') FROM OtrosGastos")),
                 QStringLiteral("60,20,-"));
        // Cuantosa gives the lot's head count as text and must already see the lowered number.
        QCOMPARE(Calc::Cuantosa(QStringLiteral("1")), QStringLiteral("2"));
        QVERIFY(QFile::exists(f.lotPath(1)));
    }

    void transferLogsZerosAndKeepsTheLotWeight()
    {
        FixtureFarm f;
        threeAnimalLot(f);
        // The same call with plain integers and a QDate instead of text. A transfer has no price,
        // weight or cost, so zeros go into the log, while the entry weight of 90 is still filled
        // in.
        QCOMPARE(Calc::EliminaAnimal(1, 2, QDate(2024, 3, 15), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("Transferencia")),
                 0.0);
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"),
                         QStringLiteral("SELECT Numero || '|' || fechaventa || '|' || precioventa || '|' || "
                                        "costoacumulado || '|' || factura || '|' || Pesoventa || '|' || Pesoinicial "
                                        "FROM vendidos"))
                     .toString(),
                 QStringLiteral("1.2|2024-03-15|0|0|Transferencia|0.0|90.0"));
        // The sale weight is 0, so 300 - 0 leaves the card's weight unchanged even though an
        // animal left.
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT pesolote FROM Configuracion")), QStringLiteral("300"));
    }

    void theLastAnimalEmptiesTheLot()
    {
        FixtureFarm f;
        // A second lot that must survive: emptying lot 2 may take away its own index row and no
        // other.
        f.addLot(1, kMar1, 3);
        f.addLot(2, kMar1, 1);
        f.addAnimal(2, QStringLiteral("9"), kMar1, 30, 60);
        lotinputs::addFeedDay(f, 2, kMar5, 1, {Slot(10, 2), Slot(4, 1)});
        // -22 tells the caller that the lot has no animals left.
        QCOMPARE(Calc::EliminaAnimal(2, QStringLiteral("9"), QStringLiteral("15/03/2024"), 500, 100, 300,
                                     QStringLiteral("F-7")),
                 -22.0);
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT group_concat(Codigo) FROM Lotesb"))
                     .toString(),
                 QStringLiteral("1"));
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT count(*) FROM Activo")).toInt(), 1);
        QVERIFY(QFile::exists(f.lotPath(2)));  // archiving it is the caller's work
        // The card stays in the lot's file with 0 head, although the index row is gone.
        QCOMPARE(lotText(f, 2, QStringLiteral("SELECT Nocerdos FROM Configuracion")), QStringLiteral("0"));
        // With one head on that day nothing is left to share: 10 and 4 both become 0, and the head
        // count becomes NULL rather than 0.
        QCOMPARE(feedingDays(f, 2), QStringLiteral("2024-03-05:-:0.0:0.0:-"));
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT Numero FROM vendidos")).toString(),
                 QStringLiteral("2.9"));
    }

    // The head count stored is the number of animals left in the lot,
    // whatever the index said; the lot is emptied exactly when none is left.
    void headCountFollowsTheAnimalsLeft_data()
    {
        QTest::addColumn<int>("indexHead");
        QTest::addColumn<int>("animals");
        QTest::addColumn<double>("answer");
        QTest::addColumn<int>("storedHead");  // -1: the index row is gone
        QTest::newRow("counts agree") << 3 << 3 << 0.0 << 2;
        // Subtracting one from the index would give 0 and empty a lot that still holds two
        // animals. Counting the remaining rows gives 2.
        QTest::newRow("index says 1, three in the lot") << 1 << 3 << 0.0 << 2;
        QTest::newRow("index says 0, two in the lot") << 0 << 2 << 0.0 << 1;
        // The opposite case: 5 - 1 = 4 would keep a lot alive that has no animal left.
        QTest::newRow("index says 5, the last one leaves") << 5 << 1 << -22.0 << -1;
        QTest::newRow("index says 1, the last one leaves") << 1 << 1 << -22.0 << -1;
    }

    void headCountFollowsTheAnimalsLeft()
    {
        QFETCH(int, indexHead);
        QFETCH(int, animals);
        QFETCH(double, answer);
        QFETCH(int, storedHead);
        FixtureFarm f;
        f.addLot(1, kMar1, indexHead);
        // Numbers run from 1, so animal "1", the one removed below, exists in each data row.
        for (int i = 1; i <= animals; ++i)
            f.addAnimal(1, QString::number(i), kMar1, 20, 10);
        QCOMPARE(Calc::EliminaAnimal(1, QStringLiteral("1"), QStringLiteral("10/03/2024"), 0, 0, 0,
                                     QStringLiteral("Transferencia")),
                 answer);
        const QVariant head =
            f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT NumeroCerdos FROM Lotesb WHERE Codigo = 1"));
        // An invalid QVariant means the query found no row, which is different from a row with 0
        // head.
        if (storedHead < 0) {
            QVERIFY(!head.isValid());
        } else {
            QCOMPARE(head.toDouble(), double(storedHead));
        }
        // When the index row is gone, the -1 becomes the 0 that the card must show.
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT Nocerdos FROM Configuracion")).toDouble(),
                 double(std::max(storedHead, 0)));
    }

    void severalRowsOfOneNumberAllLeave()
    {
        FixtureFarm f;
        f.addLot(1, kMar1, 3);
        // A lot file from before numbers were unique still holds a repeat.
        f.exec(f.lotPath(1), QStringLiteral("DROP INDEX AnimalesNumero"));
        f.addAnimal(1, QStringLiteral("4"), kMar1, 20, 10);
        f.addAnimal(1, QStringLiteral("5"), kMar1, 20, 10);
        // The repeat has a leading space, a later arrival and another weight, so the checks below
        // can tell which of the two rows was used.
        f.addAnimal(1, QStringLiteral(" 4"), kMar5, 33, 10);
        // This day lies before the arrival of the last row, 05/03, and keeps 3 head and 30. The
        // next one falls after it and becomes 2 head and 20: the number takes one share, although
        // two rows leave.
        lotinputs::addFeedDay(f, 1, QDate(2024, 3, 2), 3, {Slot(30, 1)});
        lotinputs::addFeedDay(f, 1, QDate(2024, 3, 6), 3, {Slot(30, 1)});
        QCOMPARE(Calc::EliminaAnimal(1, 4, QStringLiteral("10/03/2024"), 0, 0, 0, QStringLiteral("Transferencia")),
                 0.0);
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("5"));
        // The last row gives the entry weight and the arrival (05/03).
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT Pesoinicial FROM vendidos")).toDouble(),
                 33.0);
        QCOMPARE(feedingDays(f, 1), QStringLiteral("2024-03-02:3:30.0:-:- 2024-03-06:2:20.0:-:-"));
        // Three rows less the two of number 4 leave 1. Subtracting one from the old count would
        // give 2.
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT NumeroCerdos FROM Lotesb")).toDouble(), 1.0);
    }

    // Nothing to remove: every file stays as it was and the answer is 0.
    void nothingToRemoveChangesNothing_data()
    {
        QTest::addColumn<QVariant>("lote");
        QTest::addColumn<QVariant>("animal");
        QTest::newRow("animal not in the lot") << QVariant(1) << QVariant(QStringLiteral("7"));
        QTest::newRow("lot not in the index") << QVariant(4) << QVariant(QStringLiteral("1"));
        QTest::newRow("inactive lot") << QVariant(2) << QVariant(QStringLiteral("1"));
    }

    void nothingToRemoveChangesNothing()
    {
        QFETCH(QVariant, lote);
        QFETCH(QVariant, animal);
        FixtureFarm f;
        threeAnimalLot(f);
        // The inactive lot does hold an animal "1", so its state is what stops the removal, not a
        // missing number.
        f.addLot(2, kMar1, 1, false);
        f.addAnimal(2, QStringLiteral("1"), kMar1, 20, 10);
        const Dumps before1 = dumps(f, 1);
        const Dumps before2 = dumps(f, 2);
        QCOMPARE(Calc::EliminaAnimal(lote, animal, QStringLiteral("15/03/2024"), 1, 1, 1, QStringLiteral("F-1")), 0.0);
        QVERIFY(dumps(f, 1) == before1);
        QVERIFY(dumps(f, 2) == before2);
    }

    // A failure at any step leaves the lot's file, "actual.mdb" and
    // "Muertes.mdb" as they were.
    void aFailureLeavesAllThreeFiles_data()
    {
        QTest::addColumn<QString>("file");  // "lot" or a file of the data directory
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("fecha");
        // The trigger aborts one step of the removal. Whatever was written earlier, in this file
        // or the other two, has to be rolled back.
        QTest::newRow("weighings refuse the delete")
            << "lot" << "CREATE TRIGGER t BEFORE DELETE ON Pesos BEGIN SELECT RAISE(ABORT, 'no'); END"
            << "15/03/2024";
        QTest::newRow("index refuses the new head count")
            << "actual.mdb" << "CREATE TRIGGER t BEFORE UPDATE ON Lotesb BEGIN SELECT RAISE(ABORT, 'no'); END"
            << "15/03/2024";
        QTest::newRow("no expense table") << "lot" << "ALTER TABLE OtrosGastos RENAME TO Otros" << "15/03/2024";
        QTest::newRow("sales log lacks a field")
            << "Muertes.mdb" << "ALTER TABLE vendidos DROP COLUMN Pesoinicial" << "15/03/2024";
        QTest::newRow("no sales log") << "Muertes.mdb" << "DROP TABLE vendidos" << "15/03/2024";
        // Here the argument is at fault: the day is written in words and cannot be read as a date,
        // so the call must fail rather than log some other day.
        QTest::newRow("a day that is no date") << "lot" << "" << "15 de marzo";
    }

    void aFailureLeavesAllThreeFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, sabotage);
        QFETCH(QString, fecha);
        FixtureFarm f;
        threeAnimalLot(f);
        // The tampering comes before the first dump; otherwise the new trigger or the missing
        // table would itself show up as a difference.
        if (!sabotage.isEmpty())
            f.exec(file == QStringLiteral("lot") ? f.lotPath(1) : file, sabotage);
        const Dumps before = dumps(f, 1);
        QVERIFY_THROWS_EXCEPTION(Failure, Calc::EliminaAnimal(1, QStringLiteral("1"), fecha, 250, 110, 180,
                                                              QStringLiteral("F-100")));
        const Dumps after = dumps(f, 1);
        // The files are compared one at a time, so a failing test shows which of them changed.
        QCOMPARE(after.actual, before.actual);
        QCOMPARE(after.lot, before.lot);
        QCOMPARE(after.muertes, before.muertes);
        // The files are free again: nothing holds them after the failure.
        QVERIFY(!db::isHeld(f.lotPath(1)));
        QVERIFY(!db::isHeld(f.path(QStringLiteral("Muertes.mdb"))));
    }

    void aLotEmptiedByLaterRemovals()
    {
        FixtureFarm f;
        threeAnimalLot(f);
        const QString day = QStringLiteral("15/03/2024");
        QCOMPARE(Calc::EliminaAnimal(1, 1, day, 0, 0, 0, QStringLiteral("Transferencia")), 0.0);
        // Two removals in a row on the same lot: the second works on the counts and amounts the
        // first left behind. On 05/03 that gives 60, 40, 20 for slot 1 and 12, 8, 4 for slot 4.
        QCOMPARE(Calc::EliminaAnimal(1, 3, day, 0, 0, 0, QStringLiteral("Transferencia")), 0.0);
        // 3 arrived on 05/03: it takes its share out of that day on, not out of 01/03.
        QCOMPARE(feedingDays(f, 1), QStringLiteral("2024-02-28:3:30.0:-:- "
                                                   "2024-03-01:2:20.0:9.0:- "
                                                   "2024-03-05:1:20.0:-:4.0 "
                                                   "2024-03-07:-:50.0:-:- "
                                                   "2024-03-08:0:50.0:-:- "
                                                   "2024-03-09:3:-:-:- "
                                                   "2024-03-20:3:30.0:-:-"));
        // Just the removal that takes the last animal answers -22; the two before it answered 0.
        QCOMPARE(Calc::EliminaAnimal(1, 2, day, 0, 0, 0, QStringLiteral("Transferencia")), -22.0);
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT count(*) FROM Lotesb")).toInt(), 0);
        // Emptying the lot leaves the log alone: all three departures are still there.
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT count(*) FROM vendidos")).toInt(), 3);
        // The day of 05/03 lost its last animal: nothing left of it, head count empty.
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT ifnull(animales, '-') || ':' || cantidad FROM Alimxdia1 "
                                              "WHERE Fecha = '2024-03-05'")),
                 QStringLiteral("-:0.0"));
    }
};

// Runs with a QCoreApplication, since nothing in these tests opens a window.
QTEST_GUILESS_MAIN(TstEliminaAnimal)
#include "tst_eliminaanimal.moc"
