/*
 * Runs the farrowing without its window: a filled-in input is checked, its litter is built in the
 * scratch file temp.mdb, its weight is checked, and the posting then writes the sow's, the boar's
 * and the general farm files. The order matters, because the posting takes the piglets from the
 * scratch table. The cases change a field or two of one common good input and compare the stored
 * rows as text. The refusal and failure cases compare dumps taken before and after, since a
 * farrowing is written whole or not at all.
 */
#include <QFile>
#include <QTest>

#include "failure.h"
#include "farrowing.h"
#include "gestationcost.h"
#include "gestationfarm.h"
#include "hostilefigures.h"
#include "matingfarm.h"
#include "numbers.h"
#include "posting.h"

using cycle::FarrowingInput;

namespace {

// Litter of 2 live females, 1 dead female and 1 live male by boar 3.7,
// numbered from 5 by 2, iron 2 ml a piglet, the vaccine, into pen P1.
FarrowingInput goodFarrowing()
{
    FarrowingInput in;
    in.sow = "12.5";
    in.date = "11/03/2024";
    in.pen = "P1";
    // The counts go by index: 0 to 2 are the live, dead and mummified females, 3 to 5 the same for
    // the males, and an empty text counts as 0. This litter is therefore 4 born and 3 live, and
    // the expected rows below depend on keeping those two figures apart.
    in.counts = {"2", "1", "", "1", "", ""};
    in.cycle = "3";
    in.start = "01/03/2024";
    in.number = "3";
    in.sire = "3.7";
    // "AI" marks a mating by one of the farm's boars, not an insemination, which carries another
    // text here, such as 35. The marker decides whether the boar's row and file are written.
    in.marker = "AI";
    in.weight = "1.5";
    in.ironDrug = "Hierro";
    in.ironDose = "2";
    in.vaccineDrug = "Vacuna PPC";
    in.vaccineDose = "1";
    in.castrar = true;
    in.marcar = true;
    in.from = "5";
    in.step = "2";
    return in;
}

// Every row of a query as "a|b|c".
QStringList rows(const FixtureFarm& farm, const QString& file, const QString& sql)
{
    // A null and an empty text both come out as an empty cell, so these rows cannot tell them
    // apart. Where the stored type matters, the query itself has to ask for typeof.
    QStringList out;
    auto c = farm.open(file);
    for (const QSqlRecord& r : c->rows(sql)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

// Every file the farrowing may write, dumped.
QStringList everyFile(const FixtureFarm& farm)
{
    // The scratch file temp.mdb is not in the list: building the litter writes there before the
    // weight is checked, so it may differ after a refusal while these four files must not.
    QStringList out;
    for (const char* f : {"actual.mdb", "cerdas/12.5.mdb", "verracos/3.7.mdb", "droga.mdb"})
        out << lotinputs::dump(farm.path(f));
    return out;
}

// Both paths are relative to the fixture farm, and the codes in them must stay those of the sow
// and sire in goodFarrowing.
const QString kSow = "cerdas/12.5.mdb";
const QString kBoar = "verracos/3.7.mdb";

// The farrowing as the window runs it once the grid, if any, is closed.
bool farrow(const FixtureFarm& farm, const FarrowingInput& in, double G)
{
    // This helper returns a value, so the QVERIFY family, which leaves a function with a bare
    // return, cannot be used in it. An unexpected refusal ends the whole run through qFatal
    // instead.
    if (const auto r = cycle::checkFarrowing(in))
        qFatal("refused: %s", qPrintable(r->messages.join(' ')));
    // The litter has to be built before the posting, which reads the piglets' numbers, weights and
    // sexes from the scratch table.
    cycle::buildLitter(farm.dataDir(), in);
    if (cycle::checkWeight(in))
        qFatal("weight refused");
    // True means posted, but with more live piglets than the sow has teats. False is the plain
    // success; a posting that fails throws Failure instead.
    return cycle::postFarrowing(farm.dataDir(), in, G);
}

}  // namespace

// Each test that touches files builds its own FixtureFarm, so no rows carry over from one test or
// data row to the next.
class TestFarrowing : public QObject {
    Q_OBJECT
private slots:
    // A boar mating: every row the farrowing writes.
    void boarMatingWritesEveryRow()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        QVERIFY(!farrow(farm, goodFarrowing(), 120));

        // The gestation cost is shared among the live piglets alone: 120 / 3 = 40 each. The dead
        // female gets no row, and the numbers run 5, 7, 9 with the females first.
        QCOMPARE(rows(farm, kSow,
                      "SELECT Numero, sexo, ciclo, Fechaparto, pesonacimiento, Pesoactual, CostoAcumulado, castrado, "
                      "descolado, descolmillado, vermifugado, marcado FROM lechones ORDER BY rowid"),
                 (QStringList{"5|H|3|2024-03-11|1.5|1.5|40|1|0|0|0|1", "7|H|3|2024-03-11|1.5|1.5|40|1|0|0|0|1",
                              "9|M|3|2024-03-11|1.5|1.5|40|1|0|0|0|1"}));
        // Cycle 2 stays empty, which shows that the update reaches the farrowed cycle alone. Cycle
        // 3 holds all 4 born in NumeroLechones and the whole cost of 120, not the share of a
        // piglet.
        QCOMPARE(rows(farm, kSow,
                      "SELECT Numero, NumeroLechones, FechaParto, vivosHembras, MuertosHembras, MomiasHembras, "
                      "VivosMachos, MuertosMachos, MomiasMachos, CostoGestacion FROM Ciclos ORDER BY rowid"),
                 (QStringList{"2|||||||||", "3|4|2024-03-11|2|1|0|1|0|0|120"}));
        // The sow's totals count live piglets: 23 over 3 farrowings gives the average 7.666...,
        // and NoLechones is 3, not the 4 born. JaulaGest keeps its old cage, although that cage is
        // freed below.
        QCOMPARE(rows(farm, kSow,
                      "SELECT Acumlechones, AcumPartos, FechaIniciaLactatancia, NoLechones, PromedioLechones, Jaula, "
                      "estado, PesoPromediolechones, JaulaGest FROM configuracion"),
                 QStringList{"23|3|2024-03-11|3|7.666666666666667|P1|Lactancia|1.5| 3"});
        // Iron on each piglet's number: price 3 x 2 ml.
        QCOMPARE(rows(farm, kSow, "SELECT ciclo, Codigo, Nombre, costo, Fecha, Motivo, Cantidad FROM Drogalechones"),
                 (QStringList{"3|5|Hierro|6|2024-03-11|Aplicación de hierro al nacer|2",
                              "3|7|Hierro|6|2024-03-11|Aplicación de hierro al nacer|2",
                              "3|9|Hierro|6|2024-03-11|Aplicación de hierro al nacer|2"}));
        // The row of cycle 2 was there before and must survive; the farrowing adds its own for
        // cycle 3, at a price of 5 x 1 dose.
        QCOMPARE(rows(farm, kSow, "SELECT ciclo, Codigo, Nombre, costo, Fecha, Motivo, Cantidad FROM DrogaCerda"),
                 (QStringList{"2|8|Vacuna PPC|5|2023-12-01|Aplicación de Vacuna al parir|1",
                              "3|8|Vacuna PPC|5|2024-03-11|Aplicación de Vacuna al parir|1"}));
        QCOMPARE(rows(farm, "actual.mdb", "SELECT Estado FROM Cerdas"), QStringList{"Lactancia"});
        // His count goes in as " 10" text and is kept as a number.
        QCOMPARE(rows(farm, "actual.mdb", "SELECT typeof(numerocrias), numerocrias, ciclo FROM Verracos"),
                 QStringList{"real|10|0"});
        // The sow's file holds her cage as " 3" and the register as "3", so the cage is freed only
        // if the two are matched without the blank.
        QCOMPARE(rows(farm, "actual.mdb", "SELECT Numero, Ocupado, Cerda, Lote, Animal, Fechaocupacion FROM JaulasLac "
                                          "WHERE Numero = '3'"),
                 QStringList{"3|0||||"});
        // Her new pen is taken with the 3 live piglets, and the free pen beside it must stay as it
        // was.
        QCOMPARE(rows(farm, "actual.mdb", "SELECT Numero, Ocupado, Nolechones, FechaOcupacion, Cerda, Modulo FROM Jaulas"),
                 (QStringList{"P1|1|3|2024-03-11|12.5|M", "P2|0|0|||M"}));
        QCOMPARE(rows(farm, kBoar, "SELECT Numerolechones FROM configuracion"), QStringList{"3"});
        // In the boar's file a piglet's number is joined to the sow's code, as in 5-12.5, because
        // litters of several sows can repeat the same number.
        QCOMPARE(rows(farm, kBoar, "SELECT Numero, Peso, Ciclo, Cerda FROM Lechones"),
                 (QStringList{"5-12.5|1.5|3|12.5", "7-12.5|1.5|3|12.5", "9-12.5|1.5|3|12.5"}));
        // The drug catalogue's stock is not touched.
        QCOMPARE(rows(farm, "droga.mdb", "SELECT Existencia FROM Drogas"), (QStringList{"", ""}));
    }

    // A mating registered by the mating entry, then its farrowing as the
    // window shows and posts it: the cycle the mating opened is completed.
    void afterTheMating()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        farm.exec("actual.mdb", "INSERT INTO Jaulas (Numero, Modulo, Nolechones, Cerda, Ocupado) VALUES ('P2', 'M', 0, '', 0)");
        // The input applies iron, so the catalogue must hold a price for it here. The vaccine is
        // switched off below instead.
        farm.exec("droga.mdb", "INSERT INTO Drogas (Nombre, Precio, Codigo, Unidad) VALUES ('Hierro', '3', 4, 'ml')");
        QVERIFY(!cycle::registerMating(farm.dataDir(), boarMating(farm)));
        QCOMPARE(cycle::farrowingLists(farm.dataDir()).sows, QStringList{"12.5"});

        // The code is given with blanks around it, and the sow must still be found.
        const auto shown = cycle::farrowingSow(farm.dataDir(), " 12.5 ");
        QVERIFY(shown);
        QCOMPARE(shown->date, QString("28/06/2024"));
        // The date, cycle, start, number, sire and marker come from what the window would show, so
        // a mismatch between the mating's rows and the farrowing's reading of them surfaces here.
        // The pen, the counts and the iron stay those of the common input.
        FarrowingInput in = goodFarrowing();
        in.date = shown->date;
        in.cycle = shown->cycle;
        in.start = shown->start;
        in.number = shown->number;
        in.sire = shown->sire;
        in.marker = shown->marker;
        in.vaccine = false;
        QCOMPARE(in.marker, QString("AI"));
        // The posting does not work out the gestation cost itself: the caller computes it over the
        // span from start to date and hands it in.
        const double G =
            cycle::CalculaCostoGestacion(farm.dataDir(), {in.sow, in.start, in.date, in.marker, in.sire}).total;
        QVERIFY(!farrow(farm, in, G));
        // One row in Ciclos proves that the farrowing filled in the cycle opened by the mating and
        // did not add a second one.
        QCOMPARE(rows(farm, kSow, "SELECT Numero, FechaParto, NumeroLechones FROM Ciclos"),
                 QStringList{shown->cycle + "|2024-06-28|4"});
        QCOMPARE(rows(farm, kSow, "SELECT estado, AcumPartos FROM configuracion"), QStringList{"Lactancia|" + in.number});
        QCOMPARE(rows(farm, "actual.mdb", "SELECT Estado FROM Cerdas"), QStringList{"Lactancia"});
        QCOMPARE(rows(farm, "actual.mdb", "SELECT ciclo FROM Verracos"), QStringList{"0"});
        // Once in lactation the sow is no longer offered for a farrowing, so the same gestation
        // cannot be picked twice.
        QCOMPARE(cycle::farrowingLists(farm.dataDir()).sows, QStringList{});
    }

    // An insemination leaves the boars alone; a sow already in her pen
    // leaves her cage as it is and stamps her pen; 15 live on 14 teats warns.
    void inseminationInHerPen()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        // A sow already in her pen is described by two things together: the pen in her own file,
        // and an input with pen empty and occupiedPen set.
        farm.exec(kSow, "UPDATE configuracion SET Jaula = 'P2'");
        const QString cages = rows(farm, "actual.mdb", "SELECT * FROM JaulasLac").join('\n');
        const QString boarBefore = lotinputs::dump(farm.path(kBoar));
        FarrowingInput in = goodFarrowing();
        // For an insemination the marker holds a figure in place of "AI", and the sire is a text
        // that names no boar of the farm. Looking that text up as a boar would make the posting
        // refuse.
        in.marker = "35";
        in.sire = "Semen Duroc";
        in.pen.clear();
        in.occupiedPen = "P2";
        // 10 + 5 = 15 live on 14 teats, so the posting returns true, and each piglet bears 150 /
        // 15 = 10.
        in.counts = {"10", "", "", "5", "", ""};
        in.iron = false;
        in.vaccine = false;
        QVERIFY(farrow(farm, in, 150));
        QCOMPARE(rows(farm, kSow, "SELECT DISTINCT CostoAcumulado FROM lechones"), QStringList{"10"});
        QCOMPARE(rows(farm, kSow, "SELECT count(*) FROM Drogalechones"), QStringList{"0"});
        // The one row left is the vaccine of the earlier cycle; with the option off nothing is
        // added.
        QCOMPARE(rows(farm, kSow, "SELECT count(*) FROM DrogaCerda"), QStringList{"1"});
        QCOMPARE(rows(farm, kSow, "SELECT Jaula FROM configuracion"), QStringList{"P2"});
        QCOMPARE(rows(farm, "actual.mdb", "SELECT * FROM JaulasLac").join('\n'), cages);
        QCOMPARE(rows(farm, "actual.mdb", "SELECT Numero, Ocupado, Nolechones, Cerda FROM Jaulas"),
                 (QStringList{"P1|0|0|", "P2|1|15|12.5"}));
        // The boar keeps the figures that a boar mating would change: in the first test the same 7
        // becomes 10 with 3 live piglets, and ciclo goes from 1 to 0.
        QCOMPARE(rows(farm, "actual.mdb", "SELECT numerocrias, ciclo FROM Verracos"), QStringList{"7|1"});
        QCOMPARE(lotinputs::dump(farm.path(kBoar)), boarBefore);
    }

    void teatsWarning_data()
    {
        QTest::addColumn<QString>("females");
        QTest::addColumn<bool>("warned");
        // One live male is added to the females given here, so 13 makes 14 and 14 makes 15. As
        // many piglets as teats is still no warning.
        QTest::newRow("14 live on 14 teats") << "13" << false;
        QTest::newRow("15 live on 14 teats") << "14" << true;
    }
    void teatsWarning()
    {
        QFETCH(QString, females);
        QFETCH(bool, warned);
        FixtureFarm farm;
        pregnantFarm(farm);
        FarrowingInput in = goodFarrowing();
        in.counts = {females, "", "", "1", "", ""};
        QCOMPARE(farrow(farm, in, 100), warned);
    }

    // A litter with no live piglet posts none, even with rows of an earlier
    // litter left in the scratch table.
    void noLivePiglet()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        farm.exec("temp.mdb", "INSERT INTO lechones (numero, Peso, sexo) VALUES ('99', 2, 'H')");
        FarrowingInput in = goodFarrowing();
        // Two dead females and one dead male: 3 born, none live. There is nobody to share the cost
        // with, so a division by the live count must not be reached.
        in.counts = {"", "2", "", "", "1", ""};
        QVERIFY(!farrow(farm, in, 90));
        QCOMPARE(rows(farm, kSow, "SELECT count(*) FROM lechones"), QStringList{"0"});
        QCOMPARE(rows(farm, kSow, "SELECT count(*) FROM Drogalechones"), QStringList{"0"});
        QCOMPARE(rows(farm, kSow, "SELECT NoLechones, estado FROM configuracion"), QStringList{"0|Lactancia"});
        // The cost stays on the cycle in full even though no piglet bears a share of it.
        QCOMPARE(rows(farm, kSow, "SELECT NumeroLechones, CostoGestacion FROM Ciclos WHERE Numero = '3'"),
                 QStringList{"3|90"});
        QCOMPARE(rows(farm, kBoar, "SELECT count(*) FROM Lechones"), QStringList{"0"});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::newRow("no sow") << "sow" << "" << "Por favor entre número de cerda" << "Combo1";
        QTest::newRow("no date") << "date" << "31/02/2024" << "Por favor entre la fecha del parto" << "Text1";
        // 2024 is a leap year, so 29/02/2024 is a real date, one day before the cycle's start on
        // 01/03/2024. The row above uses 31/02, which is no date at all and gets the other
        // message.
        QTest::newRow("before the mating")
            << "date" << "29/02/2024" << "La fecha del parto no puede ser anterior a la fecha de inicio del ciclo"
            << "Text1";
        QTest::newRow("no pen") << "pen" << " " << "Por favor entre la jaula de parición utilizada" << "Combo4";
        QTest::newRow("negative count") << "count4" << "-1" << "Por favor entre un número entero de 0 o más"
                                        << "Text2(4)";
        QTest::newRow("fraction") << "count0" << "2.5" << "Por favor entre un número entero de 0 o más" << "Text2(0)";
        QTest::newRow("word") << "count3" << "dos" << "Por favor entre un número entero de 0 o más" << "Text2(3)";
        QTest::newRow("none born") << "zero" << "" << "Por favor entre el numero de animales paridos" << "Text2(0)";
        // The other counts already make 2 + 1 + 1 = 4, so 36 brings the litter to 40, the first
        // total refused. Both a litter of none and one too large are reported at the first count
        // box.
        QTest::newRow("40 born") << "count5" << "36" << "Por favor entre el numero de animales paridos" << "Text2(0)";
        QTest::newRow("iron without dose")
            << "ironDose" << "0" << "Por favor entre el hierro a aplicar o deshabilite la opcion" << "Combo2";
        QTest::newRow("iron without drug")
            << "ironDrug" << "" << "Por favor entre el hierro a aplicar o deshabilite la opcion" << "Combo2";
        QTest::newRow("vaccine without dose")
            << "vaccineDose" << "" << "Por favor entre la vacuna de peste porcina a aplicar o deshabilite la opcion"
            << "Combo3";
        QTest::newRow("numbering from 0") << "from" << "0" << "Por favor corriga el rango de numeración" << "Text9";
        QTest::newRow("numbering step 0") << "step" << "" << "Por favor corriga el rango de numeración" << "Text9";
        // The weight is refused by checkWeight, not by checkFarrowing, so this row goes through
        // the building of the litter first.
        QTest::newRow("no weight")
            << "weight" << "0"
            << "Entre el peso promedio de los lechones, o marque la opcion de introducir manualmente los pesos"
            << "Text5";
        for (const auto& [name, text] : hostile::kilos()) {
            QTest::addRow("iron dose %s", name)
                << "ironDose" << text << "Por favor entre el hierro a aplicar o deshabilite la opcion" << "Combo2";
            QTest::addRow("vaccine dose %s", name)
                << "vaccineDose" << text
                << "Por favor entre la vacuna de peste porcina a aplicar o deshabilite la opcion" << "Combo3";
            QTest::addRow("weight %s", name)
                << "weight" << text
                << "Entre el peso promedio de los lechones, o marque la opcion de introducir manualmente los pesos"
                << "Text5";
        }
    }
    // Each refusal names its box and writes nothing to the farm's files.
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, box);
        FixtureFarm farm;
        pregnantFarm(farm);
        FarrowingInput in = goodFarrowing();
        // For a count the digit after "count" is the index into counts, so count4 sets the dead
        // males. "zero" replaces all six counts, since a single field could not empty the litter.
        if (field == "sow") in.sow = typed;
        else if (field == "date") in.date = typed;
        else if (field == "pen") in.pen = typed;
        else if (field.startsWith("count")) in.counts[field.mid(5).toInt()] = typed;
        else if (field == "zero") in.counts = {"", "", "", "0", "", ""};
        else if (field == "ironDose") in.ironDose = typed;
        else if (field == "ironDrug") in.ironDrug = typed;
        else if (field == "vaccineDose") in.vaccineDose = typed;
        else if (field == "from") in.from = typed;
        else if (field == "step") in.step = typed;
        else if (field == "weight") in.weight = typed;
        const QStringList before = everyFile(farm);
        auto refusal = cycle::checkFarrowing(in);
        // The second check runs only when the first passes, in the order the window uses. A
        // refusal of the first kind thus comes before any scratch litter is built.
        if (!refusal) {
            cycle::buildLitter(farm.dataDir(), in);
            refusal = cycle::checkWeight(in);
        }
        QVERIFY(refusal);
        QCOMPARE(refusal->messages, QStringList{message});
        QCOMPARE(refusal->box, box);
        QCOMPARE(everyFile(farm), before);
    }

    // The posting itself books no weight, dose or cost no farm can have,
    // whatever the window checked: it refuses with nothing written.
    void postingRefusesFigures_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString weight =
            "Entre el peso promedio de los lechones, o marque la opcion de introducir manualmente los pesos";
        const QString iron = "Por favor entre el hierro a aplicar o deshabilite la opcion";
        const QString vaccine = "Por favor entre la vacuna de peste porcina a aplicar o deshabilite la opcion";
        // The figures that read as numbers: a text that reads as none reads
        // 0, which the window's checks refuse as no weight and no dose.
        for (const auto& [name, text] : hostile::kilos()) {
            if (!num::isNumber(text))
                continue;
            // The same figures that the window's checks refuse are given to the posting directly,
            // which has to give the same messages on its own.
            QTest::addRow("weight %s", name) << "weight" << text << weight;
            QTest::addRow("iron dose %s", name) << "ironDose" << text << iron;
            QTest::addRow("vaccine dose %s", name) << "vaccineDose" << text << vaccine;
        }
        // A price past its bound is the catalogue's: the price is named, not the dose typed.
        const QString price = "El precio de la droga %1 en el catálogo de drogas no es una cifra válida; corríjalo allí";
        // SQLite reads the literal 1e999 as infinity. The next row is a finite price whose cost,
        // 1e15 x 2 ml, goes past what can be booked.
        QTest::newRow("iron priced Inf") << "ironPrice" << "1e999" << price.arg("Hierro");
        QTest::newRow("iron costing past the currency") << "ironPrice" << "1e15" << price.arg("Hierro");
        QTest::newRow("vaccine priced Inf") << "vaccinePrice" << "1e999" << price.arg("Vacuna PPC");
        QTest::newRow("vaccine costing past the currency") << "vaccinePrice" << "1e15" << price.arg("Vacuna PPC");
        QTest::newRow("typed piglet weight") << "pigletWeight" << "1e308" << weight;
        QTest::newRow("gestation cost") << "cost" << "1e308" << "El costo de la gestación no es una cifra válida";
    }
    void postingRefusesFigures()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FixtureFarm farm;
        pregnantFarm(farm);
        FarrowingInput in = goodFarrowing();
        double G = 120;
        if (field == "ironPrice")
            farm.exec("droga.mdb", QStringLiteral("UPDATE Drogas SET Precio = %1 WHERE Nombre = 'Hierro'").arg(typed));
        else if (field == "vaccinePrice")
            farm.exec("droga.mdb", QStringLiteral("UPDATE Drogas SET Precio = %1 WHERE Nombre = 'Vacuna PPC'").arg(typed));
        // The litter is built from the good input before a figure is spoiled, so the scratch rows
        // start out sound and the bad figure meets the posting alone. The spoiled piglet weight
        // has to come after this, or the build would replace it.
        cycle::buildLitter(farm.dataDir(), in);
        if (field == "weight") in.weight = typed;
        else if (field == "ironDose") in.ironDose = typed;
        else if (field == "vaccineDose") in.vaccineDose = typed;
        else if (field == "pigletWeight") farm.exec("temp.mdb", "UPDATE lechones SET Peso = 1e308 WHERE rowid = 2");
        else if (field == "cost") G = 1e308;
        // Taken after the set-up has changed prices, so that a difference later can come only from
        // the posting.
        const QStringList before = everyFile(farm);
        try {
            cycle::postFarrowing(farm.dataDir(), in, G);
            QFAIL("the farrowing was posted");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
        QCOMPARE(everyFile(farm), before);
        // A journal left behind would mean that a posting had begun and not ended; a refusal must
        // leave none.
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
    }

    // 39 born pass; the counts may stay empty.
    void thirtyNineBornPass()
    {
        FarrowingInput in = goodFarrowing();
        // 20 + 19 = 39, the largest litter accepted. A count of one blank reads as empty, not as a
        // bad number.
        in.counts = {"20", "", "", "19", " ", ""};
        QVERIFY(!cycle::checkFarrowing(in));
    }

    // A missing boar row or file refuses with nothing written.
    void missingBoar_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("message");
        // The boar is needed in two places, his row in the register and his own file, and the
        // message tells which one is absent.
        QTest::newRow("no boar row") << true << "No existe el verraco 3.7";
        QTest::newRow("no boar file") << false << "No se encuentra el archivo del verraco 3.7";
    }
    void missingBoar()
    {
        QFETCH(bool, row);
        QFETCH(QString, message);
        FixtureFarm farm;
        pregnantFarm(farm);
        if (row)
            farm.exec("actual.mdb", "DELETE FROM Verracos");
        else
            QVERIFY(QFile::remove(farm.path(kBoar)));
        FarrowingInput in = goodFarrowing();
        cycle::buildLitter(farm.dataDir(), in);
        // The boar's own file is not compared here, because one of the two cases deletes it.
        const QString actual = lotinputs::dump(farm.path("actual.mdb"));
        const QString sow = lotinputs::dump(farm.path(kSow));
        try {
            cycle::postFarrowing(farm.dataDir(), in, 10);
            QFAIL("posted");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), message);
        }
        QCOMPARE(lotinputs::dump(farm.path("actual.mdb")), actual);
        QCOMPARE(lotinputs::dump(farm.path(kSow)), sow);
    }

    // A failure at the last write (the boar's piglet list) leaves every
    // file as it was.
    void failureHalfWay()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        // With the table renamed, the input and the checks are all good and the failure comes from
        // the database during the writes. The sow's and the register's changes then have to be
        // undone too.
        farm.exec(kBoar, "ALTER TABLE Lechones RENAME TO Otros");
        FarrowingInput in = goodFarrowing();
        cycle::buildLitter(farm.dataDir(), in);
        const QStringList before = everyFile(farm);
        QVERIFY_THROWS_EXCEPTION(Failure, cycle::postFarrowing(farm.dataDir(), in, 10));
        QCOMPARE(everyFile(farm), before);
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
    }

    // The scratch litter: numbered or left for the grid, with or without the
    // average weight.
    void scratchLitter()
    {
        FixtureFarm farm;
        pregnantFarm(farm);
        FarrowingInput in = goodFarrowing();
        cycle::buildLitter(farm.dataDir(), in);
        // Females come before males, and the numbers are 5, 5 + 2 and 5 + 4. The dead female takes
        // neither a row nor a number.
        QCOMPARE(rows(farm, "temp.mdb", "SELECT numero, Peso, sexo FROM lechones"),
                 (QStringList{"5|1.5|H", "7|1.5|H", "9|1.5|M"}));
        QVERIFY(!cycle::litterToType(in));
        // With numbering off the numbers stay empty, and with individual weights the weights do.
        // The second build replaces the first litter, so there are again 3 rows and not 6.
        in.numbering = false;
        in.individualWeights = true;
        cycle::buildLitter(farm.dataDir(), in);
        QCOMPARE(rows(farm, "temp.mdb", "SELECT numero, Peso, sexo FROM lechones"),
                 (QStringList{"||H", "||H", "||M"}));
        QVERIFY(cycle::litterToType(in));
        // Weights 1.2, 1.4 and 1.0 over 4 born: 0.9.
        farm.exec("temp.mdb", "UPDATE lechones SET Peso = CASE rowid WHEN 1 THEN 1.2 WHEN 2 THEN 1.4 ELSE 1.0 END");
        // The sum 3.6 is divided by the 4 born passed in, not by the 3 rows of the table, which
        // would give 1.2.
        QCOMPARE(cycle::typedAverage(farm.dataDir(), 4), 0.9);
    }

    void gridChecks_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("sexes");
        QTest::addColumn<QString>("message");
        // Blanks around a number or a sex are ignored, so " 2" and "H " pass.
        QTest::newRow("fit") << QStringList{"1", " 2", "3"} << QStringList{"H", "H ", "M"} << QString();
        QTest::newRow("empty number") << QStringList{"1", "  ", "3"} << QStringList{"H", "H", "M"}
                                      << "Cada lechón debe tener su número";
        // " 1" repeats "1" once trimmed, and the message shows the trimmed number. The sex, in
        // contrast, is compared by case: "h" is refused.
        QTest::newRow("repeated") << QStringList{"1", "2", " 1"} << QStringList{"H", "H", "M"}
                                  << "El número de lechón 1 está repetido";
        QTest::newRow("bad sex") << QStringList{"1", "2", "3"} << QStringList{"H", "h", "M"}
                                 << "El sexo de cada lechón debe ser H o M";
    }
    void gridChecks()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, sexes);
        QFETCH(QString, message);
        FixtureFarm farm;
        for (int i = 0; i < numbers.size(); ++i)
            farm.exec("temp.mdb", "INSERT INTO lechones (numero, Peso, sexo) VALUES (?, 1, ?)", {numbers[i], sexes[i]});
        // No message means the litter is fit, which the data rows write as a null QString.
        QCOMPARE(cycle::checkLitter(farm.dataDir()).value_or(QString()), message);
    }
};

// No widget is created here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestFarrowing)
#include "tst_farrowing.moc"
