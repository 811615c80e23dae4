// Postings as a data-safety reviewer tries them: a program killed inside a
// large transaction, a file that cannot be written, and the amounts the
// books keep.
#include <QtTest>

#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include "compracerdos.h"
#include "controls.h"
#include "datadir.h"
#include "expenses.h"
#include "fixture.h"
#include "handover.h"
#include "immutable.h"
#include "killed.h"
#include "lotinputs.h"
#include "messages.h"
#include "paymentwindow.h"
#include "posting.h"
#include "venta.h"
#include "windows.h"

using namespace controls;

namespace {

const QDate kStart(2024, 1, 1);

// Lots 101, 102, ... of `head` animals each, weighed on arrival and fed; one client.
void saleFarm(FixtureFarm& f, int lots, int head)
{
    f.exec("actual.mdb", "UPDATE precios SET \"50a\" = 2");
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre) VALUES ('Granja Sur')");
    for (int l = 101; l < 101 + lots; ++l) {
        f.addLot(l, kStart, head);
        for (int a = 1; a <= head; ++a)
            f.addAnimal(l, QString::number(a), kStart, 60 + a, 40);
        lotinputs::addFeedDay(f, l, kStart.addDays(7), head, {{30, 1.25}});
    }
}

// Stages lots on the invoice, whole or some animals, and answers the
// window's state with the running figures.
venta::Estado stage(FixtureFarm& f, const QList<int>& lots, const std::optional<QStringList>& animales = {},
                    venta::Kilos kilos = venta::Kilos::UltimoPeso, const QString& promedio = QString(),
                    const QString& precio = QString())
{
    setCamino(f.dataDir());
    venta::Estado e;
    e.numero = "1";
    e.fecha = "15/03/2024";
    e.cliente = "Granja Sur";
    e.contado = false;
    e.dias = "30";
    e.tabla = precio.isEmpty();
    e.precio = precio;
    venta::Sumas all;
    for (int lot : lots) {
        const auto picked = venta::eligeLote(f.dataDir(), QString::number(lot));
        if (!picked)
            qFatal("no lot %d", lot);
        venta::Pedido p;
        p.cliente = e.cliente;
        p.numero = e.numero;
        p.fecha = e.fecha;
        p.lote = QString::number(lot);
        p.archivo = picked->archivo;
        p.animales = animales;
        p.kilos = kilos;
        p.promedio = promedio;
        p.tabla = e.tabla;
        p.precio = precio;
        const venta::Agregado a = venta::agrega(f.dataDir(), p);
        if (a.rechazo)
            qFatal("%s", qPrintable(a.rechazo->mensaje));
        all.kilos += a.sumas.kilos;
        all.total += a.sumas.total;
        all.costo += a.sumas.costo;
    }
    e.kilos = QString::number(all.kilos, 'g', 15);
    e.total = QString::number(all.total, 'g', 15);
    e.costo = QString::number(all.costo, 'g', 15);
    return e;
}

// A supplier, and 3,000 animals staged for one purchase.
compra::Estado stagePurchase(FixtureFarm& f, int animals)
{
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre) VALUES ('Agro Sur')");
    const compracerdos::Cabecera h{"Agro Sur", "4471", "01/03/2024"};
    if (compracerdos::agregaRango(f.dataDir(), h, QString::number(animals), "1", "1", "20", "300"))
        qFatal("range refused");
    compra::Estado e;
    e.numero = "1";
    e.fecha = "01/03/2024";
    e.proveedor = "Agro Sur";
    e.factura = "4471";
    e.detalle = "Efectivo";
    e.total = QString::number(animals * 300);
    return e;
}

// A posting scenario: a farm made ready, and the posting on it.
struct Scenario {
    std::function<void(FixtureFarm&)> setup;
    std::function<void(FixtureFarm&)> run;
};

Scenario scenario(const QString& name)
{
    if (name == "sale") {
        // More lots than one connection holds, every lot emptied and archived.
        auto staged = std::make_shared<venta::Estado>();
        return {[staged](FixtureFarm& f) {
                    saleFarm(f, 12, 15);
                    QList<int> lots;
                    for (int l = 101; l <= 112; ++l)
                        lots << l;
                    *staged = stage(f, lots);
                },
                [staged](FixtureFarm& f) {
                    const venta::Procesado p = venta::procesa(f.dataDir(), *staged);
                    if (p.rechazo || p.archivados.size() != 12)
                        qFatal("sale refused");
                }};
    }
    auto staged = std::make_shared<compra::Estado>();
    return {[staged](FixtureFarm& f) { *staged = stagePurchase(f, 3000); },
            [staged](FixtureFarm& f) {
                if (compracerdos::registra(f.dataDir(), *staged, "60000").rechazo)
                    qFatal("purchase refused");
            }};
}

// What the next start finds: no journal of any kind, every file whole.
void checkStart(FixtureFarm& f, const QString& before, const QString& after, const QString& what)
{
    posting::recover(f.dataDir());
    QVERIFY2(datadir::prepare(f.dataDir()).isEmpty(), qPrintable(what));
    QVERIFY2(killed::journalsUnder(f.dataDir()).isEmpty(),
             qPrintable(what + ": " + killed::journalsUnder(f.dataDir()).join(", ")));
    QVERIFY2(!QFile::exists(posting::journalPath(f.dataDir())), qPrintable(what));
    QDirIterator it(f.dataDir(), {"*.mdb"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QVERIFY2(killed::integrity(file) == "ok", qPrintable(what + ": " + file));
    }
    const QString now = lotinputs::snapshot(f);
    QVERIFY2(now == before || now == after, qPrintable(what + ": neither before nor after"));
}

}  // namespace

class TstPostingSafety : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        posting::setHook({});
        windows::unloadAll();
    }

    // A kill inside the transaction of a large posting (a sale over more lots
    // than one connection holds, a purchase of 3,000 animals), at an instant
    // of its own and at instants spread over its whole run: the next start
    // leaves no journal, every file whole, and the data directory as it was
    // before the posting or as after it.
    void killInsideALargePosting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("inside");   // instants inside a transaction
        QTest::addColumn<QStringList>("between");  // instants between the posting's steps
        QTest::newRow("sale over 12 lots") << "sale" << QStringList{"group:written", "group:written#2"}
                                           << QStringList{"group:committed", "commit:journal"};
        QTest::newRow("purchase of 3,000 animals") << "purchase" << QStringList{"commit:journal"}
                                                   << QStringList{"create:copied"};
    }
    void killInsideALargePosting()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, inside);
        QFETCH(QStringList, between);
        const QStringList instants = inside + between;
        const Scenario s = scenario(name);
        QString before, after;
        qint64 runUs = 0;
        {
            FixtureFarm f;
            s.setup(f);
            before = lotinputs::snapshot(f);
            msg::Script quiet;
            QElapsedTimer t;
            t.start();
            s.run(f);
            runUs = t.nsecsElapsed() / 1000;
            after = lotinputs::snapshot(f);
        }
        QVERIFY(before != after);

        const int spread = 6;
        for (int k = 0; k < instants.size() + spread; ++k) {
            FixtureFarm f;
            s.setup(f);
            QCOMPARE(lotinputs::snapshot(f), before);
            QString what;
            if (k < instants.size()) {
                what = "killed at " + instants[k];
                QVERIFY2(killed::run([&] { s.run(f); }, instants[k]), qPrintable(what));
                if (inside.contains(instants[k]))
                    QVERIFY2(!killed::journalsUnder(f.dataDir()).isEmpty(), qPrintable(what + ": no hot journal left"));
            } else {
                const int delay = int(runUs * (k - instants.size() + 0.5) / spread);
                what = QStringLiteral("killed after %1 us of %2").arg(delay).arg(runUs);
                killed::run([&] { s.run(f); }, QString(), delay);
            }
            checkStart(f, before, after, what);
        }
    }

    // A file the posting cannot write is named in the refusal, and nothing
    // is written: a lot of a sale, in one transaction and in groups, and a
    // lot of a spread expense.
    void aFileThatCannotBeWrittenIsNamed()
    {
        for (int perConnection : {8, 1}) {
            FixtureFarm f;
            saleFarm(f, 3, 2);
            const venta::Estado e = stage(f, {101, 102, 103}, QStringList{"1"});
            const QString before = lotinputs::snapshot(f);
            Immutable locked(f.lotPath(102));
            msg::Script quiet;
            try {
                venta::procesa(f.dataDir(), e, perConnection);
                QFAIL("the sale should be refused");
            } catch (const Failure& failure) {
                QVERIFY2(failure.text().startsWith("Error en la base de datos 102.mdb: "), qPrintable(failure.text()));
            }
            locked.release();
            QCOMPARE(lotinputs::snapshot(f), before);
            QVERIFY(!QFile::exists(posting::journalPath(f.dataDir())));
        }
        for (int groupSize : {db::kMaxAttached + 1, 2}) {
            FixtureFarm f;
            for (int l = 101; l <= 103; ++l) {
                f.addLot(l, kStart, 10);
                f.addAnimal(l, "1", kStart, 20, 10);
            }
            const QString before = lotinputs::snapshot(f);
            Immutable locked(f.lotPath(103));
            try {
                supplies::spreadExpense(f.dataDir(), {"Electricidad", "1", "30", "10/03/2024"},
                                        supplies::Split::Equal, groupSize);
                QFAIL("the spread should be refused");
            } catch (const Failure& failure) {
                QVERIFY2(failure.text().startsWith("Error en la base de datos 103.mdb: "), qPrintable(failure.text()));
            }
            locked.release();
            QCOMPARE(lotinputs::snapshot(f), before);
        }
    }

    // A sale whose line comes to 349.999999999999 in floating point books
    // 350 in the invoice, its line and the receivable, and the payment
    // window shows 350.
    void theBooksHoldMoney()
    {
        FixtureFarm f;
        saleFarm(f, 1, 3);
        const venta::Estado e = stage(f, {101}, QStringList{"1"}, venta::Kilos::Promedio, "23.3333333333333", "15");
        QVERIFY(QString::number(23.3333333333333 * 15, 'g', 15) != "350");
        msg::Script quiet;
        QVERIFY(!venta::procesa(f.dataDir(), e).rechazo);
        QCOMPARE(f.value("contab.mdb", "SELECT Totalfactura FROM facturaser").toDouble(), 350.0);
        QCOMPARE(f.value("contab.mdb", "SELECT vtotal FROM factura").toDouble(), 350.0);
        QCOMPARE(f.row("contab.mdb", "SELECT valor, saldo FROM ctasxcobrar"), (QVariantList{350.0, 350.0}));
        // The kilos are no money: they keep their decimals.
        QCOMPARE(f.value("contab.mdb", "SELECT cantidad FROM factura").toDouble(), 23.3333333333333);

        cont_ingresapago w;
        w.activate();
        pick(w, "Granja Sur");
        pick(w, "1", "Combo2");
        QCOMPARE(child<QLabel>(w, "Label10")->text(), QString("350"));
        QCOMPARE(text(w, "Text4"), QString("350"));
    }

    // The partners' figures hold money as the books do. A credit sale whose
    // total comes to 4514.99999999999 in floating point raises the client's
    // balance and sales total by 4515; a credit purchase of 100.3 takes a
    // supplier's 499.9 to 600.2, where plain addition leaves a residue.
    void thePartnersHoldMoney()
    {
        // Exact texts: a fuzzy comparison would take 4614.99999999999 for 4615.
        const auto exactly = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 17); };
        FixtureFarm f;
        saleFarm(f, 1, 3);
        f.exec("actual.mdb", "UPDATE clientes SET saldo = 100, Acumventas = 1000");
        const venta::Estado e = stage(f, {101}, std::nullopt, venta::Kilos::Promedio, "100.333333333333", "15");
        QCOMPARE(e.total, QString("4514.99999999999"));
        msg::Script quiet;
        QVERIFY(!venta::procesa(f.dataDir(), e).rechazo);
        QCOMPARE(exactly(f.value("contab.mdb", "SELECT saldo FROM ctasxcobrar")), QString("4515"));
        const QVariantList client = f.row("actual.mdb", "SELECT saldo, Acumventas FROM clientes");
        QCOMPARE(exactly(client.value(0)), QString("4615"));
        QCOMPARE(exactly(client.value(1)), QString("5515"));

        f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 499.9, 100.1)");
        QVERIFY(!compracerdos::agregaAnimal(f.dataDir(), {"Agro Sur", "4471", "01/03/2024"}, "1", "20", "100.3"));
        compra::Estado p;
        p.numero = "1";
        p.fecha = "01/03/2024";
        p.proveedor = "Agro Sur";
        p.factura = "4471";
        p.credito = true;
        p.dias = "30";
        p.total = "100.3";
        QVERIFY(!compracerdos::registra(f.dataDir(), p, "20").rechazo);
        const QVariantList supplier = f.row("actual.mdb", "SELECT saldo, Acumcompras FROM proveedores");
        QCOMPARE(exactly(supplier.value(0)), exactly(600.2));
        QCOMPARE(exactly(supplier.value(1)), exactly(200.4));
    }
};

QTEST_MAIN(TstPostingSafety)
#include "tst_posting_safety.moc"
