// Where the sows are housed: the lists the moves offer, a sow moved to a
// farrowing pen and to another gestation cage, with every row and card field
// each move writes, and the places left alone that no longer name her.
#include <QTest>

#include "clock.h"
#include "failure.h"
#include "housing.h"
#include "housingfarm.h"

using namespace herd::housing;

namespace {

QStringList fields(const char* list) { return QString::fromLatin1(list).split(u','); }

// A row of a table of actual.mdb by number, its fields joined by "|".
QString row(const FixtureFarm& farm, const QString& table, const QString& number, const char* list)
{
    QStringList parts;
    for (const QString& f : fields(list))
        parts << QStringLiteral("coalesce(%1, '~')").arg(f);
    return farm.value("actual.mdb",
                      QStringLiteral("SELECT %1 FROM %2 WHERE Numero = ? ORDER BY rowid LIMIT 1")
                          .arg(parts.join(QStringLiteral(" || '|' || ")), table),
                      {number})
        .toString();
}

const char* kCage = "Ocupado,Cerda,Lote,Animal,Fechaocupacion,Modulo,Activo";
const char* kPen = "Ocupado,Cerda,FechaOcupacion,Modulo,Nolechones";

QString cage(const FixtureFarm& farm, const QString& n) { return row(farm, "JaulasLac", n, kCage); }
QString pen(const FixtureFarm& farm, const QString& n) { return row(farm, "Jaulas", n, kPen); }

// Her card's housing fields and state.
QString card(const FixtureFarm& farm, const QString& sow)
{
    return farm
        .value(QStringLiteral("cerdas/%1.mdb").arg(sow),
               "SELECT coalesce(JaulaGest, '~') || '|' || coalesce(Modulo, '~') || '|' || coalesce(Jaula, '~') "
               "|| '|' || estado FROM configuracion")
        .toString();
}

// Everything a move may write, to show that a refused one writes nothing.
QString snapshot(const FixtureFarm& farm)
{
    QStringList out;
    auto c = farm.open("actual.mdb");
    for (const char* t : {"JaulasLac", "Jaulas", "Cerdas"})
        for (const QSqlRecord& r : c->rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t))) {
            QStringList v;
            for (int i = 0; i < r.count(); ++i)
                v << r.value(i).toString();
            out << v.join(u'|');
        }
    c.reset();
    for (const char* s : {"12.5", "12.7", "12.10"})
        if (QFile::exists(farm.path(QStringLiteral("cerdas/%1.mdb").arg(QString::fromLatin1(s)))))
            out << card(farm, QString::fromLatin1(s));
    return out.join(u'\n');
}

}  // namespace

class TstHousing : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::reset(); }

    // States are spelled exactly; cages are offered usable or not; places
    // are listed as stored.
    void offeredSowsAndPlaces()
    {
        FixtureFarm farm;
        housingFarm(farm);
        QCOMPARE(gestatingSows(farm.dataDir()), (QStringList{"12.5", "12.10"}));
        QCOMPARE(restingOrGestatingSows(farm.dataDir()), (QStringList{"12.5", "12.7", "12.10"}));
        QCOMPARE(freeCages(farm.dataDir()), (QStringList{"6", "7", " 8 "}));
        QCOMPARE(freePens(farm.dataDir()), (QStringList{"P1", "P2"}));

        for (const char* state : {"gestacion", "Gestacion ", "Descanso ", "Lactancia", ""}) {
            farm.exec("actual.mdb", "UPDATE Cerdas SET Estado = ? WHERE Numero = '12.10'", {state});
            QVERIFY2(!gestatingSows(farm.dataDir()).contains("12.10"), state);
            QVERIFY2(!restingOrGestatingSows(farm.dataDir()).contains("12.10"), state);
        }
        // A pen whose occupancy was never given is not free.
        farm.exec("actual.mdb", "UPDATE Jaulas SET Ocupado = NULL WHERE Numero = 'P1'");
        QCOMPARE(freePens(farm.dataDir()), QStringList{"P2"});

        QCOMPARE(cageOnCard(farm.dataDir(), " 12.5 "), std::optional<QString>(" 3"));
        QCOMPARE(cageOnCard(farm.dataDir(), "12.10"), std::optional<QString>(""));
        QCOMPARE(cageOnCard(farm.dataDir(), "12.99"), std::nullopt);
    }

    void sowMovedToAPen()
    {
        FixtureFarm farm;
        housingFarm(farm);
        QCOMPARE(cage(farm, "3"), QString("1|12.5|12|5|2024-03-15|B|1"));
        QCOMPARE(moveToPen(farm.dataDir(), "12.5", "20/04/2024", " P1 "), std::nullopt);

        QCOMPARE(card(farm, "12.5"), QString("|M|P1|Gestacion"));
        QCOMPARE(pen(farm, "P1"), QString("1|12.5|2024-04-20|M|0"));
        QCOMPARE(cage(farm, "3"), QString("0|||||B|1"));
        QCOMPARE(farm.value("actual.mdb", "SELECT Estado FROM Cerdas WHERE Numero = '12.5'").toString(),
                 QString("Gestacion"));
        QCOMPARE(freePens(farm.dataDir()), QStringList{"P2"});
        QVERIFY(gestatingSows(farm.dataDir()).contains("12.5"));

        // Moved again: the pen she leaves is freed, as it still names her.
        QCOMPARE(moveToPen(farm.dataDir(), "12.5", "21/04/2024", "P2"), std::nullopt);
        QCOMPARE(card(farm, "12.5"), QString("|N|P2|Gestacion"));
        QCOMPARE(pen(farm, "P2"), QString("1|12.5|2024-04-21|N|0"));
        QCOMPARE(pen(farm, "P1"), QString("0|||M|0"));
    }

    // The cage or pen her card names has been given to another sow since:
    // it is left as it is.
    void placesOfAnotherSowLeftAlone()
    {
        FixtureFarm farm;
        housingFarm(farm);
        farm.exec("actual.mdb", "UPDATE JaulasLac SET Cerda = '12.7', Animal = '7', Fechaocupacion = '2024-04-01' "
                                "WHERE Numero = '3'");
        const QString taken = cage(farm, "3");
        QCOMPARE(moveToPen(farm.dataDir(), "12.5", "20/04/2024", "P1"), std::nullopt);
        QCOMPARE(cage(farm, "3"), taken);
        QCOMPARE(pen(farm, "P1"), QString("1|12.5|2024-04-20|M|0"));

        farm.exec("actual.mdb", "UPDATE Jaulas SET Cerda = '12.10' WHERE Numero = 'P1'");
        QCOMPARE(moveToPen(farm.dataDir(), "12.5", "22/04/2024", "P2"), std::nullopt);
        QCOMPARE(pen(farm, "P1"), QString("1|12.10|2024-04-20|M|0"));
    }

    // A sow registered without a cage frees none; a pen without a module
    // leaves her card without one.
    void sowWithoutCageToAPenWithoutModule()
    {
        FixtureFarm farm;
        housingFarm(farm);
        farm.exec("actual.mdb", "UPDATE Jaulas SET Modulo = NULL WHERE Numero = 'P2'");
        const QString cagesBefore = farm.value("actual.mdb", "SELECT group_concat(Ocupado || Cerda) FROM JaulasLac").toString();
        QCOMPARE(moveToPen(farm.dataDir(), "12.10", "20/04/2024", "P2"), std::nullopt);
        QCOMPARE(card(farm, "12.10"), QString("||P2|Gestacion"));
        QCOMPARE(pen(farm, "P2"), QString("1|12.10|2024-04-20|~|0"));
        QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Ocupado || Cerda) FROM JaulasLac").toString(),
                 cagesBefore);
    }

    void refusedMovesWriteNothing_data()
    {
        QTest::addColumn<bool>("toPen");
        QTest::addColumn<QString>("sow");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QString badDate = "La fecha es invalida";
        const QString noSow = "Por favor entre la cerda que va a transferir";
        const QString noPen = "Escoja la paridera a donde va a transferir a la cerda";
        QTest::newRow("no date") << true << "12.5" << "" << "P1" << badDate << "Text1";
        QTest::newRow("not a date") << true << "12.5" << "31/02/2024" << "P1" << badDate << "Text1";
        QTest::newRow("date before sow") << true << "" << "hoy" << "" << badDate << "Text1";
        QTest::newRow("no sow") << true << "  " << "20/04/2024" << "P1" << noSow << "Combo1";
        QTest::newRow("sow gone") << true << "12.9" << "20/04/2024" << "P1" << noSow << "Combo1";
        QTest::newRow("no pen") << true << "12.5" << "20/04/2024" << "" << noPen << "Combo2";
        QTest::newRow("pen gone") << true << "12.5" << "20/04/2024" << "P9" << noPen << "Combo2";
        const QString noSow2 = "Por favor escoja la cerda a transferir";
        const QString noCage = "Escoja la jaula a donde va a transferir la cerda";
        QTest::newRow("cage: no sow") << false << "" << "" << "7" << noSow2 << "Combo1";
        QTest::newRow("cage: sow gone") << false << "12.9" << "" << "7" << noSow2 << "Combo1";
        QTest::newRow("cage: no cage") << false << "12.5" << "" << " " << noCage << "Combo2";
        QTest::newRow("cage: cage gone") << false << "12.5" << "" << "70" << noCage << "Combo2";
    }

    void refusedMovesWriteNothing()
    {
        QFETCH(bool, toPen);
        QFETCH(QString, sow);
        QFETCH(QString, date);
        QFETCH(QString, place);
        QFETCH(QString, message);
        QFETCH(QString, box);
        FixtureFarm farm;
        housingFarm(farm);
        const QString before = snapshot(farm);
        const auto r = toPen ? moveToPen(farm.dataDir(), sow, date, place) : moveToCage(farm.dataDir(), sow, place);
        QVERIFY(r);
        QCOMPARE(r->messages, QStringList{message});
        QCOMPARE(r->box, box);
        QCOMPARE(snapshot(farm), before);
    }

    // Her own file is gone: the move fails and nothing is written.
    void missingOwnFileFails()
    {
        FixtureFarm farm;
        housingFarm(farm);
        QVERIFY(QFile::remove(farm.path("cerdas/12.5.mdb")));
        const QString before = snapshot(farm);
        QVERIFY_THROWS_EXCEPTION(Failure, moveToPen(farm.dataDir(), "12.5", "20/04/2024", "P1"));
        QVERIFY_THROWS_EXCEPTION(Failure, moveToCage(farm.dataDir(), "12.5", "7"));
        QVERIFY_THROWS_EXCEPTION(Failure, cageOnCard(farm.dataDir(), "12.5"));
        QCOMPARE(snapshot(farm), before);
    }

    // Her occupation goes with her to a cage marked unusable; the new cage
    // keeps its usability and module, and her card takes that module.
    void sowMovedToAnotherCage()
    {
        FixtureFarm farm;
        housingFarm(farm);
        QCOMPARE(moveToCage(farm.dataDir(), " 12.5", "6"), std::nullopt);
        QCOMPARE(cage(farm, "6"), QString("1|12.5|12|5|2024-03-15|C|0"));
        QCOMPARE(cage(farm, "3"), QString("0|||||B|1"));
        QCOMPARE(card(farm, "12.5"), QString("6|C|~|Gestacion"));
        QCOMPARE(freeCages(farm.dataDir()), (QStringList{"3", "7", " 8 "}));

        // A number typed with blanks is found; the card names it trimmed.
        QCOMPARE(moveToCage(farm.dataDir(), "12.7", " 8 "), std::nullopt);
        QCOMPARE(row(farm, "JaulasLac", " 8 ", kCage), QString("1|12.7|12|7|2024-03-15|~|1"));
        QCOMPARE(card(farm, "12.7"), QString("8||~|Descanso"));
        QCOMPARE(farm.value("actual.mdb", "SELECT Estado FROM Cerdas WHERE Numero = '12.7'").toString(),
                 QString("Descanso"));
    }

    // With no cage of hers, the new cage takes her code, lot and animal from
    // her register row and today's date; a cage that holds another sow by
    // now stays as it is.
    void cageFilledFromTheRegister()
    {
        FixtureFarm farm;
        housingFarm(farm);
        Clock::setToday(QDate(2024, 5, 2));
        QCOMPARE(moveToCage(farm.dataDir(), "12.10", "7"), std::nullopt);
        QCOMPARE(cage(farm, "7"), QString("1|12.10|12|10|2024-05-02|D|1"));
        QCOMPARE(card(farm, "12.10"), QString("7|D|~|Gestacion"));

        farm.exec("actual.mdb", "UPDATE JaulasLac SET Cerda = '12.7' WHERE Numero = '3'");
        const QString taken = cage(farm, "3");
        QCOMPARE(moveToCage(farm.dataDir(), "12.5", "6"), std::nullopt);
        QCOMPARE(cage(farm, "3"), taken);
        QCOMPARE(cage(farm, "6"), QString("1|12.5|12|5|2024-05-02|C|0"));
    }

    // A sow moved to a pen and then to a cage: the pen stays hers.
    void sowInAPenToACage()
    {
        FixtureFarm farm;
        housingFarm(farm);
        Clock::setToday(QDate(2024, 5, 2));
        QCOMPARE(moveToPen(farm.dataDir(), "12.5", "20/04/2024", "P1"), std::nullopt);
        QCOMPARE(moveToCage(farm.dataDir(), "12.5", "3"), std::nullopt);
        QCOMPARE(cage(farm, "3"), QString("1|12.5|12|5|2024-05-02|B|1"));
        QCOMPARE(card(farm, "12.5"), QString("3|B|P1|Gestacion"));
        QCOMPARE(pen(farm, "P1"), QString("1|12.5|2024-04-20|M|0"));
    }
};

QTEST_GUILESS_MAIN(TstHousing)
#include "tst_housing.moc"
