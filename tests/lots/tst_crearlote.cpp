// Creating lots: code issue, index row, card, seed days, refusals and the
// variants used by weaning and by the purchase of animals.
#include <QTest>

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "crearlote.h"
#include "fixture.h"

using lots::CrearLote;

namespace {

// Keeps the first field of each row, in the order the query returns them. A caller that expects
// more than one row has to put ORDER BY in its sql, or the comparison depends on an order SQL does
// not promise.
QVariantList column(const FixtureFarm& farm, const QString& file, const QString& sql)
{
    auto c = farm.open(file);
    QVariantList out;
    for (const QSqlRecord& r : c->rows(sql))
        out << r.value(0);
    return out;
}

// Sets the start and one card field and leaves the rest of NewLot at its defaults; the head count
// of 0 and the two "Ninguno" seed days checked in codeIssue come from those defaults. The start is
// written day/month/year and read back from the files as an ISO date.
lots::NewLot windowLot(const QString& start)
{
    lots::NewLot lot;
    lot.start = start;
    lot.card = {{QStringLiteral("fuente"), QStringLiteral("Granja Norte")}};
    return lot;
}

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data". Every run
// builds its own FixtureFarm, so a run may change the index or even the template without touching
// the next. The pattern is the same throughout: prepare the files with plain SQL, call CrearLote,
// then read index, lot file and freed codes back.
class TstCrearLote : public QObject {
    Q_OBJECT
private slots:
    void codeIssue_data()
    {
        QTest::addColumn<QVariantList>("freed");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariantList>("freedAfter");
        QTest::addColumn<int>("lastAfter");
        QTest::addColumn<int>("nextAfter");
        // With nothing freed the code is the counter plus one: 41 gives 42, the counter moves to
        // 42 and the next code is 43.
        QTest::newRow("new code") << QVariantList{} << 41 << 42 << QVariantList{} << 42 << 43;
        // 7 goes in before 3, so getting 7 shows that freed codes are taken in row order and not
        // smallest first. The counter stays at 41, and 3 is the next code offered.
        QTest::newRow("freed code, first row first") << QVariantList{7, 3} << 41 << 7 << QVariantList{3} << 41 << 3;
    }
    void codeIssue()
    {
        QFETCH(QVariantList, freed);
        QFETCH(int, last);
        QFETCH(int, code);
        QFETCH(QVariantList, freedAfter);
        QFETCH(int, lastAfter);
        QFETCH(int, nextAfter);
        FixtureFarm farm;
        // An UPDATE, so it counts on the fixture's Ultimo already holding a row.
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = ?", {last});
        for (const QVariant& f : freed)
            farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (?)", {f});

        // Asking for the next code must not use it up: if it did, CrearLote just below would
        // return a different code and the comparison with the same value would fail.
        QCOMPARE(lots::nextLotCode(farm.dataDir()), code);
        const lots::CreatedLot lot = CrearLote(farm.dataDir(), windowLot("20/03/2024"));

        QCOMPARE(lot.code, code);
        QCOMPARE(lot.path, farm.lotPath(code));
        QVERIFY(QFile::exists(lot.path));
        QCOMPARE(column(farm, "actual.mdb", "SELECT codigo FROM deleted ORDER BY rowid"), freedAfter);
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), lastAfter);
        QCOMPARE(lots::nextLotCode(farm.dataDir()), nextAfter);

        // The index row: active, head count 0, start date, the file's path.
        auto a = farm.open("actual.mdb");
        // No WHERE is needed, as the new lot's row is the only one in this farm's index.
        const auto row = a->firstRow("SELECT Codigo, archivo, NumeroCerdos, FechaInicia, Activo FROM Lotesb");
        QVERIFY(row);
        QCOMPARE(row->value(0).toInt(), code);
        QCOMPARE(row->value(1).toString(), lot.path);
        QCOMPARE(row->value(2).toDouble(), 0.0);
        QCOMPARE(row->value(3).toString(), QString("2024-03-20"));
        QCOMPARE(row->value(4).toInt(), 1);
        // Gives up the index handle before the lot's own file is opened.
        a.reset();

        // The card: code, start date, what was handed in; Nocerdos as the template has it.
        auto l = farm.open(lot.path);
        const auto card = l->firstRow("SELECT Lote, fechainicio, fuente, Nocerdos, comentarios FROM Configuracion");
        QCOMPARE(card->value(0).toInt(), code);
        QCOMPARE(card->value(1).toString(), QString("2024-03-20"));
        QCOMPARE(card->value(2).toString(), QString("Granja Norte"));
        QCOMPARE(card->value(3).toDouble(), 0.0);
        // A single space, not an empty string.
        QCOMPARE(card->value(4).toString(), QString(" "));

        // Two seed days with names only.
        const auto seeds = l->rows("SELECT Fecha, lote, Alimento, Ali02, Ali07, cantidad, valor, animales "
                                   "FROM Alimxdia1 ORDER BY rowid");
        // The start date and the day after it, in the order they were inserted.
        QCOMPARE(seeds.size(), 2);
        QCOMPARE(seeds[0].value(0).toString(), QString("2024-03-20"));
        QCOMPARE(seeds[1].value(0).toString(), QString("2024-03-21"));
        for (const QSqlRecord& s : seeds) {
            QCOMPARE(s.value(1).toInt(), code);
            QCOMPARE(s.value(2).toString(), QString("Ninguno"));
            QCOMPARE(s.value(3).toString(), QString("Ninguno"));
            QCOMPARE(s.value(4).toString(), QString("Ninguno"));
            // Checked with isNull because a null QVariant also converts to 0, so comparing numbers
            // could not tell an unfilled amount from a stored zero.
            QVERIFY(s.value(5).isNull() && s.value(6).isNull() && s.value(7).isNull());
        }
    }

    // A code the index already holds is refused and nothing changes: a
    // freed code stays freed.
    void refusedWhenTaken_data()
    {
        QTest::addColumn<bool>("freedCode");
        QTest::newRow("index holds the new code") << false;
        QTest::newRow("index holds the freed code") << true;
    }
    // The row already in the index names another file, "otro.mdb", so nothing stands at the
    // candidate's own path and the refusal comes from the Codigo alone. This differs from a taken
    // file name, where the code is passed over and the creation goes on.
    void refusedWhenTaken()
    {
        QFETCH(bool, freedCode);
        FixtureFarm farm;
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 4");
        if (freedCode)
            farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (9)");
        // The code CrearLote will try: the freed 9 when there is one, otherwise the counter 4 plus
        // one.
        const int code = freedCode ? 9 : 5;
        farm.exec("actual.mdb", "INSERT INTO Lotesb (Codigo, archivo, Activo) VALUES (?, 'otro.mdb', 1)", {code});
        // Counted after the clashing row went in, so that row is part of the expected number.
        const int rowsBefore = farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt();

        try {
            CrearLote(farm.dataDir(), windowLot("20/03/2024"));
            // Reached only if CrearLote returns without throwing.
            QFAIL("the creation should have been refused");
        } catch (const Failure& f) {
            QVERIFY2(f.text().contains("ya existe en el índice"), qPrintable(f.text()));
            QVERIFY(f.text().contains(QString::number(code)));
        }
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), rowsBefore);
        // The counter must not move either, so the refused code 5 is not used up.
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 4);
        const QVariantList freedAfter = freedCode ? QVariantList{9} : QVariantList{};
        QCOMPARE(column(farm, "actual.mdb", "SELECT codigo FROM deleted"), freedAfter);
        QVERIFY(!QFile::exists(farm.lotPath(code)));
    }

    // A code whose name in "Lotes" is taken (a lot's file with no index row,
    // as an older copy of the lots' disk leaves one, or a link to nothing) is
    // passed over: the lot is made under the next free code, shown as the
    // next code before; what has the name is kept as it was, and a freed
    // code passed over stays freed.
    void aCodeWhoseFileIsThereIsPassedOver_data()
    {
        QTest::addColumn<QList<int>>("freed");
        // Each entry is split at the colon: the code before it picks the path, the word after it
        // picks what is put there.
        QTest::addColumn<QStringList>("taken");  // code:what has its name
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("freedAfter");
        QTest::newRow("lot file of the new code") << QList<int>{} << QStringList{"5:lot"} << 6 << 6 << QList<int>{};
        // Passing over repeats until a name is free: 5 and 6 are taken, so the lot gets 7 and the
        // counter jumps from 4 to 7.
        QTest::newRow("files of two new codes") << QList<int>{} << QStringList{"5:lot", "6:text"} << 7 << 7
                                                << QList<int>{};
        QTest::newRow("link to nothing under the new code") << QList<int>{} << QStringList{"5:link"} << 6 << 6
                                                            << QList<int>{};
        // The only freed code is blocked, so the choice falls back to the counter: 4 plus one
        // gives 5, the counter becomes 5 and 9 stays in the freed list.
        QTest::newRow("lot file of the freed code") << QList<int>{9} << QStringList{"9:lot"} << 5 << 5
                                                    << QList<int>{9};
        QTest::newRow("text under the freed code") << QList<int>{9} << QStringList{"9:text"} << 5 << 5
                                                   << QList<int>{9};
        // 9 comes first but its name is taken, so the next freed code, 3, is used. The counter
        // stays at 4 and only 3 leaves the freed list.
        QTest::newRow("lot file of the first freed code") << QList<int>{9, 3} << QStringList{"9:lot"} << 3 << 4
                                                          << QList<int>{9};
    }
    void aCodeWhoseFileIsThereIsPassedOver()
    {
        QFETCH(QList<int>, freed);
        QFETCH(QStringList, taken);
        QFETCH(int, code);
        QFETCH(int, last);
        QFETCH(QList<int>, freedAfter);
        FixtureFarm farm;
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 4");
        for (int c : freed)
            farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (?)", {c});
        // Path to the bytes found there before the creation, compared again at the end.
        QMap<QString, QByteArray> kept;
        for (const QString& t : taken) {
            const QString path = farm.lotPath(t.section(':', 0, 0).toInt());
            const QString what = t.section(':', 1);
            if (what == "link") {
                // Nothing creates "nada.mdb", so the link dangles. It has no content to read,
                // hence the continue; the last loop checks it instead.
                QVERIFY(QFile::link(farm.path("nada.mdb"), path));
                continue;
            }
            if (what == "lot") {
                // Another lot's file, holding an animal.
                QVERIFY(QFile::copy(farm.path("Lote.mdb"), path));
                // The animal matters: without it this would be an untouched copy of the template,
                // which CrearLote takes over, as leftoverCopy shows.
                farm.exec(path, "INSERT INTO Animales (Numero) VALUES ('33')");
            } else {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("datos anteriores");
            }
            // The QFile that wrote the text has left its scope by now, which closed it and flushed
            // the bytes, so this read sees them.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            kept.insert(path, f.readAll());
        }

        QCOMPARE(lots::nextLotCode(farm.dataDir()), code);
        const lots::CreatedLot made = CrearLote(farm.dataDir(), windowLot("20/03/2024"));
        QCOMPARE(made.code, code);
        QCOMPARE(made.path, farm.lotPath(code));
        QCOMPARE(farm.value("actual.mdb", "SELECT archivo FROM Lotesb WHERE Codigo = ?", {code}).toString(),
                 farm.lotPath(code));
        QCOMPARE(farm.value(farm.lotPath(code), "SELECT Lote FROM Configuracion").toInt(), code);
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), last);
        // Rebuilt as a QVariantList because column() returns one and QCOMPARE wants both sides of
        // the same type.
        QVariantList freedLeft;
        for (int c : freedAfter)
            freedLeft << c;
        QCOMPARE(column(farm, "actual.mdb", "SELECT codigo FROM deleted ORDER BY rowid"), freedLeft);
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            QFile f(it.key());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll() == it.value(), qPrintable(it.key()));
        }
        // Two checks: the link itself is still a link, and its target was not created by writing
        // through it.
        for (const QString& t : taken)
            if (t.endsWith(":link"))
                QVERIFY(QFileInfo(farm.lotPath(t.section(':', 0, 0).toInt())).isSymLink() &&
                        !QFileInfo::exists(farm.path("nada.mdb")));
    }

    // A copy of the template left under the next code by a creation that died
    // before its commit is taken over while nothing was written to it; a copy
    // that holds anything, or that an index row names, is left alone and its
    // code passed over.
    void leftoverCopy_data()
    {
        // Empty means leave the copy alone, "index" is a keyword for adding an index row, and
        // anything else is SQL run on the copy.
        QTest::addColumn<QString>("touch");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("untouched") << "" << true;
        QTest::newRow("with an animal") << "INSERT INTO Animales (Numero) VALUES ('1')" << false;
        QTest::newRow("with a feeding day") << "INSERT INTO Alimxdia1 (Fecha) VALUES ('2024-03-01')" << false;
        QTest::newRow("card changed") << "UPDATE Configuracion SET fuente = 'Granja Sur'" << false;
        QTest::newRow("named by an index row") << "index" << false;
    }
    void leftoverCopy()
    {
        QFETCH(QString, touch);
        QFETCH(bool, takenOver);
        FixtureFarm farm;
        farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 4");
        const QString path = farm.lotPath(5);
        QVERIFY(QFile::copy(farm.dataDir() + "Lote.mdb", path));
        // QFile::copy carries over the template's permissions, so the owner's read and write
        // rights are set explicitly.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        if (touch == "index")
            farm.exec("actual.mdb", "INSERT INTO Lotesb (Codigo, archivo, Activo) VALUES (77, ?, 0)", {path});
        else if (!touch.isEmpty())
            farm.exec(path, touch);

        if (takenOver) {
            const lots::CreatedLot lot = CrearLote(farm.dataDir(), windowLot("20/03/2024"));
            QCOMPARE(lot.code, 5);
            // Shows that the card was written into the leftover file itself, under code 5.
            QCOMPARE(farm.value(path, "SELECT fuente FROM Configuracion").toString(), QString("Granja Norte"));
            QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb WHERE Codigo = 5").toInt(), 1);
        } else {
            // Read after the touch and before the creation, so the comparison covers what
            // CrearLote does and not the test's own change.
            QFile before(path);
            QVERIFY(before.open(QIODevice::ReadOnly));
            const QByteArray bytes = before.readAll();
            before.close();
            QCOMPARE(CrearLote(farm.dataDir(), windowLot("20/03/2024")).code, 6);
            QFile after(path);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), bytes);
            QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb WHERE Codigo = 5").toInt(), 0);
        }
    }

    // A creation that fails part-way leaves no file, no row and the freed code in place.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::newRow("template missing") << "template";
        QTest::newRow("template without a feeding table") << "feeding";
        QTest::newRow("template without its card row") << "card";
        // Shaped like a date, but March has no day 32.
        QTest::newRow("start date that is no date") << "date";
    }
    void failureLeavesNothing()
    {
        QFETCH(QString, breakage);
        FixtureFarm farm;
        // A freed code is tried before the counter, so 3 is the code at stake and lotPath(3) is
        // where a half-made file would be left.
        farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (3)");
        QString start = "20/03/2024";
        if (breakage == "template")
            QVERIFY(QFile::remove(farm.path("Lote.mdb")));
        else if (breakage == "feeding")
            farm.exec("Lote.mdb", "DROP TABLE Alimxdia1");
        else if (breakage == "card")
            farm.exec("Lote.mdb", "DELETE FROM Configuracion");
        else
            start = "32/03/2024";

        QVERIFY_THROWS_EXCEPTION(Failure, CrearLote(farm.dataDir(), windowLot(start)));
        QVERIFY(!QFile::exists(farm.lotPath(3)));
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
        QCOMPARE(column(farm, "actual.mdb", "SELECT codigo FROM deleted"), QVariantList{3});
    }

    // Weaning and the purchase of animals: their card fields, their seed days.
    void otherCreators_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("head");
        QTest::addColumn<double>("costEach");
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<int>("seeds");
        // The cost per head is the total of 200 divided by the head count: 200 / 8 = 25 here and
        // 200 / 4 = 50 for the purchase.
        QTest::newRow("weaning") << "weaning" << 8 << 25.0 << "Cerda No. 3.14" << 160;
        QTest::newRow("purchase") << "purchase" << 4 << 50.0 << "Compra No. 77" << 3;
        // With no head there is nothing to divide by, and the cost per head is expected to be 0.
        QTest::newRow("purchase without lines") << "purchase" << 0 << 0.0 << "Compra No. 77" << 3;
    }
    void otherCreators()
    {
        QFETCH(QString, kind);
        QFETCH(int, head);
        QFETCH(double, costEach);
        QFETCH(QString, fuente);
        QFETCH(int, seeds);
        FixtureFarm farm;
        // Values that differ from the expected result, put in the template before it is copied:
        // flete and chups must be overwritten with 0, while raza must come through unchanged.
        farm.exec("Lote.mdb", "UPDATE Configuracion SET raza = 'Landrace', flete = 9, chups = 6");
        // 200.0 is the cost of the whole lot, shared out per head on the card; 52.5 goes to
        // pesolote undivided. The last argument ends up in the text of fuente.
        const lots::NewLot lot = kind == "weaning" ? lots::weaningLot("10/04/2024", head, 200.0, 52.5, "3.14")
                                                   : lots::purchaseLot("10/04/2024", head, 200.0, 52.5, "77");
        const lots::CreatedLot created = CrearLote(farm.dataDir(), lot);

        QCOMPARE(farm.value("actual.mdb", "SELECT NumeroCerdos FROM Lotesb").toInt(), head);
        QCOMPARE(farm.value("actual.mdb", "SELECT FechaInicia FROM Lotesb").toString(), QString("2024-04-10"));
        auto l = farm.open(created.path);
        const auto card = l->firstRow("SELECT Nocerdos, costoxcerdo, pesolote, fuente, flete, chups, raza, "
                                      "fechainicio FROM Configuracion");
        QCOMPARE(card->value(0).toInt(), head);
        QCOMPARE(card->value(1).toDouble(), costEach);
        QCOMPARE(card->value(2).toDouble(), 52.5);
        QCOMPARE(card->value(3).toString(), fuente);
        QCOMPARE(card->value(4).toDouble(), 0.0);
        QCOMPARE(card->value(5).toInt(), 0);
        QCOMPARE(card->value(6).toString(), QString("Landrace"));  // left as the template has it
        QCOMPARE(card->value(7).toString(), QString("2024-04-10"));

        QCOMPARE(l->value("SELECT count(*) FROM Alimxdia1").toInt(), seeds);
        // The start date is itself the first seed day, hence the minus one: 3 seeds from
        // 2024-04-10 end on 2024-04-12, and 160 end on 2024-09-16.
        QCOMPARE(l->value("SELECT max(Fecha) FROM Alimxdia1").toString(),
                 QDate(2024, 4, 10).addDays(seeds - 1).toString(Qt::ISODate));
        // Here Alimento is an empty text, unlike the "Ninguno" that codeIssue expects; a null
        // would not be counted.
        QCOMPARE(l->value("SELECT count(*) FROM Alimxdia1 WHERE typeof(Alimento) = 'text' AND Alimento = '' "
                          "AND Ali02 = 'Ninguno' AND Ali07 = 'Ninguno'")
                     .toInt(),
                 seeds);
    }
};

// Builds a main() without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstCrearLote)
#include "tst_crearlote.moc"
