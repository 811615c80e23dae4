// The sale price table window: the boxes bound to the one row, the refusal of
// what is not a number, storing on "Salir", and the printed list.
#include <QTest>
#include <QTimer>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fixture.h"
#include "formprint.h"
#include "messages.h"
#include "tabladeprecios.h"
#include "windows.h"

namespace {

QLineEdit* box(QWidget& w, int i)
{
    auto* b = w.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    if (!b)
        qFatal("no price box %d", i);
    return b;
}

}  // namespace

class TstPriceWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheRow()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "UPDATE precios SET \"1a5\" = 4200, \"50a\" = 2800");
        tabladeprecios w;
        QCOMPARE(w.windowTitle(), QString("Tabla de precios de venta."));
        QCOMPARE(box(w, 0)->text(), QString("4200"));
        QCOMPARE(box(w, 19)->text(), QString("2800"));
        QCOMPARE(box(w, 5)->text(), QString());
        QCOMPARE(w.findChild<QWidget*>("Label3(19)")->property("text").toString(), QString("Mas de 50"));
        QCOMPARE(w.findChild<QWidget*>("Label3(9)")->property("text").toString(), QString("24 - 26 "));
    }

    // A missing row is made empty when the window opens.
    void missingRow()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "DELETE FROM precios");
        msg::Script s;
        tabladeprecios w;
        QVERIFY(!w.ended());
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(f.value("actual.mdb", "SELECT count(*) FROM precios").toInt(), 1);
    }

    // A typed letter empties the box and shows "Valor invalido", the focus
    // back in that box; emptying a box shows it too; the others keep theirs.
    void refusedValue()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "UPDATE precios SET \"1a5\" = 4200, \"6a10\" = 3900");
        tabladeprecios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        msg::Script s;
        box(w, 1)->setFocus();
        box(w, 1)->end(false);
        QTest::keyClick(box(w, 1), Qt::Key_A);
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        QCOMPARE(box(w, 1)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        QCOMPARE(box(w, 0)->text(), QString("4200"));
        s.clear();
        QTest::keyClicks(box(w, 1), "3950.5");
        QVERIFY(s.texts().isEmpty());
        box(w, 0)->setFocus();
        box(w, 0)->selectAll();
        QTest::keyClick(box(w, 0), Qt::Key_Delete);
        QCOMPARE(s.texts(), QStringList{"Valor invalido"});
        w.findChild<QPushButton*>("Command1")->click();
        QVERIFY(w.ended());
        QVERIFY(f.value("actual.mdb", "SELECT \"1a5\" FROM precios").isNull());
        QCOMPARE(f.value("actual.mdb", "SELECT \"6a10\" FROM precios").toDouble(), 3950.5);
    }

    // "Imprimir" puts the list into the report preview, the boxes as they
    // stand; back from the preview the boxes are stored.
    void printsThroughThePreview()
    {
        FixtureFarm f;
        f.exec("actual.mdb", "UPDATE precios SET \"1a5\" = 4200");
        tabladeprecios w;
        box(w, 1)->setText("-35.5");
        QTimer::singleShot(0, [] {
            if (auto* p = qobject_cast<formPrint*>(windows::kept("formPrint")))
                QMetaObject::invokeMethod(p, "cancel", Qt::QueuedConnection);
        });
        w.findChild<QPushButton*>("Command2")->click();
        auto* preview = qobject_cast<formPrint*>(windows::kept("formPrint"));
        QVERIFY(preview);
        const QStringList lines = preview->text().split("\r\n");
        QCOMPARE(lines.value(9), QString("                    LISTA DE PRECIOS"));
        QCOMPARE(lines.value(10), QString("                         15/03/2024"));
        QCOMPARE(lines.value(16), QString("             1 - 5              $4,200.00"));
        QCOMPARE(lines.value(17), QString("             6 -10                -$35.50"));
        QCOMPARE(f.value("actual.mdb", "SELECT \"6a10\" FROM precios").toDouble(), -35.5);
        QVERIFY(!w.ended());
    }
};

QTEST_MAIN(TstPriceWindow)
#include "tst_price_window.moc"
