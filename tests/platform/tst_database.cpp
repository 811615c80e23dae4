// The database layer: bound values, first trimmed match, transactions over
// attached files, files held open, writes and their kept statements, the file
// a refusal names, and how long a connection waits for a lock.
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "database.h"
#include "testvfs.h"
#include "valuekey.h"

// Runs a database layer against real SQLite files and checks both what it returns and the wording
// of what it refuses. A slot makes its files in the shared folder or in a temporary folder of its
// own, works on them through db::Connection, then looks at the results, at the Failure thrown, or
// at the file through a new connection. Inner blocks matter throughout: the end of one closes its
// connections, which frees the files for the next step. Slots share the folder but use different
// file names, so they need no order among themselves. Settings of testvfs and the busy timeout
// outlive a connection, so they are put back before a slot ends.
class TstDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The folder lives as long as the test object, so a file made in one slot or data row is still
    // there in the next. Open::Create opens a file that already exists, so a reused name brings
    // its old tables with it; a new slot needs a name of its own.
    QString file(const QString& n) const { return dir_.path() + u'/' + n; }

private slots:
    void refusesMissingOrForeignFiles()
    {
        // With no mode given, a connection expects the file to be there and throws when it is not.
        QVERIFY_THROWS_EXCEPTION(Failure, db::Connection(file(QStringLiteral("nada.mdb"))));
        QFile f(file(QStringLiteral("texto.mdb")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos, solo texto suelto para la prueba\n");
        f.close();
        // A plain try is used where the wording matters, since QVERIFY_THROWS_EXCEPTION checks the
        // type alone. QFAIL stands right after the call that has to throw, so reaching it means
        // the refusal did not come.
        try {
            db::Connection c(f.fileName());
            QFAIL("a text file opened as a database");
        } catch (const Failure& e) {
            QVERIFY(e.text().contains(QStringLiteral("no es una base de datos")));
        }
        // A failed open has to give back its claim on the file. If the claim stayed,
        // files::remove, copy and move would go on refusing a file that nobody has open.
        QVERIFY(!db::isHeld(f.fileName()));
    }

    // A file missing because its folder is away is refused naming the
    // folder: where its link leads and what to do, opened or attached.
    void aFileWhoseFolderIsAwayNamesTheFolder()
    {
        QTemporaryDir d;
        const QString folder = d.path() + QStringLiteral("/Lotes");
        const QString disk = d.path() + QStringLiteral("/usb/Lotes");
        // QFile::link takes the target first and the link's name second. The target folder is
        // never made, so the link exists but leads nowhere, as when a disk is unplugged.
        QVERIFY(QFile::link(disk, folder));
        // The two-argument arg() fills both places in one pass, so a percent sign inside a path is
        // not taken for another place. It puts the folder in both spots marked %1.
        const QString want = QStringLiteral("No se encuentra el archivo %1/1.mdb. No está la carpeta %1 (un enlace a %2): "
                                            "la carpeta a la que lleva el enlace no se encuentra (¿no está conectado el "
                                            "disco que la guarda?). Conecte el disco que guarda esa carpeta, o vuelva a "
                                            "ponerla en su lugar, y abra la ventana de nuevo.")
                                 .arg(folder, disk);
        try {
            db::Connection c(folder + QStringLiteral("/1.mdb"));
            QFAIL("a file opened behind a link that leads nowhere");
        } catch (const Failure& e) {
            QCOMPARE(e.text(), want);
        }
        // This connection's own file is in order, so the failure below can come from the attached
        // one alone. The same text is expected as for opening, which keeps the two ways in from
        // drifting apart.
        db::Connection c(file(QStringLiteral("base.mdb")), db::Open::Create);
        try {
            c.attach(folder + QStringLiteral("/1.mdb"), QStringLiteral("lote"));
            QFAIL("a file attached behind a link that leads nowhere");
        } catch (const Failure& e) {
            QCOMPARE(e.text(), want);
        }
        // A plain folder gone is named too; a file alone gone is said as before.
        try {
            db::Connection gone(d.path() + QStringLiteral("/cerdas/1.mdb"));
            QFAIL("a file opened in a folder that is not there");
        } catch (const Failure& e) {
            QCOMPARE(e.text(), QStringLiteral("No se encuentra el archivo %1/cerdas/1.mdb. No está la carpeta %1/cerdas. "
                                              "Conecte el disco que guarda esa carpeta, o vuelva a ponerla en su lugar, "
                                              "y abra la ventana de nuevo.")
                                   .arg(d.path()));
        }
        // Here the folder exists, so the message stops after the path: no advice about disks, and
        // no closing full stop.
        try {
            db::Connection gone(d.path() + QStringLiteral("/1.mdb"));
            QFAIL("a file opened that is not there");
        } catch (const Failure& e) {
            QCOMPARE(e.text(), QStringLiteral("No se encuentra el archivo %1/1.mdb").arg(d.path()));
        }
    }

    // A data file is never read or written through a link under its name:
    // opened, made, or attached, the link is refused, naming it, and what it
    // points to stays as it was (or is not made).
    void aLinkUnderADataFileNameIsRefused_data()
    {
        // The value picks the way in and is also built into the file names, so the rows do not
        // meet each other's files in the shared folder.
        QTest::addColumn<QString>("how");
        QTest::newRow("opened") << QStringLiteral("open");
        QTest::newRow("made, the link pointing nowhere") << QStringLiteral("create");
        QTest::newRow("attached") << QStringLiteral("attach");
        QTest::newRow("its journal's name a link") << QStringLiteral("journal");
    }
    void aLinkUnderADataFileNameIsRefused()
    {
        QFETCH(QString, how);
        const QString target = file(QStringLiteral("destino-%1.mdb").arg(how));
        // The connection is a temporary that closes at the end of the statement, so the test
        // itself does not hold the target. In the "create" row the target is left unmade, because
        // a database created through the link would make it appear.
        if (how != QStringLiteral("create"))
            db::Connection(target, db::Open::Create).exec(QStringLiteral("CREATE TABLE t (a)"));
        // The name the program opens, and the link: that name itself, or
        // its journal's name beside a file that is there.
        QString opened = file(QStringLiteral("enlace-%1.mdb").arg(how));
        QString link = opened;
        // In this row the data file is a real one and just its journal's name is a link. SQLite
        // writes old pages to that name during a change, so following the link would overwrite the
        // target.
        if (how == QStringLiteral("journal")) {
            db::Connection(opened, db::Open::Create).exec(QStringLiteral("CREATE TABLE t (a)"));
            link = opened + QStringLiteral("-journal");
        }
        QVERIFY(QFile::link(target, link));
        const auto bytes = [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        const QByteArray before = bytes();
        try {
            if (how == QStringLiteral("attach")) {
                db::Connection c(file(QStringLiteral("principal-%1.mdb").arg(how)), db::Open::Create);
                c.attach(opened, QStringLiteral("otro"));
                c.write(QStringLiteral("INSERT INTO otro.t VALUES (1)"));
            } else {
                // Opening and the first change sit in the same try, so the refusal may come at
                // either step. What counts is that the text names the link and the target keeps
                // its bytes.
                db::Connection c(opened, how == QStringLiteral("create") ? db::Open::Create : db::Open::Existing);
                c.exec(QStringLiteral("CREATE TABLE nueva (x)"));
            }
            QFAIL("a data file was reached through a link");
        } catch (const Failure& e) {
            // The name expected is that of the link: in the journal row, the path ending in
            // "-journal" and not the data file that was opened.
            QVERIFY2(e.text().startsWith(QStringLiteral("El archivo %1 es un enlace").arg(link)), qPrintable(e.text()));
        }
        QCOMPARE(bytes(), before);
        // A refusal must not leave the target marked as held through the link either.
        QVERIFY(!db::isHeld(target));
    }

    void firstTrimmedMatchInRowOrder()
    {
        db::Connection c(file(QStringLiteral("orden.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (Codigo TEXT, n INTEGER)"));
        for (const auto& [code, n] : {std::pair{" 7", 1}, {"7 ", 2}, {"8", 3}, {"7", 4}})
            c.write(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QString::fromLatin1(code), n});
        // The first row goes and a new one comes in, to tell row order from other orders. SQLite
        // gives the new row the largest rowid plus one, so ' 7 ' gets 5 and comes last. The rows
        // left are 2:'7 ', 3:'8', 4:'7' and 5:' 7 '.
        c.write(QStringLiteral("DELETE FROM t WHERE n = 1"));
        c.write(QStringLiteral("INSERT INTO t VALUES (' 7 ', 5)"));

        auto r = db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("Codigo"), QStringLiteral("7"));
        QVERIFY(r);
        // Row 2, stored as '7 ', wins over row 4, which equals the code exactly: the lowest rowid
        // decides, not the closest spelling.
        QCOMPARE(r->value(QStringLiteral("n")).toInt(), 2);
        // The code looked for is trimmed as well as the stored one, and the column's name is
        // matched without regard to case. The row found also carries its rowid, under the name
        // "rid".
        r = db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("codigo"), QStringLiteral("  8 "));
        QVERIFY(r);
        QCOMPARE(r->value(QStringLiteral("n")).toInt(), 3);
        QCOMPARE(r->value(QStringLiteral("rid")).toInt(), 3);
        // A numeric code has to find its text form: the double 8.0 matches the stored '8', so it
        // must not be compared as "8.0".
        r = db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("Codigo"), 8.0);
        QVERIFY(r);
        QVERIFY(!db::firstTrimmedMatch(c, QStringLiteral("t"), QStringLiteral("Codigo"), QStringLiteral("9")));
    }

    void valuesGoInAsParameters()
    {
        db::Connection c(file(QStringLiteral("comillas.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE clientes (Nombre TEXT)"));
        // Pasted into the SQL, this text would close the string and the statement and then drop
        // the table. Bound as a parameter it is plain data, so it comes back unchanged and the
        // table is still there afterwards.
        const QString nasty = QStringLiteral("O'Hara \"El Tío\"'); DROP TABLE clientes; --");
        c.write(QStringLiteral("INSERT INTO clientes (Nombre) VALUES (?)"), {nasty});
        QCOMPARE(c.value(QStringLiteral("SELECT Nombre FROM clientes WHERE Nombre = ?"), {nasty}).toString(), nasty);
        // Table names are looked up without regard to case, while columns() gives the names back
        // as they were declared.
        QVERIFY(c.hasTable(QStringLiteral("CLIENTES")));
        QCOMPARE(c.columns(QStringLiteral("clientes")), QStringList{QStringLiteral("Nombre")});
    }

    // A file attached under a name that quotes and ends statements is
    // probed and its tables looked up in it alone, the name read as a name.
    void anAttachedFileIsLookedUpByItsName()
    {
        const QString other = file(QStringLiteral("adjunto.mdb"));
        {
            db::Connection o(other, db::Open::Create);
            o.exec(QStringLiteral("CREATE TABLE propia (v)"));
        }
        db::Connection c(file(QStringLiteral("principal.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE clientes (Nombre TEXT)"));
        // The double quote would end a quoted name early if it were not doubled, and the rest
        // would then run as a statement. The lookups below need an alias like this to reach them
        // whole.
        const QString alias = QStringLiteral("o\"; DROP TABLE clientes; --");
        c.attach(other, alias);
        QVERIFY(c.hasTable(QStringLiteral("PROPIA"), alias));
        QVERIFY(!c.hasTable(QStringLiteral("clientes"), alias));
        // With no alias given, the lookup stays in the connection's main file and does not wander
        // into attached ones.
        QVERIFY(!c.hasTable(QStringLiteral("propia")));
        QVERIFY(c.hasTable(QStringLiteral("clientes")));
        // As a statement names it: quoted, and only the connection's own.
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM %1.propia").arg(c.schema(alias))).toInt(), 0);
        QCOMPARE(c.schema(QStringLiteral("main")), QStringLiteral("\"main\""));
        // "o" is what the alias would be if it were cut at its quote, and "temp" is a schema that
        // SQLite knows by itself. Both are refused along with a plain unknown name, because
        // schema() accepts "main" and the aliases attached here.
        for (const QString& stranger : {QStringLiteral("f1"), QStringLiteral("o"), QStringLiteral("temp")})
            QVERIFY_THROWS_EXCEPTION(Failure, c.schema(stranger));
        c.detach(alias);
        QVERIFY_THROWS_EXCEPTION(Failure, c.schema(alias));
        QVERIFY(c.hasTable(QStringLiteral("clientes")));
    }

    void numFunctionReadsLikeTheProgram()
    {
        db::Connection c(file(QStringLiteral("num.mdb")), db::Open::Create);
        // The column has no type, so SQLite stores each value as it was bound instead of
        // converting it, and num() meets text and numbers alike.
        c.exec(QStringLiteral("CREATE TABLE t (x)"));
        for (const QVariant& v : {QVariant(QStringLiteral("12.5kg")), QVariant(QString()), QVariant(), QVariant(3),
                                  QVariant(QStringLiteral("abc")), QVariant(0.25)})
            c.write(QStringLiteral("INSERT INTO t VALUES (?)"), {v});
        // '12.5kg' counts by its leading number and 'abc', the empty text and NULL add nothing:
        // 12.5 + 3 + 0.25 = 15.75.
        QCOMPARE(c.value(QStringLiteral("SELECT sum(num(x)) FROM t")).toDouble(), 15.75);
    }

    // valuekey() keys a stored value as num::valueKey() keys it in the
    // program: a number by its exact figure, every digit kept, whatever its
    // zeros, blanks and storage type; any other text by itself, trimmed;
    // NULL as an empty text. Both sides give one key for each value.
    void valueKeyFunctionKeysLikeTheProgram_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("key");
        QTest::newRow("'7'") << QVariant("7") << "7";
        QTest::newRow("'07'") << QVariant("07") << "7";
        QTest::newRow("' 7 '") << QVariant(" 7 ") << "7";
        QTest::newRow("'\\t7'") << QVariant("\t7") << "7";
        QTest::newRow("'0'") << QVariant("0") << "0";
        QTest::newRow("'000'") << QVariant("000") << "0";
        QTest::newRow("'0070'") << QVariant("0070") << "70";
        QTest::newRow("'7.0'") << QVariant("7.0") << "7";
        QTest::newRow("'3.00'") << QVariant("3.00") << "3";
        QTest::newRow("'3.5'") << QVariant("3.5") << "3.5";
        QTest::newRow("'7e0'") << QVariant("7e0") << "7";
        QTest::newRow("the integer 7") << QVariant(7) << "7";
        QTest::newRow("the real 7.0") << QVariant(7.0) << "7";
        QTest::newRow("the real 0.1") << QVariant(0.1) << "0.1";
        QTest::newRow("'2.50'") << QVariant("2.50") << "2.5";
        // This value and the next differ in their sixteenth digit. Rounded to fifteen digits both
        // would become 1234567890123460 and share a key, so two different codes would be taken for
        // one.
        QTest::newRow("'1234567890123456'") << QVariant("1234567890123456") << "1234567890123456";
        QTest::newRow("'1234567890123457'") << QVariant("1234567890123457") << "1234567890123457";
        QTest::newRow("'01234567890123457.0'") << QVariant("01234567890123457.0") << "1234567890123457";
        QTest::newRow("the integer 1234567890123457") << QVariant(qlonglong(1234567890123457)) << "1234567890123457";
        QTest::newRow("the real 1234567890123457.0") << QVariant(1234567890123457.0) << "1234567890123457";
        // As a double this integer would become 9223372036854775808, so the key has to be made
        // without passing through one. The twenty-five digits in the next row fit neither a double
        // nor a 64-bit integer, and are kept from the text itself.
        QTest::newRow("the largest integer") << QVariant(qlonglong(9223372036854775807)) << "9223372036854775807";
        QTest::newRow("twenty-five digits") << QVariant("1234567890123456789012345") << "1234567890123456789012345";
        QTest::newRow("'1e309', past a double") << QVariant("1e309") << "1e309";
        // The "T:" in front keeps keys of text apart from keys of numbers. Blanks and NULL both
        // end up as "T:" with nothing after it, so they match each other.
        QTest::newRow("'7a'") << QVariant("7a") << "T:7a";
        QTest::newRow("' A7 '") << QVariant(" A7 ") << "T:A7";
        QTest::newRow("blanks only") << QVariant("  ") << "T:";
        QTest::newRow("NULL") << QVariant() << "T:";
    }
    void valueKeyFunctionKeysLikeTheProgram()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, key);
        db::Connection c(file(QStringLiteral("valuekey.mdb")), db::Open::Create);
        // The data rows reuse one file, so the table of the row before is dropped first. The new
        // column has no type; a numeric one would turn '07' into 7 on the way in and leave nothing
        // to test.
        c.exec(QStringLiteral("DROP TABLE IF EXISTS t"));
        c.exec(QStringLiteral("CREATE TABLE t (x)"));
        c.write(QStringLiteral("INSERT INTO t VALUES (?)"), {stored});
        // The value read back may have another variant type than the one bound, so the program's
        // function is tried on both.
        const QVariant read = c.value(QStringLiteral("SELECT x FROM t"));
        QCOMPARE(c.value(QStringLiteral("SELECT valuekey(x) FROM t")).toString(), key);
        QCOMPARE(num::valueKey(read), key);
        QCOMPARE(num::valueKey(stored), key);
        // The code typed as the key's own text names the stored value.
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM t WHERE valuekey(x) = valuekey(?)"),
                         {key.mid(key.startsWith(u"T:") ? 2 : 0)})
                     .toInt(),
                 1);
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
        // The seed is fixed, so the 3000 rows are the same on each run and a mismatch can be
        // reproduced.
        QRandomGenerator rng(7);
        // One transaction around the inserts spares a separate commit, with its wait for the disk,
        // for each of the 3000 rows.
        db::Transaction tx(c);
        for (int row = 0; row < 3000; ++row) {
            QVariantList v;
            for (int col = 0; col < 7; ++col)
                v << pool[rng.bounded(int(pool.size()))];
            c.write(QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?)"), v);
        }
        tx.commit();

        // A pair counts when both its values are present: a number, or something that is not blank
        // once trimmed. SQLite's trim() takes off spaces and not tabs, so the pool's "\t" counts
        // as present while "   " does not.
        const auto present = [](const QString& x) {
            return QStringLiteral("(%1 IS NOT NULL AND (typeof(%1) IN ('integer', 'real') OR trim(%1) <> ''))").arg(x);
        };
        QStringList terms;
        for (int k = 1; k <= 3; ++k) {
            const QString q = QStringLiteral("q%1").arg(k);
            const QString v = QStringLiteral("v%1").arg(k);
            // The ELSE gives an integer 0, so a row where no pair counts adds up to an integer and
            // not to 0.0. Dividing by zero gives NULL in SQLite, and one NULL term makes the whole
            // sum NULL.
            terms << QStringLiteral("CASE WHEN %1 AND %2 THEN num(%3) * num(%4) / num(n) ELSE 0 END")
                         .arg(present(q), present(v), q, v);
        }
        // Counts the rows where the two results differ. IS is used because it holds two NULLs
        // equal, where = would give NULL and hide the comparison; the types are compared too,
        // since 0 and 0.0 are equal as values.
        const QString sql = QStringLiteral("SELECT count(*), total(a IS NULL), total(typeof(a) = 'integer') FROM "
                                           "(SELECT shares(n, q1, v1, q2, v2, q3, v3) AS a, %1 AS b FROM t) "
                                           "WHERE NOT (a IS b AND typeof(a) = typeof(b))")
                                .arg(terms.join(QStringLiteral(" + ")));
        QCOMPARE(c.value(sql).toInt(), 0);
        // The pool reaches each kind of result.
        const QString kinds = QStringLiteral("SELECT count(*) FROM t WHERE typeof(shares(n, q1, v1, q2, v2, q3, v3)) = ?");
        // Without this the comparison could pass on rows that give one kind of result, and prove
        // little.
        for (const char* kind : {"null", "integer", "real"})
            QVERIFY2(c.value(kinds, {QString::fromLatin1(kind)}).toInt() > 0, kind);

        // Worked by hand: 40 * 2 / 4 + 8 * 5 / 4 = 20 + 10 = 30, with ' 5 ' read as 5. With no
        // pairs at all the answer is the integer 0, and a first half without its second is
        // refused.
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
                // The transaction is declared inside the try, so the failing write leaves its
                // scope before commit() is reached. The two writes that went through, one in each
                // file, then have to be undone together.
                db::Transaction tx(c);
                c.write(QStringLiteral("UPDATE ta SET v = 'despues'"));
                c.write(QStringLiteral("INSERT INTO otro.tb VALUES ('nuevo')"));
                c.write(QStringLiteral("INSERT INTO otro.no_existe VALUES (1)"));
                tx.commit();
                QFAIL("the failing statement did not throw");
            } catch (const Failure&) {
            }
        }
        // New connections are opened so that the check reads what the files hold and not the state
        // of the connection that failed.
        db::Connection ca(a);
        db::Connection cb(b);
        QCOMPARE(ca.value(QStringLiteral("SELECT v FROM ta")).toString(), QStringLiteral("antes"));
        QCOMPARE(cb.value(QStringLiteral("SELECT count(*) FROM tb")).toInt(), 0);

        // And a successful one reaches both.
        {
            // The two checking connections stay open during this write and must still see the new
            // rows, so a finished value() may not leave them on an old view of the file.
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
            // Held names are compared without regard to case, so another spelling of the same name
            // does not get round the check.
            QVERIFY(db::isHeld(file(QStringLiteral("tenido.MDB"))));
            QVERIFY_THROWS_EXCEPTION(Failure, files::remove(p));
            QVERIFY_THROWS_EXCEPTION(Failure, files::copy(p, copy));
            QVERIFY_THROWS_EXCEPTION(Failure, files::move(p, copy));
        }
        QVERIFY(!db::isHeld(p));
        // A copy over an existing file is refused, so this one succeeding also shows that the copy
        // and the move refused above left nothing under the target name.
        files::copy(p, copy);
        QVERIFY(QFile::exists(copy));
        // A copy never overwrites.
        QVERIFY_THROWS_EXCEPTION(Failure, files::copy(p, copy));
        {
            db::Connection other(file(QStringLiteral("otro.mdb")), db::Open::Create);
            // An attached file counts as held just like an opened one, and detaching frees it
            // while the connection itself stays open.
            other.attach(copy, QStringLiteral("c"));
            QVERIFY_THROWS_EXCEPTION(Failure, files::remove(copy));
            other.detach(QStringLiteral("c"));
            QVERIFY(!db::isHeld(copy));
        }
        files::remove(copy);
        QVERIFY(!QFile::exists(copy));
        QVERIFY_THROWS_EXCEPTION(Failure, files::remove(copy));
    }

    // A write answers the rows it changed; a write through exec() and a
    // read through write() are refused.
    void aWriteAnswersTheRowsItChanged()
    {
        db::Connection c(file(QStringLiteral("filas.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (n INTEGER, v TEXT)"));
        QCOMPARE(c.write(QStringLiteral("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')")), 3);
        // The cases run in order on one table, each starting from what the one before left.
        // 1a,2b,3c becomes 1a,2x,3x, then 1z,2x after the delete; REPLACE finds no unique key to
        // clash with and simply adds 4d; the last case copies those three rows as 11z, 12x and
        // 14d.
        const struct {
            const char* sql;
            QVariantList params;
            int changed;
        } cases[] = {
            {"UPDATE t SET v = ? WHERE n > ?", {"x", 1}, 2},
            {"UPDATE t SET v = ? WHERE n > ?", {"y", 5}, 0},  // the kept statement, another count
            {"  update t SET v = 'z' WHERE n = 1", {}, 1},
            {"DELETE FROM t WHERE n = ?", {3}, 1},
            {"DELETE FROM t WHERE n = ?", {3}, 0},
            {"REPLACE INTO t (n, v) VALUES (?, ?)", {4, "d"}, 1},
            {"INSERT INTO t SELECT n + 10, v FROM t", {}, 3},
        };
        for (const auto& k : cases)
            QCOMPARE(c.write(QString::fromLatin1(k.sql), k.params), k.changed);
        QCOMPARE(c.value(QStringLiteral("SELECT group_concat(n || v) FROM t")).toString(),
                 QStringLiteral("1z,2x,4d,11z,12x,14d"));
        QVERIFY_THROWS_EXCEPTION(Failure, c.exec(QStringLiteral("DELETE FROM t")));
        QVERIFY_THROWS_EXCEPTION(Failure, c.write(QStringLiteral("SELECT * FROM t")));
        // Still six rows, so the DELETE handed to exec() was refused before it ran and not after.
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 6);
    }

    // What a statement does is told by SQLite as it compiles it, whatever
    // its text begins with: a write behind a comment, a WITH or a view goes
    // through write() and is refused by exec(); a read or a schema change
    // behind the same goes through exec() and is refused by write(). A
    // refused statement changes nothing.
    void aStatementGoesByWhatItDoes()
    {
        db::Connection c(file(QStringLiteral("ruta.mdb")), db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        c.exec(QStringLiteral("CREATE VIEW v AS SELECT n FROM t"));
        // SQLite does not let a view be inserted into without an INSTEAD OF trigger. With this
        // one, the case that writes to the view lands as a row of the table.
        c.exec(QStringLiteral("CREATE TRIGGER vi INSTEAD OF INSERT ON v BEGIN INSERT INTO t VALUES (NEW.n); END"));
        // Order matters here too: DROP TABLE needs the table made two cases earlier. The rows go
        // 1, none, 2, 5, then 3 and 4 are added, which gives the 3,4,5 checked at the end.
        const struct {
            const char* sql;
            bool writes;
        } cases[] = {
            {"-- nota\nINSERT INTO t VALUES (1)", true},
            {"/* borrar */ DELETE FROM t WHERE n = 1", true},
            {"WITH k(x) AS (SELECT 2) INSERT INTO t SELECT x FROM k", true},
            {"WITH k(x) AS (SELECT 2) UPDATE t SET n = 5 WHERE n IN (SELECT x FROM k)", true},
            {"INSERT INTO v VALUES (3)", true},
            {"\n  replace INTO t VALUES (4)", true},
            {"-- INSERT INTO t VALUES (9)\nSELECT count(*) FROM t", false},
            {"/* DELETE */ SELECT n FROM t", false},
            {"WITH k(x) AS (SELECT 1) SELECT x FROM k", false},
            {"CREATE TABLE u (x)", false},
            {"PRAGMA user_version = 5", false},
            {"DROP TABLE u", false},
        };
        // Sums up rows and schema in one text: "0/0.0/3" at the start, for no rows and for the
        // table, the view and the trigger. total() gives 0.0 on an empty table, where sum() would
        // give NULL and turn the whole text into NULL.
        const auto state = [&c] {
            return c.value(QStringLiteral("SELECT count(*) || '/' || total(n) || '/' || "
                                          "(SELECT count(*) FROM sqlite_master) FROM t"))
                .toString();
        };
        for (const auto& k : cases) {
            const QString sql = QString::fromLatin1(k.sql);
            QVERIFY2(c.writesRows(sql) == k.writes, k.sql);
            const QString before = state();
            // The wrong way is tried first, while the statement could still take effect. After the
            // right way, a second CREATE TABLE would fail for a reason of its own and prove
            // nothing about the route.
            if (k.writes) {
                QVERIFY_THROWS_EXCEPTION(Failure, c.exec(sql));
                QCOMPARE(state(), before);
                c.write(sql);
            } else {
                QVERIFY_THROWS_EXCEPTION(Failure, c.write(sql));
                QCOMPARE(state(), before);
                c.exec(sql);
            }
        }
        QCOMPARE(c.value(QStringLiteral("SELECT group_concat(n) FROM (SELECT n FROM t ORDER BY n)")).toString(),
                 QStringLiteral("3,4,5"));
        QCOMPARE(c.value(QStringLiteral("PRAGMA user_version")).toInt(), 5);
    }

    // A write run again with other values reuses its compiled statement;
    // at most kKeptWrites are kept; attaching or detaching a file drops them,
    // so a text compiled over other files is never run again. The counts
    // only check that the store stays small and is emptied; what a user
    // would see is the write after the detach, which never reaches the file.
    void writesKeepTheirStatements()
    {
        const QString main = file(QStringLiteral("guardadas.mdb"));
        const QString other = file(QStringLiteral("adjunta.mdb"));
        {
            db::Connection o(other, db::Open::Create);
            o.exec(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        }
        db::Connection c(main, db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        // The text is the same five times and just the bound value changes, so one statement is
        // kept.
        for (int i = 0; i < 5; ++i)
            c.write(QStringLiteral("INSERT INTO t VALUES (?)"), {i});
        QCOMPARE(c.keptWrites(), 1);
        // Here the values are written into the text, so each one is a statement of its own.
        // Together with the one kept above that makes one more than the limit, which forces the
        // store to let some go.
        for (int i = 0; i < db::Connection::kKeptWrites; ++i)
            c.write(QStringLiteral("INSERT INTO t VALUES (%1)").arg(i));
        // How many remain is left open, so the way old statements are dropped can change without
        // touching this test.
        QVERIFY(c.keptWrites() <= db::Connection::kKeptWrites);
        QVERIFY(c.keptWrites() > 0);

        c.attach(other, QStringLiteral("o"));
        QCOMPARE(c.keptWrites(), 0);
        // The unqualified name now still means main's table; the attached
        // one is written under its alias.
        QCOMPARE(c.write(QStringLiteral("INSERT INTO o.t VALUES (?)"), {7}), 1);
        QCOMPARE(c.keptWrites(), 1);
        c.detach(QStringLiteral("o"));
        QCOMPARE(c.keptWrites(), 0);
        try {
            c.write(QStringLiteral("INSERT INTO o.t VALUES (?)"), {8});
            QFAIL("a write to a detached file went through");
        } catch (const Failure& f) {
            // The failure has to name o.t, which shows that the text was compiled anew and its
            // table not found, and that the statement kept before the detach was not run.
            QVERIFY2(f.text().contains(QStringLiteral("o.t")), qPrintable(f.text()));
        }
        db::Connection o(other);
        // The 7 was written while the file was attached; the 8, sent after the detach, must not
        // have arrived.
        QCOMPARE(o.value(QStringLiteral("SELECT group_concat(n) FROM t")).toString(), QStringLiteral("7"));
    }

    // A connection waits the program's own time for another program's lock;
    // a shorter wait holds only for the connections opened while it is set.
    void aConnectionWaitsTheBusyTimeoutSet()
    {
        const QString path = file(QStringLiteral("espera.mdb"));
        // A new connection is opened for each reading, because the wait is fixed when a connection
        // opens; one kept open would go on showing its first value.
        const auto waitOf = [&path] {
            db::Connection c(path, db::Open::Create);
            return c.value(QStringLiteral("PRAGMA busy_timeout")).toInt();
        };
        QCOMPARE(db::busyTimeout(), db::kBusyTimeout);
        // The figure is written out on purpose: compared with the constant alone, a change to the
        // constant would pass unseen.
        QCOMPARE(waitOf(), 5000);
        {
            // The object needs a name. A nameless temporary would end with its own statement and
            // put the old wait back before the next line.
            const db::BusyTimeout shortWait(120);
            QCOMPARE(waitOf(), 120);
            {
                const db::BusyTimeout none(0);
                QCOMPARE(waitOf(), 0);
            }
            // The inner object puts back the wait it found, 120, and not the program's default, so
            // these can be nested.
            QCOMPARE(waitOf(), 120);
        }
        QCOMPARE(waitOf(), 5000);
    }

    // A write with bound values that fails in an attached file names that
    // file: a UNIQUE index, a trigger that refuses, and a read-only file while
    // the main file is read-only too.
    void aFailedWriteNamesItsFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("unique index") << "unique";
        QTest::newRow("refusing trigger") << "trigger";
        QTest::newRow("two read-only files") << "read-only";
        QTest::newRow("one read-only file of two written") << "one-read-only";
    }
    void aFailedWriteNamesItsFile()
    {
        QFETCH(QString, fault);
        // SQLite ties a connection to its file layer when it opens, so this comes before the
        // connections it has to affect.
        testvfs::install();
        QTemporaryDir d;
        const QString main = d.filePath(QStringLiteral("actual.mdb"));
        const QString lot = d.filePath(QStringLiteral("102.mdb"));
        {
            db::Connection m(main, db::Open::Create);
            m.exec(QStringLiteral("CREATE TABLE Lotesb (Codigo INTEGER)"));
            db::Connection l(lot, db::Open::Create);
            l.exec(QStringLiteral("CREATE TABLE Animales (Numero TEXT)"));
            l.exec(QStringLiteral("CREATE UNIQUE INDEX AnimalesNumero ON Animales (Numero)"));
            l.write(QStringLiteral("INSERT INTO Animales VALUES ('1')"));
            // A BEFORE trigger runs ahead of the unique check, so in this row it is the trigger
            // that stops the insert, although the value is a duplicate here as well.
            if (fault == QLatin1String("trigger"))
                l.exec(QStringLiteral("CREATE TRIGGER no BEFORE INSERT ON Animales BEGIN "
                                      "SELECT RAISE(ABORT, 'no se puede'); END"));
        }
        // Read-only is set once the files are filled and closed, since the setup has to write to
        // them.
        if (fault == QLatin1String("read-only"))
            testvfs::setReadOnly({main, lot});
        if (fault == QLatin1String("one-read-only"))
            testvfs::setReadOnly({lot});
        {
            db::Connection c(main);
            c.attach(lot, QStringLiteral("f1"));
            try {
                c.write(QStringLiteral("INSERT INTO f1.Animales (Numero) VALUES (?)"), {QStringLiteral("1")});
                QFAIL("the write went through");
            } catch (const Failure& f) {
                // The file is named by its own name: neither the alias f1 nor the connection's
                // main file, actual.mdb, may stand in its place.
                QVERIFY2(f.text().startsWith(QStringLiteral("Error en la base de datos 102.mdb: ")), qPrintable(f.text()));
            }
            // One statement that writes both files (a temporary trigger
            // carries it to the attached one): the read-only one is named.
            if (fault == QLatin1String("one-read-only")) {
                // A temporary trigger can act on another attached file, which one stored in a file
                // cannot. Animales is unqualified and is found in the attached file, as main has
                // no table of that name.
                c.exec(QStringLiteral("CREATE TEMP TRIGGER alsoTheLot AFTER INSERT ON main.Lotesb BEGIN "
                                      "INSERT INTO Animales (Numero) VALUES (NEW.Codigo); END"));
                try {
                    c.write(QStringLiteral("INSERT INTO Lotesb VALUES (?)"), {7});
                    QFAIL("the write went through");
                } catch (const Failure& f) {
                    QVERIFY2(f.text().startsWith(QStringLiteral("Error en la base de datos 102.mdb: ")), qPrintable(f.text()));
                }
                // The row for the writable main file must go too: a statement that fails halfway
                // leaves neither of its writes.
                QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM Lotesb")).toInt(), 0);
            }
            // A write to the main file alone is named after it.
            if (fault == QLatin1String("read-only")) {
                try {
                    c.write(QStringLiteral("INSERT INTO Lotesb VALUES (?)"), {1});
                    QFAIL("the write went through");
                } catch (const Failure& f) {
                    QVERIFY2(f.text().startsWith(QStringLiteral("Error en la base de datos actual.mdb: ")),
                             qPrintable(f.text()));
                }
            }
        }
        // The list belongs to the file layer and not to a connection, so it is emptied before the
        // files are opened again and before the next row runs.
        testvfs::setReadOnly({});
        db::Connection l(lot);
        // The one row left is the one from the setup; none of the refused inserts got in.
        QCOMPARE(l.value(QStringLiteral("SELECT count(*) FROM Animales")).toInt(), 1);
    }

    // A statement that reads two files, one of them damaged (a page of its
    // table overwritten, its header whole), names the damaged file, as the
    // start does, whichever file the statement reads first and whichever is
    // the connection's own.
    void aReadOverTwoFilesNamesTheDamagedOne_data()
    {
        QTest::addColumn<bool>("mainDamaged");
        QTest::addColumn<bool>("mainReadFirst");
        QTest::newRow("attached damaged, main read first") << false << true;
        QTest::newRow("attached damaged, read first") << false << false;
        QTest::newRow("main damaged, read first") << true << true;
        QTest::newRow("main damaged, attached read first") << true << false;
    }
    void aReadOverTwoFilesNamesTheDamagedOne()
    {
        QFETCH(bool, mainDamaged);
        QFETCH(bool, mainReadFirst);
        QTemporaryDir d;
        const QString main = d.filePath(QStringLiteral("actual.mdb"));
        const QString lot = d.filePath(QStringLiteral("102.mdb"));
        for (const auto& [path, table] : {std::pair{main, QStringLiteral("Lotesb")}, std::pair{lot, QStringLiteral("Pesos")}}) {
            db::Connection c(path, db::Open::Create);
            c.exec(QStringLiteral("CREATE TABLE %1 (v TEXT)").arg(table));
            for (int i = 0; i < 20; ++i)
                c.write(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table), {QString(100, QChar(u'a' + i))});
        }
        const QString damaged = mainDamaged ? main : lot;
        {
            qint64 page = 0;
            qint64 root = 0;
            {
                // The block closes this connection before the file is overwritten by hand. Each
                // file has a single table, so the query gives its root page without naming it.
                db::Connection c(damaged);
                page = c.value(QStringLiteral("PRAGMA page_size")).toLongLong();
                root = c.value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table'")).toLongLong();
            }
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so page 2 of 4096 bytes starts at offset 4096. The
            // first page, with the header and the schema, stays whole, so opening and attaching
            // still work and the damage shows when the table is read.
            QVERIFY(f.seek((root - 1) * page));
            f.write(QByteArray(int(page), '\xA5'));
        }
        db::Connection c(main);
        c.attach(lot, QStringLiteral("f1"));
        // Summing the lengths makes the statement go through the table's rows, and a table is
        // entered by its root page, the one overwritten.
        const QString mainRead = QStringLiteral("SELECT sum(length(v)) FROM main.Lotesb");
        const QString lotRead = QStringLiteral("SELECT sum(length(v)) FROM f1.Pesos");
        const QString both = mainReadFirst ? mainRead + " UNION ALL " + lotRead : lotRead + " UNION ALL " + mainRead;
        try {
            c.rows(both);
            QFAIL("the damaged file was read");
        } catch (const Failure& f) {
            // This message carries the full path, so the comparison is exact and also fails if the
            // other file is named.
            QCOMPARE(f.text(), QStringLiteral("El archivo %1 no es una base de datos válida.").arg(damaged));
        }
    }

    // A commit that fails after which a file's header cannot be read (the
    // file gone from its place) is not taken as stored: the failure is told,
    // and that whether the rows are stored is not known.
    void aHeaderThatCannotBeReadIsNotStored()
    {
        testvfs::install();
        QTemporaryDir d;
        const QString main = d.filePath(QStringLiteral("contab.mdb"));
        {
            db::Connection m(main, db::Open::Create);
            m.exec(QStringLiteral("CREATE TABLE banco (valor REAL)"));
        }
        // The guard resets the hooks even when a check ends the slot early. It is declared after
        // the path the hooks refer to, so it runs before that path is destroyed.
        const auto reset = qScopeGuard([] {
            testvfs::setFailAfterDelete({});
            testvfs::setDeleteHook({});
        });
        // With a rollback journal, deleting the journal is what makes a commit final. The data
        // file is moved away at that moment, so the layer cannot look in its header to learn
        // whether the change went in.
        testvfs::setDeleteHook([&](const QString& path, bool done) {
            if (done && path == main + QStringLiteral("-journal"))
                QFile::rename(main, main + QStringLiteral(".aparte"));
        });
        // The journal's deletion is also reported as failed, so commit() gets an error although
        // the journal may be gone already. That is the doubtful case: a failure from SQLite with
        // rows that may be stored.
        testvfs::setFailAfterDelete([&](const QString& path) { return path == main + QStringLiteral("-journal"); });
        QString told;
        {
            db::Connection c(main);
            // begin() and commit() are called directly, so the text caught is that of the commit
            // itself.
            c.begin();
            c.write(QStringLiteral("INSERT INTO banco VALUES (?)"), {5000});
            try {
                c.commit();
                // If commit() claims success, this text takes the place of a message, and the
                // checks below fail showing it.
                told = QStringLiteral("(stored)");
            } catch (const Failure& f) {
                told = f.text();
            }
        }
        QVERIFY2(told.startsWith(QStringLiteral("Error en la base de datos contab.mdb: ")), qPrintable(told));
        // Both parts are needed: the message opens with the failure, naming the file, and ends on
        // a new line with the doubt about the rows and the full path.
        QVERIFY2(told.endsWith(QStringLiteral("\nNo se pudo saber si los cambios quedaron guardados: no se pudo leer "
                                              "el archivo %1.")
                                   .arg(main)),
                 qPrintable(told));
    }
};

// Nothing here makes a window, so a core application is enough and the tests run without a
// display. The include after it is needed because a Q_OBJECT class defined in a .cpp file must
// have its moc output compiled in the same place.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
