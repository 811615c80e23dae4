// The death of a lot animal: its cost at death item by item, the checks of
// the registration, what the registration writes and refuses, and the printed
// log of dead animals.
#include <QTest>

#include "calc.h"
#include "failure.h"
#include "fixture.h"
#include "lotinputs.h"
#include "muerte.h"

using lotinputs::Slot;

namespace {

// 2024 is a leap year: from 1 February to 1 March are 29 days, and 9 more to 10 March make the 38
// days of the cost.
const QDate kStart(2024, 2, 1);
const QDate kMar1(2024, 3, 1);
const QDate kDeath(2024, 3, 10);

// Lot 1 (start 01/02/2024, 4 head) with animals 7, 8, 9 and 10; lot 2 with
// 6 head; lot 3 inactive (its head count is no part of the labour share).
//
// Death of 7 on 10/03/2024 (arrived 01/03, price 100):
//   days     01/02 -> 10/03 = 38
//   feed     01/03  4 head, 40 x 1.5 / 4                      = 15
//            05/03  5 head, slot 4: 10 x 3 / 5 = 6; slot 2 with no
//                   quantity, slot 3 with no unit value add nothing   6
//            11/03  head count 0: nothing
//            20/03  after the death, 4 head, 40 x 1 / 4       = 10
//            28/02  before the arrival: nothing                  F = 31
//   drugs    "07" 2 x 3.5 = 7 and "7" 1 x 10 = 10 (by value)     G = 17
//   labour   900/30 + 600/20 + 100/3 a day (one with 0 days adds
//            nothing) = 93.333..., over 4 + 6 head, x 38 days    L = 354.666...
//   expenses (100 + 200 + 300) / 4                             O = 150
//   total    100 + 31 + 17 + 354.666... + 150 = 652.666...
//   weight   weighed 20 on 01/03, 25 and then 26 on 08/03: 25
void deathFarm(FixtureFarm& f)
{
    // The third argument is the head count. Lots 1 and 2 give the 10 head that share the labour;
    // counting the inactive lot's 100 would make it 110.
    f.addLot(1, kStart, 4);
    f.addLot(2, kStart, 6);
    f.addLot(3, kStart, 100, false);
    // Animal 7 arrives a month after the lot began, weighing 20 and priced at 100. Days are
    // counted from the lot's start, while feed is counted from the arrival.
    f.addAnimal(1, QStringLiteral("7"), kMar1, 20, 100);
    f.addAnimal(1, QStringLiteral("8"), kMar1, 18, 80);
    f.addAnimal(1, QStringLiteral("9"), kMar1, 19, 90);
    f.addAnimal(1, QStringLiteral("10"), kMar1, 21, 95);
    // Animal 7 has two weighings on the same day. The expected weight at death is 25, the one
    // stored first, so the order of this list matters.
    for (const auto& [peso, numero] : QList<QPair<int, const char*>>{{25, "7"}, {26, "7"}, {30, "8"}})
        f.exec(f.lotPath(1), QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?, ?, '2024-03-08')"),
               {QString::fromLatin1(numero), peso});

    lotinputs::addEmployee(f, 900, 30);
    lotinputs::addEmployee(f, 600, 20);
    lotinputs::addEmployee(f, 100, 3);
    // An employee with 0 days would mean a division by zero, so this one must be left out of the
    // daily rate.
    lotinputs::addEmployee(f, 500, 0);

    // Counted by mistake, this day would add 40 x 2 / 4 = 20 to the feed.
    lotinputs::addFeedDay(f, 1, QDate(2024, 2, 28), 4, {Slot(40, 2)});
    lotinputs::addFeedDay(f, 1, kMar1, 4, {Slot(40, 1.5)});
    // Each slot pairs a quantity with a unit value, and either may be null. Only the fourth is
    // complete, so the first three show that a half-filled slot costs nothing.
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 5), 5, {Slot(), Slot(QVariant(), 9), Slot(7, QVariant()), Slot(10, 3)});
    // The head count is the divisor of the day's feed, so a day with 0 head has to be skipped
    // before dividing.
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 11), 0, {Slot(100, 1)});
    // The feed has a lower date limit, the arrival, but none at the death: this later day still
    // adds its 10.
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 20), 4, {Slot(40, 1)});

    lotinputs::addDrug(f, 1, QStringLiteral("07"), 2, 3.5, QDate(2024, 3, 2));
    lotinputs::addDrug(f, 1, QStringLiteral("7"), 1, 10, QDate(2024, 3, 3));
    // A drug of another animal. If it leaked into the cost of 7, the drugs would come to 67
    // instead of 17.
    lotinputs::addDrug(f, 1, QStringLiteral("8"), 1, 50, QDate(2024, 3, 6));

    for (int v : {100, 200, 300})
        lotinputs::addExpense(f, 1, v);
}

// The lot as a caller hands it over. The values are fixed, so the head count here stays 4 even
// after a death has lowered the stored one to 3.
lots::Lot lotOne(const FixtureFarm& f) { return {QStringLiteral("1"), f.lotPath(1), QStringLiteral("2024-02-01"), 4, true}; }

QString lotDump(const FixtureFarm& f, int code) { return lotinputs::dump(f.lotPath(code)); }

// The farm index, the log of the dead and the file of lot 1 are the three files a registration
// writes to. Equal dumps before and after therefore show that none of them was touched.
QString everything(const FixtureFarm& f)
{
    return lotinputs::dump(f.path(QStringLiteral("actual.mdb"))) + lotinputs::dump(f.path(QStringLiteral("Muertes.mdb")))
           + lotDump(f, 1);
}

}  // namespace

class TstMuerte : public QObject {
    Q_OBJECT
private slots:
    void costAtDeath()
    {
        FixtureFarm f;
        deathFarm(f);
        const muertes::CostoMuerte c = muertes::costoMuerte(f.dataDir(), lotOne(f), QStringLiteral("7"), kDeath);
        QVERIFY(c.found);
        QCOMPARE(c.days, 38.0);
        QCOMPARE(c.weight, 25.0);
        QCOMPARE(c.initialWeight.toDouble(), 20.0);
        QCOMPARE(c.price, 100.0);
        QCOMPARE(c.feed, 31.0);
        QCOMPARE(c.drugs, 17.0);
        // The labour has no exact decimal form, so it is computed again here: 93.333... a day x 38
        // days / 10 head = 354.666...
        QVERIFY(qFuzzyCompare(c.labour, 38.0 * (30 + 30 + 100.0 / 3) / 10));
        QCOMPARE(c.expenses, 150.0);
        QVERIFY(qFuzzyCompare(c.total(), 652.0 + 2.0 / 3));
        // Only the price and the animal's own drugs are charged back, 100 + 17. Its shares of
        // feed, labour and expenses are in the total but not in this figure.
        QCOMPARE(c.chargeBack(), 117.0);
        // The total keeps its full precision and is rounded to cents only as text.
        QCOMPARE(muertes::costoTexto(c.total()), QStringLiteral("$652.67"));
    }

    void costEdgeCases()
    {
        FixtureFarm f;
        deathFarm(f);
        // An inactive animal is not found, but the days are still counted.
        f.exec(f.lotPath(1), QStringLiteral("UPDATE Animales SET Activo = 0 WHERE Numero = '9'"));
        const auto inactive = muertes::costoMuerte(f.dataDir(), lotOne(f), QStringLiteral("9"), kDeath);
        QVERIFY(!inactive.found);
        // The 38 days come from the lot's start and the death date, so they do not depend on
        // finding the animal.
        QCOMPARE(inactive.days, 38.0);

        // Never weighed: weight 0. A death before the start: negative days
        // and labour.
        f.exec(f.lotPath(1), QStringLiteral("DELETE FROM Pesos WHERE Numero = '10'"));
        // The blanks around " 10 " do not keep the animal from being found. From 1 February back
        // to 30 January gives -2 days, and the labour takes the same sign.
        const auto early = muertes::costoMuerte(f.dataDir(), lotOne(f), QStringLiteral(" 10 "), QDate(2024, 1, 30));
        QVERIFY(early.found);
        QCOMPARE(early.weight, 0.0);
        QCOMPARE(early.days, -2.0);
        QVERIFY(early.labour < 0);

        // A lot with no feeding, drugs, expenses or employees: price only.
        FixtureFarm bare;
        // The new farm has none of the rows of deathFarm. Even with 38 days the labour is 0 here,
        // since no employee gives a daily rate.
        bare.addLot(5, kStart, 1);
        bare.addAnimal(5, QStringLiteral("1"), kMar1, 20, 75);
        const auto plain = muertes::costoMuerte(bare.dataDir(), {QStringLiteral("5"), bare.lotPath(5),
                                                                 QStringLiteral("2024-02-01"), 1, true},
                                                QStringLiteral("1"), kDeath);
        QCOMPARE(plain.total(), 75.0);
        // A negative cost is written in parentheses and in whole units, with the half rounded away
        // from zero: -12.5 gives ($13).
        QCOMPARE(muertes::costoTexto(-12.5), QStringLiteral("($13)"));
    }

    void registrationChecks_data()
    {
        // The focus column names the control that should get the cursor, and the replacement is
        // the text to put in it. All three results are empty when the registration may go on.
        QTest::addColumn<bool>("lot");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("replacement");
        // The date is bad in this row and the next as well, which fixes the order of the checks:
        // lot first, then animal, then date.
        QTest::newRow("no lot") << false << "" << "xx" << "Por favor escoja el lote primero" << "Combo1" << "";
        QTest::newRow("no animal") << true << "" << "xx" << "Por favor escoja el animal primero" << "Combo2" << "";
        QTest::newRow("not a date") << true << "7" << "31/02/2024" << "Fecha Invalida" << "Text1" << "";
        QTest::newRow("empty date") << true << "7" << "" << "Fecha Invalida" << "Text1" << "";
        // Only this refusal offers a replacement, the lot's start, written day first although it
        // is handed in as 2024-02-01.
        QTest::newRow("before the start") << true << "7" << "31/01/2024"
                                          << "La fecha de muerte es anterior a la de iniciación" << "Text1"
                                          << "01/02/2024";
        // The limit is inclusive: an animal may die on the very day the lot began.
        QTest::newRow("the start day") << true << "7" << "01/02/2024" << "" << "" << "";
        QTest::newRow("after today") << true << "7" << "01/01/2025" << "" << "" << "";
    }
    void registrationChecks()
    {
        QFETCH(bool, lot);
        QFETCH(QString, numero);
        QFETCH(QString, fecha);
        // The lot is passed only as a flag telling whether one is chosen. The check needs no farm,
        // as the start date comes in as text.
        const muertes::Check c = muertes::checkRegistro(lot, numero, fecha, QStringLiteral("2024-02-01"));
        QTEST(c.message, "message");
        QTEST(c.focus, "focus");
        QTEST(c.replacement, "replacement");
    }

    void registrationWritesTheDeath()
    {
        FixtureFarm f;
        deathFarm(f);
        // The ifnull keeps feeding days without a quantity in the comparison. In SQL a null joined
        // with || gives null, and group_concat drops nulls, so a change in the head count of such
        // a day would go unseen.
        const QString feedBefore = f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(animales || ':' || "
                                                                       "ifnull(cantidad, '-'), ' ') FROM Alimxdia1"))
                                       .toString();
        const muertes::Registro r = muertes::registraMuerte(
            f.dataDir(), {lotOne(f), QStringLiteral("7"), kDeath, QStringLiteral("Neumonia")});
        // An empty refusal means that the death was registered. The text is printed when the test
        // fails, to show which check stopped it.
        QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));

        auto muertes = f.open(QStringLiteral("Muertes.mdb"));
        const auto row = muertes->firstRow(QStringLiteral("SELECT numero, Fechamuerte, Pesoinicial, Pesomuerte, "
                                                          "costoacumulado, motivo, fechainicio FROM Animales"));
        QVERIFY(row);
        // In the log the animal is known by lot and number joined with a point, so animal 7 of lot
        // 1 is "1.7".
        QCOMPARE(row->value(0).toString(), QStringLiteral("1.7"));
        QCOMPARE(row->value(1).toString(), QStringLiteral("2024-03-10"));
        QCOMPARE(row->value(2).toDouble(), 20.0);
        QCOMPARE(row->value(3).toDouble(), 25.0);
        QCOMPARE(row->value(4).toDouble(), 652.67);  // rounded to cents as computed
        // A blank is added after the reason, so a death without a reason is stored as a single
        // blank and not as an empty text.
        QCOMPARE(row->value(5).toString(), QStringLiteral("Neumonia "));
        // The date logged is the start of the lot, 1 February, and not the arrival of the animal
        // on 1 March.
        QCOMPARE(row->value(6).toString(), QStringLiteral("2024-02-01"));

        // Counts lowered by one in the index and on the card; the lot stays active.
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT printf('%g/%g', NumeroCerdos, Activo) "
                                                                      "FROM Lotesb WHERE Codigo = 1"))
                     .toString(),
                 QStringLiteral("3/1"));
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT Nocerdos FROM Configuracion")).toDouble(), 3.0);

        // The animal, its weighings and its drugs go ("07" too, which is
        // animal 7's, as its cost counts it); the others' stay.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(Numero, ',') FROM Animales")).toString(),
                 QStringLiteral("8,9,10"));
        // The numbers are sorted by their first rowid because they are text: sorted as such, 10
        // would come before 8 and 9.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(n) FROM (SELECT Numero AS n, min(rowid) AS r "
                                                      "FROM Pesos GROUP BY Numero ORDER BY r)")).toString(),
                 QStringLiteral("8,9,10"));
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(Codigo, ',') FROM Drogas")).toString(),
                 QStringLiteral("8"));

        // The price and the own drugs are charged back to the lot.
        auto lot = f.open(f.lotPath(1));
        // The charge is the newest row, so the highest rowid finds it after the three expenses
        // already there.
        const auto charge = lot->firstRow(QStringLiteral("SELECT Descripcion, Cantidad, Valor, Fecha FROM OtrosGastos "
                                                         "ORDER BY rowid DESC LIMIT 1"));
        QCOMPARE(charge->value(0).toString(), QStringLiteral("Muerte animal No. 1.7"));
        QCOMPARE(charge->value(1).toDouble(), 1.0);
        // The 117 is the charge-back of the cost, not the 652.67 that went to the log.
        QCOMPARE(charge->value(2).toDouble(), 117.0);
        QCOMPARE(charge->value(3).toString(), QStringLiteral("2024-03-10"));

        // The feeding days keep their head counts.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(animales || ':' || ifnull(cantidad, '-'), "
                                                      "' ') FROM Alimxdia1"))
                     .toString(),
                 feedBefore);
    }

    // Numbers of sixteen digits or more that differ in their last digit are
    // two animals: the drug rows of one ("0..." too, by value) count in its
    // cost alone, once, and stay when the other dies.
    void longNumbersAreTwoAnimals_data()
    {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("other");
        // Both numbers fit a double exactly, but written with fifteen significant digits they
        // become the same text, 1.23456789012346e+15.
        QTest::newRow("sixteen digits") << "1234567890123457" << "1234567890123456";
        // These lie above 2^53, about 9.007e15, where a double holds only even whole numbers: both
        // would become 12345678901234568.
        QTest::newRow("seventeen digits") << "12345678901234567" << "12345678901234568";
        // These exceed the largest signed 64-bit integer, about 9.22e18, so comparing them as
        // SQLite integers would not work either.
        QTest::newRow("twenty digits") << "12345678901234567891" << "12345678901234567890";
    }
    void longNumbersAreTwoAnimals()
    {
        QFETCH(QString, mine);
        QFETCH(QString, other);
        FixtureFarm f;
        f.addLot(1, kStart, 2);
        f.addAnimal(1, mine, kMar1, 20, 100);
        f.addAnimal(1, other, kMar1, 20, 100);
        // The leading zero makes the text differ while the value stays the same. Both rows belong
        // to the animal: 2 x 3.5 + 1 x 10 = 17.
        lotinputs::addDrug(f, 1, QStringLiteral("0") + mine, 2, 3.5, QDate(2024, 3, 2));
        lotinputs::addDrug(f, 1, mine, 1, 10, QDate(2024, 3, 3));

        QCOMPARE(muertes::costoMuerte(f.dataDir(), lotOne(f), mine, kDeath).drugs, 17.0);
        QCOMPARE(muertes::costoMuerte(f.dataDir(), lotOne(f), other, kDeath).drugs, 0.0);
        // The per-animal costs of Calc must follow the same rule for numbers as costoMuerte, so
        // both are tried on the same farm.
        const QList<Calc::AnimalCost> costs = Calc::CostoAnimales(1, QStringLiteral("10/03/2024"));
        QCOMPARE(costs.size(), 2);
        QCOMPARE(costs[0].numero, mine);
        // Both animals have the same arrival, weight and price, so their shares cancel out and the
        // difference is the drugs alone.
        QCOMPARE(costs[0].costo - costs[1].costo, 17.0);

        const muertes::Registro r = muertes::registraMuerte(f.dataDir(), {lotOne(f), other, kDeath, {}});
        QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
        // Both drug rows remain, the one with the leading zero too, though the animal that died
        // differs from their owner only in its last digit.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(Codigo, ',') FROM Drogas")).toString(),
                 QStringLiteral("0%1,%1").arg(mine));
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT group_concat(Numero, ',') FROM Animales")).toString(),
                 mine);
        // The price alone is charged back for the dead animal.
        QCOMPARE(f.value(f.lotPath(1), QStringLiteral("SELECT Valor FROM OtrosGastos ORDER BY rowid DESC LIMIT 1"))
                     .toDouble(),
                 100.0);
        // Asked again after the other's death, the cost still finds the same 17 of drugs.
        QCOMPARE(muertes::costoMuerte(f.dataDir(), lotOne(f), mine, kDeath).drugs, 17.0);
    }

    void lastAnimalLeavesTheLotActive()
    {
        FixtureFarm f;
        f.addLot(4, kStart, 1);
        f.addAnimal(4, QStringLiteral("1"), kMar1, 20, 60);
        const lots::Lot lot{QStringLiteral("4"), f.lotPath(4), QStringLiteral("2024-02-01"), 1, true};
        QCOMPARE(muertes::lotesConAnimales(f.dataDir()).size(), 1);
        QVERIFY(muertes::registraMuerte(f.dataDir(), {lot, QStringLiteral("1"), kDeath, {}}).refusal.isEmpty());
        // The head count falls to 0 but the lot stays active. Closing an empty lot is no part of
        // registering a death.
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT printf('%g/%g', NumeroCerdos, Activo) "
                                                                      "FROM Lotesb"))
                     .toString(),
                 QStringLiteral("0/1"));
        QVERIFY(files::exists(f.lotPath(4)));
        // The lots offered for a death need animals as well as the active flag, so this lot drops
        // out of the list while its file stays.
        QVERIFY(muertes::lotesConAnimales(f.dataDir()).isEmpty());
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT motivo FROM Animales")).toString(),
                 QStringLiteral(" "));
    }

    void refusalsWriteNothing_data()
    {
        // Table and code describe the breeding record placed in the farm index before the attempt,
        // and numero is the animal of lot 1 whose death is tried.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("day");
        // The code is stored with blanks around it and must still match "1.7", so a stray blank
        // cannot hide a sow from the check.
        QTest::newRow("sow") << "Cerdas" << " 1.7 " << "7"
                             << "Lo siento, este animal esta registrado como cerda de cría, borre primero el "
                                "registro de cría"
                             << kDeath;
        QTest::newRow("boar") << "Verracos" << "1.7" << "7"
                              << "Lo siento, este animal esta registrado como reproductor, borre primero el "
                                 "registro de reproductor"
                              << kDeath;
        // The code 2.9 belongs to lot 2 and causes no refusal. What stops this row is that animal
        // 9 is made inactive in the test.
        QTest::newRow("inactive animal") << "Cerdas" << "2.9" << "9" << "El animal no se encontro." << kDeath;
        // The day as the window's checks refuse it, whatever put it in the box.
        QTest::newRow("no day") << "Cerdas" << "2.7" << "7" << "Fecha Invalida" << QDate();
        // The breeding code 2.7 is of another lot, so the date alone is the cause. It is one day
        // before the first day allowed.
        QTest::newRow("the day before the lot began")
            << "Cerdas" << "2.7" << "7" << "La fecha de muerte es anterior a la de iniciación" << QDate(2024, 1, 31);
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, numero);
        QFETCH(QDate, day);
        FixtureFarm f;
        deathFarm(f);
        f.exec(f.lotPath(1), QStringLiteral("UPDATE Animales SET Activo = 0 WHERE Numero = '9'"));
        // A table name cannot be bound as a parameter, so it is put into the text, while the code
        // is bound as a value and keeps its blanks.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO %1 (Numero, Lote) VALUES (?, '1')").arg(table),
               {code});
        // The dump is taken after all the preparation, so any difference found later comes from
        // the attempted registration.
        const QString before = everything(f);
        const muertes::Registro r = muertes::registraMuerte(f.dataDir(), {lotOne(f), numero, day, {}});
        QTEST(r.refusal, "message");
        QCOMPARE(everything(f), before);
    }

    void anotherLotsBreedingCodeDoesNotRefuse()
    {
        FixtureFarm f;
        deathFarm(f);
        // The code must match in lot and number together: animal 7 of lot 2 is a sow, but 1.7 may
        // still be registered as dead.
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Lote) VALUES ('2.7', '2')"));
        QVERIFY(muertes::registraMuerte(f.dataDir(), {lotOne(f), QStringLiteral("7"), kDeath, {}}).refusal.isEmpty());
    }

    void failureLeavesEveryFileAsItWas()
    {
        FixtureFarm f;
        deathFarm(f);
        // The last write, the charge-back, fails.
        f.exec(f.lotPath(1), QStringLiteral("CREATE TRIGGER no_charge BEFORE INSERT ON OtrosGastos "
                                            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        // By the time the trigger stops the charge-back, the other writes have been made. The
        // equal dumps at the end show that they are undone in all three files, not only in the one
        // that failed.
        const QString before = everything(f);
        // A failed write is thrown as Failure, unlike a refusal, which comes back as text in the
        // result.
        QVERIFY_THROWS_EXCEPTION(Failure, muertes::registraMuerte(f.dataDir(), {lotOne(f), QStringLiteral("7"),
                                                                                kDeath, {}}));
        QCOMPARE(everything(f), before);
    }

    void report()
    {
        FixtureFarm f;
        // An ordinary row, with a weight whose decimals do not fit its cell.
        f.exec(QStringLiteral("Muertes.mdb"),
               QStringLiteral("INSERT INTO Animales (numero, fechainicio, Fechamuerte, Pesoinicial, Pesomuerte, "
                              "costoacumulado, motivo) VALUES (?,?,?,?,?,?,?)"),
               {"1.7", "2024-02-01", "2024-03-10", 20, 100.333333333333, 652.67, "Neumonia "});
        // Identity, cost and reason are all wider than their cells here, to show which are cut and
        // which are printed whole.
        f.exec(QStringLiteral("Muertes.mdb"),
               QStringLiteral("INSERT INTO Animales (numero, fechainicio, Fechamuerte, Pesoinicial, Pesomuerte, "
                              "costoacumulado, motivo) VALUES (?,?,?,?,?,?,?)"),
               {"12.345678901", "2024-01-05", "2024-03-14", 1234.5, 0, 1234567890123.5,
                "Una causa larga de mas de dieciocho"});
        // Start, weights, cost and reason are null in this row, and it must still print and be
        // counted.
        f.exec(QStringLiteral("Muertes.mdb"),
               QStringLiteral("INSERT INTO Animales (numero, Fechamuerte, costoacumulado, motivo) VALUES (?,?,?,?)"),
               {"3.1", "2024-03-15", QVariant(), QVariant()});

        const QList<muertes::Fila> rows = muertes::filas(f.dataDir());
        QCOMPARE(rows.size(), 3);
        const muertes::Totales t = muertes::totales(rows);
        QCOMPARE(t.count, 3);  // the row without a cost counts and adds 0
        // The sum is 652.67 + 1,234,567,890,123.50, and the cents must survive next to the large
        // amount.
        QCOMPARE(t.cost, 1234567890776.17);
        QCOMPARE(muertes::totalTexto(652.67), QStringLiteral("$652.67"));
        QCOMPARE(muertes::costoCelda(rows[0].costo), QStringLiteral("$652.67"));

        const QString text = muertes::reporte(QStringLiteral("EMPRESA\r\n"), QDate(2024, 3, 15), rows);
        const QString rule(76, u'_');
        // The row cells are fixed in width: 10 for the identity, 11 for each date, 6 for each
        // weight, 16 for the cost, then a blank and 18 for the reason. The null row keeps these
        // widths as blanks, which gives its 18 and 47. The weight 1234.5 has no room for a decimal
        // and prints as 1235.
        const QStringList expected{
            "EMPRESA",
            rule,
            "",
            "                              ANIMALES MUERTOS",
            "                                  15/03/2024",
            rule,
            "",
            "LOTE.ANIM    FECHA      FECHA   PESO   PESO       COSTO     POSIBLE CAUSA",
            "            LLEGADA     MUERTE  INICI  FINAL       ",
            rule,
            // A weight keeps the decimals its cell holds less the blank that
            // keeps it apart from the figure before it: 20 and 100.33 never
            // read as 20100.33.
            "1.7       01/02/2024 10/03/2024    20 100.3         $652.67 Neumonia          ",
            // A long identity and reason keep their first characters; a
            // figure wider than its cell prints whole, a blank before it.
            "12.345678 05/01/2024 14/03/2024  1235     0 $1,234,567,890,123.50 Una causa larga de",
            "3.1" + QString(18, u' ') + "15/03/2024" + QString(47, u' '),
            rule,
            "",
            "Total animales: 3",
            "Total costo   :$1,234,567,890,776.17",
            rule,
            ""};
        // Lines end in CR LF, the last one too, which is why the expected list closes with an
        // empty entry.
        QCOMPARE(text.split(QStringLiteral("\r\n")), expected);
    }

    void costsAsMoneyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain") << "652.67" << 652.67;
        QTest::newRow("money") << "$1,234.50" << 1234.5;
        // This is the form costoTexto gives to a negative cost, so such a text reads back as
        // negative. Cents dropped in writing do not return: -12.5 comes back as -13.
        QTest::newRow("parentheses") << "($13)" << -13.0;
        QTest::newRow("minus") << "-$2.5" << -2.5;
    }
    void costsAsMoneyText()
    {
        QFETCH(QString, text);
        QTEST(muertes::costoDe(text), "amount");
    }
};

QTEST_MAIN(TstMuerte)
#include "tst_muerte.moc"
