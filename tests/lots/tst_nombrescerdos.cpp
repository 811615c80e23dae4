// The hand-entry window of a lot's animals: its totals, the grid's new row,
// the rows it refuses, the deletion of an animal and the breeding refusal.
#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "boundgrid.h"
#include "fixture.h"
#include "handover.h"
#include "messages.h"
#include "nombrescerdos.h"

namespace {
const QDate kStart(2024, 3, 1);
const QString kEquivocado = QStringLiteral("Número de animal equivocado");
enum Col { Numero, Peso, Costo, Fecha };
}  // namespace

class TstNombresCerdos : public QObject {
    Q_OBJECT

    // A lot with two animals: 20 kg costing 100 and 30 kg costing 150; its
    // card and index hold other figures.
    void twoAnimals(FixtureFarm& f, int code = 4)
    {
        f.addLot(code, kStart, 9);
        f.exec(f.lotPath(code), QStringLiteral("UPDATE Configuracion SET pesolote = 999, costoxcerdo = 7"));
        f.addAnimal(code, QStringLiteral("1"), kStart, 20, 100);
        f.addAnimal(code, QStringLiteral("10"), kStart, 30, 150);
    }

    std::unique_ptr<NombresCerdos> open(FixtureFarm& f, int code = 4)
    {
        Variables().Text1 = f.lotPath(code);
        Variables().Text3 = QStringLiteral(" %1").arg(code);  // as the lot chooser hands it over
        auto w = std::make_unique<NombresCerdos>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static BoundGrid* grid(NombresCerdos& w) { return w.findChild<BoundGrid*>(QStringLiteral("DBGrid1")); }
    static QString text(NombresCerdos& w, const char* name)
    {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    static QPushButton* button(NombresCerdos& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static bool type(NombresCerdos& w, int row, int col, const QString& t)
    {
        auto* g = grid(w);
        return g->model()->setData(g->model()->index(row, col), t, Qt::EditRole);
    }
    double card(FixtureFarm& f, const QString& field, int code = 4)
    {
        return f.value(f.lotPath(code), QStringLiteral("SELECT %1 FROM Configuracion").arg(field)).toDouble();
    }
    double head(FixtureFarm& f, int code = 4)
    {
        return f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT NumeroCerdos FROM Lotesb WHERE Codigo = ?"),
                       {code})
            .toDouble();
    }
    QString rows(FixtureFarm& f, const QString& sql, int code = 4)
    {
        return f.value(f.lotPath(code), sql).toString();
    }

private slots:
    void openingShowsTheTotalsAndPutsCardAndIndexInLine()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Modificar / Agregar animales al lote"));
        QCOMPARE(grid(*w)->storedRows(), 2);
        QCOMPARE(grid(*w)->currentStoredRow(), 0);
        QCOMPARE(text(*w, "Text1"), QStringLiteral("2"));
        QCOMPARE(text(*w, "Text2"), QStringLiteral("50."));
        QCOMPARE(text(*w, "Text3"), QStringLiteral("$250."));
        QCOMPARE(text(*w, "Text4"), QStringLiteral(" 4"));
        QCOMPARE(text(*w, "Text5"), QStringLiteral("25."));
        QCOMPARE(text(*w, "Text6"), QStringLiteral("$125."));
        QCOMPARE(text(*w, "Text7"), QStringLiteral("$5."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 2.0);
        QCOMPARE(card(f, QStringLiteral("pesolote")), 50.0);
        QCOMPARE(card(f, QStringLiteral("costoxcerdo")), 125.0);
        QCOMPARE(head(f), 2.0);
    }

    void aLotThatIsNotThereIsReportedAndNothingWritten()
    {
        FixtureFarm f;
        twoAnimals(f);
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("DELETE FROM Lotesb"));
        msg::Script s;
        auto w = open(f);
        QCOMPARE(s.texts(), QStringList{QStringLiteral("lote no encontrado")});
        QVERIFY(!w->isVisible());
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 9.0);
        QCOMPARE(card(f, QStringLiteral("pesolote")), 999.0);
    }

    void aNewRowGetsTodayAndItsFirstWeighing()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QCOMPARE(button(*w, "Command1")->text(), QStringLiteral("Recalcular"));
        QVERIFY(type(*w, 2, Numero, QStringLiteral("7")));
        QCOMPARE(grid(*w)->model()->index(2, Fecha).data().toString(), QStringLiteral("15/03/2024"));
        QCOMPARE(button(*w, "Command1")->text(), QStringLiteral("RECALCULE!"));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("50")));
        QVERIFY(grid(*w)->commitPending());

        QCOMPARE(rows(f, QStringLiteral("SELECT Numero || '|' || PesoInicial || '|' || FechaLlegada || '|' || Activo "
                                        "FROM Animales WHERE rowid = 3")),
                 QStringLiteral("7|25.0|2024-03-15|1"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero || '|' || Peso || '|' || Fecha) FROM Pesos "
                                        "WHERE Numero = '7'")),
                 QStringLiteral("7|25.0|2024-03-15"));
        QCOMPARE(text(*w, "Text1"), QStringLiteral("3"));

        button(*w, "Command1")->click();
        QCOMPARE(button(*w, "Command1")->text(), QStringLiteral("Recalcular"));
        QCOMPARE(text(*w, "Text2"), QStringLiteral("75."));
        QCOMPARE(text(*w, "Text3"), QStringLiteral("$300."));
        QCOMPARE(text(*w, "Text6"), QStringLiteral("$100."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 3.0);
        QCOMPARE(head(f), 3.0);
    }

    void changingAnAnimalLeavesItsWeighings()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QVERIFY(type(*w, 0, Peso, QStringLiteral("22")));
        button(*w, "Command1")->click();  // recalculating stores the row first
        QCOMPARE(rows(f, QStringLiteral("SELECT PesoInicial || '' FROM Animales WHERE Numero = '1'")), QStringLiteral("22.0"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Peso) FROM Pesos")), QStringLiteral("20.0,30.0"));
        QCOMPARE(text(*w, "Text2"), QStringLiteral("52."));
    }

    void refusedRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fixCol");
        QTest::addColumn<QString>("fix");
        QTest::addColumn<QString>("after");
        const QString tail = QStringLiteral(",7==2024-03-15");
        const QString both = QStringLiteral("1=20.0=2024-03-01,10=30.0=2024-03-01");
        QTest::newRow("new, repeated number") << 2 << int(Numero) << "1" << int(Numero) << "7" << both + tail;
        QTest::newRow("new, repeated number with blanks") << 2 << int(Numero) << " 10 " << int(Numero) << "7"
                                                          << both + tail;
        QTest::newRow("new, no number") << 2 << int(Peso) << "25" << int(Numero) << "7"
                                        << both + QStringLiteral(",7=25.0=2024-03-15");
        QTest::newRow("new, blank number") << 2 << int(Numero) << "  " << int(Numero) << "7" << both + tail;
        QTest::newRow("changed to another's number") << 0 << int(Numero) << "10" << int(Numero) << "5"
                                                     << "5=20.0=2024-03-01,10=30.0=2024-03-01";
        QTest::newRow("number emptied") << 1 << int(Numero) << "" << int(Numero) << "11"
                                        << "1=20.0=2024-03-01,11=30.0=2024-03-01";
        QTest::newRow("weight not a number") << 0 << int(Peso) << "veinte" << int(Peso) << "21"
                                             << "1=21.0=2024-03-01,10=30.0=2024-03-01";
        QTest::newRow("date not a date") << 1 << int(Fecha) << "32/01/2024" << int(Fecha) << "02/03/2024"
                                         << "1=20.0=2024-03-01,10=30.0=2024-03-02";
    }
    void refusedRows()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, fixCol);
        QFETCH(QString, fix);
        QFETCH(QString, after);
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        const QString animals = QStringLiteral(
            "SELECT group_concat(Numero || '=' || ifnull(PesoInicial, '') || '=' || FechaLlegada) "
            "FROM (SELECT * FROM Animales ORDER BY rowid)");
        QVERIFY(type(*w, row, col, typed));
        QVERIFY(!grid(*w)->commitPending());

        QCOMPARE(s.texts(), QStringList{kEquivocado});
        QCOMPARE(rows(f, animals), QStringLiteral("1=20.0=2024-03-01,10=30.0=2024-03-01"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), QStringLiteral("2"));
        // The row stays in the grid as typed, to be corrected.
        QCOMPARE(grid(*w)->storedRows(), 2);
        QVERIFY(grid(*w)->hasPending());
        QCOMPARE(grid(*w)->currentIndex().row(), row);
        QCOMPARE(grid(*w)->model()->index(row, col).data().toString(), typed);
        QCOMPARE(text(*w, "Text1"), QStringLiteral("2"));

        QVERIFY(type(*w, row, fixCol, fix));
        QVERIFY(grid(*w)->commitPending());
        QCOMPARE(rows(f, animals), after);
        // Only a new animal gets its first weighing.
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), row == 2 ? QStringLiteral("3") : QStringLiteral("2"));
        QCOMPARE(s.texts(), QStringList{kEquivocado});
    }

    void leavingWithARefusedRowKeepsTheWindowOnIt_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("animals");
        QTest::newRow("Salir, then corrected") << false << true << "1,10,7";
        QTest::newRow("Salir, then undone") << false << false << "1,10";
        QTest::newRow("close box, then corrected") << true << true << "1,10,7";
        QTest::newRow("close box, then undone") << true << false << "1,10";
    }
    void leavingWithARefusedRowKeepsTheWindowOnIt()
    {
        QFETCH(bool, closeBox);
        QFETCH(bool, corrected);
        QFETCH(QString, animals);
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        auto leave = [&] {
            if (closeBox)
                w->close();
            else
                button(*w, "Command3")->click();
        };
        QVERIFY(type(*w, 2, Numero, QStringLiteral("10")));
        QVERIFY(type(*w, 2, Peso, QStringLiteral("25")));
        leave();

        QCOMPARE(s.texts(), QStringList{kEquivocado});
        QVERIFY(w->isVisible());
        QVERIFY(grid(*w)->hasPending());
        QCOMPARE(grid(*w)->model()->index(2, Peso).data().toString(), QStringLiteral("25"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales")), QStringLiteral("2"));

        if (corrected)
            QVERIFY(type(*w, 2, Numero, QStringLiteral("7")));
        else
            QTest::keyClick(grid(*w), Qt::Key_Escape);
        leave();
        QVERIFY(!w->isVisible());
        QCOMPARE(s.texts(), QStringList{kEquivocado});
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), animals);
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Pesos")), animals);
        const double n = animals.count(u',') + 1;
        QCOMPARE(head(f), n);
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), n);
    }

    void recalcularAndBorrarWithARefusedRow()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        msg::Script s;
        QVERIFY(type(*w, 2, Numero, QStringLiteral("1")));
        QVERIFY(type(*w, 2, Costo, QStringLiteral("50")));
        button(*w, "Command1")->click();
        // The totals are the stored animals'; the refused row waits as typed.
        QCOMPARE(s.texts(), QStringList{kEquivocado});
        QCOMPARE(text(*w, "Text1"), QStringLiteral("2"));
        QCOMPARE(text(*w, "Text3"), QStringLiteral("$250."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 2.0);
        QVERIFY(grid(*w)->hasPending());
        QCOMPARE(grid(*w)->currentIndex().row(), 2);
        QCOMPARE(grid(*w)->model()->index(2, Costo).data().toString(), QStringLiteral("50"));

        // "Borrar" on it drops the animal being added; the stored ones stay.
        button(*w, "Command2")->click();
        QVERIFY(!grid(*w)->hasPending());
        QCOMPARE(grid(*w)->model()->rowCount(), 3);
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), QStringLiteral("2"));
        QCOMPARE(s.texts(), QStringList{kEquivocado});
    }

    void borrarTakesTheAnimalsWeighingsAndDrugs()
    {
        FixtureFarm f;
        twoAnimals(f);
        const QString file = f.lotPath(4);
        f.exec(file, QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 40, '2024-03-10')"));
        f.exec(file, QStringLiteral("INSERT INTO Drogas (Codigo, Nombre) VALUES ('1', 'Ivermectina'), ('10', 'Hierro')"));
        auto w = open(f);
        msg::Script s;
        QCOMPARE(grid(*w)->currentStoredRow(), 0);
        button(*w, "Command2")->click();

        QVERIFY(s.texts().isEmpty());  // no confirmation
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Pesos")), QStringLiteral("10"));
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Codigo) FROM Drogas")), QStringLiteral("10"));
        QCOMPARE(text(*w, "Text2"), QStringLiteral("30."));
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 1.0);
        QCOMPARE(head(f), 1.0);
    }

    void borrarTheOnlyAnimal()
    {
        FixtureFarm f;
        f.addLot(4, kStart);
        f.addAnimal(4, QStringLiteral("1"), kStart, 20, 100);
        auto w = open(f);
        QCOMPARE(text(*w, "Text7"), QStringLiteral("$5."));
        button(*w, "Command2")->click();
        QCOMPARE(grid(*w)->storedRows(), 0);
        QCOMPARE(text(*w, "Text1"), QStringLiteral("0"));
        QCOMPARE(text(*w, "Text5"), QString());
        QCOMPARE(text(*w, "Text6"), QString());
        QCOMPARE(text(*w, "Text7"), QString());
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 0.0);
        QCOMPARE(card(f, QStringLiteral("pesolote")), 0.0);
        QCOMPARE(card(f, QStringLiteral("costoxcerdo")), 100.0);  // kept
        QCOMPARE(head(f), 0.0);
    }

    void borrarIsRefusedForABreedingAnimal_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("sow") << "Cerdas" << "Lo siento, este animal está registrado como cerda de cría";
        QTest::newRow("boar") << "Verracos" << "Lo siento, este animal está registrado como reproductor";
    }
    void borrarIsRefusedForABreedingAnimal()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        FixtureFarm f;
        twoAnimals(f);
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO %1 (Numero, Lote) VALUES ('4.10', '4')").arg(table));
        auto w = open(f);
        msg::Script s;
        grid(*w)->setCurrentStoredRow(1);
        button(*w, "Command2")->click();
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales")), QStringLiteral("2"));
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Pesos")), QStringLiteral("2"));
        // Its neighbour in the lot is not registered and goes.
        grid(*w)->setCurrentStoredRow(0);
        button(*w, "Command2")->click();
        QCOMPARE(rows(f, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("10"));
    }

    void withoutWeightTheCostPerKiloIsEmptied()
    {
        FixtureFarm f;
        f.addLot(4, kStart);
        f.addAnimal(4, QStringLiteral("1"), kStart, 20, 100);
        auto w = open(f);
        QCOMPARE(text(*w, "Text7"), QStringLiteral("$5."));
        QVERIFY(type(*w, 0, Peso, QString()));
        button(*w, "Command1")->click();
        QCOMPARE(text(*w, "Text2"), QStringLiteral("0."));
        QCOMPARE(text(*w, "Text5"), QStringLiteral("0."));  // averaged over the one animal
        QCOMPARE(text(*w, "Text7"), QString());
    }

    void salirStoresTheRowAndTheHeadCount()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        QVERIFY(type(*w, 2, Numero, QStringLiteral("3")));
        button(*w, "Command3")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(rows(f, QStringLiteral("SELECT count(*) FROM Animales")), QStringLiteral("3"));
        QCOMPARE(head(f), 3.0);
        QCOMPARE(card(f, QStringLiteral("Nocerdos")), 3.0);
    }

    void theCloseBoxLeavesAsSalirDoes()
    {
        FixtureFarm f;
        twoAnimals(f);
        auto w = open(f);
        grid(*w)->setCurrentStoredRow(0);
        QVERIFY(type(*w, 0, Peso, QStringLiteral("21")));
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(card(f, QStringLiteral("pesolote")), 51.0);
    }
};

QTEST_MAIN(TstNombresCerdos)
#include "tst_nombrescerdos.moc"
