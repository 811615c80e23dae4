// What a grouped posting notes of the rows it writes, and how the start
// reads those notes back: a write whose rows SQLite would not tell is
// refused with nothing written; rowids are noted exactly, past 2^53 too; a
// note's rows add up across the groups that write a file; a damaged note is
// refused without being counted out row by row.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "fixture.h"
#include "killed.h"
#include "lotinputs.h"
#include "posting.h"

namespace {

constexpr qint64 kPast53 = (qint64(1) << 53) + 1;  // the first rowid a double cannot hold

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// A grouped posting over a file and a second one, a group for each body in
// turn on the first file, killed after the last group committed.
void postKilled(const FixtureFarm& farm, const QString& file, const QString& other,
                const QList<std::function<void(db::Connection&)>>& groups)
{
    QList<killed::Group> onFile;
    for (const auto& body : groups)
        onFile.append({file, body});
    killed::postKilled(farm.dataDir(), {file, other}, onFile, int(groups.size()));
}

QJsonObject readJournal(const FixtureFarm& farm)
{
    QFile f(posting::journalPath(farm.dataDir()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void writeJournal(const FixtureFarm& farm, const QJsonObject& o)
{
    QFile f(posting::journalPath(farm.dataDir()));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(o).toJson());
}

// The start's recovery: its refusal, empty when it went through.
QString recovered(const FixtureFarm& farm)
{
    try {
        posting::recover(farm.dataDir());
    } catch (const Failure& f) {
        return f.text();
    }
    return {};
}

}  // namespace

class TstRowNotes : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { posting::setHook({}); }

    // A group whose statement would write rows SQLite does not tell (rows
    // a REPLACE deletes, a rowid an UPDATE moves, a table WITHOUT ROWID)
    // is refused as it is compiled, naming the table and its file: every
    // file stays as it was, and neither journal nor copies are left. The
    // same statement as a plain edit, outside a posting, goes through; so
    // do statements that only look alike.
    void aWriteNoNoteCanSeeIsRefused_data()
    {
        QTest::addColumn<QStringList>("setup");  // run by hand on the first file before the posting
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("table");  // named by the refusal; empty: the posting goes through
        QTest::addColumn<bool>("second");    // the statement writes the group's second file ("f1")
        const QStringList unique{"CREATE UNIQUE INDEX DrogasNombre ON Drogas (Nombre)",
                                 "INSERT INTO Drogas (Nombre) VALUES ('Hierro'), ('Zinc')"};
        const QStringList marcas{"CREATE TABLE Marcas (Nombre TEXT UNIQUE ON CONFLICT REPLACE)",
                                 "INSERT INTO Marcas (Nombre) VALUES ('A')"};
        const QStringList trigger{"CREATE TABLE Marcas (Nombre TEXT UNIQUE)", "INSERT INTO Marcas VALUES ('Hierro')",
                                  "CREATE TRIGGER DrogaMarca AFTER INSERT ON Drogas BEGIN "
                                  "INSERT OR REPLACE INTO Marcas (Nombre) VALUES (NEW.Nombre); END"};
        const QStringList keyed{"CREATE TABLE Marcas (Id INTEGER PRIMARY KEY, Nombre TEXT)",
                                "INSERT INTO Marcas VALUES (1, 'A')"};
        const QStringList noRowid{"CREATE TABLE Marcas (Nombre TEXT PRIMARY KEY) WITHOUT ROWID",
                                  "INSERT INTO Marcas VALUES ('A')"};
        QTest::newRow("REPLACE INTO") << unique << "REPLACE INTO Drogas (Nombre) VALUES ('Hierro')" << "Drogas"
                                      << false;
        QTest::newRow("INSERT OR REPLACE, a comment between")
            << unique << "INSERT /* la misma */ OR\n REPLACE INTO Drogas (Nombre) VALUES ('Hierro')" << "Drogas"
            << false;
        QTest::newRow("UPDATE OR REPLACE")
            << unique << "update or replace Drogas SET Nombre = 'Hierro' WHERE Nombre = 'Zinc'" << "Drogas" << false;
        QTest::newRow("REPLACE on a unique expression index")
            << QStringList{} << "INSERT OR REPLACE INTO Animales (Numero) VALUES ('1 ')" << "Animales" << false;
        QTest::newRow("a key declared ON CONFLICT REPLACE")
            << marcas << "INSERT INTO Marcas (Nombre) VALUES ('A')" << "Marcas" << false;
        QTest::newRow("an UPDATE on a key declared ON CONFLICT REPLACE")
            << marcas + QStringList{"INSERT INTO Marcas VALUES ('B')"} << "UPDATE Marcas SET Nombre = 'A'" << "Marcas"
            << false;
        QTest::newRow("a trigger's REPLACE") << trigger << "INSERT INTO Drogas (Nombre) VALUES ('Hierro')" << "Marcas"
                                             << false;
        QTest::newRow("rowid moved") << QStringList{} << "UPDATE Animales SET rowid = 99 WHERE Numero = '1'"
                                     << "Animales" << false;
        QTest::newRow("oid moved") << QStringList{} << "UPDATE Animales SET OID = oid + 10" << "Animales" << false;
        QTest::newRow("_rowid_ moved, with another column")
            << QStringList{} << "UPDATE Animales SET PesoInicial = 1, _rowid_ = 99 WHERE Numero = '1'" << "Animales"
            << false;
        QTest::newRow("an INTEGER PRIMARY KEY moved") << keyed << "UPDATE Marcas SET id = 5" << "Marcas" << false;
        QTest::newRow("an upsert that moves the key")
            << keyed << "INSERT INTO Marcas VALUES (1, 'B') ON CONFLICT (Id) DO UPDATE SET Id = 7" << "Marcas"
            << false;
        QTest::newRow("WITHOUT ROWID, an insert") << noRowid << "INSERT INTO Marcas VALUES ('B')" << "Marcas" << false;
        QTest::newRow("WITHOUT ROWID, a delete") << noRowid << "DELETE FROM Marcas WHERE Nombre = 'A'" << "Marcas"
                                                 << false;
        QTest::newRow("the group's second file")
            << QStringList{} << "UPDATE f1.Animales SET rowid = 99" << "Animales" << true;
        QTest::newRow("replace() is a function") << unique << "UPDATE Drogas SET Nombre = replace(Nombre, 'i', 'y')"
                                                 << "" << false;
        QTest::newRow("REPLACE in a text") << unique << "INSERT INTO Drogas (Nombre) VALUES ('REPLACE')" << ""
                                           << false;
        QTest::newRow("an upsert that updates")
            << unique << "INSERT INTO Drogas (Nombre) VALUES ('Hierro') ON CONFLICT (Nombre) DO UPDATE SET Cantidad = 2"
            << "" << false;
        QTest::newRow("an INTEGER PRIMARY KEY given on insert")
            << keyed << "INSERT INTO Marcas (Id, Nombre) VALUES (9, 'B')" << "" << false;
    }
    void aWriteNoNoteCanSeeIsRefused()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, statement);
        QFETCH(QString, table);
        QFETCH(bool, second);
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 2);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        for (const QString n : {"1", "2"})
            farm.addAnimal(1, n, QDate(2024, 1, 9), 20, 100);
        farm.addAnimal(2, "1", QDate(2024, 1, 9), 20, 100);
        for (const QString& sql : setup)
            farm.exec(a, sql);
        const QString before = lotinputs::snapshot(farm);
        QString refusal;
        try {
            posting::GroupedPosting g(farm.dataDir(), {a, b}, 2);
            g.post({a, b}, [&](db::Connection& c, const QHash<QString, QString>&) {
                c.write("UPDATE Configuracion SET comentarios = 'antes'");  // a write that goes through first
                c.write(statement);
            });
            g.commit();
        } catch (const Failure& f) {
            refusal = f.text();
        }
        if (table.isEmpty()) {
            QCOMPARE(refusal, QString());
            QVERIFY(lotinputs::snapshot(farm) != before);
            return;
        }
        QVERIFY2(refusal.contains(QStringLiteral("tabla %1 del archivo %2").arg(table, canonical(second ? b : a))),
                 qPrintable(refusal));
        QCOMPARE(lotinputs::snapshot(farm), before);
        QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
        QVERIFY(!QDir(farm.path("asiento-copias")).exists());
        if (!second) {
            farm.exec(a, statement);  // a plain edit is no posting's
            QVERIFY(lotinputs::snapshot(farm) != before);
        }
    }

    // A DELETE of a whole table that the connection keeps and runs again,
    // after other statements were compiled, still tells each row it removes.
    void aKeptDeleteOfAWholeTableTellsEachRow()
    {
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 2);
        for (const QString n : {"1", "2"})
            farm.addAnimal(1, n, QDate(2024, 1, 9), 20, 100);
        db::Connection c(a);
        db::Transaction tx(c);
        db::WriteWatch watch(c);
        c.write("DELETE FROM Pesos");
        c.write("INSERT INTO Pesos (rowid, Numero, Peso) VALUES (10, '1', 30), (11, '2', 31)");
        QCOMPARE(c.value("SELECT count(*) FROM Animales").toInt(), 2);
        c.write("DELETE FROM Pesos");
        const db::RowsSeen pesos = watch.seen("main").value("Pesos");
        QCOMPARE(pesos.written, (QSet<qint64>{1, 2, 10, 11}));
        QCOMPARE(pesos.noted(), (QSet<qint64>{1, 2}));  // 10 and 11 came and went
    }

    // A row written at rowid 2^53 + 1 is noted with every digit, and the
    // start tells it from its neighbour: the file brought back to what the
    // killed posting left is undone, any other change is kept.
    void aRowidPast53BitsIsNotedExactly_data()
    {
        QTest::addColumn<QStringList>("byHand");
        QTest::addColumn<bool>("undone");
        const QString at = QString::number(kPast53);
        QTest::newRow("brought back")
            << QStringList{"UPDATE OtrosGastos SET Valor = 11 WHERE rowid = " + at,
                           "UPDATE OtrosGastos SET Valor = 10 WHERE rowid = " + at}
            << true;
        QTest::newRow("the row written, changed")
            << QStringList{"UPDATE OtrosGastos SET Valor = 11 WHERE rowid = " + at} << false;
        QTest::newRow("a row beside it added")
            << QStringList{"INSERT INTO OtrosGastos (rowid, Descripcion, Valor) VALUES (" + QString::number(kPast53 - 1) +
                           ", 'Luz', 10)"}
            << false;
    }
    void aRowidPast53BitsIsNotedExactly()
    {
        QFETCH(QStringList, byHand);
        QFETCH(bool, undone);
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        farm.addAnimal(1, "1", QDate(2024, 1, 9), 20, 100);
        const QString before = lotinputs::snapshot(farm);
        postKilled(farm, a, b, {[](db::Connection& c) {
                       c.write("INSERT INTO OtrosGastos (rowid, Descripcion, Valor) VALUES (?, 'Luz', 10)", {kPast53});
                       c.write("UPDATE Animales SET PesoInicial = 50");
                   }});
        const QJsonObject note = readJournal(farm)["left"].toObject()[a].toArray().at(0).toObject();
        QCOMPARE(note["rows"].toObject()["OtrosGastos"].toArray(), (QJsonArray{QJsonArray{kPast53, kPast53}}));
        for (const QString& sql : byHand)
            farm.exec(a, sql);
        const QString changed = lotinputs::snapshot(farm);
        const QString refusal = recovered(farm);
        if (undone) {
            QCOMPARE(refusal, QString());
            QCOMPARE(lotinputs::snapshot(farm), before);
            return;
        }
        QVERIFY2(refusal.startsWith("El archivo " + a + " cambió después"), qPrintable(refusal));
        QCOMPARE(lotinputs::snapshot(farm), changed);
    }

    // The rows a file is noted to hold add up over the groups that write it:
    // after a second group, the file brought back to what it left is
    // undone, and a row only the first group wrote is still watched. A row
    // the first group added and the second removed is noted by neither the
    // rows there nor the rest, yet its return is a change.
    void theRowsOfAFileAddUpOverItsGroups_data()
    {
        QTest::addColumn<QString>("secondGroup");
        QTest::addColumn<QStringList>("byHand");
        QTest::addColumn<bool>("undone");
        const QString second = "UPDATE Animales SET PesoInicial = 6000 WHERE Numero = '2'";
        const QString removes = "DELETE FROM OtrosGastos";
        const QString firstRowChanged = "UPDATE Animales SET PesoInicial = 7 WHERE Numero = '1'";
        const QString firstRowBack = "UPDATE Animales SET PesoInicial = 5000 WHERE Numero = '1'";
        QTest::newRow("the second group's row brought back")
            << second << QStringList{"UPDATE Animales SET PesoInicial = 1 WHERE Numero = '2'", second} << true;
        QTest::newRow("the first group's row brought back") << second << QStringList{firstRowChanged, firstRowBack}
                                                            << true;
        QTest::newRow("the first group's row changed") << second << QStringList{firstRowChanged} << false;
        QTest::newRow("the first group's new row changed")
            << second << QStringList{"UPDATE OtrosGastos SET Valor = 11"} << false;
        QTest::newRow("a row added and removed, the file brought back")
            << removes << QStringList{firstRowChanged, firstRowBack} << true;
        QTest::newRow("a row added and removed, put back")
            << removes << QStringList{"INSERT INTO OtrosGastos (rowid, Descripcion, Valor) VALUES (1, 'Luz', 10)"}
            << false;
    }
    void theRowsOfAFileAddUpOverItsGroups()
    {
        QFETCH(QString, secondGroup);
        QFETCH(QStringList, byHand);
        QFETCH(bool, undone);
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 2);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        for (const QString n : {"1", "2"})
            farm.addAnimal(1, n, QDate(2024, 1, 9), 20, 100);
        QCOMPARE(farm.value(a, "SELECT count(*) FROM OtrosGastos").toInt(), 0);
        const QString before = lotinputs::snapshot(farm);
        postKilled(farm, a, b,
                   {[](db::Connection& c) {
                        c.write("UPDATE Animales SET PesoInicial = 5000 WHERE Numero = '1'");
                        c.write("INSERT INTO OtrosGastos (Descripcion, Valor) VALUES ('Luz', 10)");
                    },
                    [&secondGroup](db::Connection& c) { c.write(secondGroup); }});
        QCOMPARE(readJournal(farm)["left"].toObject()[a].toArray().size(), 2);
        for (const QString& sql : byHand)
            farm.exec(a, sql);
        const QString changed = lotinputs::snapshot(farm);
        const QString refusal = recovered(farm);
        if (undone) {
            QCOMPARE(refusal, QString());
            QCOMPARE(lotinputs::snapshot(farm), before);
            return;
        }
        QVERIFY2(refusal.startsWith("El archivo " + a + " cambió después"), qPrintable(refusal));
        QVERIFY2(refusal.contains("o deje el archivo como lo dejó la operación"), qPrintable(refusal));
        QCOMPARE(lotinputs::snapshot(farm), changed);
    }

    // A journal whose note names more rows of a table than the file and its
    // copy hold together is not read row by row: a run of 2^62 rowids would
    // never end. The start refuses at once, names the journal, offers only
    // the copy, and changes nothing. A note that is no run of whole rowids
    // in order is not read either.
    void aDamagedNoteIsRefusedUncounted_data()
    {
        QTest::addColumn<QJsonArray>("runs");       // the note's runs for the table OtrosGastos
        QTest::addColumn<bool>("journalNamed");     // the refusal names the journal
        QJsonArray many;
        for (int id = 1; id <= 40; id += 2)
            many.append(QJsonArray{id, id});
        QTest::newRow("a run of 2^62 rowids") << QJsonArray{QJsonArray{1, qint64(1) << 62}} << true;
        QTest::newRow("a run of every rowid")
            << QJsonArray{QJsonArray{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}} << true;
        QTest::newRow("short runs, too many together") << many << true;
        QTest::newRow("runs out of order") << QJsonArray{QJsonArray{5, 5}, QJsonArray{1, 1}} << false;
        QTest::newRow("a rowid that is no whole number") << QJsonArray{QJsonArray{1.5, 2}} << false;
        QTest::newRow("a rowid past 64 bits") << QJsonArray{QJsonArray{1, 1e19}} << false;
    }
    void aDamagedNoteIsRefusedUncounted()
    {
        QFETCH(QJsonArray, runs);
        QFETCH(bool, journalNamed);
        FixtureFarm farm;
        const QString a = farm.addLot(1, QDate(2024, 1, 9), 1);
        const QString b = farm.addLot(2, QDate(2024, 1, 9), 1);
        farm.addAnimal(1, "1", QDate(2024, 1, 9), 20, 100);
        postKilled(farm, a, b, {[](db::Connection& c) {
                       c.write("INSERT INTO OtrosGastos (Descripcion, Valor) VALUES ('Luz', 10)");
                   }});
        QJsonObject o = readJournal(farm);
        QJsonObject left = o["left"].toObject();
        QJsonArray notes = left[a].toArray();
        QJsonObject note = notes.at(0).toObject();
        QJsonObject rows = note["rows"].toObject();
        QCOMPARE(rows["OtrosGastos"].toArray(), (QJsonArray{QJsonArray{1, 1}}));
        rows["OtrosGastos"] = runs;
        note["rows"] = rows;
        notes[0] = note;
        left[a] = notes;
        o["left"] = left;
        writeJournal(farm, o);
        farm.exec(a, "UPDATE Animales SET PesoInicial = 1");  // a later change: the note is read
        const QString changed = lotinputs::snapshot(farm);
        const QString refusal = recovered(farm);
        QVERIFY2(refusal.startsWith("El archivo " + a + " cambió después"), qPrintable(refusal));
        QCOMPARE(refusal.contains("El diario de operaciones " + posting::journalPath(farm.dataDir()) + " nombra más filas"),
                 journalNamed);
        QVERIFY2(!refusal.contains("o deje el archivo como lo dejó la operación"), qPrintable(refusal));
        QCOMPARE(lotinputs::snapshot(farm), changed);
        QVERIFY(QFile::exists(posting::journalPath(farm.dataDir())));
    }
};

QTEST_MAIN(TstRowNotes)
#include "tst_rownotes.moc"
