// The grid bound to a table: what it shows, how it stores a row in place or
// as a new one, what it refuses, and the window's hooks in one transaction.
#include <QTest>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "boundgrid.h"
#include "database.h"
#include "messages.h"

namespace {
// The general refusal text handed to each grid here that needs one. It is kept distinct from the
// texts hooks return or throw, so a test can tell which of them reached the user.
const QString kRefused = QStringLiteral("Fila equivocada");
}

// Each test works on its own database file. It types through the grid's model, moves the cursor or
// calls commitPending, then checks both sides: what the grid shows, and what a separate connection
// reads from the file. An edit goes from typed to pending to stored. A refusal leaves it pending
// with the file unchanged, and discardPending drops it.
class TstBoundGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Lies inside dir_, so it exists only between init and cleanup.
    QString file_;

    // Reads through a connection that lasts for this one call, so the answer is what the file
    // holds and not what the grid has pending.
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        db::Connection c(file_);
        return c.value(sql, params);
    }
    // The connection itself classifies the statement, and the answer picks write or exec; the
    // parameters are passed on either way.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        db::Connection c(file_);
        if (c.writesRows(sql))
            c.write(sql, params);
        else
            c.exec(sql, params);
    }

    // A grid on Items showing three of its four fields.
    std::unique_ptr<BoundGrid> makeGrid()
    {
        auto g = std::make_unique<BoundGrid>();
        g->setRefusalMessage(kRefused);
        // The order here gives the column numbers used in the tests: 0 Nombre, 1 Cantidad, 2
        // Fecha. Origen has no column, so a value found in it came from somewhere other than a
        // cell.
        g->bind(file_, QStringLiteral("Items"),
                {{QStringLiteral("Nombre"), QStringLiteral("Nombre"), BoundGrid::Kind::Text},
                 {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), BoundGrid::Kind::Number},
                 {QStringLiteral("Fecha"), QStringLiteral("Fecha"), BoundGrid::Kind::Date}});
        return g;
    }
    // Takes the path an editor takes when it hands over its text, without opening one. True means
    // the grid accepted the text as typed, not that it is valid: "diez" in Cantidad returns true
    // and is refused only when the row is to be stored.
    static bool type(BoundGrid& g, int row, int col, const QString& text)
    {
        return g.model()->setData(g.model()->index(row, col), text, Qt::EditRole);
    }
    // Reads the display role, so values come back formatted: a stored 2024-01-31 reads as
    // 31/01/2024.
    static QString shown(BoundGrid& g, int row, int col)
    {
        return g.model()->index(row, col).data().toString();
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so no case sees
    // rows left by another. The connection is local and is gone before a test binds its grid.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        file_ = dir_->filePath(QStringLiteral("datos.mdb"));
        db::Connection c(file_, db::Open::Create);
        c.exec(QStringLiteral("CREATE TABLE Items (Nombre TEXT, Cantidad DOUBLE, Fecha DATE, Origen TEXT)"));
        // The source of the refusals by the table. Names are compared trimmed, so " b " collides
        // with "b". SQLite lets NULL names repeat under a unique index, so a row without a name
        // can be stored.
        c.exec(QStringLiteral("CREATE UNIQUE INDEX ItemsNombre ON Items (trim(Nombre))"));
        c.exec(QStringLiteral("CREATE TABLE Log (Nombre TEXT, Nota TEXT)"));
        // Inserted out of rowid order: the grid shows rowid order.
        c.write(QStringLiteral("INSERT INTO Items (rowid, Nombre, Cantidad, Fecha) VALUES (5, 'b', 2.5, '2024-01-31')"));
        // With rowid order, grid row 0 is 'a' (rowid 2), grid row 1 is 'b' (rowid 5) and grid row
        // 2 is the empty line. The tests' row numbers rest on this.
        c.write(QStringLiteral("INSERT INTO Items (rowid, Nombre, Cantidad, Fecha) VALUES (2, 'a', 10, NULL)"));
    }
    // Runs after the test's own grid is destroyed; deleting the QTemporaryDir removes the
    // directory and the database in it.
    void cleanup() { dir_.reset(); }

    void showsRowsInRowidOrderWithAnEmptyLastLine()
    {
        auto g = makeGrid();
        QCOMPARE(g->storedRows(), 2);
        // Two stored rows plus the empty line; storedRows leaves that line out.
        QCOMPARE(g->model()->rowCount(), 3);
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cantidad"));
        QCOMPARE(shown(*g, 0, 0), QStringLiteral("a"));
        QCOMPARE(shown(*g, 0, 1), QStringLiteral("10"));
        QCOMPARE(shown(*g, 0, 2), QString());
        QCOMPARE(shown(*g, 1, 1), QStringLiteral("2.5"));
        QCOMPARE(shown(*g, 1, 2), QStringLiteral("31/01/2024"));
        QCOMPARE(shown(*g, 2, 0), QString());
        // rowId turns a grid position into the table's rowid, which is the number the signals and
        // hooks carry.
        QCOMPARE(g->rowId(1), qint64(5));
        QCOMPARE(g->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
    }

    void anEditIsStoredInPlaceInStoredForm()
    {
        auto g = makeGrid();
        QList<bool> afterAdded;
        BoundGrid::Hooks h;
        h.afterStore = [&](db::Connection&, const BoundGrid::Row&, qint64, bool added) { afterAdded << added; };
        g->setHooks(h);
        QSignalSpy stored(g.get(), &BoundGrid::rowStored);
        QSignalSpy edited(g.get(), &BoundGrid::cellEdited);

        QVERIFY(type(*g, 1, 1, QStringLiteral("7.5")));
        // Read day first, with a two-digit year: 1/2/24 is 1 February 2024, stored as 2024-02-01
        // and shown as 01/02/2024 once the row is stored.
        QVERIFY(type(*g, 1, 2, QStringLiteral("1/2/24")));
        QCOMPARE(edited.size(), 2);
        QVERIFY(g->hasPending());
        QCOMPARE(value(QStringLiteral("SELECT Cantidad FROM Items WHERE rowid = 5")).toDouble(), 2.5);  // not yet
        QVERIFY(g->commitPending());

        QCOMPARE(value(QStringLiteral("SELECT Cantidad FROM Items WHERE rowid = 5")).toDouble(), 7.5);
        QCOMPARE(value(QStringLiteral("SELECT Fecha FROM Items WHERE rowid = 5")).toString(), QStringLiteral("2024-02-01"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Items")).toInt(), 2);
        QCOMPARE(shown(*g, 1, 2), QStringLiteral("01/02/2024"));
        QCOMPARE(stored.size(), 1);
        // The first argument of rowStored is the rowid; the second, checked for a new row further
        // down, tells whether the row was added.
        QCOMPARE(stored[0][0].toLongLong(), qint64(5));
        QCOMPARE(afterAdded, QList<bool>{false});
        QVERIFY(!g->hasPending());
    }

    // Typing what a cell already shows succeeds but leaves nothing pending and emits nothing.
    // Empty text on the last line does not start a new row either, so the count stays at three.
    void anUnchangedCellMakesNoEdit()
    {
        auto g = makeGrid();
        QSignalSpy edited(g.get(), &BoundGrid::cellEdited);
        QVERIFY(type(*g, 1, 2, QStringLiteral("31/01/2024")));
        QVERIFY(type(*g, 2, 0, QString()));  // the empty last line left empty
        QVERIFY(!g->hasPending());
        QCOMPARE(edited.size(), 0);
        QCOMPARE(g->model()->rowCount(), 3);
    }

    // Storing is tied to the current row, not to the current cell. Events are processed after each
    // move, so that work the grid may have queued is done before the checks.
    void leavingTheRowStoresIt()
    {
        auto g = makeGrid();
        g->show();
        g->setCurrentIndex(g->model()->index(0, 1));
        QVERIFY(type(*g, 0, 1, QStringLiteral("11")));
        g->setCurrentIndex(g->model()->index(0, 2));  // same row: nothing stored
        QCoreApplication::processEvents();
        QVERIFY(g->hasPending());
        g->setCurrentIndex(g->model()->index(1, 2));
        QCoreApplication::processEvents();
        QVERIFY(!g->hasPending());
        QCOMPARE(value(QStringLiteral("SELECT Cantidad FROM Items WHERE rowid = 2")).toDouble(), 11.0);
    }

    void aNewRowTakesDefaultsAndItsHookWritesInTheSameTransaction()
    {
        auto g = makeGrid();
        BoundGrid::Hooks h;
        // Runs when the first cell of the empty line is typed. The keys are field names and the
        // values are in stored form, hence 2024-03-15 here and 15/03/2024 on screen.
        h.newRow = [](BoundGrid::Row& row) {
            row[QStringLiteral("Fecha")] = QStringLiteral("2024-03-15");
            row[QStringLiteral("Origen")] = QStringLiteral("tecleado");  // a field not shown
        };
        // The hook must write through the connection it is given: that is what ties the Log row to
        // the stored row, so both are kept or undone together.
        h.afterStore = [](db::Connection& c, const BoundGrid::Row& row, qint64, bool added) {
            if (added)
                c.write(QStringLiteral("INSERT INTO Log (Nombre, Nota) VALUES (?, 'nuevo')"),
                        {row.value(QStringLiteral("Nombre"))});
        };
        g->setHooks(h);
        QSignalSpy started(g.get(), &BoundGrid::newRowStarted);
        QSignalSpy stored(g.get(), &BoundGrid::rowStored);

        QVERIFY(type(*g, 2, 0, QStringLiteral("c")));
        QCOMPARE(started.size(), 1);
        QCOMPARE(shown(*g, 2, 2), QStringLiteral("15/03/2024"));
        QCOMPARE(g->model()->rowCount(), 4);  // a fresh empty line below the row being added
        // A row being added has its own line but does not count as stored: two stored, one pending
        // and one empty make four lines. After the commit it is three stored and one empty, again
        // four.
        QCOMPARE(g->storedRows(), 2);
        QVERIFY(type(*g, 2, 1, QStringLiteral("4")));
        // Still one: the second cell typed belongs to the row already started, so the defaults are
        // not applied again.
        QCOMPARE(started.size(), 1);
        QVERIFY(g->commitPending());

        QCOMPARE(g->storedRows(), 3);
        QCOMPARE(g->model()->rowCount(), 4);
        const auto rid = stored[0][0].toLongLong();
        QVERIFY(stored[0][1].toBool());
        db::Connection c(file_);
        const auto rec = c.firstRow(QStringLiteral("SELECT Nombre, Cantidad, Fecha, Origen FROM Items WHERE rowid = ?"), {rid});
        QVERIFY(rec);
        QCOMPARE(rec->value(0).toString(), QStringLiteral("c"));
        QCOMPARE(rec->value(1).toDouble(), 4.0);
        QCOMPARE(rec->value(2).toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(rec->value(3).toString(), QStringLiteral("tecleado"));
        QCOMPARE(c.value(QStringLiteral("SELECT Nombre FROM Log")).toString(), QStringLiteral("c"));
        // SQLite gives the new row a rowid one above the highest, 6 here, so it sorts after 5 and
        // keeps its place at grid row 2.
        QCOMPARE(g->rowId(2), rid);
    }

    // Each case types a text that must be refused, then a correction that must be stored. The last
    // column is the whole table afterwards, as name=quantity=date joined by commas with NULL left
    // empty: "c==" is a row with only a name.
    void refusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fixCol");
        QTest::addColumn<QString>("fix");
        QTest::addColumn<QString>("after");
        QTest::newRow("not a number") << 0 << 1 << "diez" << kRefused << 1 << "11" << "a=11.0=,b=2.5=2024-01-31";
        // 2024 is a leap year, so 29 February exists, while 31 February exists in no year.
        QTest::newRow("not a date") << 0 << 2 << "31/02/2024" << kRefused << 2 << "29/02/2024"
                                    << "a=10.0=2024-02-29,b=2.5=2024-01-31";
        QTest::newRow("the hook refuses") << 0 << 0 << "prohibido" << "No se permite" << 0 << "c"
                                          << "c=10.0=,b=2.5=2024-01-31";
        QTest::newRow("the table refuses") << 0 << 0 << " b " << kRefused << 0 << "c" << "c=10.0=,b=2.5=2024-01-31";
        QTest::newRow("new row, the table refuses") << 2 << 0 << "b" << kRefused << 0 << "c"
                                                    << "a=10.0=,b=2.5=2024-01-31,c==";
        // The corrected row has a quantity and no name, which the unique index accepts; it reads
        // back as "=1.0=".
        QTest::newRow("new row, not a number") << 2 << 1 << "x1" << kRefused << 1 << "1"
                                               << "a=10.0=,b=2.5=2024-01-31,=1.0=";
    }
    void refusals()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, fixCol);
        QFETCH(QString, fix);
        QFETCH(QString, after);
        auto g = makeGrid();
        BoundGrid::Hooks h;
        // An empty answer lets the row be stored; any other text refuses it and is shown in place
        // of the general message.
        h.beforeStore = [](db::Connection&, BoundGrid::Row& r, qint64) {
            return r.value(QStringLiteral("Nombre")).toString() == QLatin1String("prohibido")
                       ? QStringLiteral("No se permite")
                       : QString();
        };
        // Leaves one Log row for each row stored, so the count must be 0 after the refusal and 1
        // after the correction.
        h.afterStore = [](db::Connection& c, const BoundGrid::Row&, qint64, bool) {
            c.write(QStringLiteral("INSERT INTO Log (Nota) VALUES ('guardada')"));
        };
        g->setHooks(h);
        QSignalSpy refused(g.get(), &BoundGrid::rowRefused);
        QSignalSpy stored(g.get(), &BoundGrid::rowStored);
        msg::Script s;
        // Joining NULL with || gives NULL, and group_concat skips NULLs, so without ifnull a row
        // with an empty field would vanish from the result. The inner query puts the rows in rowid
        // order first. Cantidad is a real column, so 10 reads as 10.0.
        const QString all = QStringLiteral(
            "SELECT group_concat(ifnull(Nombre, '') || '=' || ifnull(Cantidad, '') || '=' || ifnull(Fecha, '')) "
            "FROM (SELECT * FROM Items ORDER BY rowid)");

        QVERIFY(type(*g, row, col, text));
        QVERIFY(!g->commitPending());

        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(refused.size(), 1);
        // Nothing was written, and nothing typed is lost: the row stays as
        // typed, pending, and becomes the current row.
        QCOMPARE(value(all).toString(), QStringLiteral("a=10.0=,b=2.5=2024-01-31"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Log")).toInt(), 0);
        QVERIFY(g->hasPending());
        QCOMPARE(shown(*g, row, col), text);
        QCOMPARE(g->currentIndex().row(), row);
        QCOMPARE(g->storedRows(), 2);
        // A refused new row keeps its own line above the fresh empty one, which makes four; a
        // refused stored row adds no line.
        QCOMPARE(g->model()->rowCount(), row == 2 ? 4 : 3);

        // Corrected, it is stored.
        QVERIFY(type(*g, row, fixCol, fix));
        QVERIFY(g->commitPending());
        QVERIFY(!g->hasPending());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(value(all).toString(), after);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Log")).toInt(), 1);
        QCOMPARE(g->storedRows(), row == 2 ? 3 : 2);
        // Still the one message from the refusal: storing the corrected row showed none.
        QCOMPARE(s.texts(), QStringList{message});
    }

    void leavingARefusedRowComesBackToIt()
    {
        auto g = makeGrid();
        g->show();
        msg::Script s;
        g->setCurrentIndex(g->model()->index(0, 1));
        QVERIFY(type(*g, 0, 1, QStringLiteral("diez")));
        // The move triggers the store, which fails on "diez", so the cursor is brought back from
        // row 1.
        g->setCurrentIndex(g->model()->index(1, 0));
        QCoreApplication::processEvents();
        QCOMPARE(s.texts(), QStringList{kRefused});
        QCOMPARE(g->currentIndex(), g->model()->index(0, 1));  // on the cell at fault
        QVERIFY(g->hasPending());
        QCOMPARE(shown(*g, 0, 1), QStringLiteral("diez"));

        QVERIFY(type(*g, 0, 1, QStringLiteral("12")));
        g->setCurrentIndex(g->model()->index(1, 0));
        QCoreApplication::processEvents();
        QVERIFY(!g->hasPending());
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(value(QStringLiteral("SELECT Cantidad FROM Items WHERE rowid = 2")).toDouble(), 12.0);
        QCOMPARE(s.texts().size(), 1);
    }

    void typedWithTheKeyboardARefusedRowHoldsTheCursor()
    {
        auto g = makeGrid();
        g->show();
        msg::Script s;
        // A repeated name typed on the empty last line, then the cursor moved up.
        g->setCurrentIndex(g->model()->index(2, 0));
        // A key pressed on a cell opens its editor with that key as the first text, so the line
        // edit can be looked up only after this.
        QTest::keyClick(g.get(), Qt::Key_A);
        auto* editor = g->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("a"));
        // Return hands the text to the model and ends the editing of the cell. The cursor is still
        // on the row, so the row is pending and no message has appeared.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(g->hasPending());
        QTest::keyClick(g.get(), Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(s.texts(), QStringList{kRefused});
        QCOMPARE(g->currentIndex().row(), 2);
        QCOMPARE(shown(*g, 2, 0), QStringLiteral("a"));
        // Dropping a row being added takes its line away too, so the grid is back to two stored
        // rows and the empty line.
        g->discardPending();
        QVERIFY(!g->hasPending());
        QCOMPARE(g->model()->rowCount(), 3);

        // A stored row renamed to its neighbour's name, left with the editor
        // still open: back on it, as typed.
        g->setCurrentIndex(g->model()->index(1, 0));
        QTest::keyClick(g.get(), Qt::Key_A);
        editor = g->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Sent to the open editor, not to the grid: its text must first reach the model, and only
        // then is the row left and refused.
        QTest::keyClick(editor, Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(s.texts(), (QStringList{kRefused, kRefused}));
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(shown(*g, 1, 0), QStringLiteral("a"));
        QCOMPARE(value(QStringLiteral("SELECT group_concat(Nombre) FROM Items")).toString(), QStringLiteral("a,b"));
    }

    // Escape on the grid leaves the row being edited as the grid shows it,
    // refused or not yet stored (the window asks before throwing it away);
    // discardPending undoes it.
    void escapeKeepsTheRowBeingEdited_data()
    {
        // shownAfter is what the cell must return to once the edit is discarded: the stored value
        // for an existing row, nothing for a new one.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("stored row, refused") << 0 << 0 << "b" << true << "a";
        QTest::newRow("stored row, not stored yet") << 1 << 1 << "3" << false << "2.5";
        QTest::newRow("new row, refused") << 2 << 0 << "a" << true << "";
        QTest::newRow("new row, not stored yet") << 2 << 1 << "4" << false << "";
    }
    void escapeKeepsTheRowBeingEdited()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(QString, shownAfter);
        auto g = makeGrid();
        g->show();
        msg::Script s;
        g->setCurrentIndex(g->model()->index(row, col));
        QVERIFY(type(*g, row, col, text));
        // Only the refused cases try to store; in the others Escape meets a row that no attempt
        // has been made to store.
        if (refused)
            QVERIFY(!g->commitPending());
        QTest::keyClick(g.get(), Qt::Key_Escape);
        QVERIFY(g->hasPending());
        QCOMPARE(shown(*g, row, col), text);
        g->discardPending();
        QVERIFY(!g->hasPending());
        QCOMPARE(shown(*g, row, col), shownAfter);
        QCOMPARE(g->model()->rowCount(), 3);
        QCOMPARE(value(QStringLiteral("SELECT group_concat(Nombre || '=' || Cantidad) FROM Items")).toString(),
                 QStringLiteral("a=10.0,b=2.5"));
        // Undone, the row no longer holds the grid: storing has nothing to do.
        QVERIFY(g->commitPending());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Items")).toInt(), 2);
    }

    void aFailingHookUndoesTheRow()
    {
        auto g = makeGrid();
        BoundGrid::Hooks h;
        // Throws after the row has been written, so the count of 2 below shows the insertion being
        // undone. The message is the text of the Failure, not the grid's general one.
        h.afterStore = [](db::Connection&, const BoundGrid::Row&, qint64, bool) { throw Failure(QStringLiteral("disco lleno")); };
        g->setHooks(h);
        msg::Script s;
        QVERIFY(type(*g, 2, 0, QStringLiteral("c")));
        QVERIFY(!g->commitPending());
        QCOMPARE(s.texts(), QStringList{QStringLiteral("disco lleno")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Items")).toInt(), 2);
        QCOMPARE(g->storedRows(), 2);
        // What was typed stays, to be stored again.
        QVERIFY(g->hasPending());
        QCOMPARE(shown(*g, 2, 0), QStringLiteral("c"));
    }

    void typingOnAnotherRowStoresThePendingOneFirst()
    {
        auto g = makeGrid();
        msg::Script s;
        QVERIFY(type(*g, 0, 1, QStringLiteral("12")));
        // Typing on row 1 stores the 12 pending on row 0. The 13 itself stays pending and is then
        // replaced by "x", so it does not reach the file and 'b' keeps 2.5.
        QVERIFY(type(*g, 1, 1, QStringLiteral("13")));
        QCOMPARE(value(QStringLiteral("SELECT Cantidad FROM Items WHERE rowid = 2")).toDouble(), 12.0);
        // A refused row stops the second edit.
        QVERIFY(type(*g, 1, 1, QStringLiteral("x")));
        // Row 1 cannot be stored, so the grid turns down the text for row 0 at once and setData
        // returns false.
        QVERIFY(!type(*g, 0, 1, QStringLiteral("14")));
        QCOMPARE(s.texts(), QStringList{kRefused});
        QCOMPARE(value(QStringLiteral("SELECT group_concat(Cantidad) FROM Items")).toString(), QStringLiteral("12.0,2.5"));
    }

    void removingTheCurrentRow()
    {
        auto g = makeGrid();
        QList<QString> removed;
        BoundGrid::Hooks h;
        // Runs within the removal, on its connection, and still gets the fields of the row
        // deleted, so the name can be logged.
        h.afterRemove = [&](db::Connection& c, const BoundGrid::Row& row, qint64) {
            c.write(QStringLiteral("INSERT INTO Log (Nombre, Nota) VALUES (?, 'borrado')"), {row.value(QStringLiteral("Nombre"))});
            removed << row.value(QStringLiteral("Nombre")).toString();
        };
        g->setHooks(h);
        QVERIFY(!g->removeCurrent());  // no current row

        g->setCurrentStoredRow(1);
        QVERIFY(type(*g, 1, 1, QStringLiteral("99")));  // an edit of the row deleted is dropped
        QVERIFY(g->removeCurrent());
        QCOMPARE(removed, QList<QString>{QStringLiteral("b")});
        QCOMPARE(value(QStringLiteral("SELECT group_concat(Nombre) FROM Items")).toString(), QStringLiteral("a"));
        QCOMPARE(value(QStringLiteral("SELECT Nombre FROM Log")).toString(), QStringLiteral("b"));
        QCOMPARE(g->storedRows(), 1);

        // A row still being added is dropped without touching the table.
        QVERIFY(type(*g, 1, 0, QStringLiteral("nuevo")));
        // With 'b' gone, grid row 1 was the empty line; typing there started a new row, and
        // removing it brings the lines from three back to two.
        g->setCurrentIndex(g->model()->index(1, 0));
        QVERIFY(g->removeCurrent());
        QVERIFY(!g->hasPending());
        QCOMPARE(g->model()->rowCount(), 2);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Items")).toInt(), 1);
    }

    void aRefusedRowStopsTheRemovalOfAnother()
    {
        auto g = makeGrid();
        msg::Script s;
        QVERIFY(type(*g, 1, 1, QStringLiteral("x")));
        g->setCurrentStoredRow(0);
        QVERIFY(!g->removeCurrent());
        // One message covers both the move off the refused row and the failed removal.
        QCOMPARE(s.texts(), QStringList{kRefused});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Items")).toInt(), 2);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(shown(*g, 1, 1), QStringLiteral("x"));
        // On the refused row itself, the deletion takes the row as stored.
        QVERIFY(g->removeCurrent());
        QCOMPARE(value(QStringLiteral("SELECT group_concat(Nombre) FROM Items")).toString(), QStringLiteral("a"));
        QVERIFY(!g->hasPending());
    }

    void aFailingRemovalHookKeepsTheRow()
    {
        auto g = makeGrid();
        BoundGrid::Hooks h;
        // Throwing here undoes the deletion, as it undoes an insertion in afterStore: the row
        // stays in the table and in the grid.
        h.afterRemove = [](db::Connection&, const BoundGrid::Row&, qint64) { throw Failure(QStringLiteral("no se pudo")); };
        g->setHooks(h);
        msg::Script s;
        g->setCurrentStoredRow(0);
        QVERIFY(!g->removeCurrent());
        QCOMPARE(s.texts(), QStringList{QStringLiteral("no se pudo")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Items")).toInt(), 2);
        QCOMPARE(g->storedRows(), 2);
    }

    // A yes/no column: shown True or False, stored 1 or 0 from the words or
    // a number typed, empty as no, anything else refused.
    void yesNoCells_data()
    {
        QTest::addColumn<QString>("typed");
        // An invalid QVariant marks a text that must be refused.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("True") << "True" << QVariant(1);
        QTest::newRow("false, any case") << "fALSE" << QVariant(0);
        QTest::newRow("Sí") << " Sí " << QVariant(1);
        QTest::newRow("No") << "no" << QVariant(0);
        QTest::newRow("-1") << "-1" << QVariant(1);
        QTest::newRow("0") << "0" << QVariant(0);
        QTest::newRow("empty") << "" << QVariant(0);
        QTest::newRow("other text") << "quizás" << QVariant();
    }
    void yesNoCells()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        // Starts the row at yes, so a stored 0 is a visible change and a refused text must leave
        // the 1 in place.
        exec(QStringLiteral("UPDATE Items SET Origen = 1 WHERE rowid = 2"));
        BoundGrid g;
        g.setRefusalMessage(kRefused);
        g.bind(file_, QStringLiteral("Items"),
               {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                {QStringLiteral("Origen"), QStringLiteral("Origen"), BoundGrid::Kind::YesNo}});
        QCOMPARE(shown(g, 0, 1), QStringLiteral("True"));
        // NULL is shown as an empty cell, not as False, although emptying a cell stores 0.
        QCOMPARE(shown(g, 1, 1), QString());  // never given
        msg::Script s;
        QVERIFY(type(g, 0, 1, typed));
        QCOMPARE(g.commitPending(), stored.isValid());
        const QVariant now = value(QStringLiteral("SELECT Origen FROM Items WHERE rowid = 2"));
        if (stored.isValid()) {
            // Origen is a TEXT column, so SQLite keeps the 1 or 0 as text; both sides are compared
            // as integers.
            QCOMPARE(now.toInt(), stored.toInt());
            QCOMPARE(shown(g, 0, 1), stored.toInt() ? QStringLiteral("True") : QStringLiteral("False"));
            QVERIFY(s.texts().isEmpty());
        } else {
            QCOMPARE(now.toInt(), 1);
            QCOMPARE(s.texts(), QStringList{kRefused});
        }
    }

    void bindingAMissingFileOrTableFails()
    {
        BoundGrid g;
        QVERIFY_THROWS_EXCEPTION(Failure, g.bind(dir_->filePath(QStringLiteral("no.mdb")), QStringLiteral("Items"), {}));
        QVERIFY_THROWS_EXCEPTION(Failure, g.bind(file_, QStringLiteral("NoHay"), {}));
        QVERIFY(!g.isBound());
        // An unbound grid does not have even the empty last line.
        QCOMPARE(g.model()->rowCount(), 0);
    }
};

// Supplies the application object that widgets need and runs the private slots. The moc include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstBoundGrid)
#include "tst_boundgrid.moc"
