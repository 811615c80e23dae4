// The record editors: what they show of a card and what they store.
#include <QTest>

#include "cards.h"
#include "herdfarm.h"
#include "hostile.h"
#include "lotinputs.h"
#include "removal.h"

namespace {

// An edit of sow 12.5 that saveSowCard takes, in the order born, previous, last farrowing, weight,
// teats, notes. Tests spoil one field of it at a time, so a refusal can be pinned on that field.
// The empty last farrowing passes only while her card holds no lactation date.
herd::SowEdit goodEdit()
{
    return {"03/02/2023", "4", "", "190", "16", "Revisada"};
}

// The boar's counterpart: registered, born, weight, notes. Its registration date, 10/03/2024,
// differs on purpose from the 15/03/2024 of goodBoar(), so a test can tell the date stored in his
// card from the one left in his register row.
herd::BoarEdit goodBoarEdit()
{
    return {"10/03/2024", "01/06/2022", "260.5", "Sano"};
}

}  // namespace

// Each test builds its own farm, so none depends on what another stored. A sow's card is the
// configuracion row of her file under cerdas; a boar's is in his file under verracos, while his
// counters come from his Verracos row in actual.mdb. A refusal carries the messages and the name
// of the box at fault; an empty result means the card was stored.
class TstHerdCards : public QObject {
    Q_OBJECT
private slots:
    void sowCardShown()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        // The two counters come out differently: CicloNo, given as ' 2', is shown as "2", while
        // AcumMontas, given as 2, is shown as " 2". The blank is what tells them apart in the info
        // list.
        farm.exec("cerdas/12.5.mdb", "UPDATE configuracion SET CicloNo = ' 2', AcumMontas = 2, NoLechones = 0");
        const auto card = herd::readSowCard(farm.dataDir(), " 12.5");
        QVERIFY(card);
        QCOMPARE(card->born, QString("02/02/2023"));
        QCOMPARE(card->previous, QString("3"));
        // goodSow() gives 01/12/2023 as the last farrowing, yet a card fresh from registration
        // shows none here.
        QCOMPARE(card->lastFarrowing, QString());
        QCOMPARE(card->weight, QString("180.5"));
        QCOMPARE(card->teats, QString("14"));
        // Registration stores the notes with a blank at the end; an edit stores them as typed, as
        // "Revisada" shows in the next test.
        QCOMPARE(card->notes, QString("Mansa "));
        // The mating counter, stored as the number 2, shown with its sign blank.
        QCOMPARE(card->info, (QStringList{"Descanso", "2", " 2", "3", "0", "", "", "Granja La Loma", " 3", "B"}));
        // Animal 12.7 exists in lot 12 but was not registered as a sow, so there is no card to
        // read.
        QVERIFY(!herd::readSowCard(farm.dataDir(), "12.7"));
    }

    // A sow not farrowed since registration is edited without a lactation
    // date; the card's one row is edited even when its number differs.
    void sowCardStored()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        const QString file = farm.path("cerdas/12.5.mdb");
        farm.exec(file, "UPDATE configuracion SET numero = 'otra'");
        QVERIFY(!herd::saveSowCard(farm.dataDir(), "12.5", goodEdit()));
        auto c = farm.open(file);
        const auto r = c->firstRow("SELECT Fechanacimiento, AntNoPartos, FechaIniciaLactatancia, Peso, Notetas, "
                                   "Observaciones, AcumPartos FROM configuracion");
        QCOMPARE(r->value(0).toString(), QString("2023-02-03"));
        QCOMPARE(r->value(1).toDouble(), 4.0);
        // The empty date is stored as NULL, not as an empty string.
        QVERIFY(r->isNull(2));
        QCOMPARE(r->value(3).toDouble(), 190.0);
        QCOMPARE(r->value(4).toDouble(), 16.0);
        QCOMPARE(r->value(5).toString(), QString("Revisada"));
        QCOMPARE(r->value(6).toDouble(), 3.0);  // farrowings so far are not adjusted
        // Lets go of the test's own connection before the card is written again.
        c.reset();

        // Once she has a lactation date it is kept: empty is refused, a date stored.
        herd::SowEdit e = goodEdit();
        e.lastFarrowing = "20/01/2024";
        // A count of previous farrowings that is no number is not refused: it is stored as 0,
        // replacing the 4 of the first save.
        e.previous = "muchos";
        QVERIFY(!herd::saveSowCard(farm.dataDir(), "12.5", e));
        QCOMPARE(farm.value(file, "SELECT FechaIniciaLactatancia FROM configuracion").toString(),
                 QString("2024-01-20"));
        QCOMPARE(farm.value(file, "SELECT AntNoPartos FROM configuracion").toDouble(), 0.0);
        e.lastFarrowing = "";
        const auto refused = herd::saveSowCard(farm.dataDir(), "12.5", e);
        QVERIFY(refused);
        QCOMPARE(refused->messages, QStringList{"Fecha Invalida"});
        QCOMPARE(refused->box, QString("Text3"));
        QCOMPARE(farm.value(file, "SELECT FechaIniciaLactatancia FROM configuracion").toString(),
                 QString("2024-01-20"));
    }

    void sowEditRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("field");  // index into the edit: born, previous, last, weight, teats
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        // The text is the birth date goodEdit() already has, so the empty code is the only thing
        // left to refuse.
        QTest::newRow("no sow") << "" << 0 << "03/02/2023" << "Escoja la cerda a modificar" << "Combo1";
        QTest::newRow("birth date") << "12.5" << 0 << "" << "Fecha Invalida" << "Text1";
        QTest::newRow("birth date sql") << "12.5" << 0 << "2026-01-01 junk'; DROP" << "Fecha Invalida" << "Text1";
        // Well formed but not in the calendar: February 2024 has 29 days.
        QTest::newRow("last farrowing") << "12.5" << 2 << "30/02/2024" << "Fecha Invalida" << "Text3";
        QTest::newRow("weight 0.5") << "12.5" << 3 << "0.5" << "Peso Invalido" << "Text5";
        QTest::newRow("weight empty") << "12.5" << 3 << "" << "Peso Invalido" << "Text5";
        QTest::newRow("weight letters") << "12.5" << 3 << "x" << "Peso Invalido" << "Text5";
        QTest::newRow("teats 0") << "12.5" << 4 << "0" << "Número de tetas Invalido" << "Text6";
        QTest::newRow("teats 21") << "12.5" << 4 << "21" << "Número de tetas Invalido" << "Text6";
        // 1e309 is beyond the range of a double, so it must not slip past the upper limit as an
        // infinity or a failed conversion.
        QTest::newRow("teats 1e309") << "12.5" << 4 << "1e309" << "Número de tetas Invalido" << "Text6";
    }
    void sowEditRefusals()
    {
        QFETCH(QString, code);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, box);
        FixtureFarm farm;
        registeredHerd(farm);
        const QString before = lotinputs::dump(farm.path("cerdas/12.5.mdb"));
        herd::SowEdit e = goodEdit();
        // The order must match the index in the "field" column: 2 is the last farrowing, 4 the
        // teats. The notes have no index because no row refuses them.
        QString* fields[] = {&e.born, &e.previous, &e.lastFarrowing, &e.weight, &e.teats};
        *fields[field] = text;
        const auto refused = herd::saveSowCard(farm.dataDir(), code, e);
        QVERIFY(refused);
        QCOMPARE(refused->messages, QStringList{message});
        QCOMPARE(refused->box, box);
        // The whole file is compared, so a refusal that had already written one of the good fields
        // would show.
        QCOMPARE(lotinputs::dump(farm.path("cerdas/12.5.mdb")), before);
    }

    // The near side of the limits refused above: weight 1 passes where 0.5 does not, and 1 and 20
    // teats pass where 0 and 21 do not. A fraction such as 12.5 teats is taken too.
    void sowEditLimitsPass()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        for (const auto& [weight, teats] : QList<QPair<QString, QString>>{{"1", "20"}, {"1.5", "1"}, {"300", "12.5"}}) {
            herd::SowEdit e = goodEdit();
            e.weight = weight;
            e.teats = teats;
            QVERIFY2(!herd::saveSowCard(farm.dataDir(), "12.5", e), qPrintable(weight + " " + teats));
        }
    }

    void boarCardShownAndStored()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        // The counters are set in the register, not in his file. The count comes back with a
        // leading blank whether it was given as ' 4' or as 31, and the stored 2024-03-01 is shown
        // day first.
        farm.exec("actual.mdb", "UPDATE Verracos SET numeromontas = ' 4', Ultimamonta = '2024-03-01', numerocrias = 31");
        const auto card = herd::readBoarCard(farm.dataDir(), "3.7");
        QVERIFY(card);
        QCOMPARE(card->registered, QString("15/03/2024"));
        QCOMPARE(card->born, QString("01/06/2022"));
        QCOMPARE(card->weight, QString("250"));
        QCOMPARE(card->notes, QString("Duroc "));
        QCOMPARE(card->counters, (QStringList{" 4", "01/03/2024", " 31"}));

        herd::BoarEdit e = goodBoarEdit();
        e.born = e.registered;  // the same day passes
        QVERIFY(!herd::saveBoarCard(farm.dataDir(), "3.7", e));
        const QString file = farm.path("verracos/3.7.mdb");
        QCOMPARE(farm.value(file, "SELECT Fecharegistro || '|' || FechaNacimient || '|' || Peso || '|' || "
                                  "Observaciones FROM configuracion")
                     .toString(),
                 QString("2024-03-10|2024-03-10|260.5|Sano"));
        // His register row keeps its own registration date.
        QCOMPARE(farm.value("actual.mdb", "SELECT Fecha FROM Verracos").toString(), QString("2024-03-15"));
    }

    void boarEditRefusals()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        const QString before = lotinputs::dump(farm.path("verracos/3.7.mdb"));
        struct Case {
            QString code;
            herd::BoarEdit edit;
            QString message;
            QString box;
        };
        // An empty code and a code with no boar behind it get the same message.
        const QString noBoar = "Por favor entre el número de animal a modificar";
        // Cases with several faults fix the order of the checks. With an empty registration date,
        // "x" as birth date and weight 0, the registration date is named. With birth on
        // 11/05/2024, a day after registration, and weight 0, the order of the dates is named, and
        // the box is the registration's, Text8.
        const QList<Case> cases{
            {"", goodBoarEdit(), noBoar, "Combo3"},
            {"9.9", goodBoarEdit(), noBoar, "Combo3"},
            {"3.7", {"", "x", "0", ""}, "Fecha Invalida", "Text8"},
            {"3.7", {"10/03/2024", "31/02/2022", "250", ""}, "Fecha Invalida", "Text1"},
            {"3.7", {"10/05/2024", "11/05/2024", "0", ""},
             "La fecha de nacimiento no puede ser posterior a la de registro", "Text8"},
            {"3.7", {"10/03/2024", "01/06/2022", "0.5", ""}, "Peso inválido", "Text3"},
            {"3.7", {"10/03/2024", "01/06/2022", "pesado", ""}, "Peso inválido", "Text3"},
        };
        for (const Case& c : cases) {
            const auto refused = herd::saveBoarCard(farm.dataDir(), c.code, c.edit);
            QVERIFY2(refused, qPrintable(c.message));
            QCOMPARE(refused->messages, QStringList{c.message});
            QCOMPARE(refused->box, c.box);
        }
        // The cases share one farm, so a single comparison at the end catches a change made by any
        // of them.
        QCOMPARE(lotinputs::dump(farm.path("verracos/3.7.mdb")), before);
        QCOMPARE(herd::boarCodes(farm.dataDir()), QStringList{"3.7"});
    }

    void hostileInput()
    {
        FixtureFarm farm;
        registeredHerd(farm);
        const QString sow = lotinputs::dump(farm.path("cerdas/12.5.mdb"));
        const QString boar = lotinputs::dump(farm.path("verracos/3.7.mdb"));
        // One bad text goes into an otherwise good edit, so the box returned shows that this field
        // was the one refused. The script-supplied name identifies the text when a check fails.
        for (const auto& [name, text] : hostile::notDates()) {
            herd::SowEdit e = goodEdit();
            e.born = text;
            QVERIFY2(herd::saveSowCard(farm.dataDir(), "12.5", e)->box == "Text1", name);
            herd::BoarEdit b = goodBoarEdit();
            b.registered = text;
            QVERIFY2(herd::saveBoarCard(farm.dataDir(), "3.7", b)->box == "Text8", name);
        }
        for (const auto& [name, text] : hostile::notNumbers()) {
            herd::SowEdit e = goodEdit();
            e.weight = text;
            QVERIFY2(herd::saveSowCard(farm.dataDir(), "12.5", e)->messages == QStringList{"Peso Invalido"}, name);
            e = goodEdit();
            e.teats = text;
            QVERIFY2(herd::saveSowCard(farm.dataDir(), "12.5", e)->box == "Text6", name);
            herd::BoarEdit b = goodBoarEdit();
            b.weight = text;
            QVERIFY2(herd::saveBoarCard(farm.dataDir(), "3.7", b)->messages == QStringList{"Peso inválido"}, name);
        }
        QCOMPARE(lotinputs::dump(farm.path("cerdas/12.5.mdb")), sow);
        QCOMPARE(lotinputs::dump(farm.path("verracos/3.7.mdb")), boar);
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstHerdCards)
#include "tst_herd_cards.moc"
