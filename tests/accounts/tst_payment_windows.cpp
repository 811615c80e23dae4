// The payment windows and the report windows over a range: what they add to
// the functions (reloads, the balance shown, the cheque window, the preview).
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "accounts_windows.h"
#include "fixture.h"
#include "formprint.h"
#include "hostilefigures.h"
#include "messages.h"
#include "paymentwindow.h"
#include "rangereport.h"
#include "windowtest.h"
#include "windows.h"

namespace {

// The documents and the bank are in this file and the partners' own balances in the other, so a
// payment has to change both, and the tests read both back.
const QString kContab = QStringLiteral("contab.mdb");
const QString kActual = QStringLiteral("actual.mdb");


// Gives the entries in their order on the list, so a comparison also catches a wrong order, a
// duplicate or a blank entry.
QStringList entries(const QWidget& w, const QString& name)
{
    auto* c = child<QComboBox>(w, name);
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Chooses an entry as a user would. A failed QVERIFY returns from this helper only: the test is
// marked as failed, but its next lines still run.
void pick(QWidget& w, const QString& name, const QString& entry)
{
    auto* c = child<QComboBox>(w, name);
    const int i = c->findText(entry);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // it is emitted by hand for the window to react.
    emit c->activated(i);
}

// The preview's text, then the preview closed.
void readPreview(QString& into)
{
    // Call this before the click that opens the preview, since that click does not return until
    // the modal window closes. The text is captured by reference: it must outlive the click, and
    // is filled only during it.
    onModal([&into](QWidget* m) {
        // On another window the check returns at once, so the cast below is made only on a window
        // that has the preview's name.
        QCOMPARE(m->objectName(), QString("formPrint"));
        into = static_cast<formPrint*>(m)->text();
        click(*m, "cmdCancelar");
    });
}

// Every line ends in CR LF, the last one included, so an empty last entry in the list shows as one
// more line break.
QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// The receipt's lines from the rule under the company block on.
QStringList receiptLines(const QString& title, const QString& paid, const QString& amount, const QString& reason,
                         const QString& payment)
{
    // Both titles passed in are already padded to 69 characters, for instance 24 spaces, the 14 of
    // "RECIBO DE PAGO" and 31 spaces. The date is fixed: these tests run on the fixture's day,
    // 15/03/2024.
    const QString rule(71, u'_');
    QStringList l{rule, "", title, "", rule, "", "Fecha: 15/03/2024", "", paid, "", "La suma de " + amount, "",
                  reason, "", "Forma de pago :" + payment, "", rule};
    // Twelve blank lines separate the two closing rules.
    for (int i = 0; i < 12; ++i)
        l << "";
    return l << rule << "";
}

double number(FixtureFarm& f, const QString& file, const QString& sql) { return f.value(file, sql).toDouble(); }

}  // namespace

class TstPaymentWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and after each data row, so a window kept by one case
    // does not carry its boxes into the next.
    void cleanup() { windows::unloadAll(); }

    // A receivable paid in part by cheque without a receipt, then, without
    // choosing it again, the rest in cash with the receipt: the balance shown
    // follows each payment, both balances end at exactly 0 and neither is
    // offered after the preview closes.
    void receivableInTwoPayments()
    {
        FixtureFarm f;
        // Ana has no receivable, so the first list must offer Beto alone.
        f.exec(kActual, "INSERT INTO clientes (Nombre, saldo) VALUES ('Ana', 0), ('Beto', 1800)");
        f.exec(kContab, "INSERT INTO ctasxcobrar (numero, cliente, fecha, fechavencimiento, valor, factura, saldo) "
                        "VALUES (5, 'Beto', '2024-02-10', '2024-03-10', 1800, 77, 1800)");
        // Declared before the window, so that it also collects messages shown while the window is
        // built or activated.
        msg::Script s;
        cont_ingresapago w;
        QCOMPARE(w.objectName(), QString("cont_ingresapago"));
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        // Activation fills the list of clients and the payment date; the later boxes follow from
        // the choices in the two lists.
        w.activate();
        QCOMPARE(entries(w, "Combo1"), QStringList({"Beto"}));
        QCOMPARE(text(w, "Text3"), QString("15/03/2024"));
        pick(w, "Combo1", "Beto");
        QCOMPARE(entries(w, "Combo2"), QStringList({"5"}));
        pick(w, "Combo2", "5");
        QCOMPARE(text(w, "Label7"), QString("10/02/2024"));
        QCOMPARE(text(w, "Label10"), QString("1800"));
        QCOMPARE(text(w, "Label13"), QString("10/03/2024"));
        // The whole balance is proposed as the amount, so a full payment needs no typing.
        QCOMPARE(text(w, "Text4"), QString("1800"));

        // Amounts with cents have no exact binary form, so an unrounded subtraction could leave a
        // tiny remainder in the balances checked at the end.
        type(w, "Text4", "750.41");
        child<QRadioButton>(w, "Option2")->setChecked(true);
        type(w, "Text1", "0042");
        type(w, "Text2", "Banco Agrario");
        // With the receipt unticked no preview opens, so no handler is set before the click.
        child<QCheckBox>(w, "Check1")->setChecked(false);
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList());
        // 1800 less 750.41 leaves 1049.59. The window has not reloaded: the receivable stays
        // chosen and the amount box still holds the last payment.
        QCOMPARE(text(w, "Label10"), QString("1049.59"));
        QCOMPARE(text(w, "Text4"), QString("750.41"));
        QCOMPARE(child<QComboBox>(w, "Combo2")->currentText(), QString("5"));

        child<QRadioButton>(w, "Option1")->setChecked(true);
        type(w, "Text4", "1049.59");
        child<QCheckBox>(w, "Check1")->setChecked(true);
        QString shown;
        readPreview(shown);
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList());
        // The amount is printed in whole pesos, 1049.59 as $1,050, while the balances keep the
        // cents. The number in the text is the document's own 5, not its invoice 77.
        QCOMPARE(shown, EncabezadoReporte() +
                            lines(receiptLines(QString(24, u' ') + "RECIBO DE PAGO" + QString(31, u' '),
                                               "Hemos recibido de : Beto", "$1,050",
                                               "Por concepto de cancelación de la factura No. 5",
                                               "Fecha :15/03/2024 Efectivo")));
        // QCOMPARE allows doubles a relative tolerance, which is nil against 0.0, so even a
        // remainder of a billionth would fail here.
        QCOMPARE(number(f, kContab, "SELECT saldo FROM ctasxcobrar"), 0.0);
        QCOMPARE(number(f, kActual, "SELECT saldo FROM clientes WHERE Nombre = 'Beto'"), 0.0);
        // The preview's closing reloaded the window.
        QCOMPARE(entries(w, "Combo1"), QStringList());
        QCOMPARE(entries(w, "Combo2"), QStringList());
        QCOMPARE(text(w, "Label10"), QString());
        // The method and its boxes are kept.
        QCOMPARE(text(w, "Text1"), QString("0042"));
    }

    // A receipt printed with no printer goes to a new PDF file named by it:
    // "Recibo de pago", the receivable's number and the day. A number longer
    // than a file name can hold is cut to fit (255 bytes in UTF-8): the
    // receipt prints, with the payment booked.
    void receiptPdfIsNamedByTheReceipt_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("file");
        QTest::newRow("short number") << "8" << "Recibo de pago 8 2024-03-15.pdf";
        const QString longNumber = QString(300, u'ñ');
        // "Recibo de pago " is 15 bytes and ".pdf" 4: 236 bytes are left, 118 "ñ".
        QTest::newRow("300 characters") << longNumber << "Recibo de pago " + QString(118, u'ñ') + ".pdf";
    }
    void receiptPdfIsNamedByTheReceipt()
    {
        QFETCH(QString, numero);
        QFETCH(QString, file);
        FixtureFarm f;
        QTemporaryDir pdfs;
        formPrint::setPdfFolder(pdfs.path());
        // The folder is a static setting shared by all previews. The guard resets it even when a
        // failed check leaves the function early.
        const auto back = qScopeGuard([] { formPrint::setPdfFolder(QString()); });
        f.exec(kActual, "INSERT INTO clientes (Nombre, saldo) VALUES ('Beto', 100)");
        // The number is bound as a value, so the 300 characters reach the table unchanged and the
        // list can offer them.
        f.exec(kContab, "INSERT INTO ctasxcobrar (numero, cliente, fecha, fechavencimiento, valor, factura, saldo) "
                        "VALUES (?, 'Beto', '2024-02-10', '2024-03-10', 100, 77, 100)",
               {numero});
        msg::Script s;
        cont_ingresapago w;
        w.activate();
        pick(w, "Combo1", "Beto");
        pick(w, "Combo2", numero);
        type(w, "Text4", "100");
        child<QCheckBox>(w, "Check1")->setChecked(true);
        QString pdf;
        // The file name is taken between printing and closing, while the preview that holds it is
        // still open.
        onModal([&pdf](QWidget* m) {
            click(*m, "cmdImprimir");
            pdf = static_cast<formPrint*>(m)->lastPdfFile();
            click(*m, "cmdCancelar");
        });
        click(w, "Command3");
        QVERIFY2(!s.texts().contains("Error de impresión"), qPrintable(s.texts().join(u'\n')));
        QCOMPARE(QFileInfo(pdf).fileName(), file);
        // Measured in bytes, not characters: the long name has 137 characters but 15 + 236 + 4 =
        // 255 bytes, exactly the limit.
        QVERIFY(QFileInfo(pdf).fileName().toUtf8().size() <= 255);
        QCOMPARE(QFileInfo(pdf).absolutePath(), QFileInfo(pdfs.path()).absoluteFilePath());
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // Every PDF begins with this signature, so an empty file or one in another format fails.
        QVERIFY(printed.read(5) == "%PDF-");
        // The name had to be cut, yet the payment went through in full: 100 less 100.
        QCOMPARE(number(f, kContab, "SELECT saldo FROM ctasxcobrar"), 0.0);
    }

    // A refusal shows its message and writes nothing; an empty client file
    // closes the window.
    void refusalAndEmptyFile()
    {
        FixtureFarm f;
        msg::Script s;
        {
            // The block destroys this window before the second one is built, so the two cases
            // share only the message script, which is cleared between them.
            cont_ingresapago w;
            w.activate();
            QCOMPARE(s.texts(), QStringList({"No hay clientes registrados"}));
            QVERIFY(w.ended());
        }
        s.clear();
        f.exec(kActual, "INSERT INTO clientes (Nombre, saldo) VALUES ('Beto', 100)");
        f.exec(kContab, "INSERT INTO ctasxcobrar (numero, cliente, valor, saldo) VALUES (5, 'Beto', 100, 100)");
        cont_ingresapago w;
        w.activate();
        // Pressed before anything is chosen, to get the first refusal; the second comes from an
        // amount one cent above the balance of 100.
        click(w, "Command3");
        pick(w, "Combo1", "Beto");
        pick(w, "Combo2", "5");
        type(w, "Text4", "100.01");
        click(w, "Command3");
        // One list checks both refusals, their order and that no other message was shown.
        QCOMPARE(s.texts(), QStringList({"Por favor escoja una factura a cancelar",
                                         "El valor cancelado es mayor que la factura"}));
        QCOMPARE(number(f, kContab, "SELECT saldo FROM ctasxcobrar"), 100.0);
        QVERIFY(!w.ended());
    }

    // An amount no farm can have is refused with the window's message for a
    // bad amount, on either ledger, and neither balance moves; zero and
    // negative amounts are taken as they always were.
    void amountsNoFarmHas_data()
    {
        // The expected balance also tells how the case ends: it stays at 100 when refused and
        // moves when the payment is booked. Zero is the exception, as it is booked without moving
        // anything.
        QTest::addColumn<bool>("payable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("saldo");  // the balances after it; 100 when refused
        for (const bool payable : {false, true}) {
            for (const auto& [name, text] : hostile::money())
                QTest::addRow("%s %s", payable ? "payable" : "receivable", name) << payable << text << 100.0;
            QTest::addRow("%s zero", payable ? "payable" : "receivable") << payable << "0" << 100.0;
            // A negative payment adds to the debt: 100 - (-50) = 150.
            QTest::addRow("%s negative", payable ? "payable" : "receivable") << payable << "-50" << 150.0;
        }
    }
    void amountsNoFarmHas()
    {
        QFETCH(bool, payable);
        QFETCH(QString, typed);
        QFETCH(double, saldo);
        FixtureFarm f;
        // The partners' and documents' tables of either kind.
        const QString partners = payable ? "proveedores" : "clientes";
        const QString documents = payable ? "ctasxpagar" : "ctasxcobrar";
        const QString partner = payable ? "proveedor" : "cliente";
        // Partner and document both start at 100, so a single expected figure serves for the two
        // files.
        f.exec(kActual, "INSERT INTO " + partners + " (Nombre, saldo) VALUES (?, ?)", {"Beto", 100});
        f.exec(kContab, "INSERT INTO " + documents + " (numero, " + partner + ", valor, saldo) VALUES (?, ?, ?, ?)",
               {5, "Beto", 100, 100});
        msg::Script s;
        // The two windows are separate classes, so the pointer holds their common widget base; the
        // cast to Form below is needed to reach activate().
        std::unique_ptr<QWidget> window;
        if (payable)
            window = std::make_unique<Cont_pagoFactura>();
        else
            window = std::make_unique<cont_ingresapago>();
        QWidget& w = *window;
        static_cast<Form&>(w).activate();
        pick(w, "Combo1", "Beto");
        pick(w, "Combo2", "5");
        type(w, "Text4", typed);
        // Without this the booked cases, zero and negative, could open a preview that no handler
        // closes.
        if (auto* receipt = w.findChild<QCheckBox*>("Check1"))
            receipt->setChecked(false);
        click(w, "Command3");
        // An unchanged balance means a refusal with its message, except for the typed "0", which
        // also leaves 100 but must pass silently.
        QCOMPARE(s.texts(), saldo == 100.0 && typed != "0" ? QStringList{"Valor Invalido"} : QStringList());
        QCOMPARE(number(f, kContab, "SELECT saldo FROM " + documents), saldo);
        QCOMPARE(number(f, kActual, "SELECT saldo FROM " + partners), saldo);
    }

    // A payable paid by cheque through the kept cheque window: the cheque is
    // registered there, then the payment booked with the values taken before
    // it opened, the voucher shown, and the window reloaded once.
    void payableByCheque()
    {
        FixtureFarm f;
        f.exec(kActual, "INSERT INTO proveedores (Nombre, saldo) VALUES ('Molinos', 1500)");
        // The document's number 12 and its invoice F-889 differ, so the checks can tell which one
        // each text uses: the cheque names the invoice, the voucher the number.
        f.exec(kContab, "INSERT INTO ctasxpagar (numero, proveedor, fecha, fechavencimiento, valor, factura, saldo) "
                        "VALUES (12, 'Molinos', '2024-03-01', '2024-04-01', 1500, 'F-889', 1500)");
        // An earlier deposit gives the bank a running balance of 2000, from which the cheque's own
        // is worked out.
        f.exec(kContab, "INSERT INTO banco (fecha, Numero, descripcion, transaccion, valor, saldo) "
                        "VALUES ('2024-03-01', '1', 'Aporte', 'consignacion', 2000, 2000)");
        msg::Script s;
        Cont_pagoFactura w;
        QCOMPARE(w.objectName(), QString("Cont_pagoFactura"));
        QVERIFY(!w.findChild<QWidget*>("Option3"));
        w.activate();
        pick(w, "Combo1", "Molinos");
        pick(w, "Combo2", "12");
        QCOMPARE(text(w, "Label5"), QString("F-889"));
        child<QRadioButton>(w, "Option2")->setChecked(true);
        type(w, "Text1", "ch 1");
        QString voucher;
        // Command3 registers the cheque and Command1 leaves the window. The handler for the
        // voucher is set before leaving, because the voucher opens only after the cheque window is
        // done.
        onModal([&](QWidget* m) {
            QCOMPARE(m->objectName(), QString("b_cheque"));
            // The payment's amount, reason and payee are already filled in, so the cheque can be
            // registered without typing.
            QCOMPARE(text(*m, "Text3"), QString("1500"));
            QCOMPARE(text(*m, "Text2"), QString("Pago de la factura No. F-889"));
            QCOMPARE(text(*m, "Text5"), QString("Molinos"));
            click(*m, "Command3");
            readPreview(voucher);
            click(*m, "Command1");
        });
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(number(f, kContab, "SELECT count(*) FROM banco"), 2.0);
        auto c = f.open(kContab);
        // Row 1 is the deposit inserted above, so the cheque is row 2; its balance is 2000 - 1500
        // = 500.
        const auto cheque = c->firstRow("SELECT transaccion, valor, saldo, Anombre FROM banco WHERE rowid = 2");
        QCOMPARE(cheque->value(0).toString(), QString("cheque"));
        QCOMPARE(cheque->value(1).toDouble(), 1500.0);
        QCOMPARE(cheque->value(2).toDouble(), 500.0);
        QCOMPARE(cheque->value(3).toString(), QString("Molinos"));
        const auto payable = c->firstRow("SELECT saldo, Formadepago FROM ctasxpagar");
        QCOMPARE(payable->value(0).toDouble(), 0.0);
        // The way of payment is stored as one text made of the day, the method and what was typed
        // in Text1.
        QCOMPARE(payable->value(1).toString(), QString("Fecha :15/03/2024 Cheque : ch 1"));
        QCOMPARE(number(f, kActual, "SELECT saldo FROM proveedores"), 0.0);
        QCOMPARE(voucher, EncabezadoReporte() +
                              lines(receiptLines(QString(24, u' ') + "COMPROBANTE DE EGRESO" + QString(24, u' '),
                                                 "Hemos pagado a: : Molinos", "$1,500",
                                                 "Por concepto de cancelación de la factura No. 12",
                                                 "Fecha :15/03/2024 Cheque : ch 1")));
        // The debt is paid in full, so the reloaded window has no supplier left to offer.
        QCOMPARE(entries(w, "Combo1"), QStringList());
        QCOMPARE(text(w, "Label5"), QString());
    }

    // The cheque window left without registering: the payment is booked all
    // the same, no cheque is added, and the window reloads.
    void chequeWindowLeft()
    {
        // The counterpart of payableByCheque: Command1 is pressed without Command3, so the bank
        // must stay empty while both balances go from 1500 to 1000.
        FixtureFarm f;
        f.exec(kActual, "INSERT INTO proveedores (Nombre, saldo) VALUES ('Molinos', 1500)");
        f.exec(kContab, "INSERT INTO ctasxpagar (numero, proveedor, valor, factura, saldo) "
                        "VALUES (12, 'Molinos', 1500, 'F-889', 1500)");
        msg::Script s;
        Cont_pagoFactura w;
        w.activate();
        pick(w, "Combo1", "Molinos");
        pick(w, "Combo2", "12");
        type(w, "Text4", "500");
        child<QRadioButton>(w, "Option2")->setChecked(true);
        child<QCheckBox>(w, "Check1")->setChecked(false);
        onModal([&](QWidget* m) {
            QCOMPARE(m->objectName(), QString("b_cheque"));
            click(*m, "Command1");
        });
        click(w, "Command3");
        QCOMPARE(s.texts(), QStringList());
        QCOMPARE(number(f, kContab, "SELECT count(*) FROM banco"), 0.0);
        QCOMPARE(number(f, kContab, "SELECT saldo FROM ctasxpagar"), 1000.0);
        // Text1 was left empty, so the stored text ends right after the colon and its space.
        QCOMPARE(f.value(kContab, "SELECT Formadepago FROM ctasxpagar").toString(),
                 QString("Fecha :15/03/2024 Cheque : "));
        QCOMPARE(number(f, kActual, "SELECT saldo FROM proveedores"), 1000.0);
        // Molinos still owes 1000 of the document and is offered again, but nothing is chosen. A
        // cheque reloads the window even without a voucher, unlike the receivable's payment
        // without a receipt, which keeps the choice.
        QCOMPARE(entries(w, "Combo1"), QStringList({"Molinos"}));
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), QString());
        QCOMPARE(text(w, "Label10"), QString());
    }

    // The report window: the default range, the emptying button, a refused
    // bound, a report shown and kept, a range with nothing, an empty table.
    void accountsReportWindow()
    {
        FixtureFarm f;
        msg::Script s;
        cont_ctaxcobrar w;
        // The default range runs from the first of the month to the fixture's day.
        QCOMPARE(text(w, "Text1"), QString("01/03/2024"));
        QCOMPARE(text(w, "Text2"), QString("15/03/2024"));
        QCOMPARE(entries(w, "Combo1"), QStringList({"Por cobrar", "Pagadas", "Vencidas"}));
        // Added after the window was built, so the report must read the table when asked and not
        // when it opens.
        f.exec(kContab, "INSERT INTO ctasxcobrar (numero, cliente, fecha, fechavencimiento, valor, saldo) "
                        "VALUES (5, 'Beto', '2024-03-02', '2024-03-10', 100, 40)");
        QString shown;
        readPreview(shown);
        click(w, "Command4");
        QVERIFY(shown.contains("\r\n5    02/03/24 10/03/24 Beto"));
        auto* box = child<QPlainTextEdit>(w, "a");
        // The text box gives its line breaks as plain line feeds, so the row is looked for here
        // without the CR LF used for the preview.
        QVERIFY(box->toPlainText().contains("5    02/03/24 10/03/24 Beto"));

        type(w, "Text2", "ayer");
        click(w, "Command4");
        QCOMPARE(s.texts(), QStringList({"Fecha invalida"}));
        // A refused date must not wipe the last report; only the search that finds nothing,
        // further down, empties the box.
        QVERIFY(!box->toPlainText().isEmpty());

        click(w, "Command6");
        QCOMPARE(text(w, "Text1"), QString());
        QCOMPARE(text(w, "Text2"), QString());
        // The only document still has a balance of 40, so it does not count as paid. The emptied
        // bounds raise no date message: the answer is that nothing was found.
        pick(w, "Combo1", "Pagadas");
        click(w, "Command4");
        QCOMPARE(s.texts().last(), QString("No hay cuentas por cobrar en ese rango de fechas"));
        QVERIFY(box->toPlainText().isEmpty());

        // The payables table has no rows at all, which gives a message without the range and
        // closes the window, whereas an empty result above left its window open.
        conta_cuentasxpagar p;
        QCOMPARE(entries(p, "Combo1").first(), QString("Por pagar"));
        click(p, "Command4");
        QCOMPARE(s.texts().last(), QString("No hay cuentas por pagar"));
        QVERIFY(p.ended());
    }

    // The listing windows: no state to choose, the shared range defaults,
    // an empty table closes the window, a listing is shown and kept.
    void listingWindows()
    {
        FixtureFarm f;
        msg::Script s;
        cont_relaventas v;
        QVERIFY(!v.findChild<QComboBox*>("Combo1"));
        QCOMPARE(text(v, "Text1"), QString("01/03/2024"));
        QCOMPARE(text(v, "Text2"), QString("15/03/2024"));
        // No sales were stored, so asking for the listing is what ends the window; opening it was
        // not enough.
        click(v, "Command4");
        QCOMPARE(s.texts(), QStringList({"No hay facturas archivadas"}));
        QVERIFY(v.ended());

        // Dated within the default range of 1 to 15 March, so the listing finds it without any
        // bound being typed.
        f.exec(kContab, "INSERT INTO compraser (NUMERO, fecha, cliente, totalcosto, items, totalfactura) "
                        "VALUES (7, '2024-03-10', 'Molinos', 1000, 190, 1190)");
        cont_relacompra c;
        QCOMPARE(child<QPlainTextEdit>(c, "a")->toolTip(), QString("Ultima compra impresa"));
        QString shown;
        readPreview(shown);
        click(c, "Command4");
        QVERIFY(shown.contains("RELACION DE COMPRAS"));
        QVERIFY(child<QPlainTextEdit>(c, "a")->toPlainText().contains("7    10/03/24 Molinos"));
        // A window that had something to list stays open, with the listing kept in its box.
        QVERIFY(!c.ended());
    }
};

// The windows are widgets, so the main() supplied here must create a QApplication, which
// QTEST_MAIN does in a program built with Qt Widgets.
QTEST_MAIN(TstPaymentWindows)
#include "tst_payment_windows.moc"
