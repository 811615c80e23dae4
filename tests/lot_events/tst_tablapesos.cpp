// The lot weight table: placing the weighings, the straight-line filling, the
// per-day figures and estimates, on plain rows and on a lot's own file.
#include <QTest>

#include "database.h"
#include "fixture.h"
#include "tablapesos.h"

using pesos::Weighing;

namespace {

const QDate kDay0(2024, 1, 1);

QString day(int d) { return kDay0.addDays(d).toString(Qt::ISODate); }

// One animal's column, "-" for an empty cell.
QStringList column(const pesos::WeightTable& t, int k)
{
    QStringList out;
    for (int r = 0; r < t.days(); ++r) {
        const auto v = t.cell(r, k);
        out << (v ? QString::number(*v, 'f', 2) : QStringLiteral("-"));
    }
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(QList<Weighing>)

class TstTablaPesos : public QObject {
    Q_OBJECT
private slots:
    // The filling of one animal's column, in a table spanning the days of
    // the weighings (a second animal weighed on day 0 and on the last day
    // fixes the range where the first animal does not).
    void filling_data()
    {
        QTest::addColumn<QList<Weighing>>("rows");
        QTest::addColumn<QStringList>("cells");
        auto w = [](int d, const QString& peso) { return Weighing{"1", peso, day(d)}; };
        QTest::newRow("straight line between two weighings")
            << QList<Weighing>{w(0, "20"), w(4, "30")}
            << QStringList{"20.00", "22.50", "25.00", "27.50", "30.00"};
        QTest::newRow("late animal: first day empty, line from 0")
            << QList<Weighing>{w(3, "30")} << QStringList{"-", "10.00", "20.00", "30.00"};
        QTest::newRow("a 0 after a weight stays and starts the next line")
            << QList<Weighing>{w(0, "20"), w(1, "0"), w(3, "30")} << QStringList{"20.00", "0.00", "15.00", "30.00"};
        QTest::newRow("a 0 inside a gap is overwritten")
            << QList<Weighing>{w(0, "20"), w(2, "0"), w(3, "30")} << QStringList{"20.00", "23.33", "26.67", "30.00"};
        QTest::newRow("after the last weight the cells stay empty")
            << QList<Weighing>{w(0, "20")} << QStringList{"20.00", "-", "-", "-"};
        QTest::newRow("second weighing on one day: the later row stands")
            << QList<Weighing>{w(0, "20"), w(0, "21"), w(2, "25")} << QStringList{"21.00", "23.00", "25.00", "-"};
        QTest::newRow("numbers compared as numbers: 01 is animal 1")
            << QList<Weighing>{Weighing{"01", "40", day(0)}, Weighing{" 1 ", "44", day(2)}}
            << QStringList{"40.00", "42.00", "44.00", "-"};
    }
    void filling()
    {
        QFETCH(QList<Weighing>, rows);
        QFETCH(QStringList, cells);
        // Animal 2 fixes the range at days 0 to 3 unless the rows reach further.
        QList<Weighing> all = rows;
        all << Weighing{"2", "50", day(0)} << Weighing{"2", "50", day(3)};
        const auto t = pesos::TablaPesos(all, {"1", "2"}, 2);
        QCOMPARE(t.F, kDay0);
        QCOMPARE(column(t, 0), cells);
    }

    // A lot of four animals over three days: a late animal, one missing on
    // a day, a weighing of an animal the lot does not have, a day without a
    // single weight; per-day figures and their texts.
    void figures()
    {
        const QList<Weighing> rows{
            {"1", "20", day(0)}, {"2", "22", day(0)}, {"3", "24", day(0)},  // animal 4 not yet weighed
            {"1", "1000", day(1)},  // replaced below: the later row of the day stands
            {"1", "30", day(1)},   {"2", "30", day(1)}, {"3", "30", day(1)}, {"4", "30", day(1)},
            {"99", "500", day(1)},  // no such animal: counts nowhere
            {"1", "1200", day(4)}, {"2", "1300", day(4)}, {"3", "1400", day(4)}, {"4", "1500", day(4)},
        };
        const auto t = pesos::TablaPesos(rows, {"1", "2", "3", "4"}, 4);
        QCOMPARE(t.R, 13);
        QCOMPARE(t.D, 4);
        QVERIFY(!t.singleWeighing);
        QCOMPARE(t.dayLabels.first(), QStringLiteral("01/01/2024"));
        QCOMPARE(t.dayLabels.last(), QStringLiteral("05/01/2024"));
        QCOMPARE(t.animalLabels, (QStringList{"Anim No.  1", "Anim No.  2", "Anim No.  3", "Anim No.  4"}));
        // Day 0: three of four have a weight: S 66, C 3, average 22, estimate 88.
        QCOMPARE(t.sum[0], 66.0);
        QCOMPARE(t.count[0], 3);
        QCOMPARE(t.averageText(0), QStringLiteral("22."));
        QVERIFY(t.estimated(0));
        QCOMPARE(t.totalText(0), QStringLiteral("E:88."));
        // Day 1: all four: the plain sum.
        QCOMPARE(t.totalText(1), QStringLiteral("120."));
        QVERIFY(!t.estimated(1));
        // Day 2 is filled in: (30 + 1200) / ... each on its own line.
        QCOMPARE(*t.cell(2, 0), 30 + (1200 - 30) / 3.0);
        QCOMPARE(t.recorded(2, 0), std::nullopt);
        QCOMPARE(*t.recorded(1, 0), 30.0);
        // Day 4: grouped thousands.
        QCOMPARE(t.totalText(4), QStringLiteral("5,400."));
        QCOMPARE(t.averageText(4), QStringLiteral("1,350."));
    }

    // A day on which no animal has a weight above 0 has no average and no
    // total (and divides by nothing).
    void dayWithoutWeights()
    {
        const QList<Weighing> rows{{"1", "0", day(0)}, {"2", "0", day(0)}};
        const auto t = pesos::TablaPesos(rows, {"1", "2"}, 2);
        QCOMPARE(t.count[0], 0);
        QCOMPARE(t.average(0), std::nullopt);
        QCOMPARE(t.total(0), std::nullopt);
        QCOMPARE(t.averageText(0), QString());
        QCOMPARE(t.totalText(0), QString());
        QVERIFY(!t.estimated(0));
    }

    // As many weighing rows as head count means "weighed once", whatever the days.
    void singleWeighing_data()
    {
        QTest::addColumn<QList<Weighing>>("rows");
        QTest::addColumn<bool>("single");
        QTest::newRow("all on one day") << QList<Weighing>{{"1", "20", day(0)}, {"2", "21", day(0)}} << true;
        QTest::newRow("spread over days") << QList<Weighing>{{"1", "20", day(0)}, {"2", "21", day(5)}} << true;
        QTest::newRow("one animal missed")
            << QList<Weighing>{{"1", "20", day(0)}} << false;
    }
    void singleWeighing()
    {
        QFETCH(QList<Weighing>, rows);
        QFETCH(bool, single);
        QCOMPARE(pesos::TablaPesos(rows, {"1", "2"}, 2).singleWeighing, single);
    }

    // Rows lacking a date, a weight or a number are left out; so are
    // animals without a number; a non-numeric number matches as text.
    void incompleteRows()
    {
        const QList<Weighing> rows{
            {"1", "20", day(0)}, {"1", "", day(1)}, {"", "40", day(1)}, {"1", "40", ""},
            {"1", "40", "no es fecha"}, {"A7", "33", day(2)}, {"1", "30", day(2)},
        };
        const auto t = pesos::TablaPesos(rows, {"1", "", "A7"}, 2);
        QCOMPARE(t.R, 3);
        QCOMPARE(t.D, 2);
        QCOMPARE(t.animalLabels, (QStringList{"Anim No.  1", "Anim No.  A7"}));
        QCOMPARE(column(t, 0), (QStringList{"20.00", "25.00", "30.00"}));
        QCOMPARE(column(t, 1), (QStringList{"-", "16.50", "33.00"}));
    }

    // The table read from a lot's own file, arrival weighings included.
    void fromLotFile()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(7, QDate(2024, 1, 1), 3);
        farm.addAnimal(7, "1", QDate(2024, 1, 1), 20, 100);
        farm.addAnimal(7, "2", QDate(2024, 1, 1), 24, 100);
        farm.addAnimal(7, "3", QDate(2024, 1, 3), 30, 100);  // arrived late
        farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 40, '2024-01-05'), "
                        "('2', 44, '2024-01-05'), ('3', 40, '2024-01-05')");
        const auto t = pesos::TablaPesos(file, 3);
        QCOMPARE(t.R, 6);
        QCOMPARE(t.days(), 5);
        QCOMPARE(column(t, 0), (QStringList{"20.00", "25.00", "30.00", "35.00", "40.00"}));
        QCOMPARE(column(t, 2), (QStringList{"-", "15.00", "30.00", "35.00", "40.00"}));
        QCOMPARE(t.totalText(0), QStringLiteral("E:66."));
        QCOMPARE(t.totalText(4), QStringLiteral("124."));
        QCOMPARE(t.averageText(1), QStringLiteral("23."));
        // The weighings recorded, apart from the days filled in between.
        QCOMPARE(t.recorded(0, 0), std::optional<double>(20));
        QCOMPARE(t.recorded(1, 0), std::nullopt);
        QCOMPARE(t.recorded(2, 2), std::optional<double>(30));
        QCOMPARE(t.recorded(4, 2), std::optional<double>(40));
        QCOMPARE(t.weighed(1), false);
        QCOMPARE(t.weighed(2), true);
    }

    // Read from the file, the table is the one made of the same rows read
    // as stored, whatever the rows hold: weights as numbers or texts, blank
    // fields (a no-break space is blank too), dates that are none or no
    // text, a day that comes back after others, numbers with blanks or
    // leading zeros, two weighings of an animal on one day, an animal the
    // lot does not have.
    void fileAsItsRows()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(7, QDate(2024, 1, 1), 4);
        for (const char* n : {"1", "2", "A7", "4"})
            farm.addAnimal(7, QString::fromLatin1(n), QDate(2024, 1, 1), 20, 100);
        farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('2', '41.5 kg', '2024-01-09'), "
                        "(' 1', 30, '2024-01-05'), ('1', 38, '2024-01-09'), ('01', 40, '2024-01-09'), "
                        "('9', 90, '2024-01-09'), ('A7', NULL, '2024-01-12'), ('A7', 35, '2024-01-07'), "
                        "('4', '  ', '2024-01-08'), ('4', 52, 'no es fecha'), ('4', 50, '2024-01-15'), "
                        "('', 10, '2024-01-06'), ('2', 0, '2024-01-11'), ('1', 36, '2024-01-07'), "
                        "('2', 39, '2024-01-05'), (char(160), 12, '2024-01-06'), ('4', 47, 20240110), "
                        "('A7', 37, '2024-01-09'), ('1', 33, '2024-01-06')");
        QList<Weighing> rows;
        {
            db::Connection c(file);
            QSqlQuery q = c.exec(QStringLiteral("SELECT Numero, Peso, Fecha FROM Pesos ORDER BY rowid"));
            while (q.next())
                rows.append({q.value(0), q.value(1), q.value(2)});
        }
        const auto fromFile = pesos::TablaPesos(file, 4);
        const auto fromRows = pesos::TablaPesos(rows, {"1", "2", "A7", "4"}, 4);
        QCOMPARE(fromFile.R, fromRows.R);
        QCOMPARE(fromFile.dayLabels, fromRows.dayLabels);
        QCOMPARE(fromFile.animalLabels, fromRows.animalLabels);
        QVERIFY(fromFile.days() > 1);
        for (int d = 0; d < fromFile.days(); ++d) {
            QCOMPARE(fromFile.totalText(d), fromRows.totalText(d));
            QCOMPARE(fromFile.averageText(d), fromRows.averageText(d));
            for (int k = 0; k < fromFile.columns(); ++k) {
                QCOMPARE(fromFile.cell(d, k), fromRows.cell(d, k));
                QCOMPARE(fromFile.recorded(d, k), fromRows.recorded(d, k));
            }
        }
    }

    // The latest day alone gives the last day of the whole table: a later
    // row lacking its weight does not move the day, rows stored out of order
    // count, of two rows of one animal that day the later stands, and a
    // number that no animal has counts nowhere.
    void latestDayAlone()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(7, QDate(2024, 1, 1), 4);
        for (const char* n : {"1", "2", "3", "4"})
            farm.addAnimal(7, QString::fromLatin1(n), QDate(2024, 1, 1), 20, 100);
        farm.exec(file, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('2', 41, '2024-01-09'), "
                        "('1', 30, '2024-01-05'), ('1', 38, '2024-01-09'), ('1', 40, '2024-01-09'), "
                        "('9', 90, '2024-01-09'), ('3', NULL, '2024-01-12'), ('3', 35, '2024-01-07'), "
                        "('05', 50, '2024-01-09')");
        const auto whole = pesos::TablaPesos(file, 4);
        const auto last = pesos::TablaPesosUltimoDia(file, 4);
        QCOMPARE(last.days(), 1);
        QCOMPARE(last.L, QDate(2024, 1, 9));
        QCOMPARE(last.R, 5);  // the rows of that day with every field, animal 9 and 05 included
        QCOMPARE(last.sum.front(), 81.0);
        QCOMPARE(last.sum.front(), whole.sum.back());
        QCOMPARE(last.count.front(), whole.count.back());
        QCOMPARE(last.totalText(0), QStringLiteral("E:162."));
        QCOMPARE(last.totalText(0), whole.totalText(whole.D));

        FixtureFarm empty;
        const QString none = empty.addLot(8, QDate(2024, 1, 1), 2);
        empty.exec(none, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', NULL, '2024-01-09')");
        QCOMPARE(pesos::TablaPesosUltimoDia(none, 2).R, 0);
    }
};

QTEST_GUILESS_MAIN(TstTablaPesos)
#include "tst_tablapesos.moc"
