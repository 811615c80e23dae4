// Creating and opening a data directory brings every file up to the declared
// layout and never drops anything.
#include <QTest>

#include <QDir>
#include <QTemporaryDir>

#include "database.h"
#include "exact.h"
#include "datadir.h"
#include "numbers.h"
#include "money.h"
#include "paths.h"
#include "schema.h"

#include <fcntl.h>
#include <sys/stat.h>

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
            c.write(QStringLiteral("INSERT INTO Lotesb (Codigo, Activo) VALUES (?, ?)"), {code, active});
        QStringList codes;
        for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT Codigo FROM Activo ORDER BY rid")))
            codes << r.value(0).toString();
        QCOMPARE(codes, (QStringList{QStringLiteral("5"), QStringLiteral("3")}));

        db::Connection lot(root.path() + QStringLiteral("/Data/Lote.mdb"));
        lot.write(QStringLiteral("INSERT INTO Animales (Numero) VALUES ('1')"));  // the default makes it active
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, Activo) VALUES ('2', 0)"));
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
            c.write(QStringLiteral("INSERT INTO Lotesb VALUES (1, 'x', 'mio'), (2, 'y', 'tuyo')"));
            c.exec(QStringLiteral("CREATE TABLE Propia (v)"));
            db::Connection lot(data + QStringLiteral("lotes/1.mdb"), db::Open::Create);
            lot.exec(QStringLiteral("CREATE TABLE Configuracion (Lote INTEGER)"));
            lot.write(QStringLiteral("INSERT INTO Configuracion VALUES (1)"));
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

    // A file noted whole at one opening is checked again at the next once
    // it changed, however it changed: its missing parts are made again, and
    // a file that fails is named at every opening.
    void changedFilesAreCheckedAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("field dropped") << QStringLiteral("field");
        QTest::newRow("table dropped, times put back") << QStringLiteral("table, same times");
        QTest::newRow("file damaged") << QStringLiteral("damaged");
        QTest::newRow("file replaced by an older copy") << QStringLiteral("older copy");
    }

    void changedFilesAreCheckedAgain()
    {
        QFETCH(QString, change);
        QTemporaryDir root;
        const QString notes = datadir::notesFile(root.path());
        QVERIFY(datadir::prepareRoot(root.path(), notes).isEmpty());
        const QString data = root.path() + QStringLiteral("/Data/");
        const QString lot = data + QStringLiteral("Lotes/7.mdb");
        QVERIFY(QFile::copy(data + QStringLiteral("Lote.mdb"), lot));
        // An older copy of the lot's file, kept aside before it was brought
        // up and noted.
        const QString older = root.path() + QStringLiteral("/7-antes.mdb");
        {
            db::Connection c(lot);
            c.exec(QStringLiteral("ALTER TABLE Pesos DROP COLUMN Fecha"));
        }
        QVERIFY(QFile::copy(lot, older));
        QVERIFY(datadir::prepare(data, notes).isEmpty());
        QVERIFY(QFileInfo::exists(notes));
        QVERIFY(db::Connection(lot).columns(QStringLiteral("Pesos")).contains(QStringLiteral("Fecha")));
        QVERIFY(datadir::prepare(data, notes).isEmpty());

        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(lot).constData(), &st) == 0);
        const timespec before = st.st_mtim;
        if (change == QStringLiteral("field")) {
            db::Connection c(lot);
            c.exec(QStringLiteral("ALTER TABLE Pesos DROP COLUMN Fecha"));
        } else if (change == QStringLiteral("table, same times")) {
            {
                db::Connection c(lot);
                c.exec(QStringLiteral("DROP TABLE Drogas"));
            }
            // Its time of change put back to the very nanosecond.
            const timespec times[2] = {{0, UTIME_OMIT}, before};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(lot).constData(), times, 0) == 0);
        } else if (change == QStringLiteral("damaged")) {
            // The schema's page overwritten, the file's header left whole.
            QFile f(lot);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(100));
            f.write(QByteArray(400, 'x'));
        } else {
            QVERIFY(QFile::remove(lot));
            QVERIFY(QFile::copy(older, lot));
        }

        for (int opening = 0; opening < 2; ++opening) {
            const QStringList problems = datadir::prepare(data, notes);
            if (change == QStringLiteral("damaged")) {
                QCOMPARE(problems.size(), 1);
                QVERIFY(problems[0].contains(QStringLiteral("7.mdb")));
                continue;
            }
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            db::Connection c(lot);
            QVERIFY(c.columns(QStringLiteral("Pesos")).contains(QStringLiteral("Fecha")));
            QVERIFY(c.hasTable(QStringLiteral("Drogas")));
        }
    }

    // The fingerprint a file is noted under follows its declaration: the
    // same declaration gives the same one, and any change to it, even one
    // that makes the same SQL (a memo made a text), gives another, so that
    // a file noted under the old declaration is checked again.
    void fingerprintFollowsTheDeclaration_data()
    {
        QTest::addColumn<int>("change");
        const QStringList changes{
            "a field added", "a field renamed", "two fields swapped", "a memo made a text", "a default given",
            "a default's type", "a field rounded as money", "a table added", "a table renamed",
            "one row no more", "a first row's value", "a first row's type", "a view's query", "a view added",
            "an index's expression", "an index no longer unique", "an index added", "the file rounded as money"};
        for (int i = 0; i < changes.size(); ++i)
            QTest::newRow(qPrintable(changes[i])) << i;
    }
    void fingerprintFollowsTheDeclaration()
    {
        QFETCH(int, change);
        const schema::File original = schema::lotTemplate();
        schema::File d = original;
        schema::Table& animals = d.tables[1];
        schema::Table& card = d.tables[0];
        QCOMPARE(animals.name, QStringLiteral("Animales"));
        QCOMPARE(card.name, QStringLiteral("Configuracion"));
        const qsizetype memo = 13;
        QCOMPARE(card.fields[memo].type, schema::Type::Memo);
        switch (change) {
        case 0: animals.fields << schema::Field{"Sexo", schema::Type::Text}; break;
        case 1: animals.fields[2].name = QStringLiteral("PesoLlegada"); break;
        case 2: animals.fields.swapItemsAt(2, 3); break;
        case 3: card.fields[memo].type = schema::Type::Text; break;
        case 4: animals.fields[2].defaultValue = 0; break;
        case 5: animals.fields[1].defaultValue = QStringLiteral("1"); break;
        case 6: animals.fields[2].rounding = schema::Rounding::Money; break;
        case 7: d.tables << schema::Table{"Vacunas", {{"Numero", schema::Type::Text}}}; break;
        case 8: d.tables[3].name = QStringLiteral("Pesadas"); break;
        case 9: card.oneRow = false; break;
        case 10: card.firstRow[0] = 1; break;
        case 11: card.firstRow[0] = QStringLiteral("0"); break;
        case 12: d.views[0].select += QStringLiteral(" AND Numero <> ''"); break;
        case 13: d.views << schema::View{"Todos", "SELECT * FROM Animales"}; break;
        case 14: d.indexes[0].expression = QStringLiteral("Numero"); break;
        case 15: d.indexes[0].unique = false; break;
        case 16: d.indexes << schema::Index{"PesosNumero", "Pesos", "trim(Numero)"}; break;
        case 17: d.rounding = schema::Rounding::Money; break;
        }
        QCOMPARE(schema::fingerprint(schema::File(original)), schema::fingerprint(original));
        QVERIFY(schema::fingerprint(d) != schema::fingerprint(original));
    }

    // A file noted whole and unchanged is passed over: another program
    // holding it for writing does not keep the opening waiting, nor fails it.
    void unchangedFilesAreNotCheckedAgain()
    {
        QTemporaryDir root;
        const QString notes = datadir::notesFile(root.path());
        QVERIFY(datadir::prepareRoot(root.path(), notes).isEmpty());
        const QString data = root.path() + QStringLiteral("/Data/");
        db::BusyTimeout wait(50);
        db::Connection other(data + QStringLiteral("actual.mdb"));
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        QVERIFY(datadir::prepare(data, notes).isEmpty());
        // Without the notes the file is checked, and the other's lock refuses it.
        QCOMPARE(datadir::prepare(data).size(), 1);
        other.exec(QStringLiteral("ROLLBACK"));
    }

    // Notes that cannot be written change nothing but the time taken: every
    // file is checked and brought up.
    void unwritableNotesCheckEveryFile()
    {
        QTemporaryDir root;
        QFile plain(root.path() + QStringLiteral("/archivo"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString notes = plain.fileName() + QStringLiteral("/esquemas-comprobados.txt");
        QVERIFY(datadir::prepareRoot(root.path(), notes).isEmpty());
        const QString data = root.path() + QStringLiteral("/Data/");
        {
            db::Connection c(data + QStringLiteral("actual.mdb"));
            c.exec(QStringLiteral("ALTER TABLE Lotesb DROP COLUMN FechaInicia"));
        }
        QVERIFY(datadir::prepare(data, notes).isEmpty());
        QVERIFY(!QFileInfo::exists(notes));
        QVERIFY(db::Connection(data + QStringLiteral("actual.mdb")).columns(QStringLiteral("Lotesb")).contains(
            QStringLiteral("FechaInicia")));
    }

    // The notes are a plain file of the root: a link in their place, to a
    // data file, to a file outside the root or to nothing, is replaced by the
    // notes, and what it points to is never written. Each start after reads
    // every data file whole.
    void notesNeverGoThroughALink_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a data file") << QStringLiteral("Data/actual.mdb");
        QTest::newRow("a file outside the root") << QStringLiteral("../fuera.txt");
        QTest::newRow("nothing") << QStringLiteral("../ninguno.txt");
    }
    void notesNeverGoThroughALink()
    {
        QFETCH(QString, target);
        QTemporaryDir outer;
        const QString rootPath = outer.path() + QStringLiteral("/raiz");
        QVERIFY(QDir().mkpath(rootPath));
        const QString notes = datadir::notesFile(rootPath);
        QVERIFY(datadir::prepareRoot(rootPath, notes).isEmpty());
        const QString data = rootPath + QStringLiteral("/Data/");
        {
            QFile outside(outer.path() + QStringLiteral("/fuera.txt"));
            QVERIFY(outside.open(QIODevice::WriteOnly));
            outside.write("de otro programa\n");
        }
        QVERIFY(QFile::remove(notes));
        QVERIFY(QFile::link(target, notes));
        const QString pointed = QDir(rootPath).absoluteFilePath(target);
        // A data file changed: the next start writes the notes again.
        {
            db::Connection c(data + QStringLiteral("Notas.mdb"));
            c.exec(QStringLiteral("CREATE TABLE nueva (x)"));
        }
        const auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        const QByteArray before = bytes(pointed);
        QVERIFY(datadir::prepare(data, notes).isEmpty());
        QCOMPARE(bytes(pointed), before);
        QVERIFY(!QFileInfo(notes).isSymLink());
        QVERIFY(QFileInfo(notes).isFile());
        QVERIFY(bytes(notes).contains("Notas.mdb"));
        for (int start = 0; start < 2; ++start) {
            const QStringList problems = datadir::prepare(data, notes);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        }
        QCOMPARE(bytes(pointed), before);
        QVERIFY(db::Connection(data + QStringLiteral("actual.mdb")).hasTable(QStringLiteral("clientes")));
    }

    // A start cut short while it wrote its notes leaves the new file it was
    // writing beside them; the next start removes it, whether or not it
    // writes notes itself, and nothing else of the root's: a farmer's files
    // named like it (six characters after the name, too) stay.
    void aCutWriteOfTheNotesLeavesNothing()
    {
        QTemporaryDir root;
        const QString notes = datadir::notesFile(root.path());
        QVERIFY(datadir::prepareRoot(root.path(), notes).isEmpty());
        const QString beside = QFileInfo(notes).absolutePath() + "/." + QFileInfo(notes).fileName();
        const QString part = beside + ".parte-Xy12Zq";
        const QStringList others{beside + ".copia", beside + ".backup", beside + ".Xy12Zq"};
        for (const QString& f : others + QStringList{part}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("cut short");
        }
        QVERIFY(datadir::prepare(root.path() + QStringLiteral("/Data/"), notes).isEmpty());
        QVERIFY(!QFileInfo::exists(part));
        for (const QString& f : others)
            QVERIFY2(QFileInfo::exists(f), qPrintable(f));
    }

    // Notes are read only from a plain file: a FIFO in their place is not
    // waited on (the start goes on and checks every file), and the notes the
    // start writes take its place as a plain file.
    void aFifoInTheNotesPlaceIsNotWaitedOn()
    {
        QTemporaryDir root;
        const QString notes = datadir::notesFile(root.path());
        QVERIFY(datadir::prepareRoot(root.path(), notes).isEmpty());
        const QString data = root.path() + QStringLiteral("/Data/");
        QVERIFY(QFile::remove(notes));
        QCOMPARE(::mkfifo(QFile::encodeName(notes).constData(), 0600), 0);
        {
            db::Connection c(data + QStringLiteral("Notas.mdb"));
            c.exec(QStringLiteral("CREATE TABLE nueva (x)"));
        }
        QVERIFY(datadir::prepare(data, notes).isEmpty());
        QVERIFY(QFileInfo(notes).isFile());
        QFile f(notes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("Notas.mdb"));
    }

    // The books keep money to four decimals, rounded as stored, whoever
    // writes it and through whichever alias; other files keep every decimal.
    void booksRoundMoneyAsStored()
    {
        QTemporaryDir root;
        QVERIFY(datadir::prepareRoot(root.path()).isEmpty());
        const QString data = root.path() + QStringLiteral("/Data/");
        db::Connection c(data + QStringLiteral("contab.mdb"));
        const QString typed = QStringLiteral("SELECT typeof(valor), valor FROM ctasxcobrar WHERE numero = ?");
        struct Case {
            QVariant written;
            QString type;
            QVariant stored;
        };
        const QList<Case> cases = {
            {23.3333333333333 * 15, QStringLiteral("integer"), 350},  // a whole figure is kept as one
            {1.23456, QStringLiteral("real"), 1.2346},
            {-0.00004, QStringLiteral("integer"), 0},
            {12.5, QStringLiteral("real"), 12.5},
            {7, QStringLiteral("integer"), 7},
            {QStringLiteral("abc"), QStringLiteral("text"), QStringLiteral("abc")},
            {QString(""), QStringLiteral("text"), QString("")},
            {QVariant(), QStringLiteral("null"), QVariant()},
        };
        for (int i = 0; i < cases.size(); ++i) {
            c.write(QStringLiteral("INSERT INTO ctasxcobrar (numero, valor, saldo) VALUES (?, ?, ?)"),
                    {i, cases[i].written, cases[i].written});
            const auto r = c.firstRow(typed, {i});
            QCOMPARE(r->value(0).toString(), cases[i].type);
            if (cases[i].stored.isValid()) {
                // Numbers as exact text, texts as they are.
                const auto shown = [](const QVariant& v) {
                    return v.typeId() == QMetaType::QString ? v.toString() : exactly(v);
                };
                QCOMPARE(shown(r->value(1)), shown(cases[i].stored));
                QCOMPARE(shown(c.value(QStringLiteral("SELECT saldo FROM ctasxcobrar WHERE numero = ?"), {i})),
                         shown(cases[i].stored));
            } else {
                QVERIFY(r->isNull(1));
            }
        }
        // An update rounds the field it changes, also through an attached alias.
        db::Connection other(data + QStringLiteral("actual.mdb"));
        other.attach(data + QStringLiteral("contab.mdb"), QStringLiteral("f1"));
        other.write(QStringLiteral("UPDATE f1.ctasxcobrar SET saldo = ? WHERE numero = 0"), {350.0 - 100.00001});
        QCOMPARE(exactly(c.value(QStringLiteral("SELECT saldo FROM ctasxcobrar WHERE numero = 0"))), exactly(250.0));
        other.write(QStringLiteral("INSERT INTO f1.banco (valor, saldo) VALUES (?, ?)"), {0.1 + 0.2, 1.0 / 3});
        const auto bank = c.firstRow(QStringLiteral("SELECT valor, saldo FROM banco"));
        QCOMPARE(exactly(bank->value(0)), exactly(0.3));
        QCOMPARE(exactly(bank->value(1)), exactly(0.3333));

        // A lot's cost keeps every decimal.
        db::Connection lot(data + QStringLiteral("Lote.mdb"));
        lot.write(QStringLiteral("UPDATE Configuracion SET costoxcerdo = ?"), {100.0 / 3});
        lot.write(QStringLiteral("INSERT INTO Animales (Numero, PrecioAnimal) VALUES ('1', ?)"), {100.0 / 3});
        QCOMPARE(exactly(lot.value(QStringLiteral("SELECT costoxcerdo FROM Configuracion"))), exactly(100.0 / 3));
        QCOMPARE(exactly(lot.value(QStringLiteral("SELECT PrecioAnimal FROM Animales"))), exactly(100.0 / 3));
    }

    // In the farm's current file the partners' balances and totals round as
    // the books' amounts do, as they are added and as they change; every other
    // figure of that file (counts, stock, prices, pay) keeps every decimal.
    void partnersRoundMoneyAsStored_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("rounds");
        for (const auto& [table, field, rounds] : {
                 std::tuple{"clientes", "saldo", true},
                 {"clientes", "Acumventas", true},
                 {"proveedores", "saldo", true},
                 {"proveedores", "Acumcompras", true},
                 {"Lotesb", "NumeroCerdos", false},
                 {"Verracos", "numeromontas", false},
                 {"semen", "existencia", false},
                 {"semen", "costo", false},
                 {"Empleados", "SalarioMensual", false},
                 {"precios", "50a", false},
             })
            QTest::addRow("%s.%s", table, field) << QString(table) << QString(field) << rounds;
    }
    void partnersRoundMoneyAsStored()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(bool, rounds);
        QTemporaryDir root;
        QVERIFY(datadir::prepareRoot(root.path()).isEmpty());
        db::Connection c(root.path() + QStringLiteral("/Data/actual.mdb"));
        // Exact texts: a fuzzy comparison would take 4614.99999999999 for 4615.
        const auto stored = [&] {
            const QVariant v = c.value(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1")
                                           .arg(db::quote(field), db::quote(table)));
            return exactly(v);
        };
        c.write(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(db::quote(table), db::quote(field)), {100.0 / 3});
        QCOMPARE(stored(), exactly(rounds ? 33.3333 : 100.0 / 3));
        c.write(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT max(rowid) FROM %1)")
                    .arg(db::quote(table), db::quote(field)),
                {100 + 4514.99999999999});
        QCOMPARE(stored(), exactly(rounds ? 4615.0 : 100 + 4514.99999999999));
    }

    // What a window shows as the amount to be stored is what the books
    // store: the shared rounding and the database's agree, five-decimal
    // halves and float residue included.
    void shownAmountIsTheStoredOne()
    {
        QTemporaryDir root;
        QVERIFY(datadir::prepareRoot(root.path()).isEmpty());
        db::Connection c(root.path() + QStringLiteral("/Data/contab.mdb"));
        QList<double> amounts = {4514.99999999999, 349.999999999999, 1.00005, -1.00005, 0.00005, -0.00004,
                                 0.1 + 0.2, 12.34565, 1555.16155, 99999999.99995, 123.456789};
        // Five-decimal figures of every size below a hundred million, either
        // sign, and products of kilos and prices.
        for (long long i = 1; i <= 2000; ++i) {
            const long long whole = i * 104729 % 100000000, fraction = i * 7919 % 100000;
            amounts << (whole * 100000 + fraction) / 100000.0 * (i % 3 == 0 ? -1 : 1);
            amounts << (i * 0.375 + 60) * (i % 97 + 0.05);
        }
        // Running sums of three-decimal kilos times prices, as an invoice
        // adds its lines: their binary residue falls on both sides of a
        // fifth-decimal half (325881.33024999988 keeps .3302 in the books).
        amounts << 325881.33024999988;
        double running = 0;
        for (long long i = 1; i <= 3000; ++i) {
            running += (i * 7 % 100000 + 60000) / 1000.0 * ((i * 13 % 400 + 100) / 100.0);
            amounts << running;
        }
        c.begin();
        for (int i = 0; i < amounts.size(); ++i)
            c.write(QStringLiteral("INSERT INTO banco (rowid, valor) VALUES (?, ?)"), {i + 1, amounts[i]});
        c.commit();
        for (int i = 0; i < amounts.size(); ++i) {
            const double stored = c.value(QStringLiteral("SELECT valor FROM banco WHERE rowid = ?"), {i + 1}).toDouble();
            QVERIFY2(exactly(stored) == exactly(num::money(amounts[i])),
                     qPrintable(QStringLiteral("%1: stored %2, shown %3")
                                    .arg(QString::number(amounts[i], 'g', 17), QString::number(stored, 'g', 17),
                                         QString::number(num::money(amounts[i]), 'g', 17))));
        }
    }

    // Figures stored before the books rounded are read as they are: a later
    // change to another field, or writing the same figure back, keeps them.
    void storedFiguresAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("contab.mdb"));
        schema::File plain = *schema::findFile(QStringLiteral("contab.mdb"));
        plain.rounding = schema::Rounding::None;
        schema::ensure(path, plain);
        {
            db::Connection c(path);
            c.write(QStringLiteral("INSERT INTO ctasxpagar (numero, valor, saldo) VALUES (1, ?, ?)"),
                    {349.999999999999, 349.999999999999});
        }
        const auto schemaOf = [&path] {
            db::Connection c(path);
            QStringList out{c.value(QStringLiteral("PRAGMA schema_version")).toString()};
            for (const QSqlRecord& r : c.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")))
                out << r.value(0).toString() + u' ' + r.value(1).toString() + u' ' + r.value(2).toString();
            return out;
        };
        schema::ensure(path, *schema::findFile(QStringLiteral("contab.mdb")));
        const QStringList first = schemaOf();
        schema::ensure(path, *schema::findFile(QStringLiteral("contab.mdb")));  // a second opening changes nothing
        QCOMPARE(schemaOf(), first);
        db::Connection c(path);
        QCOMPARE(c.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt() > 0, true);
        c.write(QStringLiteral("UPDATE ctasxpagar SET proveedor = 'X', valor = valor WHERE numero = 1"));
        QCOMPARE(exactly(c.value(QStringLiteral("SELECT valor FROM ctasxpagar"))), exactly(349.999999999999));
        c.write(QStringLiteral("UPDATE ctasxpagar SET saldo = 12.34567 WHERE numero = 1"));
        QCOMPARE(exactly(c.value(QStringLiteral("SELECT saldo FROM ctasxpagar"))), exactly(12.3457));
        QCOMPARE(exactly(c.value(QStringLiteral("SELECT valor FROM ctasxpagar"))), exactly(349.999999999999));
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
