// The mating entry's work: the lists it offers, what it shows of a pick, its
// checks, and the mating written to the farm file and both own files as one
// whole.
#include <QTest>

#include <QFile>

#include "datadir.h"
#include "failure.h"
#include "matingfarm.h"
#include "numbers.h"
#include "registers.h"

namespace {

// Every row of a table, one text a row.
QStringList table(const FixtureFarm& farm, const QString& file, const QString& name)
{
    // The name goes into the statement as text because SQL cannot bind a table name. Sorting by
    // rowid keeps two readings comparable, and NULL is written out so that it differs from an
    // empty text.
    auto c = farm.open(file);
    QStringList out;
    for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(name))) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

int count(const FixtureFarm& farm, const QString& file, const QString& table)
{
    return farm.value(file, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

}  // namespace

// registerMating answers in three ways: an empty result means that the mating was written, a
// result carries the messages of a refusal and the box to go back to, and a Failure is thrown when
// the data or the files cannot be used. The last two must leave the files as they were.
class TstMating : public QObject {
    Q_OBJECT
private slots:
    // A list comes with two facts: any tells whether the register has rows at all, items holds
    // those on offer. The window needs both to tell an empty register from one where no animal can
    // be picked.
    void listsOffered()
    {
        FixtureFarm farm;
        matingFarm(farm);
        const cycle::Choices sows = cycle::mateableSows(farm.dataDir());
        QVERIFY(sows.any);
        QCOMPARE(sows.items, (QStringList{"12.5", "9.1"}));
        farm.exec("actual.mdb", "UPDATE Verracos SET ciclo = 1 WHERE Numero = '3.7'");
        const cycle::Choices boars = cycle::activeBoars(farm.dataDir());
        QCOMPARE(boars.items, QStringList{"3.7"});  // awaiting a farrowing, still offered
        QCOMPARE(cycle::products(farm.dataDir()).items,
                 (QStringList{"Duroc Plus", "Pietrain", " Duroc Plus ", "Sin código"}));

        FixtureFarm empty;
        for (const cycle::Choices& c : {cycle::mateableSows(empty.dataDir()), cycle::activeBoars(empty.dataDir()),
                                        cycle::products(empty.dataDir())})
            QVERIFY(!c.any && c.items.isEmpty());
        // Rows but none to offer are not "no rows".
        empty.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Estado) VALUES ('1.1', 'Gestacion')");
        // The only sow is in gestation, so the register has a row but there is nothing to offer.
        const cycle::Choices none = cycle::mateableSows(empty.dataDir());
        QVERIFY(none.any && none.items.isEmpty());
    }

    void picksShown()
    {
        FixtureFarm farm;
        matingFarm(farm);
        const auto sow = cycle::sowInfo(farm.dataDir(), " 12.5 ");
        QVERIFY(sow);
        // The cycle is the one the next mating opens, and it is stored as 4 once she is mated. The
        // age is counted in days up to the present day of the tests.
        QCOMPARE(sow->cycle, QString("4"));
        QCOMPARE(sow->farrowings, QString("3"));
        QCOMPARE(sow->age, QString::number(QDate(2023, 2, 2).daysTo(QDate(2024, 3, 15))));
        QCOMPARE(sow->born, QString("02/02/2023"));
        QCOMPARE(sow->weight, QString("180.5"));
        QCOMPARE(sow->cage, QString(" 3"));
        QCOMPARE(sow->module, QString("B"));
        QCOMPARE(sow->piglets, QString());
        QCOMPARE(sow->teats, QString("14"));
        // An unknown code gives an empty result, not a failure.
        QVERIFY(!cycle::sowInfo(farm.dataDir(), "12.7"));
        // Before her first mating her card has no cycle: she opens cycle 1.
        farm.exec("cerdas/12.5.mdb", "UPDATE configuracion SET CicloNo = NULL");
        QCOMPARE(cycle::sowInfo(farm.dataDir(), "12.5")->cycle, QString("1"));

        // The three fields mean different things by kind of sire: birth date, age in days and
        // weight for a boar; code, unit cost and stock for a product.
        const auto boar = cycle::boarInfo(farm.dataDir(), "3.7");
        QVERIFY(boar);
        QCOMPARE(boar->first, QString("01/06/2022"));
        QCOMPARE(boar->second, QString::number(QDate(2022, 6, 1).daysTo(QDate(2024, 3, 15))));
        QCOMPARE(boar->third, QString("250"));
        QVERIFY(!cycle::boarInfo(farm.dataDir(), "3.8"));

        // Of two rows with one description the last is shown.
        const auto product = cycle::productInfo(farm.dataDir(), "Duroc Plus");
        // The names are matched without their outer blanks, so "Duroc Plus" also finds " Duroc
        // Plus ", the later row with code 9, and that one is shown.
        QCOMPARE((QStringList{product->first, product->second, product->third}), (QStringList{"9", "26", "4"}));
        // The row exists, so there is a result, but its code is empty. registerMating later
        // refuses such a product as incomplete.
        QCOMPARE(cycle::productInfo(farm.dataDir(), "Sin código")->first, QString());
        QVERIFY(!cycle::productInfo(farm.dataDir(), "Landrace"));
    }

    // A length that is missing or is no number counts as 0 days and gives the mating date back. A
    // text that is no date, or a length that leaves the calendar, gives an empty text.
    void expectedFarrowing_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("114 days") << "01/03/2004" << "114" << "23/06/2004";
        QTest::newRow("no length") << "01/03/2004" << "" << "01/03/2004";
        QTest::newRow("length not a number") << "01/03/2004" << "abc" << "01/03/2004";
        QTest::newRow("length with sign blank") << "01/03/2004" << " 114" << "23/06/2004";
        QTest::newRow("no date") << "1/3/x" << "114" << "";
        QTest::newRow("length past any calendar") << "01/03/2004" << "1e300" << "";
    }

    void expectedFarrowing()
    {
        QFETCH(QString, date);
        QFETCH(QString, days);
        QFETCH(QString, expected);
        QCOMPARE(cycle::expectedFarrowing(date, days), expected);
    }

    // A mating with a boar: every row and card field of the sow and the boar.
    void boarMatingWritten()
    {
        FixtureFarm farm;
        matingFarm(farm);
        // Kept to prove further down that a mating with a boar leaves the products alone.
        const QStringList products = table(farm, "actual.mdb", "semen");
        QVERIFY(!cycle::registerMating(farm.dataDir(), boarMating(farm)));

        QCOMPARE(farm.value("actual.mdb", "SELECT Estado FROM Cerdas WHERE Numero = '12.5'").toString(),
                 QString("Gestacion"));
        // Her card moves to cycle 4, the number shown at the pick, and the mating is added to her
        // count.
        QCOMPARE(farm.row("cerdas/12.5.mdb",
                     "SELECT estado, FechaIniciaGestacion, CicloNo, AcumMontas FROM configuracion"),
                 (QVariantList{"Gestacion", "2024-03-10", 4.0, 3.0}));
        QCOMPARE(count(farm, "cerdas/12.5.mdb", "Ciclos"), 1);
        // The new cycle is open: active, with its piglets, farrowing date and cost still NULL.
        QCOMPARE(farm.row("cerdas/12.5.mdb",
                     "SELECT Numero, FechaGestacion, Activo, NumeroLechones, FechaParto, CostoGestacion FROM Ciclos"),
                 (QVariantList{"4", "2024-03-10", 1, QVariant(), QVariant(), QVariant()}));
        // With a boar the row holds his code, and both the insemination mark and the cost are 0.
        QCOMPARE(farm.row("cerdas/12.5.mdb", "SELECT Ciclo, Fecha, Verraco, semen, costo FROM Montas"),
                 (QVariantList{"4", "2024-03-10", "3.7", 0, 0}));
        // His card counts what the register counts, not its own nine.
        QCOMPARE(farm.row("actual.mdb", "SELECT numeromontas, Ultimamonta, ciclo FROM Verracos WHERE Numero = '3.7'"),
                 (QVariantList{5.0, "2024-03-10", 1}));
        // The counts go in as " 5" text and are kept as numbers, not as that text.
        const char* const counts[][3] = {
            {"cerdas/12.5.mdb", "SELECT typeof(AcumMontas) || ' ' || AcumMontas FROM configuracion", "real 3.0"},
            {"actual.mdb", "SELECT typeof(numeromontas) || ' ' || numeromontas FROM Verracos WHERE Numero = '3.7'",
             "real 5.0"},
            {"verracos/3.7.mdb", "SELECT typeof(Numeromontas) || ' ' || Numeromontas FROM configuracion", "real 5.0"},
        };
        for (const auto& [file, sql, stored] : counts)
            QCOMPARE(farm.value(file, sql).toString(), QString(stored));
        QCOMPARE(count(farm, "verracos/3.7.mdb", "Montas"), 1);
        QCOMPARE(farm.row("verracos/3.7.mdb", "SELECT Ciclo, Fecha, Cerdano FROM Montas"),
                 (QVariantList{"4", "2024-03-10", "12.5"}));
        QCOMPARE(table(farm, "actual.mdb", "semen"), products);
        // Now in gestation, she must not be offered for another mating.
        QCOMPARE(cycle::mateableSows(farm.dataDir()).items, QStringList{"9.1"});
    }

    // An insemination takes one dose from every row of the product, from the
    // stock shown at the pick, and leaves the boars alone.
    void inseminationWritten()
    {
        FixtureFarm farm;
        matingFarm(farm);
        const QStringList boars = table(farm, "actual.mdb", "Verracos");
        const QString boarFile = lotinputs::dump(farm.path("verracos/3.7.mdb"));
        QVERIFY(!cycle::registerMating(farm.dataDir(), insemination(farm, "Duroc Plus")));

        // The same row as for a boar, but with the product's name in Verraco, the mark set to 1
        // and the unit cost shown at the pick, 26.
        QCOMPARE(farm.row("cerdas/12.5.mdb", "SELECT Ciclo, Fecha, Verraco, semen, costo FROM Montas"),
                 (QVariantList{"4", "2024-03-10", "Duroc Plus", 1, 26}));
        QCOMPARE(farm.row("cerdas/12.5.mdb", "SELECT estado, CicloNo, AcumMontas FROM configuracion"),
                 (QVariantList{"Gestacion", 4.0, 3.0}));
        QCOMPARE(farm.row("cerdas/12.5.mdb", "SELECT Numero, Activo FROM Ciclos"), (QVariantList{"4", 1}));
        auto c = farm.open("actual.mdb");
        QStringList stock;
        for (const QSqlRecord& r : c->rows("SELECT Numero, existencia FROM semen ORDER BY rowid"))
            stock << r.value(0).toString() + ':' + r.value(1).toString();
        // The shown stock was 4, so both rows of the product, 7 and 9, end at 4 - 1 = 3. Pietrain
        // keeps its 10.
        QCOMPARE(stock, (QStringList{"7:3", "8:10", "9:3", ":3"}));
        // Gives up this connection before the same file is opened again for the next check.
        c.reset();
        QCOMPARE(table(farm, "actual.mdb", "Verracos"), boars);
        QCOMPARE(lotinputs::dump(farm.path("verracos/3.7.mdb")), boarFile);
    }

    // Nothing keeps the stock from going below nought.
    void lastDoseGoesNegative()
    {
        FixtureFarm farm;
        matingFarm(farm);
        // With 0 in stock the dose is still taken, and 0 - 1 = -1 is stored.
        farm.exec("actual.mdb", "UPDATE semen SET existencia = 0 WHERE Numero = 8");
        QVERIFY(!cycle::registerMating(farm.dataDir(), insemination(farm, "Pietrain")));
        QCOMPARE(farm.value("actual.mdb", "SELECT existencia FROM semen WHERE Numero = 8").toDouble(), -1.0);
    }

    // A product's stock stored past what a farm can stock is still lowered
    // by a dose; one that is no finite number is refused by the product's
    // name, with nothing written.
    void stockPastItsBound()
    {
        for (const QString stock : {"1e308", "inf"}) {
            FixtureFarm farm;
            matingFarm(farm);
            farm.exec("actual.mdb", "UPDATE semen SET existencia = ? WHERE Numero = 8", {stock});
            const QString before = lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb"));
            if (stock == "1e308") {
                QVERIFY(!cycle::registerMating(farm.dataDir(), insemination(farm, "Pietrain")));
                // A dose less makes no difference at this size: 1 is far below the precision of a
                // double near 1e308, so the result is the same number.
                QCOMPARE(farm.value("actual.mdb", "SELECT existencia FROM semen WHERE Numero = 8").toDouble(), 1e308);
                continue;
            }
            try {
                cycle::registerMating(farm.dataDir(), insemination(farm, "Pietrain"));
                QFAIL("the insemination was written");
            } catch (const Failure& f) {
                // The message is built by the same function the code under test relies on, so this
                // checks which product is named and not the wording.
                QCOMPARE(f.text(), num::stockPastMost("Pietrain"));
            }
            QCOMPARE(lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb")), before);
        }
    }

    // The numbers in the first column pick the case in the switch of refusals(), so the two have
    // to be changed together. Only the birth checks name a box to return to.
    void refusals_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QString incomplete = "Por favor introduzca los datos completos";
        QTest::newRow("no sow") << 0 << incomplete << "";
        QTest::newRow("no sire") << 1 << incomplete << "";
        QTest::newRow("no cycle shown") << 2 << incomplete << "";
        QTest::newRow("no birth date shown") << 3 << incomplete << "";
        QTest::newRow("product without a code") << 4 << incomplete << "";
        QTest::newRow("no such day") << 5 << incomplete << "";
        QTest::newRow("date and sql") << 6 << incomplete << "";
        QTest::newRow("a day before the sow's birth") << 7 << "No puede cargar una cerda antes de su nacimiento"
                                                      << "Text1";
        QTest::newRow("a day before the boar's birth")
            << 8 << "No puede usar un reproductor que no ha nacido en esa fecha" << "Text1";
        QTest::newRow("a boar taken for a product") << 9 << incomplete << "";
        QTest::newRow("a product taken for a boar") << 10 << incomplete << "";
        QTest::newRow("a sow no longer registered") << 11 << incomplete << "";
    }

    // Each refusal shows its message and writes nothing.
    void refusals()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        QFETCH(QString, box);
        FixtureFarm farm;
        matingFarm(farm);
        // The boar born after the sow, to tell the two birth checks apart.
        farm.exec("verracos/3.7.mdb", "UPDATE configuracion SET FechaNacimient = '2023-06-01'");
        // Made after the boar's birth date was changed, so the input is built from the farm as it
        // now stands.
        cycle::MatingInput in = boarMating(farm);
        switch (which) {
        // In each case a single thing is spoilt in an input that would otherwise be accepted.
        case 0: in.sow.clear(); break;
        case 1: in.sire = "  "; break;
        case 2: in.cycle.clear(); break;
        case 3: in.shown.first.clear(); break;
        case 4: in = insemination(farm, "Sin código"); break;
        case 5: in.date = "30/02/2024"; break;
        // Text after a date makes it no date at all, so it is refused like 30/02/2024, and the
        // comparison of the files below shows that no table was touched.
        case 6: in.date = "2024-03-10'; DROP TABLE Cerdas; --"; break;
        // This day is before both births, hers on 02/02/2023 and his on 01/06/2023, and still the
        // message is about the sow: her check comes first.
        case 7: in.date = "01/02/2023"; break;
        // She is already born by this day and the boar is one day short of it, so only his check
        // can refuse.
        case 8: in.date = "31/05/2023"; break;
        // The mode decides what the sire's name is looked up as. A boar's code is no product here,
        // and in the next case a product is no boar.
        case 9: in.mode = cycle::Mode::Insemination; break;
        case 10: in = insemination(farm, "Pietrain"); in.mode = cycle::Mode::Boar; break;
        case 11: in.sow = "12.9"; break;
        }
        const QString before = matingState(farm);
        const auto r = cycle::registerMating(farm.dataDir(), in);
        QVERIFY(r);
        QCOMPARE(r->messages, QStringList{message});
        QCOMPARE(r->box, box);
        QCOMPARE(matingState(farm), before);
    }

    // A mating on the birth day itself passes both checks; an insemination
    // does not look at the boar's birth.
    void birthDaysPass()
    {
        FixtureFarm farm;
        matingFarm(farm);
        cycle::MatingInput in = boarMating(farm);
        // Her birth day itself; the boar was born the year before, so his check has nothing to
        // say. Each part has its own farm because a mated sow is no longer free for the next.
        in.date = "02/02/2023";
        QVERIFY(!cycle::registerMating(farm.dataDir(), in));

        FixtureFarm other;
        matingFarm(other);
        other.exec("verracos/3.7.mdb", "UPDATE configuracion SET FechaNacimient = '2023-06-01'");
        in = boarMating(other);
        in.date = "01/06/2023";
        QVERIFY(!cycle::registerMating(other.dataDir(), in));

        FixtureFarm third;
        matingFarm(third);
        third.exec("verracos/3.7.mdb", "UPDATE configuracion SET FechaNacimient = '2023-06-01'");
        in = insemination(third, "Pietrain");
        // The day refused for the boar in refusals() passes here, since no boar takes part.
        in.date = "31/05/2023";
        QVERIFY(!cycle::registerMating(third.dataDir(), in));
    }

    // A file name kept in a register row reaches only its own folder: a
    // name with a quote, a separator or ".." is refused with a message and
    // nothing is written, not even the sow's rows that came before the boar.
    void unfitFileNamesRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("archivo");
        for (const char* t : {"Cerdas", "Verracos"}) {
            // A QByteArray, so that the + below joins it with the literal into a row name that
            // tells the table.
            const QByteArray name(t);
            QTest::newRow(name + " quote") << t << "12.5'.mdb";
            // Followed as a path, this name would lead back to the sow's real file. It is refused
            // for its separator, whether or not the target exists.
            QTest::newRow(name + " slash") << t << "../cerdas/12.5.mdb";
            QTest::newRow(name + " backslash") << t << "..\\verracos\\3.7.mdb";
            QTest::newRow(name + " dots") << t << "..";
        }
    }

    void unfitFileNamesRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, archivo);
        FixtureFarm farm;
        matingFarm(farm);
        // Made while the file names are still good, so that a failure further down comes from
        // registerMating.
        const cycle::MatingInput in = boarMating(farm);
        // One statement serves both registers: 12.5 is a sow's code and 3.7 a boar's, so only the
        // row of the table under test changes.
        farm.exec("actual.mdb", QStringLiteral("UPDATE %1 SET Archivo = ? WHERE Numero IN ('12.5', '3.7')").arg(table),
                  {archivo});
        const QString before = matingState(farm);
        try {
            cycle::registerMating(farm.dataDir(), in);
            QFAIL("not refused");
        } catch (const Failure& f) {
            // The message has to carry the unfit name, for the user to find the row to correct.
            QVERIFY2(f.text().contains(archivo), qPrintable(f.text()));
        }
        QCOMPARE(matingState(farm), before);
        // The picks go through the same file names, so merely showing the animal has to fail as
        // well.
        if (table == "Cerdas")
            QVERIFY_THROWS_EXCEPTION(Failure, cycle::sowInfo(farm.dataDir(), "12.5"));
        else
            QVERIFY_THROWS_EXCEPTION(Failure, cycle::boarInfo(farm.dataDir(), "3.7"));
    }

    // A breeding code with a quote or a separator never names a file.
    void unfitCodes()
    {
        // The rule is tried at two levels: isFitCode says no, and the functions that build a path
        // give an empty one, which callers have to check for. A single dot, as in 12.5, is
        // allowed.
        for (const char* code : {"12.5'", "12/5", "12\\5", "..", "12\"5"}) {
            QVERIFY2(!herd::registers::isFitCode(code), code);
            QVERIFY2(herd::registers::sowFile("/d/", code).isEmpty(), code);
            QVERIFY2(herd::registers::boarFile("/d/", code).isEmpty(), code);
        }
        QVERIFY(herd::registers::isFitCode("12.5"));
    }

    // A mating that fails half-way, at the boar's file after the sow's rows
    // and the register were written, leaves every file as it was.
    void failureHalfWayLeavesEverything()
    {
        // A way to break one of the own files: a label for the report, the file and the statement
        // run on it.
        struct Case {
            const char* name;
            const char* file;
            const char* sql;
        };
        const QList<Case> cases{
            {"boar's matings table lost", "verracos/3.7.mdb", "DROP TABLE Montas"},
            {"boar's card without its row", "verracos/3.7.mdb", "DELETE FROM configuracion"},
            {"sow's cycle table lost", "cerdas/12.5.mdb", "DROP TABLE Ciclos"},
        };
        for (const Case& k : cases) {
            FixtureFarm farm;
            matingFarm(farm);
            // Built before the damage, like the input of a window that was open when the file went
            // bad.
            const cycle::MatingInput in = boarMating(farm);
            farm.exec(k.file, k.sql);
            const QString before = matingState(farm);
            QVERIFY_THROWS_EXCEPTION(Failure, cycle::registerMating(farm.dataDir(), in));
            // The mating spans the farm file and two own files, so a failure in any of these must
            // also take back what was already written to the others. The name tells which case
            // left something behind.
            QVERIFY2(matingState(farm) == before, k.name);
        }
        FixtureFarm farm;
        matingFarm(farm);
        const cycle::MatingInput in = boarMating(farm);
        // Here the whole file is gone and not just a table in it. The state before and after is
        // therefore read from the two files that remain.
        QVERIFY(QFile::remove(farm.path("verracos/3.7.mdb")));
        const QString before = lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb"));
        QVERIFY_THROWS_EXCEPTION(Failure, cycle::registerMating(farm.dataDir(), in));
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")) + lotinputs::dump(farm.path("cerdas/12.5.mdb")), before);
    }
};

QTEST_MAIN(TstMating)
#include "tst_mating.moc"
