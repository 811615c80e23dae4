// The stock and staff listings: the cells gathered from each catalogue table,
// the totals, the printed text line for line, and what the window adds.
#include <QTest>
#include <QTimer>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "controls.h"
#include "farm_reports_windows.h"
#include "fixture.h"
#include "formprint.h"
#include "listado.h"
#include "listados.h"
#include "messages.h"
#include "windows.h"

using namespace listings;

namespace {

// Stands for the company heading passed to the report: a line of blanks, then the name, each
// closed by CR LF. Because it ends with a line end, the expected texts can join it directly to the
// first rule.
const QString kCompany = QStringLiteral("    \r\nGranja\r\n");
const QString kEol = QStringLiteral("\r\n");

// Four feeds: a long name and supplier, a tab in the description, an empty
// price, a negative price, a stock that is not a number and a long code.
void feeds(FixtureFarm& f)
{
    // Unidad supplies the Existencia cell of this listing, and Unidad times Precio gives Valor
    // Total. The rows together must add up to 10 + 0 - 15 + 3703.5 = 3698.5.
    const QString sql = QStringLiteral("INSERT INTO Alimentos (Codigo, Nombre, Unidad, Precio, Proveedor, Telefono, "
                                       "\"Descripcion del alimento\") VALUES (?,?,?,?,?,?,?)");
    // The tab inside the description must end the cell, so only "Bulto" is expected in the grid.
    // The name and the supplier are longer than their printed columns, which lets the report test
    // check the cut.
    f.exec("alimentos.mdb", sql,
           {1, "Concentrado de iniciacion extra", "4", 2.5, "Agropecuaria del Valle", "5551234", "Bulto\tde 40 kg"});
    // The null price must stay an empty cell while the line's value is still "$0.00". The carriage
    // return in the supplier leaves just "Juan".
    f.exec("alimentos.mdb", sql, {2, "Maiz", "10", QVariant(), "Juan\rPerez", "", QVariant()});
    f.exec("alimentos.mdb", sql, {3, "Sal", "1", -15, QVariant(), QVariant(), QVariant()});
    // The code exceeds 2,147,483,647, so it is written as a 64-bit literal. The stock "3 bultos"
    // keeps its text in the cell but counts by its leading number: 3 x 1234.5 = 3703.5.
    f.exec("alimentos.mdb", sql, {12345678901LL, "Melaza", "3 bultos", 1234.5, QVariant(), QVariant(), "Liquida"});
}

// Two tools: one whole, one with no quantity and a value that is no number.
void tools(FixtureFarm& f)
{
    const QString sql = QStringLiteral("INSERT INTO Herramientas (Codigo, Nombre, Cantidad, ValorUnit, Uso, "
                                       "ExistenciaMin, Proveedor) VALUES (?,?,?,?,?,?,?)");
    f.exec("Inventario.mdb", sql, {1, "Pala", 3, "15000", "Limpieza de corrales", "1", "Ferreteria"});
    // The null quantity gives an empty cell and "abc" is shown unchanged as the unit value. The
    // line's value is "$0.00", so the total stays at the first tool's 3 x 15000 = 45000.
    f.exec("Inventario.mdb", sql, {2, "Carretilla", QVariant(), "abc", QVariant(), QVariant(), QVariant()});
}

// Two employees: one with a stored entry date, a long address and identity
// number; an inactive one with no date and no working days.
void employees(FixtureFarm& f)
{
    // The entry date is stored in the apellido column: the value put there is what the listing
    // shows under Fecha Ingreso.
    const QString sql = QStringLiteral("INSERT INTO Empleados (Codigo, Nombre, apellido, Telefono, Direccion, Cedula, "
                                       "SalarioMensual, Horasmensual, Funcion, Activo) VALUES (?,?,?,?,?,?,?,?,?,?)");
    f.exec("actual.mdb", sql,
           {1, "Ana Maria Rodriguez Gomez", "2020-02-01", "3001234567", "Calle 10 # 20-30 Barrio Centro",
            "12345678901", 900000, 26, "Porquero", 1});
    // Activo is 0 here, yet the listing must still count this employee and add the salary, which
    // is stored as text: 900000 + 1250.75 = 901250.75. "sin fecha" is not a date and must reach
    // the cell unchanged.
    f.exec("actual.mdb", sql, {2, "Luis", "sin fecha", QVariant(), "Finca", QVariant(), "1250.75", 0, QVariant(), 0});
}

// One plain row is enough for this listing: the stock, stored as the text '30', times the price
// 1200 gives 36000 both for the line and for the total.
void oneDrug(FixtureFarm& f)
{
    f.exec("droga.mdb",
           "INSERT INTO Drogas (Codigo, Nombre, Existencia, Precio, Unidad, Proveedor, Psologia) "
           "VALUES (7, 'Ivermectina', '30', 1200, 'ml', 'Vet', '1 ml/50 kg')");
}

// Puts a line end after the last line too, not just between lines, since the report closes its
// final rule with one. Splitting the result on kEol therefore gives one empty last element.
QString lines(const QStringList& l) { return l.join(kEol) + kEol; }

}  // namespace

// Checks the listings at three levels, using the same fixture rows. First come the cells, count
// and total that read() gathers; then the text that listings::report() builds from them; last the
// windows, compared with a fresh read() of the same folder. Most tests are driven by a data
// function whose rows name a window, and that name picks the Listing out of all(). A changed
// fixture row therefore alters the expected values in several tests at once.
class TstListados : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the windows are registered by the time the
    // later tests create them by name.
    void initTestCase() { registerFarmReportWindows(); }

    // Each listing's cells, count and total from one fixture table.
    void cells_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<QStringList>>("cells");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("total");
        // The first list is the heading row, so the cells hold one row more than the count. Unit
        // and line values have two decimals, "$2.50", but a negative whole amount appears as
        // "($15)" without any. The total follows another format and drops the closing zero:
        // "$3,698.5".
        QTest::newRow("feed") << "r_alimentos"
                              << QList<QStringList>{
                                     {"Codigo", "Nombre", "Existencia", "Valor Unitario", "Valor Total", "Proveedor",
                                      "Telefono", "Descripción"},
                                     {"1", "Concentrado de iniciacion extra", "4", "$2.50", "$10.00",
                                      "Agropecuaria del Valle", "5551234", "Bulto"},
                                     {"2", "Maiz", "10", "", "$0.00", "Juan", "", ""},
                                     {"3", "Sal", "1", "($15)", "($15)", "", "", ""},
                                     {"12345678901", "Melaza", "3 bultos", "$1,234.50", "$3,703.50", "", "", "Liquida"}}
                              << 4 << "$3,698.5";
        QTest::newRow("tools") << "r_inventario"
                               << QList<QStringList>{{"Codigo", "Nombre", "Cantidad", "Valor Unitario", "Valor Total",
                                                      "Uso", "Existencia Minima", "Proveedor"},
                                                     {"1", "Pala", "3", "$15,000.00", "$45,000.00",
                                                      "Limpieza de corrales", "1", "Ferreteria"},
                                                     {"2", "Carretilla", "", "abc", "$0.00", "", "", ""}}
                               << 2 << "$45,000.";
        // The stored 2020-02-01 is shown day first, as 01/02/2020. Salaries use the same format as
        // the total, with decimals only when present: "$900,000." but "$1,250.75". The total adds
        // the salaries alone; the hours, 26 and 0, do not multiply them.
        QTest::newRow("employees") << "r_listaempleados"
                                   << QList<QStringList>{{"Codigo", "Nombre", "Fecha Ingreso", "Telefono", "Direccion",
                                                          "Cédula", "Salario Mensual", "Horas Mensuales", "Funcion"},
                                                         {"1", "Ana Maria Rodriguez Gomez", "01/02/2020", "3001234567",
                                                          "Calle 10 # 20-30 Barrio Centro", "12345678901", "$900,000.",
                                                          "26", "Porquero"},
                                                         {"2", "Luis", "sin fecha", "", "Finca", "", "$1,250.75", "0",
                                                          ""}}
                                   << 2 << "$901,250.75";
        QTest::newRow("drugs") << "r_invdrogas"
                               << QList<QStringList>{{"Codigo", "Nombre", "Existencia", "Valor Unitario", "Valor total",
                                                      "Unidad", "Proveedor", "Psologia"},
                                                     {"7", "Ivermectina", "30", "$1,200.00", "$36,000.00", "ml", "Vet",
                                                      "1 ml/50 kg"}}
                               << 1 << "$36,000.";
    }
    void cells()
    {
        QFETCH(QString, window);
        QFETCH(QList<QStringList>, cells);
        QFETCH(int, count);
        QFETCH(QString, total);
        FixtureFarm f;
        feeds(f);
        tools(f);
        employees(f);
        oneDrug(f);
        const Listing* l = nullptr;
        // The window name is the key that ties a data row to its Listing. The pointer stays null
        // when no entry matches, and the check after the loop stops the test before it is used.
        for (const Listing* each : all())
            if (each->window == window)
                l = each;
        QVERIFY(l);
        const Sheet s = read(f.dataDir(), *l);
        QCOMPARE(s.cells, cells);
        QCOMPARE(s.count, count);
        QCOMPARE(countText(s.count), QString::number(count));
        // The total is compared as formatted text, so this also covers totalText() with sums taken
        // from real rows.
        QCOMPARE(totalText(s.total), total);
    }

    // The total keeps its decimals only when it has them.
    void totals_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("text");
        // A whole amount keeps its decimal point with nothing after it, "$10.", and zero gives
        // "$0.". A negative whole amount has neither point nor minus sign, only parentheses.
        QTest::newRow("whole") << 10.0 << "$10.";
        QTest::newRow("decimals") << 10.25 << "$10.25";
        QTest::newRow("negative") << -15.0 << "($15)";
        QTest::newRow("zero") << 0.0 << "$0.";
    }
    void totals()
    {
        QFETCH(double, total);
        QFETCH(QString, text);
        QCOMPARE(totalText(total), text);
    }

    // The printed text of each listing, line for line.
    void report_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        // The rule widths differ by listing: 83 for feed and tools, 76 for employees, 66 for
        // drugs.
        const QString r83(83, u'_');
        const QString r76(76, u'_');
        const QString r66(66, u'_');
        // Text that is too long is cut at its column's width: the code 12345678901 prints as
        // "1234567", the name stops after 20 characters and the supplier after 14. Short suppliers
        // are filled with blanks to 14, so the trailing blanks in these lines are part of the
        // expected text.
        QTest::newRow("feed")
            << "r_alimentos"
            << kCompany +
                   lines({r83, "", "                                INVENTARIO DE ALIMENTOS",
                          "                                        15/03/2024", r83, "",
                          "COD     DESCRIPCION           EXISTENCIA   VALOR         VALOR       PROVEEDOR",
                          "                                          UNITARIO       TOTAL", r83,
                          "1       Concentrado de inici       4         $2.50        $10.00 Agropecuaria d",
                          "2       Maiz                      10                       $0.00 Juan          ",
                          "3       Sal                        1         ($15)         ($15)               ",
                          "1234567 Melaza              3 bultos     $1,234.50     $3,703.50               ", r83, "",
                          "Total Items    :4", "Total Costo    :$3,698.5", r83});
        // The last printed column is the use, cut to 14 characters: "Limpieza de corrales" becomes
        // "Limpieza de co". The minimum stock and the supplier appear in the grid but not on
        // paper.
        QTest::newRow("tools")
            << "r_inventario"
            << kCompany +
                   lines({r83, "", "                              INVENTARIO DE HERRAMIENTAS",
                          "                                        15/03/2024", r83, "",
                          "COD     DESCRIPCION          EXISTENCIA   VALOR         VALOR       USO",
                          "                                         UNITARIO       TOTAL", r83,
                          "1       Pala                       3    $15,000.00    $45,000.00 Limpieza de co",
                          "2       Carretilla                             abc         $0.00               ", r83, "",
                          "Total Items    :2", "Total Costo    :$45,000.", r83});
        // The entry date prints as dd/MM/yy, whole; the telephone after it
        // keeps a blank between them, and the long identity number prints
        // whole, each growing the line; the address keeps its end.
        QTest::newRow("employees")
            << "r_listaempleados"
            << kCompany + lines({r76, "", "                              LISTADO DE EMPLEADOS",
                                 "                                    15/03/2024", r76, "",
                                 "NOMBRE               FECHA    TELEFONO    DIRECCION  CEDULA      SALARIO",
                                 "                     INGRESO", r76,
                                 "Ana Maria Rodriguez 01/02/20 3001234567 rio Centro 12345678901     $900,000.",
                                 "Luis                in fecha                 Finca               $1,250.75", r76, "",
                                 "Total Empleados :2", "Total Salarios  :$901,250.75", r76});
        // The printed line ends at the total value; unit, supplier and dose are left out. The
        // first heading line keeps six blanks after its last word, and they count in the
        // comparison.
        QTest::newRow("drugs") << "r_invdrogas"
                               << kCompany +
                                      lines({r66, "", "                  INVENTARIO DE DROGAS",
                                             "                          15/03/2024", r66, "",
                                             "COD     DESCRIPCION           EXISTENCIA   VALOR         VALOR      ",
                                             "                                          UNITARIO       TOTAL", r66,
                                             "7       Ivermectina               30     $1,200.00    $36,000.00", r66,
                                             "", "Total Items    :1", "Total Costo    :$36,000.", r66});
    }
    void report()
    {
        QFETCH(QString, window);
        QFETCH(QString, text);
        FixtureFarm f;
        feeds(f);
        tools(f);
        employees(f);
        oneDrug(f);
        for (const Listing* l : all()) {
            if (l->window != window)
                continue;
            const Sheet s = read(f.dataDir(), *l);
            // mid(1) drops the heading row, because the report prints headings of its own. The
            // fixed date keeps the expected text the same on any day. The namespace must be
            // written out, since inside this class a bare report would name the test method.
            const QString got = listings::report(kCompany, QDate(2024, 3, 15), *l, s.cells.mid(1),
                                                 countText(s.count), totalText(s.total));
            // Comparing lists of lines instead of one long string makes a failure point to the
            // first line that differs.
            QCOMPARE(got.split(kEol), text.split(kEol));
        }
    }

    // The heading words stand at their columns, counted from 1.
    void headingColumns()
    {
        // Checks that the word starts at the given column and that a blank stands before it, so a
        // match inside a longer word fails. Column 1 has nothing before it, and testing for that
        // first avoids reading index -1.
        const auto at = [](const QString& line, int column, const QString& word) {
            return line.mid(column - 1, word.size()) == word && (column == 1 || line[column - 2] == u' ');
        };
        QVERIFY(at(alimentos().heading1, 70, "PROVEEDOR"));
        QVERIFY(at(alimentos().heading2, 43, "UNITARIO") && at(alimentos().heading2, 58, "TOTAL"));
        // The tools headings stand one column to the left of the feed ones: EXISTENCIA at 30
        // instead of 31, and UNITARIO at 42 instead of 43.
        QVERIFY(at(herramientas().heading1, 69, "USO") && at(herramientas().heading1, 30, "EXISTENCIA"));
        QVERIFY(at(herramientas().heading2, 42, "UNITARIO") && at(herramientas().heading2, 57, "TOTAL"));
        QVERIFY(at(empleados().heading1, 66, "SALARIO") && at(empleados().heading2, 22, "INGRESO"));
        // The length includes trailing blanks: the last VALOR starts at column 58 and ends at 62,
        // so six blanks follow it.
        QCOMPARE(drogas().heading1.size(), 68);
        QVERIFY(at(drogas().heading1, 58, "VALOR"));
    }

    // A cell ends at its first tab or line end.
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("tab") << "Bulto\tde 40" << "Bulto";
        QTest::newRow("cr") << "Juan\rPerez" << "Juan";
        QTest::newRow("lf") << "Juan\nPerez" << "Juan";
        // A break in the first position gives an empty cell, not the text after it.
        QTest::newRow("first") << "\tx" << "";
        QTest::newRow("none") << "Pala" << "Pala";
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        // Qualified because the test method has the same name and would hide the function.
        QCOMPARE(listings::cut(text), cell);
    }

    // An empty table: the window's message, and the window ends without a grid.
    void emptyTable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        QTest::newRow("tools") << "r_inventario" << "No existen items en el inventario";
        QTest::newRow("employees") << "r_listaempleados" << "No existen empleados registrados";
        QTest::newRow("feed") << "r_alimentos" << "No existen items en el inventario";
        QTest::newRow("drugs") << "r_invdrogas" << "No existen items en el inventario";
    }
    void emptyTable()
    {
        QFETCH(QString, window);
        QFETCH(QString, message);
        // No rows are added, so the fixture's tables are empty here. The script records the
        // messages shown, so the test can read them back afterwards.
        FixtureFarm f;
        msg::Script script;
        std::unique_ptr<Form> w(windows::create(window));
        QVERIFY(w);
        w->show();
        // The window may end only after control returns to the event loop, so this polls instead
        // of checking once. Comparing the messages after that makes sure that exactly one was
        // shown by the time it ended.
        QTRY_VERIFY(w->ended());
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(child<QTableWidget>(*w, "Grid1")->rowCount(), 0);
    }

    // The window shows the gathered cells under their headings and the two
    // totals; the code column is fixed.
    void windowShowsTheListing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label3");
        QTest::newRow("tools") << "r_inventario" << "Listado de inventario" << "Total Items:" << "Costo total:";
        QTest::newRow("employees") << "r_listaempleados" << "Listado de empleados" << "Total Empleados:"
                                   << "Total sueldos:";
        QTest::newRow("feed") << "r_alimentos" << "Listado de inventario de alimentos" << "Total Items:"
                              << "Costo total:";
        QTest::newRow("drugs") << "r_invdrogas" << "Inventario de drogas" << "Total Items:" << "Costo total:";
    }
    void windowShowsTheListing()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, label1);
        QFETCH(QString, label3);
        FixtureFarm f;
        feeds(f);
        tools(f);
        employees(f);
        oneDrug(f);
        msg::Script script;
        std::unique_ptr<Form> w(windows::create(window));
        w->show();
        auto* grid = child<QTableWidget>(*w, "Grid1");
        // Waits until the grid is both filled and visible, because show() alone does not promise
        // that the rows are there yet.
        QTRY_VERIFY(grid->rowCount() > 0 && grid->isVisible());
        const Listing* l = nullptr;
        for (const Listing* each : all())
            if (each->window == window)
                l = each;
        // The window is given no folder, so reading the fixture's folder again also proves that
        // the window took its data from there.
        const Sheet s = read(f.dataDir(), *l);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(child<QLabel>(*w, "Label1")->text(), label1);
        QCOMPARE(child<QLabel>(*w, "Label3")->text(), label3);
        QCOMPARE(child<QLabel>(*w, "Label2")->text(), countText(s.count));
        QCOMPARE(child<QLabel>(*w, "Label4")->text(), totalText(s.total));
        // The row and column counts are checked before the loop. A mismatch ends the test here, so
        // the loop cannot ask for an item or a cell that does not exist.
        QCOMPARE(grid->rowCount(), s.count);
        QCOMPARE(grid->columnCount(), s.cells.first().size());
        for (int c = 0; c < grid->columnCount(); ++c) {
            QCOMPARE(grid->horizontalHeaderItem(c)->text(), s.cells[0][c]);
            // Grid row r matches cell row r + 1, because row 0 of the cells holds the headings.
            for (int r = 0; r < grid->rowCount(); ++r)
                QCOMPARE(grid->item(r, c)->text(), s.cells[r + 1][c]);
        }
        QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(script.texts().isEmpty());
    }

    // "Imprimir" shows the listing's text in the preview; closing the preview
    // fills the window again from the table.
    void printThenRefill()
    {
        FixtureFarm f;
        feeds(f);
        msg::Script script;
        QWidget owner;
        auto* w = new r_alimentos(&owner);
        w->show();
        auto* grid = child<QTableWidget>(*w, "Grid1");
        QTRY_COMPARE(grid->rowCount(), 4);
        QString previewText;
        // Must be set before the click: the click does not return until the preview closes, so
        // only a timer running in the preview's own event loop can act on it. With no preview
        // open, the function returns early, the text stays empty and the check after the click
        // fails.
        QTimer::singleShot(50, w, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            if (!preview || preview == w)
                return;
            previewText = static_cast<formPrint*>(preview)->text();
            // Added while the preview is still open, so the new row can reach the grid only
            // through the refill that follows the closing.
            f.exec("alimentos.mdb", "INSERT INTO Alimentos (Codigo, Nombre, Unidad, Precio) VALUES (9, 'Soya', '2', 5)");
            // Hiding the preview ends its modal loop and lets the click below return.
            preview->hide();
        });
        child<QPushButton>(*w, "Command2")->click();
        QVERIFY(previewText.contains("INVENTARIO DE ALIMENTOS"));
        // The printed total is still the one from before the insert, since the text was taken
        // first.
        QVERIFY(previewText.contains("Total Costo    :$3,698.5\r\n"));
        QCOMPARE(grid->rowCount(), 5);
        // The new feed comes last although its code, 9, is lower than 12345678901, so the rows are
        // not in numeric order of code. It adds 2 x 5 = 10, which takes the total from 3698.5 to
        // 3708.5.
        QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("Soya"));
        QCOMPARE(child<QLabel>(*w, "Label4")->text(), QStringLiteral("$3,708.5"));
        delete w;
        // The preview was only hidden, so it is unloaded by name once the window that opened it is
        // gone.
        windows::unload(QStringLiteral("formPrint"));
        QVERIFY(script.texts().isEmpty());
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstListados)
#include "tst_listados.moc"
