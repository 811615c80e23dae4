// A lot's feeding over a range of days: the day rows added and completed,
// the ticks of each slot, the feeds' stock and price, the checks in their
// order, one transaction over both files, and the cost of an animal after it.
#include <QTest>

#include "calc.h"
#include "feeding.h"
#include "feedslots.h"
#include "fixture.h"
#include "hostilefigures.h"
#include "lotinputs.h"
#include "numbers.h"

using namespace supplies;

namespace {

// Lot 5 from 01/03/2024 with two animals; its first two days seeded as lot
// creation seeds them. The catalogue holds "Inicio" twice (the first row is
// the one updated, the last gives the offered price) and "Engorde".
struct Farm {
    FixtureFarm farm;
    QString lot;

    Farm()
    {
        lot = farm.addLot(5, QDate(2024, 3, 1), 2);
        farm.addAnimal(5, "1", QDate(2024, 3, 1), 20, 100);
        farm.addAnimal(5, "2", QDate(2024, 3, 1), 22, 120);
        for (const char* day : {"2024-03-01", "2024-03-02"})
            farm.exec(lot,
                      "INSERT INTO Alimxdia1 (Fecha, lote, Alimento, Ali02, Ali03, Ali04, Ali05, Ali06, Ali07) "
                      "VALUES (?, 5, '', 'Ninguno', 'Ninguno', 'Ninguno', 'Ninguno', 'Ninguno', 'Ninguno')",
                      {day});
        addFeed("Inicio", "500", 2);
        addFeed("Engorde", "300", 3);
        addFeed(" Inicio ", "100", 9);
    }
    void addFeed(const QString& name, const QString& stock, double price)
    {
        farm.exec("alimentos.mdb", "INSERT INTO Alimentos (Nombre, Unidad, Precio) VALUES (?,?,?)",
                  {name, stock, price});
    }
    // Stock and price of a catalogue row, in table order.
    QString feedRow(int rowid) const
    {
        auto c = farm.open("alimentos.mdb");
        const auto r = c->firstRow("SELECT Unidad, Precio FROM Alimentos WHERE rowid = ?", {rowid});
        return r->value(0).toString() + " " + r->value(1).toString();
    }
    // The day rows: day, lot code, head count and the given slots (name, quantity, value).
    QStringList days(const QList<int>& slotsShown) const
    {
        QStringList fields{"Fecha", "lote", "animales"};
        for (int k : slotsShown) {
            const feedslots::Slot& s = feedslots::kLot[k];
            fields << s.feedField() << s.quantityField() << s.valueField();
        }
        auto c = farm.open(lot);
        QStringList out;
        for (const auto& r : c->rows("SELECT " + fields.join(',') + " FROM Alimxdia1 ORDER BY rowid")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << (r.isNull(i) ? "-" : r.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    FeedingEntry entry(const QString& from, const QString& to) const
    {
        FeedingEntry e;
        e.lot = "5";
        e.lotFile = lot;
        e.head = 2;
        e.start = QDate(2024, 3, 1);
        e.from = from;
        e.to = to;
        return e;
    }
};

FeedSlot slot(const QString& feed, const QString& quantity, const QString& cost, bool e = true, bool p = true,
              bool a = true)
{
    return FeedSlot{feed, quantity, cost, e, p, a};
}

}  // namespace

Q_DECLARE_METATYPE(supplies::FeedingEntry)
Q_DECLARE_METATYPE(supplies::FeedingRefusal)

class TstFeeding : public QObject {
    Q_OBJECT
private slots:
    void lotAndOfferedPrice()
    {
        Farm f;
        f.farm.addLot(6, QDate(2024, 2, 1), 0, false);
        QCOMPARE(feedingLots(f.farm.dataDir()), QStringList{"5"});
        const auto lot = feedingLot(f.farm.dataDir(), " 5");
        QVERIFY(lot);
        QCOMPARE(lot->file, f.lot);
        QCOMPARE(lot->head, QString("2"));
        QCOMPARE(lot->start, QDate(2024, 3, 1));
        QCOMPARE(lot->animals, (QStringList{"1", "2"}));
        QVERIFY(!feedingLot(f.farm.dataDir(), "7"));
        // The last row of a name gives the price offered; an unknown feed none.
        QCOMPARE(offeredPrice(f.farm.dataDir(), "Inicio"), QString("9"));
        QCOMPARE(offeredPrice(f.farm.dataDir(), "Engorde"), QString("3"));
        QCOMPARE(offeredPrice(f.farm.dataDir(), "Otro"), QString());
    }

    // A range over the seeded days and beyond, with slots 1 and 4 (whose
    // quantity field is spelled can04) and slot 2 ticked without a feed.
    void rangeOfDaysFedThenCosted()
    {
        Farm f;
        // Day 3 already has a row of its own, twice: the first is completed.
        lotinputs::addFeedDay(f.farm, 5, QDate(2024, 3, 3), 2, {{QVariant(), QVariant()}, {QVariant(), QVariant()},
                                                                  {7, 1.5}});
        lotinputs::addFeedDay(f.farm, 5, QDate(2024, 3, 3), QVariant(), {{99, 99}});
        FeedingEntry e = f.entry("01/03/2024", "04/03/2024");
        e.feeds[0] = slot("Inicio", "10", "2.5");
        e.feeds[1] = slot("", "", "");
        e.feeds[3] = slot("Engorde", "6", "3");
        QCOMPARE(checkFeeding(e), std::nullopt);
        QCOMPARE(feedingDays(e), 4);
        postFeeding(f.farm.dataDir(), e);

        QCOMPARE(f.days({0, 1, 2, 3}),
                 (QStringList{
                     "2024-03-01|5|2|Inicio|10|2.5|Ninguno|-|-|Ninguno|-|-|Engorde|6|3",
                     "2024-03-02|5|2|Inicio|10|2.5|Ninguno|-|-|Ninguno|-|-|Engorde|6|3",
                     "2024-03-03|-|2|Inicio|10|2.5|-|-|-|-|7|1.5|Engorde|6|3",
                     "2024-03-03|-|-|-|99|99|-|-|-|-|-|-|-|-|-",
                     "2024-03-04|-|2|Inicio|10|2.5|-|-|-|-|-|-|Engorde|6|3",
                 }));
        // Four days of each feed: the first "Inicio" row takes the stock and price.
        QCOMPARE(f.feedRow(1), QString("460 2.5"));
        QCOMPARE(f.feedRow(2), QString("276 3"));
        QCOMPARE(f.feedRow(3), QString("100 9"));

        // Each animal bears half of each slot's quantity x value every day,
        // plus day 3's slot 3 (7 x 1.5).
        const double perDay = 10 * 2.5 / 2 + 6 * 3 / 2.0;
        const double day3 = 7 * 1.5 / 2;
        QCOMPARE(Calc::CostoAnimal(5, "1", "04/03/2024"), 100 + 4 * perDay + day3);
        QCOMPARE(Calc::CostoAnimal(5, "2", "02/03/2024"), 120 + 2 * perDay);
        const auto all = Calc::CostoAnimales(5, "04/03/2024");
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[1].costo, 120 + 4 * perDay + day3);
    }

    void ticksOfEachSlot()
    {
        Farm f;
        // Slot 1 sets the price but keeps the stock; slot 4 lowers the stock,
        // keeps the price and stays out of the day rows.
        FeedingEntry e = f.entry("02/03/2024", "02/03/2024");
        e.feeds[0] = slot("Inicio", "10", "2.5", false, true, true);
        e.feeds[3] = slot("Engorde", "6", "3.5", true, false, false);
        postFeeding(f.farm.dataDir(), e);
        QCOMPARE(f.days({0, 3}), (QStringList{"2024-03-01|5|-||-|-|Ninguno|-|-",
                                             "2024-03-02|5|2|Inicio|10|2.5|Ninguno|-|-"}));
        QCOMPARE(f.feedRow(1), QString("500 2.5"));
        QCOMPARE(f.feedRow(2), QString("294 3"));

        // No A ticked: no day row is added or changed, yet stock and price follow.
        const QString before = lotinputs::dump(f.lot);
        FeedingEntry none = f.entry("05/03/2024", "14/03/2024");
        none.feeds[1] = slot("Inicio", "1.5", "2", true, true, false);
        for (FeedSlot& s : none.feeds)
            s.write = false;
        postFeeding(f.farm.dataDir(), none);
        QCOMPARE(lotinputs::dump(f.lot), before);
        QCOMPARE(f.feedRow(1), QString("485 2"));

        // Only a slot without a feed ticked A: a missing day gets a row with
        // its day and head count alone, an existing one its head count.
        FeedingEntry bare = f.entry("01/03/2024", "03/03/2024");
        bare.feeds[6] = slot("Engorde", "1", "3", false, false, false);
        bare.feeds[2].write = true;
        for (int k : {0, 1, 3, 4, 5})
            bare.feeds[k].write = false;
        postFeeding(f.farm.dataDir(), bare);
        QCOMPARE(f.days({}), (QStringList{"2024-03-01|5|2", "2024-03-02|5|2", "2024-03-03|-|2"}));

        // The same range again overwrites the same slots and lowers the stock again.
        postFeeding(f.farm.dataDir(), e);
        postFeeding(f.farm.dataDir(), e);
        QCOMPARE(f.days({0}).size(), 3);
        QCOMPARE(f.feedRow(2), QString("282 3"));
    }

    void refusals_data()
    {
        QTest::addColumn<FeedingEntry>("entry");
        QTest::addColumn<FeedingRefusal>("refusal");
        Farm f;
        const FeedingEntry base = [&] {
            FeedingEntry e = f.entry("01/03/2024", "03/03/2024");
            e.feeds[0] = slot("Inicio", "10", "2");
            return e;
        }();
        const QString noQuantity = "Entre alguna cantidad a suministrar";
        auto with = [&](const std::function<void(FeedingEntry&)>& change) {
            FeedingEntry e = base;
            change(e);
            return e;
        };
        QTest::newRow("no lot") << with([](FeedingEntry& e) {
            e.lot.clear();
            e.from = "nada";
        }) << FeedingRefusal{"Por favor escoja un lote", "", "", ""};
        QTest::newRow("bad first day") << with([](FeedingEntry& e) { e.from = "32/03/2024"; })
                                       << FeedingRefusal{"La fecha es incorrecta", "Text2", "", ""};
        QTest::newRow("empty last day") << with([](FeedingEntry& e) { e.to = ""; })
                                        << FeedingRefusal{"La fecha es incorrecta", "Text2", "", ""};
        QTest::newRow("before the lot's start")
            << with([](FeedingEntry& e) {
                   e.from = "29/02/2024";
                   e.to = "01/01/2024";
               })
            << FeedingRefusal{"La fecha inicial es anterior a la de iniciación", "Text2", "Text2", "01/03/2024"};
        QTest::newRow("last before first")
            << with([](FeedingEntry& e) {
                   e.from = "5/3/2024";
                   e.to = "04/03/2024";
                   e.feeds[0].feed.clear();
               })
            << FeedingRefusal{"La fecha final es mayor que la inicial ", "Text3", "Text3", "5/3/2024"};
        QTest::newRow("no feed") << with([](FeedingEntry& e) { e.feeds[0].feed.clear(); })
                                 << FeedingRefusal{"No ha escogido ningún alimento a suministrar", "DBCombo1", "", ""};
        QTest::newRow("feed without quantity comes before a 0")
            << with([](FeedingEntry& e) {
                   e.feeds[1].quantity = "0";
                   e.feeds[2] = slot("Engorde", "", "3");
               })
            << FeedingRefusal{noQuantity, "DBCombo3", "", ""};
        QTest::newRow("0 in a slot without feed") << with([](FeedingEntry& e) { e.feeds[1].quantity = " 0 "; })
                                                  << FeedingRefusal{noQuantity, "DBCombo2", "", ""};
        QTest::newRow("quantity not a number") << with([](FeedingEntry& e) { e.feeds[0].quantity = "diez"; })
                                               << FeedingRefusal{noQuantity, "DBCombo1", "", ""};
        QTest::newRow("blanks for a quantity") << with([](FeedingEntry& e) { e.feeds[0].quantity = "  "; })
                                               << FeedingRefusal{noQuantity, "DBCombo1", "", ""};
        QTest::newRow("no unit cost on a written slot")
            << with([](FeedingEntry& e) { e.feeds[4] = slot("Engorde", "2", ""); })
            << FeedingRefusal{"Valor invalido", "Text1(12)", "", ""};
        QTest::newRow("unit cost not a number for the price")
            << with([](FeedingEntry& e) { e.feeds[0] = slot("Inicio", "10", "2,5", false, true, false); })
            << FeedingRefusal{"Valor invalido", "Text1(8)", "", ""};
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("quantity %s", name) << with([text](FeedingEntry& e) { e.feeds[0].quantity = text; })
                                               << FeedingRefusal{noQuantity, "DBCombo1", "", ""};
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("unit cost %s", name) << with([text](FeedingEntry& e) { e.feeds[0].cost = text; })
                                                << FeedingRefusal{"Valor invalido", "Text1(8)", "", ""};
    }
    void refusals()
    {
        QFETCH(FeedingEntry, entry);
        QFETCH(FeedingRefusal, refusal);
        Farm f;
        entry.lotFile = f.lot;
        QCOMPARE(checkFeeding(entry), refusal);
        // The posting refuses it by itself with the same message, whatever
        // the window checked, and nothing of either file is written.
        const QString lot = lotinputs::dump(f.lot);
        const QString feeds = lotinputs::dump(f.farm.path("alimentos.mdb"));
        try {
            postFeeding(f.farm.dataDir(), entry);
            QFAIL("the entry was posted");
        } catch (const Failure& failure) {
            QCOMPARE(failure.text(), refusal.message);
        }
        QCOMPARE(lotinputs::dump(f.lot), lot);
        QCOMPARE(lotinputs::dump(f.farm.path("alimentos.mdb")), feeds);
    }

    void entriesThatPass()
    {
        Farm f;
        // A feed in slot 7 alone; equal days; no unit cost where only the
        // stock is updated, so the price stays.
        FeedingEntry e = f.entry("15/03/2024", "15/03/2024");
        e.feeds[6] = slot("Engorde", "4", "", true, true, false);
        QCOMPARE(checkFeeding(e), std::nullopt);
        postFeeding(f.farm.dataDir(), e);
        QCOMPARE(f.feedRow(2), QString("296 3"));
        // A feed not in the catalogue is written into the days and changes no stock.
        FeedingEntry other = f.entry("15/03/2024", "15/03/2024");
        other.feeds[0] = slot("Otro", "4", "1");
        const QString feeds = lotinputs::dump(f.farm.path("alimentos.mdb"));
        postFeeding(f.farm.dataDir(), other);
        QCOMPARE(lotinputs::dump(f.farm.path("alimentos.mdb")), feeds);
        QCOMPARE(f.days({0}).last(), QString("2024-03-15|-|2|Otro|4|1"));
    }

    // A feed's stock stored past what a farm can have (put in outside the
    // program) may always be fed down, by however little; a stock that is
    // no finite number ("inf", read as such and not as 0) is refused by the
    // feed's name, with both files as they were.
    void stockPastItsBound_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("fed");
        QTest::newRow("largest double") << "1e308" << true;
        QTest::newRow("largest double negative") << "-1e308" << false;
        QTest::newRow("past the heaviest") << "100001" << true;
        QTest::newRow("inf") << "inf" << false;
        QTest::newRow("past a double") << "1e309" << false;
        QTest::newRow("nan") << "nan" << false;
    }
    void stockPastItsBound()
    {
        QFETCH(QString, stock);
        QFETCH(bool, fed);
        Farm f;
        f.farm.exec("alimentos.mdb", "UPDATE Alimentos SET Unidad = ? WHERE rowid = 1", {stock});
        FeedingEntry e = f.entry("15/03/2024", "15/03/2024");
        e.feeds[0] = slot("Inicio", "2", "2");
        QCOMPARE(checkFeeding(e), std::nullopt);
        const QString lot = lotinputs::dump(f.lot);
        const QString feeds = lotinputs::dump(f.farm.path("alimentos.mdb"));
        if (fed) {
            postFeeding(f.farm.dataDir(), e);
            QCOMPARE(f.feedRow(1), num::text(num::leading(stock) - 2) + " 2");
            QVERIFY(lotinputs::dump(f.lot) != lot);
            return;
        }
        try {
            postFeeding(f.farm.dataDir(), e);
            QFAIL("the feeding was booked");
        } catch (const Failure& failure) {
            QCOMPARE(failure.text(), num::stockPastMost("Inicio"));
        }
        QCOMPARE(lotinputs::dump(f.lot), lot);
        QCOMPARE(lotinputs::dump(f.farm.path("alimentos.mdb")), feeds);
    }

    void failureLeavesBothFilesAsTheyWere()
    {
        Farm f;
        f.farm.exec("alimentos.mdb", "CREATE TRIGGER nostock BEFORE UPDATE ON Alimentos "
                                     "BEGIN SELECT RAISE(ABORT, 'catalogo bloqueado'); END");
        const QString lot = lotinputs::dump(f.lot);
        const QString feeds = lotinputs::dump(f.farm.path("alimentos.mdb"));
        FeedingEntry e = f.entry("01/03/2024", "10/03/2024");
        e.feeds[0] = slot("Inicio", "10", "2.5");
        QVERIFY_THROWS_EXCEPTION(Failure, postFeeding(f.farm.dataDir(), e));
        QCOMPARE(lotinputs::dump(f.lot), lot);
        QCOMPARE(lotinputs::dump(f.farm.path("alimentos.mdb")), feeds);
    }

    void gridCellCheck_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a day") << "Fecha" << "3/3/24" << "";
        QTest::newRow("not a day") << "Fecha" << "30/02/2024" << "Fecha Invalida";
        QTest::newRow("no day") << "Fecha" << "" << "Fecha Invalida";
        QTest::newRow("a quantity") << "can04" << "12.5" << "";
        QTest::newRow("an emptied quantity") << "cant02" << "" << "";
        QTest::newRow("a quantity in words") << "cantidad" << "doce" << "Valor invalido";
        QTest::newRow("a value with a comma") << "val07" << "1,5" << "Valor invalido";
        QTest::newRow("the most a quantity holds") << "cantidad" << "100000" << "";
        QTest::newRow("a large unit cost") << "val02" << "100001" << "";
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("quantity %s", name) << "cant02" << text << "Valor invalido";
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("unit cost %s", name) << "val02" << text << "Valor invalido";
    }
    void gridCellCheck()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(checkFeedCell(field, typed), message);
    }
};

QTEST_MAIN(TstFeeding)
#include "tst_feeding.moc"
