// Registering sows and boars: the register rows, the cards, the own files
// and the cage, each refusal leaving every file as it was.
#include <QTest>

#include <QFile>

#include "database.h"
#include "datadir.h"
#include "hostile.h"
#include "posting.h"
#include "removal.h"
#include "herdfarm.h"
#include "lotinputs.h"
#include "register.h"

using herd::LotLookup;

namespace {

// Everything a registration could change: the farm index and the two
// folders, the farm's own folder left out of the paths.
QString state(FixtureFarm& farm)
{
    // The farm index carries the register rows and the cages, while the folders add nothing but
    // file names. A test that cares what is inside an animal's own file therefore has to query
    // that file itself, as sowRegistered and leftoverFileIsArchived do.
    QString s = lotinputs::dump(farm.path("actual.mdb")) + filesIn(farm, "cerdas").join(u',') + u'|' +
                filesIn(farm, "verracos").join(u',') + u'|' + filesIn(farm, "borrados").join(u',');
    // With the root replaced by a fixed word, states taken from two different farms can be
    // compared. killedAtEveryInstant depends on this: it measures before and after on one farm and
    // checks the killed runs on others.
    return s.replace(farm.root(), QStringLiteral("<farm>"));
}

}  // namespace

// Qt Test calls the private slots one after another, and a slot ending in _data feeds rows to the
// slot of the same name. The tests build a FixtureFarm of their own, so the order of the slots
// doesn't matter. The expectations lean on the fixed figures of herdFarm, goodSow and goodBoar,
// and a change to those helpers changes the expected values here.
class TstRegister : public QObject {
    Q_OBJECT
private slots:
    void listsOfferActiveLotsAnimalsAndFreeCages()
    {
        FixtureFarm farm;
        herdFarm(farm);
        const herd::LotChoices lots = herd::lotChoices(farm.dataDir());
        QVERIFY(lots.anyActive);
        // The leading blank belongs to the item text, and comparing lists also fixes their order.
        // The same blank form has to be accepted back as input, which the " 12" case below checks.
        QCOMPARE(lots.items, (QStringList{" 12", " 3"}));  // lot 20 has no head
        QCOMPARE(herd::freeCages(farm.dataDir()), (QStringList{" 1", " 3"}));

        struct Case {
            const char* text;
            LotLookup outcome;
            QStringList items;
        };
        // The typed lot is matched by its number, so "012" finds the lot listed as " 12". It must
        // still consist of digits: "12.0" and "1e1" are numbers to a lenient parser (12 and 10)
        // but are no lot here. NoAnimals is kept for an active lot without head, such as 20,
        // whereas the inactive lot 30 answers like one that does not exist.
        const QList<Case> cases{
            {" 12", LotLookup::Found, {" 5", " 7", " 10"}},
            {"012", LotLookup::Found, {" 5", " 7", " 10"}},
            {"20", LotLookup::NoAnimals, {}},
            {"30", LotLookup::NoLot, {}},       // inactive
            {"99", LotLookup::NoLot, {}},
            {"12abc", LotLookup::NoLot, {}},
            {"12'", LotLookup::NoLot, {}},
            {"12 OR 1=1", LotLookup::NoLot, {}},
            {"1e1", LotLookup::NoLot, {}},
            {"12.0", LotLookup::NoLot, {}},
            {"../12", LotLookup::NoLot, {}},
        };
        for (const Case& c : cases) {
            const herd::LotAnimals found = herd::lotAnimals(farm.dataDir(), QString::fromUtf8(c.text));
            // The typed text is passed as the message, so a failure names the case that broke. The
            // items are compared even when the lookup fails, because a failed lookup must come
            // back with an empty list.
            QVERIFY2(found.outcome == c.outcome, c.text);
            QCOMPARE(found.items, c.items);
        }
    }

    void noActiveLot()
    {
        // herdFarm is left out on purpose, since it would bring active lots. The one lot added
        // here is inactive, which shows that a lot merely being in the index is not enough for
        // anyActive.
        FixtureFarm farm;
        farm.addLot(30, QDate(2023, 2, 1), 1, false);
        QVERIFY(!herd::lotChoices(farm.dataDir()).anyActive);
    }

    void sowRegistered()
    {
        FixtureFarm farm;
        herdFarm(farm);
        // The input can't be const: registerSow takes it by reference and writes its silent
        // corrections back into it, as sowCorrectionsWithoutCage checks.
        herd::SowInput in = goodSow();
        const herd::Registered done = herd::registerSow(farm.dataDir(), in);
        QVERIFY(!done.refusal);
        // The code is the lot, a point and the animal: lot 12 and animal 5 give 12.5. The same
        // code names the own file, 12.5.mdb, and marks the cage as taken by this sow.
        QCOMPARE(done.code, QString("12.5"));

        QCOMPARE(farm.row("actual.mdb", "SELECT Numero, Lote, Animal, Archivo, Activo, Estado FROM Cerdas"),
                 (QVariantList{"12.5", "12", "5", "12.5.mdb", 1, "Descanso"}));
        // Registering also takes the chosen cage. Its row receives the sow's code, lot and animal
        // together with the registration date, and its module B is the one the sow's card shows
        // further down.
        QCOMPARE(farm.row("actual.mdb",
                     "SELECT Ocupado, Cerda, Lote, Animal, Fechaocupacion, Modulo FROM JaulasLac WHERE Numero = '3'"),
                 (QVariantList{1, "12.5", "12", "5", "2024-03-15", "B"}));
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{"12.5.mdb"});
        const QString file = farm.path("cerdas/12.5.mdb");
        // AcumPartos starts from the farrowings the sow had before she came, so 3 previous ones
        // give 3 accumulated. JaulaGest keeps the cage as it was chosen, with its blank, although
        // the index stores the number as '3'. The last three columns stay null at registration.
        QCOMPARE(farm.row(file,
                     "SELECT numero, estado, Peso, Fechanacimiento, FechaRegistro, Procedencia, Notetas, AntNoPartos, "
                     "AntUltimoPart, AcumPartos, Observaciones, JaulaGest, Modulo, CicloNo, NoLechones, Jaula "
                     "FROM configuracion"),
                 (QVariantList{"12.5", "Descanso", 180.5, "2023-02-02", "2024-03-15", "Granja La Loma", 14, 3,
                               "2023-12-01", 3, "Mansa ", " 3", "B", QVariant(), QVariant(), QVariant()}));
        QCOMPARE(farm.value(file, "SELECT count(*) FROM configuracion").toInt(), 1);
        // A new sow has no history, so the tables of her own file that record cycles, matings,
        // piglets, drugs, feed, expenses and weights must start empty.
        for (const char* t : {"Ciclos", "Montas", "lechones", "Drogalechones", "DrogaCerda", "alimentacionlechones",
                              "alimentacioncerda", "otrosgastos", "pesos"})
            QCOMPARE(farm.value(file, QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(), 0);
        // The lot is untouched: the sow stays one of its animals.
        QCOMPARE(farm.value(farm.lotPath(12), "SELECT count(*) FROM Animales WHERE Activo <> 0").toInt(), 3);
    }

    // The silent corrections, no cage, and the limits of the teats box.
    void sowCorrectionsWithoutCage()
    {
        FixtureFarm farm;
        herdFarm(farm);
        // Text that can't be read in the optional boxes does not stop the registration. The
        // previous farrowings become 0, while the last farrowing and the weight are emptied, and
        // the comparisons on the input below check that the caller sees these values.
        herd::SowInput in = goodSow();
        in.cage = "";
        in.previous = "";
        in.lastFarrowing = "ayer";
        in.weight = "mucho";
        // 50 is the highest number of teats accepted; the refusal rows below show 50.5 being
        // turned away.
        in.teats = "50";
        in.notes = "";
        QVERIFY(!herd::registerSow(farm.dataDir(), in).refusal);
        QCOMPARE(in.previous, QString("0"));
        QCOMPARE(in.lastFarrowing, QString());
        QCOMPARE(in.weight, QString());
        // Without a cage JaulaGest is an empty text but Modulo is null. Empty notes are stored as
        // one blank, in line with the blank that follows the notes in "Mansa " when there are
        // some.
        QCOMPARE(farm.row("cerdas/12.5.mdb",
                     "SELECT AntNoPartos, AcumPartos, AntUltimoPart, Peso, Notetas, Observaciones, JaulaGest, Modulo "
                     "FROM configuracion"),
                 (QVariantList{0, 0, QVariant(), QVariant(), 50, " ", "", QVariant()}));
        // The one occupied cage is the one herdFarm already had, so this registration took none.
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM JaulasLac WHERE Ocupado <> 0").toInt(), 1);
    }

    void sowRefusals_data()
    {
        // A row names the field to spoil, the text to put there, the messages expected in their
        // order and the box the refusal points to. The remaining fields keep the good values of
        // goodSow, so the refusal can only come from the spoiled one.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("box");
        const QStringList lotAnimal{"Entre el número de lote y animal"};
        QTest::newRow("no lot") << "lot" << "" << lotAnimal << "Combo1";
        QTest::newRow("no animal") << "animal" << " " << lotAnimal << "Combo1";
        QTest::newRow("lot that does not exist") << "lot" << "99" << lotAnimal << "Combo1";
        QTest::newRow("lot not digits") << "lot" << "12abc" << lotAnimal << "Combo1";
        QTest::newRow("inactive lot") << "lot" << "30" << lotAnimal << "Combo1";
        // The animal's number becomes part of a file name, so a slash, dots, a backslash or a
        // drive colon could lead the path out of the cerdas folder. They get the same message as
        // an animal that is not in the lot.
        QTest::newRow("animal with a slash") << "animal" << "5/../../x" << lotAnimal << "Combo1";
        QTest::newRow("animal dots") << "animal" << ".." << lotAnimal << "Combo1";
        QTest::newRow("animal backslash") << "animal" << "5\\x" << lotAnimal << "Combo1";
        QTest::newRow("animal colon") << "animal" << "C:5" << lotAnimal << "Combo1";
        QTest::newRow("animal not in the lot") << "animal" << "8" << lotAnimal << "Combo1";
        QTest::newRow("animal sold") << "animal" << "9" << lotAnimal << "Combo1";
        QTest::newRow("animal with a quote") << "animal" << "5'" << lotAnimal << "Combo1";
        QTest::newRow("birth date") << "born" << "31/02/2023" << QStringList{"Lo siento, la fecha de nacimiento es obligatoria"} << "Text1";
        QTest::newRow("registration date") << "registered" << "" << QStringList{"Lo siento, la fecha de registro es obligatoria"} << "Text8";
        QTest::newRow("teats empty") << "teats" << "" << QStringList{"El número de tetas es obligatorio"} << "Text6";
        QTest::newRow("teats letters") << "teats" << "x" << QStringList{"El número de tetas es obligatorio"} << "Text6";
        // 0.5 is above zero and is still refused as no teats, so the lower limit is not simply a
        // test for a positive number.
        QTest::newRow("teats 0.5") << "teats" << "0.5" << QStringList{"No existen cerdas de 0 tetas"} << "Text6";
        QTest::newRow("teats 50.5") << "teats" << "50.5"
                                    << QStringList{"Fenómeno, se va a hacer millonario con esa cerda",
                                                   "Entre un numero real o aproximado de tetas"}
                                    << "Text6";
        // A cage that is occupied, out of service or unknown gets one common message. The blank in
        // " 6" matches the form in which freeCages offers its items.
        const QStringList noCage{"Lo siento, la jaula de gestación escogida no existe o no está libre"};
        QTest::newRow("occupied cage") << "cage" << "4" << noCage << "Combo3";
        QTest::newRow("cage out of service") << "cage" << " 6" << noCage << "Combo3";
        QTest::newRow("no such cage") << "cage" << "77" << noCage << "Combo3";
    }
    void sowRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        QFETCH(QString, box);
        FixtureFarm farm;
        herdFarm(farm);
        const QString before = state(farm);
        herd::SowInput in = goodSow();
        // Field names other than the five tested here fall through to the cage. A new kind of row
        // needs its own branch, or its text would land in the cage box.
        QString* target = field == "lot" ? &in.lot : field == "animal" ? &in.animal : field == "born" ? &in.born
                          : field == "registered" ? &in.registered : field == "teats" ? &in.teats : &in.cage;
        *target = text;
        const herd::Registered done = herd::registerSow(farm.dataDir(), in);
        // QVERIFY leaves the function when it fails, so the refusal is not dereferenced below when
        // there is none.
        QVERIFY(done.refusal);
        QCOMPARE(done.refusal->messages, messages);
        QCOMPARE(done.refusal->box, box);
        // Lot and animal are to be cleared just for refusals that point to Combo1; for the others
        // the user keeps the choice already made.
        QCOMPARE(done.refusal->clearLotAndAnimal, box == "Combo1");
        QCOMPARE(state(farm), before);
    }

    // A code already in either register is refused, whichever lot the
    // registered animal came from; nothing is written and the cage stays free.
    void alreadyRegistered()
    {
        FixtureFarm farm;
        herdFarm(farm);
        herd::SowInput sow = goodSow();
        QVERIFY(!herd::registerSow(farm.dataDir(), sow).refusal);
        herd::BoarInput boar = goodBoar();
        QVERIFY(!herd::registerBoar(farm.dataDir(), boar).refusal);
        // The reference state is taken after both good registrations, so the final comparison
        // covers just the four refused attempts.
        const QString before = state(farm);

        sow = goodSow();
        // Cage 3 was taken by the first registration. Choosing the free cage 1 makes sure the
        // refusal is about the animal and not about the cage.
        sow.cage = "1";
        QCOMPARE(herd::registerSow(farm.dataDir(), sow).refusal->messages,
                 QStringList{"Lo siento, este animal ya está registrado como cerda de cría"});
        // Lot 3 and animal 7 form the code 3.7, which the boar above already holds, so the sow's
        // registration has to look in the boars' register too.
        sow = goodSow();
        sow.lot = "3";
        sow.animal = "7";
        sow.cage = "1";
        QCOMPARE(herd::registerSow(farm.dataDir(), sow).refusal->messages,
                 QStringList{"Lo siento, este animal ya está registrado como verraco"});
        boar = goodBoar();
        QCOMPARE(herd::registerBoar(farm.dataDir(), boar).refusal->messages,
                 QStringList{"Lo siento, este animal ya está registrado como reproductor"});
        // The reverse crossing: 12.5 is in the sows' register, so the boar is refused with the
        // sow's message.
        boar.lot = "12";
        boar.animal = "5";
        QCOMPARE(herd::registerBoar(farm.dataDir(), boar).refusal->messages,
                 QStringList{"Lo siento, este animal ya está registrado como cerda de cría"});
        QCOMPARE(state(farm), before);
    }

    void boarRegistered()
    {
        FixtureFarm farm;
        herdFarm(farm);
        herd::BoarInput in = goodBoar();
        // An unreadable weight is emptied and stored as null, as it is for sows, and does not stop
        // the registration.
        in.weight = "abc";
        const herd::Registered done = herd::registerBoar(farm.dataDir(), in);
        QVERIFY(!done.refusal);
        QCOMPARE(done.code, QString("3.7"));
        QCOMPARE(in.weight, QString());
        // A new boar starts with ciclo at 0, but his mating and offspring figures are null and not
        // zero.
        QCOMPARE(farm.row("actual.mdb",
                     "SELECT Numero, Lote, Animal, Archivo, Fecha, Activo, ciclo, numeromontas, Ultimamonta, "
                     "numerocrias FROM Verracos"),
                 (QVariantList{"3.7", "3", "7", "3.7.mdb", "2024-03-15", 1, 0, QVariant(), QVariant(), QVariant()}));
        QCOMPARE(filesIn(farm, "verracos"), QStringList{"3.7.mdb"});
        QCOMPARE(farm.row("verracos/3.7.mdb",
                     "SELECT numero, Lote, Animal, Peso, Fecharegistro, FechaNacimient, Observaciones, Numeromontas "
                     "FROM configuracion"),
                 (QVariantList{"3.7", "3", "7", QVariant(), "2024-03-15", "2022-06-01", "Duroc ", QVariant()}));
        QCOMPARE(farm.value("verracos/3.7.mdb", "SELECT count(*) FROM Montas").toInt(), 0);
        QCOMPARE(farm.value("verracos/3.7.mdb", "SELECT count(*) FROM Lechones").toInt(), 0);
    }

    void boarRefusals()
    {
        FixtureFarm farm;
        herdFarm(farm);
        const QString before = state(farm);
        // The lambdas below capture nothing, so they convert to this plain function pointer. Each
        // one spoils a single field of a good input.
        struct Case {
            void (*set)(herd::BoarInput&);
            QString message;
        };
        const QList<Case> cases{
            {[](herd::BoarInput& b) { b.lot = ""; }, "Entre el número de lote y animal"},
            {[](herd::BoarInput& b) { b.animal = "7/.."; }, "Entre el número de lote y animal"},
            {[](herd::BoarInput& b) { b.lot = "3; DROP TABLE Verracos"; }, "Entre el número de lote y animal"},
            {[](herd::BoarInput& b) { b.born = "x"; }, "Lo siento, la fecha de nacimiento es obligatoria"},
            {[](herd::BoarInput& b) { b.registered = "01/13/2024"; }, "Lo siento, la fecha de registro es obligatoria"},
        };
        for (const Case& c : cases) {
            herd::BoarInput in = goodBoar();
            c.set(in);
            const auto done = herd::registerBoar(farm.dataDir(), in);
            QVERIFY(done.refusal);
            QCOMPARE(done.refusal->messages, QStringList{c.message});
        }
        // One comparison after the loop is enough, since a write by one of the cases would still
        // show here.
        QCOMPARE(state(farm), before);
    }

    // A file left behind by a removal that stopped half-way is archived, never
    // overwritten, and the registration goes on with a fresh file.
    void leftoverFileIsArchived()
    {
        FixtureFarm farm;
        herdFarm(farm);
        const QString leftover = farm.path("cerdas") + "/12.5.mdb";
        QVERIFY(QFile::copy(farm.path("cerdas.mdb"), leftover));
        // The mark 'vieja' tells the old file from the new one later, when both exist under
        // different names.
        farm.exec(leftover, "UPDATE configuracion SET numero = 'vieja'");
        herd::SowInput in = goodSow();
        QVERIFY(!herd::registerSow(farm.dataDir(), in).refusal);
        QCOMPARE(farm.value(leftover, "SELECT numero FROM configuracion").toString(), QString("12.5"));
        const QStringList archived = filesIn(farm, "borrados");
        // The archived name joins the kind of animal, the code and a date written as day, month
        // and two-digit year. Here that is 15.03.24, the same day as the sow's registration.
        QCOMPARE(archived, QStringList{"Cerda12.5 15.03.24.mdb"});
        QCOMPARE(farm.value(farm.path("borrados") + "/" + archived.first(), "SELECT numero FROM configuracion")
                     .toString(),
                 QString("vieja"));
    }

    // A registration that fails while writing leaves no row, no taken cage
    // and no file behind.
    void failureLeavesNothing()
    {
        FixtureFarm farm;
        herdFarm(farm);
        // A template whose card has lost its row cannot be filled.
        farm.exec("cerdas.mdb", "DELETE FROM configuracion");
        const QString before = state(farm);
        herd::SowInput in = goodSow();
        // A broken template is not a mistake in the input, so it arrives as a Failure exception
        // and not as a refusal the window could show beside a box.
        QVERIFY_THROWS_EXCEPTION(Failure, herd::registerSow(farm.dataDir(), in));
        QCOMPARE(state(farm), before);

        // The second way to fail is a template that is missing altogether, so there is nothing to
        // make the boar's file from.
        QVERIFY(QFile::remove(farm.path("verracos.mdb")));
        herd::BoarInput boar = goodBoar();
        QVERIFY_THROWS_EXCEPTION(Failure, herd::registerBoar(farm.dataDir(), boar));
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Verracos").toInt(), 0);
        QCOMPARE(filesIn(farm, "verracos"), QStringList{});
    }

    // The code is made of the lot's code as the index holds it and the
    // animal's number as its lot holds it.
    void codeAsStored()
    {
        FixtureFarm farm;
        herdFarm(farm);
        farm.addAnimal(12, "08", QDate(2024, 1, 10), 90, 100);
        herd::SowInput in = goodSow();
        // Typed 0012 finds lot 12 and typed " 8" finds animal 08. The code is then 12.08 and not
        // 0012.8, so different ways of typing one animal can't give it two codes.
        in.lot = "0012";
        in.animal = " 8";
        in.cage = "";
        QCOMPARE(herd::registerSow(farm.dataDir(), in).code, QString("12.08"));
        QCOMPARE(filesIn(farm, "cerdas"), QStringList{"12.08.mdb"});
    }

    // The program killed at any instant of a registration or a removal: the
    // next start finds the farm as it was before or as it is after, never a
    // row without its file nor a file without its row.
    void killedAtEveryInstant()
    {
        struct Step {
            const char* name;
            void (*setup)(FixtureFarm&);
            void (*run)(FixtureFarm&);
        };
        const QList<Step> steps{
            {"sow registration", [](FixtureFarm& f) { herdFarm(f); },
             [](FixtureFarm& f) {
                 herd::SowInput in = goodSow();
                 herd::registerSow(f.dataDir(), in);
             }},
            {"sow removal", [](FixtureFarm& f) { registeredHerd(f); },
             [](FixtureFarm& f) { herd::removeSow(f.dataDir(), "12.5"); }},
            {"boar removal", [](FixtureFarm& f) { registeredHerd(f); },
             [](FixtureFarm& f) { herd::removeBoar(f.dataDir(), "3.7"); }},
        };
        for (const Step& step : steps) {
            QString before, after;
            // The first pass runs the step undisturbed and counts how often the posting calls its
            // hook. Those calls are the instants at which the later passes stop the step.
            int count = 0;
            {
                FixtureFarm farm;
                step.setup(farm);
                before = state(farm);
                posting::setHook([&](const QString&) { ++count; });
                step.run(farm);
                // The hook holds references to local variables, so it must be cleared before they
                // go out of scope.
                posting::setHook({});
                after = state(farm);
            }
            // With too few hook calls the loop below would check next to nothing and still pass,
            // so a minimum of two is demanded.
            QVERIFY2(count >= 2, step.name);
            for (int k = 0; k < count; ++k) {
                FixtureFarm farm;
                step.setup(farm);
                int calls = 0;
                posting::setHook([&](const QString&) {
                    // The counter is compared before it is raised, so k = 0 stops the step at the
                    // first call and k = count - 1 at the last one.
                    if (calls++ == k)
                        throw posting::Killed{};
                });
                QVERIFY_THROWS_EXCEPTION(posting::Killed, step.run(farm));
                // The hook is cleared before the recovery, which must run to its end without being
                // stopped in turn.
                posting::setHook({});
                // These two calls stand for the next start of the program: recover settles the
                // interrupted posting, then prepare must find nothing to complain about.
                posting::recover(farm.dataDir());
                QVERIFY(datadir::prepare(farm.dataDir()).isEmpty());
                const QString now = state(farm);
                QVERIFY2(now == before || now == after, qPrintable(QStringLiteral("%1 at %2").arg(step.name).arg(k)));
            }
        }
    }

    // Hostile text in the date and teats boxes is refused with their messages.
    void hostileInput()
    {
        FixtureFarm farm;
        herdFarm(farm);
        const QString before = state(farm);
        for (const auto& [name, text] : hostile::notDates()) {
            herd::SowInput in = goodSow();
            // The two date boxes share the hostile texts: the sow's birth date and the boar's
            // registration date are spoiled in turn, and the box in the refusal tells which one
            // was at fault.
            in.born = text;
            const auto done = herd::registerSow(farm.dataDir(), in);
            QVERIFY2(done.refusal && done.refusal->box == "Text1", name);
            herd::BoarInput boar = goodBoar();
            boar.registered = text;
            QVERIFY2(herd::registerBoar(farm.dataDir(), boar).refusal->box == "Text8", name);
        }
        for (const auto& [name, text] : hostile::notNumbers()) {
            herd::SowInput in = goodSow();
            in.teats = text;
            const auto done = herd::registerSow(farm.dataDir(), in);
            QVERIFY2(done.refusal, name);
            QCOMPARE(done.refusal->messages, QStringList{"El número de tetas es obligatorio"});
        }
        QCOMPARE(state(farm), before);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// .moc file has to be included after it.
QTEST_MAIN(TstRegister)
#include "tst_register.moc"
