// Postings as wholes: a kill at any instant of a lot creation, an archive or
// a grouped posting leaves the data directory as before or as after, never
// between; postings combined in one transaction fail together; the limit of
// attached files is a clear refusal.
#include <QTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>

#include "archivarlote.h"
#include "archivetaken.h"
#include "calc.h"
#include "childproc.h"
#include "crearlote.h"
#include "datadir.h"
#include "fixture.h"
#include "killed.h"
#include "lotinputs.h"
#include "messages.h"
#include "posting.h"
#include "testvfs.h"

#include <QApplication>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the start says of a posting it undid that gave no words of its own
// (the grouped postings these tests run): the files it writes.
QString undoneOf(const QString& files)
{
    return "Se deshizo la operación que quedó interrumpida sobre los archivos " + files +
           ". Los archivos quedaron como estaban: la operación no quedó registrada; vuelva a hacerla.";
}

// A group for each lot, each lot's expenses given a line.
QList<killed::Group> lightOn(const QStringList& lots)
{
    QList<killed::Group> groups;
    for (const QString& f : lots)
        groups.append({f, [](db::Connection& c) {
                           c.write("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor) VALUES ('Luz', 1, 10)");
                       }});
    return groups;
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
                        c.write("INSERT INTO OtrosGastos (Descripcion, Cantidad, Valor) VALUES ('Luz', 1, 10)");
                    });
                g.post({farm.path("actual.mdb")}, [](db::Connection& c, const QHash<QString, QString>&) {
                    c.write("DELETE FROM Lotesb WHERE Codigo = 3");
                    c.write("INSERT INTO deleted (codigo) VALUES (3)");
                });
                g.archive(farm.lotPath(3), farm.path("borrados") + "/Lote3 15.03.24.mdb");
                g.commit();
            }};
}

// A grouped posting over two files that copies them aside.
const childproc::Named copyAside("copy-aside", [](const QStringList& args) {
    posting::GroupedPosting g(args.value(0), {args.value(1), args.value(2)}, 1);
    return 0;
});

// A transaction over three files (the first opened, two attached) whose
// program ends just before or just after SQLite deletes its multi-file
// commit journal.
const childproc::Named commitThree("commit-three", [](const QStringList& args) {
    const bool after = args.value(0) == QLatin1String("after");
    testvfs::install();
    testvfs::setDeleteHook([after](const QString& path, bool done) {
        if (QFileInfo(path).fileName().contains(QLatin1String("-mj")) && done == after)
            ::_exit(childproc::kKilled);
    });
    db::Connection c(args.value(1));
    c.attach(args.value(2), "f1");
    c.attach(args.value(3), "f2");
    c.begin();
    c.write("INSERT INTO main.deleted (codigo) VALUES (99)");
    c.write("INSERT INTO f1.OtrosGastos (Valor) VALUES (7)");
    c.write("INSERT INTO f2.OtrosGastos (Valor) VALUES (7)");
    c.commit();
    return 0;
});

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
            p.db().write("INSERT INTO deleted (codigo) VALUES (99)");
            for (const QString& f : files) {
                const QString alias = p.attach(f);
                p.db().write(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (?)").arg(alias), {1});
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
                   c.write("INSERT INTO deleted (codigo) VALUES (99)");
               });
        g.post(files.mid(10), [](db::Connection& c, const QHash<QString, QString>&) {
            c.write("INSERT INTO OtrosGastos (Valor) VALUES (1)");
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
                        c.write("INSERT INTO OtrosGastos (Valor) VALUES (5)");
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

    // A grouped posting killed after its first group committed, whose file
    // was then changed and brought back by hand: the start undoes the
    // posting only when the file holds exactly what the group left in it,
    // every row the group wrote as it was and every other row, definition
    // and the mark as before. Anything else is a later change the start
    // keeps, refusing with the file and its copy named.
    void theRecoveryTellsWhatThePostingLeft_data()
    {
        QTest::addColumn<bool>("alters");     // the group also changes the file's schema
        QTest::addColumn<QStringList>("byHand");
        QTest::addColumn<QString>("outcome");  // "undone", "refused", "copy only"
        const QString undo = "UPDATE Animales SET PesoInicial = 5000 WHERE Numero = '1'";
        const QStringList change{"UPDATE Animales SET PesoInicial = 1 WHERE Numero = '1'"};
        QTest::newRow("brought back row for row") << false << change + QStringList{undo} << "undone";
        QTest::newRow("brought back, its pages rewritten, no row renumbered")
            << false << change + QStringList{undo, "VACUUM"} << "undone";
        QTest::newRow("a written value of another storage type")
            << false << QStringList{"UPDATE OtrosGastos SET Descripcion = CAST('Luz' AS BLOB)"} << "refused";
        QTest::newRow("a row the posting did not write")
            << false << QStringList{"UPDATE Animales SET PesoInicial = 7 WHERE Numero = '2'"} << "refused";
        QTest::newRow("a row added") << false << QStringList{"INSERT INTO Drogas (Nombre) VALUES ('Hierro')"}
                                     << "refused";
        QTest::newRow("a row the posting removed put back")
            << false << QStringList{"INSERT INTO Animales (rowid, Numero) VALUES (3, '3')"} << "refused";
        QTest::newRow("a row of the table it emptied put back")
            << false << QStringList{"INSERT INTO Pesos (rowid, Numero, Peso) VALUES (1, '1', 20)"} << "refused";
        QTest::newRow("its mark moved on") << false << QStringList{"PRAGMA user_version = 77"} << "refused";
        QTest::newRow("a definition added")
            << false << QStringList{"CREATE INDEX DrogasNombre ON Drogas (Nombre)"} << "refused";
        QTest::newRow("what the group left was not read") << false << change + QStringList{undo} << "copy only";
        QTest::newRow("a group that changed the schema, brought back")
            << true << change + QStringList{undo} << "undone";
        QTest::newRow("a group that changed the schema, another row changed")
            << true << QStringList{"UPDATE Animales SET PesoInicial = 7 WHERE Numero = '2'"} << "refused";
    }
    void theRecoveryTellsWhatThePostingLeft()
    {
        QFETCH(bool, alters);
        QFETCH(QStringList, byHand);
        QFETCH(QString, outcome);
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 3);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        for (const QString n : {"1", "2", "3"})
            farm.addAnimal(1, n, QDate(2024, 1, 9), 20, 100);
        farm.exec(a, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 20, '2024-01-09'), ('2', 21, '2024-01-09')");
        const QString before = lotinputs::snapshot(farm);
        const auto writes = [alters](db::Connection& c) {
            if (alters)
                c.exec("ALTER TABLE OtrosGastos ADD COLUMN Nota TEXT");
            c.write("UPDATE Animales SET PesoInicial = 5000 WHERE Numero = '1'");
            c.write("DELETE FROM Animales WHERE Numero = '3'");
            c.write("INSERT INTO OtrosGastos (Descripcion, Valor) VALUES ('Luz', 10)");
            c.write("DELETE FROM Pesos");  // a whole table
        };
        killed::postKilled(farm.dataDir(), {a, b}, {{a, writes}});
        if (outcome == QLatin1String("copy only")) {
            QFile journal(posting::journalPath(farm.dataDir()));
            QVERIFY(journal.open(QIODevice::ReadOnly));
            QJsonObject o = QJsonDocument::fromJson(journal.readAll()).object();
            journal.close();
            QJsonObject left = o["left"].toObject();
            QVERIFY(left.contains(a));
            QJsonArray notes = left[a].toArray();
            QCOMPARE(notes.size(), 1);
            QVERIFY(notes[0].isObject());  // the rows the group wrote, not the whole file
            notes[0] = QString();
            left[a] = notes;
            o["left"] = left;
            QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
            journal.write(QJsonDocument(o).toJson());
            journal.close();
        }
        for (const QString& sql : byHand)
            farm.exec(a, sql);
        const QString changed = lotinputs::snapshot(farm);
        QString refusal;
        try {
            posting::recover(farm.dataDir());
        } catch (const Failure& f) {
            refusal = f.text();
        }
        if (outcome == QLatin1String("undone")) {
            QCOMPARE(refusal, QString());
            QCOMPARE(lotinputs::snapshot(farm), before);
            return;
        }
        QVERIFY2(refusal.startsWith("El archivo " + a + " cambió después"),
                 qPrintable(refusal));
        QCOMPARE(refusal.contains("o deje el archivo como lo dejó la operación"), outcome == QLatin1String("refused"));
        QCOMPARE(lotinputs::snapshot(farm), changed);
        QVERIFY(QFile::exists(posting::journalPath(farm.dataDir())));
    }

    // The recovery says which file it compares whole with its copy before
    // it does, each file the posting wrote, whether it then puts the copy
    // back or refuses; a file the posting never wrote is not compared.
    void theRecoveryTellsWhichFileItCompares_data()
    {
        QTest::addColumn<bool>("changedAfter");
        QTest::newRow("undone") << false;
        QTest::newRow("changed after the kill, refused") << true;
    }
    void theRecoveryTellsWhichFileItCompares()
    {
        QFETCH(bool, changedAfter);
        FixtureFarm farm;
        const QStringList lotsFiles{farm.addLot(1, QDate(2024, 1, 9), 1), farm.addLot(2, QDate(2024, 1, 9), 1),
                                    farm.addLot(3, QDate(2024, 1, 9), 1)};
        killed::postKilled(farm.dataDir(), lotsFiles, lightOn(lotsFiles), 2);
        if (changedAfter)
            farm.exec(lotsFiles[1], "INSERT INTO OtrosGastos (Descripcion, Valor) VALUES ('Agua', 3)");
        QStringList told;
        posting::setComparing([&told](const QString& file) { told << file; });
        const auto quiet = qScopeGuard([] { posting::setComparing({}); });
        try {
            QCOMPARE(posting::recover(farm.dataDir()),
                     undoneOf("1.mdb, 2.mdb y 3.mdb"));
            QVERIFY(!changedAfter);
        } catch (const Failure& f) {
            QVERIFY2(changedAfter, qPrintable(f.text()));
        }
        const QStringList compared = changedAfter ? QStringList{lotsFiles[1]} : lotsFiles.mid(0, 2);
        QCOMPARE(told, compared);
    }

    // A file compacted after the kill, nothing else changed: the VACUUM
    // renumbers the rows of a table without an integer key that the posting
    // deleted rows from, so the file no longer holds the rows the posting
    // left where it left them. The start refuses, naming the file and its
    // copy, and changes nothing; the copy put in the file's place mends it,
    // and the next start undoes the posting.
    void aFileCompactedAfterTheKillIsMendedFromItsCopy()
    {
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        farm.addAnimal(1, "1", QDate(2024, 1, 9), 20, 100);
        farm.exec(a, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES ('1', 20, '2024-01-09'), ('1', 21, "
                     "'2024-01-16'), ('1', 22, '2024-01-23'), ('1', 23, '2024-01-30')");
        const QString before = lotinputs::snapshot(farm);
        const auto rowids = [&] {
            QStringList ids;
            db::Connection c(a);
            for (const QSqlRecord& r : c.rows("SELECT rowid, Peso FROM Pesos ORDER BY rowid"))
                ids << r.value(0).toString() + ":" + r.value(1).toString();
            return ids;
        };
        const auto writes = [](db::Connection& c) {
            c.write("DELETE FROM Pesos WHERE Peso IN (20, 21)");
            c.write("UPDATE Pesos SET Peso = 30 WHERE Peso = 23");
        };
        killed::postKilled(farm.dataDir(), {a, b}, {{a, writes}});
        const QStringList left = rowids();
        farm.exec(a, "VACUUM");
        // What the posting left, the same rows in the same order, renumbered.
        QCOMPARE(rowids().size(), left.size());
        QVERIFY(rowids() != left);
        for (qsizetype i = 0; i < left.size(); ++i)
            QCOMPARE(rowids()[i].section(':', 1), left[i].section(':', 1));
        const QString compacted = lotinputs::snapshot(farm);
        QString refusal;
        try {
            posting::recover(farm.dataDir());
        } catch (const Failure& f) {
            refusal = f.text();
        }
        QVERIFY2(refusal.startsWith("El archivo " + a + " cambió después"),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains("fila por fila y sin compactarlo"), qPrintable(refusal));
        QCOMPARE(lotinputs::snapshot(farm), compacted);
        const QString copy = refusal.section(" La copia quedó en ", 1).section(".\n", 0, 0);
        QVERIFY2(QFile::exists(copy), qPrintable(refusal));
        QVERIFY(QFile::remove(a));
        QVERIFY(QFile::copy(copy, a));
        QCOMPARE(posting::recover(farm.dataDir()),
                 undoneOf("1.mdb y 2.mdb"));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // A posting killed while it rewrote its journal leaves the new journal
    // it was writing beside the old one: the next start removes it, and
    // nothing else of the folder, a farmer's file named like it included.
    void aJournalCutWhileWrittenLeavesNothing()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 9), 1);
        const QFileInfo journal(posting::journalPath(farm.dataDir()));
        const QString beside = journal.absolutePath() + "/." + journal.fileName();
        for (const QString& farmers : {".backup", ".a1B2c3", ".parte-a1B2c3x"}) {
            QFile file(beside + farmers);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("del granjero");
        }
        const QString before = lotinputs::snapshot(farm);
        const QString part = beside + ".parte-a1B2c3";
        QFile file(part);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"kind\": \"gro");
        file.close();
        QVERIFY(posting::recover(farm.dataDir()).isEmpty());
        QVERIFY(!QFileInfo::exists(part));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // The journal is read only from a plain file of the data folder that
    // names this folder's files. A FIFO in its place is refused by name at
    // once, never waited on; a link there (to another farm's journal, or to
    // nothing) is not followed; another farm's journal copied here is not
    // this farm's to undo. Each is refused naming the journal, and no file
    // of either farm changes.
    void theJournalIsReadOnlyFromAPlainFileOfTheFolder_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<QString>("said");
        QTest::newRow("a FIFO") << "fifo" << "hay una tubería (FIFO), no un archivo común";
        QTest::newRow("a link to another farm's journal") << "link" << "hay un enlace, no un archivo común";
        QTest::newRow("a link to nothing") << "dangling" << "hay un enlace, no un archivo común";
        QTest::newRow("another farm's journal copied") << "copy" << "que no es de esta carpeta de datos";
    }
    void theJournalIsReadOnlyFromAPlainFileOfTheFolder()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, said);
        // Another farm whose grouped posting was killed after its first group.
        FixtureFarm other;
        const QStringList lotsFiles{other.addLot(1, QDate(2024, 1, 9), 1), other.addLot(2, QDate(2024, 1, 9), 1)};
        killed::postKilled(other.dataDir(), lotsFiles, lightOn(lotsFiles));
        const QString othersJournal = posting::journalPath(other.dataDir());
        QVERIFY(QFile::exists(othersJournal));
        const QString othersFiles = lotinputs::snapshot(other);

        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString journal = posting::journalPath(farm.dataDir());
        if (inPlace == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        else if (inPlace == "link")
            QVERIFY(QFile::link(othersJournal, journal));
        else if (inPlace == "dangling")
            QVERIFY(QFile::link(farm.path("ninguno.json"), journal));
        else
            QVERIFY(QFile::copy(othersJournal, journal));
        const QString before = lotinputs::snapshot(farm);
        QString refusal;
        try {
            posting::recover(farm.dataDir());
        } catch (const Failure& f) {
            refusal = f.text();
        }
        QVERIFY2(refusal.contains(journal) && refusal.contains(said), qPrintable(refusal));
        QCOMPARE(lotinputs::snapshot(farm), before);
        QCOMPARE(lotinputs::snapshot(other), othersFiles);
        QVERIFY(QFile::exists(othersJournal));
        // The posting the start cannot settle keeps any other from writing.
        QVERIFY_THROWS_EXCEPTION(Failure, lots::eliminaLote(farm.dataDir(), "1"));
        QCOMPARE(lotinputs::snapshot(farm), before);
        // The other farm's own start undoes its posting.
        QCOMPARE(posting::recover(other.dataDir()),
                 undoneOf("1.mdb y 2.mdb"));
    }

    // A farm whose lots are kept on another disk, "Lotes" a link there:
    // its journal is its own however it names the files, through another
    // link to the farm or where they really lie (as the program noted them
    // before it noted them as the data folder names them), and the start
    // undoes the posting. Another farm's journal copied in stays another
    // farm's, also when both farms keep their lots on that disk: it is
    // refused naming the journal, and no file of either farm changes.
    void aFarmsJournalIsKnownThroughAnyLink_data()
    {
        QTest::addColumn<QString>("names");
        QTest::newRow("through a link to the root") << "root";
        QTest::newRow("where they really lie") << "real";
        QTest::newRow("another farm's") << "other";
    }
    void aFarmsJournalIsKnownThroughAnyLink()
    {
        QFETCH(QString, names);
        QTemporaryDir disk;
        // Two lots of a farm, made once its lots' folder is on the disk.
        const auto lotsOnDisk = [&disk](FixtureFarm& farm, const QString& folder, QStringList& lots) {
            farm.keepElsewhere("Lotes", disk.filePath(folder));
            lots = QStringList{farm.addLot(1, QDate(2024, 1, 9), 1), farm.addLot(2, QDate(2024, 1, 9), 1)};
        };
        FixtureFarm other;
        FixtureFarm farm;
        QStringList lots;
        lotsOnDisk(farm, "Lotes", lots);
        const QString before = lotinputs::snapshot(farm);
        const QString journal = posting::journalPath(farm.dataDir());
        if (names == "other") {
            QStringList othersLots;
            lotsOnDisk(other, "LotesOtra", othersLots);
            killed::postKilled(other.dataDir(), othersLots, lightOn(othersLots));
            QVERIFY(QFile::copy(posting::journalPath(other.dataDir()), journal));
        } else {
            killed::postKilled(farm.dataDir(), lots, lightOn(lots));
            QFile f(journal);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QString text = QString::fromUtf8(f.readAll());
            const QString was = text;
            if (names == "root") {
                const QString root = disk.filePath("granja");
                QVERIFY(QFile::link(farm.root(), root));
                text.replace(farm.root() + "/", root + "/");
            } else {
                text.replace(farm.dataDir() + "Lotes/", disk.filePath("Lotes") + "/");
            }
            QVERIFY(text != was);
            QVERIFY(f.resize(0));
            f.write(text.toUtf8());
        }
        const QString found = lotinputs::snapshot(farm);
        const QString othersFiles = lotinputs::snapshot(other);
        QString told;
        QString refusal;
        try {
            told = posting::recover(farm.dataDir());
        } catch (const Failure& f) {
            refusal = f.text();
        }
        if (names == "other") {
            QVERIFY2(refusal.contains(journal) && refusal.contains("que no es de esta carpeta de datos"),
                     qPrintable(refusal));
            QCOMPARE(lotinputs::snapshot(farm), found);
            QCOMPARE(lotinputs::snapshot(other), othersFiles);
            return;
        }
        QCOMPARE(refusal, QString());
        QCOMPARE(told, undoneOf("1.mdb y 2.mdb"));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // A kill inside transactions leaves rollback journals beside files of
    // the data directory, one folder down too: the start rolls each file
    // back and leaves none of them.
    void startRollsBackEveryJournal()
    {
        FixtureFarm farm;
        farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString before = lotinputs::snapshot(farm);
        for (const QString& f : {farm.path("actual.mdb"), farm.path("contab.mdb"), farm.lotPath(1)})
            killed::leaveHotJournal(f);
        QCOMPARE(killed::journalsUnder(farm.dataDir()).size(), 3);

        QVERIFY(posting::recover(farm.dataDir()).isEmpty());  // no posting journal: nothing to tell
        QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
        for (const QString& f : {farm.path("actual.mdb"), farm.path("contab.mdb"), farm.lotPath(1)})
            QCOMPARE(killed::integrity(f), QString("ok"));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // A transaction over three files commits when SQLite deletes its
    // multi-file commit journal. A program ended just before that leaves
    // three rollback journals that name it: the start rolls every file back.
    // Ended just after, the journals name a commit journal that is gone:
    // every file keeps the transaction. Either way nothing is left.
    void aMultiFileCommitCutAtItsCommitPoint_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("kept");
        QTest::newRow("before the commit journal goes") << "before" << false;
        QTest::newRow("after the commit journal goes") << "after" << true;
    }
    void aMultiFileCommitCutAtItsCommitPoint()
    {
        QFETCH(QString, when);
        QFETCH(bool, kept);
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        const QString main = farm.path("actual.mdb");
        const QString before = lotinputs::snapshot(farm);

        const childproc::Ended e = childproc::run("commit-three", {when, main, a, b});
        QVERIFY2(e.killed, qPrintable(e.out));
        QStringList left;
        for (const QString& f : killed::journalsUnder(farm.dataDir()))
            left << QFileInfo(f).fileName();
        QCOMPARE(left.filter(QRegularExpression("-journal$")).size(), 3);
        QCOMPARE(left.filter("-mj").size(), kept ? 0 : 1);

        QVERIFY(posting::recover(farm.dataDir()).isEmpty());
        QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
        for (const QString& f : {main, a, b})
            QCOMPARE(killed::integrity(f), QString("ok"));
        const int rows = kept ? 1 : 0;
        QCOMPARE(farm.value(main, "SELECT count(*) FROM deleted WHERE codigo = 99").toInt(), rows);
        QCOMPARE(farm.value(a, "SELECT count(*) FROM OtrosGastos WHERE Valor = 7").toInt(), rows);
        QCOMPARE(farm.value(b, "SELECT count(*) FROM OtrosGastos WHERE Valor = 7").toInt(), rows);
        if (!kept)
            QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // A multi-file commit journal is dropped only once no rollback journal
    // it names is left: while one is (here outside the data directory, where
    // the start settles nothing), it stays and the start says so.
    void aCommitJournalThatNamesAJournalStays()
    {
        FixtureFarm farm;
        QTemporaryDir elsewhere;
        const QString named = elsewhere.filePath("otro.mdb-journal");
        const QString super = farm.path("actual.mdb") + "-mj0A1B2C9D3";
        {
            QFile f(super);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QFile::encodeName(farm.path("ido.mdb-journal")) + '\0' + QFile::encodeName(named) + '\0');
            QFile j(named);
            QVERIFY(j.open(QIODevice::WriteOnly));
            j.write(QByteArray(512, 'x'));
        }
        QVERIFY_THROWS_EXCEPTION(Failure, posting::recover(farm.dataDir()));
        QVERIFY(QFile::exists(super));
        QVERIFY(QFile::remove(named));
        QVERIFY(posting::recover(farm.dataDir()).isEmpty());
        QVERIFY(!QFile::exists(super));
    }

    // A kill in the middle of copying a file aside leaves part of the copy:
    // the start drops it with the others, and their folder.
    void aCopyCutShortIsDropped()
    {
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        const QString before = lotinputs::snapshot(farm);
        QVERIFY(childproc::run("copy-aside", {farm.dataDir(), a, b}, "backup:copied").killed);
        QFile part(farm.path("asiento-copias") + "/.2.copia.parte-x7Q2pz");
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write("SQLite format 3");
        part.close();
        QCOMPARE(posting::recover(farm.dataDir()),
                 undoneOf("1.mdb y 2.mdb"));
        QVERIFY(!QFileInfo::exists(farm.path("asiento-copias")));
        QCOMPARE(lotinputs::snapshot(farm), before);
    }

    // What the farmer keeps under the name a grouped posting once gave its
    // first copy ("asiento-copias/1.copia": a folder, or a file) is not the
    // program's: the posting sets its copies aside under names nothing has
    // and goes through whole, or, killed half-way, is undone by the start;
    // a journal that names the farmer's folder as a copy (the program once
    // took that name whatever was there, and stopped when it could not copy
    // to it) is undone without removing it. Each time the
    // start after it finds nothing left, and the farmer's folder or file
    // stays as it was.
    void aFarmersThingUnderACopysNameStays_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("posting");  // "whole", "killed" or "named"
        QTest::newRow("a folder, whole") << true << "whole";
        QTest::newRow("a folder, killed") << true << "killed";
        QTest::newRow("a folder, named") << true << "named";
        QTest::newRow("a file, whole") << false << "whole";
        QTest::newRow("a file, killed") << false << "killed";
    }
    void aFarmersThingUnderACopysNameStays()
    {
        QFETCH(bool, folder);
        QFETCH(QString, posting);
        FixtureFarm farm;
        const QStringList lotsFiles{farm.addLot(1, QDate(2024, 1, 9), 1), farm.addLot(2, QDate(2024, 1, 9), 1)};
        const QString taken = farm.path("asiento-copias") + "/1.copia";
        const QString farmers = folder ? taken + "/notas.txt" : taken;
        QVERIFY(QDir().mkpath(folder ? taken : farm.path("asiento-copias")));
        {
            QFile f(farmers);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("del granjero");
        }
        const QString before = lotinputs::snapshot(farm);
        const QString undone = undoneOf("1.mdb y 2.mdb");
        if (posting == "whole") {
            posting::GroupedPosting g(farm.dataDir(), lotsFiles, 1);
            for (const killed::Group& group : lightOn(lotsFiles))
                g.post({group.file}, [&group](db::Connection& c, const QHash<QString, QString>&) { group.body(c); });
            QVERIFY(g.commit().whole());
            for (const QString& lot : lotsFiles)
                QCOMPARE(farm.value(lot, "SELECT group_concat(Descripcion) FROM OtrosGastos").toString(), "Luz");
        } else {
            if (posting == "killed") {
                killed::postKilled(farm.dataDir(), lotsFiles, lightOn(lotsFiles));
            } else {
                QFile j(posting::journalPath(farm.dataDir()));
                QVERIFY(j.open(QIODevice::WriteOnly));
                j.write(QJsonDocument(QJsonObject{
                                          {"kind", "grouped"},
                                          {"state", "writing"},
                                          {"backups", QJsonArray{QJsonObject{{"file", lotsFiles[0]}, {"copy", taken}},
                                                                 QJsonObject{{"file", lotsFiles[1]},
                                                                             {"copy", farm.path("asiento-copias") +
                                                                                          "/2.copia"}}}},
                                      })
                            .toJson());
            }
            QCOMPARE(posting::recover(farm.dataDir()), undone);
            QCOMPARE(lotinputs::snapshot(farm), before);
        }
        QCOMPARE(posting::recover(farm.dataDir()), QString());
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
        QCOMPARE(QDir(farm.path("asiento-copias")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"1.copia"});
        QFile f(farmers);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("del granjero"));
    }

    // A file of the farmer's beside one a posting makes, under a name the
    // program once gave its unfinished copies, stays as it is; the new
    // file leaves no unfinished copy behind.
    void aFarmersFileBesideANewFileStays()
    {
        FixtureFarm farm;
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 1");
        const QString mine = farm.lotPath(2) + ".parcial";
        QFile f(mine);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("notas del granjero");
        f.close();
        const lots::CreatedLot created = lots::CrearLote(farm.dataDir(), windowLot());
        QCOMPARE(created.path, farm.lotPath(2));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("notas del granjero"));
        const QStringList beside = QFileInfo(created.path).dir().entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(beside, (QStringList{"2.mdb", "2.mdb.parcial"}));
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
    // posting: the rows stay booked, the commit answers what was left (and
    // shows nothing itself), and the next start finishes the step; a grouped
    // posting alike.
    void aStepAfterTheCommitIsLeftToTheNextStart()
    {
        for (bool grouped : {false, true}) {
            FixtureFarm farm;
            farm.addLot(5, QDate(2024, 1, 9), 1);
            farm.addLot(6, QDate(2024, 1, 9), 1);
            msg::Script script;
            ArchiveFolderTaken taken(farm);
            const QString folder = farm.path("borrados");
            const QString target = folder + "/Lote5.mdb";
            posting::Booked booked;
            if (grouped) {
                posting::GroupedPosting g(farm.dataDir(), {farm.path("actual.mdb"), farm.lotPath(5)}, 1);
                g.post({farm.path("actual.mdb")}, [](db::Connection& c, const QHash<QString, QString>&) {
                    c.write("DELETE FROM Lotesb WHERE Codigo = 5");
                });
                g.archive(farm.lotPath(5), target);
                booked = g.commit();
            } else {
                // The posting writes to the lot's file, so its copy is made after the commit.
                posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
                p.db().write(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (?)").arg(p.attach(farm.lotPath(5))), {1});
                p.db().write("DELETE FROM Lotesb WHERE Codigo = 5");
                p.archive(farm.lotPath(5), target);
                booked = p.commit();
            }
            QCOMPARE(script.texts(), QStringList{});
            QVERIFY(!booked.whole());
            QVERIFY2(booked.pending.contains(target), qPrintable(booked.pending));
            QCOMPARE(booked.warning(), booked.pending + "\nLa operación quedó registrada; lo que falta se terminará "
                                                         "al iniciar el programa.");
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

            taken.release();
            QCOMPARE(posting::recover(farm.dataDir()),
                     QString("Se terminó la operación que quedó interrumpida sobre los archivos actual.mdb y 5.mdb."));
            QVERIFY(!QFile::exists(farm.lotPath(5)));
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Lote5.mdb"});
            QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
            QCOMPARE(script.texts(), QStringList{});
        }
    }

    // A commit that reports an error after its commit point (its journal
    // deleted, then a failure) has booked the rows: the posting reads that,
    // as the start's recovery does, and takes its file steps instead of
    // undoing them, and is not reported as failed. One file (the rollback
    // journal is the commit point), two files (the multi-file commit journal
    // is), and a posting without file steps.
    void aCommitThatFailsAfterItsCommitPointUndoesNothing_data()
    {
        QTest::addColumn<bool>("twoFiles");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("failing");  // the end of the file whose deletion fails
        QTest::newRow("one file") << false << true << "actual.mdb-journal";
        QTest::newRow("two files") << true << true << "-mj";
        QTest::newRow("no file step") << false << false << "actual.mdb-journal";
    }
    void aCommitThatFailsAfterItsCommitPointUndoesNothing()
    {
        QFETCH(bool, twoFiles);
        QFETCH(bool, archive);
        QFETCH(QString, failing);
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        farm.addLot(6, QDate(2024, 1, 9), 1);
        const QString target = farm.path("borrados") + "/Lote5.mdb";
        testvfs::install();
        int failed = 0;
        testvfs::setFailAfterDelete([&](const QString& path) {
            const bool fails = QFileInfo(path).fileName().contains(failing);
            failed += fails ? 1 : 0;
            return fails;
        });
        posting::Booked booked;
        try {
            posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
            if (twoFiles)  // the lot is written too: its copy is made after the commit
                p.db().write(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (?)").arg(p.attach(farm.lotPath(5))), {1});
            p.db().write("DELETE FROM Lotesb WHERE Codigo = 5");
            if (archive)
                p.archive(farm.lotPath(5), target);
            booked = p.commit();
        } catch (const Failure& f) {
            testvfs::setFailAfterDelete({});
            QFAIL(qPrintable("a booked posting was reported as failed: " + f.text()));
        }
        testvfs::setFailAfterDelete({});
        QCOMPARE(failed, 1);
        QVERIFY(booked.whole());
        QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(Codigo) FROM Lotesb").toString(), "6");
        QCOMPARE(QFile::exists(farm.lotPath(5)), !archive);
        if (archive) {
            QCOMPARE(killed::integrity(target), QString("ok"));
            QCOMPARE(farm.value(target, "SELECT count(*) FROM OtrosGastos WHERE Valor = 1").toInt(), twoFiles ? 1 : 0);
        }
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
        QCOMPARE(killed::journalsUnder(farm.dataDir()), QStringList());
    }

    // A commit that fails (another connection reads the file) and whose mark
    // then cannot be read tells the farmer first what failed, then that it
    // is not known whether the posting was stored; with file steps the
    // journal stays for the next start. Nothing is stored.
    void aFailedCommitWhoseMarkCannotBeReadTellsWhatFailed_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::newRow("no file step") << false;
        QTest::newRow("an archive") << true;
    }
    void aFailedCommitWhoseMarkCannotBeReadTellsWhatFailed()
    {
        QFETCH(bool, archive);
        FixtureFarm farm;
        farm.addLot(5, QDate(2024, 1, 9), 1);
        farm.addLot(6, QDate(2024, 1, 9), 1);
        const QString actual = farm.path("actual.mdb");
        testvfs::install();
        const auto open = qScopeGuard([] { testvfs::setUnopenable({}); });
        db::Connection reader(actual);  // its read keeps the commit from writing
        reader.exec("BEGIN");
        QCOMPARE(reader.value("SELECT count(*) FROM Lotesb").toInt(), 2);
        QString told;
        {
            const db::BusyTimeout quick(10);
            try {
                posting::Posting p(farm.dataDir(), actual);
                p.db().write("DELETE FROM Lotesb WHERE Codigo = 5");
                if (archive)
                    p.archive(farm.lotPath(5), farm.path("borrados") + "/Lote5.mdb");
                testvfs::setUnopenable({actual});
                p.commit();
            } catch (const Failure& f) {
                told = f.text();
            }
        }
        testvfs::setUnopenable({});
        reader.exec("ROLLBACK");
        const QString failed = "Error en la base de datos actual.mdb: database is locked\n"
                               "No se pudo saber si la operación quedó registrada (No se pudo abrir el archivo " +
                               actual;
        QVERIFY2(told.startsWith(failed), qPrintable(told));
        QCOMPARE(QFile::exists(posting::journalPath(farm.dataDir())), archive);
        posting::recover(farm.dataDir());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 2);
        QVERIFY(QFile::exists(farm.lotPath(5)));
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
            p.db().write(QStringLiteral("INSERT INTO %1.OtrosGastos (Valor) VALUES (?)").arg(p.attach(farm.lotPath(5))), {1});
            p.db().write("DELETE FROM Lotesb");
            p.archive(farm.lotPath(5), target);
            p.commit();
            QFAIL("the archive should be refused");
        } catch (const Failure& f) {
            QCOMPARE(f.text(), "Ya existe el archivo " + target);
        }
        QCOMPARE(lotinputs::snapshot(farm), before);
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
    }

    // The posting's journal is a plain file of its own: a link in its place
    // (to a file outside the folder, or to nothing) is never read nor
    // written through, and what it points to is never written. An archive's name taken by a link that
    // points nowhere is taken: the archive is refused, nothing written
    // where the link points.
    void noPostingWritesThroughALink_data()
    {
        QTest::addColumn<QString>("link");     // "journal" or "archive"
        QTest::addColumn<bool>("pointsToFile");
        QTest::newRow("journal to a file outside") << "journal" << true;
        QTest::newRow("journal to nothing") << "journal" << false;
        QTest::newRow("archive to nothing") << "archive" << false;
    }
    void noPostingWritesThroughALink()
    {
        QFETCH(QString, link);
        QFETCH(bool, pointsToFile);
        FixtureFarm farm;
        QTemporaryDir outside;
        const QString pointed = outside.path() + "/ajeno.txt";
        if (pointsToFile) {
            QFile f(pointed);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("de otro programa\n");
        }
        const auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        const QByteArray before = bytes(pointed);
        const Scenario s = scenario("archive");
        s.setup(farm);
        if (link == "journal") {
            // A link in the journal's place is no journal of this program's:
            // the posting is refused, naming it, and writes nothing.
            const QString journal = posting::journalPath(farm.dataDir());
            QVERIFY(QFile::link(pointed, journal));
            const QString snapshot = lotinputs::snapshot(farm);
            try {
                s.run(farm);
                QFAIL("the posting went through a link in the journal's place");
            } catch (const Failure& f) {
                QVERIFY2(f.text().contains("En lugar del diario de operaciones " + journal + " hay un enlace"),
                         qPrintable(f.text()));
            }
            QCOMPARE(lotinputs::snapshot(farm), snapshot);
            QVERIFY(QFileInfo::exists(farm.lotPath(5)));
            QVERIFY(QFileInfo(journal).isSymLink());
        } else {
            QDir().mkpath(farm.path("borrados"));
            QVERIFY(QFile::link(pointed, farm.path("borrados") + "/Lote5.mdb"));
            const QString snapshot = lotinputs::snapshot(farm);
            {
                posting::Posting p(farm.dataDir(), farm.path("actual.mdb"));
                p.db().write("DELETE FROM Lotesb WHERE Codigo = 5");
                p.archive(farm.lotPath(5), farm.path("borrados") + "/Lote5.mdb");
                QVERIFY_THROWS_EXCEPTION(Failure, p.commit());
            }
            QCOMPARE(lotinputs::snapshot(farm), snapshot);
        }
        QCOMPARE(bytes(pointed), before);
    }
};

TIRSAL_TEST_MAIN(TstPostings)
#include "tst_postings.moc"
