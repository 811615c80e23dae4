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
#include "immutable.h"
#include "killed.h"
#include "lotinputs.h"
#include "messages.h"
#include "posting.h"

namespace {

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
            before = lotinputs::snapshot(farm);
            posting::setHook([&](const QString& at) { instants << at; });
            s.run(farm);
            posting::setHook({});
            after = lotinputs::snapshot(farm);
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
            const QString now = lotinputs::snapshot(farm);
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
            const QString before = lotinputs::snapshot(farm);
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
                QCOMPARE(lotinputs::snapshot(farm), before);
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
        const QString before = lotinputs::snapshot(farm);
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
        QCOMPARE(lotinputs::snapshot(farm), before);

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

    // A group that fails puts back every file, those of earlier groups too;
    // a file whose transaction a kill had cut short is put back as it was
    // last committed, never torn.
    void groupedFailurePutsEveryFileBack()
    {
        for (bool cutShort : {false, true}) {
            FixtureFarm farm;
            const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
            const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
            farm.exec(b, "DROP TABLE OtrosGastos");
            const QString before = lotinputs::snapshot(farm);
            if (cutShort)
                killed::leaveHotJournal(a);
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
            QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
            QCOMPARE(killed::integrity(a), QString("ok"));
            QCOMPARE(lotinputs::snapshot(farm), before);
            QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
        }
    }

    // A kill inside transactions leaves rollback journals beside files of
    // the data directory, one folder down too, and a multi-file commit's
    // journal: the start rolls each file back and leaves none of them.
    void startRollsBackEveryJournal()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString before = lotinputs::snapshot(farm);
        for (const QString& f : {farm.path("actual.mdb"), farm.path("contab.mdb"), farm.lotPath(1)})
            killed::leaveHotJournal(f);
        {
            QFile super(farm.path("actual.mdb") + "-mj0A1B2C9D3");
            QVERIFY(super.open(QIODevice::WriteOnly));
            super.write(QFile::encodeName(farm.path("contab.mdb") + "-journal") + '\0');
        }
        QCOMPARE(killed::journalsUnder(farm.dataDir()).size(), 4);

        QVERIFY(posting::recover(farm.dataDir()).isEmpty());  // no posting journal: nothing to tell
        QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
        for (const QString& f : {farm.path("actual.mdb"), farm.path("contab.mdb"), farm.lotPath(1)})
            QCOMPARE(killed::integrity(f), QString("ok"));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // A kill in the middle of copying a file aside leaves part of the copy:
    // the start drops it with the others, and their folder.
    void aCopyCutShortIsDropped()
    {
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        const QString before = lotinputs::snapshot(farm);
        QVERIFY(killed::run([&] { posting::GroupedPosting g(farm.dataDir(), {a, b}, 1); }, "backup:copied"));
        QFile part(farm.path("asiento-copias") + "/2.copia.parcial");
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write("SQLite format 3");
        part.close();
        QCOMPARE(posting::recover(farm.dataDir()),
                 QString("Se deshizo una operación que quedó interrumpida; los archivos quedaron como estaban."));
        QVERIFY(!QFileInfo::exists(farm.path("asiento-copias")));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // A rollback journal left without its file is not taken for the journal
    // of a new file of that name.
    void anOrphanJournalDoesNotReachANewFile()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 2), 1);
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 1");
        const QString other = farm.path("otro.mdb");
        QVERIFY(QFile::copy(farm.path("actual.mdb"), other));
        killed::leaveHotJournal(other);
        QVERIFY(QFile::rename(other + "-journal", farm.lotPath(2) + "-journal"));
        QVERIFY(QFile::remove(other));
        const lots::CreatedLot created = lots::CrearLote(farm.dataDir(), windowLot());
        QCOMPARE(created.code, 2);
        QCOMPARE(killed::integrity(created.path), QString("ok"));
        QCOMPARE(farm.value(created.path, "SELECT Lote FROM Configuracion").toInt(), 2);
        QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
    }

    // A lot whose transaction a kill cut short is archived as it was last
    // committed, never torn.
    void anArchiveIsOfTheCommittedState()
    {
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        farm.addLot(6, QDate(2024, 1, 9), 1);
        const QString lot = lotinputs::dump(farm.lotPath(5));
        killed::leaveHotJournal(farm.lotPath(5));
        lots::eliminaLote(farm.dataDir(), "5");
        const QStringList archived = QDir(farm.path("borrados")).entryList(QDir::Files);
        QCOMPARE(archived.size(), 1);
        const QString copy = farm.path("borrados") + "/" + archived.first();
        QCOMPARE(killed::integrity(copy), QString("ok"));
        QCOMPARE(lotinputs::dump(copy), lot);
        QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
    }

    // A step after the commit that fails does not undo or refuse the
    // posting: the rows stay booked, the user is warned once, and the next
    // start finishes the step; a grouped posting alike.
    void aStepAfterTheCommitIsLeftToTheNextStart()
    {
        for (bool grouped : {false, true}) {
            FixtureFarm farm;
            farm.addLot(5, QDate(2024, 1, 9), 1);
            farm.addLot(6, QDate(2024, 1, 9), 1);
            msg::Script script;
            Immutable archive(farm.path("borrados"));
            if (grouped) {
                posting::GroupedPosting g(farm.dataDir(), {farm.path("actual.mdb"), farm.lotPath(5)}, 1);
                g.post({farm.path("actual.mdb")}, [](db::Connection& c, const QHash<QString, QString>&) {
                    c.exec("DELETE FROM Lotesb WHERE Codigo = 5");
                });
                g.archive(farm.lotPath(5), farm.path("borrados") + "/Lote5.mdb");
                g.commit();
            } else {
                // The posting writes to the lot's file, so its copy is made after the commit.
                posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
                p.db().exec(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (1)").arg(p.attach(farm.lotPath(5))));
                lots::ArchivarLote(p, "5", farm.lotPath(5), lots::deletionArchive());
                p.commit();
            }
            QCOMPARE(script.texts().size(), 1);
            QVERIFY2(script.texts().first().endsWith(
                         "La operación quedó registrada; lo que falta se terminará al iniciar el programa."),
                     qPrintable(script.texts().first()));
            QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb").toString(), "6");
            QVERIFY(QFile::exists(farm.lotPath(5)));
            QVERIFY(QFile::exists(posting::journalPath(farm.dataDir())));

            // While the step cannot be finished, no other posting writes.
            try {
                lots::eliminaLote(farm.dataDir(), "6");
                QFAIL("a posting should wait for the step left");
            } catch (const Failure& f) {
                QVERIFY2(f.text().startsWith("No se pudo terminar lo que quedó pendiente de una operación anterior: "),
                         qPrintable(f.text()));
            }
            QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb").toString(), "6");

            archive.release();
            QCOMPARE(posting::recover(farm.dataDir()), QString("Se terminó una operación que quedó interrumpida."));
            QVERIFY(!QFile::exists(farm.lotPath(5)));
            QCOMPARE(QDir(farm.path("borrados")).entryList(QDir::Files).size(), 1);
            QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
            QCOMPARE(script.texts().size(), 1);
        }
    }

    // An archive whose name is taken by then is refused before the commit,
    // also for a file the posting writes: the other file is never lost.
    void anArchiveTargetThatExistsIsRefused()
    {
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        const QString target = farm.path("borrados") + "/Lote5.mdb";
        QDir().mkpath(farm.path("borrados"));
        QVERIFY(QFile::copy(farm.path("Lote.mdb"), target));  // another file by that name
        const QString before = lotinputs::snapshot(farm);
        try {
            posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
            p.db().exec(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (1)").arg(p.attach(farm.lotPath(5))));
            p.db().exec("DELETE FROM Lotesb");
            p.archive(farm.lotPath(5), target);
            p.commit();
            QFAIL("the archive should be refused");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), "Ya existe el archivo " + target);
        }
        QCOMPARE(lotinputs::snapshot(farm), before);
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
    }
};

QTEST_GUILESS_MAIN(TstPostings)
#include "tst_postings.moc"
