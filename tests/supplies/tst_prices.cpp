// The sale price table: its one row, read and stored, and the printed list.
#include <QTest>

#include "calc.h"
#include "fixture.h"
#include "prices.h"

using namespace supplies;

// Price lists here are twenty strings, one for each weight band from the lightest to the heaviest,
// and an empty string means that the band has no price. The tests that touch the table build their
// own FixtureFarm, so neither sees what the other stored; the two on the printed list need no
// farm.
class TstPrices : public QObject {
    Q_OBJECT
private slots:
    void readAndStore()
    {
        FixtureFarm f;
        // Index 0 is "1a5", index 15 is "36a38" and index 19 is "50a". The second figure is
        // written as text and has to come back as the same digits; the NULL has to come back as an
        // empty string.
        f.exec("actual.mdb", "UPDATE precios SET \"1a5\" = 4200, \"36a38\" = '3100.5', \"50a\" = NULL");
        QStringList p = readPrices(f.dataDir());
        QCOMPARE(p.size(), 20);
        QCOMPARE(p[0], QString("4200"));
        QCOMPARE(p[15], QString("3100.5"));
        QCOMPARE(p[19], QString());

        // Each change goes a different way: a filled band is emptied, an empty one is filled, and
        // one takes a negative figure. The emptied band must be NULL in the table, not 0, and
        // storing must leave the table at one row.
        p[0] = "";
        p[19] = "2800";
        p[1] = "-35.5";
        storePrices(f.dataDir(), p);
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM precios").toInt(), 1);
        QVERIFY(f.value("actual.mdb", "SELECT \"1a5\" FROM precios").isNull());
        QCOMPARE(f.value("actual.mdb", "SELECT \"6a10\" FROM precios").toDouble(), -35.5);
        // The sale value reads what was stored; an emptied band reads 0.
        QCOMPARE(Calc::costokilo(60), 60 * 2800.0);
        // 5.9 lies between the names "1a5" and "6a10". The answer 0 shows that it is not charged
        // at the -35.5 just stored for the second band.
        QCOMPARE(Calc::costokilo(5.9), 0.0);
        // This band was not changed between reading and storing, so its 3100.5 has to survive the
        // round trip.
        QCOMPARE(Calc::costokilo(37.99), 37.99 * 3100.5);
    }

    // A table that lost its row gets an empty one when it is read.
    void missingRowIsMade()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "DELETE FROM precios");
        // Twenty empty strings are the answer, and the row is made as a side effect of the read,
        // which is why the count is taken only afterwards.
        QCOMPARE(readPrices(f.dataDir()), QStringList(QList<QString>(20)));
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM precios").toInt(), 1);
        // One price and nineteen empty ones make the twenty bands. The count must stay at one, so
        // the store has to fill the row that the read made instead of adding another.
        storePrices(f.dataDir(), QStringList{"1"} + QStringList(QList<QString>(19)));
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM precios").toInt(), 1);
        QCOMPARE(f.value("actual.mdb", "SELECT \"1a5\" FROM precios").toDouble(), 1.0);
    }

    // The printed list, line for line, with a negative price, an empty band,
    // a price below one and a price in thousands.
    void listText()
    {
        // Bands left unset print a blank cell, while the "0" given to index 3 prints as $.00, so
        // no price and a price of zero stay apart.
        QStringList p(QList<QString>(20));
        p[0] = "4200";
        p[1] = "-35.5";
        p[2] = "0.5";
        p[3] = "0";
        p[9] = "1234.567";
        p[19] = "1500";
        // The header closes with a blank line of its own, which accounts for the empty string
        // before the first rule in the expected lines.
        const QString header = "    \r\nGranja La Loma\r\n900.123\r\nTel.555\r\nCalle 1\r\nCali,Colombia\r\n\r\n";
        const QString text = priceListText(header, QDate(2024, 3, 15), p);
        const QStringList lines = text.split("\r\n");
        const QString rule(53, '_');
        // Lines are compared character by character, uneven spacing in the band names included.
        // 1234.567 is rounded to $1,234.57, and the last empty string shows that the text ends
        // with a line break after the closing rule.
        const QStringList expected{
            "    ",
            "Granja La Loma",
            "900.123",
            "Tel.555",
            "Calle 1",
            "Cali,Colombia",
            "",
            rule,
            "",
            "                    LISTA DE PRECIOS",
            "                         15/03/2024",
            rule,
            "",
            "             KILOS             PRECIO POR",
            "                                   KILO",
            rule,
            "             1 - 5              $4,200.00",
            "             6 -10                -$35.50",
            "             10 -12                  $.50",
            "             12 - 14                 $.00",
            "             14 - 16                     ",
            "             16 -18                      ",
            "             18 - 20                     ",
            "             20 - 22                     ",
            "             22 - 24                     ",
            "             24 - 26            $1,234.57",
            "             26 - 28                     ",
            "             28 - 30                     ",
            "             30 - 32                     ",
            "             32 - 34                     ",
            "             34 - 36                     ",
            "             36 - 38                     ",
            "             38 - 40                     ",
            "             40 - 45                     ",
            "             45 - 50                     ",
            "             Mas de 50          $1,500.00",
            rule,
            "",
        };
        QCOMPARE(lines, expected);
        for (int i = 16; i < 36; ++i)
            QCOMPARE(lines[i].size(), 41);
    }

    // A figure wider than its cell prints whole rather than cut.
    void wideFigureWhole()
    {
        QStringList p(QList<QString>(20));
        p[0] = "123456789012";
        const QStringList lines = priceListText(QString(), QDate(2024, 3, 15), p).split("\r\n");
        QCOMPARE(lines[9], QString("             1 - 5       $123,456,789,012.00"));
    }
};

QTEST_GUILESS_MAIN(TstPrices)
#include "tst_prices.moc"
