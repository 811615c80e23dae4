// Drugs and procedures given to a whole lot or to one animal: the rows of the
// lot's drug table, the catalogue's stock, the checks in their order, one
// transaction over both files, and what the cost of an animal makes of it.
#include <QTest>

#include "numbers.h"

#include "calc.h"
#include "drugapply.h"
#include "fixture.h"
#include "lotinputs.h"
#include "messages.h"

using namespace supplies;

namespace {

// Start day of the lots made here. The date cases lie around it: 29/02/2024 is the day before (a
// leap year), 10/03/2024 lies after it, and 31/02/2024 is no day at all.
const QDate kStart(2024, 3, 1);

// Lot 4 with five active animals and two inactive ones; the catalogue with
// a drug (price 1.5, stock 100), a procedure without stock and a drug
// without a price.
struct Farm {
    FixtureFarm f;
    // File of lot 4 as addLot returned it. The tests read its tables directly through it, next to
    // those of droga.mdb.
    QString lot;
    Farm()
    {
        lot = f.addLot(4, kStart, 5);
        for (const char* n : {"1", "2", "3", "4", "5"})
            f.addAnimal(4, QString::fromLatin1(n), kStart, 20, 100);
        // Animals 6 and 7 go in like the others and are then switched off by the UPDATE, so a
        // whole-lot order has to give five rows and not seven.
        f.addAnimal(4, "6", kStart, 20, 100);
        f.addAnimal(4, "7", kStart, 20, 100);
        f.exec(lot, "UPDATE Animales SET Activo = 0 WHERE Numero IN ('6', '7')");
        // Existencia holds text, so an empty stock is '' and not NULL. Only Castración has a
        // Label4Descripcion, which lets the catalogue test tell the two description columns apart.
        f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia, Descripcion, Label4Descripcion) "
                            "VALUES (1, 'Ivermectina', 1.5, '100', 'Antiparasitario', ''), "
                            "(2, 'Castración', 3, '', 'Procedimiento', 'Corte'), "
                            "(3, 'Vitamina', NULL, '10', '', '')");
    }
    // An order names its drug by the rowid of the catalogue row, not by Codigo, so the key is
    // looked up from the name.
    qint64 drug(const QString& name) const
    {
        return f.value("droga.mdb", "SELECT rowid FROM Drogas WHERE Nombre = ?", {name}).toLongLong();
    }
    // The stock comes back as text, so a comparison also checks the form written back: 90, not
    // 90.0.
    QString stock(const QString& name) const
    {
        return f.value("droga.mdb", "SELECT Existencia FROM Drogas WHERE Nombre = ?", {name}).toString();
    }
    // Counts the applications in the lot's own Drogas table, not the catalogue table of the same
    // name in droga.mdb.
    int rows() const { return f.value(lot, "SELECT count(*) FROM Drogas").toInt(); }
    // A valid order from which each test changes just the fields it is about. The animal stays
    // unset, which means the whole lot, and deduct keeps its default, under which the stock is
    // lowered.
    DrugOrder order(const QString& drugName, const QString& cantidad = "2") const
    {
        DrugOrder o;
        // The leading blank makes the tests built on this order also require that " 4" finds lot
        // 4.
        o.lot = " 4";
        o.drug = drug(drugName);
        o.cantidad = cantidad;
        o.fecha = "10/03/2024";
        o.motivo = "Parásitos";
        return o;
    }
};

}  // namespace

// Qt Test runs every private slot as a test. A slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row. Each test builds a new Farm, so none
// depends on what another one wrote.
class TstDrugApply : public QObject {
    Q_OBJECT
private slots:
    void catalogueShowsItsOwnDescriptionFirst()
    {
        Farm farm;
        const QList<DrugItem> items = drugCatalogue(farm.f.dataDir());
        // A failed QCOMPARE leaves the test, so the indexing below is not reached with fewer
        // items.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].nombre, QString("Ivermectina"));
        QCOMPARE(items[0].descripcion, QString("Antiparasitario"));  // Label4Descripcion empty
        // This entry has both texts, Procedimiento and Corte: Label4Descripcion wins when it is
        // filled, and Descripcion serves when it is empty.
        QCOMPARE(items[1].descripcion, QString("Corte"));
        QCOMPARE(items[0].codigo, QString("1"));
        QCOMPARE(items[0].precio, QString("1.5"));
    }

    void wholeLotGivesEveryActiveAnimalItsRow()
    {
        Farm farm;
        const Outcome o = applyDrug(farm.f.dataDir(), farm.order("Ivermectina"));
        QVERIFY2(o.ok(), qPrintable(o.message));
        QCOMPARE(o.written, 5);
        // Opened after applyDrug has returned, so the rows read here are the ones it left in the
        // file.
        db::Connection c(farm.lot);
        const auto rows = c.rows("SELECT Codigo, Nombre, Cantidad, Costo, Motivo, Fecha FROM Drogas ORDER BY rowid");
        QCOMPARE(rows.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // In rowid order the rows follow the animal numbers 1 to 5.
            QCOMPARE(rows[i].value(0).toString(), QString::number(i + 1));
            QCOMPARE(rows[i].value(1).toString(), QString("Ivermectina"));
            // The row holds the quantity for one animal, not the 10 given to the lot.
            QCOMPARE(rows[i].value(2).toDouble(), 2.0);
            // Costo is the price of one unit, not 2 x 1.5 = 3. The product is left to those who
            // read the row, such as drugRowsTotal.
            QCOMPARE(rows[i].value(3).toDouble(), 1.5);
            QCOMPARE(rows[i].value(4).toString(), QString("Parásitos"));
            QCOMPARE(rows[i].value(5).toString(), QString("2024-03-10"));
        }
        QCOMPARE(farm.stock("Ivermectina"), QString("90"));  // 2 for each of five animals
    }

    void stockOnlyWhenAskedAndMayGoBelowZero()
    {
        Farm farm;
        DrugOrder keep = farm.order("Ivermectina");
        // Without the deduction the five rows are still written and only the catalogue's stock
        // stays at 100.
        keep.deduct = false;
        QVERIFY(applyDrug(farm.f.dataDir(), keep).ok());
        QCOMPARE(farm.stock("Ivermectina"), QString("100"));
        QCOMPARE(farm.rows(), 5);
        // A procedure without stock, applied with the deduction left on.
        QVERIFY(applyDrug(farm.f.dataDir(), farm.order("Castración", "1")).ok());
        // An empty stock counts as 0, so five animals at 1 each leave 0 - 5 = -5. Falling below
        // zero is no reason to refuse.
        QCOMPARE(farm.stock("Castración"), QString("-5"));
        // The same drug again the same day: a second row for every animal.
        QVERIFY(applyDrug(farm.f.dataDir(), keep).ok());
        // Three applications of five rows each; a repeated drug and day is not merged with the
        // earlier rows.
        QCOMPARE(farm.rows(), 15);
    }

    void quantityKeptAsTypedAndReadByItsLeadingNumber()
    {
        Farm farm;
        QVERIFY(applyDrug(farm.f.dataDir(), farm.order("Ivermectina", "2 ml")).ok());
        // The trailing text survives in the row, while the sums below use the 2 in front of it:
        // 100 - 5 x 2 = 90.
        QCOMPARE(farm.f.value(farm.lot, "SELECT Cantidad FROM Drogas LIMIT 1").toString(), QString("2 ml"));
        QCOMPARE(farm.stock("Ivermectina"), QString("90"));
        QCOMPARE(drugRowsTotal(farm.lot), 15.0);  // 5 rows of 2 x 1.5
    }

    void refusalsInOrderWriteNothing_data()
    {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("animal");  // "-" for the whole lot
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("message");
        // Name of the input box that the refusal points to.
        QTest::addColumn<QString>("box");
        // True where the refusal also asks for the chosen lot to be cleared.
        QTest::addColumn<bool>("clearLot");
        QTest::newRow("no lot") << "" << "-" << "2" << "10/03/2024" << "Por favor introduzca el Número de Lote"
                                << "Combo1" << false;
        // An empty text set as the animal is refused, unlike an animal left unset, which stands
        // for the whole lot.
        QTest::newRow("no animal") << "4" << "" << "2" << "10/03/2024" << "Por favor introduzca el Número de Animal"
                                   << "Combo2" << false;
        // The test body creates lot 9 as inactive. The message is that of a lot that does not
        // exist, and this is the one case here that clears the lot.
        QTest::newRow("lot not active") << "9" << "-" << "2" << "10/03/2024" << "El lote introducido no existe."
                                        << "Combo1" << true;
        // The quantity has to read as more than zero. An empty text and "abc" have no leading
        // number and get the same answer as 0 and -1.
        for (const char* q : {"0", "-1", "", "abc"})
            QTest::addRow("quantity '%s'", q) << "4" << "-" << q << "10/03/2024"
                                              << "Por favor introduzca la cantidad a aplicar" << "Text1" << false;
        QTest::newRow("31 February") << "4" << "-" << "2" << "31/02/2024" << "Por favor entre una fecha válida"
                                     << "Text2" << false;
        QTest::newRow("empty date") << "4" << "1" << "2" << "" << "Por favor entre una fecha válida" << "Text2"
                                    << false;
        // One day before kStart, the nearest date that must be refused.
        QTest::newRow("before start") << "4" << "1" << "2" << "29/02/2024"
                                      << "La fecha de aplicación es anterior a la de inicio del lote." << "Text2"
                                      << false;
    }
    void refusalsInOrderWriteNothing()
    {
        QFETCH(QString, lot);
        QFETCH(QString, animal);
        QFETCH(QString, cantidad);
        QFETCH(QString, fecha);
        QFETCH(QString, message);
        QFETCH(QString, box);
        QFETCH(bool, clearLot);
        Farm farm;
        // Present in every case, though only "lot not active" asks for it.
        farm.f.addLot(9, kStart, 3, false);
        DrugOrder o = farm.order("Ivermectina", cantidad);
        o.lot = lot;
        // The field is left untouched for "-", because setting it even to an empty text would
        // change the meaning of the order.
        if (animal != "-")
            o.animal = animal;
        o.fecha = fecha;
        // Content of both files just before the call. Comparing it again at the end shows that a
        // refusal changed neither the lot's rows nor the stock.
        const QString before = lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb"));
        const Outcome out = applyDrug(farm.f.dataDir(), o);
        QCOMPARE(out.message, message);
        QCOMPARE(out.box, box);
        QCOMPARE(out.clearLot, clearLot);
        QCOMPARE(lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb")), before);
    }

    void startDayPassesAndTheDayBeforeGivesTheStart()
    {
        Farm farm;
        DrugOrder o = farm.order("Ivermectina");
        o.fecha = "29/02/2024";
        const Outcome refused = applyDrug(farm.f.dataDir(), o);
        QVERIFY(refused.replace);
        // The replacement has the day-first form of the date box, so it can go straight back into
        // the order, as the next step does.
        QCOMPARE(refused.replacement, QString("01/03/2024"));
        o.fecha = refused.replacement;
        // The start day itself is accepted: only earlier dates are refused.
        QVERIFY(applyDrug(farm.f.dataDir(), o).ok());
        QCOMPARE(farm.f.value(farm.lot, "SELECT Fecha FROM Drogas LIMIT 1").toString(), QString("2024-03-01"));
    }

    void lotWithoutActiveAnimals()
    {
        Farm farm;
        // Switches off the five remaining animals; their rows stay in the table, so it is the
        // active ones that are counted.
        farm.f.exec(farm.lot, "UPDATE Animales SET Activo = 0");
        const Outcome o = applyDrug(farm.f.dataDir(), farm.order("Ivermectina"));
        QCOMPARE(o.message, QString("Lo siento, No hay animales en el lote"));
        QCOMPARE(farm.rows(), 0);
        QCOMPARE(farm.stock("Ivermectina"), QString("100"));
        // The list for the animal box gives the same message as the application, so both treat
        // such a lot alike.
        const AnimalList list = animalsOf(farm.f.dataDir(), "4");
        QCOMPARE(list.message, QString("Lo siento, No hay animales en el lote"));
        QVERIFY(list.animals.isEmpty());
    }

    void oneAnimal()
    {
        Farm farm;
        const AnimalList list = animalsOf(farm.f.dataDir(), "4");
        QVERIFY(list.message.isEmpty());
        // The inactive 6 and 7 are not offered.
        QCOMPARE(list.animals, (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(animalsOf(farm.f.dataDir(), "").message, QString("Lo siento, primero escoja el lote"));
        // There is no lot 8, and the answer asks for the chosen lot to be cleared.
        QVERIFY(animalsOf(farm.f.dataDir(), "8").clearLot);

        DrugOrder o = farm.order("Ivermectina", "3");
        // Typed with a blank in front, yet stored as "3", the lot's own text for the animal.
        o.animal = " 3";
        const Outcome out = applyDrug(farm.f.dataDir(), o);
        QVERIFY2(out.ok(), qPrintable(out.message));
        QCOMPARE(farm.rows(), 1);
        QCOMPARE(farm.f.value(farm.lot, "SELECT Codigo FROM Drogas").toString(), QString("3"));
        QCOMPARE(farm.stock("Ivermectina"), QString("97"));  // the quantity once

        // A drug without a price costs 0.
        DrugOrder free = farm.order("Vitamina", "1");
        free.animal = "2";
        QVERIFY(applyDrug(farm.f.dataDir(), free).ok());
        const QVariant cost = farm.f.value(farm.lot, "SELECT Costo FROM Drogas WHERE Nombre = 'Vitamina'");
        QVERIFY(!cost.isNull());
        QCOMPARE(cost.toDouble(), 0.0);
    }

    // One animal's row names it as the lot's animal table holds its number,
    // whatever form of it was typed ("03" and " 3.0 " are animal 3, "012"
    // the animal numbered " 12"); a code that names no active animal of the
    // lot is refused, both files left as they were.
    void oneAnimalStoresTheLotsNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty when refused
        QTest::newRow("the lot's own text") << "3" << "3";
        QTest::newRow("zero first") << "03" << "3";
        QTest::newRow("a point and blanks") << " 3.0 " << "3";
        // Here the lot's own text starts with a blank, and the row must keep that blank.
        QTest::newRow("numbered by a range") << "12" << " 12";
        QTest::newRow("numbered by a range, zero first") << "012" << " 12";
        QTest::newRow("an inactive animal") << "6" << "";
        QTest::newRow("no animal") << "8" << "";
        // Numbers are compared whole: "30" is not animal 3, although it begins with its digit.
        QTest::newRow("digits of another") << "30" << "";
        // A quantity of "2 ml" is read by its leading number, but an animal code is not: "3a" does
        // not become 3.
        QTest::newRow("a text") << "3a" << "";
    }
    void oneAnimalStoresTheLotsNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Farm farm;
        // Added in every case, so that "12" and "012" have an animal to match while the other
        // codes must still pass it by.
        farm.f.addAnimal(4, " 12", kStart, 20, 100);
        DrugOrder o = farm.order("Ivermectina", "2");
        o.animal = typed;
        const QString before = lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb"));
        const Outcome out = applyDrug(farm.f.dataDir(), o);
        if (stored.isEmpty()) {
            // The message repeats the code as typed, less the blanks around it, and not a
            // normalised number.
            QCOMPARE(out.message, QString("El animal %1 no está en el lote 4.").arg(typed.trimmed()));
            QCOMPARE(out.box, QString("Combo2"));
            QCOMPARE(lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb")), before);
            return;
        }
        QVERIFY2(out.ok(), qPrintable(out.message));
        // Joining the codes of all rows checks two things at once: a second row would show as
        // "3|3", and a lost blank in " 12" would differ too.
        QCOMPARE(farm.f.value(farm.lot, "SELECT group_concat(Codigo, '|') FROM Drogas").toString(), stored);
        // One animal takes the quantity once: 100 - 2 = 98.
        QCOMPARE(farm.stock("Ivermectina"), QString("98"));
    }

    // A deduction never carries the stock below what a farm can have: the
    // application is refused with both files as they were. A stock already
    // past it (left by an older program) may still be brought down.
    void stockNeverPastItsBound()
    {
        Farm farm;
        // Five animals at 2 take 10, which would bring the stock from -99995 to -100005, past the
        // bound.
        farm.f.exec("droga.mdb", "UPDATE Drogas SET Existencia = '-99995' WHERE Nombre = 'Ivermectina'");
        const QString before = lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb"));
        try {
            applyDrug(farm.f.dataDir(), farm.order("Ivermectina"));
            // Reached only when applyDrug throws nothing; without it a missing refusal would go
            // unnoticed here.
            QFAIL("the drug was applied");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), num::stockPastMost("Ivermectina"));
        }
        QCOMPARE(lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb")), before);
        farm.f.exec("droga.mdb", "UPDATE Drogas SET Existencia = '110000' WHERE Nombre = 'Ivermectina'");
        QVERIFY(applyDrug(farm.f.dataDir(), farm.order("Ivermectina")).ok());
        // 110000 - 10: still a large stock, but accepted because the deduction brings it down.
        QCOMPARE(farm.stock("Ivermectina"), QString("109990"));
    }

    // A drug's stock stored past what a farm can have may always be applied
    // down, by however little; one that is no finite number is refused by
    // the drug's name, with both files as they were.
    void stockStoredPastItsBound_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("applied");
        QTest::newRow("largest double") << "1e308" << true;
        QTest::newRow("inf") << "inf" << false;
        // Above the largest double, about 1.8e308, so it cannot be read as a finite number.
        QTest::newRow("past a double") << "1e309" << false;
    }
    void stockStoredPastItsBound()
    {
        QFETCH(QString, stock);
        QFETCH(bool, applied);
        Farm farm;
        farm.f.exec("droga.mdb", "UPDATE Drogas SET Existencia = ? WHERE Nombre = 'Ivermectina'", {stock});
        const QString before = lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb"));
        if (applied) {
            QVERIFY(applyDrug(farm.f.dataDir(), farm.order("Ivermectina")).ok());
            // Needed because the stock looks the same before and after: only the lot's rows show
            // that the drug was applied.
            QVERIFY(farm.rows() > 0);
            QCOMPARE(farm.stock("Ivermectina"), num::text(1e308));  // less than a double of its size tells
            return;
        }
        try {
            applyDrug(farm.f.dataDir(), farm.order("Ivermectina"));
            QFAIL("the drug was applied");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), num::stockPastMost("Ivermectina"));
        }
        QCOMPARE(lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb")), before);
    }

    void failureLeavesBothFilesAsTheyWere()
    {
        Farm farm;
        // The catalogue's stock cannot be written: the rows already added go too.
        farm.f.exec("droga.mdb", "CREATE TRIGGER nostock BEFORE UPDATE ON Drogas BEGIN "
                                 "SELECT RAISE(ABORT, 'bloqueado'); END");
        // Taken once the trigger exists, so that a difference can come only from applyDrug.
        const QString before = lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb"));
        QVERIFY_THROWS_EXCEPTION(Failure, applyDrug(farm.f.dataDir(), farm.order("Ivermectina")));
        QCOMPARE(lotinputs::dump(farm.lot) + lotinputs::dump(farm.f.path("droga.mdb")), before);
        // A catalogue entry deleted since the window showed it.
        DrugOrder gone = farm.order("Ivermectina");
        // The catalogue holds three rows, so no drug has this rowid.
        gone.drug = 99;
        QVERIFY_THROWS_EXCEPTION(Failure, applyDrug(farm.f.dataDir(), gone));
        QCOMPARE(farm.rows(), 0);
    }

    void costOfAnAnimalCountsItsOwnDrugs()
    {
        Farm farm;
        // Cost before any drug. The checks below look only at what is added to it, so they do not
        // depend on the other parts of an animal's cost.
        const double before = Calc::CostoAnimal(4, "3", "15/03/2024");
        QVERIFY(applyDrug(farm.f.dataDir(), farm.order("Ivermectina")).ok());  // 2 x 1.5 to each
        DrugOrder one = farm.order("Castración", "1");
        one.animal = "3";
        QVERIFY(applyDrug(farm.f.dataDir(), one).ok());  // 1 x 3 to animal 3 alone
        // The lot's application adds 2 x 1.5 = 3 and the animal's own one 1 x 3 = 3.
        QCOMPARE(Calc::CostoAnimal(4, "3", "15/03/2024"), before + 3.0 + 3.0);
        // The figure of animal 3 serves for animal 2 as well because Farm gives both the same
        // start, weight and price figures. The Castración of animal 3 must not show here.
        QCOMPARE(Calc::CostoAnimal(4, "2", "15/03/2024"), before + 3.0);
    }
};

// The .moc include after it is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
QTEST_MAIN(TstDrugApply)
#include "tst_drugapply.moc"
