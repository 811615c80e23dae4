/*
 * Runs cycle::RegistraDestete, which moves a sow's litter into a lot, against a throwaway farm of
 * database files and reads the results back with SQL. The usual path is weaningFarm to prepare the
 * data, litter for the input, the call itself, then one to fetch a single text from a file.
 * Refused and failing weanings are instead wrapped between two snapshots from everything, which
 * must be equal. Tests that renumber piglets pass a callback that records the title of each
 * question and feeds scripted answers in order.
 */
#include <QSet>
#include <QTest>

#include "crearlote.h"
#include "failure.h"
#include "litterfarm.h"
#include "weaning.h"

using cycle::WeaningInput;

namespace {

// The litter of sow 12.5 as its cost up to 29/04/2024 gives it, into a new
// lot, the sow going into gestation cage 1.
WeaningInput litter()
{
    // newLot is not set here, so the default sends the litter to a new lot; tests that join an
    // existing lot set newLot to false and fill in lot. The 210.5 over 4 nursed gives the 52.625 a
    // head that the checks look for.
    WeaningInput in;
    in.sow = "12.5";
    in.date = "29/04/2024";
    in.cage = "1";
    in.nursing = "4";
    in.total = 210.5;
    in.weight = 20;
    in.cycle = "3";
    in.sire = "3.7";
    return in;
}

// The litter farm with the sow in pen P1, her notes "Sana", and her litter's
// drug row given to piglet 101 for diarrea.
void weaningFarm(FixtureFarm& farm)
{
    // The updates below alter rows that litterFarm has put there, so it has to run first.
    litterFarm(farm);
    farm.exec("actual.mdb", "UPDATE Jaulas SET Cerda = '12.5', Ocupado = 1, Nolechones = 4 WHERE Numero = 'P1'");
    farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE configuracion SET Observaciones = 'Sana'");
    farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE Drogalechones SET Codigo = '101', Motivo = 'diarrea'");
}

QString one(FixtureFarm& farm, const QString& file, const QString& sql)
{
    db::Connection c(file.contains('/') ? file : farm.path(file));
    return c.value(sql).toString();
}

// Every file of the data directory and its lot folder, as text.
QString everything(FixtureFarm& farm)
{
    // The folder's list of files shows a lot file that was created and left behind, even though
    // only lots 3 and 12 have their contents dumped below.
    QString all = filesIn(farm, "Lotes").join(',');
    for (const QString& f : {QString("actual.mdb"), QString("Lechones.mdb"), QString("cerdas/12.5.mdb")})
        all += lotinputs::dump(farm.path(f));
    for (int lot : {3, 12})
        all += lotinputs::dump(farm.lotPath(lot));
    return all;
}

}  // namespace

// Qt Test calls each private slot by itself and feeds a slot from its _data twin, once for each
// row. Every test builds its own FixtureFarm, so no test depends on what another one wrote.
class TestWeaning : public QObject {
    Q_OBJECT
private slots:
    // Checks one successful weaning in all the files it touches: the lot index, the new lot, the
    // weaned piglets' register, the sow's card, her pen and her gestation cage.
    void intoNewLot()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        // Read before the weaning, since the weaning itself uses this code up.
        const int code = lots::nextLotCode(farm.dataDir());
        const auto done = cycle::RegistraDestete(farm.dataDir(), litter());
        QCOMPARE(done.code, QString::number(code));
        QCOMPARE(done.head, QString("4"));
        QCOMPARE(done.date, QString("29/04/2024"));
        const QString lot = farm.lotPath(code);
        // QFileInfo compares the files meant, so a different spelling of the same path still
        // passes.
        QVERIFY(QFileInfo(done.lotFile) == QFileInfo(lot));

        // Here file is a name inside the farm, or one of the words "lot" and "sow", which the loop
        // below turns into the full paths of the new lot and of the sow's file.
        struct Check {
            const char* file;
            QString sql;
            QString want;
        };
        const QString sow = farm.path("cerdas/12.5.mdb");
        // Columns are joined with ||, which gives NULL as soon as one part is NULL, so each
        // expected text also proves that its parts are filled: "0//0" needs the pen's Cerda to be
        // an empty text. The head count of 4 comes from the nursing figure, while three piglets
        // have rows, weighing 6 + 7 + 7 = 20. The 160 feeding days count both ends, 29 April to 5
        // October. Cage 1 holds the sow as Lote 12 and Animal 5, the two halves of 12.5.
        const Check checks[] = {
            {"actual.mdb", QString("SELECT NumeroCerdos || '/' || Activo FROM Lotesb WHERE Codigo = ") + done.code, "4.0/1"},
            {"lot", "SELECT Nocerdos || '/' || costoxcerdo || '/' || pesolote || '/' || fuente || '/' || fechainicio "
                    "FROM Configuracion", "4.0/52.625/20.0/Cerda No. 12.5/2024-04-29"},
            {"lot", "SELECT count(*) || '/' || min(Fecha) || '/' || max(Fecha) FROM Alimxdia1", "160/2024-04-29/2024-10-05"},
            {"lot", "SELECT group_concat(Numero || ':' || Costoacum || ':' || PrecioAnimal || ':' || PesoInicial || ':' || "
                    "FechaLlegada, ' ') FROM Animales",
             "101:52.625:52.625:6.0:2024-04-29 102:52.625:52.625:7.0:2024-04-29 103:52.625:52.625:7.0:2024-04-29"},
            {"lot", "SELECT group_concat(Numero || ':' || Peso || ':' || Fecha, ' ') FROM Pesos",
             "101:6.0:2024-04-29 102:7.0:2024-04-29 103:7.0:2024-04-29"},
            {"lot", "SELECT Codigo || '/' || Costo || '/' || Cantidad || '/' || Motivo || '/' || Fecha FROM Drogas",
             "101/0/3.0/Anterior a destete :diarrea/2024-04-02"},
            {"Lechones.mdb", "SELECT group_concat(numero || ':' || marrana || ':' || verraco || ':' || fechadestete || ':' "
                             "|| ciclo || ':' || pesodestete || ':' || costo, ' ') FROM Destetos",
             "101:12.5:3.7:2024-04-29:3.0:6.0:52.625 102:12.5:3.7:2024-04-29:3.0:7.0:52.625 103:12.5:3.7:2024-04-29:3.0:7.0:52.625"},
            {"Lechones.mdb", "SELECT typeof(numero) FROM Destetos LIMIT 1", "text"},
            // Her litter's tables emptied, her cycles, matings and own drugs kept.
            {"sow", "SELECT (SELECT count(*) FROM lechones) + (SELECT count(*) FROM Drogalechones) + "
                    "(SELECT count(*) FROM alimentacioncerda) + (SELECT count(*) FROM alimentacionlechones) + "
                    "(SELECT count(*) FROM otrosgastos)", "0"},
            {"sow", "SELECT (SELECT count(*) FROM Montas) || '/' || (SELECT count(*) FROM DrogaCerda)", "3/2"},
            {"sow", "SELECT estado || '/' || NoLechones || '/' || Jaula || '/' || JaulaGest || '/' || Fechasalidalote || "
                    "'/' || Observaciones FROM configuracion",
             "Descanso/0.0//1/2024-04-29/SanaDestete ciclo3 Fecha: 29/04/2024"},
            {"actual.mdb", "SELECT Nolechones || '/' || Cerda || '/' || Ocupado FROM Jaulas WHERE Numero = 'P1'", "0//0"},
            {"actual.mdb", "SELECT Estado FROM Cerdas", "Descanso"},
            {"actual.mdb", "SELECT Ocupado || '/' || Cerda || '/' || Lote || '/' || Animal || '/' || Fechaocupacion "
                           "FROM JaulasLac WHERE Numero = '1'", "1/12.5/12/5/2024-04-29"},
        };
        // The words "lot" and "sow" pick paths known only at run time; any other name is looked up
        // in the farm.
        for (const Check& ch : checks) {
            const QString file = QString(ch.file) == "lot" ? lot : QString(ch.file) == "sow" ? sow : farm.path(ch.file);
            QCOMPARE(one(farm, file, ch.sql), ch.want);
        }
    }

    // Without a cage the card's cage stays and no cage is taken.
    void noCage()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        // A cage other than litter's "1", so that a card overwritten with either "1" or an empty
        // text would show.
        farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE configuracion SET JaulaGest = '6'");
        const QString taken = "SELECT group_concat(Numero) FROM JaulasLac WHERE Ocupado <> 0";
        // The list of occupied cages is compared with itself before and after, so the test does
        // not depend on which ones the fixture fills.
        const QString before = one(farm, "actual.mdb", taken);
        WeaningInput in = litter();
        in.cage = "";
        cycle::RegistraDestete(farm.dataDir(), in);
        QCOMPARE(one(farm, farm.path("cerdas/12.5.mdb"), "SELECT JaulaGest FROM configuracion"), QString("6"));
        QCOMPARE(one(farm, "actual.mdb", taken), before);
    }

    // Into lot 3 (20 head at 100, 500 kg, started 01/02/2024, its animals 7,
    // 40 and 102): piglet 7 is asked again for an answer that is not a number;
    // given 40, the lot's number, it is asked again as 40; piglet 102 cannot
    // take the 41 given in this weaning, nor 103, its litter-mate's.
    void intoExistingLot()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        const QString sow = farm.path("cerdas/12.5.mdb");
        const QString lot = farm.lotPath(3);
        farm.exec(sow, "UPDATE lechones SET Numero = '7' WHERE Numero = '101'");
        // The drug rows name the piglet as ' 7' and '07' while its own row says '7', so a plain
        // text comparison would leave both behind at the renumbering.
        farm.exec(sow, "UPDATE Drogalechones SET Codigo = ' 7'");
        farm.exec(sow, "INSERT INTO Drogalechones (Codigo, Nombre, costo, Motivo) VALUES ('07', 'Hierro', 1, 'x')");
        farm.addAnimal(3, "40", QDate(2024, 2, 1), 95, 120);
        farm.addAnimal(3, "102", QDate(2024, 2, 1), 95, 120);
        farm.exec("actual.mdb", "UPDATE Lotesb SET NumeroCerdos = 20 WHERE Codigo = 3");
        farm.exec(lot, "UPDATE Configuracion SET Nocerdos = 20, costoxcerdo = 100, pesolote = 500, "
                       "fechainicio = '2024-02-01'");
        // The text after the first mention of the feeding table in the dump, cut to 200
        // characters. Compared again at the end, it shows that joining a running lot does not
        // restart its feeding days.
        const QString feeding = lotinputs::dump(lot).section("Alimxdia1", 1, 1).left(200);

        QStringList titles;
        QSet<QString> prompts;
        // The first four answers go to piglet 7: "abc" and the empty one are no numbers, 40 is in
        // the lot, and "041" is taken as 41. The other three go to piglet 102: 41 was just given,
        // 103 is a litter-mate's, and 42 is free.
        QStringList answers{"abc", "", "40", "041", "41", "103", "42"};
        WeaningInput in = litter();
        in.newLot = false;
        // The blank before the 3 is deliberate: the lot must be found with it.
        in.lot = " 3";
        const auto done = cycle::RegistraDestete(farm.dataDir(), in, [&](const QString& prompt, const QString& title) {
            prompts << prompt;
            titles << title;
            // One question too many gets 99 instead of taking from an empty list; the extra title
            // then fails the comparison below.
            return answers.isEmpty() ? QString("99") : answers.takeFirst();
        });
        // A set, because the wording of the prompt is the same for all seven questions; only the
        // title changes.
        QCOMPARE(prompts, QSet<QString>{"El número de lechón se encuentra duplicado, entre nuevo número"});
        QCOMPARE(titles, (QStringList{"Número inválido :7", "Número inválido :7", "Número inválido :7",
                                      "Número inválido :40", "Número inválido :102",
                                      "Número inválido : 41 Para lechón 102", "Número inválido : 103 Para lechón 102"}));
        // 20 head in the lot and 4 nursed, not the 3 piglets with a row.
        QCOMPARE(done.head, QString("24"));
        QCOMPARE(one(farm, "actual.mdb", "SELECT NumeroCerdos FROM Lotesb WHERE Codigo = 3"), QString("24"));
        // The cost per head is the plain mean of the two costs, (100 + 52.625) / 2 = 76.3125, not
        // weighted by head. The weights add up, 500 + 20, and the lot keeps its own starting date.
        QCOMPARE(one(farm, lot, "SELECT Nocerdos || '/' || costoxcerdo || '/' || pesolote || '/' || fechainicio "
                                "FROM Configuracion"),
                 QString("24.0/76.3125/520.0/2024-02-01"));
        QCOMPARE(one(farm, lot, "SELECT group_concat(Numero || ':' || FechaLlegada, ' ') FROM Animales "
                                "WHERE FechaLlegada = '2024-04-29'"),
                 QString("41:2024-04-29 42:2024-04-29 103:2024-04-29"));
        // In an existing lot the first weighing carries the lot's starting date, while the animals
        // arrive on the weaning date.
        QCOMPARE(one(farm, lot, "SELECT group_concat(Numero || ':' || Fecha, ' ') FROM Pesos WHERE Numero IN ('41', '42', '103')"),
                 QString("41:2024-02-01 42:2024-02-01 103:2024-02-01"));
        // The drug rows followed piglet 7 to its new number, "07" too.
        QCOMPARE(one(farm, lot, "SELECT group_concat(Codigo) FROM Drogas WHERE Motivo LIKE 'Anterior%'"),
                 QString("41,41"));
        QCOMPARE(one(farm, "Lechones.mdb", "SELECT group_concat(numero, ' ') FROM Destetos"), QString("41 42 103"));
        QCOMPARE(lotinputs::dump(lot).section("Alimxdia1", 1, 1).left(200), feeding);
    }

    // The renumbering questions, answer by answer, into lot 3 (its animal 7,
    // plus the animals of the row) with the litter 7, 102 and 103: a refused
    // number is asked again under a title naming it; an answer that is not a
    // number changes nothing, and the piglet is asked again under its own
    // number, whatever the question before was titled.
    void renumberingQuestions_data()
    {
        QTest::addColumn<QStringList>("lotAnimals");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("weaned");
        const QString own7 = "Número inválido :7";
        const QString own102 = "Número inválido :102";
        QTest::newRow("a free number") << QStringList{} << QStringList{"41"} << QStringList{own7} << "41 102 103";
        QTest::newRow("not a number, empty") << QStringList{} << QStringList{"abc", "", " 41 "}
                                             << QStringList{own7, own7, own7} << "41 102 103";
        // The lot's 40 is named alone in the next title, without the piglet, unlike a
        // litter-mate's number in the row below.
        QTest::newRow("the lot's number") << QStringList{"40"} << QStringList{"40", "041"}
                                          << QStringList{own7, "Número inválido :40"} << "41 102 103";
        QTest::newRow("a litter-mate's number")
            << QStringList{} << QStringList{"103", "41"} << QStringList{own7, "Número inválido : 103 Para lechón 7"}
            << "41 102 103";
        QTest::newRow("refused twice") << QStringList{} << QStringList{"103", "102", "41"}
                                       << QStringList{own7, "Número inválido : 103 Para lechón 7",
                                                      "Número inválido : 102 Para lechón 7"}
                                       << "41 102 103";
        // The title goes from the refused 103 back to 7, so a refused number is not remembered
        // once an answer is no number.
        QTest::newRow("not a number after a refusal")
            << QStringList{} << QStringList{"103", "abc", "41"}
            << QStringList{own7, "Número inválido : 103 Para lechón 7", own7} << "41 102 103";
        QTest::newRow("empty after a refusal")
            << QStringList{} << QStringList{"103", "", "103", "41"}
            << QStringList{own7, "Número inválido : 103 Para lechón 7", own7, "Número inválido : 103 Para lechón 7"}
            << "41 102 103";
        QTest::newRow("the lot's number after a refusal")
            << QStringList{"40"} << QStringList{"103", "40", "41"}
            << QStringList{own7, "Número inválido : 103 Para lechón 7", "Número inválido :40"} << "41 102 103";
        // The lot's 102 makes the second piglet clash too. Piglet 7 becomes 41, so 102 is refused
        // 41, is asked afresh after "abc", and takes "042" as 42.
        QTest::newRow("a number given, then not a number")
            << QStringList{"102"} << QStringList{"41", "41", "abc", "042"}
            << QStringList{own7, own102, "Número inválido : 41 Para lechón 102", own102} << "41 42 103";
        // In a title that names the piglet, the minus sign stands where a positive number has a
        // blank: ":-5" against ": 41".
        QTest::newRow("a negative number given, then not a number")
            << QStringList{"102"} << QStringList{"-5", "-5", "x", "6"}
            << QStringList{own7, own102, "Número inválido :-5 Para lechón 102", own102} << "-5 6 103";
        // Every digit kept: read as a figure, both would be 1.23456789012346e+16.
        QTest::newRow("seventeen digits, the lot's neighbour")
            << QStringList{"12345678901234567"} << QStringList{"012345678901234568"} << QStringList{own7}
            << "12345678901234568 102 103";
        // The two numbers differ by one in the last digit; the second must be refused when
        // repeated and its neighbour accepted.
        QTest::newRow("seventeen digits given, then its neighbour")
            << QStringList{"102"} << QStringList{"12345678901234567", "12345678901234567", "12345678901234568"}
            << QStringList{own7, own102, "Número inválido : 12345678901234567 Para lechón 102"}
            << "12345678901234567 12345678901234568 103";
    }
    void renumberingQuestions()
    {
        QFETCH(QStringList, lotAnimals);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, titles);
        QFETCH(QString, weaned);
        FixtureFarm farm;
        weaningFarm(farm);
        farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE lechones SET Numero = '7' WHERE Numero = '101'");
        for (const QString& a : lotAnimals)
            farm.addAnimal(3, a, QDate(2024, 2, 1), 95, 120);
        WeaningInput in = litter();
        in.newLot = false;
        in.lot = "3";
        QStringList asked;
        // The prompt is ignored here and only titles are recorded. An answer of 999 stands in once
        // the script runs out, so an unexpected question ends in a mismatch of titles.
        cycle::RegistraDestete(farm.dataDir(), in, [&](const QString&, const QString& title) {
            asked << title;
            return answers.isEmpty() ? QString("999") : answers.takeFirst();
        });
        QCOMPARE(asked, titles);
        // The weaning date picks out the litter, since the animals added to the lot arrived on 1
        // February.
        QCOMPARE(one(farm, farm.lotPath(3), "SELECT group_concat(Numero, ' ') FROM Animales "
                                             "WHERE FechaLlegada = '2024-04-29'"),
                 weaned);
    }

    // Each row spoils one field of an otherwise good weaning and gives the exact message expected.
    // A lot value also switches the weaning to an existing lot.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sow") << "sow" << " " << "Escoja la cerda primero";
        QTest::newRow("not a date") << "date" << "31/02/2024" << "Entre una fecha valida";
        QTest::newRow("no piglet nursed") << "nursing" << "0" << "La cerda no tiene lechones para destetar";
        QTest::newRow("no destination lot") << "lot" << "" << "Por favor escoja el lote destino";
        QTest::newRow("unknown lot") << "lot" << "77" << "No existe el lote 77";
        QTest::newRow("clash and nobody to ask") << "lot" << "3" << "El lechón 7 ya existe en el lote destino.";
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        FixtureFarm farm;
        weaningFarm(farm);
        // Only the row that joins lot 3 meets this clash with the lot's animal 7; the other rows
        // are refused for their own reason.
        farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE lechones SET Numero = '7' WHERE Numero = '103'");
        WeaningInput in = litter();
        if (field == "sow")
            in.sow = value;
        if (field == "date")
            in.date = value;
        if (field == "nursing")
            in.nursing = value;
        if (field == "lot") {
            in.newLot = false;
            in.lot = value;
        }
        const QString before = everything(farm);
        try {
            // No callback is passed, so a clash cannot be put to anyone and has to end as a
            // Failure.
            cycle::RegistraDestete(farm.dataDir(), in);
            QFAIL("not refused");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
        // A refusal must leave the farm's files as they were, whichever check raised it.
        QCOMPARE(everything(farm), before);
    }

    // A piglet clashes with an animal of the lot it joins as the lot's own
    // animals clash, blanks aside or by value (animales::numeroOcupado): "07"
    // meets the lot's 7 as "7" does; 70 is another animal.
    void aPigletClashesByValue_data()
    {
        QTest::addColumn<QString>("piglet");
        QTest::addColumn<bool>("clash");
        QTest::newRow("'7', texts alike") << "7" << true;
        QTest::newRow("' 7 ', texts alike") << " 7 " << true;
        QTest::newRow("'07'") << "07" << true;
        QTest::newRow("'7.0'") << "7.0" << true;
        QTest::newRow("'70'") << "70" << false;
    }
    void aPigletClashesByValue()
    {
        QFETCH(QString, piglet);
        QFETCH(bool, clash);
        FixtureFarm farm;
        weaningFarm(farm);
        farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE lechones SET Numero = ? WHERE Numero = '103'", {piglet});
        WeaningInput in = litter();
        in.newLot = false;
        in.lot = "3";
        const QString before = everything(farm);
        // With 70 there is no clash, so the weaning goes through without a callback and the
        // renamed third piglet arrives under that number.
        if (!clash) {
            cycle::RegistraDestete(farm.dataDir(), in);
            QCOMPARE(one(farm, farm.lotPath(3), "SELECT group_concat(Numero, ' ') FROM Animales "
                                                "WHERE FechaLlegada = '2024-04-29'"),
                     QString("101 102 70"));
            return;
        }
        try {
            cycle::RegistraDestete(farm.dataDir(), in);
            QFAIL("not refused");
        } catch (const Failure& f) {
            // The message shows the number without its outer blanks but otherwise as written: " 7
            // " is reported as 7, while "07" stays 07.
            QCOMPARE(f.text(), QString("El lechón %1 ya existe en el lote destino.").arg(piglet.trimmed()));
        }
        QCOMPARE(everything(farm), before);
    }

    // A file already under the next lot's name (no lot of the index) is
    // kept as it is: the weaning makes its lot under the next code, the one
    // shown as next once the file is there.
    void newLotFileThere()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        const int code = lots::nextLotCode(farm.dataDir());
        QFile stray(farm.lotPath(code));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("not a lot");
        // Closed before the next code is asked for, so the file is complete on disk when the farm
        // is looked at.
        stray.close();
        const int next = lots::nextLotCode(farm.dataDir());
        QVERIFY(next != code);
        const auto done = cycle::RegistraDestete(farm.dataDir(), litter());
        QCOMPARE(done.code, QString::number(next));
        QVERIFY(QFileInfo(done.lotFile) == QFileInfo(farm.lotPath(next)));
        QCOMPARE(farm.value(farm.lotPath(next), "SELECT group_concat(Numero, ' ') FROM Animales").toString(),
                 QString("101 102 103"));
        // The skipped code gets no row in the lot index either.
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb WHERE Codigo = ?", {code}).toInt(), 0);
        QFile kept(farm.lotPath(code));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not a lot"));
    }

    // Two piglets under one number fail once the new lot's file and index
    // row are written: nothing is left of the weaning.
    void failsHalfWay()
    {
        FixtureFarm farm;
        weaningFarm(farm);
        // Without a condition this renames all three piglets to 101. The target is a new lot, so
        // the clash lies within the litter itself.
        farm.exec(farm.path("cerdas/12.5.mdb"), "UPDATE lechones SET Numero = '101'");
        const QString before = everything(farm);
        QVERIFY_THROWS_EXCEPTION(Failure, cycle::RegistraDestete(farm.dataDir(), litter()));
        // The snapshot includes the list of lot files, so a new lot's file left on disk would show
        // as well as a leftover row.
        QCOMPARE(everything(farm), before);
    }
};

// Runs the tests without a graphical application. The include after it brings in the meta-object
// code that Q_OBJECT needs for a class defined in a source file.
QTEST_GUILESS_MAIN(TestWeaning)
#include "tst_weaning.moc"
