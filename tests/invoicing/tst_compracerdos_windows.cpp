// What the purchase of animals window adds to the purchase's work: the
// totals it shows, the number box after a refusal, its voucher, and the lot
// editor it opens for the new lot.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "boundgrid.h"
#include "cont_comprarcerdos.h"
#include "controls.h"
#include "fixture.h"
#include "formprint.h"
#include "hostilefigures.h"
#include "lots_windows.h"
#include "messages.h"
#include "modal.h"
#include "widths.h"
#include "windows.h"

namespace {

void header(QWidget& w)
{
    auto* c = child<QComboBox>(w, "Combo1");
    c->setCurrentIndex(c->findText("Agro Sur"));
    emit c->activated(c->currentIndex());
    controls::type(w, "Text7", "4471");
}

QString totals(QWidget& w)
{
    return child<QLabel>(w, "Label14")->text() + "|" + child<QLabel>(w, "Label11")->text() + "|"
           + child<QLabel>(w, "Label15")->text();
}

int staged(const FixtureFarm& f) { return f.value("temp.mdb", "SELECT count(*) FROM factura").toInt(); }

// The title of the frame that holds a control; empty outside every frame.
QString frameOf(QWidget& w, const QString& name)
{
    for (QWidget* p = child<QWidget>(w, name)->parentWidget(); p && p != &w; p = p->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(p))
            return g->title();
    return {};
}

// The caption beside a box: the label that names it as its buddy.
QString captionOf(QWidget& w, const QString& box)
{
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy() == child<QWidget>(w, box))
            out << l->text();
    return out.join(u'|');
}

}  // namespace

class TstCompraCerdosWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerLotWindows(); }

    // The window as it opens: the range numbered from 1 by 1, the grid's four
    // columns, the frames and the captions of the boxes; then a first range
    // with the proposed numbering.
    void openingLayoutAndFirstRange()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        f.exec("temp.mdb", "INSERT INTO factura (codigo) VALUES ('1')");  // left by an earlier window
        msg::Script script;
        cont_comprarcerdos w;
        w.show();
        QCOMPARE(controls::text(w, "Text9"), QString("1"));
        QCOMPARE(controls::text(w, "Text10"), QString("1"));
        QVERIFY(controls::text(w, "Text6").isEmpty());
        QCOMPARE(totals(w), QString("||"));
        QVERIFY(!child<QCheckBox>(w, "Check2")->isVisible());

        auto* grid = child<BoundGrid>(w, "DBGrid1");
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Número", "Peso", "Valor Kilo", "Total Precio"}));
        QCOMPARE(grid->toolTip(), QString("Items de la factura de compra"));
        QCOMPARE(grid->storedRows(), 0);

        const QList<std::pair<QString, QStringList>> frames{
            {"Compra:", {"Label18", "Text7", "Text1", "Command2", "Combo1", "Command10"}},
            {"Forma de pago:", {"Option1", "Text3", "Option2", "Text2", "Label6"}},
            {"Factura:", {"DBGrid1", "Command7", "Command8", "Label14", "Label15", "Label11"}},
            {"Agregar animales:", {"Text8", "Text4", "Text5", "Command4"}},
            {"Agregar automáticamente:", {"Text6", "Text9", "Text10", "Command3"}},
            {"", {"Command5", "Command6", "Command9", "Command1"}},
        };
        for (const auto& [title, names] : frames)
            for (const QString& name : names)
                QVERIFY2(frameOf(w, name) == title, qPrintable(name + " in " + frameOf(w, name)));
        const QList<std::pair<QString, QString>> captions{
            {"Text7", "Factura No."}, {"Text1", "Fecha:"},  {"Combo1", "Proveedor:"},
            {"Text3", "Detalle:"},    {"Text2", "Días:"},   {"Text8", "Número"},
            {"Text4", "Peso"},        {"Text5", "Precio"},  {"Text6", "Cantidad:"},
            {"Text9", "Número inicial:"}, {"Text10", "Incremento:"},
        };
        for (const auto& [box, caption] : captions)
            QCOMPARE(captionOf(w, box), caption);

        // The proposed numbering as it stands: four animals numbered 1 to 4.
        header(w);
        controls::type(w, "Text6", "4");
        controls::type(w, "Text4", "20");
        controls::type(w, "Text5", "300");
        controls::click(w, "Command3");
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(f.value("temp.mdb", "SELECT group_concat(codigo || '/' || numero, ',') FROM factura").toString(),
                 QString(" 1/4471, 2/4471, 3/4471, 4/4471"));
        QCOMPARE(grid->storedRows(), 4);
        QCOMPARE(totals(w), QString("80|1200|15"));
        QCOMPARE(controls::text(w, "Text9"), QString("1"));
        QCOMPARE(controls::text(w, "Text10"), QString("1"));
    }

    void enteringAnimals()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        msg::Script script;
        cont_comprarcerdos w;
        w.show();
        // An empty number box: nothing, not even the missing supplier.
        controls::click(w, "Command4");
        QVERIFY(script.texts().isEmpty());

        header(w);
        controls::type(w, "Text6", "3");
        controls::type(w, "Text9", "10");
        controls::type(w, "Text10", "5");
        controls::type(w, "Text4", "20");
        controls::type(w, "Text5", "300");
        controls::click(w, "Command3");
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(totals(w), QString("60|900|15"));
        QVERIFY(controls::text(w, "Text4").isEmpty());
        QCOMPARE(controls::text(w, "Text6"), QString("3"));

        controls::type(w, "Text8", "015");
        controls::type(w, "Text4", "30");
        controls::type(w, "Text5", "90");
        controls::click(w, "Command4");
        QCOMPARE(script.texts(), QStringList{"Este animal ya lo agregó"});
        QVERIFY(controls::text(w, "Text8").isEmpty());
        QCOMPARE(controls::text(w, "Text4"), QString("30"));
        QCOMPARE(w.focusWidget(), child<QWidget>(w, "Text8"));
        QCOMPARE(staged(f), 3);

        controls::click(w, "Command7");
        QCOMPARE(totals(w), QString("40|600|15"));
        controls::click(w, "Command8");
        QCOMPARE(totals(w), QString("||"));
    }

    // The total is the sum of the lines to the cent (33.33 each), as the
    // books will keep it; the price per kilo is shown as money; the weight
    // keeps every decimal.
    void totalShownAsStored()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        msg::Script script;
        cont_comprarcerdos w;
        header(w);
        controls::type(w, "Text6", "3");
        controls::type(w, "Text4", "20.1");
        controls::type(w, "Text5", "33.3333333333333");
        controls::click(w, "Command3");
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(totals(w), QString("60.3|99.99|1.6582"));
        controls::click(w, "Command7");
        QCOMPARE(totals(w), QString("40.2|66.66|1.6582"));
    }

    // The boxes of the totals keep the width the form gave them, and so does
    // the window: a figure longer than its box (a weight of 47.0000000001
    // kilos) is cut with "…" and shows whole in its tooltip; the price per
    // kilo of that weight for 570000 shows as money, whole; "Borrar todos"
    // leaves them empty at that width.
    void totalsKeepTheirWidth()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        msg::Script script;
        cont_comprarcerdos w;
        w.show();
        QCoreApplication::processEvents();
        const QStringList names{"Label14", "Label15", "Label11"};
        QMap<QString, int> designed;
        for (const QString& name : names)
            designed[name] = child<QLabel>(w, name)->width();
        const int window = w.width();
        header(w);
        controls::type(w, "Text8", "7");
        controls::type(w, "Text4", "47.0000000001");
        controls::type(w, "Text5", "570000");
        controls::click(w, "Command4");
        QVERIFY(script.texts().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(child<QLabel>(w, "Label15")->text(), QString("12127.6596"));
        QCOMPARE(widths::cutText(child<QLabel>(w, "Label15")), QString());
        QCOMPARE(widths::cutText(child<QLabel>(w, "Label14")), QString("47.0000000001"));
        QCOMPARE(widths::cutText(child<QLabel>(w, "Label11")), QString());  // "570000" shows whole
        for (const QString& name : names)
            QCOMPARE(child<QLabel>(w, name)->width(), designed[name]);
        QCOMPARE(w.width(), window);

        controls::click(w, "Command8");
        QCoreApplication::processEvents();
        QCOMPARE(staged(f), 0);
        for (const QString& name : names) {
            QCOMPARE(child<QLabel>(w, name)->text(), QString());
            QCOMPARE(child<QLabel>(w, name)->width(), designed[name]);
        }
        QCOMPARE(w.width(), window);
    }

    // A weight, a price, a count of animals or credit days no farm can
    // have are refused with the window's message for that box, and nothing
    // is booked: no purchase, no payable, no supplier balance, no lot. Zero
    // and negative prices are taken and booked.
    void figuresNoFarmHasAreNotBooked_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: booked
        const QString cantidad = "Cantidad Invalida";
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("weight %s", name) << "Text4" << text << cantidad;
        for (const auto& [name, text] : hostile::money())
            QTest::addRow("price %s", name) << "Text5" << text << cantidad;
        for (const auto& [name, text] : hostile::kilos())
            QTest::addRow("count %s", name) << "Text6" << text << "Entre un número de animales a agregar";
        for (const auto& [name, text] : hostile::days())
            QTest::addRow("days %s", name) << "Text2" << text << "Días de crédito incorrectos";
        QTest::newRow("zero price") << "Text5" << "0" << QString();
        QTest::newRow("negative price") << "Text5" << "-100" << QString();
        QTest::newRow("heaviest weight") << "Text4" << "100000" << QString();
    }
    void figuresNoFarmHasAreNotBooked()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        msg::Script script({QVariant::fromValue(msg::Answer::Ok)});
        cont_comprarcerdos w;
        header(w);
        child<QRadioButton>(w, "Option2")->setChecked(true);
        controls::type(w, "Text2", "30");
        controls::type(w, "Text4", "25");
        controls::type(w, "Text5", "100");
        controls::type(w, box, typed);
        if (box == "Text6") {
            controls::type(w, "Text9", "10");
            controls::type(w, "Text10", "1");
            controls::click(w, "Command3");
        } else {
            controls::type(w, "Text8", "7");
            controls::click(w, "Command4");
        }
        // A weight, a price or a count is refused by the staging step itself,
        // before any posting: nothing is staged (the posting's own guard is
        // tested apart, on lines staged past this step).
        if (box != "Text2" && !message.isEmpty()) {
            QCOMPARE(script.texts(), QStringList{message});
            QCOMPARE(staged(f), 0);
        }
        bool editorShown = false;
        if (message.isEmpty())
            onNextModal([&](QWidget* editor) {
                editorShown = true;
                editor->hide();
            });
        controls::click(w, "Command5");
        if (!message.isEmpty()) {
            QVERIFY2(script.texts().contains(message), qPrintable(script.texts().join(" | ")));
            QVERIFY(!w.ended());
            QVERIFY(!editorShown);
            QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM compraser").toInt(), 0);
            QCOMPARE(f.value("contab.mdb", "SELECT count(*) FROM ctasxpagar").toInt(), 0);
            QCOMPARE(f.value("actual.mdb", "SELECT saldo FROM proveedores").toDouble(), 250.0);
            QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
            return;
        }
        QVERIFY2(w.ended(), qPrintable(script.texts().join(" | ")));
        QVERIFY(editorShown);
        const double total = box == "Text5" ? typed.toDouble() : 100.0;
        QCOMPARE(f.value("contab.mdb", "SELECT totalfactura FROM compraser").toDouble(), total);
        QCOMPARE(f.value("actual.mdb", "SELECT saldo FROM proveedores").toDouble(), 250.0 + total);
    }

    void postingOpensTheLotEditor()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        f.exec("actual.mdb", "DELETE FROM deleted");
        f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 12");
        msg::Script script;
        cont_comprarcerdos w;
        header(w);
        controls::type(w, "Text8", "7");
        controls::type(w, "Text4", "25");
        controls::type(w, "Text5", "100");
        controls::click(w, "Command4");
        QStringList seen;
        bool cancelEnabled = true;
        onNextModal([&](QWidget* editor) {
            seen << editor->objectName() << child<QLabel>(*editor, "lblLote")->text()
                 << child<QLabel>(*editor, "lblArchivo")->text();
            cancelEnabled = controls::enabled(*editor, "Command2");
            editor->hide();  // leaves the modal show as the editor's own ending does
        });
        controls::click(w, "Command5");
        QCOMPARE(script.texts(), QStringList{"No ha impreso la compra, continuar?"});
        QCOMPARE(seen, (QStringList{"ModificaLote", "13", f.lotPath(13)}));
        QVERIFY(!cancelEnabled);
        QVERIFY(w.ended());
        QCOMPARE(f.value(f.lotPath(13), "SELECT count(*) FROM Animales").toInt(), 1);
    }

    void printingShowsTheAnimalVoucher()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo) VALUES ('Agro Sur', 250)");
        msg::Script script;
        cont_comprarcerdos w;
        header(w);
        controls::type(w, "Text8", "7");
        controls::type(w, "Text4", "25");
        controls::type(w, "Text5", "100");
        controls::click(w, "Command4");
        QString shownText;
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint"))) {
                shownText = p->text();
                QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
            }
        });
        controls::click(w, "Command6");
        QVERIFY(shownText.contains("Animal No.    7                       25       $4.00          $100.00\r\n"));
        QVERIFY(shownText.contains("Total   : "));
        QVERIFY(!shownText.contains("Subtotal"));
        QVERIFY(child<QCheckBox>(w, "Check2")->isChecked());

        // Printed: posting asks nothing before the lot editor.
        onNextModal([](QWidget* editor) { editor->hide(); });
        controls::click(w, "Command5");
        QVERIFY(script.texts().isEmpty());
        QVERIFY(w.ended());
    }
};

QTEST_MAIN(TstCompraCerdosWindows)
#include "tst_compracerdos_windows.moc"
