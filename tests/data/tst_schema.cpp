// Creating and opening a data directory brings every file up to the declared
// layout and never drops anything.
#include <QtTest>

#include "database.h"
#include "datadir.h"
#include "paths.h"
#include "schema.h"

class TstSchema : public QObject {
    Q_OBJECT
private slots:
    void freshRootHoldsEveryDeclaredThing()
    {
        QTemporaryDir root;
        QVERIFY(datadir::prepareRoot(root.path()).isEmpty());
        const QString data = root.path() + QStringLiteral("/Data/");
        for (const QString& f : datadir::folders())
            QVERIFY2(QFileInfo(data + f).isDir(), qPrintable(f));
        QCOMPARE(schema::dataFiles().size(), 15);
        for (const schema::File& f : schema::dataFiles()) {
            QVERIFY2(QFileInfo::exists(data + f.name), qPrintable(f.name));
            db::Connection c(data + f.name);
            for (const schema::Table& t : f.tables) {
                QVERIFY2(c.hasTable(t.name), qPrintable(f.name + u':' + t.name));
                const QStringList cols = c.columns(t.name);
                for (const schema::Field& fld : t.fields)
                    QVERIFY2(cols.contains(fld.name), qPrintable(t.name + u'.' + fld.name));
                if (t.oneRow)
                    QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM %1").arg(db::quote(t.name))).toInt(), 1);
            }
            for (const schema::View& v : f.views)
                QVERIFY2(c.hasTable(v.name), qPrintable(v.name));
        }
        db::Connection settings(paths::join(root.path(), QStringLiteral("Data/configuracion.mdb")));
        QCOMPARE(settings.value(QStringLiteral("SELECT \"Camino para archivos\" FROM Configuracion")).toString(), data);
    }

    void viewsSelectTheActiveRowsInOrder()
    {
        QTemporaryDir root;
        QVERIFY(datadir::prepareRoot(root.path()).isEmpty());
        db::Connection c(root.path() + QStringLiteral("/Data/actual.mdb"));
        for (const auto& [code, active] : {std::pair{5, 1}, {2, 0}, {3, 1}})
            c.exec(QStringLiteral("INSERT INTO Lotesb (Codigo, Activo) VALUES (?, ?)"), {code, active});
        QStringList codes;
        for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Codigo FROM Activo ORDER BY rid")))
            codes << r.value(0).toString();
        QCOMPARE(codes, (QStringList{QStringLiteral("5"), QStringLiteral("3")}));

        db::Connection lot(root.path() + QStringLiteral("/Data/Lote.mdb"));
        lot.exec(QStringLiteral("INSERT INTO Animales (Numero) VALUES ('1')"));  // the default makes it active
        lot.exec(QStringLiteral("INSERT INTO Animales (Numero, Activo) VALUES ('2', 0)"));
        QCOMPARE(lot.value(QStringLiteral("SELECT count(*) FROM AnimActivos")).toInt(), 1);
    }

    void openingAddsWhatIsMissingAndKeepsRows()
    {
        QTemporaryDir root;
        const QString data = root.path() + QStringLiteral("/datos/");
        QVERIFY(QDir().mkpath(data + QStringLiteral("lotes")));
        {
            // An older farm: the lot index lacks two fields, carries one of
            // its own, and a lot file lacks a field of its card.
            db::Connection c(data + QStringLiteral("actual.mdb"), db::Open::Create);
            c.exec(QStringLiteral("CREATE TABLE Lotesb (Codigo INTEGER, archivo TEXT, Extra TEXT)"));
            c.exec(QStringLiteral("INSERT INTO Lotesb VALUES (1, 'x', 'mio'), (2, 'y', 'tuyo')"));
            c.exec(QStringLiteral("CREATE TABLE Propia (v)"));
            db::Connection lot(data + QStringLiteral("lotes/1.mdb"), db::Open::Create);
            lot.exec(QStringLiteral("CREATE TABLE Configuracion (Lote INTEGER)"));
            lot.exec(QStringLiteral("INSERT INTO Configuracion VALUES (1)"));
        }
        QVERIFY(datadir::prepare(data).isEmpty());
        QVERIFY(datadir::prepare(data).isEmpty());  // a second opening changes nothing

        db::Connection c(data + QStringLiteral("actual.mdb"));
        const QStringList cols = c.columns(QStringLiteral("Lotesb"));
        for (const char* f : {"NumeroCerdos", "FechaInicia", "Activo", "Extra"})
            QVERIFY2(cols.contains(QLatin1String(f)), f);
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM Lotesb")).toInt(), 2);
        QCOMPARE(c.value(QStringLiteral("SELECT Extra FROM Lotesb WHERE Codigo = 2")).toString(), QStringLiteral("tuyo"));
        QVERIFY(c.hasTable(QStringLiteral("Propia")));
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM Ultimo")).toInt(), 1);

        db::Connection lot(data + QStringLiteral("lotes/1.mdb"));
        QVERIFY(lot.columns(QStringLiteral("Configuracion")).contains(QStringLiteral("Nocerdos")));
        QCOMPARE(lot.value(QStringLiteral("SELECT count(*) FROM Configuracion")).toInt(), 1);
        QVERIFY(lot.hasTable(QStringLiteral("Pesos")));
        // The existing "lotes" folder is used, not a second "Lotes".
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("Lotes")) ||
                QFileInfo(data + QStringLiteral("Lotes")).canonicalFilePath() ==
                    QFileInfo(data + QStringLiteral("lotes")).canonicalFilePath());
    }

    void aDamagedFileIsReportedAndTheRestPrepared()
    {
        QTemporaryDir root;
        const QString data = root.path() + QStringLiteral("/d/");
        QVERIFY(QDir().mkpath(data));
        QFile bad(data + QStringLiteral("Notas.mdb"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(4096, 'x'));
        bad.close();
        const QStringList problems = datadir::prepare(data);
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems[0].contains(QStringLiteral("Notas.mdb")));
        QVERIFY(QFileInfo::exists(data + QStringLiteral("actual.mdb")));
        QCOMPARE(bad.size(), 4096);  // left as it was
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
