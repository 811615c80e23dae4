// Moving animals between lots: the animal lists with their breeding-stock
// labels, the renumbering of clashing numbers, the carried costs and weights,
// the emptied origin's archive, and the whole transfer as one change.
#include <QTest>

#include "calc.h"
#include "failure.h"
#include "fixture.h"
#include "lotinputs.h"
#include "messages.h"
#include "posting.h"
#include "transferencia.h"

using lotinputs::Slot;
using transferencia::Movido;

namespace {

const QDate kMar1(2024, 3, 1);
const QDate kDay(2024, 3, 11);

// Origin lot 1 (3 head): animals 1, 2, 3 arrived 01/03 at prices 100, 110,
// 120. Destination lot 2 (2 head): animals 2 and 5 at prices 90 and 95.
//
// Cost to 11/03 of 1 and 2: 10 days x 30 a day over 5 head = 60 of labour;
// feed 01/03 30 x 1 over 3 head = 10 (12/03 is after the day); expenses
// 30 / 3 = 10; drugs of 1: 5. Animal 1: 100 + 10 + 5 + 10 + 60 = 185;
// animal 2: 110 + 10 + 10 + 60 = 190.
// Latest weights: origin 1 -> 21, 2 -> 23; destination 2 -> 30, 5 -> 32.
void transferFarm(FixtureFarm& f)
{
    f.addLot(1, QDate(2024, 2, 1), 3);
    f.addLot(2, QDate(2024, 2, 1), 2);
    f.addAnimal(1, QStringLiteral("1"), kMar1, 20, 100);
    f.addAnimal(1, QStringLiteral("2"), kMar1, 22, 110);
    f.addAnimal(1, QStringLiteral("3"), kMar1, 24, 120);
    f.addAnimal(2, QStringLiteral("2"), kMar1, 28, 90);
    f.addAnimal(2, QStringLiteral("5"), kMar1, 31, 95);
    for (const auto& [lot, numero, peso] : QList<std::tuple<int, const char*, int>>{
             {1, "1", 21}, {1, "2", 23}, {2, "2", 30}, {2, "5", 32}})
        f.exec(f.lotPath(lot), QStringLiteral("INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?, ?, '2024-03-08')"),
               {QString::fromLatin1(numero), peso});
    lotinputs::addEmployee(f, 900, 30);
    lotinputs::addFeedDay(f, 1, kMar1, 3, {Slot(30, 1)});
    lotinputs::addFeedDay(f, 1, QDate(2024, 3, 12), 3, {Slot(300, 1)});
    lotinputs::addDrug(f, 1, QStringLiteral("1"), 1, 5, kMar1);
    lotinputs::addExpense(f, 1, 30);
}

QString lotText(const FixtureFarm& f, int code, const QString& sql) { return f.value(f.lotPath(code), sql).toString(); }

QString allFiles(const FixtureFarm& f)
{
    QString out;
    for (const QString& file : {QStringLiteral("actual.mdb"), QStringLiteral("Muertes.mdb"), QStringLiteral("temp.mdb")})
        out += lotinputs::dump(f.path(file));
    return out + lotinputs::dump(f.lotPath(1)) + lotinputs::dump(f.lotPath(2));
}

// Lot 1 holds the animal that moves, numbered `arriving`; lot 2 one animal
// numbered `held`.
void clashFarm(FixtureFarm& f, const QString& arriving, const QString& held)
{
    f.addLot(1, QDate(2024, 2, 1), 1);
    f.addLot(2, QDate(2024, 2, 1), 1);
    f.addAnimal(1, arriving, kMar1, 20, 100);
    f.exec(f.lotPath(2), QStringLiteral("INSERT INTO Animales (Numero, Activo, PesoInicial, PrecioAnimal, FechaLlegada) "
                                        "VALUES (?, 1, 25, 90, '2024-03-01')"),
           {held});
}

// The destination's numbers as stored, each quoted, in table order.
QString storedNumbers(const FixtureFarm& f)
{
    return lotText(f, 2, QStringLiteral("SELECT group_concat('''' || Numero || '''', ' ') "
                                        "FROM (SELECT Numero FROM Animales ORDER BY rowid)"));
}

}  // namespace

class TstTransferencia : public QObject {
    Q_OBJECT
private slots:
    void listsLabelBreedingStock()
    {
        FixtureFarm f;
        transferFarm(f);
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Lote) VALUES (' 1.2', '1')"));
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Verracos (Numero, Lote) VALUES ('1.2', '1')"));
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Verracos (Numero, Lote) VALUES ('1.3', '1')"));
        f.exec(QStringLiteral("actual.mdb"), QStringLiteral("INSERT INTO Cerdas (Numero, Lote) VALUES ('2.1', '2')"));
        QStringList texts;
        QList<bool> breeding;
        for (const auto& e : transferencia::entradas(f.dataDir(), QStringLiteral("1"), f.lotPath(1))) {
            texts << e.text;
            breeding << e.cria;
        }
        // A sow wins over a boar; another lot's code does not count.
        QCOMPARE(texts, (QStringList{"1", "Cerda de cría No. 1.2", "Reproductor No. 1.3"}));
        QCOMPARE(breeding, (QList<bool>{false, true, true}));
        QCOMPARE(transferencia::numeros(f.lotPath(2)), (QSet<QString>{"2", "5"}));
    }

    void renumberingAsksUntilTheNumberIsFree()
    {
        FixtureFarm f;
        // 2 is taken in the destination. Letters ask again with the old
        // number; 5 is taken in the destination, 1 by the other moved animal;
        // an empty answer offers to abandon (No); 7 is free.
        msg::Script s({QStringLiteral("abc"), QStringLiteral("5"), QStringLiteral("1"), QString(),
                       QVariant::fromValue(msg::Answer::No), QStringLiteral("7")});
        QList<Movido> moved{{"1", "1"}, {"2", "2"}};
        QVERIFY(transferencia::renumera(moved, {"2", "5"}));
        QCOMPARE(moved[0].nuevo, QStringLiteral("1"));
        QCOMPARE(moved[1].nuevo, QStringLiteral("7"));
        // Each question whole in its text, under the program's title.
        const auto taken = [](const char* n) { return QStringLiteral("El animal No. %1 ya existe...\nNuevo Número ?").arg(n); };
        QCOMPARE(s.texts(), (QStringList{taken("2"), taken("2"), taken("5"), taken("1"),
                                         "No dio un número nuevo para el animal No. 1. ¿Desea abandonar la transferencia?",
                                         taken("1")}));
        for (const msg::Shown& shown : s.shown())
            QCOMPARE(shown.title, msg::kTitle);
    }

    void renumberingCanBeAbandoned()
    {
        FixtureFarm f;
        msg::Script s({QString(), QVariant::fromValue(msg::Answer::Yes)});
        QList<Movido> moved{{"2", "2"}};
        QVERIFY(!transferencia::renumera(moved, {"2"}));
        // A free number asks nothing.
        msg::Script quiet;
        QList<Movido> free{{"3", "3"}, {"4", "4"}};
        QVERIFY(transferencia::renumera(free, {"2"}));
        QVERIFY(quiet.shown().isEmpty());
    }

    void twoAnimalsIntoAnOccupiedLot()
    {
        FixtureFarm f;
        transferFarm(f);
        // 2 is taken in the destination and becomes 7.
        msg::Script s({QStringLiteral("7")});
        QList<Movido> moved{{"1", "1"}, {"2", "2"}};
        QVERIFY(transferencia::renumera(moved, transferencia::numeros(f.lotPath(2))));
        QCOMPARE(s.shown().size(), 1);
        const auto r =
            transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("2"), kDay, moved});
        QCOMPARE(r.movidos, 2);
        QVERIFY(!r.cerrado);

        // The moved animals enter with their carried cost and the day.
        QCOMPARE(lotText(f, 2, QStringLiteral("SELECT group_concat(printf('%s:%g:%s:%g:%g', Numero, PrecioAnimal, "
                                              "ifnull(FechaLlegada, '-'), Costoacum, PesoInicial), ' ') "
                                              "FROM (SELECT * FROM Animales ORDER BY rowid)")),
                 QStringLiteral("2:90:2024-03-01:0:28 5:95:2024-03-01:0:31 1:185:2024-03-11:0:20 "
                                "7:190:2024-03-11:0:22"));
        QCOMPARE(lotText(f, 2, QStringLiteral("SELECT group_concat(printf('%s:%g', Numero, Peso), ' ') FROM Pesos "
                                              "WHERE Fecha = '2024-03-11'")),
                 QStringLiteral("1:21 7:23"));
        // The card: head count, the weight of all its animals, the mean
        // entry price of all of them; the index's head count.
        QCOMPARE(lotText(f, 2, QStringLiteral("SELECT printf('%g:%g:%g', Nocerdos, pesolote, costoxcerdo) "
                                              "FROM Configuracion")),
                 QStringLiteral("4:106:140"));
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT group_concat(printf('%g:%g', "
                                                                      "Codigo, NumeroCerdos), ' ') FROM Lotesb"))
                     .toString(),
                 QStringLiteral("1:1 2:4"));

        // The origin keeps animal 3; the moved ones are logged as transfers.
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("3"));
        QCOMPARE(lotText(f, 1, QStringLiteral("SELECT count(*) FROM Drogas")), QStringLiteral("0"));
        QCOMPARE(f.value(QStringLiteral("Muertes.mdb"), QStringLiteral("SELECT group_concat(Numero || ':' || factura, "
                                                                       "' ') FROM vendidos"))
                     .toString(),
                 QStringLiteral("1.1:Transferencia 1.2:Transferencia"));
        QVERIFY(files::exists(f.lotPath(1)));
        QCOMPARE(f.value(QStringLiteral("temp.mdb"), QStringLiteral("SELECT group_concat(printf('%s:%g', Numero, costo), ' ') "
                                                                    "FROM animales"))
                     .toString(),
                 QStringLiteral("1:185 7:190"));
    }

    void emptiedOriginIsArchived()
    {
        FixtureFarm f;
        transferFarm(f);
        f.addLot(3, QDate(2024, 2, 1), 0);
        // An archive of that name already there is kept.
        QDir().mkpath(f.dataDir() + QStringLiteral("borrados"));
        QVERIFY(QFile::copy(f.path(QStringLiteral("Lote.mdb")), f.dataDir() + QStringLiteral("borrados/LoteElimin115.03.24.mdb")));

        const auto r = transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("3"), kDay,
                                                               {{"1", "1"}, {"2", "2"}, {"3", "3"}}});
        QVERIFY(r.cerrado);
        // Named by the day it is run, not the transfer date.
        QCOMPARE(QFileInfo(r.archivo).fileName(), QStringLiteral("LoteElimin115.03.24 (2).mdb"));
        QVERIFY(QFileInfo::exists(r.archivo));
        QVERIFY(!QFileInfo::exists(f.lotPath(1)));
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT group_concat(printf('%g', Codigo)) FROM Lotesb"))
                     .toString(),
                 QStringLiteral("2,3"));
        QCOMPARE(f.value(QStringLiteral("actual.mdb"), QStringLiteral("SELECT group_concat(printf('%g', codigo)) FROM deleted"))
                     .toString(),
                 QStringLiteral("1"));
        // An empty destination takes the moved animals' mean cost.
        // (185 + 190 + 200) / 3, animal 3 costing 120 + 10 + 10 + 60.
        QCOMPARE(lotText(f, 3, QStringLiteral("SELECT printf('%g:%.4f', Nocerdos, costoxcerdo) FROM Configuracion")),
                 QStringLiteral("3:191.6667"));
        QCOMPARE(lotText(f, 3, QStringLiteral("SELECT group_concat(Numero) FROM Animales")), QStringLiteral("1,2,3"));
    }

    void failureHalfWayLeavesBothLotsAsTheyWere()
    {
        FixtureFarm f;
        transferFarm(f);
        // The second removal from the origin fails, after the destination
        // has been written and the first animal removed.
        f.exec(f.lotPath(1), QStringLiteral("CREATE TRIGGER stuck BEFORE DELETE ON Animales WHEN old.Numero = '2' "
                                            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QString before = allFiles(f);
        QVERIFY_THROWS_EXCEPTION(Failure, transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("2"),
                                                                                  kDay, {{"1", "1"}, {"2", "7"}}}));
        QCOMPARE(allFiles(f), before);
    }

    void killedBeforeTheArchiveIsUndone()
    {
        FixtureFarm f;
        transferFarm(f);
        f.addLot(3, QDate(2024, 2, 1), 0);
        const QString before = allFiles(f) + lotinputs::dump(f.lotPath(3));
        posting::setHook([](const QString& instant) {
            if (instant == QLatin1String("commit:journal"))
                throw posting::Killed{};
        });
        QVERIFY_THROWS_EXCEPTION(posting::Killed,
                                 transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("3"), kDay,
                                                                         {{"1", "1"}, {"2", "2"}, {"3", "3"}}}));
        posting::setHook({});
        posting::recover(f.dataDir());
        QCOMPARE(allFiles(f) + lotinputs::dump(f.lotPath(3)), before);
    }

    // An arriving animal clashes with one of the destination as a lot's own
    // animals clash: blanks aside or by value ("07" is 7, whether 7 is stored
    // as " 7", "7" or "7.0"). A clash by value is asked about, and
    // refused by the posting, exactly as a clash of trimmed texts; a text is
    // never a figure.
    void anArrivingNumberClashesByValue_data()
    {
        QTest::addColumn<QString>("arriving");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("clash");
        QTest::newRow("' 7' into '7', texts alike") << " 7" << "7" << true;
        QTest::newRow("'7' into ' 7'") << "7" << " 7" << true;
        QTest::newRow("'07' into '7'") << "07" << "7" << true;
        QTest::newRow("'07' into ' 7'") << "07" << " 7" << true;
        QTest::newRow("'7' into '007'") << "7" << "007" << true;
        QTest::newRow("'7.0' into '7'") << "7.0" << "7" << true;
        QTest::newRow("'07' into '7.0'") << "07" << "7.0" << true;
        QTest::newRow("'A7' into 'A7 ', texts alike") << "A7" << "A7 " << true;
        QTest::newRow("'07' into '70'") << "07" << "70" << false;
        QTest::newRow("'0.7' into '7'") << "0.7" << "7" << false;
        QTest::newRow("'7a', a text, into '7'") << "7a" << "7" << false;
        QTest::newRow("'A7' into 'a7'") << "A7" << "a7" << false;
    }
    void anArrivingNumberClashesByValue()
    {
        QFETCH(QString, arriving);
        QFETCH(QString, held);
        QFETCH(bool, clash);
        const QString heldText = u'\'' + held + u'\'';
        {
            // The posting alone, the number unchanged: refused, nothing written.
            FixtureFarm f;
            clashFarm(f, arriving, held);
            const QString before = allFiles(f);
            const transferencia::Transferencia t{QStringLiteral("1"), QStringLiteral("2"), kDay, {{arriving, arriving}}};
            if (clash) {
                try {
                    transferencia::transfiere(f.dataDir(), t);
                    QFAIL("the transfer was not refused");
                } catch (const Failure& e) {
                    QCOMPARE(e.text(), QStringLiteral("El animal No. %1 ya existe en el lote 2; no se transfirió nada.")
                                           .arg(arriving.trimmed()));
                }
                QCOMPARE(allFiles(f), before);
            } else {
                QCOMPARE(transferencia::transfiere(f.dataDir(), t).movidos, 1);
                QCOMPARE(storedNumbers(f), heldText + QStringLiteral(" '") + arriving.trimmed() + u'\'');
            }
        }
        {
            // As the window does it: the clash asks for a new number, which
            // the animal then takes in the destination.
            FixtureFarm f;
            clashFarm(f, arriving, held);
            msg::Script s({QStringLiteral("9")});
            QList<Movido> moved{{arriving, arriving}};
            QVERIFY(transferencia::renumera(moved, transferencia::numeros(f.lotPath(2))));
            QCOMPARE(s.texts(), clash ? QStringList{QStringLiteral("El animal No. %1 ya existe...\nNuevo Número ?")
                                                        .arg(arriving.trimmed())}
                                      : QStringList{});
            QCOMPARE(transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("2"), kDay, moved}).movidos,
                     1);
            QCOMPARE(storedNumbers(f), heldText + QStringLiteral(" '") + (clash ? QStringLiteral("9") : arriving.trimmed()) +
                                           u'\'');
        }
    }

    // Two moved animals of one value ("07" and "7", kept apart in an older
    // origin) may not both arrive under it: the second is asked for a new
    // number, and the posting refuses them as they are.
    void twoArrivingAnimalsOfOneValueClash()
    {
        FixtureFarm f;
        f.addLot(1, QDate(2024, 2, 1), 2);
        f.addLot(2, QDate(2024, 2, 1), 0);
        f.addAnimal(1, QStringLiteral("07"), kMar1, 20, 100);
        f.addAnimal(1, QStringLiteral("7"), kMar1, 22, 110);
        const QString before = allFiles(f);
        QVERIFY_THROWS_EXCEPTION(Failure, transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("2"),
                                                                                  kDay, {{"07", "07"}, {"7", "7"}}}));
        QCOMPARE(allFiles(f), before);

        msg::Script s({QStringLiteral("8")});
        QList<Movido> moved{{"07", "07"}, {"7", "7"}};
        QVERIFY(transferencia::renumera(moved, transferencia::numeros(f.lotPath(2))));
        QCOMPARE(s.texts(), QStringList{QStringLiteral("El animal No. 07 ya existe...\nNuevo Número ?")});
        const auto r = transferencia::transfiere(f.dataDir(), {QStringLiteral("1"), QStringLiteral("2"), kDay, moved});
        QCOMPARE(r.movidos, 2);
        QVERIFY(r.cerrado);
        QCOMPARE(storedNumbers(f), QStringLiteral("'8' '7'"));
    }

    void refusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("number taken in the destination") << "1" << "2" << "2" << "2";
        QTest::newRow("not in the origin") << "1" << "2" << "9" << "9";
        QTest::newRow("same lot") << "1" << " 1" << "1" << "8";
        QTest::newRow("inactive destination") << "1" << "4" << "1" << "1";
        QTest::newRow("no such origin") << "8" << "2" << "1" << "1";
    }
    void refusedBeforeAnythingIsWritten()
    {
        QFETCH(QString, origin);
        QFETCH(QString, target);
        QFETCH(QString, numero);
        QFETCH(QString, nuevo);
        FixtureFarm f;
        transferFarm(f);
        f.addLot(4, QDate(2024, 2, 1), 0, false);
        const QString before = allFiles(f);
        QVERIFY_THROWS_EXCEPTION(Failure, transferencia::transfiere(f.dataDir(), {origin, target, kDay, {{numero, nuevo}}}));
        QCOMPARE(allFiles(f), before);
    }
};

QTEST_MAIN(TstTransferencia)
#include "tst_transferencia.moc"
