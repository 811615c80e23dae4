// The pending-work lists as plain functions: which piglets each list takes,
// their cells and totals, and the printed text line for line.
#include <QTest>

#include "clock.h"
#include "pending.h"
#include "pendingfarm.h"
#include "reporttext.h"
#include "settings.h"

namespace {

using Rows = QList<QStringList>;

const QStringList kP1{"1", "12.105", "05/03/2024", "10", "2", "1.5", "4.25", "$2,500.", "H"};
const QStringList kP4{"4", "12.105", "05/03/2024", "10", "2", "1.5", "4.25", "$12.5", "M"};
const QStringList kP7{"7", "5.11", "15/03/2024", "0", "2", "1.5", "4.25", "$0.", "H"};
const QStringList kP8{"8", "5.11", "", "", "2", "1", "", "($6)", "M"};

const pending::Member& member(const char* name)
{
    const pending::Member* m = pending::member(QString::fromLatin1(name));
    if (!m)
        qFatal("no list %s", name);
    return *m;
}

using reporttext::company;
using reporttext::companyLines;
using reporttext::lines;

}  // namespace

class TstPending : public QObject {
    Q_OBJECT
private slots:
    void membersNameTheirFlagsAndTitles()
    {
        QStringList names, flags;
        for (const pending::Member& m : pending::members()) {
            names << m.name;
            flags << m.flag.toLower();
        }
        QCOMPARE(names, (QStringList{"cr_sincastrar", "cr_sinvermifugar", "cr_lechonessinmarcar",
                                     "cr_lechonessindescol", "cr_lechonessindescolar"}));
        QCOMPARE(flags, (QStringList{"castrado", "vermifugado", "marcado", "descolmillado", "descolado"}));
        QCOMPARE(member("cr_sincastrar").caption, QString("Lechones pendientes de castrar"));
        QCOMPARE(member("cr_lechonessindescol").title, QString("                    LECHONES SIN DESCOLMILLAR"));
        QCOMPARE(member("cr_sinvermifugar").title.size(), 44);
        QVERIFY(!pending::member("cr_sincastrar "));
    }

    // Each list tests only its own flag: a False flag lists the piglet, True
    // and an empty flag do not; only sows in "Lactancia" exactly are read.
    void eachListTakesItsOwnFlag_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("cost");
        QTest::newRow("castrar") << "cr_sincastrar" << Rows{kP1, kP7, kP8} << "3" << "$2,494.4";
        QTest::newRow("vermifugar") << "cr_sinvermifugar" << Rows{kP1, kP4, kP8} << "3" << "$2,506.9";
        QTest::newRow("marcar") << "cr_lechonessinmarcar" << Rows{kP1, kP4} << "2" << "$2,512.5";
        QTest::newRow("descolmillar") << "cr_lechonessindescol" << Rows{kP1, kP7} << "2" << "$2,500.";
        QTest::newRow("descolar") << "cr_lechonessindescolar" << Rows{kP1, kP8} << "2" << "$2,494.4";
    }
    void eachListTakesItsOwnFlag()
    {
        QFETCH(QString, name);
        QFETCH(Rows, rows);
        QFETCH(QString, count);
        QFETCH(QString, cost);
        FixtureFarm farm;
        pendingfarm::build(farm);
        const pending::List list = pending::build(farm.dataDir(), pending::member(name)->flag, Clock::today());
        QVERIFY(!list.noSows);
        QCOMPARE(list.rows, rows);
        QCOMPARE(list.count, count);
        QCOMPARE(list.costText, cost);
        // The sow without her file and the one whose file is no database are
        // left out and named; the others are listed all the same.
        QCOMPARE(list.missing, (QStringList{"20.2", "20.3"}));
    }

    void emptyRegisterAndNothingPending()
    {
        FixtureFarm farm;
        const pending::List none = pending::build(farm.dataDir(), "Castrado", Clock::today());
        QVERIFY(none.noSows);
        QVERIFY(none.rows.isEmpty());

        pendingfarm::addSow(farm, "3.8", "Gestacion");
        pendingfarm::addPiglet(farm, "3.8", "1", {0, 0, 0, 0, 0}, "2024-03-01", 7);
        pendingfarm::addSow(farm, "20.1", "Lactancia");
        const pending::List empty = pending::build(farm.dataDir(), "Castrado", Clock::today());
        QVERIFY(!empty.noSows);
        QVERIFY(empty.rows.isEmpty());
        QCOMPARE(empty.count, QString("0"));
        QCOMPARE(empty.costText, QString("$0."));
        QVERIFY(empty.missing.isEmpty());
    }

    // A stored file name that would reach outside the sows' folder is never
    // opened: the sow counts as one whose file cannot be found.
    void unfitFileNameIsNotFollowed()
    {
        FixtureFarm farm;
        pendingfarm::addSow(farm, "12.105", "Lactancia");
        pendingfarm::addPiglet(farm, "12.105", "1", {0, 0, 0, 0, 0}, "2024-03-05", 1);
        farm.exec("actual.mdb", "UPDATE Cerdas SET Archivo = '../cerdas/12.105.mdb'");
        const pending::List list = pending::build(farm.dataDir(), "Castrado", Clock::today());
        QVERIFY(list.rows.isEmpty());
        QCOMPARE(list.missing, QStringList{"12.105"});
    }

    void money_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands") << 2500.0 << "$2,500.";
        QTest::newRow("one decimal") << 12.5 << "$12.5";
        QTest::newRow("negative") << -5.6 << "($6)";
        QTest::newRow("zero") << 0.0 << "$0.";
        QTest::newRow("rounded") << 1234567.891 << "$1,234,567.89";
        QTest::newRow("large negative") << -1234.5 << "($1,235)";
    }
    void money()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(pending::money(value), shown);
    }

    // The printed list: a sow code wider than its column prints whole and
    // only its line grows; every line that fits is 64 characters; a piglet
    // number keeps its first five characters; weights keep the decimals
    // their cells hold; an empty cell prints blanks; the farrowing date
    // after the sow's code keeps a blank before it, as dd/MM/yy.
    void printout()
    {
        FixtureFarm farm;
        company();
        pendingfarm::build(farm);
        const pending::List list = pending::build(farm.dataDir(), "Castrado", Clock::today());
        Rows rows = list.rows;
        rows << QStringList{"1234567", "9.1", "", "", "", "1.375", "12.3456", "$0.", ""};
        const QString text =
            pending::report(member("cr_sincastrar").title, Clock::today(), rows, list.count, list.costText);
        QVERIFY(text.endsWith("\r\n"));
        const QString rule(67, '_');
        const QStringList expected = companyLines() + QStringList{
            "",
            rule,
            "",
            "                       LECHONES SIN CASTRAR",
            "                             15/03/2024",
            rule,
            "",
            "No.  CERDA   FECHA      EDAD  CICLO  PESO   PESO     COSTO    SEXO",
            "           NACIMIENTO                PARTO  ACTUAL  INICIAL",
            rule,
            "1    12.105  05/03/24      10     2   1.5  4.25       $2,500.   H",
            "7     5.11  15/03/24       0     2   1.5  4.25           $0.   H",
            "8     5.11                       2     1                ($6)   M",
            "12345  9.1" + QString(24, ' ') + "  1.38 12.35           $0.    ",
            rule,
            "",
            "Total Lechones :3",
            "Total Costo    :$2,494.4",
            rule,
        };
        QCOMPARE(lines(text), expected);
        QCOMPARE(expected[16].size(), 65);
        for (int i = 17; i <= 19; ++i)
            QCOMPARE(expected[i].size(), 64);
    }

    void printoutWithNothingPending()
    {
        FixtureFarm farm;
        company();
        const QStringList l = lines(pending::report(member("cr_lechonessindescolar").title, QDate(2024, 1, 2), {},
                                                    "0", "$0."));
        QCOMPARE(l.mid(9, 7), (QStringList{"                       LECHONES SIN DESCOLAR",
                                           "                             02/01/2024", QString(67, '_'), "",
                                           "No.  CERDA   FECHA      EDAD  CICLO  PESO   PESO     COSTO    SEXO",
                                           "           NACIMIENTO                PARTO  ACTUAL  INICIAL",
                                           QString(67, '_')}));
        QCOMPARE(l.mid(16), (QStringList{QString(67, '_'), "", "Total Lechones :0", "Total Costo    :$0.",
                                         QString(67, '_')}));
    }

    // The available piglets: every piglet of the nursing sows whatever its
    // flags, the count taken from their cards, the places no piglet row
    // reaches left empty and printed as blanks; a sow without her file is
    // skipped and named.
    void availablePiglets()
    {
        FixtureFarm farm;
        company();
        pendingfarm::build(farm);
        farm.exec("cerdas/12.105.mdb", "UPDATE configuracion SET NoLechones = 5");
        farm.exec("cerdas/5.11.mdb", "UPDATE configuracion SET NoLechones = 2");
        farm.exec("cerdas/3.8.mdb", "UPDATE configuracion SET NoLechones = 9");
        const pending::Member& m = pending::available();
        QCOMPARE(m.name, QString("cr_lechonesdispo"));
        QVERIFY(m.flag.isEmpty());
        const pending::List list = pending::build(farm.dataDir(), m.flag, Clock::today());
        const QStringList p2{"2", "12.105", "05/03/2024", "10", "2", "1.5", "4.25", "$10.", "H"};
        QStringList p3 = p2;
        p3[0] = "3";
        QCOMPARE(list.rows, (Rows{kP1, p2, p3, kP4, kP7, kP8, QStringList(9)}));
        QCOMPARE(list.count, QString("7"));
        QCOMPARE(list.costText, QString("$2,526.9"));
        QCOMPARE(list.missing, (QStringList{"20.2", "20.3"}));
        const QStringList printed =
            lines(pending::report(m.title, Clock::today(), list.rows, list.count, list.costText));
        QCOMPARE(printed[9], QString("                        LECHONES DISPONIBLES"));
        QCOMPARE(printed.mid(20, 6), (QStringList{"7     5.11  15/03/24       0     2   1.5  4.25           $0.   H",
                                                  "8     5.11                       2     1                ($6)   M",
                                                  QString(64, ' '), QString(67, '_'), "", "Total Lechones :7"}));
    }

    // More piglet rows than the cards count: every row is listed and counted.
    void availablePigletsBeyondTheCards()
    {
        FixtureFarm farm;
        pendingfarm::build(farm);
        farm.exec("cerdas/12.105.mdb", "UPDATE configuracion SET NoLechones = -3");
        const pending::List list = pending::build(farm.dataDir(), QString(), Clock::today());
        QCOMPARE(list.rows.size(), 6);
        QCOMPARE(list.count, QString("6"));
    }
};

QTEST_MAIN(TstPending)
#include "tst_pending.moc"
