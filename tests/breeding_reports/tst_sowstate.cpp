// The sow lists by state as plain functions: which sows each list takes,
// their cells and totals, and the printed text line for line.
#include <QTest>

#include "clock.h"
#include "reporttext.h"
#include "settings.h"
#include "sowstate.h"
#include "sowstatefarm.h"

namespace {

using Rows = QList<QStringList>;

const QStringList kBlankRow(8, QString());

const sowstate::Kind& kind(const char* name)
{
    const sowstate::Kind* k = sowstate::kind(QString::fromLatin1(name));
    if (!k)
        qFatal("no list %s", name);
    return *k;
}

QStringList blank(const QString& code) { return QStringList{code} + kBlankRow; }

using reporttext::company;
using reporttext::companyLines;
using reporttext::lines;

const QString kRule(70, '_');

// The lines before the headings: the company block, the title and the day.
QStringList top(const QString& title)
{
    return companyLines() + QStringList{"", kRule, "", title, QString(32, ' ') + "15/03/2024", kRule, ""};
}

}  // namespace

class TstSowState : public QObject {
    Q_OBJECT
private slots:
    void kindsNameTheirStatesAndHeadings()
    {
        QStringList names, states;
        for (const sowstate::Kind& k : sowstate::kinds()) {
            names << k.name;
            states << k.state;
        }
        QCOMPARE(names, (QStringList{"Cr_cerdasgestacion", "cr_cerdasdescanso", "cr_cerdaslactancia"}));
        QCOMPARE(states, (QStringList{"Gestacion", "Descanso", "Lactancia"}));
        QVERIFY(!sowstate::kind("cr_cerdasGestacion"));
        QCOMPARE(sowstate::headings(kind("Cr_cerdasgestacion")),
                 (QStringList{"Número", "Peso", "Ciclo", "Partos", "Gestación", "Parto Para", "No. Tetas", "Jaula",
                              "Módulo"}));
        QCOMPARE(sowstate::headings(kind("cr_cerdasdescanso")).mid(4),
                 (QStringList{"Ultimo parto", "Promedio lechones", "No. Tetas", "Jaula", "Módulo"}));
        QCOMPARE(sowstate::headings(kind("cr_cerdaslactancia")).mid(4),
                 (QStringList{"Lactancia", "Lechones", "No. Tetas", "Paridera", "Módulo"}));
        for (const sowstate::Kind& k : sowstate::kinds())
            QCOMPARE(k.heading1.size(), 70);
    }

    // Only the exact state is listed, in register order, whatever the
    // sow's Activo; a sow whose file is missing or unreadable is listed with
    // empty cells; the farrowing is expected 110 days after the gestation
    // began, and a sow without that date has none.
    void listsTakeTheExactStateInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("piglets");
        QTest::newRow("gestacion") << "Cr_cerdasgestacion"
                                   << Rows{{"1.1", "182.5", "3", "2", "01/03/2024", "19/06/2024", "14", "G4", "M1"},
                                           {"123456789012.5", "120", "1", "0", "", "", "12", "G2", "M1"}}
                                   << " 2" << " 0";
        QTest::newRow("descanso") << "cr_cerdasdescanso"
                                  << Rows{{"2.1", "150.375", "2", "1", "01/12/2023", "10.5", "12", "7", "M2"}, blank("2.2")}
                                  << " 2" << " 0";
        QTest::newRow("lactancia") << "cr_cerdaslactancia"
                                   << Rows{{"3.1", "200", "4", "4", "05/03/2024", "10", "16", "P3", "M3"},
                                           {"3.2", "190", "2", "2", "10/03/2024", "", "14", "P4", "M3"},
                                           blank("3.4"),
                                           {"3.3", "210", "5", "5", "12/03/2024", "8", "14", "12345678", "M4"}}
                                   << " 4" << " 18";
    }
    void listsTakeTheExactStateInOrder()
    {
        QFETCH(QString, name);
        QFETCH(Rows, rows);
        QFETCH(QString, count);
        QFETCH(QString, piglets);
        FixtureFarm farm;
        sowstatefarm::build(farm);
        const sowstate::List list = sowstate::build(farm.dataDir(), *sowstate::kind(name));
        QVERIFY(!list.noSows);
        QCOMPARE(list.rows, rows);
        QCOMPARE(list.count, count);
        QCOMPARE(list.pigletCount, piglets);
    }

    // An empty register is told apart from a register without the state.
    void emptyRegisterAndNoSowInTheState()
    {
        FixtureFarm farm;
        QVERIFY(sowstate::build(farm.dataDir(), kind("cr_cerdasdescanso")).noSows);
        sowstatefarm::addSow(farm, "1.1", "Gestacion");
        const sowstate::List list = sowstate::build(farm.dataDir(), kind("cr_cerdasdescanso"));
        QVERIFY(!list.noSows);
        QVERIFY(list.rows.isEmpty());
        QCOMPARE(list.count, QString(" 0"));
    }

    // Every printed row is 69 characters; the code keeps its first nine; a
    // weight keeps the decimals its cell holds; a code wider than its
    // right-aligned cell prints whole and only its line grows; a date after
    // a figure keeps a blank before it, as dd/MM/yy (never "201/03/2024");
    // the totals follow their labels after the count's blank.
    void printouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("gestacion")
            << "Cr_cerdasgestacion"
            << top("                          CERDAS EN GESTACION") +
                   QStringList{
                       "NUMERO    PESO  CICLO PARTOS INICIO   ESTIMADO  NUMERO   JAULA  MODULO",
                       "                             GESTACION  PARTO   PEZONES",
                       kRule,
                       "1.1      182.5     3     2  01/03/24  19/06/24      14     G4      M1",
                       "123456789  120     1     0                          12     G2      M1",
                       kRule,
                       "",
                       "Total Cerdas: 2",
                       kRule,
                   };
        QTest::newRow("descanso")
            << "cr_cerdasdescanso"
            << top("                            CERDAS EN DESCANSO") +
                   QStringList{
                       "NUMERO    PESO  CICLO PARTOS ULTIMO  PROMEDIO  NUMERO   JAULA  MODULO ",
                       "                             PARTO   LECHONES  PEZONES",
                       kRule,
                       "2.1      150.4     2     1  01/12/23  10.5        12       7       M2",
                       "2.2                                                                  ",
                       kRule,
                       "",
                       "Total Cerdas: 2",
                       kRule,
                   };
        QTest::newRow("lactancia")
            << "cr_cerdaslactancia"
            << top("                          CERDAS EN LACTANCIA") +
                   QStringList{
                       "NUMERO    PESO  CICLO PARTOS  FECHA     NUMERO   NUMERO JAULA   MODULO",
                       "                              PARTO   LECHONES  PEZONES",
                       kRule,
                       "3.1        200     4     4  05/03/24        10      16     P3      M3",
                       "3.2        190     2     2  10/03/24                14     P4      M3",
                       "3.4                                                                  ",
                       "3.3        210     5     5  12/03/24         8      14 12345678      M4",
                       kRule,
                       "",
                       "Total Cerdas    : 4",
                       "Total Lechones : 18",
                       kRule,
                   };
    }
    void printouts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        FixtureFarm farm;
        company();
        sowstatefarm::build(farm);
        const sowstate::Kind& k = *sowstate::kind(name);
        const sowstate::List list = sowstate::build(farm.dataDir(), k);
        const QString text = sowstate::report(k, Clock::today(), list.rows, list.count, list.pigletCount);
        QVERIFY(text.endsWith("\r\n"));
        const QStringList got = lines(text);
        QCOMPARE(got, expected);
        for (int i = 16; i < got.size() && got[i] != kRule; ++i)
            QCOMPARE(got[i].size(), got[i].startsWith("3.3 ") ? 71 : 69);  // a pen wider than its cell, and its blank
    }

    // A report with no sow keeps its frame and zero totals.
    void emptyReport()
    {
        FixtureFarm farm;
        company();
        const QStringList got =
            lines(sowstate::report(kind("cr_cerdaslactancia"), Clock::today(), {}, " 0", " 0"));
        QCOMPARE(got.mid(15), (QStringList{kRule, kRule, "", "Total Cerdas    : 0", "Total Lechones : 0", kRule}));
    }
};

QTEST_MAIN(TstSowState)
#include "tst_sowstate.moc"
