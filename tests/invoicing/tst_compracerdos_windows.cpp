// What the purchase of animals window adds to the purchase's work: the
// totals it shows, the number box after a refusal, its voucher, and the lot
// editor it opens for the new lot.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "cont_comprarcerdos.h"
#include "controls.h"
#include "fixture.h"
#include "formprint.h"
#include "lots_windows.h"
#include "messages.h"
#include "modal.h"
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

}  // namespace

class TstCompraCerdosWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerLotWindows(); }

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
