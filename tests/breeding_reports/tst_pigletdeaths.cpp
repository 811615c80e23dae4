// The dead piglets: every row in the order recorded, the count and cost
// totals, the printout line for line, and the window's grid, printout and
// refusal of an empty list.
#include <QTest>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "breeding_reports_windows.h"
#include "clock.h"
#include "controls.h"
#include "cr_muerteslechones.h"
#include "fixture.h"
#include "menutable.h"
#include "messages.h"
#include "pigletdeaths.h"
#include "reporttext.h"
#include "settings.h"
#include "windows.h"
#include "modal.h"

namespace {

using Rows = QList<QStringList>;

void addDeath(FixtureFarm& farm, const QVariantList& values)
{
    farm.exec("Muertes.mdb",
              "INSERT INTO lechones (Numero, Ciclo, sexo, Costoacumulado, Fechanacimiento, FechaMuerte, Pesomuerte, "
              "PesoNacimiento, Cerda, verraco, Motivo) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
              values);
}

// Three deaths of three sows and cycles over three months: costs 10.5, 20
// and none; a cause longer than its printed cell; a piglet number and a sow
// code wider than theirs; a weight with more decimals than its cell holds.
void build(FixtureFarm& farm)
{
    const QVariant N;
    addDeath(farm, {"1", 2, "H", 10.5, "2024-01-05", "2024-01-12", 1.875, 1.2, "12.105", "V-7 Duroc",
                    "Aplastado por la madre"});
    addDeath(farm, {"2", 3, "M", 20, "2024-02-01", "2024-03-10", 3.25, 1.5, "5.11", N, "Diarrea"});
    addDeath(farm, {"1234567890", 1, "H", N, "2023-12-31", "2024-01-02", N, 1, "123456789012", "8.1", N});
}

using reporttext::company;
using reporttext::companyLines;
using reporttext::lines;

}  // namespace

class TstPigletDeaths : public QObject {
    Q_OBJECT
private slots:
    void everyDeathInOrder()
    {
        FixtureFarm farm;
        build(farm);
        const pigletdeaths::List list = pigletdeaths::build(farm.dataDir());
        QCOMPARE(list.rows,
                 (Rows{{"1", "05/01/2024", "12/01/2024", "1.2", "1.875", "$10.50", "12.105", "V-7 Duroc", "2", "H",
                        "Aplastado por la madre"},
                       {"2", "01/02/2024", "10/03/2024", "1.5", "3.25", "$20.00", "5.11", "", "3", "M", "Diarrea"},
                       {"1234567890", "31/12/2023", "02/01/2024", "1", "", "", "123456789012", "8.1", "1", "H", ""}}));
        QCOMPARE(list.printedCosts, (QStringList{"$10.50", "$20.00", ""}));
        QCOMPARE(list.count, QString(" 3"));
        QCOMPARE(list.costText, QString("$30.5"));
        QCOMPARE(pigletdeaths::headings().size(), 11);
    }

    // The total: a whole amount ends in the point, below 1 no digit before
    // it, nothing at all the sign and the point.
    void costTotals_data()
    {
        QTest::addColumn<QVariantList>("costs");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("count");
        QTest::newRow("whole") << QVariantList{10, 20} << "$30." << " 2";
        QTest::newRow("below one") << QVariantList{0.25, QVariant()} << "$.25" << " 2";
        QTest::newRow("thousands") << QVariantList{1234.567} << "$1,234.57" << " 1";
        QTest::newRow("none") << QVariantList{} << "$." << " 0";
    }
    void costTotals()
    {
        QFETCH(QVariantList, costs);
        QFETCH(QString, total);
        QFETCH(QString, count);
        FixtureFarm farm;
        for (const QVariant& c : costs)
            addDeath(farm, {"1", 1, "H", c, "2024-01-05", "2024-01-12", 1, 1, "1.1", "", ""});
        const pigletdeaths::List list = pigletdeaths::build(farm.dataDir());
        QCOMPARE(list.costText, total);
        QCOMPARE(list.count, count);
    }

    // Lines of 77 characters; dates in their nine-character cells keep their
    // day with a two-digit year; the cause is cut to 15; a sow code wider than
    // its cell prints whole and only its line grows; the total is the one shown.
    void printout()
    {
        FixtureFarm farm;
        company();
        build(farm);
        const pigletdeaths::List list = pigletdeaths::build(farm.dataDir());
        const QString text = pigletdeaths::report(list, Clock::today(), "$30.5");
        QVERIFY(text.endsWith("\r\n"));
        const QString rule(84, '_');
        const QStringList expected = companyLines() + QStringList{
            "",
            rule,
            "",
            "                                     LECHONES MUERTOS",
            "                                        15/03/2024",
            rule,
            "",
            "NUMERO      FECHA    FECHA  PESO PESO  CERDA SEXO   COSTO      MOTIVO",
            "           NACIMIENTO MUERTE  NAC MUE",
            rule,
            // Two weights side by side keep a blank between them: 1.2 and
            // 1.88, never "1.21.88".
            "1         05/01/24 12/01/24 1.2 1.9   12.105  H        $10.50 Aplastado por l",
            "2         01/02/24 10/03/24 1.5 3.3     5.11  M        $20.00 Diarrea        ",
            "123456789 31/12/23 02/01/24   1    123456789012  H                              ",
            rule,
            "",
            "Total animales: 3",
            "Total costo   :$30.5",
            rule,
        };
        QCOMPARE(lines(text), expected);
        QCOMPARE(expected[16].size(), 77);
        QCOMPARE(expected[17].size(), 77);
        QCOMPARE(expected[18].size(), 80);
    }

    void windowShowsAndPrints()
    {
        FixtureFarm farm;
        build(farm);
        registerBreedingReportWindows();
        QVERIFY(menus::available(menus::How::Standard, "cr_muerteslechones"));
        msg::Script s;
        std::unique_ptr<Form> w{windows::create("cr_muerteslechones")};
        QCOMPARE(w->windowTitle(), QString("Reporte de lechones muertos:"));
        auto* g = child<QTableWidget>(*w, "DBGrid1");
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->item(0, 7)->text(), QString("V-7 Duroc"));
        QCOMPARE(g->item(0, 10)->text(), QString("Aplastado por la madre"));
        QCOMPARE(child<QLabel>(*w, "Label3")->text(), QString(" 3"));
        QCOMPARE(child<QLabel>(*w, "Label4")->text(), QString("$30.5"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QString printed;
        onNextPreview([&](const QString& text) {
            printed = text;
        });
        // A death recorded meanwhile is printed; the total stays the one shown.
        addDeath(farm, {"9", 1, "M", 100, "2024-03-01", "2024-03-14", 2, 1, "3.3", "", "Frio"});
        child<QPushButton>(*w, "Command2")->click();
        QVERIFY(printed.contains("\r\nTotal animales: 4\r\nTotal costo   :$30.5\r\n"));
        QVERIFY(!w->ended());
        child<QPushButton>(*w, "Command1")->click();
        QVERIFY(w->ended());
        QVERIFY(s.texts().isEmpty());
    }

    // At its opening size, at the normal font and at 125%, the window shows
    // every column whole, the last one, "Causa", too, with no scrolling.
    void windowShowsAllItsColumns_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("normal font") << 100;
        QTest::newRow("font at 125%") << 125;
    }
    void windowShowsAllItsColumns()
    {
        QFETCH(int, percent);
        const QFont normal = QApplication::font();
        QFont larger = normal;
        larger.setPointSizeF(normal.pointSizeF() * percent / 100.0);
        QApplication::setFont(larger);
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });
        FixtureFarm farm;
        build(farm);
        msg::Script s;
        cr_muerteslechones w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        auto* g = child<QTableWidget>(w, "DBGrid1");
        QCOMPARE(g->horizontalHeaderItem(10)->text(), QString("Causa"));
        const int last = g->columnCount() - 1;
        QCOMPARE(g->columnViewportPosition(0), 0);
        QVERIFY2(g->columnViewportPosition(last) + g->columnWidth(last) <= g->viewport()->width(),
                 qPrintable(QString("columns end at %1 in %2 px")
                                .arg(g->columnViewportPosition(last) + g->columnWidth(last))
                                .arg(g->viewport()->width())));
        for (int c = 0; c <= last; ++c) {
            const QFontMetrics fm(g->horizontalHeader()->font());
            for (const QString& line : g->horizontalHeaderItem(c)->text().split(u'\n'))
                QVERIFY2(fm.horizontalAdvance(line) < g->columnWidth(c), qPrintable(line));
        }
        QCOMPARE(g->item(0, 10)->text(), QString("Aplastado por la madre"));
        QVERIFY(g->columnWidth(10) >= QFontMetrics(g->font()).horizontalAdvance("Aplastado por la madre"));
        QVERIFY(w.frameGeometry().width() <= 1366);
    }

    void emptyList()
    {
        FixtureFarm farm;
        msg::Script s;
        cr_muerteslechones w;
        QVERIFY(!w.ended());
        QCOMPARE(child<QTableWidget>(w, "DBGrid1")->rowCount(), 0);
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QString(" 0"));
        QCOMPARE(child<QLabel>(w, "Label4")->text(), QString("$."));
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{"No hay lechones muertos"});
        QVERIFY(w.ended());
    }
};

QTEST_MAIN(TstPigletDeaths)
#include "tst_pigletdeaths.moc"
