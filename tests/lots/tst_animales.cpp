// A lot's animals as data: the unique animal number, the figures that follow
// from the animals, the breeding refusal, and a numbered batch written whole.
#include <QTest>

#include <QSqlRecord>

#include "animales.h"
#include "datadir.h"
#include "fixture.h"
#include "numbers.h"

// Lets addColumn and QFETCH carry the struct inside a QVariant. The macro has to stand at global
// scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(animales::BatchInput)

namespace {
const QDate kStart(2024, 3, 1);

// The braces fill Batch by position, so the order count, weight, cost, arrival, start, step must
// match the order of its fields. Three of these are plain doubles, and a swap among them would
// still compile.
animales::Batch batch(int count, double weight, double cost, const QDate& arrival, double start, double step)
{
    return animales::Batch{count, weight, cost, arrival, start, step};
}
}  // namespace

class TstAnimales : public QObject {
    Q_OBJECT

    QString card(FixtureFarm& f, int code, const QString& field)
    {
        // A column name cannot be bound as a parameter, so it is pasted into the SQL text; callers
        // pass literals. The same holds for index() and for the table name in numbers().
        return f.value(f.lotPath(code), QStringLiteral("SELECT %1 FROM Configuracion").arg(field)).toString();
    }
    QVariant index(FixtureFarm& f, int code, const QString& field)
    {
        return f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT %1 FROM Lotesb WHERE Codigo = ?").arg(field),
                       {code});
    }
    // Sorting by rowid gives the order in which these tests insert the rows, so the numbering
    // order of a batch can be checked as well as its content.
    QStringList numbers(FixtureFarm& f, int code, const QString& table = QStringLiteral("Animales"))
    {
        auto c = f.open(f.lotPath(code));
        QStringList out;
        for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT Numero FROM %1 ORDER BY rowid").arg(table)))
            out << r.value(0).toString();
        return out;
    }

private slots:
    void animalNumbersAreUniqueWithinALotBlanksAside()
    {
        FixtureFarm f;
        f.addLot(1, kStart);
        f.addLot(2, kStart);
        f.addAnimal(1, QStringLiteral("5"), kStart, 20, 100);
        f.addAnimal(2, QStringLiteral("5"), kStart, 20, 100);  // another lot may use it
        // ' 5 ' and '5' differ as text and are equal once trimmed, so a plain unique column would
        // let this in; the index has to be on the trimmed number.
        QVERIFY_THROWS_EXCEPTION(Failure, f.exec(f.lotPath(1), QStringLiteral("INSERT INTO Animales (Numero) VALUES (' 5 ')")));
        QCOMPARE(numbers(f, 1), QStringList{QStringLiteral("5")});
    }

    void aLotFileThatAlreadyHoldsARepeatedNumberStillOpens()
    {
        FixtureFarm f;
        const QString file = f.addLot(3, kStart);
        // The index must go first, or the next insert would fail on '7' and '7 ' before the
        // situation under test exists.
        f.exec(file, QStringLiteral("DROP INDEX AnimalesNumero"));
        f.exec(file, QStringLiteral("INSERT INTO Animales (Numero) VALUES ('7'), ('7 '), ('8')"));

        // An empty list means that prepare had nothing to report: repeats in a lot are neither an
        // error nor a reason to change its rows, as the next comparison shows. The second '8' is
        // then accepted, which proves that no index was made.
        QCOMPARE(datadir::prepare(f.dataDir()), QStringList());
        QCOMPARE(numbers(f, 3), (QStringList{QStringLiteral("7"), QStringLiteral("7 "), QStringLiteral("8")}));
        f.exec(file, QStringLiteral("INSERT INTO Animales (Numero) VALUES ('8')"));  // no index yet

        // Once the repeats are gone the next opening makes the index.
        f.exec(file, QStringLiteral("DELETE FROM Animales WHERE rowid IN (2, 4)"));
        // Rows 2 and 4 were '7 ' and the second '8'. What remains, '7' and '8', is unique when
        // trimmed, so this prepare can build the index, and one more '8' fails.
        QCOMPARE(datadir::prepare(f.dataDir()), QStringList());
        QVERIFY_THROWS_EXCEPTION(Failure, f.exec(file, QStringLiteral("INSERT INTO Animales (Numero) VALUES ('8')")));
    }

    // The hand-entry grid's rule for a number, alone: on a lot file without
    // the unique index (one that held repeats when it was opened), a number
    // that differs from another animal's only by blanks is refused all the
    // same; an animal keeps its own number with blanks added; a breeding
    // sow's number stays.
    void theGridRefusesANumberRepeatedBlanksAside_data()
    {
        QTest::addColumn<int>("row");  // 0 for a new row, else the rowid
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString equivocado = animales::kNumeroEquivocado;
        const QString sow = QStringLiteral("Lo siento, este animal está registrado como cerda de cría");
        QTest::newRow("new, a blank before") << 0 << " 12" << equivocado;
        QTest::newRow("new, a blank after") << 0 << "12 " << equivocado;
        // Row 2 holds ' 5' with its blank, so trimming just the typed text would not be enough:
        // the stored side has to be trimmed too.
        QTest::newRow("new, stored with a blank before") << 0 << "5" << equivocado;
        QTest::newRow("new, blanks both sides") << 0 << "  5  " << equivocado;
        QTest::newRow("new, blanks only") << 0 << "   " << equivocado;
        QTest::newRow("new, another number") << 0 << "13" << "";
        // By value as well: a drug row coded "012" could not tell 12 from 012.
        QTest::newRow("new, a zero before") << 0 << "012" << equivocado;
        QTest::newRow("new, as a decimal") << 0 << "5.0" << equivocado;
        QTest::newRow("another animal's, a zero before") << 2 << "012" << equivocado;
        // Row 1 holds '12' and 012 has the same value, but the row being edited is left out of the
        // search. The same text typed in row 2 is refused, since there it meets row 1.
        QTest::newRow("its own, a zero before") << 1 << "012" << "";
        QTest::newRow("another animal's, a blank before") << 2 << " 12" << equivocado;
        QTest::newRow("its own, blanks added") << 1 << " 12 " << "";
        QTest::newRow("a breeding sow's, blanks added") << 2 << "5 " << "";
        // The sow list holds '12.5', that is lot 12 and number 5, which is row 2. Typing "5 "
        // keeps that link once trimmed; "6" would leave the list pointing at no animal, so it is
        // refused although 6 is free.
        QTest::newRow("a breeding sow's, changed") << 2 << "6" << sow;
    }
    void theGridRefusesANumberRepeatedBlanksAside()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FixtureFarm f;
        const QString file = f.addLot(12, kStart);
        // Without the index SQLite refuses nothing, so a refusal below can come from numeroRefusal
        // alone.
        f.exec(file, QStringLiteral("DROP INDEX AnimalesNumero"));
        // The rowids are given explicitly because the row column of the data refers to them: 1 is
        // '12' and 2 is ' 5'.
        f.exec(file, QStringLiteral("INSERT INTO Animales (rowid, Numero) VALUES (1, '12'), (2, ' 5')"));
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero) VALUES ('12.5')"));
        auto lot = f.open(file);
        // The lot code carries a blank as well, and still has to match the 12 in '12.5'.
        QCOMPARE(animales::numeroRefusal(*lot, f.dataDir(), QStringLiteral(" 12"), typed, row), message);
    }

    // One animal looked up by value, as the drug windows and the grid's
    // check look it up: every form of a number finds the animal whose number
    // has its value, and no other, on a lot file with its index on the
    // trimmed number (read through it), on one without it, and on one whose
    // number column keeps a number as a real (read past the index, whose
    // trimmed real keeps fifteen digits). A number with a blank after its
    // exponent ("6e0\t") is met through the index as any other form.
    void oneAnimalByValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");  // the animal's rowid; 0 for none
        // The rowid is the position in the stored list of the test, counted from 1. "0.7e1" is 7
        // and finds "007" in row 1; "3" finds nothing, as "3.50" is another value; "a7" misses
        // "A7", so text that is no number is compared with its case. "5", "50" and "500" are
        // separate rows, so a match on leading digits would show. The two twenty-digit numbers are
        // the same double, so telling them apart needs more than a comparison of doubles.
        const QList<QPair<const char*, int>> cases{
            {"7", 1},     {"07", 1},    {"7.0", 1},   {"0.7e1", 1}, {"12", 2},    {"012", 2},   {"1.2e1", 2},
            {"3.5", 3},   {"35e-1", 3}, {"3", 0},     {"8", 5},     {"9", 6},     {"1000", 7},  {"A7", 8},
            {" A7 ", 8},  {"a7", 0},    {"-4", 9},    {"-04.0", 9}, {"4", 0},     {"0", 10},    {"-0", 10},
            {"00", 10},   {"5", 11},    {"5.0", 11},  {"50", 12},   {"5e2", 13},  {"5000", 0},  {"99", 0},
            {"1234567890123457", 4},         {"01234567890123457.0", 4}, {"1234567890123456", 14},
            {"1234567890123458", 0},         {"12345678901234567890", 15}, {"12345678901234567891", 0},
            {"6", 16},    {"06.0", 16}};
        for (const auto& [typed, found] : cases)
            QTest::newRow(typed) << QString::fromLatin1(typed) << found;
    }
    void oneAnimalByValue()
    {
        QFETCH(QString, typed);
        QFETCH(int, found);
        const QVariantList stored{"007",  " 12", "3.50", "1234567890123457", "+8", "\t9",  "1e3",
                                  "A7",   "-4",  "0",    "5",                "50", "500", "1234567890123456",
                                  "12345678901234567890", "6e0\t"};
        // Each layout gets a farm of its own, and the same typed number must give the same animal
        // in all of them: the index may change how the search is done, not what it finds.
        for (const QString layout : {"indexed", "no index", "a real in an untyped column"}) {
            FixtureFarm f;
            const QString file = f.addLot(12, kStart);
            if (layout == "no index") {
                f.exec(file, QStringLiteral("DROP INDEX AnimalesNumero"));
            } else if (layout != "indexed") {
                // A column declared without a type has no affinity, so SQLite keeps a bound real
                // as a real instead of turning it into text. The index is made again under the
                // same name and on the same expression, so it looks usable although its key for
                // that real has lost digits.
                f.exec(file, QStringLiteral("DROP TABLE Animales"));
                f.exec(file, QStringLiteral("CREATE TABLE Animales (Numero, Activo)"));
                f.exec(file, QStringLiteral("CREATE UNIQUE INDEX AnimalesNumero ON Animales (trim(Numero))"));
            }
            // Rowid i + 1 matches the expected values of the data. The fourth number, i == 3, is
            // bound as a real in the third layout and as text in the other two.
            for (int i = 0; i < stored.size(); ++i)
                f.exec(file, QStringLiteral("INSERT INTO Animales (rowid, Numero, Activo) VALUES (?, ?, 1)"),
                       {i + 1, i == 3 && layout != "indexed" && layout != "no index" ? QVariant(1234567890123457.0)
                                                                                     : stored[i]});
            auto lot = f.open(file);
            const auto numero = animales::numeroEnLote(*lot, QStringLiteral("main"), typed);
            // The untyped column converts nothing when it compares, so a real meets just a real
            // there. The value that numeroEnLote gives back therefore has to be the number as
            // stored, not the typed text, or this lookup would find no row.
            const int rowid = numero ? lot->value(QStringLiteral("SELECT rowid FROM Animales WHERE Numero IS ?"),
                                                  {*numero})
                                           .toInt()
                                     : 0;
            // The layout is part of the message because the data row is named after the typed
            // number alone and would not tell which of the three failed.
            QVERIFY2(rowid == found, qPrintable(layout + QStringLiteral(": ") + QString::number(rowid)));
            QVERIFY2(animales::numeroOcupado(*lot, QStringLiteral("main"), typed) == (found != 0), qPrintable(layout));
            // Its own row aside, no animal has it.
            QVERIFY2(!animales::numeroOcupado(*lot, QStringLiteral("main"), typed, found), qPrintable(layout));
        }
    }

    void recalculationFollowsTheAnimals()
    {
        FixtureFarm f;
        f.addLot(4, kStart, 9);
        // The figures start out wrong on purpose, 9 animals, weight 999 and cost 7, so a correct
        // result can come just from adding up the animals.
        f.exec(f.lotPath(4), QStringLiteral("UPDATE Configuracion SET pesolote = 999, costoxcerdo = 7"));
        f.addAnimal(4, QStringLiteral("1"), kStart, 20, 100);
        f.addAnimal(4, QStringLiteral("2"), kStart, 30, 150);
        f.exec(f.lotPath(4), QStringLiteral("INSERT INTO Animales (Numero) VALUES ('3')"));  // empty fields add nothing

        // The third animal has no weight or cost but is still counted: 3 animals, 20 + 30 = 50 and
        // 100 + 150 = 250. The cost per animal is then 250 / 3, about 83.33, and not 250 / 2. The
        // blank in the code must not stop the index row from being found.
        const auto t = animales::recalcula(f.dataDir(), f.lotPath(4), QStringLiteral(" 4"));
        QCOMPARE(t.count, 3);
        QCOMPARE(t.weight, 50.0);
        QCOMPARE(t.cost, 250.0);
        QCOMPARE(card(f, 4, QStringLiteral("Nocerdos")).toDouble(), 3.0);
        QCOMPARE(card(f, 4, QStringLiteral("pesolote")).toDouble(), 50.0);
        QCOMPARE(card(f, 4, QStringLiteral("costoxcerdo")).toDouble(), 250.0 / 3);
        QCOMPARE(index(f, 4, QStringLiteral("NumeroCerdos")).toDouble(), 3.0);

        // Without animals: no cost per animal to take, so the card keeps its own.
        f.exec(f.lotPath(4), QStringLiteral("DELETE FROM Animales"));
        const auto none = animales::recalcula(f.dataDir(), f.lotPath(4), QStringLiteral("4"));
        QCOMPARE(none.count, 0);
        // Count and weight do drop to 0 on the card; the cost stays at 250 / 3 from the previous
        // recalculation.
        QCOMPARE(card(f, 4, QStringLiteral("Nocerdos")).toDouble(), 0.0);
        QCOMPARE(card(f, 4, QStringLiteral("pesolote")).toDouble(), 0.0);
        QCOMPARE(card(f, 4, QStringLiteral("costoxcerdo")).toDouble(), 250.0 / 3);
        QCOMPARE(index(f, 4, QStringLiteral("NumeroCerdos")).toDouble(), 0.0);
    }

    void breedingRefusal_data()
    {
        QTest::addColumn<QString>("sow");
        QTest::addColumn<QString>("boar");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("message");
        const QString sow = QStringLiteral("Lo siento, este animal está registrado como cerda de cría");
        const QString boar = QStringLiteral("Lo siento, este animal está registrado como reproductor");
        // Blanks stand in all three places, the stored sow, the lot code and the number, and each
        // has to be trimmed before lot and number are joined as 12.7.
        QTest::newRow("a sow, blanks aside") << " 12.7 " << "" << "7 " << sow;
        QTest::newRow("a boar") << "" << "12.7" << "7" << boar;
        QTest::newRow("another lot's sow") << "13.7" << "" << "7" << "";
        // As a decimal 12.70 equals 12.7, but here it is number 70 of lot 12. The list entries
        // must therefore be compared as lot and number, not by value, and 12.17 must not match on
        // its last digit.
        QTest::newRow("another number") << "12.70" << "12.17" << "7" << "";
    }
    void breedingRefusal()
    {
        QFETCH(QString, sow);
        QFETCH(QString, boar);
        QFETCH(QString, numero);
        QFETCH(QString, message);
        FixtureFarm f;
        // The row is added just when the case names one, so an empty column means an empty list
        // and not an entry with a blank number.
        if (!sow.isEmpty())
            f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Lote) VALUES (?, '12')"), {sow});
        if (!boar.isEmpty())
            f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Verracos (Numero, Lote) VALUES (?, '12')"), {boar});
        QCOMPARE(animales::breedingRefusal(f.dataDir(), QStringLiteral(" 12"), numero), message);
    }

    void checkBatch_data()
    {
        QTest::addColumn<animales::BatchInput>("in");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        const animales::BatchInput good{"3", "25", "100", "01/03/2024", "1", "1"};
        // Returns a copy of the valid input with one field replaced, so a failure can be blamed on
        // that field alone. Field 0 is the count and belongs to Text1, and so on up to field 5,
        // the step, in Text6.
        auto with = [&](int field, const QString& text) {
            animales::BatchInput b = good;
            QString* fields[] = {&b.count, &b.weight, &b.cost, &b.arrival, &b.start, &b.step};
            *fields[field] = text;
            return b;
        };
        const QString badCount = QStringLiteral("Por favor entre un número de animales ente 1 y 10000.");
        const QString badWeight = QStringLiteral("Por favor entre un peso de animal mayor que 0 y menor de 1000.");
        const QString badCost = QStringLiteral("Por favor entre un costo por animal entre 0 y 100000000.");
        QTest::newRow("good") << good << "" << "";
        QTest::newRow("count empty") << with(0, "") << "Text1" << "Por favor entre un número de animales a agregar.";
        QTest::newRow("count not a number") << with(0, "3a") << "Text1" << "Por favor entre un número de animales a agregar.";
        QTest::newRow("count 0") << with(0, "0") << "Text1" << badCount;
        QTest::newRow("count 10000") << with(0, "10000") << "" << "";
        QTest::newRow("count 10001") << with(0, "10001") << "Text1" << badCount;
        // 2.5 lies within the range, so a test of the limits alone would accept it; a fraction
        // gets the same message as a count out of range.
        QTest::newRow("count with a fraction") << with(0, "2.5") << "Text1" << badCount;
        QTest::newRow("weight empty") << with(1, " ") << "Text2" << "Por favor entre un peso promedio.";
        // Both ends of the weight are excluded, 0 and 1000, whereas the cost below accepts both of
        // its ends, 0 and 100000000.
        QTest::newRow("weight 0") << with(1, "0") << "Text2" << badWeight;
        QTest::newRow("weight 999.99") << with(1, "999.99") << "" << "";
        QTest::newRow("weight 1000") << with(1, "1000") << "Text2" << badWeight;
        QTest::newRow("cost not a number") << with(2, "$5") << "Text3" << "Por favor entre un costo promedio.";
        QTest::newRow("cost 0") << with(2, "0") << "" << "";
        QTest::newRow("cost 100000000") << with(2, "100000000") << "" << "";
        QTest::newRow("cost below 0") << with(2, "-1") << "Text3" << badCost;
        QTest::newRow("cost above") << with(2, "100000001") << "Text3" << badCost;
        QTest::newRow("date empty") << with(3, "") << "Text4" << "Por favor entre la fecha de iniciación";
        QTest::newRow("date not a date") << with(3, "30/02/2024") << "Text4" << "La fecha no es válida";
        // The lot's own start day is allowed, also when written without leading zeros. 2024 is a
        // leap year, so 29/02/2024 in the next case is a real date exactly one day earlier and
        // fails for being early, not for being invalid.
        QTest::newRow("date the lot's start") << with(3, "1/3/2024") << "" << "";
        QTest::newRow("date a day early") << with(3, "29/02/2024") << "Text4"
                                          << "La fecha no puede ser anterior a la de iniciación del lote";
        QTest::newRow("start empty") << with(4, "") << "Text5" << "Entre un número de animal inicial";
        QTest::newRow("step empty") << with(5, "") << "Text6" << "Entre un incremento para el número de los animales";
        QTest::newRow("start 0") << with(4, "0") << "" << "";
        QTest::newRow("start below 0") << with(4, "-1") << "Text5" << "Entre un número de animal correcto";
        QTest::newRow("step 0") << with(5, "0") << "Text6" << "Entre un incremento entre 1 y 30000";
        QTest::newRow("step 30000") << with(5, "30000") << "" << "";
        QTest::newRow("step 30001") << with(5, "30001") << "Text6" << "Entre un incremento entre 1 y 30000";
        // The first failure in box order wins.
        animales::BatchInput two = with(1, "0");
        two.step = QStringLiteral("0");
        QTest::newRow("weight before step") << two << "Text2" << badWeight;
    }
    void checkBatch()
    {
        QFETCH(animales::BatchInput, in);
        QFETCH(QString, box);
        QFETCH(QString, message);
        animales::Batch b;
        // The start is passed as the text the database stores, year first, while the arrival in
        // the input is typed day first. No problem returned means that b has been filled in.
        const auto problem = animales::checkBatch(in, QStringLiteral("2024-03-01"), &b);
        QCOMPARE(problem ? problem->box : QString(), box);
        QCOMPARE(problem ? problem->message : QString(), message);
        // Of the three date errors just the one for a date before the lot's start asks for the
        // arrival to be reset; an empty or impossible date does not.
        if (problem)
            QCOMPARE(problem->resetArrival, box == QLatin1String("Text4") && message.startsWith(QLatin1String("La fecha no puede")));
        else
            QCOMPARE(b.count, int(num::leading(in.count)));
    }

    void aLotStartThatIsNoDateSetsNoBound()
    {
        animales::Batch b;
        // The second argument stands where the lot's start should be and cannot be read as a date.
        // There is then nothing to compare with, and an arrival in 1990 passes instead of being
        // refused.
        QVERIFY(!animales::checkBatch({"1", "5", "5", "01/01/1990", "1", "1"}, QStringLiteral("Text5"), &b));
        QCOMPARE(b.arrival, QDate(1990, 1, 1));
    }

    void batchNumbers_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("1 by 1") << 3 << 1.0 << 1.0 << QStringList{"1", "2", "3"};
        QTest::newRow("10 by 5") << 4 << 10.0 << 5.0 << QStringList{"10", "15", "20", "25"};
        QTest::newRow("a fractional start") << 2 << 12.5 << 1.0 << QStringList{"12.5", "13.5"};
        // In binary, 0.1 + 2 * 1.1 comes out slightly above 2.3, so the number has to be rounded
        // when it is turned into text; otherwise the animal would be stored with a long tail of
        // digits.
        QTest::newRow("a fractional step") << 3 << 0.1 << 1.1 << QStringList{"0.1", "1.2", "2.3"};
        // Large numbers must be written out in full: a default conversion with six significant
        // digits would give 1e+08, and both animals would lose digits.
        QTest::newRow("the largest") << 2 << 100000000.0 << 30000.0 << QStringList{"100000000", "100030000"};
    }
    void batchNumbers()
    {
        QFETCH(int, count);
        QFETCH(double, start);
        QFETCH(double, step);
        QFETCH(QStringList, expected);
        QCOMPARE(animales::batchNumbers(batch(count, 1, 1, kStart, start, step)), expected);
    }

    void aBatchOnAnEmptyLot()
    {
        FixtureFarm f;
        f.addLot(5, kStart);
        const QDate arrival(2024, 3, 10);
        QCOMPARE(animales::addBatch(f.dataDir(), f.lotPath(5), QStringLiteral(" 5"), batch(3, 25, 100, arrival, 1, 1)),
                 animales::BatchOutcome::Added);

        QCOMPARE(numbers(f, 5), (QStringList{"1", "2", "3"}));
        // Each animal of the batch also gets a first row in Pesos, with the batch's weight and its
        // arrival as the date.
        QCOMPARE(numbers(f, 5, QStringLiteral("Pesos")), (QStringList{"1", "2", "3"}));
        auto c = f.open(f.lotPath(5));
        const auto a = c->firstRow(QStringLiteral("SELECT Activo, PesoInicial, PrecioAnimal, FechaLlegada FROM Animales WHERE Numero = '2'"));
        QCOMPARE(a->value(0).toInt(), 1);
        QCOMPARE(a->value(1).toDouble(), 25.0);
        QCOMPARE(a->value(2).toDouble(), 100.0);
        QCOMPARE(a->value(3).toString(), QStringLiteral("2024-03-10"));
        const auto p = c->firstRow(QStringLiteral("SELECT Peso, Fecha FROM Pesos WHERE Numero = '3'"));
        QCOMPARE(p->value(0).toDouble(), 25.0);
        QCOMPARE(p->value(1).toString(), QStringLiteral("2024-03-10"));
        QCOMPARE(index(f, 5, QStringLiteral("NumeroCerdos")).toDouble(), 3.0);
        // The two start dates part here: the index takes the arrival, 10 March, while the card
        // checked at the end keeps 1 March. The card's weight is 3 * 25 = 75.
        QCOMPARE(index(f, 5, QStringLiteral("FechaInicia")).toString(), QStringLiteral("2024-03-10"));
        QCOMPARE(card(f, 5, QStringLiteral("Nocerdos")).toDouble(), 3.0);
        QCOMPARE(card(f, 5, QStringLiteral("pesolote")).toDouble(), 75.0);
        QCOMPARE(card(f, 5, QStringLiteral("costoxcerdo")).toDouble(), 100.0);
        QCOMPARE(card(f, 5, QStringLiteral("fechainicio")), QStringLiteral("2024-03-01"));
    }

    void aBatchAddsToTheFiguresOfALotWithAnimals()
    {
        FixtureFarm f;
        f.addLot(6, kStart, 2);
        f.addAnimal(6, QStringLiteral("1"), kStart, 20, 100);
        f.addAnimal(6, QStringLiteral("2"), kStart, 30, 200);
        // Sets the card to what the two animals give, 20 + 30 = 50 and (100 + 200) / 2 = 150, so
        // the batch starts from figures that agree with its lot.
        f.exec(f.lotPath(6), QStringLiteral("UPDATE Configuracion SET pesolote = 50, costoxcerdo = 150"));
        QCOMPARE(animales::addBatch(f.dataDir(), f.lotPath(6), QStringLiteral("6"), batch(2, 30, 300, kStart, 10, 5)),
                 animales::BatchOutcome::Added);

        QCOMPARE(numbers(f, 6), (QStringList{"1", "2", "10", "15"}));
        QCOMPARE(index(f, 6, QStringLiteral("NumeroCerdos")).toDouble(), 4.0);
        QCOMPARE(card(f, 6, QStringLiteral("Nocerdos")).toDouble(), 4.0);
        // The weight becomes 50 + 60 = 110, and the cost per animal is taken over all four: 900 /
        // 4 = 225.
        QCOMPARE(card(f, 6, QStringLiteral("pesolote")).toDouble(), 50.0 + 2 * 30);
        QCOMPARE(card(f, 6, QStringLiteral("costoxcerdo")).toDouble(), (100.0 + 200 + 300 + 300) / 4);
    }

    void aBatchIsRefusedWholeWhenItCannotBeWritten_data()
    {
        QTest::addColumn<QString>("lotCode");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("existing");  // a number already in the lot
        // The outcome travels as an int, so the enum needs no metatype of its own to be a test
        // column.
        QTest::addColumn<int>("outcome");
        // The batch is 1 to 4, so 1 and 2 are free and the clash comes at the third number. Code
        // that wrote as it went would leave two animals behind, which the counts in the test would
        // show.
        QTest::newRow("third number taken") << "7" << true << " 3" << int(animales::BatchOutcome::Clash);
        QTest::newRow("third number taken by value") << "7" << true << "03" << int(animales::BatchOutcome::Clash);
        QTest::newRow("lot not in the index") << "77" << true << "" << int(animales::BatchOutcome::LotMissing);
        QTest::newRow("code not a number") << "Text3" << true << "" << int(animales::BatchOutcome::LotMissing);
        QTest::newRow("lot file gone") << "7" << false << "" << int(animales::BatchOutcome::LotMissing);
    }
    void aBatchIsRefusedWholeWhenItCannotBeWritten()
    {
        QFETCH(QString, lotCode);
        QFETCH(bool, fileThere);
        QFETCH(QString, existing);
        QFETCH(int, outcome);
        FixtureFarm f;
        const QString file = f.addLot(7, kStart, 1);
        // Number 100 is outside the batch's 1 to 4, so it causes no clash itself; it is there to
        // show that a refusal leaves existing animals alone.
        f.addAnimal(7, QStringLiteral("100"), kStart, 20, 80);
        if (!existing.isEmpty())
            f.addAnimal(7, existing, kStart, 20, 80);
        // No lot 8 is created in this farm, so its path names a file that does not exist, while
        // the index still knows lot 7.
        const QString target = fileThere ? file : f.lotPath(8);
        QCOMPARE(int(animales::addBatch(f.dataDir(), target, lotCode, batch(4, 25, 100, QDate(2024, 3, 9), 1, 1))),
                 outcome);

        QCOMPARE(f.value(file, QStringLiteral("SELECT count(*) FROM Animales")).toInt(), existing.isEmpty() ? 1 : 2);
        QCOMPARE(f.value(file, QStringLiteral("SELECT count(*) FROM Pesos")).toInt(), existing.isEmpty() ? 1 : 2);
        // The head count stays at the 1 given to addLot even where a second animal was put in, and
        // the date stays at 1 March rather than moving to the arrival on the 9th: a refused batch
        // updates no figures.
        QCOMPARE(index(f, 7, QStringLiteral("NumeroCerdos")).toDouble(), 1.0);
        QCOMPARE(index(f, 7, QStringLiteral("FechaInicia")).toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(card(f, 7, QStringLiteral("Nocerdos")).toDouble(), 1.0);
    }

    // A batch numbered 1 to 4 clashes with an animal of the lot whose number
    // has the value of one of them, whatever its form, and is then refused
    // whole; numbers of other values ("30", "13", "-3") or no number ("3a")
    // let it in.
    void aBatchClashesByValue_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("clash");
        QTest::newRow("'03'") << "03" << true;
        QTest::newRow("' 3.0'") << " 3.0" << true;
        QTest::newRow("'3e0'") << "3e0" << true;
        QTest::newRow("'0.3E1'") << "0.3E1" << true;
        QTest::newRow("'+3'") << "+3" << true;
        QTest::newRow("a tab before") << "\t3" << true;
        QTest::newRow("'30'") << "30" << false;
        QTest::newRow("'13'") << "13" << false;
        QTest::newRow("'-3'") << "-3" << false;
        QTest::newRow("'3a'") << "3a" << false;
    }
    void aBatchClashesByValue()
    {
        QFETCH(QString, existing);
        QFETCH(bool, clash);
        FixtureFarm f;
        const QString file = f.addLot(7, kStart, 1);
        f.addAnimal(7, existing, kStart, 20, 80);
        QCOMPARE(animales::addBatch(f.dataDir(), file, QStringLiteral("7"), batch(4, 25, 100, QDate(2024, 3, 9), 1, 1)),
                 clash ? animales::BatchOutcome::Clash : animales::BatchOutcome::Added);
        // Also shows that the existing number keeps its stored form: "03" clashes with 3 by value
        // but is not rewritten. When the batch gets in, Pesos holds the existing animal's row and
        // four new ones, 5 in all.
        QCOMPARE(f.value(file, QStringLiteral("SELECT group_concat(Numero, '|') FROM Animales")).toString(),
                 clash ? existing : existing + QStringLiteral("|1|2|3|4"));
        QCOMPARE(f.value(file, QStringLiteral("SELECT count(*) FROM Pesos")).toInt(), clash ? 1 : 5);
    }

    void aFailurePartWayLeavesNothingWritten()
    {
        FixtureFarm f;
        const QString file = f.addLot(9, kStart);
        // RAISE(ABORT) undoes just the statement that failed, so the rows of animals 1 and 2
        // written before it would remain. They disappear only if the whole batch runs in one
        // transaction that is rolled back when the failure is thrown.
        f.exec(file, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON Pesos WHEN NEW.Numero = '3' "
                                    "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QVERIFY_THROWS_EXCEPTION(Failure, animales::addBatch(f.dataDir(), file, QStringLiteral("9"),
                                                            batch(5, 25, 100, kStart, 1, 1)));
        QCOMPARE(f.value(file, QStringLiteral("SELECT count(*) FROM Animales")).toInt(), 0);
        QCOMPARE(f.value(file, QStringLiteral("SELECT count(*) FROM Pesos")).toInt(), 0);
        // The index lies in another file than the animals, so its head count is checked as well:
        // it must not have moved for a batch that was never completed.
        QCOMPARE(index(f, 9, QStringLiteral("NumeroCerdos")).toDouble(), 0.0);
    }
};

QTEST_MAIN(TstAnimales)
#include "tst_animales.moc"
