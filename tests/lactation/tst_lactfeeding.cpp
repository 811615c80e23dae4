// The extra feeding of a litter and of its sow: the nursing sows offered, a
// sow's file found or missing, the checks in their order, the day rows found
// by their day, the feeds' stock and price, and one transaction.
#include <QTest>

#include "database.h"
#include "feedslots.h"
#include "fixture.h"
#include "lactfarm.h"
#include "lactfeeding.h"
#include "nursing.h"

using namespace lactation;

namespace {

// Each test makes its own Farm and so starts from freshly built data. It pairs the database files
// with the path of sow 12.105's file, and its two readers, days and feed, show what a posting left
// in her file and in alimentos.mdb.
struct Farm {
    FixtureFarm farm;
    QString sow;
    Farm()
    {
        lactfarm::build(farm);
        sow = lactfarm::sowPath(farm, "12.105");
    }
    // The dates go in as typed text, because reading them is part of what the checks do. The start
    // is 5 March 2024, her farrowing day, and the feeds stay at their defaults so that a test
    // fills just the slots it means.
    FeedingEntry entry(const QString& from, const QString& to) const
    {
        FeedingEntry e;
        e.lot = "12.105";
        e.lotFile = sow;
        e.start = QDate(2024, 3, 5);
        e.from = from;
        e.to = to;
        return e;
    }
    // Each day row: its day, then each given slot's feed, quantity and cost.
    QStringList days(const QString& table, const QList<int>& slotsShown) const
    {
        QStringList fields{"fecha"};
        for (int k : slotsShown) {
            // A slot index turns into three columns, so {0, 6} reads the day followed by six
            // cells.
            const feedslots::Slot& s = feedslots::kLactation[k];
            fields << s.feedField() << s.quantityField() << s.valueField();
        }
        auto c = farm.open(sow);
        QStringList out;
        // Ordering by rowid shows the rows as they were inserted, so a day written twice would
        // appear as an extra row. A null cell comes out as empty text, so a slot without cost ends
        // in a bare bar, as in Cerdas|1|.
        for (const auto& r : c->rows("SELECT " + fields.join(',') + " FROM " + table + " ORDER BY rowid")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << r.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
    // Gives stock and price as one text: Unidad holds the quantity left, so "100 4" is 100 in
    // stock at a price of 4. A feed without a price leaves a trailing blank, as in "47 ". The name
    // must be one that Alimentos holds, since the row is used directly.
    QString feed(const QString& name) const
    {
        auto c = farm.open("alimentos.mdb");
        const auto r = c->firstRow("SELECT Unidad, Precio FROM Alimentos WHERE Nombre = ?", {name});
        return r->value(0).toString() + " " + r->value(1).toString();
    }
};

}  // namespace

// The tests call the functions directly, without a window, and judge a posting by reading the
// tables again. Box names such as Text2 appear just as text that the check returns.
class TestLactFeeding : public QObject {
    Q_OBJECT
private slots:
    void offersOnlySowsExactlyInLactation()
    {
        Farm f;
        const cycle::Choices l = nursingSows(f.farm.dataDir());
        QVERIFY(l.any);
        // 20.2 is offered although her file cannot be found, as aMissingOrUnfitSowFileIsOneMessage
        // shows: the list does not depend on the file, and the failure comes when she is looked
        // up.
        QCOMPARE(l.items, (QStringList{"12.105", "20.2"}));
    }

    void findsHerFileCardAndPiglets()
    {
        Farm f;
        // The blanks around the code must not keep her from being found.
        const auto s = feedingSow(f.farm.dataDir(), " 12.105 ");
        QVERIFY(s);
        QCOMPARE(s->file, f.sow);
        QCOMPARE(s->piglets, QString("3"));
        QCOMPARE(s->start, QDate(2024, 3, 5));
        QCOMPARE(s->numbers, (QStringList{"1", "2", "3"}));
        // An unknown code gives an empty result and not a Failure; the exception is for a sow who
        // is known but has no usable file.
        QVERIFY(!feedingSow(f.farm.dataDir(), "99.1"));
    }

    void aMissingOrUnfitSowFileIsOneMessage()
    {
        Farm f;
        // 7.7 is in the right state, but her Archivo points at actual.mdb, the farm's own database
        // and not a sow's file. She must fail with the same message as 20.2.
        f.farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Archivo, Estado) VALUES ('7.7', '../actual.mdb', "
                                  "'Lactancia')");
        for (const QString code : {"20.2", "7.7"}) {
            try {
                feedingSow(f.farm.dataDir(), code);
                QFAIL("a missing file was taken");
            } catch (const Failure& e) {
                QCOMPARE(e.text(), QString("Lo siento, no se encuentra el archivo de la cerda."));
            }
        }
    }

    void checksInTheirOrder_data()
    {
        // Each row breaks one thing in an entry that is otherwise good. focus names the box to
        // return to, and reset is the text to put into it, empty when the typed text is to stay.
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("reset");
        QTest::newRow("no sow") << "nosow" << "Por favor escoja una cerda" << "" << "";
        QTest::newRow("bad date") << "baddate" << "La fecha es incorrecta" << "Text2" << "";
        // 1 March lies before the farrowing on 5 March, so the box gets the farrowing day.
        QTest::newRow("before farrowing") << "early" << "La fecha inicial es anterior al parto" << "Text2"
                                          << "05/03/2024";
        // The end, 9 March, falls before the start, 10 March, and the end box takes the start's
        // date.
        QTest::newRow("end before start") << "backwards" << "La fecha final es mayor que la inicial " << "Text3"
                                          << "10/03/2024";
        QTest::newRow("no feed") << "nofeed" << "No ha escogido ningún alimento a suministrar" << "DBCombo1" << "";
        // The slot index plus one gives the box: slot 2, with a feed and a blank quantity, sends
        // the focus to DBCombo3.
        QTest::newRow("feed without quantity") << "noquantity" << "Entre alguna cantidad a suministrar" << "DBCombo3"
                                               << "";
        // A quantity typed in slot 4 is looked at even with no feed chosen there, and 0 is refused
        // although slot 0 is filled properly.
        QTest::newRow("zero in an empty slot") << "zero" << "Entre alguna cantidad a suministrar" << "DBCombo5" << "";
        QTest::newRow("quantity no number") << "textquantity" << "Valor invalido" << "Text1(1)" << "";
        // For slot 0 the quantity box is Text1(1) and the cost box is Text1(8).
        QTest::newRow("cost no number") << "textcost" << "Valor invalido" << "Text1(8)" << "";
    }
    void checksInTheirOrder()
    {
        QFETCH(QString, case_);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, reset);
        Farm f;
        FeedingEntry e = f.entry("10/03/2024", "12/03/2024");
        // Slot 0 alone is filled to make the good starting entry, and each branch below spoils one
        // part of it.
        e.feeds[0] = {"Preiniciador", "2", "4"};
        if (case_ == "nosow")
            e.lot.clear();
        else if (case_ == "baddate")
            e.to = "31/02/2024";
        else if (case_ == "early")
            e.from = "01/03/2024";
        else if (case_ == "backwards")
            e.to = "09/03/2024";
        else if (case_ == "nofeed")
            e.feeds[0].feed.clear();
        else if (case_ == "noquantity")
            e.feeds[2] = {"Cerdas", " ", "1"};
        else if (case_ == "zero")
            e.feeds[4].quantity = "0";
        else if (case_ == "textquantity")
            e.feeds[0].quantity = "dos";
        else if (case_ == "textcost")
            e.feeds[0].cost = "4x";
        const auto r = checkLactationFeeding(e);
        QVERIFY(r);
        QCOMPARE(r->message, message);
        QCOMPARE(r->focus, focus);
        QCOMPARE(r->resetText, reset);
        // resetBox is named just when there is text to put back, and then it is the box that gets
        // the focus.
        QCOMPARE(r->resetBox, reset.isEmpty() ? QString() : focus);
        // A refused entry writes nothing.
        QVERIFY_THROWS_EXCEPTION(Failure, postLactationFeeding(f.farm.dataDir(), FedAnimals::Litter, e));
        QVERIFY(f.days("alimentacionlechones", {0}).isEmpty());
        QCOMPARE(f.feed("Preiniciador"), QString("100 4"));
    }

    // Both ends of the range count, so 10 to 12 March is three days. Slot 0 takes 3 x 2.5 = 7.5
    // from 100 and leaves 92.5, while the price goes from 4 to 4.5. Slot 6 takes 3 x 1 and leaves
    // 47.
    void aRangeOfLitterDaysWithStockAndPrice()
    {
        Farm f;
        FeedingEntry e = f.entry("10/03/2024", "12/03/2024");
        e.feeds[0] = {"Preiniciador", "2.5", "4.5"};
        e.feeds[6] = {"Cerdas", "1", ""};  // written with no cost; "P" leaves the price alone
        postLactationFeeding(f.farm.dataDir(), FedAnimals::Litter, e);
        QCOMPARE(f.days("alimentacionlechones", {0, 6}),
                 (QStringList{"2024-03-10|Preiniciador|2.5|4.5|Cerdas|1|", "2024-03-11|Preiniciador|2.5|4.5|Cerdas|1|",
                              "2024-03-12|Preiniciador|2.5|4.5|Cerdas|1|"}));
        QCOMPARE(f.feed("Preiniciador"), QString("92.5 4.5"));
        QCOMPARE(f.feed("Cerdas"), QString("47 "));
        // FedAnimals picks the table, so feeding the litter adds nothing to the sow's own.
        QVERIFY(f.days("alimentacioncerda", {0}).isEmpty());

        // The same range again, typed another way: the same rows, the stock lowered again.
        e.from = "10/3/2024";
        // An empty slot leaves what the row already holds, which is why Cerdas|1| is still in slot
        // 6 after this second posting.
        e.feeds[6] = {};
        e.feeds[1] = {"Cerdas", "3", "2"};
        // The tick governs the day rows and not the stock: slot 0 still takes another 7.5, from
        // 92.5 down to 85.
        e.feeds[0].write = false;
        postLactationFeeding(f.farm.dataDir(), FedAnimals::Litter, e);
        QCOMPARE(f.days("alimentacionlechones", {0, 1, 6}),
                 (QStringList{"2024-03-10|Preiniciador|2.5|4.5|Cerdas|3|2|Cerdas|1|",
                              "2024-03-11|Preiniciador|2.5|4.5|Cerdas|3|2|Cerdas|1|",
                              "2024-03-12|Preiniciador|2.5|4.5|Cerdas|3|2|Cerdas|1|"}));
        QCOMPARE(f.feed("Preiniciador"), QString("85 4.5"));
        // Slot 1 takes 3 x 3 = 9 from 47, and its cost of 2 becomes the price that Cerdas lacked
        // before.
        QCOMPARE(f.feed("Cerdas"), QString("38 2"));
    }

    void theSowsDaysAndNoATickWritesNoRow()
    {
        Farm f;
        FeedingEntry e = f.entry("15/03/2024", "15/03/2024");
        e.feeds[0] = {"Preiniciador", "5", "4"};
        postLactationFeeding(f.farm.dataDir(), FedAnimals::Sow, e);
        QCOMPARE(f.days("alimentacioncerda", {0}), QStringList{"2024-03-15|Preiniciador|5|4"});
        QVERIFY(f.days("alimentacionlechones", {0}).isEmpty());
        QCOMPARE(f.feed("Preiniciador"), QString("95 4"));

        // With every tick off, 16 March gets no row, but another 5 leaves the stock, from 95 to
        // 90.
        for (auto& s : e.feeds)
            s.write = false;
        e.from = "16/03/2024";
        e.to = "16/03/2024";
        postLactationFeeding(f.farm.dataDir(), FedAnimals::Sow, e);
        QCOMPARE(f.days("alimentacioncerda", {0}).size(), 1);
        QCOMPARE(f.feed("Preiniciador"), QString("90 4"));
    }

    void aFailureLeavesBothFilesAsTheyWere()
    {
        Farm f;
        // Her feeding table is gone: the day rows cannot be written.
        f.farm.exec(f.sow, "DROP TABLE alimentacionlechones");
        FeedingEntry e = f.entry("10/03/2024", "11/03/2024");
        e.feeds[0] = {"Preiniciador", "2", "4"};
        QVERIFY_THROWS_EXCEPTION(Failure, postLactationFeeding(f.farm.dataDir(), FedAnimals::Litter, e));
        // The stock is kept in another file than the day rows, so 100 here shows that a failure in
        // her file leaves the feed's file unchanged too.
        QCOMPARE(f.feed("Preiniciador"), QString("100 4"));

        // A sow file that disappeared after she was picked.
        FeedingEntry gone = e;
        gone.lotFile = f.farm.path("cerdas/20.2.mdb");
        try {
            postLactationFeeding(f.farm.dataDir(), FedAnimals::Sow, gone);
            QFAIL("a missing file was written");
        } catch (const Failure& x) {
            QCOMPARE(x.text(), kNoSowFile);
        }
        // SQLite by default creates a file when it opens a path that does not exist, so a posting
        // that opened first and checked later would leave one behind.
        QVERIFY(!QFile::exists(gone.lotFile));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its .moc file has to be included below.
QTEST_MAIN(TestLactFeeding)
#include "tst_lactfeeding.moc"
