// The database layer: bound values, first trimmed match, transactions over
// attached files, and files held open.
#include <QRandomGenerator>
#include <QtTest>

#include "database.h"

class TstDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString file(const QString& n) const { return dir_.path() + u'/' + n; }

private slots:
    void refusesMissingOrForeignFiles()
    {
        QVERIFY_THROWS_EXCEPTION(Failure, db::Connection(file(QStringLiteral("nada.mdb"))));
        QFile f(file(QStringLiteral("texto.mdb")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos, solo texto suelto para la prueba\n");
        f.close();
        try {
            db::Connection c(f.fileName());
            QFAIL("a text file opened as a database");
        } catch (const Failure& e) {
            QVERIFY(e.text().contains(QStringLiteral("no es una base de datos")));
        }
        QVERIFY(!db::isHeld(f.fileName()));
    }

    void firstTrimmedMatchInRowOrder()
    {
        db::Connection c(file(QStringLiteral("orden.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (Codigo TEXT, n INTEGER)"));
        for (const auto& [code, n] : {std::pair{" 7", 1}, {"7 ", 2}, {"8", 3}, {"7", 4}})
            c.write(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QString::fromLatin1(code), n});
        c.write(QStringLiteral("DELETE FROM t WHERE n = 1"));
        c.write(QStringLiteral("INSERT INTO t VALUES (' 7 ', 5)"));

        auto r = db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("Codigo"), QStringLiteral("7"));
        QVERIFY(r);
        QCOMPARE(r->value(QStringLiteral("n")).toInt(), 2);
        r = db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("codigo"), QStringLiteral("  8 "));
        QVERIFY(r);
        QCOMPARE(r->value(QStringLiteral("n")).toInt(), 3);
        QCOMPARE(r->value(QStringLiteral("rid")).toInt(), 3);
        r = db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("Codigo"), 8.0);
        QVERIFY(r);
        QVERIFY(!db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("Codigo"), QStringLiteral("9")));
    }

    void valuesGoInAsParameters()
    {
        db::Connection c(file(QStringLiteral("comillas.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE clientes (Nombre TEXT)"));
        const QString nasty = QStringLiteral("O'Hara \"El Tío\"'); DROP TABLE clientes; --");
        c.write(QStringLiteral("INSERT INTO clientes (Nombre) VALUES (?)"), {nasty});
        QCOMPARE(c.value(QStringLiteral("SELECT Nombre FROM clientes WHERE Nombre = ?"), {nasty}).toString(), nasty);
        QVERIFY(c.hasTable(QStringLiteral("CLIENTES")));
        QCOMPARE(c.columns(QStringLiteral("clientes")), QStringList{QStringLiteral("Nombre")});
    }

    void numFunctionReadsLikeTheProgram()
    {
        db::Connection c(file(QStringLiteral("num.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (x)"));
        for (const QVariant& v : {QVariant(QStringLiteral("12.5kg")), QVariant(QString()), QVariant(), QVariant(3),
                                  QVariant(QStringLiteral("abc")), QVariant(0.25)})
            c.write(QStringLiteral("INSERT INTO t VALUES (?)"), {v});
        QCOMPARE(c.value(QStringLiteral("SELECT sum(num(x)) FROM t")).toDouble(), 15.75);
    }

    // shares() gives, row by row, exactly what the same sum written out in
    // SQL gives: value, type (integer 0 when no pair counts) and NULL, over
    // every kind of stored value, a head count of 0 and overflows to NaN.
    void sharesFunctionMatchesTheSumWrittenOut()
    {
        db::Connection c(file(QStringLiteral("shares.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (n, q1, v1, q2, v2, q3, v3)"));
        const QVariantList pool{QVariant(),
                                QString(),
                                QStringLiteral("   "),
                                QStringLiteral("\t"),
                                QStringLiteral(" 2.5 "),
                                QStringLiteral("12kg"),
                                QStringLiteral("abc"),
                                0,
                                3,
                                -2,
                                0.1,
                                -0.0,
                                1e308,
                                -1e308,
                                QByteArray("  "),
                                QByteArray("7")};
        QRandomGenerator rng(7);
        db::Transaction tx(c);
        for (int row = 0; row < 3000; ++row) {
            QVariantList v;
            for (int col = 0; col < 7; ++col)
                v << pool[rng.bounded(int(pool.size()))];
            c.write(QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?)"), v);
        }
        tx.commit();

        const auto present = [](const QString& x) {
            return QStringLiteral("(%1 IS NOT NULL AND (typeof(%1) IN ('integer', 'real') OR trim(%1) <> ''))").arg(x);
        };
        QStringList terms;
        for (int k = 1; k <= 3; ++k) {
            const QString q = QStringLiteral("q%1").arg(k);
            const QString v = QStringLiteral("v%1").arg(k);
            terms << QStringLiteral("CASE WHEN %1 AND %2 THEN num(%3) * num(%4) / num(n) ELSE 0 END")
                         .arg(present(q), present(v), q, v);
        }
        const QString sql = QStringLiteral("SELECT count(*), total(a IS NULL), total(typeof(a) = 'integer') FROM "
                                           "(SELECT shares(n, q1, v1, q2, v2, q3, v3) AS a, %1 AS b FROM t) "
                                           "WHERE NOT (a IS b AND typeof(a) = typeof(b))")
                                .arg(terms.join(QStringLiteral(" + ")));
        QCOMPARE(c.value(sql).toInt(), 0);
        // The pool reaches each kind of result.
        const QString kinds = QStringLiteral("SELECT count(*) FROM t WHERE typeof(shares(n, q1, v1, q2, v2, q3, v3)) = ?");
        for (const char* kind : {"null", "integer", "real"})
            QVERIFY2(c.value(kinds, {QString::fromLatin1(kind)}).toInt() > 0, kind);

        QCOMPARE(c.value(QStringLiteral("SELECT shares(4, 40, 2, 8, ' 5 ')")).toDouble(), 30.0);
        QCOMPARE(c.value(QStringLiteral("SELECT typeof(shares(4))")).toString(), QStringLiteral("integer"));
        QVERIFY_THROWS_EXCEPTION(Failure, c.value(QStringLiteral("SELECT shares(4, 40)")));
    }

    void transactionOverTwoFilesIsAllOrNothing()
    {
        const QString a = file(QStringLiteral("a.mdb"));
        const QString b = file(QStringLiteral("b.mdb"));
        {
            db::Connection ca(a, db::Open::Create);
            ca.exec(QStringLiteral("CREATE TABLE ta (v TEXT)"));
            ca.write(QStringLiteral("INSERT INTO ta VALUES ('antes')"));
            db::Connection cb(b, db::Open::Create);
            cb.exec(QStringLiteral("CREATE TABLE tb (v TEXT)"));
        }
        {
            db::Connection c(a);
            c.attach(b, QStringLiteral("otro"));
            try {
                db::Transaction tx(c);
                c.write(QStringLiteral("UPDATE ta SET v = 'despues'"));
                c.write(QStringLiteral("INSERT INTO otro.tb VALUES ('nuevo')"));
                c.write(QStringLiteral("INSERT INTO otro.no_existe VALUES (1)"));
                tx.commit();
                QFAIL("the failing statement did not throw");
            } catch (const Failure&) {
            }
        }
        db::Connection ca(a);
        db::Connection cb(b);
        QCOMPARE(ca.value(QStringLiteral("SELECT v FROM ta")).toString(), QStringLiteral("antes"));
        QCOMPARE(cb.value(QStringLiteral("SELECT count(*) FROM tb")).toInt(), 0);

        // And a successful one reaches both.
        {
            db::Connection c(a);
            c.attach(b, QStringLiteral("otro"));
            db::Transaction tx(c);
            c.write(QStringLiteral("UPDATE ta SET v = 'despues'"));
            c.write(QStringLiteral("INSERT INTO otro.tb VALUES ('nuevo')"));
            tx.commit();
        }
        QCOMPARE(ca.value(QStringLiteral("SELECT v FROM ta")).toString(), QStringLiteral("despues"));
        QCOMPARE(cb.value(QStringLiteral("SELECT count(*) FROM tb")).toInt(), 1);
    }

    void heldFilesAreNotTouched()
    {
        const QString p = file(QStringLiteral("Tenido.mdb"));
        const QString copy = file(QStringLiteral("copia.mdb"));
        {
            db::Connection c(p, db::Open::Create);
            c.exec(QStringLiteral("CREATE TABLE t (v)"));
            QVERIFY(db::isHeld(p));
            QVERIFY(db::isHeld(file(QStringLiteral("tenido.MDB"))));
            QVERIFY_THROWS_EXCEPTION(Failure, files::remove(p));
            QVERIFY_THROWS_EXCEPTION(Failure, files::copy(p, copy));
            QVERIFY_THROWS_EXCEPTION(Failure, files::move(p, copy));
        }
        QVERIFY(!db::isHeld(p));
        files::copy(p, copy);
        QVERIFY(QFile::exists(copy));
        // A copy never overwrites.
        QVERIFY_THROWS_EXCEPTION(Failure, files::copy(p, copy));
        {
            db::Connection other(file(QStringLiteral("otro.mdb")), db::Open::Create);
            other.attach(copy, QStringLiteral("c"));
            QVERIFY_THROWS_EXCEPTION(Failure, files::remove(copy));
            other.detach(QStringLiteral("c"));
            QVERIFY(!db::isHeld(copy));
        }
        files::remove(copy);
        QVERIFY(!QFile::exists(copy));
        QVERIFY_THROWS_EXCEPTION(Failure, files::remove(copy));
    }
};

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
