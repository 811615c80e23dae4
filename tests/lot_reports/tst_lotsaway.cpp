// The lot reports on a lot that cannot be read, its lots' folder behind a
// link whose disk is away or its own file gone: each window shows one box
// naming the lot and the folder or the file, writes no figure, and can be left;
// the cost model's figures refuse in the same words.
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include "balancenutgraf.h"
#include "balancenutri.h"
#include "calc.h"
#include "fixture.h"
#include "lotestatus.h"
#include "messages.h"
#include "nutrifixture.h"
#include "proporcionnutrientes.h"
#include "resumenanimal.h"

namespace {

// What the labels of a window show, by name.
QMap<QString, QString> labels(const QWidget& w)
{
    QMap<QString, QString> out;
    for (const QLabel* l : w.findChildren<QLabel*>())
        out.insert(l->objectName(), l->text());
    return out;
}

// A window opened on the lot closes at once, its labels as they were made:
// no figure written.
template <class W>
void closesEmpty()
{
    W w;
    const QMap<QString, QString> made = labels(w);
    w.activate();
    QVERIFY(w.ended());
    QCOMPARE(labels(w), made);
}

}  // namespace

class TstLotsAway : public QObject {
    Q_OBJECT
private slots:
    void refuses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("how");
        for (const char* what : {"LoteStatus", "BalanceNutri", "BalanceNutgraf", "ProporcionNutrientes",
                                 "ResumenAnimal", "Calc::CostoAnimal", "Calc::peso"})
            for (const char* how : {"disk", "file"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(what),
                                                                      how == QLatin1String("disk")
                                                                          ? QStringLiteral("lots' disk away")
                                                                          : QStringLiteral("lot's file gone"))))
                    << what << how;
    }
    void refuses()
    {
        QFETCH(QString, what);
        QFETCH(QString, how);
        QTemporaryDir disk;
        FixtureFarm farm;
        const QString file = nutrifixture::twoFeedsLot(farm);
        const QString away = disk.path() + "/usb/Lotes";
        if (how == "disk") {
            QVERIFY(QDir().mkpath(disk.path() + "/usb"));
            farm.keepElsewhere("Lotes", away);
            QVERIFY(QDir(disk.path() + "/usb").removeRecursively());
        } else {
            QVERIFY(QFile::remove(file));
        }
        const QString said = how == "disk"
                                 ? "No se puede leer el lote 8. No está la carpeta Lotes de los datos (" + farm.dataDir() +
                                       "Lotes, un enlace a " + away + "): la carpeta a la que lleva el enlace no se encuentra"
                                 : "No se puede leer el lote 8: no se encuentra su archivo " + file + ".";

        msg::Script s;
        QString refused;
        if (what == "LoteStatus") {
            closesEmpty<LoteStatus>();
        } else if (what == "BalanceNutri") {
            closesEmpty<BalanceNutri>();
        } else if (what == "BalanceNutgraf") {
            closesEmpty<BalanceNutgraf>();
        } else if (what == "ProporcionNutrientes") {
            closesEmpty<ProporcionNutrientes>();
        } else if (what == "ResumenAnimal") {
            // The lot picked: no animal listed and nothing to compute; the
            // window is left to pick another lot or to close.
            ResumenAnimal w;
            const QMap<QString, QString> made = labels(w);
            auto* lots = w.findChild<QComboBox*>("Combo1");
            QCOMPARE(lots->count(), 1);
            lots->setCurrentIndex(0);
            emit lots->activated(0);
            QCOMPARE(s.texts().size(), 1);
            refused = s.texts().first();
            QCOMPARE(w.findChild<QComboBox*>("Combo2")->count(), 0);
            w.findChild<QPushButton*>("Command4")->click();
            QCOMPARE(s.texts().last(), QStringLiteral("Por favor complete los datos requeridos"));
            QCOMPARE(labels(w), made);
            w.findChild<QPushButton*>("Command1")->click();
            QVERIFY(w.ended());
        } else {
            try {
                if (what == "Calc::CostoAnimal")
                    Calc::CostoAnimal(QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("15/03/2024"));
                else
                    Calc::peso(QStringLiteral("8"), QStringLiteral("1"));
                QFAIL("the lot was read");
            } catch (const Failure& f) {
                refused = f.text();
            }
        }
        if (refused.isEmpty()) {
            QCOMPARE(s.texts().size(), 1);
            refused = s.texts().first();
        }
        QVERIFY2(refused.startsWith(said), qPrintable(refused));
        if (how == "disk")
            QVERIFY2(refused.contains("Conecte el disco que guarda esa carpeta"), qPrintable(refused));
    }
};

QTEST_MAIN(TstLotsAway)
#include "tst_lotsaway.moc"
