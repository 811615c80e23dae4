// The bank windows: what each adds to the book's functions (its boxes after
// a registration, its refusals, the kept cheque window, the editing window's
// checks and moves, the statement's activation and printing).
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "accounts_windows.h"
#include "b_estadocuenta.h"
#include "b_modificatrans.h"
#include "bankentry.h"
#include "banktest.h"
#include "windowtest.h"
#include "boundgrid.h"
#include "database.h"
#include "fixture.h"
#include "formprint.h"
#include "menutable.h"
#include "messages.h"
#include "recordbar.h"
#include "straightclick.h"
#include "windows.h"

namespace {

const QString kContab = QStringLiteral("contab.mdb");

void addRow(FixtureFarm& f, const QString& fecha, const QString& numero, const QString& kind, double valor,
            double saldo, const QString& concepto = QStringLiteral("c"))
{
    f.exec(kContab, "INSERT INTO banco (fecha, Numero, descripcion, transaccion, valor, saldo) VALUES (?,?,?,?,?,?)",
           {fecha, numero, concepto, kind, valor, saldo});
}

int bookRows(FixtureFarm& f) { return f.value(kContab, "SELECT count(*) FROM banco").toInt(); }

// Every file of the data directory by name, with its bytes.
QMap<QString, QByteArray> dataBytes(FixtureFarm& f)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(f.dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        out.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)"));
    }
    return out;
}

}  // namespace

class TstBankWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAccountWindows(); }

    // The twins' own texts; the deposit has no beneficiary.
    void twins()
    {
        FixtureFarm f;
        b_consignacion d;
        QCOMPARE(d.objectName(), QString("b_consignacion"));
        QCOMPARE(d.windowTitle(), QString("Entrar consignación"));
        QCOMPARE(child<QGroupBox>(d, "Frame2")->title(), QString("Consignación:"));
        QCOMPARE(child<QPushButton>(d, "Command3")->toolTip(), QString("Regitrar la transacción "));
        QVERIFY(!d.findChild<QLineEdit*>("Text5"));
        b_cheque c;
        QCOMPARE(c.objectName(), QString("b_cheque"));
        QCOMPARE(c.windowTitle(), QString("Emitir cheque"));
        QCOMPARE(child<QGroupBox>(c, "Frame2")->title(), QString("Cheque:"));
        QCOMPARE(child<QLineEdit>(c, "Text5")->toolTip(), QString("Entre el beneficiario del cheque"));
        QCOMPARE(child<QLineEdit>(c, "Text1")->toolTip(), QString("Entre la fecha de la cheque"));
    }

    // Activation shows today, the proposal and the balance; after a
    // registration the window is cleared for the next entry, the date kept.
    void depositWindowRegisters()
    {
        FixtureFarm f;
        msg::Script s;
        b_consignacion w;
        w.activate();
        QCOMPARE(text(w, "Text1"), QString("15/03/2024"));
        QCOMPARE(text(w, "Text4"), QString("1"));
        QCOMPARE(text(w, "Label1"), QString("0"));
        type(w, "Text1", "14/03/2024");
        type(w, "Text2", "Aporte");
        type(w, "Text3", "1,000.5");
        click(w, "Command3");
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(text(w, "Label1"), QString("$1,000.5"));
        QCOMPARE(text(w, "Text2"), QString());
        QCOMPARE(text(w, "Text3"), QString());
        QCOMPARE(text(w, "Text4"), QString("2"));
        QCOMPARE(text(w, "Text1"), QString("14/03/2024"));
        // Without a number: "N/A", and the box proposes 1.
        type(w, "Text4", "");
        type(w, "Text2", "Otro");
        type(w, "Text3", "100");
        click(w, "Command3");
        QCOMPARE(text(w, "Text4"), QString("1"));
        QCOMPARE(text(w, "Label1"), QString("$1,100.5"));
        QCOMPARE(f.value(kContab, "SELECT Numero FROM banco ORDER BY rowid DESC LIMIT 1").toString(), QString("N/A"));
        QCOMPARE(bookRows(f), 2);
    }

    // Refusals at "Registrar" write nothing; a date that is no date becomes today.
    void chequeRefusals()
    {
        FixtureFarm f;
        msg::Script s;
        b_cheque w;
        w.activate();
        type(w, "Text1", "30/02/2024");
        type(w, "Text2", "Pago");
        type(w, "Text5", "Molinos");
        type(w, "Text3", "50");
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList{"Fecha Invalida"});
        QCOMPARE(text(w, "Text1"), QString("15/03/2024"));
        s.clear();
        type(w, "Text3", "1,50");
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        QCOMPARE(text(w, "Text3"), QString("1,50"));
        QCOMPARE(bookRows(f), 0);
        QCOMPARE(text(w, "Label1"), QString("0"));
    }

    // The date box is checked as it loses the focus.
    void dateCheckedOnLeaving()
    {
        FixtureFarm f;
        b_consignacion w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        msg::Script s;
        auto* date = child<QLineEdit>(w, "Text1");
        date->setFocus();
        date->setText("no es fecha");
        child<QLineEdit>(w, "Text2")->setFocus();
        QTRY_COMPARE(s.texts(), QStringList{"Fecha Invalida"});
        QCOMPARE(date->text(), QString("15/03/2024"));
        QCOMPARE(QApplication::focusWidget(), date);
        click(w, "Command1");
        QVERIFY(w.ended());
    }

    // "Registrar" clicked straight from the date box of either entry
    // window: a text that is no date is refused and replaced by today,
    // nothing registered, the focus back in the box; a date registers.
    void registrarClickedStraightFromTheDate_data()
    {
        QTest::addColumn<bool>("cheque");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("rows");
        for (const bool cheque : {false, true}) {
            const char* window = cheque ? "cheque" : "deposit";
            QTest::addRow("%s, no date", window) << cheque << "30/02/2024" << QStringList{"Fecha Invalida"}
                                                 << "15/03/2024" << 0;
            QTest::addRow("%s, a date", window) << cheque << "14/03/2024" << QStringList() << "14/03/2024" << 1;
        }
    }
    void registrarClickedStraightFromTheDate()
    {
        QFETCH(bool, cheque);
        QFETCH(QString, typed);
        QFETCH(int, rows);
        FixtureFarm f;
        msg::Script s;
        std::unique_ptr<BankEntry> w;
        if (cheque)
            w = std::make_unique<b_cheque>();
        else
            w = std::make_unique<b_consignacion>();
        QVERIFY(straight::showActive(*w));
        type(*w, "Text2", "Pago");
        type(*w, "Text3", "50");
        if (cheque)
            type(*w, "Text5", "Molinos");
        auto* date = child<QLineEdit>(*w, "Text1");
        straight::clickFrom(date, typed, child<QPushButton>(*w, "Command3"));
        QTEST(s.texts(), "told");
        QTEST(date->text(), "box");
        QCOMPARE(bookRows(f), rows);
        QCOMPARE(text(*w, "Text3"), rows ? QString() : QString("50"));
        if (rows == 0)
            QCOMPARE(QApplication::focusWidget(), date);
    }

    // A caller fills the kept cheque window and shows it; it stays loaded
    // with its boxes. The menu then shows that same window, stale boxes and
    // all, and unloads it.
    void chequeFilledByACallerThenTheMenu()
    {
        FixtureFarm f;
        f.exec(kContab, "UPDATE last SET cheque = 41");
        msg::Script s;
        QPointer<QWidget> first;
        onModal([&](QWidget* m) {
            first = m;
            QCOMPARE(m->objectName(), QString("b_cheque"));
            QCOMPARE(text(*m, "Text3"), QString("1500"));
            QCOMPARE(text(*m, "Text2"), QString("Pago de la factura No. 77"));
            QCOMPARE(text(*m, "Text5"), QString("Molinos"));
            QCOMPARE(text(*m, "Text1"), QString("15/03/2024"));
            QCOMPARE(text(*m, "Text4"), QString("42"));
            click(*m, "Command3");
            type(*m, "Text2", "No registrado");
            click(*m, "Command1");
        });
        girarCheque(nullptr, {"1500", QString("Pago de la factura No. 77"), QString("Molinos")});
        QVERIFY(windows::isLoaded("b_cheque"));
        QCOMPARE(bookRows(f), 1);
        QCOMPARE(f.value(kContab, "SELECT cheque FROM last").toInt(), 42);

        // A purchase puts in the amount only: the concept left is still there.
        onModal([&](QWidget* m) {
            QCOMPARE(m, first.data());
            QCOMPARE(text(*m, "Text3"), QString("200"));
            QCOMPARE(text(*m, "Text2"), QString("No registrado"));
            QCOMPARE(text(*m, "Text4"), QString("43"));
            click(*m, "Command1");
        });
        girarCheque(nullptr, {"200"});
        QVERIFY(windows::isLoaded("b_cheque"));

        onModal([&](QWidget* m) {
            QCOMPARE(m, first.data());
            QCOMPARE(text(*m, "Text3"), QString("200"));
            click(*m, "Command1");
        });
        menus::open(menus::How::Standard, "b_cheque", nullptr);
        QVERIFY(!windows::isLoaded("b_cheque"));
        QVERIFY(first.isNull());
        QVERIFY(s.texts().isEmpty());
    }

    // A deposit numbered "N/A" is edited freely; a cheque's number that is no
    // number is refused on a move and put back; an amount edited and a row
    // deleted move no balance until "Salir", which stores a valid pending
    // edit and computes every balance again.
    void editingWindow()
    {
        FixtureFarm f;
        addRow(f, "2024-03-01", "N/A", "consignacion", 100, 100, "Aporte");
        addRow(f, "2024-03-02", "10", "cheque", 30, 70);
        addRow(f, "2024-03-03", "3", "consignacion", 50, 120);
        msg::Script s;
        B_modificatrans w;
        QCOMPARE(w.objectName(), QString("B_modificatrans"));
        QCOMPARE(text(w, "Label7"), QString("consignacion"));
        QCOMPARE(text(w, "Text1(1)"), QString("N/A"));
        QCOMPARE(text(w, "Text1(0)"), QString("01/03/2024"));
        type(w, "Text1(3)", "Aporte corregido");
        click(*child<RecordBar>(w, "Data1"), "next");
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(f.value(kContab, "SELECT descripcion FROM banco ORDER BY rowid LIMIT 1").toString(),
                 QString("Aporte corregido"));
        QCOMPARE(text(w, "Label7"), QString("cheque"));

        type(w, "Text1(1)", "abc");
        click(*child<RecordBar>(w, "Data1"), "next");
        QCOMPARE(s.texts(), QStringList{"Valor Invalido"});
        QCOMPARE(text(w, "Text1(1)"), QString("10"));
        QCOMPARE(text(w, "Label7"), QString("cheque"));
        s.clear();

        type(w, "Text1(2)", "1,030");
        click(*child<RecordBar>(w, "Data1"), "last");
        QCOMPARE(text(w, "Text1(1)"), QString("3"));
        click(w, "Command2");  // deletes the last row, back to the first
        QCOMPARE(text(w, "Text1(1)"), QString("N/A"));
        QCOMPARE(balances(f), (QList<double>{100, 70}));

        type(w, "Text1(2)", "200");
        click(w, "Command1");
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
        QCOMPARE(balances(f), (QList<double>{200, -830}));
    }

    // "Salir" refuses a row that fails its checks; nothing is recomputed.
    void salirRefusesABadRow()
    {
        FixtureFarm f;
        addRow(f, "2024-03-01", "1", "consignacion", 100, 99);
        msg::Script s;
        B_modificatrans w;
        type(w, "Text1(0)", "");
        click(w, "Command1");
        QCOMPARE(s.texts(), QStringList{"Valor Invalido"});
        QCOMPARE(text(w, "Text1(0)"), QString("01/03/2024"));
        QVERIFY(!w.ended());
        QCOMPARE(balances(f), QList<double>{99});
    }

    // An empty book: nothing to edit, nothing checked, "Salir" leaves.
    void editingAnEmptyBook()
    {
        FixtureFarm f;
        msg::Script s;
        B_modificatrans w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(text(w, "Label7"), QString());
        QVERIFY(!child<QLineEdit>(w, "Text1(1)")->isEnabled());
        QVERIFY(!child<QToolButton>(w, "Command3")->isEnabled());
        click(w, "Command2");
        click(*child<RecordBar>(w, "Data1"), "next");
        click(w, "Command1");
        QVERIFY(s.texts().isEmpty());
        QVERIFY(w.ended());
    }

    // "Salir" or the navigator clicked straight from a box: the row's
    // checks run first; a text they refuse is put back, nothing stored nor
    // recomputed, the window open; a good text is stored.
    void editingClickedStraightFromABox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("stored");
        QTest::newRow("amount, Salir") << "Text1(2)" << "diez" << "Command1" << QStringList{"Valor Invalido"} << "10"
                                       << "10|2024-03-01|5|-10";
        QTest::newRow("date, Salir") << "Text1(0)" << "" << "Command1" << QStringList{"Valor Invalido"}
                                     << "01/03/2024" << "10|2024-03-01|5|-10";
        QTest::newRow("number, the navigator") << "Text1(1)" << "cinco" << "next" << QStringList{"Valor Invalido"}
                                               << "5" << "10|2024-03-01|5|-10";
        QTest::newRow("amount, Salir, good") << "Text1(2)" << "12" << "Command1" << QStringList() << "12"
                                             << "12|2024-03-01|5|-12";
    }
    void editingClickedStraightFromABox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, after);
        FixtureFarm f;
        addRow(f, "2024-03-01", "5", "cheque", 10, -10);
        addRow(f, "2024-03-02", "6", "cheque", 20, -30);
        msg::Script s;
        B_modificatrans w;
        QVERIFY(straight::showActive(w));
        auto* edited = child<QLineEdit>(w, box);
        straight::clickFrom(edited, typed, child<QAbstractButton>(w, button));
        QTEST(s.texts(), "told");
        QTEST(f.value(kContab, "SELECT valor || '|' || fecha || '|' || Numero || '|' || saldo FROM banco "
                               "ORDER BY rowid LIMIT 1")
                  .toString(),
              "stored");
        const bool refused = !s.texts().isEmpty();
        QCOMPARE(w.ended(), !refused);
        if (refused) {
            QCOMPARE(edited->text(), after);
            QCOMPARE(text(w, "Label7"), QString("cheque"));
            QCOMPARE(QApplication::focusWidget(), edited);
        }
    }

    // Leaving a box checks the row; the text put back is the row's own.
    void editingChecksOnLeavingABox()
    {
        FixtureFarm f;
        addRow(f, "2024-03-01", "5", "cheque", 10, -10);
        B_modificatrans w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        msg::Script s;
        auto* amount = child<QLineEdit>(w, "Text1(2)");
        amount->setFocus();
        amount->setText("diez");
        child<QLineEdit>(w, "Text1(3)")->setFocus();
        QTRY_COMPARE(s.texts(), QStringList{"Valor Invalido"});
        QCOMPARE(amount->text(), QString("10"));
        QCOMPARE(QApplication::focusWidget(), amount);
    }

    // The statement: activation empties the scratch table; "Calcular" fills
    // it and the totals; the preview's closing clears the statement again.
    void statementWindow()
    {
        FixtureFarm f;
        addRow(f, "2024-03-01", "1", "consignacion", 1000, 1000);
        addRow(f, "2024-03-05", "101", "cheque", 250.5, 749.5);
        addRow(f, "2024-03-10", "102", "cheque", 1030, -280.5);
        f.exec(kContab, "INSERT INTO BancoTemp (Numero) VALUES ('left over')");
        msg::Script s;
        b_estadocuenta w;
        w.activate();
        QCOMPARE(f.value(kContab, "SELECT count(*) FROM BancoTemp").toInt(), 0);
        QCOMPARE(text(w, "Label3"), QString("($281)"));
        auto* kind = child<QComboBox>(w, "Combo1");
        QCOMPARE(kind->count(), 3);
        QCOMPARE(kind->currentText(), QString("Todas"));

        kind->setCurrentIndex(2);
        click(w, "Command4");
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 2);
        QCOMPARE(text(w, "Label6"), QString("$0."));
        QCOMPARE(text(w, "Label7"), QString("$1,280.5"));

        QString printed;
        onModal([&](QWidget* m) {
            printed = static_cast<formPrint*>(m)->text();
            static_cast<formPrint*>(m)->cancel();
        });
        type(w, "Text1", "01/03/2024");
        click(w, "Command5");
        QVERIFY(printed.contains("Total cheques        :        $1,280.50\r\n"));
        QVERIFY(printed.contains("\r\n102  10/03/24"));
        QCOMPARE(f.value(kContab, "SELECT count(*) FROM BancoTemp").toInt(), 0);
        QCOMPARE(text(w, "Text1"), QString());
        QCOMPARE(kind->currentText(), QString("Todas"));
        QCOMPARE(text(w, "Label7"), QString("$1,280.5"));
        click(w, "Command5");
        QCOMPARE(s.texts(), QStringList{"No hay nada que imprimir"});
    }

    // On a farm open for reading only the statement still shows its rows,
    // totals and printout, with no box, and no file of the data directory
    // changes by a byte.
    void statementOnAFarmOpenForReading()
    {
        FixtureFarm f;
        addRow(f, "2024-03-01", "1", "consignacion", 1000, 1000);
        addRow(f, "2024-03-05", "101", "cheque", 250.5, 749.5);
        f.exec(kContab, "INSERT INTO BancoTemp (Numero) VALUES ('left over')");
        const QMap<QString, QByteArray> before = dataBytes(f);
        const QString why = QStringLiteral("Los datos se abren solo para consulta.");
        db::refuseWrites(f.dataDir(), why);
        const auto allow = qScopeGuard([] { db::allowWrites(); });
        msg::Script s;
        {
            b_estadocuenta w;
            w.activate();
            QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 0);
            click(w, "Command4");
            QCOMPARE(s.texts(), QStringList{});
            QCOMPARE(child<BoundGrid>(w, "DBGrid1")->storedRows(), 2);
            QCOMPARE(text(w, "Label6"), QString("$1,000."));
            QCOMPARE(text(w, "Label7"), QString("$250.5"));
            QString printed;
            onModal([&](QWidget* m) {
                printed = static_cast<formPrint*>(m)->text();
                static_cast<formPrint*>(m)->cancel();
            });
            click(w, "Command5");
            QVERIFY2(printed.contains("\r\n101  05/03/24"), qPrintable(printed));
            QCOMPARE(s.texts(), QStringList{});
        }
        QCOMPARE(dataBytes(f), before);
        // A change to the book is still refused.
        QCOMPARE(db::writeRefusal(f.path(kContab)), why);
    }

    // A statement staged for the grid is no saving of the dates typed:
    // Escape still asks before it throws them away.
    void statementKeepsEscapesQuestion()
    {
        FixtureFarm f;
        addRow(f, "2024-03-01", "1", "consignacion", 1000, 1000);
        msg::Script s;
        b_estadocuenta w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        auto* from = child<QLineEdit>(w, "Text1");
        from->setFocus();
        QTest::keyClicks(from, "01/03/2024");
        click(w, "Command4");
        QCOMPARE(f.value(kContab, "SELECT count(*) FROM BancoTemp").toInt(), 1);
        s.add(QVariant::fromValue(msg::Answer::No));
        QTest::keyClick(from, Qt::Key_Escape);
        QCOMPARE(s.texts(), QStringList{"Hay datos sin registrar. ¿Desea descartarlos?"});
        QVERIFY(!w.ended());
        QCOMPARE(from->text(), QString("01/03/2024"));
    }

    void statementRefusals_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("from not a date") << "x" << "" << "Fecha invalida";
        QTest::newRow("to not a date") << "" << "31/02/2024" << "Fecha invalida";
        QTest::newRow("reversed") << "10/03/2024" << "01/03/2024" << "Rango de fechas equivocado";
    }
    void statementRefusals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        FixtureFarm f;
        addRow(f, "2024-03-01", "1", "consignacion", 1000, 1000);
        msg::Script s;
        b_estadocuenta w;
        w.activate();
        type(w, "Text1", from);
        type(w, "Text2", to);
        click(w, "Command4");
        QCOMPARE(s.texts(), QStringList{message});
        QCOMPARE(f.value(kContab, "SELECT count(*) FROM BancoTemp").toInt(), 0);
        QCOMPARE(text(w, "Label6"), QString());
    }
};

QTEST_MAIN(TstBankWindows)
#include "tst_bank_windows.moc"
