// What the invoice window and the reprint window add to the invoice's work:
// what they show on opening, the list marks, the recalculation mark, the
// question before posting an unprinted invoice, and their refusals.
#include <QFileInfo>
#include <QTest>

#include "numbers.h"
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "boundgrid.h"
#include "controls.h"
#include "cont_factura.h"
#include "cont_reimprimefac.h"
#include "fixture.h"
#include "formprint.h"
#include "hostilefigures.h"
#include "messages.h"
#include "pdfpages.h"
#include "venta.h"
#include "windows.h"

namespace {

// Lot 4 with the animals "1", "2" and "3", the sow "4.2" registered; one client.
void smallFarm(FixtureFarm& f)
{
    f.exec("actual.mdb", "UPDATE precios SET \"50a\" = 2");
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    f.addLot(4, QDate(2024, 1, 1), 3);
    f.addAnimal(4, "1", QDate(2024, 1, 1), 60, 40);
    f.addAnimal(4, "2", QDate(2024, 1, 1), 70, 40);
    f.addAnimal(4, "3", QDate(2024, 1, 1), 80, 40);
    f.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote) VALUES ('4.2', '4')");
}

void pickLot(cont_factura& w, const QString& code)
{
    auto* combo = child<QComboBox>(w, "Combo2");
    combo->setCurrentIndex(combo->findText(code));
    emit combo->activated(combo->currentIndex());
}

QStringList entries(cont_factura& w)
{
    QStringList out;
    auto* list = child<QListWidget>(w, "List1");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Closes the report preview as soon as it shows.
void closePreviewWhenShown()
{
    QTimer::singleShot(0, [] {
        if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint")))
            QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
    });
}

// Prints the report preview as soon as it shows and closes it; `pdf` gets
// the file written.
void printPreviewWhenShown(QString* pdf)
{
    QTimer::singleShot(0, [pdf] {
        if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint"))) {
            p->printReport();
            *pdf = p->lastPdfFile();
            QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
        }
    });
}

// The money figures of a printed line ("$1,234.56"), in cents.
QList<qint64> dollars(const QString& line)
{
    static const QRegularExpression money(QStringLiteral("\\$([0-9,]+)\\.([0-9]{2})"));
    QList<qint64> out;
    for (auto it = money.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        out << QString(m.captured(1)).remove(u',').toLongLong() * 100 + m.captured(2).toLongLong();
    }
    return out;
}

}  // namespace

class TstVentaWindows : public QObject {
    Q_OBJECT
private slots:
    void openingState();
    void openingWithoutLots();
    void addingMarksEntriesAndRunningFigures();
    void wholeLotMarksAndSelectsEveryEntry();
    void wholeLotAfterSomeMarksEachEntryOnce();
    void runningAmountsAreTheAmountsStored();
    void aPrintedInvoiceAddsUpToTheCent();
    void averageShowsItsFirstFigures();
    void deletingALineAsksForARecalculation();
    void unprintedInvoiceAsksBeforePosting();
    void animalTwiceFocusesTheGrid();
    void printSetsTheMark();
    void reprintWindow();
    void figuresNoFarmHasAreNotBooked_data();
    void figuresNoFarmHasAreNotBooked();
    void weightTypedPerAnimalIsAskedAgain();
    void tabOrderIsTheSameOnEveryScreen();
};

void TstVentaWindows::openingState()
{
    FixtureFarm f;
    smallFarm(f);
    f.exec("contab.mdb", "UPDATE last SET factura = 9");
    f.exec("temp.mdb", "INSERT INTO factura (codigo) VALUES ('left behind')");
    msg::Script script;
    cont_factura w;
    QVERIFY(script.texts().isEmpty());
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("10"));
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("15/03/2024"));
    QVERIFY(child<QCheckBox>(w, "Check4")->isChecked());
    QVERIFY(child<QLineEdit>(w, "Text4")->isHidden());
    QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
    QVERIFY(child<QListWidget>(w, "List1")->isHidden());
    QVERIFY(child<QCheckBox>(w, "Check2")->isChecked());
    QVERIFY(child<QRadioButton>(w, "Option3")->isChecked());
    QVERIFY(child<QLabel>(w, "Label25")->isHidden());
    QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(w, "Combo2")->count(), 1);
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 0);
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->model()->columnCount(), 12);

    child<QCheckBox>(w, "Check4")->click();
    QVERIFY(!child<QLineEdit>(w, "Text4")->isHidden());
    child<QCheckBox>(w, "Check3")->click();
    QVERIFY(!child<QLabel>(w, "Label25")->isHidden());
}

void TstVentaWindows::openingWithoutLots()
{
    FixtureFarm f;
    msg::Script script;
    cont_factura w;
    QCOMPARE(script.texts(), QStringList{"Lo siento, no hay nada que vender"});
    QVERIFY(!w.ended());
}

void TstVentaWindows::addingMarksEntriesAndRunningFigures()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script;
    cont_factura w;
    pickLot(w, "4");
    QCOMPARE(entries(w), QStringList({"1", "Animal de cría No.2", "3"}));
    QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString("70"));
    QCOMPARE(child<QLabel>(w, "Label13")->text(), QString("210"));
    QCOMPARE(child<QLabel>(w, "Label15")->text(), QString("3"));

    child<QCheckBox>(w, "Check1")->click();
    QVERIFY(!child<QListWidget>(w, "List1")->isHidden());
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(script.texts().last(), QString("No ha escogido ningún animal del lote"));

    auto* list = child<QListWidget>(w, "List1");
    list->item(1)->setSelected(true);  // breeding stock: adds nothing
    list->item(2)->setSelected(true);
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(entries(w), QStringList({"1", "Animal de cría No.2", "Facturado:3"}));
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 1);
    QCOMPARE(child<QLabel>(w, "Label19")->text(), QString("70"));  // the average
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString("160"));  // 80 kg at 2 a kilo

    // A marked entry adds nothing; with its mark taken away by a double
    // click, its animal is still on the invoice: it is not added again.
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 1);
    emit list->itemDoubleClicked(list->item(2));
    QCOMPARE(list->item(2)->text(), QString("3"));
    script.clear();
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(script.texts(), QStringList{venta::kYaFacturados});
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 1);
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString("160"));
}

// "Todos los animales del lote.": every entry marked and selected, breeding
// stock and an entry already marked included (it keeps its one mark), the
// selection one range over the list (not an entry at a time); added again,
// the lot adds none and says so, and the marks stay as they were.
void TstVentaWindows::wholeLotMarksAndSelectsEveryEntry()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script;
    cont_factura w;
    pickLot(w, "4");
    auto* list = child<QListWidget>(w, "List1");
    list->item(0)->setText("Facturado:1");
    child<QPushButton>(w, "Command2")->click();
    QVERIFY(script.texts().isEmpty());
    QCOMPARE(entries(w), QStringList({"Facturado:1", "Facturado:Animal de cría No.2", "Facturado:3"}));
    QCOMPARE(list->selectedItems().size(), 3);
    QCOMPARE(list->selectionModel()->selection().size(), 1);
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 3);

    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(script.texts(), QStringList{venta::kYaFacturados});
    QCOMPARE(entries(w), QStringList({"Facturado:1", "Facturado:Animal de cría No.2", "Facturado:3"}));
    QCOMPARE(list->selectionModel()->selection().size(), 1);
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 3);
}

// Two animals marked and added, then the whole lot added: each entry is
// marked once, and each animal is on one line (the rest of the lot after
// the two).
void TstVentaWindows::wholeLotAfterSomeMarksEachEntryOnce()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script;
    cont_factura w;
    pickLot(w, "4");
    child<QCheckBox>(w, "Check1")->click();
    auto* list = child<QListWidget>(w, "List1");
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(entries(w), QStringList({"Facturado:1", "Animal de cría No.2", "Facturado:3"}));
    child<QCheckBox>(w, "Check1")->click();
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(entries(w), QStringList({"Facturado:1", "Facturado:Animal de cría No.2", "Facturado:3"}));
    QCOMPARE(f.value("temp.mdb", "SELECT group_concat(trim(codigo), ',') FROM (SELECT codigo FROM factura "
                                 "ORDER BY rowid)").toString(),
             QString("4.1,4.3,4.2"));
}

// A lot of three animals weighing 301 kilos sold at the average weight
// (100.333333333333 each) and 15 a kilo: the total reads 4515, the amount the
// books keep, not the sum's 4514.99999999999; the kilos keep their decimals.
// Deleting a line and recalculating show amounts the same way, and the
// posted invoice holds what the window showed.
void TstVentaWindows::runningAmountsAreTheAmountsStored()
{
    FixtureFarm f;
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    f.addLot(4, QDate(2024, 1, 1), 3);
    for (const auto& [numero, peso] : {std::pair{"1", 100}, {"2", 100}, {"3", 101}})
        f.addAnimal(4, numero, QDate(2024, 1, 1), peso, 100.0 / 3);
    msg::Script script({QVariant::fromValue(msg::Answer::Ok)});
    cont_factura w;
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    pickLot(w, "4");
    QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString("100.333333333333"));
    child<QCheckBox>(w, "Check2")->click();
    controls::type(w, "Text2", "15");
    child<QPushButton>(w, "Command2")->click();
    QVERIFY(script.texts().isEmpty());
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString("4515"));
    QCOMPARE(child<QLabel>(w, "Label25")->text(), QString("100"));
    QCOMPARE(child<QLabel>(w, "Label19")->text(), QString("300.999999999999"));

    auto* grid = child<BoundGrid>(w, "DBGrid1");
    grid->setCurrentStoredRow(0);
    child<QPushButton>(w, "Command3")->click();
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString("3010"));
    // The line's cost goes with it, before any recalculation.
    QCOMPARE(child<QLabel>(w, "Label25")->text(), QString("66.6667"));
    child<QPushButton>(w, "Command8")->click();
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString("3010"));
    QCOMPARE(child<QLabel>(w, "Label25")->text(), QString("66.6667"));

    child<QPushButton>(w, "Command6")->click();
    QVERIFY(w.ended());
    QCOMPARE(f.row("contab.mdb", "SELECT Totalfactura, totalcosto FROM facturaser"), (QVariantList{3010, 66.6667}));
}

// Five animals at an average of 95.005 kilos and 1.05 a kilo: each line is
// 99.76 to the cent, and the printed page's lines add up to its printed
// total (498.80), which is the window's "Total" and the total booked; the
// reprint of the posted invoice prints the same figures.
void TstVentaWindows::aPrintedInvoiceAddsUpToTheCent()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    FixtureFarm f;
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    f.addLot(4, QDate(2024, 1, 1), 5);
    for (const char* numero : {"1", "2", "3", "4", "5"})
        f.addAnimal(4, numero, QDate(2024, 1, 1), 95, 40);
    QTemporaryDir pdfs;
    formPrint::setPdfFolder(pdfs.path());
    msg::Script script;
    cont_factura w;
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    pickLot(w, "4");
    controls::type(w, "Text3", "95.005");
    child<QCheckBox>(w, "Check2")->click();
    controls::type(w, "Text2", "1.05");
    child<QPushButton>(w, "Command2")->click();
    QVERIFY(script.texts().isEmpty());
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString("498.8"));

    QString pdf;
    printPreviewWhenShown(&pdf);
    child<QPushButton>(w, "Command7")->click();
    formPrint::setPdfFolder(QString());
    QVERIFY(!pdf.isEmpty());
    // The file is named by the invoice: its number and its date.
    QCOMPARE(QFileInfo(pdf).fileName(), QString("Factura 1 2024-03-15.pdf"));
    const QString page = pdfPageText(pdf, 1);
    QList<qint64> lines;
    qint64 total = -1;
    for (const QString& line : page.split(u'\n')) {
        if (line.contains(QStringLiteral("Cerdo No:")))
            lines << dollars(line).value(1, -1);
        else if (line.trimmed().startsWith(QStringLiteral("Totales")))
            total = dollars(line).value(0, -1);
    }
    QCOMPARE(lines, (QList<qint64>{9976, 9976, 9976, 9976, 9976}));
    QCOMPARE(total, 49880);

    child<QPushButton>(w, "Command6")->click();
    QVERIFY(w.ended());
    // Exact texts: a fuzzy comparison takes 498.78 for 498.8.
    QCOMPARE(f.value("contab.mdb", "SELECT Totalfactura FROM facturaser").toString(), QString("498.8"));
    QCOMPARE(f.value("contab.mdb", "SELECT group_concat(vtotal, ' ') FROM factura").toString(),
             QString("99.76 99.76 99.76 99.76 99.76"));
    const auto posted = venta::posteada(f.dataDir(), "1");
    QVERIFY(posted);
    const auto reprint = venta::reimpresion(f.dataDir(), *posted);
    QVERIFY(reprint);
    QCOMPARE(reprint->total, QString("$498.80"));
    for (const venta::LineaDoc& l : reprint->lineas)
        QCOMPARE(l.vtotal.toString(), QString("99.76"));
}

// The average weight, wider than its box, shows from its first character:
// 100.33..., never the tail ".333333333333".
void TstVentaWindows::averageShowsItsFirstFigures()
{
    FixtureFarm f;
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    f.addLot(4, QDate(2024, 1, 1), 3);
    for (const auto& [numero, peso] : {std::pair{"1", 100}, {"2", 100}, {"3", 101}})
        f.addAnimal(4, numero, QDate(2024, 1, 1), peso, 100.0 / 3);
    cont_factura w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    pickLot(w, "4");
    auto* box = child<QLineEdit>(w, "Text3");
    QCOMPARE(box->text(), QString("100.333333333333"));
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
    QCOMPARE(box->cursorPosition(), 0);
    w.hide();
}

void TstVentaWindows::deletingALineAsksForARecalculation()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script;
    cont_factura w;
    w.show();
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    pickLot(w, "4");
    child<QPushButton>(w, "Command2")->click();
    auto* grid = child<BoundGrid>(w, "DBGrid1");
    QCOMPARE(grid->storedRows(), 3);
    grid->setCurrentStoredRow(0);
    child<QPushButton>(w, "Command3")->click();
    QCOMPARE(grid->storedRows(), 2);
    QCOMPARE(child<QPushButton>(w, "Command8")->text(), QString("Recalcule"));
    QCOMPARE(child<QLabel>(w, "Label19")->text(), QString("140"));

    child<QPushButton>(w, "Command7")->click();
    QCOMPARE(script.texts().last(), QString("Primero recalcule la factura"));
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "Command8"));

    child<QPushButton>(w, "Command8")->click();
    QCOMPARE(child<QPushButton>(w, "Command8")->text(), QString("Recalcular"));
    QCOMPARE(child<QLabel>(w, "Label19")->text(), QString("140"));

    // "Borrar Todos" empties the lines and the figures.
    child<QPushButton>(w, "Command5")->click();
    QCOMPARE(grid->storedRows(), 0);
    QCOMPARE(child<QLabel>(w, "Label20")->text(), QString());
}

void TstVentaWindows::unprintedInvoiceAsksBeforePosting()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script({QVariant::fromValue(msg::Answer::Cancel)});
    cont_factura w;
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    pickLot(w, "4");
    child<QPushButton>(w, "Command2")->click();
    child<QPushButton>(w, "Command6")->click();
    QCOMPARE(script.shown().last().text, QString("Factura no impresa, Desea continuar con la actualización?"));
    QCOMPARE(script.shown().last().title, QString("Procesando sin imprimir factura"));
    QVERIFY(!w.ended());
    QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 3);
    QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM facturaser").toInt(), 0);

    script.add(QVariant::fromValue(msg::Answer::Ok));
    child<QPushButton>(w, "Command6")->click();
    QVERIFY(w.ended());
    QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM factura").toInt(), 3);
    QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
}

void TstVentaWindows::animalTwiceFocusesTheGrid()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script;
    cont_factura w;
    w.show();
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    pickLot(w, "4");
    child<QPushButton>(w, "Command2")->click();
    // A line typed twice into the staging table ("Agregar" never stages an
    // animal twice).
    f.exec("temp.mdb", "INSERT INTO factura SELECT * FROM factura WHERE trim(animal) = '1'");
    child<QPushButton>(w, "Command6")->click();
    QCOMPARE(script.texts().last(), QString("El animal 4.1 está dos veces en la factura"));
    QCOMPARE(QApplication::focusWidget(), child<BoundGrid>(w, "DBGrid1"));
    QVERIFY(!w.ended());
    QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM facturaser").toInt(), 0);
}

void TstVentaWindows::printSetsTheMark()
{
    FixtureFarm f;
    smallFarm(f);
    msg::Script script;
    cont_factura w;
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    child<QPushButton>(w, "Command7")->click();
    // No lines: the invoice counts as printed all the same.
    QCOMPARE(script.texts().last(), QString("No hay nada que imprimir"));
    QCOMPARE(child<QLabel>(w, "Label29")->text(), QString("Impreso"));

    pickLot(w, "4");
    child<QPushButton>(w, "Command2")->click();
    closePreviewWhenShown();
    child<QPushButton>(w, "Command7")->click();
    const QStringList lines = qobject_cast<formPrint*>(windows::kept("formPrint"))->text().split("\r\n");
    QCOMPARE(lines.value(7), QString("Factura Número  :1"));
    QCOMPARE(lines.value(19), QString("4.1           Cerdo No: 1             70       $1.71          $120.00"));

    // Printed: posting asks nothing.
    script.clear();
    child<QPushButton>(w, "Command6")->click();
    QVERIFY(script.texts().isEmpty());
    QVERIFY(w.ended());
}

void TstVentaWindows::reprintWindow()
{
    FixtureFarm f;
    smallFarm(f);
    {
        msg::Script script;
        cont_reimprimefac w;
        w.activate();
        QCOMPARE(script.texts(), QStringList{"No hay facturas"});
        QVERIFY(w.ended());
    }
    f.exec("contab.mdb", "INSERT INTO facturaser (numero, fecha, CLIENTE, Totalfactura, items, totalcosto, "
                         "formadepago, diascredito, fechavencimiento) VALUES (7, '2024-03-01', 'Granja Sur', 1500, "
                         "200, 1200.5, 'Credito', 30, '2024-03-31')");
    msg::Script script;
    cont_reimprimefac w;
    w.activate();
    QVERIFY(!w.ended());
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(script.texts().last(), QString("Escoja una factura primero"));
    auto* combo = child<QComboBox>(w, "Combo1");
    QCOMPARE(combo->count(), 1);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QString("01/03/2024"));
    QCOMPARE(child<QLabel>(w, "Label9")->text(), QString("$1,500.00"));
    QCOMPARE(child<QLabel>(w, "Label11")->text(), QString("$1,200.50"));
    QCOMPARE(child<QLabel>(w, "Label12")->text(), QString("$299.50"));
    QCOMPARE(child<QLabel>(w, "Label15")->text(), QString("Credito"));
    QCOMPARE(child<QLabel>(w, "Label14")->text(), QString("30"));
    QCOMPARE(child<QLabel>(w, "Label13")->text(), QString("31/03/2024"));
    // No line in the whole table: nothing to print.
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(script.texts().last(), QString("No hay nada que imprimir"));
}

// The stops Tab takes from "Peso Prom." to "Agregar" are the same on every
// screen of the tests, whether the window fits it, reflows or scrolls.
void TstVentaWindows::tabOrderIsTheSameOnEveryScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() > 2, "the tests' screens are not configured");
    FixtureFarm f;
    smallFarm(f);
    QStringList first;
    for (QScreen* screen : screens) {
        msg::Script script;
        cont_factura w;
        w.setScreen(screen);
        w.move(screen->availableGeometry().topLeft() + QPoint(0, 30));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pickLot(w, "4");
        child<QRadioButton>(w, "Option3")->setChecked(true);
        child<QCheckBox>(w, "Check2")->setChecked(false);
        QCoreApplication::processEvents();
        auto* peso = child<QLineEdit>(w, "Text3");
        peso->setFocus();
        QStringList stops;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget()->objectName();
        }
        qDebug() << screen->name() << w.size() << stops;
        if (first.isEmpty())
            first = stops;
        QCOMPARE(stops, first);
    }
    QCOMPARE(first.mid(0, 3), QStringList({"Check2", "Text2", "Command2"}));
}

QTEST_MAIN(TstVentaWindows)
#include "tst_venta_windows.moc"

namespace {

// The sale of lot 4 on credit or cash as the user types it: the average
// weight, the price a kilo (the table left aside) and the credit days, then
// "Agregar" and "Procesar", the question before an unprinted invoice
// answered yes.
void sell(cont_factura& w, const QString& promedio, const QString& precio, const std::optional<QString>& dias,
          const std::function<void()>& afterAdding = {})
{
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    pickLot(w, "4");
    if (dias) {
        child<QCheckBox>(w, "Check4")->click();
        controls::type(w, "Text4", *dias);
    }
    child<QCheckBox>(w, "Check2")->click();
    controls::type(w, "Text3", promedio);
    controls::type(w, "Text2", precio);
    child<QPushButton>(w, "Command2")->click();
    if (afterAdding)
        afterAdding();
    child<QPushButton>(w, "Command6")->click();
}

}  // namespace

// A figure no farm can have, typed as the average weight, the price or the
// credit days, is refused with the window's message for that box, and
// nothing reaches the books: no invoice, no receivable, no client balance.
// A price and a weight that fit but whose product is past the currency are
// refused as well. Zero and negative figures are taken and booked.
void TstVentaWindows::figuresNoFarmHasAreNotBooked_data()
{
    QTest::addColumn<QString>("promedio");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("message");  // empty: booked
    QTest::addColumn<double>("total");
    const QString peso = "Peso promedio inválido";
    const QString precio = "Precio por kilo inválido";
    const QString dias = "Número de días de crédito invalidos";
    for (const auto& [name, text] : hostile::kilos())
        QTest::addRow("weight %s", name) << text << "2" << "30" << peso << 0.0;
    for (const auto& [name, text] : hostile::money())
        QTest::addRow("price %s", name) << "70" << text << "30" << precio << 0.0;
    for (const auto& [name, text] : hostile::days())
        QTest::addRow("days %s", name) << "70" << "2" << text << dias << 0.0;
    QTest::newRow("price times weight past the currency")
        << "100000" << "1e14" << "30" << "Valor invalido en la factura" << 0.0;
    QTest::newRow("zero price") << "70" << "0" << "30" << QString() << 0.0;
    QTest::newRow("negative price") << "70" << "-2" << "30" << QString() << -420.0;
    QTest::newRow("zero weight") << "0" << "2" << "30" << QString() << 0.0;
    QTest::newRow("negative weight") << "-10" << "2" << "30" << QString() << -60.0;
    QTest::newRow("zero days") << "70" << "2" << "0" << QString() << 420.0;
    QTest::newRow("heaviest weight") << "100000" << "2" << "30" << QString() << 600000.0;
}

void TstVentaWindows::figuresNoFarmHasAreNotBooked()
{
    QFETCH(QString, promedio);
    QFETCH(QString, precio);
    QFETCH(QString, dias);
    QFETCH(QString, message);
    QFETCH(double, total);
    FixtureFarm f;
    smallFarm(f);
    msg::Script script({QVariant::fromValue(msg::Answer::Ok)});
    cont_factura w;
    // A weight, or a price that reads as a number, is refused by "Agregar"
    // itself, before any posting: nothing is staged (the posting's own guard
    // is tested apart). A price that reads as no number reads 0 there.
    const bool addingRefuses = message == "Peso promedio inválido" ||
                               (message == "Precio por kilo inválido" && num::isNumber(precio));
    sell(w, promedio, precio, dias, [&] {
        if (!addingRefuses)
            return;
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(f.value("temp.mdb", "SELECT count(*) FROM factura").toInt(), 0);
    });
    if (!message.isEmpty()) {
        QVERIFY2(script.texts().contains(message), qPrintable(script.texts().join(" | ")));
        QVERIFY(!w.ended());
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM facturaser").toInt(), 0);
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM factura").toInt(), 0);
        QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM ctasxcobrar").toInt(), 0);
        QCOMPARE(f.value("actual.mdb", "SELECT coalesce(saldo, 0) FROM clientes").toDouble(), 0.0);
        QCOMPARE(f.value("actual.mdb", "SELECT coalesce(Acumventas, 0) FROM clientes").toDouble(), 0.0);
        return;
    }
    QVERIFY2(w.ended(), qPrintable(script.texts().join(" | ")));
    QCOMPARE(f.value("contab.mdb", "SELECT Totalfactura FROM facturaser").toDouble(), total);
    QCOMPARE(f.value("contab.mdb", "SELECT saldo FROM ctasxcobrar").toDouble(), total);
    QCOMPARE(f.value("contab.mdb", "SELECT fechavencimiento FROM ctasxcobrar").toString(),
             QDate(2024, 3, 15).addDays(dias.toInt()).toString(Qt::ISODate));
    QCOMPARE(f.value("actual.mdb", "SELECT saldo FROM clientes").toDouble(), total);
}

// A weight typed per animal that no farm can have is asked for again; the
// weight answered then is the one the line keeps.
void TstVentaWindows::weightTypedPerAnimalIsAskedAgain()
{
    for (const auto& [name, text] : hostile::kilos()) {
        FixtureFarm f;
        smallFarm(f);
        msg::Script script({text, QString("80"), QString("81"), QString("82")});
        cont_factura w;
        child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
        pickLot(w, "4");
        child<QRadioButton>(w, "Option2")->click();
        child<QPushButton>(w, "Command2")->click();
        QCOMPARE(script.texts().count("Entre el peso del cerdo en kilos\nPeso del cerdo: 1"), 2);
        QCOMPARE(f.value("temp.mdb", "SELECT group_concat(printf('%g', cantidad), ' ') FROM (SELECT cantidad FROM factura "
                                     "ORDER BY rowid)")
                     .toString(),
                 QString("80 81 82"));
    }
}
