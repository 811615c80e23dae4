// What the sales invoice and the two purchase windows take from their shared
// base, window by window: the date picker by its name beside the date, the
// staged lines with their money in the invoices' format, and which grid the
// user may type into (the sales invoice's, not the purchases').
#include <QTest>

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

#include "boundgrid.h"
#include "childproc.h"
#include "killed.h"
#include "testvfs.h"
#include "c_ingresacompra.h"
#include "cont_comprarcerdos.h"
#include "cont_factura.h"
#include "controls.h"
#include "escogefecha.h"
#include "fixture.h"
#include "folderlock.h"
#include "messages.h"
#include "startup.h"

namespace {

using Make = std::function<Form*()>;

// The grid's text for a cell of its one row, as the user sees it.
QString shown(BoundGrid& grid, const QString& field)
{
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        const QModelIndex i = grid.model()->index(0, c);
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == field)
            return static_cast<QStyledItemDelegate*>(grid.itemDelegateForIndex(i))->displayText(i.data(), QLocale());
    }
    qFatal("no column %s", qPrintable(field));
    return {};
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstInvoiceFormWindows : public QObject {
    Q_OBJECT
private slots:
    void sharedPieces_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("money");  // the caption of the line's total
        QTest::addColumn<bool>("editable");
        QTest::newRow("sales invoice") << Make([] { return new cont_factura; }) << "Command4" << "Precio Total" << true;
        QTest::newRow("supply purchase") << Make([] { return new c_ingresacompra; }) << "Command2" << "Total" << false;
        QTest::newRow("animal purchase") << Make([] { return new cont_comprarcerdos; }) << "Command2" << "Total Precio"
                                         << false;
    }

    void sharedPieces()
    {
        QFETCH(Make, make);
        QFETCH(QString, picker);
        QFETCH(QString, money);
        QFETCH(bool, editable);
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 0, 0)");
        f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
        f.addLot(4, QDate(2024, 1, 1), 1);
        msg::Script script;
        std::unique_ptr<Form> w{make()};
        w->show();
        QVERIFY(!w->ended());

        // The picker stands right after the date and writes into it.
        auto* p = child<EscogeFecha>(*w, picker);
        auto* fila = child<QBoxLayout>(*w, "dateLayout");
        QCOMPARE(fila->indexOf(child<QLineEdit>(*w, "Text1")), 0);
        QCOMPARE(fila->indexOf(p), 1);
        p->open();
        QVERIFY(child<QFrame>(*w, "Frame8")->isVisible());
        p->pick(QDate(2024, 5, 3));
        QCOMPARE(controls::text(*w, "Text1"), QString("03/05/2024"));

        // A staged line shows its money in the invoices' format.
        f.exec("temp.mdb", "INSERT INTO factura (cliente, codigo, cantidad, vunitario, vtotal) "
                           "VALUES ('Agro Sur', '7', 80, 15.4375, 1235)");
        auto* grid = child<BoundGrid>(*w, "DBGrid1");
        grid->refresh();
        QCOMPARE(grid->storedRows(), 1);
        QCOMPARE(shown(*grid, money), QString("$1,235.00"));

        // F2 opens the cell for typing only where the window allows it (a
        // figure of the line; the invoice and the animal are the program's).
        grid->setCurrentIndex(grid->model()->index(0, grid->model()->columnCount() - 1));
        QTest::keyClick(grid, Qt::Key_F2);
        bool editing = false;
        for (QWidget* editor : grid->viewport()->findChildren<QWidget*>())
            editing = editing || editor->isVisible();
        QCOMPARE(editing, editable);
        // The animal a sales line is about ("Código") takes no typing.
        if (editable)
            QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
    }

    // A scratch file that cannot serve is set aside at the start and made
    // anew, the start's box saying so: every invoice window opens on it,
    // empty, and stages and shows a line. It cannot be read: its header
    // overwritten, or one of its tables, also with a rollback journal that a
    // cut transaction left beside it (played into the damaged file, never
    // into the new one); or it reads but cannot serve: a folder under its
    // name, a file that may not be written (for root too: the file is
    // opened read-only by the file system layer under SQLite).
    void aScratchFileThatCannotServeIsRemadeAtStart_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("how");
        for (const char* how : {"header", "table", "table, hot journal", "folder", "read-only"}) {
            QTest::addRow("sales invoice, %s", how) << Make([] { return new cont_factura; }) << how;
            QTest::addRow("supply purchase, %s", how) << Make([] { return new c_ingresacompra; }) << how;
            QTest::addRow("animal purchase, %s", how) << Make([] { return new cont_comprarcerdos; }) << how;
        }
    }

    void aScratchFileThatCannotServeIsRemadeAtStart()
    {
        QFETCH(Make, make);
        QFETCH(QString, how);
        testvfs::install();
        const auto writable = qScopeGuard([] { testvfs::setReadOnlyFiles({}); });
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 0, 0)");
        f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
        f.addLot(4, QDate(2024, 1, 1), 1);
        f.exec("temp.mdb", "INSERT INTO factura (codigo) VALUES ('left behind')");
        const QString temp = f.path("temp.mdb");
        const qint64 pageSize = f.value("temp.mdb", "PRAGMA page_size").toLongLong();
        const qint64 root = f.value("temp.mdb", "SELECT rootpage FROM sqlite_master WHERE name = 'factura'").toLongLong();
        QVERIFY(root > 1);
        const bool header = how == "header";
        if (how.startsWith("table, hot journal")) {
            killed::leaveHotJournal(temp);
            QVERIFY(QFile::exists(temp + "-journal"));
        }
        if (header || how.startsWith("table")) {
            QFile file(temp);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(header ? 0 : (root - 1) * pageSize);
            file.write(QByteArray(header ? 100 : int(pageSize), '\xA5'));
        } else if (how == "folder") {
            QVERIFY(QFile::remove(temp));
            QVERIFY(QDir().mkdir(temp));
            QFile inside(temp + "/dentro.txt");
            QVERIFY(inside.open(QIODevice::WriteOnly));
            inside.write("algo");
        } else if (how == "read-only") {
            QVERIFY(QFile::setPermissions(temp, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            testvfs::setReadOnlyFiles({temp});
        }
        const QByteArray before = bytesOf(temp);
        const bool played = how.contains("journal");  // the journal goes back into the damaged file
        msg::Script script;
        QVERIFY(startup::prepareFolders());
        folderlock::releaseAll();
        QCOMPARE(script.texts().size(), 1);
        const QString told = script.texts().value(0);
        const QString reason = how == "folder"      ? "usar (es una carpeta, no un archivo)"
                               : how == "read-only" ? "usar (no se puede escribir)"
                                                    : "leer (";
        QVERIFY2(told.startsWith("El archivo de trabajo temp.mdb no se podía " + reason), qPrintable(told));
        QVERIFY2(told.endsWith("); se hizo de nuevo, vacío (solo guarda las líneas de las ventanas abiertas). El "
                               "dañado quedó como temp.mdb.dañado."),
                 qPrintable(told));
        // What was set aside is what was there; nothing is left beside the new file.
        if (how == "folder")
            QCOMPARE(bytesOf(f.path("temp.mdb.dañado/dentro.txt")), QByteArray("algo"));
        else if (!played)
            QCOMPARE(bytesOf(f.path("temp.mdb.dañado")), before);
        QVERIFY(QFileInfo(temp).isFile());
        QVERIFY(!QFile::exists(temp + "-journal"));
        QCOMPARE(killed::integrity(temp), QString("ok"));

        script.clear();
        std::unique_ptr<Form> w{make()};
        w->show();
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'\n')));
        QVERIFY(!w->ended());
        auto* grid = child<BoundGrid>(*w, "DBGrid1");
        QVERIFY(grid->isBound());
        QCOMPARE(grid->storedRows(), 0);
        // A line staged now is shown.
        f.exec("temp.mdb", "INSERT INTO factura (cliente, codigo, cantidad, vunitario, vtotal) "
                           "VALUES ('Agro Sur', '7', 80, 15.4375, 1235)");
        grid->refresh();
        QCOMPARE(grid->storedRows(), 1);

        // A scratch file that serves keeps what it holds at the next start.
        w.reset();
        script.clear();
        QVERIFY(startup::prepareFolders());
        folderlock::releaseAll();
        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(f.value("temp.mdb", "SELECT count(*) FROM factura").toInt(), 1);
        QVERIFY(!QFile::exists(f.path("temp.mdb.dañado.1")));
    }
};

TIRSAL_TEST_MAIN(TstInvoiceFormWindows)
#include "tst_invoiceform_windows.moc"
