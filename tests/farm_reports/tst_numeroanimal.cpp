// One animal, one number: a lot bought as a numbered range keeps its animals'
// numbers with a blank in the sign's place (" 7"), and so do the weighings of
// those animals. Every reader of an animal finds it, its weighings and its
// drugs whether the number it is given, or a weighing, reads " 7" or "7".
#include <QTest>

#include <cmath>
#include <functional>

#include "animalsummary.h"
#include "calc.h"
#include "compracerdos.h"
#include "drugapply.h"
#include "fixture.h"
#include "lot.h"
#include "lotinputs.h"
#include "lotsummary.h"
#include "muerte.h"
#include "numbers.h"
#include "pesaje.h"
#include "resumen.h"
#include "tablapesos.h"
#include "transferencia.h"
#include "venta.h"

namespace {

const QDate kBought(2024, 3, 1);
const QDate kToday(2024, 3, 15);  // the fixture's today
const int kLot = 13;              // the code the purchase gives the lot
const int kOther = 14;            // an empty lot to transfer into

QString dataDir(const FixtureFarm& f) { return f.dataDir(); }

// The lot, made as the purchase makes it: seven animals bought as the range
// 1..7, 20 kg and $100 each. All seven are weighed on 10/03 through the
// weighing entry (animal n at 49 + n kg) and animal 7 again on 12/03, at
// 60 kg, under `numero` (" 7" as the lot lists it, "7" as typed). The lot
// gets a drug of $2 each through the whole-lot application and animal
// `numero` one of $3 through the one-animal application.
void rangeLot(FixtureFarm& f, const QString& numero)
{
    f.exec("actual.mdb", "INSERT INTO proveedores (Nombre, saldo, Acumcompras) VALUES ('Agro Sur', 0, 0)");
    f.exec("actual.mdb", "INSERT INTO clientes (Nombre, saldo, Acumventas) VALUES ('Granja Sur', 0, 0)");
    f.exec("actual.mdb", "DELETE FROM deleted");
    f.exec("actual.mdb", "UPDATE Ultimo SET ultimocodigo = 12");
    f.exec("actual.mdb", "UPDATE precios SET \"50a\" = 2");
    f.exec("actual.mdb", "INSERT INTO Empleados (SalarioMensual, Horasmensual) VALUES (3000, 30)");
    f.exec("droga.mdb", "INSERT INTO Drogas (Codigo, Nombre, Precio, Existencia) VALUES (1, 'Hierro', 2, 100), "
                        "(2, 'Yodo', 3, 100)");

    const compracerdos::Cabecera h{QStringLiteral("Agro Sur"), QStringLiteral("4471"), QStringLiteral("01/03/2024")};
    QVERIFY(!compracerdos::agregaRango(dataDir(f), h, "7", "1", "1", "20", "100"));
    compra::Estado e;
    e.numero = QStringLiteral("16");
    e.fecha = h.fecha;
    e.proveedor = h.proveedor;
    e.factura = h.factura;
    e.detalle = QStringLiteral("Efectivo");
    e.total = QStringLiteral("700");
    const compracerdos::Resultado bought = compracerdos::registra(dataDir(f), e, "140");
    QVERIFY(!bought.rechazo);
    QCOMPARE(bought.lote.code, kLot);
    const QString lot = f.lotPath(kLot);
    QCOMPARE(f.value(lot, "SELECT group_concat(Numero, '|') FROM Animales").toString(),
             QStringLiteral(" 1| 2| 3| 4| 5| 6| 7"));

    QCOMPARE(pesos::preparaPesaje(dataDir(f), lot), 7);
    f.exec("temp.mdb", "UPDATE PesosTemp SET Peso = 49 + CAST(trim(Numero) AS INTEGER)");
    const lots::Lot weighed{QString::number(kLot), lot, QStringLiteral("2024-03-01")};
    QCOMPARE(pesos::postPesaje(dataDir(f), weighed, QDate(2024, 3, 10)).stored, 7);
    f.exec(lot, "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?, 60, '2024-03-12')", {numero});

    QVERIFY(supplies::applyDrug(dataDir(f), {QStringLiteral("13"), std::nullopt, 1, QStringLiteral("1"),
                                             QStringLiteral("05/03/2024"), QString(), false})
                .ok());
    QVERIFY(supplies::applyDrug(dataDir(f), {QStringLiteral("13"), numero, 2, QStringLiteral("1"),
                                             QStringLiteral("06/03/2024"), QString(), false})
                .ok());
    f.addLot(kOther, kBought, 0);
}

lots::Lot theLot(const FixtureFarm& f) { return *lots::findActiveLot(dataDir(f), QStringLiteral("13")); }

// Animal 7's weighings and drug rows left in a lot's file, blanks aside.
double rowsOfSeven(const FixtureFarm& f, int code)
{
    return f.value(f.lotPath(code), "SELECT (SELECT count(*) FROM Pesos WHERE trim(Numero) = '7') + "
                                    "(SELECT count(*) FROM Drogas WHERE trim(Codigo) = '7')")
        .toDouble();
}

// One reader: what it answers for animal `numero` of the lot, as a number.
using Reader = std::function<double(FixtureFarm&, const QString& numero)>;

const QList<QPair<const char*, QPair<Reader, double>>>& readers()
{
    static const QList<QPair<const char*, QPair<Reader, double>>> all{
        {"latest weight", {[](FixtureFarm&, const QString& n) { return num::of(Calc::peso(kLot, n)); }, 60}},
        {"latest weights of the lot",
         {[](FixtureFarm& f, const QString& n) {
              db::Connection c(f.lotPath(kLot));
              return Calc::ultimosPesos(c).value(n.trimmed(), -1);
          },
          60}},
        {"weight table",
         {[](FixtureFarm& f, const QString& n) {
              const pesos::WeightTable t = pesos::TablaPesos(f.lotPath(kLot), 7);
              const int column = int(t.animalNumbers.indexOf(n.trimmed()));
              return t.recorded(t.D, column).value_or(-1);
          },
          60}},
        {"lot summary weight",
         {[](FixtureFarm& f, const QString&) {
              // The latest day's weight, estimated for the head count.
              return resumen::lotSummary(dataDir(f), f.lotPath(kLot), 7).weight.value_or(-1);
          },
          420}},
        {"animal summary weight",
         {[](FixtureFarm& f, const QString& n) {
              return num::of(resumen::animalSummary(dataDir(f), theLot(f), n, QString()).latestWeight);
          },
          60}},
        {"animal summary drugs",
         {[](FixtureFarm& f, const QString& n) {
              return resumen::animalSummary(dataDir(f), theLot(f), n, QString()).drugs;
          },
          5}},
        {"cost to date",
         {[](FixtureFarm&, const QString& n) { return Calc::CostoAnimal(kLot, n, "14/03/2024"); },
          // Its price, both drugs, no feeding day, and 13 days of the farm's
          // wage bill ($100 a day) shared by the seven animals.
          100 + 2 + 3 + 13 * 100.0 / 7}},
        {"farm summary lot weight",
         {[](FixtureFarm& f, const QString&) { return resumen::totalcerdos(dataDir(f), kToday).lots.weight; },
          50 + 51 + 52 + 53 + 54 + 55 + 60}},
        {"farm summary sale value",
         {[](FixtureFarm& f, const QString&) { return resumen::totalcerdos(dataDir(f), kToday).lotSale; },
          2.0 * (50 + 51 + 52 + 53 + 54 + 55 + 60)}},
        {"death cost weight",
         {[](FixtureFarm& f, const QString& n) {
              return muertes::costoMuerte(dataDir(f), theLot(f), n, QDate(2024, 3, 14)).weight;
          },
          60}},
        {"death booked weight",
         {[](FixtureFarm& f, const QString& n) {
              const muertes::Registro r =
                  muertes::registraMuerte(dataDir(f), {theLot(f), n, QDate(2024, 3, 14), QStringLiteral("x")});
              if (!r.refusal.isEmpty() || rowsOfSeven(f, kLot) != 0)
                  return -1.0;
              return f.value("Muertes.mdb", "SELECT Pesomuerte FROM Animales").toDouble();
          },
          60}},
        {"death charged back",
         {[](FixtureFarm& f, const QString& n) {
              muertes::registraMuerte(dataDir(f), {theLot(f), n, QDate(2024, 3, 14), QStringLiteral("x")});
              return f.value(f.lotPath(kLot), "SELECT Valor FROM OtrosGastos WHERE Descripcion LIKE 'Muerte%'")
                  .toDouble();
          },
          100 + 2 + 3}},
        {"death log",
         {[](FixtureFarm& f, const QString& n) {
              muertes::registraMuerte(dataDir(f), {theLot(f), n, QDate(2024, 3, 14), QStringLiteral("x")});
              const QList<muertes::Fila> rows = muertes::filas(dataDir(f));
              return rows.size() == 1 ? num::leading(rows[0].pesomuerte) : -1.0;
          },
          60}},
        {"sale by latest weight",
         {[](FixtureFarm& f, const QString& n) {
              venta::vaciaLineas(dataDir(f));  // as the invoice window opens
              venta::Pedido p;
              p.cliente = QStringLiteral("Granja Sur");
              p.numero = QStringLiteral("1");
              p.fecha = QStringLiteral("14/03/2024");
              p.lote = QStringLiteral("13");
              p.archivo = f.lotPath(kLot);
              p.animales = QStringList{n};
              p.kilos = venta::Kilos::UltimoPeso;
              const venta::Agregado a = venta::agrega(dataDir(f), p);
              if (a.rechazo || a.sumas.lineas != 1)
                  return -1.0;
              venta::Estado e;
              e.numero = p.numero;
              e.fecha = p.fecha;
              e.cliente = p.cliente;
              e.kilos = num::text(a.sumas.kilos);
              e.total = num::text(a.sumas.total);
              e.costo = num::text(a.sumas.costo);
              if (venta::procesa(dataDir(f), e).rechazo || rowsOfSeven(f, kLot) != 0)
                  return -1.0;
              return f.value("Muertes.mdb", "SELECT Pesoventa FROM vendidos").toDouble();
          },
          60}},
        {"removal from the lot",
         {[](FixtureFarm& f, const QString& n) {
              Calc::EliminaAnimal(kLot, n, "14/03/2024", 120, 60, 0, QStringLiteral("9"));
              return rowsOfSeven(f, kLot);
          },
          0}},
        {"weighings deleted",
         {[](FixtureFarm& f, const QString& n) {
              Calc::eliminapesos(kLot, n);
              return f.value(f.lotPath(kLot), "SELECT count(*) FROM Pesos WHERE trim(Numero) = '7'").toDouble();
          },
          0}},
        {"transfer",
         {[](FixtureFarm& f, const QString& n) {
              transferencia::transfiere(dataDir(f),
                                        {QStringLiteral("13"), QStringLiteral("14"), QDate(2024, 3, 14), {{n, n}}});
              if (rowsOfSeven(f, kLot) != 0)
                  return -1.0;
              // The weighing it takes along, and the destination's weight on its card.
              return f.value(f.lotPath(kOther), "SELECT Peso FROM Pesos WHERE trim(Numero) = '7'").toDouble() +
                     f.value(f.lotPath(kOther), "SELECT pesolote FROM Configuracion").toDouble();
          },
          60 + 60}},
    };
    return all;
}

// Lot 1 (start 01/03/2024, 3 head, $20 of other expenses) with animals 1, 3
// and 30 at $300 each, no feeding and no wage bill; lot 2 empty, to transfer
// into. Animal 1 had a drug of $10 (1 x 10); the row under test is a drug of
// $7 (1 x 7) whose code is stored as `codigo`. Animal 3's cost is then
// 300 + 20 / 3 = $306.67, and $313.67 with the $7 when the row is its own.
const int kDrugLot = 1;

void drugFarm(FixtureFarm& f, const QVariant& codigo)
{
    f.addLot(kDrugLot, kBought, 3);
    f.addLot(2, kBought, 0);
    for (const char* n : {"1", "3", "30"})
        f.addAnimal(kDrugLot, QString::fromLatin1(n), kBought, 20, 300);
    lotinputs::addExpense(f, kDrugLot, 20);
    lotinputs::addDrug(f, kDrugLot, QStringLiteral("1"), 1, 10, kBought);
    f.exec(f.lotPath(kDrugLot),
           "INSERT INTO Drogas (Codigo, Nombre, Cantidad, Costo, Fecha) VALUES (?, 'Yodo', 1, 7, '2024-03-02')",
           {codigo});
}

lots::Lot drugLot(const FixtureFarm& f) { return *lots::findActiveLot(dataDir(f), QStringLiteral("1")); }

// Whether the $7 row is still in the lot's file.
bool rowLeft(const FixtureFarm& f)
{
    return f.value(f.lotPath(kDrugLot), "SELECT count(*) FROM Drogas WHERE Nombre = 'Yodo'").toInt() == 1;
}

double cents(double v) { return std::round(v * 100) / 100; }

}  // namespace

class TstNumeroAnimal : public QObject {
    Q_OBJECT
private slots:
    void everyReaderFindsTheAnimal_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("numero");
        for (int i = 0; i < readers().size(); ++i)
            for (const char* n : {" 7", "7"})
                QTest::newRow(qPrintable(QStringLiteral("%1 '%2'").arg(QString::fromLatin1(readers()[i].first),
                                                                        QString::fromLatin1(n))))
                    << i << QString::fromLatin1(n);
    }
    void everyReaderFindsTheAnimal()
    {
        QFETCH(int, reader);
        QFETCH(QString, numero);
        FixtureFarm f;
        rangeLot(f, numero);
        if (QTest::currentTestFailed())
            return;
        const auto& [read, expected] = readers()[reader].second;
        QCOMPARE(read(f, numero), expected);
    }

    // A drug row names its animal by value, for every reader and every
    // removal alike: its cost counts once, for that one animal, and the
    // animal's death or removal takes it along. A code that names no animal
    // of the lot is nobody's and stays with the lot.
    void aDrugRowCountsOnceForItsAnimal_data()
    {
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QString>("owner");  // the animal whose row it is; empty for none
        QTest::newRow("'3'") << QVariant("3") << "3";
        QTest::newRow("' 3'") << QVariant(" 3") << "3";
        QTest::newRow("'03'") << QVariant("03") << "3";
        QTest::newRow("'3.0'") << QVariant("3.0") << "3";
        QTest::newRow("'003 '") << QVariant("003 ") << "3";
        QTest::newRow("stored as the number 3") << QVariant(3.0) << "3";
        QTest::newRow("'030'") << QVariant("030") << "30";
        QTest::newRow("'3a', a text") << QVariant("3a") << "";
        QTest::newRow("'A3', a text") << QVariant("A3") << "";
        QTest::newRow("'99', no animal of the lot") << QVariant("99") << "";
        QTest::newRow("empty") << QVariant(QString()) << "";
    }
    void aDrugRowCountsOnceForItsAnimal()
    {
        QFETCH(QVariant, codigo);
        QFETCH(QString, owner);
        auto drugsOf = [&](const char* animal) {
            const QString n = QString::fromLatin1(animal);
            return (n == u"1" ? 10.0 : 0.0) + (n == owner ? 7.0 : 0.0);
        };
        const bool three = owner == u"3";
        {
            FixtureFarm f;
            drugFarm(f, codigo);
            // The cost at a death, and the death itself.
            const muertes::CostoMuerte c = muertes::costoMuerte(dataDir(f), drugLot(f), "3", QDate(2024, 3, 14));
            QCOMPARE(c.drugs, drugsOf("3"));
            QCOMPARE(muertes::costoTexto(c.total()), three ? QStringLiteral("$313.67") : QStringLiteral("$306.67"));
            // The lot summary counts the row once; the animal summaries and
            // the cost to date for its animal only.
            QCOMPARE(resumen::lotSummary(dataDir(f), f.lotPath(kDrugLot), 3).drugs, 17.0);
            for (const char* n : {"1", "3", "30"}) {
                QCOMPARE(resumen::animalSummary(dataDir(f), drugLot(f), n, QString()).drugs, drugsOf(n));
                QCOMPARE(cents(Calc::CostoAnimal(kDrugLot, n, "14/03/2024")), cents(300 + 20.0 / 3 + drugsOf(n)));
            }
            double all = 0;
            for (const Calc::AnimalCost& a : Calc::CostoAnimales(kDrugLot, "14/03/2024"))
                all += a.costo;
            QCOMPARE(cents(all), cents(3 * (300 + 20.0 / 3) + drugsOf("1") + drugsOf("3") + drugsOf("30")));

            const muertes::Registro r =
                muertes::registraMuerte(dataDir(f), {drugLot(f), "3", QDate(2024, 3, 14), QStringLiteral("x")});
            QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
            QCOMPARE(rowLeft(f), !three);
            QCOMPARE(resumen::lotSummary(dataDir(f), f.lotPath(kDrugLot), 2).drugs, three ? 10.0 : 17.0);
            // Charged back to the lot: the price and the drugs counted at the death.
            QCOMPARE(f.value(f.lotPath(kDrugLot), "SELECT Valor FROM OtrosGastos WHERE Descripcion LIKE 'Muerte%'")
                         .toDouble(),
                     300 + drugsOf("3"));
        }
        {
            FixtureFarm f;
            drugFarm(f, codigo);
            Calc::EliminaAnimal(kDrugLot, "3", "14/03/2024", 400, 60, 0, QStringLiteral("9"));
            QCOMPARE(rowLeft(f), !three);
        }
        {
            FixtureFarm f;
            drugFarm(f, codigo);
            transferencia::transfiere(dataDir(f), {QStringLiteral("1"), QStringLiteral("2"), QDate(2024, 3, 14),
                                                   {{QStringLiteral("3"), QStringLiteral("3")}}});
            QCOMPARE(rowLeft(f), !three);
        }
    }
};

QTEST_MAIN(TstNumeroAnimal)
#include "tst_numeroanimal.moc"
