// A weighing session: the scratch table filled from the lot, the check of
// every row, the weighings stored and the scratch table emptied; the window
// that types into it; the date box check.
#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "boundgrid.h"
#include "controls.h"
#include "failure.h"
#include "fixture.h"
#include "handover.h"
#include "hostilefigures.h"
#include "intropesos.h"
#include "lot.h"
#include "lotinputs.h"
#include "messages.h"
#include "pesaje.h"
#include "straightclick.h"

namespace {

const QDate kStart(2024, 1, 10);

// Lot 4 as the lot chooser hands it over.
lots::Lot lotOf(const QString& file) { return lots::Lot{"4", file, "2024-01-10", 3, true}; }

// Lot 4 with the animals 1, 2 and 3, each with its arrival weighing.
QString lotOfThree(FixtureFarm& farm)
{
    const QString file = farm.addLot(4, kStart, 3);
    farm.addAnimal(4, "1", kStart, 20, 100);
    farm.addAnimal(4, "2", kStart, 21, 100);
    farm.addAnimal(4, "3", kStart, 22, 100);
    lots::handOver(lotOf(file));
    return file;
}

QStringList scratch(const FixtureFarm& farm)
{
    auto c = farm.open("temp.mdb");
    QStringList out;
    for (const auto& r : c->rows("SELECT Numero, Peso FROM PesosTemp ORDER BY rowid"))
        out << r.value(0).toString() + "=" + r.value(1).toString();
    return out;
}

QStringList weighings(const FixtureFarm& farm, const QString& file)
{
    auto c = farm.open(file);
    QStringList out;
    for (const auto& r : c->rows("SELECT Numero, Peso, Fecha FROM Pesos ORDER BY rowid"))
        out << r.value(0).toString() + " " + r.value(1).toString() + " " + r.value(2).toString();
    return out;
}

}  // namespace

class TstPesaje : public QObject {
    Q_OBJECT
private slots:
    // The scratch rows: one a lot animal, in table order, inactive ones too, at 0.
    void prepared()
    {
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        farm.exec(file, "UPDATE Animales SET Activo = 0 WHERE Numero = '2'");
        farm.exec("temp.mdb", "INSERT INTO PesosTemp (Numero, Peso) VALUES ('99', 5)");  // an earlier session
        QCOMPARE(pesos::preparaPesaje(farm.dataDir(), file), 3);
        QCOMPARE(scratch(farm), (QStringList{"1=0", "2=0", "3=0"}));
    }

    void lotWithoutAnimalsWritesNothing()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, kStart, 0);
        farm.exec("temp.mdb", "INSERT INTO PesosTemp (Numero, Peso) VALUES ('99', 5)");
        QCOMPARE(pesos::preparaPesaje(farm.dataDir(), file), 0);
        QCOMPARE(scratch(farm), QStringList{"99=5"});
    }

    // 85, 0 and 90: two weighings on the day, the animal at 0 gets none, and
    // the scratch table is emptied.
    void sessionStored()
    {
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        pesos::preparaPesaje(farm.dataDir(), file);
        farm.exec("temp.mdb", "UPDATE PesosTemp SET Peso = 85 WHERE Numero = '1'");
        farm.exec("temp.mdb", "UPDATE PesosTemp SET Peso = 90 WHERE Numero = '3'");
        // A row at 0 writes nothing, whatever number it names.
        farm.exec("temp.mdb", "INSERT INTO PesosTemp (Numero, Peso) VALUES ('99', 0)");
        const auto posted = pesos::postPesaje(farm.dataDir(), lotOf(file), QDate(2024, 3, 15));
        QCOMPARE(posted.refusal, QString());
        QCOMPARE(posted.stored, 2);
        QCOMPARE(weighings(farm, file).mid(3), (QStringList{"1 85 2024-03-15", "3 90 2024-03-15"}));
        QCOMPARE(scratch(farm), QStringList());
    }

    // One bad row blocks the whole session: nothing written, the rows kept.
    // So does no day, or a day before the lot began (as its date box refuses
    // it), by a Failure.
    void refusals_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("day");
        const QDate day(2024, 3, 15);
        QTest::newRow("letters for a weight") << "UPDATE PesosTemp SET Peso = 'abc' WHERE Numero = '3'" << "Peso invalido"
                                              << day;
        QTest::newRow("empty weight") << "UPDATE PesosTemp SET Peso = NULL WHERE Numero = '2'" << "Peso invalido" << day;
        QTest::newRow("animal number not a number") << "UPDATE PesosTemp SET Numero = 'A7' WHERE Numero = '2'"
                                                    << "Numero invalido" << day;
        QTest::newRow("weight tested before number")
            << "UPDATE PesosTemp SET Numero = 'A7', Peso = 'x' WHERE Numero = '2'" << "Peso invalido" << day;
        QTest::newRow("a weight for an animal the lot does not have")
            << "UPDATE PesosTemp SET Numero = '31' WHERE Numero = '2'"
            << "El animal 31 no está en este lote; no se registró ningún peso." << day;
        const QString weighed = "UPDATE PesosTemp SET Peso = 85 WHERE Numero = '1'";
        QTest::newRow("no day") << weighed << "Introduzca la fecha del pesaje" << QDate();
        QTest::newRow("the day before the lot began")
            << weighed << "La fecha es anterior a la iniciación del lote." << kStart.addDays(-1);
    }
    void refusals()
    {
        QFETCH(QString, update);
        QFETCH(QString, message);
        QFETCH(QDate, day);
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        pesos::preparaPesaje(farm.dataDir(), file);
        farm.exec("temp.mdb", "UPDATE PesosTemp SET Peso = 80");
        farm.exec("temp.mdb", update);
        const QStringList before = scratch(farm);
        const QString lotBefore = lotinputs::dump(file);
        pesos::Pesaje posted;
        try {
            posted = pesos::postPesaje(farm.dataDir(), lotOf(file), day);
        } catch (const Failure& f) {
            posted.refusal = f.text();
        }
        QCOMPARE(posted.refusal, message);
        QCOMPARE(posted.stored, 0);
        QCOMPARE(scratch(farm), before);
        QCOMPARE(lotinputs::dump(file), lotBefore);
    }

    // A weight no farm can have blocks the session with the window's own
    // message, whether the grid or some other path put it in the scratch
    // table; the heaviest weight a farm can have is stored.
    void weightsNoFarmHas_data()
    {
        QTest::addColumn<QString>("typed");
        for (const auto& [name, text] : hostile::kilos())
            QTest::newRow(name) << text;
    }
    void weightsNoFarmHas()
    {
        QFETCH(QString, typed);
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        const QString lotBefore = lotinputs::dump(file);
        {
            // Through the window's grid.
            msg::Script s;
            IntroPesos w;
            w.activate();
            auto* grid = child<BoundGrid>(w, "DBGrid1");
            const QStringList scratchBefore = scratch(farm);
            grid->model()->setData(grid->model()->index(1, 1), typed);
            child<QPushButton>(w, "Command1")->click();
            // The grid's weight column refuses it by itself, before any
            // posting: the scratch table never holds it (the posting's own
            // guard is tested below, on weights put there by other paths).
            QCOMPARE(s.texts(), QStringList{"Peso invalido"});
            QCOMPARE(scratch(farm), scratchBefore);
            QVERIFY(!w.ended());
            QCOMPARE(lotinputs::dump(file), lotBefore);
        }
        // Straight into the scratch table, as text and as a stored number.
        for (const QVariant& stored : {QVariant(typed), QVariant(typed.toDouble())}) {
            pesos::preparaPesaje(farm.dataDir(), file);
            farm.exec("temp.mdb", "UPDATE PesosTemp SET Peso = 80");
            farm.open("temp.mdb")->write("UPDATE PesosTemp SET Peso = ? WHERE Numero = '2'", {stored});
            const auto posted = pesos::postPesaje(farm.dataDir(), lotOf(file), QDate(2024, 3, 15));
            QCOMPARE(posted.refusal, QString("Peso invalido"));
            QCOMPARE(lotinputs::dump(file), lotBefore);
        }
    }
    void heaviestWeightStored()
    {
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        msg::Script s;
        IntroPesos w;
        w.activate();
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "100000"));
        QVERIFY(grid->model()->setData(grid->model()->index(1, 1), "0"));
        QVERIFY(grid->model()->setData(grid->model()->index(2, 1), "-4"));
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(weighings(farm, file).size(), 4);
        QCOMPARE(farm.row(file, "SELECT Numero, Peso, Fecha FROM Pesos WHERE Fecha = '2024-03-15'"),
                 (QVariantList{"1", 100000.0, "2024-03-15"}));
    }

    void dateCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty passes") << "" << "" << "";
        QTest::newRow("not a date") << "31/02/2024" << "Fecha Invalida" << "31/02/2024";
        QTest::newRow("before the start") << "09/01/2024" << "La fecha es anterior a la iniciación del lote."
                                          << "10/01/2024";
        QTest::newRow("the start itself") << "10/01/2024" << "" << "10/01/2024";
        QTest::newRow("later") << "11/1/24" << "" << "11/1/24";
    }
    void dateCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, box);
        const auto check = pesos::checkFecha(typed, "2024-01-10");
        QCOMPARE(check.message, message);
        QCOMPARE(check.replace ? check.replacement : typed, box);
    }

    // ---- the window ----

    void windowStoresTheSession()
    {
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        msg::Script s;
        IntroPesos w;
        w.activate();
        QVERIFY(!w.ended());
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral(" 4"));
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("15/03/2024"));
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 3);  // no line to add animals on
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "85"));
        QVERIFY(grid->model()->setData(grid->model()->index(2, 1), "90.5"));
        child<QLineEdit>(w, "Text1")->setText("14/03/2024");
        child<QPushButton>(w, "Command1")->click();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(weighings(farm, file).mid(3), (QStringList{"1 85 2024-03-14", "3 90.5 2024-03-14"}));
        QCOMPARE(scratch(farm), QStringList());
    }

    void windowRefusals()
    {
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        msg::Script s;
        IntroPesos w;
        w.activate();
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        // No date: asked for, nothing written.
        child<QLineEdit>(w, "Text1")->clear();
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"Introduzca la fecha del pesaje"});
        // A weight that is not a number stays as typed and blocks the session.
        s.clear();
        child<QLineEdit>(w, "Text1")->setText("15/03/2024");
        grid->model()->setData(grid->model()->index(1, 1), "ochenta");
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(s.texts(), QStringList{"Peso invalido"});
        QVERIFY(!w.ended());
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("ochenta"));
        QCOMPARE(weighings(farm, file).size(), 3);
        // "Cancelar" writes nothing.
        child<QPushButton>(w, "Command2")->click();
        QVERIFY(w.ended());
        QCOMPARE(weighings(farm, file).size(), 3);
    }

    // Weights typed one after the other with Tab between them land on the
    // animals of their rows; the animal's number takes no typing (what is
    // typed on it goes to its weight) and Tab passes it by.
    void weightsTypedWithTabLandOnTheirAnimals()
    {
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        msg::Script s;
        IntroPesos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
        const auto type = [](const QString& keys) {
            for (QChar k : keys)
                QTest::keyClick(QApplication::focusWidget(), k.toLatin1());
        };
        type("30");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type("31");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type("32");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command1"));
        QStringList rows;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            rows << grid->model()->index(r, 0).data().toString() + "=" + grid->model()->index(r, 1).data().toString();
        QCOMPARE(rows, (QStringList{"1=30", "2=31", "3=32"}));

        // On the number of the second animal: typing goes to its weight.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        type("99");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // ends the edit, once events run
        QCoreApplication::processEvents();
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QString("2"));
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QString("99"));
        QVERIFY(!(grid->model()->flags(grid->model()->index(1, 0)) & Qt::ItemIsEditable));

        child<QPushButton>(w, "Command1")->click();
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(weighings(farm, file).mid(3),
                 (QStringList{"1 30 2024-03-15", "2 99 2024-03-15", "3 32 2024-03-15"}));
    }

    // "Actualizar" clicked straight from the date box, a weight typed: the
    // box's check runs first and a date it refuses or corrects stores
    // nothing, the window staying open; the start day itself is stored. A
    // day before the lot began that reaches "Actualizar" without its box
    // being left (picked in the calendar, put there by the program) is
    // refused by the posting, the box taking the start as on leaving it.
    void clickedStraightFromTheDate_data()
    {
        straight::columns();
        QTest::addColumn<bool>("left");
        const QStringList beforeStart{"La fecha es anterior a la iniciación del lote."};
        QTest::newRow("not a date") << "31/02/2024" << QStringList{"Fecha Invalida"} << "31/02/2024" << false << true;
        QTest::newRow("before the lot began") << "01/01/2024" << beforeStart << "10/01/2024" << false << true;
        QTest::newRow("before the lot began, the box not left")
            << "01/01/2024" << beforeStart << "10/01/2024" << false << false;
        QTest::newRow("empty") << "" << QStringList{"Introduzca la fecha del pesaje"} << "" << false << true;
        QTest::newRow("the day the lot began") << "10/01/2024" << QStringList() << "10/01/2024" << true << true;
    }
    void clickedStraightFromTheDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(bool, left);
        FixtureFarm farm;
        const QString file = lotOfThree(farm);
        const QString lotBefore = lotinputs::dump(file);
        msg::Script s;
        IntroPesos w;
        QVERIFY(straight::showActive(w));
        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "40"));
        auto* date = child<QLineEdit>(w, "Text1");
        auto* actualizar = child<QPushButton>(w, "Command1");
        if (left) {
            straight::clickFrom(date, typed, actualizar);
        } else {
            date->setText(typed);
            actualizar->click();
        }
        QTEST(s.texts(), "told");
        QTEST(date->text(), "box");
        QCOMPARE(w.ended(), stored);
        if (stored) {
            QCOMPARE(weighings(farm, file).mid(3), QStringList{"1 40 2024-01-10"});
        } else {
            QCOMPARE(lotinputs::dump(file), lotBefore);
            QCOMPARE(QApplication::focusWidget(), date);
        }
    }

    void windowOnALotWithoutAnimals()
    {
        FixtureFarm farm;
        const QString file = farm.addLot(5, kStart, 0);
        lots::handOver(lots::Lot{"5", file, "2024-01-10", 0, true});
        msg::Script s;
        IntroPesos w;
        QVERIFY(w.ended());
        QCOMPARE(s.texts(), QStringList{"Este lote no contiene animales"});
    }
};

QTEST_MAIN(TstPesaje)
#include "tst_pesaje.moc"
