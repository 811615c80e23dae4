// The registry reset window: its caption and buttons, the reset without a
// question with the window left open, a failure shown, and the creation of a
// lot afterwards meeting the file that the reset kept.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "archivarlote.h"
#include "borrar.h"
#include "controls.h"
#include "crearlote.h"
#include "fixture.h"
#include "inicializalote.h"
#include "lots_windows.h"
#include "messages.h"
#include "windows.h"

namespace {

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lot 1 as the creation window makes it, lot 3, and freed code 2.
void twoLots(FixtureFarm& farm)
{
    lots::NewLot lot;
    lot.start = "01/03/2024";
    QCOMPARE(lots::CrearLote(farm.dataDir(), lot).code, 1);
    farm.addLot(3, QDate(2024, 1, 2), 2);
    farm.exec("actual.mdb", "INSERT INTO deleted (codigo) VALUES (2)");
    farm.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 3");
}

}  // namespace

class TstBorrar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerLotWindows(); }

    void captionAndButtons()
    {
        FixtureFarm farm;
        std::unique_ptr<Form> w{windows::create("Borrar")};
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("Borrar"));
        QCOMPARE(w->windowTitle(), QString("Form3"));
        QCOMPARE(child<QPushButton>(*w, "Command2")->text(), QString("Borrar todos los lotes"));
        QCOMPARE(child<QPushButton>(*w, "Command1")->text(), QString("Command1"));
    }

    // "Borrar todos los lotes" asks nothing, empties the registry, keeps the
    // lots' files and leaves the window open; a lot created afterwards passes
    // over code 1, whose file "Lotes/1.mdb" is still there, and gets code 2.
    void resetThenCreation()
    {
        FixtureFarm farm;
        twoLots(farm);
        const QByteArray lot1 = bytes(farm.lotPath(1));
        const QByteArray lot3 = bytes(farm.lotPath(3));
        Borrar w;
        w.show();
        {
            msg::Script s;
            controls::click(w, "Command2");
            QCOMPARE(s.texts(), QStringList());
        }
        QVERIFY(w.isVisible());
        QVERIFY(!w.ended());
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
        QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM deleted").toInt(), 0);
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 0);
        QCOMPARE(bytes(farm.lotPath(1)), lot1);
        QCOMPARE(bytes(farm.lotPath(3)), lot3);

        InicializaLote creation;
        creation.activate();
        QCOMPARE(child<QLineEdit>(creation, "Text8")->text(), QString("2"));
        child<QRadioButton>(creation, "Option1")->setChecked(true);
        msg::Script s;
        controls::click(creation, "Command2");
        QCOMPARE(s.texts(), QStringList());
        QVERIFY(creation.ended());
        QCOMPARE(bytes(farm.lotPath(1)), lot1);
        QCOMPARE(bytes(farm.lotPath(3)), lot3);
        QCOMPARE(farm.row("actual.mdb", "SELECT Codigo, archivo FROM Lotesb"), (QVariantList{2, farm.lotPath(2)}));
    }

    // A reset that cannot be written says so and changes nothing.
    void failureIsShown()
    {
        FixtureFarm farm;
        twoLots(farm);
        farm.exec("actual.mdb", "CREATE TRIGGER t BEFORE DELETE ON deleted BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
        Borrar w;
        w.show();
        msg::Script s;
        controls::click(w, "Command2");
        QCOMPARE(s.texts().size(), 1);
        QVERIFY2(s.texts().first().startsWith("No se borraron los lotes"), qPrintable(s.texts().first()));
        QVERIFY(w.isVisible());
        QCOMPARE(lots::lotCodes(farm.dataDir()), (QStringList{"1", "3"}));
        QCOMPARE(farm.value("actual.mdb", "SELECT ultimocodigo FROM Ultimo").toInt(), 3);
    }

    void command1Hides()
    {
        FixtureFarm farm;
        twoLots(farm);
        Borrar w;
        w.show();
        msg::Script s;
        controls::click(w, "Command1");
        QVERIFY(!w.isVisible());
        QVERIFY(w.ended());
        QVERIFY(s.texts().isEmpty());
        QCOMPARE(lots::lotCodes(farm.dataDir()), (QStringList{"1", "3"}));
    }
};

QTEST_MAIN(TstBorrar)
#include "tst_borrar.moc"
