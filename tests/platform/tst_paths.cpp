// Path joining, case-insensitive resolution and the refusal of unsafe names.
#include <QTest>

#include "paths.h"

class TstPaths : public QObject {
    Q_OBJECT
private slots:
    void join()
    {
        QCOMPARE(paths::join(QStringLiteral("C:\\Ovindo\\Data\\"), QStringLiteral("Lotes\\12.mdb")),
                 QStringLiteral("C:/Ovindo/Data/Lotes/12.mdb"));
        QCOMPARE(paths::join(QStringLiteral("/d/"), QStringLiteral("/x.mdb")), QStringLiteral("/d/x.mdb"));
        QCOMPARE(paths::join(QString(), QStringLiteral("a\\b")), QStringLiteral("a/b"));
    }

    void resolvesWithoutCase()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lotes")));
        QFile f(dir.path() + QStringLiteral("/lotes/12.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString base = dir.path() + u'/';
        QCOMPARE(paths::resolve(base + QStringLiteral("Lotes\\12.mdb")), dir.path() + QStringLiteral("/lotes/12.mdb"));
        QCOMPARE(paths::resolve(base + QStringLiteral("LOTES/12.MDB")), dir.path() + QStringLiteral("/lotes/12.mdb"));
        // A file not there yet keeps its own name in the found folder.
        QCOMPARE(paths::resolve(base + QStringLiteral("Lotes\\99.mdb")), dir.path() + QStringLiteral("/lotes/99.mdb"));
        QCOMPARE(paths::resolve(base + QStringLiteral("Lotes\\")), dir.path() + QStringLiteral("/lotes/"));
        QCOMPARE(paths::resolve(base + QStringLiteral("Nada/x.mdb")), dir.path() + QStringLiteral("/Nada/x.mdb"));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("drive") << "C:x" << false;
        QTest::newRow("control") << QStringLiteral("a\nb") << false;
        QTest::newRow("lot file") << "12.mdb" << true;
        QTest::newRow("archive") << "LoteVend12 05.03.24.mdb" << true;
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(paths::isSafeName(name), safe);
    }

    void rootFromEnvironment()
    {
        qputenv("TIRSAL_ROOT", "/tmp/raiz\\x");
        QCOMPARE(paths::root(), QStringLiteral("/tmp/raiz/x"));
        QCOMPARE(paths::defaultDataDirectory(), QStringLiteral("/tmp/raiz/x/Data/"));
        qunsetenv("TIRSAL_ROOT");
        QVERIFY(paths::root().endsWith(QStringLiteral("Ovindo_Tirsal20")));
    }
};

QTEST_APPLESS_MAIN(TstPaths)
#include "tst_paths.moc"
