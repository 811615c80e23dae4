// The animals available per active lot: the list's columns, its total, the
// printed list and the chart's figures.
#include <QTest>

#include "disponibles.h"
#include "fixture.h"

namespace {

// Handed to the code as today's date, so the day counts and the expected dates below do not depend
// on when the test runs.
const QDate kToday(2024, 3, 15);

// An ActiveLot carries its start date as ISO text, not as a QDate, so the conversion is done here
// once.
disponibles::ActiveLot lot(double code, int head, const QDate& start)
{
    return {code, head, start.toString(Qt::ISODate)};
}

}  // namespace

class TstDisponibles : public QObject {
    Q_OBJECT
private slots:
    // The padding is 12 less the length of the text and stops at 0: 11 characters leave 1 blank,
    // and 13 leave none rather than a negative count.
    void space_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<int>("blanks");
        QTest::newRow("empty") << "" << 12;
        QTest::newRow("two") << " 7" << 10;
        QTest::newRow("eleven") << "12345678901" << 1;
        QTest::newRow("twelve") << "123456789012" << 0;
        QTest::newRow("longer") << "1234567890123" << 0;
    }
    void space()
    {
        QFETCH(QString, x);
        QFETCH(int, blanks);
        QCOMPARE(disponibles::space(x), QString(blanks, u' '));
    }

    // Columns left-aligned in 12, never cut; the day count signed.
    void listLines_data()
    {
        QTest::addColumn<double>("code");
        QTest::addColumn<int>("head");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("line");
        // A number that is not negative starts with a blank in the place of its sign, so 7 is two
        // characters and takes 10 more blanks to fill the column.
        QTest::newRow("ten days ago") << 7.0 << 40 << kToday.addDays(-10)
                                      << " 7" + QString(10, u' ') + " 40" + QString(9, u' ') + "05/03/2024  " + " 10";
        // The minus takes the place of the leading blank: 15 March less 18 March gives -3.
        QTest::newRow("start after today") << 12.0 << 5 << kToday.addDays(3)
                                           << " 12          5          18/03/2024  -3";
        // Sign place plus 11 digits fill the 12 exactly, so no padding follows and the blank
        // before the 3 is the head count's own sign place.
        QTest::newRow("a code of 12 characters")
            << 12345678901.0 << 3 << kToday << " 12345678901 3          15/03/2024   0";
    }
    void listLines()
    {
        QFETCH(double, code);
        QFETCH(int, head);
        QFETCH(QDate, start);
        QFETCH(QString, line);
        QCOMPARE(disponibles::listLine(lot(code, head, start), kToday), line);
    }

    // Three lots of 10, 20 and 31: the total, the printed list and the chart.
    void totalsReportAndChart()
    {
        const QList<disponibles::ActiveLot> lots{lot(1, 10, kToday), lot(4, 20, kToday), lot(2, 31, kToday)};
        const disponibles::Listing l = disponibles::listing(lots, kToday);
        QCOMPARE(l.total, 61.0);
        QCOMPARE(l.lines.size(), 3);
        const QString rule(42, u'_');
        const QString expected = "HEAD\r\n" + rule + "\r\n\r\n" + "           ANIMALES DISPONIBLES\r\n" + rule +
                                 "\r\n" + "LOTE      CANTIDAD    FECHA INICIO  DIAS\r\n" + rule + "\r\n" +
                                 l.lines.join("\r\n") + "\r\n" + rule + "\r\n" + "Total:" + QString(14, u' ') +
                                 "61\r\n" + rule + "\r\n";
        QCOMPARE(disponibles::report("HEAD\r\n", l.lines, "61"), expected);

        const disponibles::ChartFigures f = disponibles::chartFigures(lots);
        // A sort by code would give 1, 2, 4.
        QCOMPARE(f.labels, (QStringList{"1", "4", "2"}));  // the view's order, not sorted
        QCOMPARE(f.values, (QList<double>{10, 20, 31}));
        // 61 / 3 = 20.333, cut to two decimals. The total and the lot count keep the leading
        // blank; the average has none.
        QCOMPARE((QStringList{f.total, f.lots, f.average}), (QStringList{" 61", " 3", "20.33"}));
    }

    // The total is right-aligned in 16 characters after "Total:", thousands grouped: "1,234" takes
    // 5 and leaves 11 blanks. The last row needs 18, so it overruns the cell uncut, with one blank
    // before it.
    void totalLineAndAverage_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("grouped") << "1234" << "Total:" + QString(11, u' ') + "1,234";
        QTest::newRow("negative") << "-5" << "Total:" + QString(14, u' ') + "-5";
        QTest::newRow("empty") << "" << "Total:" + QString(16, u' ');
        QTest::newRow("wider than its cell") << "12345678901234" << "Total: 12,345,678,901,234";
    }
    void totalLineAndAverage()
    {
        QFETCH(QString, total);
        QFETCH(QString, line);
        const QStringList lines = disponibles::report({}, {}, total).split("\r\n");
        // The report ends in a line break, so the split leaves an empty last piece; before it come
        // the closing rule and then the total, third from the end.
        QCOMPARE(lines.value(lines.size() - 3), line);
        // One lot: its head count, a whole number written with the separator.
        QCOMPARE(disponibles::chartFigures({lot(3, 25, kToday)}).average, QStringLiteral("25."));
    }

    // The active lots in the view's order; inactive ones left out.
    void activeLotsOfTheIndex()
    {
        FixtureFarm farm;
        QVERIFY(disponibles::activeLots(farm.dataDir()).isEmpty());
        farm.addLot(9, kToday, 3);
        farm.addLot(2, kToday, 4, false);
        // No head but still active, so it must be listed with a 0.
        farm.addLot(5, kToday.addDays(-1), 0);
        const auto lots = disponibles::activeLots(farm.dataDir());
        // Lot 9 stays ahead of lot 5, as they were added, not by code.
        QCOMPARE(disponibles::listing(lots, kToday).lines,
                 (QStringList{" 9           3          15/03/2024   0", " 5           0          14/03/2024   1"}));
    }
};

QTEST_MAIN(TstDisponibles)
#include "tst_disponibles.moc"
