// Drugs and procedures given to a litter or to one piglet: the rows written,
// the stock lowered, the checks in their order, and the records' total.
#include <QTest>

#include "drugrecords.h"
#include "nurseryfarm.h"
#include "pigletdrugs.h"

using namespace lactation;
using nursery::column;

namespace {

// An order names its drug by rowid in Drogas and not by name, so the tests look the rowid up here.
qint64 drugRow(const FixtureFarm& farm, const QString& name)
{
    return farm.value("droga.mdb", "SELECT rowid FROM Drogas WHERE Nombre = ?", {name}).toLongLong();
}

// Builds a good order that the tests then alter. With no piglet given it is for the whole litter;
// an empty text is different, a piglet asked for but not named. deduct keeps its default, which
// lowers the stock, as onePiglet relies on.
PigletDrugOrder order(const FixtureFarm& farm, const QString& sow, std::optional<QString> piglet = std::nullopt)
{
    PigletDrugOrder o;
    o.sow = sow;
    o.piglet = piglet;
    o.drug = drugRow(farm, "Hierro");
    o.cantidad = "2";
    o.fecha = "10/03/2024";
    o.motivo = "Anemia";
    return o;
}

// Existencia is read through num and returned as a double, so it can be compared with 7.5 or with
// a negative stock.
double stock(const FixtureFarm& farm, const QString& name)
{
    return farm.value("droga.mdb", "SELECT num(Existencia) FROM Drogas WHERE Nombre = ?", {name}).toDouble();
}

// Gives one text for each drug row in insertion order: cycle, piglet number, drug, quantity, cost,
// date and reason. The sow's code becomes part of the file name, so it must come without blanks.
QStringList drugRows(const FixtureFarm& farm, const QString& sow)
{
    QStringList out;
    auto c = farm.open("cerdas/" + sow + ".mdb");
    for (const QSqlRecord& r :
         c->rows("SELECT ciclo, Codigo, Nombre, Cantidad, costo, Fecha, Motivo FROM Drogalechones ORDER BY rowid")) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace

// The tests place an order, then read back the sow's file and droga.mdb. A refusal comes back in
// the returned outcome and not as an exception: a message, the box to go to and a text to put
// there.
class TstPigletDrugs : public QObject {
    Q_OBJECT
private slots:
    void litterAndStock_data()
    {
        QTest::addColumn<bool>("deduct");
        QTest::addColumn<double>("stock");
        // 10 in stock less 4 piglets x 2 leaves 2.
        QTest::newRow("deducted") << true << 2.0;
        // Without deduct the same four rows are written and the stock stays at 10.
        QTest::newRow("kept") << false << 10.0;
    }

    // Four piglets, 2 each at 1.5: four rows of 3, the stock down by 8.
    void litterAndStock()
    {
        QFETCH(bool, deduct);
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // The leading blank must not matter: the rows still have to land in the file of 20.1.
        PigletDrugOrder o = order(farm, " 20.1");
        o.deduct = deduct;
        const auto out = applyPigletDrug(farm.dataDir(), o);
        QVERIFY2(out.ok(), qPrintable(out.message));
        QCOMPARE(out.written, 4);
        // Codigo holds the piglet's number and the first cell is the sow's cycle, 3. costo is
        // quantity times price for that one piglet, 2 x 1.5 = 3, not the cost of the whole litter.
        QCOMPARE(drugRows(farm, "20.1"),
                 (QStringList{"3|1|Hierro|2|3|2024-03-10|Anemia", "3|2|Hierro|2|3|2024-03-10|Anemia",
                              "3|3|Hierro|2|3|2024-03-10|Anemia", "3|4|Hierro|2|3|2024-03-10|Anemia"}));
        QTEST(stock(farm, "Hierro"), "stock");
        // Nothing else of the litter changes.
        QCOMPARE(column(farm, "cerdas/20.1.mdb", "lechones", "CostoAcumulado"), (QStringList{"100", "40", "60", "<null>"}));
    }

    void onePiglet()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        PigletDrugOrder o = order(farm, "20.2", QString("8"));
        // Blanks around the quantity are ignored: the cost is 2.5 x 1.5 = 3.75, and 10 - 2.5 = 7.5
        // stays in stock.
        o.cantidad = " 2.5 ";
        QVERIFY(applyPigletDrug(farm.dataDir(), o).ok());
        QCOMPARE(drugRows(farm, "20.2"), QStringList{"1|8|Hierro|2.5|3.75|2024-03-10|Anemia"});
        QCOMPARE(stock(farm, "Hierro"), 7.5);
        // No price costs 0; the stock may fall below zero.
        o.drug = drugRow(farm, "Vacuna");
        // Taking 2 ends at -1, so a stock of 1 does not stop the order.
        o.cantidad = "2";
        o.fecha = "05/03/2024";  // the farrowing day itself
        QVERIFY(applyPigletDrug(farm.dataDir(), o).ok());
        QCOMPARE(drugRows(farm, "20.2").last(), QString("1|8|Vacuna|2|0|2024-03-05|Anemia"));
        QCOMPARE(stock(farm, "Vacuna"), -1.0);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("sow");
        QTest::addColumn<QString>("piglet");  // "-" for the whole litter
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("replacement");
        const QString qty = "Por favor introduzca la cantidad a aplicar";
        QTest::newRow("no sow") << " " << "-" << "2" << "10/03/2024" << "Por favor introduzca el Número de cerda"
                                << "Combo1" << "";
        // An empty piglet is an order for one piglet with no number, so it is refused and not
        // taken as the whole litter.
        QTest::newRow("no piglet") << "20.1" << "" << "2" << "10/03/2024"
                                   << "Por favor introduzca el Número de lechón" << "Combo2" << "";
        QTest::newRow("unknown sow") << "20.9" << "-" << "2" << "10/03/2024" << "La cerda  introducida no existe."
                                     << "Combo1" << "";
        // The whole text must be a number above zero, so digits followed by anything else, as in
        // 2ml or 2 2, get the same message as 0 or an empty box.
        for (const char* q : {"0", "-1", "abc", "", "2ml", "2 2"})
            QTest::newRow(qPrintable(QString("quantity '%1'").arg(q)))
                << "20.1" << "-" << q << "10/03/2024" << qty << "Text1" << "";
        // 31 February has the right form but is no day of the calendar.
        QTest::newRow("no date") << "20.1" << "-" << "2" << "31/02/2024" << "Por favor entre una fecha válida"
                                 << "Text2" << "";
        // 2024 is a leap year, so 29 February is a real date, one day before the farrowing on 1
        // March. The farrowing date comes back as the replacement for the box. This row names
        // piglet 3, so the check also holds for a single piglet.
        QTest::newRow("before farrowing") << "20.1" << "3" << "2" << "29/02/2024"
                                          << "La fecha de aplicación es anterior a la del parto." << "Text2"
                                          << "01/03/2024";
        // Typed codes of sows in any state are looked up; one that never
        // farrowed has no date to compare.
        QTest::newRow("never farrowed") << "20.3" << "-" << "2" << "10/03/2024"
                                        << "Lo siento, la cerda no tiene registrada la fecha del parto." << "Combo1"
                                        << "";
    }

    void refusalsWriteNothing()
    {
        QFETCH(QString, sow);
        QFETCH(QString, piglet);
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // Taken after the farm is built and before the order, so that the comparison at the end
        // shows what the order alone changed.
        const QString before = nursery::farmState(farm);
        // The dash means no piglet at all, which leaves the empty text free to be tested as a
        // value of its own.
        PigletDrugOrder o = order(farm, sow, piglet == "-" ? std::nullopt : std::optional<QString>(piglet));
        QFETCH(QString, cantidad);
        QFETCH(QString, fecha);
        o.cantidad = cantidad;
        o.fecha = fecha;
        const auto out = applyPigletDrug(farm.dataDir(), o);
        QTEST(out.message, "message");
        QTEST(out.box, "box");
        QTEST(out.replacement, "replacement");
        // Among these refusals, just the sow that does not exist asks for the lot to be cleared; a
        // blank code or a sow that never farrowed does not.
        QCOMPARE(out.clearLot, sow == "20.9");
        QCOMPARE(nursery::farmState(farm), before);
    }

    // A sow in gestation that farrowed before and still shows no piglet: the
    // litter window refuses, each time it is asked.
    void emptyLitter()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        // Without a farrowing date she would be refused with the message of the never farrowed
        // case, and the empty litter would not be reached.
        farm.exec("cerdas/20.3.mdb", "UPDATE configuracion SET FechaIniciaLactatancia = '2023-10-01'");
        const QString before = nursery::farmState(farm);
        // The second try must give the same answer, so the first refusal may leave nothing behind
        // that would let the next one through.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(applyPigletDrug(farm.dataDir(), order(farm, "20.3")).message,
                     QString("Lo siento, No hay lechones disponibles"));
        QCOMPARE(nursery::farmState(farm), before);
        // One piglet by number is written without being looked up.
        QVERIFY(applyPigletDrug(farm.dataDir(), order(farm, "20.3", QString("6"))).ok());
        QCOMPARE(drugRows(farm, "20.3"), QStringList{"2|6|Hierro|2|3|2024-03-10|Anemia"});
    }

    void recordsAndTotal()
    {
        FixtureFarm farm;
        nursery::nurseryFarm(farm);
        const QString file = farm.path("cerdas/20.1.mdb");
        // A table with no rows gives 0.
        QCOMPARE(drugRecordsTotal(file), 0.0);
        farm.exec(file, "INSERT INTO Drogalechones (Codigo, Cantidad, costo) VALUES ('1', 2, 3)");
        // A cost stored as text still counts, and the missing one in the next row counts as
        // nothing: 3 + 1.5 = 4.5. costo already covers the quantity, so the total does not
        // multiply by Cantidad.
        farm.exec(file, "INSERT INTO Drogalechones (Codigo, Cantidad, costo) VALUES ('2', 1, '1.5')");
        farm.exec(file, "INSERT INTO Drogalechones (Codigo, Cantidad) VALUES ('3', 4)");
        QCOMPARE(drugRecordsTotal(file), 4.5);
    }
};

// These tests open no window, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TstPigletDrugs)
#include "tst_pigletdrugs.moc"
