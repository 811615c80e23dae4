// Postings as wholes: a kill at any instant of a lot creation, an archive or
// a grouped posting leaves the data directory as before or as after, never
// between; postings combined in one transaction fail together; the limit of
// attached files is a clear refusal.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>

#include "archivarlote.h"
#include "calc.h"
#include "crearlote.h"
#include "datadir.h"
#include "fixture.h"
#include "lotinputs.h"
#include "posting.h"

namespace {

// Every file under the data directory with the rows of each database file:
// two equal snapshots are two equal data directories.
QString snapshot(const FixtureFarm& farm)
{
    QStringList out;
    QDirIterator it(farm.dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names << it.next();
    names.sort();
    for (const QString& n : names) {
        out << QDir(farm.dataDir()).relativeFilePath(n);
        if (n.endsWith(QLatin1String(".mdb")))
            out << lotinputs::dump(n);
    }
    // Fixtures live in folders of their own: name the folder alike.
    return out.join(u'\n').replace(farm.root(), QStringLiteral("<root>"));
}

lots::NewLot windowLot()
{
    lots::NewLot lot;
    lot.start = QStringLiteral("15/03/2024");
    lot.head = 0;
    return lot;
}

using Setup = std::function<void(FixtureFarm&)>;
using Run = std::function<void(FixtureFarm&)>;

struct Scenario {
    Setup setup;
    Run run;
};

Scenario scenario(const QString& name)
{
    if (name == QLatin1String("creation"))
        return {[](FixtureFarm& farm) {
                    farm.addLot(1, QDate(2024, 1, 2), 1);
                    farm.addAnimal(1, "7", QDate(2024, 1, 2), 20, 100);
                    farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 1");
                },
                [](FixtureFarm& farm) { lots::CrearLote(farm.dataDir(), windowLot()); }};
    if (name == QLatin1String("archive"))
        return {[](FixtureFarm& farm) {
                    farm.addLot(5, QDate(2024, 1, 9), 1);
                    farm.addLot(6, QDate(2024, 1, 9), 1);
                    farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 6");
                },
                [](FixtureFarm& farm) { lots::eliminaLote(farm.dataDir(), "5"); }};
    // Three lots written one file a group, the last one then archived and
    // taken out of the index.
    return {[](FixtureFarm& farm) {
                for (int code : {1, 2, 3})
                    farm.addLot(code, QDate(2024, 1, 9), 1);
                farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 3");
            },
            [](FixtureFarm& farm) {
                const QStringList lotsFiles{farm.lotPath(1), farm.lotPath(2), farm.lotPath(3)};
                posting::GroupedPosting g(farm.dataDir(), lotsFiles + QStringList{farm.path("actual.mdb")}, 1);
                for (const QString& f : lotsFiles)
                    g.post({f}, [](db::Connection& c, const QHash<QString, QString>&) {
                        c.exec("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor) VALUES ('Luz', 1, 10)");
                    });
                g.post({farm.path("actual.mdb")}, [](db::Connection& c, const QHash<QString, QString>&) {
                    c.exec("DELETE FROM Lotesb WHERE Codigo = 3");
                    c.exec("INSERT INTO deleted (codigo) VALUES (3)");
                });
                g.archive(farm.lotPath(3), farm.path("borrados") + "/Lote3 15.03.24.mdb");
                g.commit();
            }};
}

}  // namespace

class TstPostings : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { posting::setHook({}); }

    void killAtEveryInstant_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lot creation") << "creation";
        QTest::newRow("archive of a deleted lot") << "archive";
        QTest::newRow("grouped posting, one file a group") << "grouped";
    }
    void killAtEveryInstant()
    {
        QFETCH(QString, name);
        const Scenario s = scenario(name);

        // The data directory before and after a posting that runs through,
        // and the instants it passes.
        QString before, after;
        QStringList instants;
        {
            FixtureFarm farm;
            s.setup(farm);
            before = snapshot(farm);
            posting::setHook([&](const QString& at) { instants << at; });
            s.run(farm);
            posting::setHook({});
            after = snapshot(farm);
        }
        QVERIFY(before != after);
        QVERIFY2(instants.size() >= 3, qPrintable(instants.join(", ")));

        for (int k = 0; k < instants.size(); ++k) {
            FixtureFarm farm;
            s.setup(farm);
            int calls = 0;
            posting::setHook([&](const QString&) {
                if (calls++ == k)
                    throw posting::Killed{};
            });
            bool killed = false;
            try {
                s.run(farm);
            } catch (const posting::Killed&) {
                killed = true;
            }
            posting::setHook({});
            QVERIFY2(killed, qPrintable(instants[k]));
            QVERIFY(QFile::exists(posting::journalPath(farm.dataDir())));

            // The next start: the journal is read, the files prepared.
            QVERIFY(!posting::recover(farm.dataDir()).isEmpty());
            QVERIFY(datadir::prepare(farm.dataDir()).isEmpty());
            const QString now = snapshot(farm);
            QVERIFY2(now == before || now == after,
                     qPrintable(QStringLiteral("killed at %1 (%2)").arg(k).arg(instants[k])));

            // No index row without its file, and the next creation works.
            auto actual = farm.open("actual.mdb");
            for (const QSqlRecord& r : actual->rows("SELECT archivo FROM Lotesb"))
                QVERIFY2(QFile::exists(r.value(0).toString()), qPrintable(r.value(0).toString()));
            actual.reset();
            const lots::CreatedLot next = lots::CrearLote(farm.dataDir(), windowLot());
            QVERIFY(QFile::exists(next.path));
        }
    }

    // A lot creation and the removal of another lot's last animal in one
    // transaction: a failure in the second leaves both as they were.
    void twoPostingsAsOne()
    {
        for (bool breakSecond : {true, false}) {
            FixtureFarm farm;
            farm.addLot(1, QDate(2024, 1, 2), 1);
            farm.addAnimal(1, "7", QDate(2024, 1, 2), 20, 100);
            farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 1");
            if (breakSecond)
                farm.exec("Muertes.mdb", "ALTER TABLE vendidos RENAME TO vendidos_viejo");
            const QString before = snapshot(farm);
            try {
                posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
                const lots::CreatedLot created = lots::CrearLote(p, windowLot());
                QCOMPARE(created.code, 2);
                QCOMPARE(Calc::EliminaAnimal(p, 1, "7", "15/03/2024", 0, 20, 100, "Transferencia"), -22.0);
                p.commit();
                QVERIFY(!breakSecond);
            } catch (const Failure& f) {
                QVERIFY2(breakSecond, qPrintable(f.text()));
            }
            if (breakSecond) {
                QCOMPARE(snapshot(farm), before);
                QVERIFY(!QFile::exists(farm.lotPath(2)));
            } else {
                QVERIFY(QFile::exists(farm.lotPath(2)));
                QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb").toString(), "2");
                QCOMPARE(farm.value("Muertes.mdb", "SELECT Numero FROM vendidos").toString(), "1.7");
            }
            QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
        }
    }

    // One connection holds at most eleven files: the twelfth is refused
    // before anything is written, and what the posting wrote rolls back.
    void attachLimit()
    {
        FixtureFarm farm;
        QStringList files;
        for (int code = 1; code <= 11; ++code)
            files << farm.addLot(code, QDate(2024, 1, 9), 1);
        const QString before = snapshot(farm);
        try {
            posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
            p.db().exec("INSERT INTO deleted (codigo) VALUES (99)");
            for (const QString& f : files) {
                const QString alias = p.attach(f);
                p.db().exec(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (1)").arg(alias));
            }
            p.commit();
            QFAIL("the eleventh attached file should be refused");
        } catch (const Failure& f) {
            QVERIFY2(f.text().contains("no se escribió nada"), qPrintable(f.text()));
        }
        QCOMPARE(snapshot(farm), before);

        // The same files in groups go through.
        posting::GroupedPosting g(farm.dataDir(), QStringList{farm.path("actual.mdb")} + files);
        QCOMPARE(g.groupSize(), 11);
        g.post(QStringList{farm.path("actual.mdb")} + files.mid(0, 10),
               [](db::Connection& c, const QHash<QString, QString>& alias) {
                   QCOMPARE(alias.size(), 11);
                   c.exec("INSERT INTO deleted (codigo) VALUES (99)");
               });
        g.post(files.mid(10), [](db::Connection& c, const QHash<QString, QString>&) {
            c.exec("INSERT INTO OtrosGastos (Valor) VALUES (1)");
        });
        g.commit();
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM deleted").toInt(), 1);
        QCOMPARE(farm.value(files.last(), "SELECT count(*) FROM OtrosGastos").toInt(), 1);
        QVERIFY(!QDir(farm.path("asiento-copias")).exists());
    }

    // A group that fails puts back every file, those of earlier groups too.
    void groupedFailurePutsEveryFileBack()
    {
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        farm.exec(b, "DROP TABLE OtrosGastos");
        const QString before = snapshot(farm);
        try {
            posting::GroupedPosting g(farm.dataDir(), {a, b}, 1);
            for (const QString& f : {a, b})
                g.post({f}, [](db::Connection& c, const QHash<QString, QString>&) {
                    c.exec("INSERT INTO OtrosGastos (Valor) VALUES (5)");
                });
            g.commit();
            QFAIL("the second group should fail");
        } catch (const Failure&) {
        }
        QCOMPARE(snapshot(farm), before);
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
    }
};

QTEST_GUILESS_MAIN(TstPostings)
#include "tst_postings.moc"
