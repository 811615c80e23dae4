// The sales invoice's work without its window: picking a lot, adding lines,
// recalculating, the checks, posting and the removal of the sold animals.
#include <QDir>
#include <cmath>
#include <QFile>
#include <QMap>
#include <QTest>

#include "archivarlote.h"
#include "calc.h"
#include "datadir.h"
#include "failure.h"
#include "fixture.h"
#include "format.h"
#include "handover.h"
#include "lotinputs.h"
#include "numbers.h"
#include "money.h"
#include "posting.h"
#include "venta.h"

using namespace venta;

namespace {

// Every arrival, feed day and drug date is counted from here. The feed days that saleFarm adds run
// to day 63, 4 March 2024, so all of them fall before the sale of 15 March.
const QDate kStart(2024, 1, 1);

// Prices only six weight bands, each with a different value, so an amount shows which band was
// used. A weight such as 32 kg lies in none of them.
void setPrices(const FixtureFarm& farm)
{
    // The band columns start with a digit, so SQL takes them as names only inside double quotes.
    farm.exec("actual.mdb", "UPDATE precios SET \"1a5\" = 1, \"6a10\" = 2, \"36a38\" = 3, \"40a45\" = 4, "
                            "\"45a50\" = 4.5, \"50a\" = 5");
}

// The record defaults to NULL, not to an empty text. "Carnes del Valle" is added that way, and
// cashSale relies on it to see the first invoice start the record as "13-".
void addClient(const FixtureFarm& farm, const QString& name, const QVariant& saldo = 0, const QVariant& acum = 0,
               const QVariant& record = QVariant())
{
    farm.exec("actual.mdb", "INSERT INTO clientes (Nombre, saldo, Acumventas, recordfacturas) VALUES (?,?,?,?)",
              {name, saldo, acum, record});
}

// The day is stored as ISO text. Call order matters when two weighings share a day: the lot pick
// is expected to take the one inserted first.
void addWeighing(const FixtureFarm& farm, int lot, const QString& numero, double peso, const QDate& day)
{
    farm.exec(farm.lotPath(lot), "INSERT INTO Pesos (Numero, Peso, Fecha) VALUES (?,?,?)",
              {numero, peso, day.toString(Qt::ISODate)});
}

// Every file a sale touches, as text.
QString dumpAll(const FixtureFarm& farm, const QList<int>& lots)
{
    // The staging table in temp.mdb is part of the text, so an unchanged dump also proves that a
    // refused or failed sale kept its staged lines.
    QString out;
    for (const char* f : {"actual.mdb", "contab.mdb", "Muertes.mdb", "temp.mdb"})
        out += lotinputs::dump(farm.path(QString::fromLatin1(f)));
    // A lot that a sale empties loses its file, so a missing file gets a mark of its own instead
    // of an attempt to open it. Removing a lot therefore shows up as a difference.
    for (int lot : lots)
        out += QFile::exists(farm.lotPath(lot)) ? lotinputs::dump(farm.lotPath(lot)) : QStringLiteral("<no file>");
    // Listing the archive folder catches a lot copied there by a posting that was then undone,
    // even when the lot's own file is back in place.
    out += QDir(farm.dataDir() + "borrados").entryList(QDir::Files).join(u',');
    return out;
}

// A two-lot farm: lot 13 holds the sow " 5" (registered as "13.5"), "6" and
// the boar "7"; lot 14 holds " 5", "1" and "2". Both are fed, dosed and
// charged expenses, and weighed.
void saleFarm(FixtureFarm& farm)
{
    setPrices(farm);
    lotinputs::addEmployee(farm, 3000, 30);
    addClient(farm, "Granja Sur", 100, 1000, "3-");
    addClient(farm, "Carnes del Valle");
    farm.addLot(13, kStart, 3);
    // The leading blank is deliberate. The lot stores " 5" while the register says "13.5", so
    // matching the two needs trimming, and both lots own a " 5" so that a lookup that forgets the
    // lot would mix them up.
    farm.addAnimal(13, " 5", kStart, 20, 50);
    farm.addAnimal(13, "6", kStart, 22, 55);
    // Gets no later weighing, so its latest weight stays the 25 kg it arrived with.
    farm.addAnimal(13, "7", kStart.addDays(10), 25, 60);
    addWeighing(farm, 13, " 5", 95.5, QDate(2024, 3, 1));
    // Two weighings of "6" on the same day, 100 and then 101, settle the tie: the sale must use
    // 100.
    addWeighing(farm, 13, "6", 100, QDate(2024, 3, 1));
    addWeighing(farm, 13, "6", 101, QDate(2024, 3, 1));
    farm.exec("actual.mdb", "INSERT INTO Cerdas (Numero, Lote) VALUES ('13.5', '13')");
    farm.exec("actual.mdb", "INSERT INTO Verracos (Numero, Lote) VALUES ('13.7 ', '13')");
    farm.addLot(14, kStart, 3);
    farm.addAnimal(14, " 5", kStart, 30, 40);
    farm.addAnimal(14, "1", kStart, 31, 41);
    farm.addAnimal(14, "2", kStart, 32, 42);
    // Only " 5" is weighed again in lot 14. "1" and "2" sell at their arrival weights of 31 and 32
    // kg.
    addWeighing(farm, 14, " 5", 60, QDate(2024, 3, 10));
    for (int lot : {13, 14}) {
        for (int d = 0; d < 70; d += 7)
            lotinputs::addFeedDay(farm, lot, kStart.addDays(d), 3, {{30, 1.25}, {12, 2.5}});
        // Lot 14 has no animal "6", so there this row belongs to no head of the lot and must
        // survive every sale from it.
        lotinputs::addDrug(farm, lot, "6", 2, 3.5, kStart.addDays(5));
        lotinputs::addDrug(farm, lot, " 5", 1, 7, kStart.addDays(6));
        lotinputs::addExpense(farm, lot, 90);
    }
}

// The invoice number is fixed at 13, which is also the code of a lot; in the expected texts
// "13.5/13/" is therefore lot and animal, then invoice. The running figures are left for stage or
// the caller to fill, because the posting writes them to the books.
Estado estadoDe(const QString& cliente, bool contado, const QString& dias = QString())
{
    Estado e;
    e.numero = "13";
    e.fecha = "15/03/2024";
    e.cliente = cliente;
    e.contado = contado;
    e.dias = dias;
    return e;
}

// Adds lines and fills the state's running figures from them.
void stage(FixtureFarm& farm, Estado& e, const QString& lot, const std::optional<QStringList>& animales,
           Kilos kilos = Kilos::UltimoPeso, const QString& promedio = QString())
{
    setCamino(farm.dataDir());  // the costs are read through the data directory
    const auto picked = eligeLote(farm.dataDir(), lot);
    // QVERIFY returns from this helper only. A failure here marks the test as failed, but the
    // calling test goes on with a state whose figures were not added to.
    QVERIFY(picked);
    Pedido p;
    p.cliente = e.cliente;
    p.numero = e.numero;
    p.fecha = e.fecha;
    p.lote = lot;
    p.archivo = picked->archivo;
    // No value means the whole lot, breeding stock included. An empty list means that nothing was
    // chosen, which agrega refuses.
    p.animales = animales;
    p.kilos = kilos;
    p.promedio = promedio;
    const Agregado a = agrega(farm.dataDir(), p);
    QVERIFY(!a.rechazo);
    // The figures are added to what the state already holds, so several calls build up one
    // invoice. Lot 13 whole gives 220.5 kilos, and " 5" and "1" of lot 14 bring it to 311.5.
    // Fifteen digits keep binary noise out of the text.
    e.kilos = QString::number(num::leading(e.kilos) + a.sumas.kilos, 'g', 15);
    e.total = QString::number(num::leading(e.total) + a.sumas.total, 'g', 15);
    e.costo = QString::number(num::leading(e.costo) + a.sumas.costo, 'g', 15);
}

}  // namespace

// Qt Test runs the private slots in the order declared here and feeds each test from the slot of
// the same name ending in _data. Tests that need files build their own FixtureFarm, so none
// depends on another's rows. The directory given to setCamino outlives a call, so a test that uses
// it must point it at its own farm first.
class TestVenta : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void lotPickMarksBreedingStockBlanksAside();
    void addingALine_data();
    void addingALine();
    void addingRefusals_data();
    void addingRefusals();
    void addingTheWholeLotTwice();
    void recalculation();
    void checks_data();
    void checks();
    void creditSaleFromTwoLots();
    void cashSale();
    void animalTwiceRefused();
    void soldAnimalTakesItsDrugRowsByValue();
    void figuresNoFarmHasInTheLinesAreNotBooked_data();
    void figuresNoFarmHasInTheLinesAreNotBooked();
    void exitsLogTakesTheLineAmount();
    void anInvoiceAddsUp();
    void balancePastTheCurrencyNotBooked_data();
    void balancePastTheCurrencyNotBooked();
    void failureInSecondLotLeavesEveryFile_data();
    void failureInSecondLotLeavesEveryFile();
    void damagedLotFileIsNamed_data();
    void damagedLotFileIsNamed();
    void groupsWriteWhatOneConnectionWrites();
    void emptiedLotsFreedInLineOrder_data();
    void emptiedLotsFreedInLineOrder();
    void oneRemovalPassEqualsOneRemovalPerLine();
    void invoiceTextCredit();
    void invoiceTextCashAndWideKilos();
    void printedKilosTwoDecimals();
    void reprint();
};

// The proposed number is the last one used plus one: a new farm proposes 1, and a stored 41 gives
// 42. Proposing does not reserve the number; the posting moves the counter.
void TestVenta::opening()
{
    FixtureFarm farm;
    QCOMPARE(numeroPropuesto(farm.dataDir()), QString("1"));
    farm.exec("contab.mdb", "UPDATE last SET factura = 41");
    QCOMPARE(numeroPropuesto(farm.dataDir()), QString("42"));
    // Lines from an earlier invoice can still be in the staging table, and without clearing they
    // would be sold with the next one.
    farm.exec("temp.mdb", "INSERT INTO factura (codigo) VALUES ('left behind')");
    vaciaLineas(farm.dataDir());
    QCOMPARE(farm.value("temp.mdb", "SELECT count(*) FROM factura").toInt(), 0);
    addClient(farm, "B");
    addClient(farm, "A");
    // Clients come in the order they were entered, B before A, not sorted by name.
    QCOMPARE(clientes(farm.dataDir()), QStringList({"B", "A"}));
}

void TestVenta::lotPickMarksBreedingStockBlanksAside()
{
    FixtureFarm farm;
    saleFarm(farm);
    // The lot code is asked for with a leading blank and must still find lot 13.
    const auto lot = eligeLote(farm.dataDir(), " 13");
    QVERIFY(lot);
    QCOMPARE(lot->archivo, farm.lotPath(13));
    QStringList shown;
    // The label joins the stored number to "No." unchanged. That is why the sow reads "No. 5",
    // with the blank of " 5", and the boar "No.7".
    for (const AnimalLote& a : lot->animales)
        shown << a.texto();
    // The sow stored as " 5" is "13.5" in the register; the boar's code has a trailing blank.
    QCOMPARE(shown, QStringList({"Animal de cría No. 5", "6", "Animal de cría No.7"}));
    // Latest weights: 95.5, the first of two on one day (100) and the arrival weight 25.
    QCOMPARE(lot->pesoTotal, 220.5);
    // The proposed average is the total over the head count: 220.5 / 3 = 73.5.
    QCOMPARE(lot->promedio, QString("73.5"));
    // An unknown lot gives no value at all, whereas the lot without animals below is found and has
    // an empty list. Callers must tell the two apart.
    QVERIFY(!eligeLote(farm.dataDir(), "99"));

    farm.addLot(20, kStart);
    const auto empty = eligeLote(farm.dataDir(), "20");
    QVERIFY(empty && empty->animales.isEmpty());
}

// Each row sells one animal and gives the kilos, unit price and amount its line must hold. The
// rows cover the band limits, the three kilos rules and the two price sources.
void TestVenta::addingALine_data()
{
    QTest::addColumn<QString>("numero");  // its latest weight is its number's weight below
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("promedio");
    QTest::addColumn<bool>("tabla");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<double>("kilos");
    QTest::addColumn<double>("vunitario");
    QTest::addColumn<double>("vtotal");

    // The rule travels as an int because a QTest column needs a type known to Qt's meta-type
    // system; the test casts it back to Kilos.
    const int last = int(Kilos::UltimoPeso), avg = int(Kilos::Promedio), typed = int(Kilos::Individual);
    // Between the limits 5 and 6 the lower band holds: 5.99 kg is still priced at 1. The next row
    // shows that 6 kg is the first weight at 2.
    QTest::newRow("5.99 kg: 1a5") << "a" << last << "" << true << "" << 5.99 << 1.0 << 5.99;
    QTest::newRow("6 kg: 6a10") << "b" << last << "" << true << "" << 6.0 << 2.0 << 12.0;
    QTest::newRow("37 kg: 36a38") << "c" << last << "" << true << "" << 37.0 << 3.0 << 111.0;
    QTest::newRow("40 kg: 40a45") << "d" << last << "" << true << "" << 40.0 << 4.0 << 160.0;
    // 50 kg belongs to the open band at 5, not to 45a50 at 4.5, so the amount is 250 and not 225.
    QTest::newRow("50 kg: 50a") << "e" << last << "" << true << "" << 50.0 << 5.0 << 250.0;
    // With table prices the amount comes from the latest weight, 40 kg at 4 = 160, whatever kilos
    // are billed. The unit price is then worked back from it: 160 / 50 = 3.2.
    QTest::newRow("average kilos, table value of the latest weight")
        << "d" << avg << "50" << true << "" << 50.0 << 3.2 << 160.0;
    // The same working back with the 32 kilos that the callback answers: 160 / 32 = 5.
    QTest::newRow("typed kilos, table value of the latest weight")
        << "d" << typed << "" << true << "" << 32.0 << 5.0 << 160.0;
    // Animal "f" has an initial weight of 10 in its own row but no weighing. Its kilos are 0, so
    // the initial weight is not used in place of one.
    QTest::newRow("never weighed: kilos 0, value 0") << "f" << last << "" << true << "" << 0.0 << 0.0 << 0.0;
    // Working back the price would divide 160 by 0 here. The unit price becomes 0 instead, and the
    // amount stays.
    QTest::newRow("kilos 0 by the average: price 0, amount kept")
        << "d" << avg << "0" << true << "" << 0.0 << 0.0 << 160.0;
    // With a typed price the order is reversed: the amount follows the billed kilos, 10 at 2.5 =
    // 25, and the latest weight plays no part.
    QTest::newRow("typed price") << "d" << avg << "10" << false << "2.5" << 10.0 << 2.5 << 25.0;
    QTest::newRow("typed price read from its start") << "d" << last << "" << false << "3kg" << 40.0 << 3.0 << 120.0;
    // An empty price counts as 0 and the line is still added. It is revisa that refuses an empty
    // price, before the posting.
    QTest::newRow("empty typed price") << "d" << last << "" << false << "" << 40.0 << 0.0 << 0.0;
}

// Stages one animal through agrega and compares the stored line with the row, then the returned
// sums with the line. With a single line the two must be equal.
void TestVenta::addingALine()
{
    QFETCH(QString, numero);
    QFETCH(int, rule);
    QFETCH(QString, promedio);
    QFETCH(bool, tabla);
    QFETCH(QString, precio);
    QFETCH(double, kilos);
    QFETCH(double, vunitario);
    QFETCH(double, vtotal);

    FixtureFarm farm;
    setPrices(farm);
    farm.addLot(3, kStart, 6);
    const QList<QPair<QString, double>> weights{{"a", 5.99}, {"b", 6}, {"c", 37}, {"d", 40}, {"e", 50}};
    for (const auto& [n, w] : weights)
        farm.addAnimal(3, n, kStart, w, 30);
    // Inserted directly because addAnimal also writes a weighing at the arrival weight, and this
    // animal must have none.
    farm.exec(farm.lotPath(3), "INSERT INTO Animales (Numero, PesoInicial, PrecioAnimal, FechaLlegada) "
                               "VALUES ('f', 10, 30, '2024-01-01')");

    Pedido p;
    p.cliente = "Granja Sur";
    p.numero = "7";
    p.fecha = "15/03/2024";
    p.lote = "3";
    p.archivo = farm.lotPath(3);
    p.animales = QStringList{numero};
    p.kilos = Kilos(rule);
    p.promedio = promedio;
    p.tabla = tabla;
    p.precio = precio;
    QStringList asked;
    // The callback stands for the question put to the user. It records whom it was asked about and
    // always answers 32 kilos.
    const Agregado a = agrega(farm.dataDir(), p, [&](const QString& n) {
        asked << n;
        return 32.0;
    });
    QVERIFY(!a.rechazo);
    // Only the individual rule may ask, and once per animal. Under the other rules a question
    // would interrupt the user for nothing.
    QCOMPARE(asked.size(), rule == int(Kilos::Individual) ? 1 : 0);

    const QList<Linea> ls = lineas(farm.dataDir());
    QCOMPARE(ls.size(), 1);
    const Linea& l = ls.first();
    QCOMPARE(l.cantidad.toDouble(), kilos);
    QCOMPARE(l.vunitario.toDouble(), vunitario);
    QCOMPARE(l.vtotal.toDouble(), vtotal);
    QCOMPARE(l.cliente.toString(), QString("Granja Sur"));
    QCOMPARE(l.numero.toString(), QString("7"));
    // The date is typed as day/month/year but stored in ISO form, the form in which the books keep
    // it too.
    QCOMPARE(l.fecha.toString(), QString("2024-03-15"));
    QCOMPARE(l.codigo.toString(), "3." + numero);
    QCOMPARE(l.descripcion.toString(), "Cerdo No: " + numero);
    QCOMPARE(l.lote.toString(), QString("3"));
    QCOMPARE(l.animal.toString(), numero);
    QCOMPARE(l.archivo.toString(), farm.lotPath(3));
    // The expected cost comes from the same Calc function, so this checks that the line carries
    // the cost of the right lot, animal and date. It does not check the cost arithmetic.
    QCOMPARE(l.costo.toDouble(), Calc::CostoAnimal("3", numero, "15/03/2024"));
    QCOMPARE(a.sumas.kilos, kilos);
    QCOMPARE(a.sumas.total, vtotal);
    QCOMPARE(a.sumas.costo, l.costo.toDouble());
}

// The rows also fix the order of the checks. Each keeps the later fields wrong as well: "no lot"
// has nothing chosen, a bad average and a bad date, yet only the lot may be named. The control is
// where the window should put the focus.
void TestVenta::addingRefusals_data()
{
    QTest::addColumn<QString>("lote");
    QTest::addColumn<bool>("noneChosen");
    QTest::addColumn<QString>("promedio");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("control");
    QTest::newRow("no lot") << "" << true << "x" << "x" << "Escoja un lote" << "Combo2";
    QTest::newRow("nothing chosen") << "13" << true << "x" << "x" << "No ha escogido ningún animal del lote" << "List1";
    QTest::newRow("bad average") << "13" << false << "4o" << "x" << "Peso promedio inválido" << "Text3";
    QTest::newRow("bad date") << "13" << false << "40" << "31/02/2024" << "Fecha Invalida" << "Text1";
}

// The request leaves the kilos rule at its default, and a bad average is refused all the same.
// That is why requests elsewhere in these tests set an average they do not use.
void TestVenta::addingRefusals()
{
    QFETCH(QString, lote);
    QFETCH(bool, noneChosen);
    QFETCH(QString, promedio);
    QFETCH(QString, fecha);
    QFETCH(QString, message);
    QFETCH(QString, control);
    FixtureFarm farm;
    saleFarm(farm);
    Pedido p;
    p.lote = lote;
    p.archivo = farm.lotPath(13);
    p.animales = noneChosen ? QStringList() : QStringList{"6"};
    p.promedio = promedio;
    p.fecha = fecha;
    const Agregado a = agrega(farm.dataDir(), p);
    QVERIFY(a.rechazo);
    QCOMPARE(a.rechazo->mensaje, message);
    QCOMPARE(a.rechazo->control, control);
    // A refusal comes before any write, so the staging table stays empty.
    QCOMPARE(lineas(farm.dataDir()).size(), 0);
}

// Follows one invoice through repeated additions. An animal already staged is passed over, and the
// request is refused only when that leaves nothing new from the lot.
void TestVenta::addingTheWholeLotTwice()
{
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", true);
    stage(farm, e, "13", std::nullopt);
    QStringList codes;
    for (const Linea& l : lineas(farm.dataDir()))
        codes << l.codigo.toString();
    // Breeding stock too, every animal once.
    QCOMPARE(codes, QStringList({"13. 5", "13.6", "13.7"}));
    QCOMPARE(num::leading(e.kilos), 95.5 + 100 + 25);

    // Added again, the lot adds none and says so.
    Pedido again;
    again.lote = "13";
    again.fecha = "15/03/2024";
    again.archivo = farm.lotPath(13);
    again.promedio = "1";
    const Agregado twice = agrega(farm.dataDir(), again);
    QVERIFY(twice.rechazo);
    QCOMPARE(twice.rechazo->mensaje, kYaFacturados);
    QCOMPARE(lineas(farm.dataDir()).size(), 3);

    // Chosen with an animal not yet on the invoice, only that one comes.
    stage(farm, e, "14", QStringList{"1"});
    // "1" is already staged and is skipped without a refusal because "2" is new; stage itself
    // verifies that no refusal came back.
    stage(farm, e, "14", QStringList{"1", "2"});
    codes.clear();
    for (const Linea& l : lineas(farm.dataDir()))
        codes << l.codigo.toString();
    QCOMPARE(codes, QStringList({"13. 5", "13.6", "13.7", "14.1", "14.2"}));

    // A chosen entry that is not a number of the lot (a marked or breeding
    // entry) adds nothing.
    Pedido p;
    p.lote = "13";
    p.fecha = "15/03/2024";
    p.archivo = farm.lotPath(13);
    // These are the texts the list shows for marked entries, not numbers stored in the lot, so
    // they match no animal.
    p.animales = QStringList{"Facturado:6", "Animal de cría No. 5"};
    p.promedio = "1";
    QCOMPARE(agrega(farm.dataDir(), p).sumas.lineas, 0);
}

// recalcula works each amount out again from the kilos and price in the staging table, stores it
// and answers the new sums. The costs are only added up, not worked out again.
void TestVenta::recalculation()
{
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", true);
    stage(farm, e, "14", QStringList{"1", "2"});
    const QList<Linea> before = lineas(farm.dataDir());
    // Plays the part of an edit in the grid. The old amount stays in the row until recalcula
    // replaces it with 10 * 2 = 20.
    farm.exec("temp.mdb", "UPDATE factura SET cantidad = 10, vunitario = 2 WHERE rowid = ?", {before[0].rowid});
    Recalculo r = recalcula(farm.dataDir());
    QVERIFY(!r.rechazo);
    QCOMPARE(lineas(farm.dataDir())[0].vtotal.toDouble(), 20.0);
    QCOMPARE(r.sumas.kilos, 10 + before[1].cantidad.toDouble());
    QCOMPARE(r.sumas.total, 20 + before[1].vtotal.toDouble());
    QCOMPARE(r.sumas.costo, before[0].costo.toDouble() + before[1].costo.toDouble());

    // A missing price is refused, not read as 0, which would bill the animal for nothing.
    farm.exec("temp.mdb", "UPDATE factura SET vunitario = NULL WHERE rowid = ?", {before[1].rowid});
    r = recalcula(farm.dataDir());
    QVERIFY(r.rechazo);
    QCOMPARE(r.rechazo->mensaje, QString("Valor invalido en la factura"));
}

// The rows again give the order of the checks: date, client, price, pending recalculation, credit
// days. The first ones leave the later fields wrong, so checking in another order would change the
// message.
void TestVenta::checks_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<bool>("tabla");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<bool>("recalcule");
    QTest::addColumn<bool>("contado");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("control");
    const QString d = "Número de días de crédito invalidos";
    QTest::newRow("date") << "5-3-01x" << "" << false << "" << true << false << "" << "Fecha Invalida" << "Text1";
    QTest::newRow("client") << "5/3/01" << "" << false << "" << true << false << ""
                            << "Por favor entre un comprador" << "Combo1";
    QTest::newRow("price") << "5/3/01" << "A" << false << "" << true << false << "" << "Precio por kilo inválido"
                           << "Text2";
    // Table prices get past the price check with the price box empty, so the pending recalculation
    // is the next thing refused.
    QTest::newRow("recalculate") << "5/3/01" << "A" << true << "" << true << false << ""
                                 << "Primero recalcule la factura" << "Command8";
    QTest::newRow("credit without days") << "5/3/01" << "A" << true << "" << false << false << "" << d << "Text4";
    QTest::newRow("credit with negative days") << "5/3/01" << "A" << true << "" << false << false << "-1" << d
                                               << "Text4";
    // The days are checked in a cash sale too. Their box is hidden then, so the refusal points at
    // the cash check box, Check4, and not at Text4.
    QTest::newRow("cash with negative hidden days") << "5/3/01" << "A" << true << "" << false << true << "-1" << d
                                                    << "Check4";
    QTest::newRow("cash, empty days") << "5/3/01" << "A" << true << "" << false << true << "" << "" << "";
    // Zero days is valid credit; only an empty or a negative value is refused.
    QTest::newRow("credit of 0 days") << "5/3/01" << "A" << false << "2" << false << false << "0" << "" << "";
}

// revisa looks only at the state, so no farm is needed. An empty message in the row means that the
// sale may go on.
void TestVenta::checks()
{
    QFETCH(QString, fecha);
    QFETCH(QString, cliente);
    QFETCH(bool, tabla);
    QFETCH(QString, precio);
    QFETCH(bool, recalcule);
    QFETCH(bool, contado);
    QFETCH(QString, dias);
    QFETCH(QString, message);
    QFETCH(QString, control);
    Estado e;
    e.fecha = fecha;
    e.cliente = cliente;
    e.tabla = tabla;
    e.precio = precio;
    e.recalcule = recalcule;
    e.contado = contado;
    e.dias = dias;
    const auto r = revisa(e);
    QCOMPARE(r ? r->mensaje : QString(), message);
    QCOMPARE(r ? r->control : QString(), control);
}

// Follows a credit sale through every file it writes: the invoice header and lines, the
// receivable, the counters, the client, the lot index, the lot files and the exits log. One lot is
// emptied and the other keeps an animal, so both ways of leaving a lot are covered.
void TestVenta::creditSaleFromTwoLots()
{
    FixtureFarm farm;
    saleFarm(farm);
    // The counters start one below the numbers expected, 13 for the invoice and 5 for the
    // receivable.
    farm.exec("contab.mdb", "UPDATE last SET factura = 12, ctasxcobrar = 4");
    // The blanks around the name must not stop the client's record from being found, yet the books
    // keep the name exactly as given.
    Estado e = estadoDe("  Granja Sur ", false, "30");
    stage(farm, e, "13", std::nullopt);
    stage(farm, e, "14", QStringList{" 5", "1"});
    // Read before posting, to have the staged lines at hand for comparison with the booked ones.
    const QList<Linea> ls = lineas(farm.dataDir());
    QCOMPARE(ls.size(), 5);

    const Procesado out = procesa(farm.dataDir(), e);
    QVERIFY(!out.rechazo);
    // An emptied lot is not erased. It ends up in the archive folder under its code and the sale
    // date with a two-digit year, and its file leaves the lots.
    const QString archive = farm.dataDir() + "borrados/LoteVend13 15.03.24.mdb";
    QCOMPARE(out.archivados, QStringList{archive});
    QVERIFY(QFile::exists(archive));
    QVERIFY(!QFile::exists(farm.lotPath(13)));

    auto contab = farm.open("contab.mdb");
    const auto h = contab->firstRow("SELECT numero, fecha, CLIENTE, Totalfactura, items, totalcosto, formadepago, "
                                    "diascredito, fechavencimiento FROM facturaser");
    QVERIFY(h);
    QCOMPARE(h->value(0).toInt(), 13);
    QCOMPARE(h->value(1).toString(), QString("2024-03-15"));
    QCOMPARE(h->value(2).toString(), QString("  Granja Sur "));
    QCOMPARE(h->value(3).toDouble(), num::leading(e.total));
    // The items column holds the kilos sold, 311.5 here, not the number of lines.
    QCOMPARE(h->value(4).toDouble(), 95.5 + 100 + 25 + 60 + 31);
    QCOMPARE(h->value(5).toDouble(), num::leading(e.costo));
    QCOMPARE(h->value(6).toString(), QString("Credito"));
    QCOMPARE(h->value(7).toDouble(), 30.0);
    // 15 March plus 30 days: 16 days to the end of March and 14 more give 14 April.
    QCOMPARE(h->value(8).toString(), QString("2024-04-14"));

    const auto cxc = contab->firstRow("SELECT numero, cliente, fecha, fechavencimiento, valor, factura, saldo "
                                      "FROM ctasxcobrar");
    QVERIFY(cxc);
    QCOMPARE(cxc->value(0).toInt(), 5);
    QCOMPARE(cxc->value(3).toString(), QString("2024-04-14"));
    QCOMPARE(cxc->value(4).toDouble(), num::leading(e.total));
    QCOMPARE(cxc->value(5).toInt(), 13);
    // The whole amount is still owed, so the receivable's balance starts equal to its value.
    QCOMPARE(cxc->value(6).toDouble(), num::leading(e.total));
    const auto last = contab->firstRow("SELECT factura, ctasxcobrar FROM last");
    QCOMPARE(last->value(0).toInt(), 13);
    QCOMPARE(last->value(1).toInt(), 5);

    const QList<QSqlRecord> lines = contab->rows("SELECT cliente, numero, fecha, codigo, descripcion, cantidad, "
                                                 "vunitario, vtotal, comentarios, totalfactura, Nofactura, costo, lote, "
                                                 "animal FROM factura ORDER BY rowid");
    QCOMPARE(lines.size(), 5);
    // The rows are read in rowid order because the posting must keep the staging order; otherwise
    // line i could not be compared with ls[i].
    for (int i = 0; i < lines.size(); ++i) {
        const QSqlRecord& r = lines[i];
        QCOMPARE(r.value(0).toString(), QString("  Granja Sur "));
        QCOMPARE(r.value(1).toInt(), 13);
        QCOMPARE(r.value(2).toString(), QString("2024-03-15"));
        QCOMPARE(r.value(3).toString(), ls[i].codigo.toString());
        QCOMPARE(r.value(5).toDouble(), ls[i].cantidad.toDouble());
        QCOMPARE(r.value(7).toDouble(), ls[i].vtotal.toDouble());
        // The comment column gets a single blank, neither NULL nor an empty text.
        QCOMPARE(r.value(8).toString(), QString(" "));
        QCOMPARE(r.value(9).toDouble(), num::leading(e.total));
        QCOMPARE(r.value(10).toInt(), 13);
        // The books keep money to four decimals.
        QCOMPARE(r.value(11).toDouble(), std::round(ls[i].costo.toDouble() * 1e4) / 1e4);
        QCOMPARE(r.value(13).toString(), ls[i].animal.toString());
    }

    auto actual = farm.open("actual.mdb");
    // The first row is "Granja Sur", the client that saleFarm enters first.
    const auto client = actual->firstRow("SELECT Ultimaventa, recordfacturas, Acumventas, saldo FROM clientes "
                                         "ORDER BY rowid");
    QCOMPARE(client->value(0).toString(), QString("2024-03-15"));
    // The invoice number and a dash are appended to the earlier record: "3-" becomes "3-13-".
    QCOMPARE(client->value(1).toString(), QString("3-13-"));
    QCOMPARE(client->value(2).toDouble(), 1000 + num::leading(e.total));
    // Credit raises the balance by the total, on top of the 100 already owed. In cashSale the
    // balance stays as it was.
    QCOMPARE(client->value(3).toDouble(), 100 + num::leading(e.total));
    QCOMPARE(actual->value("SELECT count(*) FROM Lotesb WHERE Codigo = 13").toInt(), 0);
    QCOMPARE(actual->value("SELECT NumeroCerdos FROM Lotesb WHERE Codigo = 14").toDouble(), 1.0);
    // The code of an emptied lot goes to the list of freed codes. Lot 14 still has an animal and
    // must not appear.
    QCOMPARE(actual->value("SELECT group_concat(codigo) FROM deleted").toString(), QString("13"));

    // The sold " 5" of lot 14 leaves no weighing; "2" stays with its own.
    auto lot14 = farm.open("Lotes/14.mdb");
    QCOMPARE(lot14->value("SELECT group_concat(trim(Numero)) FROM Pesos").toString(), QString("2"));
    QCOMPARE(lot14->value("SELECT group_concat(Numero) FROM Animales").toString(), QString("2"));
    // The head count is kept twice, in the farm's index and in the lot's own file, and both must
    // fall from 3 to 1.
    QCOMPARE(lot14->value("SELECT Nocerdos FROM Configuracion").toDouble(), 1.0);

    // The log drops the blank of " 5" and writes "13.5", though the invoice line keeps "13. 5".
    // The rows follow the order of the lines.
    auto muertes = farm.open("Muertes.mdb");
    QCOMPARE(muertes->value("SELECT group_concat(Numero || '/' || factura || '/' || fechaventa, ' ') FROM vendidos")
                 .toString(),
             QString("13.5/13/2024-03-15 13.6/13/2024-03-15 13.7/13/2024-03-15 14.5/13/2024-03-15 "
                     "14.1/13/2024-03-15"));
}

// Covers what a cash sale leaves out: no receivable, no due date, no change in the client's
// balance. The lot keeps two animals, so its file stays where it is.
void TestVenta::cashSale()
{
    FixtureFarm farm;
    saleFarm(farm);
    // A value other than 0 makes it visible that the receivables counter is left alone.
    farm.exec("contab.mdb", "UPDATE last SET ctasxcobrar = 4");
    Estado e = estadoDe("Carnes del Valle", true, "");
    stage(farm, e, "14", QStringList{"2"});
    QVERIFY(!procesa(farm.dataDir(), e).rechazo);
    auto contab = farm.open("contab.mdb");
    const auto h = contab->firstRow("SELECT formadepago, diascredito, fechavencimiento FROM facturaser");
    QCOMPARE(h->value(0).toString(), QString("Contado"));
    QVERIFY(h->isNull(1));
    QVERIFY(h->isNull(2));
    QCOMPARE(contab->value("SELECT count(*) FROM ctasxcobrar").toInt(), 0);
    QCOMPARE(contab->value("SELECT ctasxcobrar FROM last").toInt(), 4);
    const auto client = farm.open("actual.mdb")->firstRow(
        "SELECT recordfacturas, Acumventas, saldo FROM clientes WHERE Nombre = 'Carnes del Valle'");
    // A record that was NULL starts with this invoice, without a leading dash.
    QCOMPARE(client->value(0).toString(), QString("13-"));
    QCOMPARE(client->value(1).toDouble(), num::leading(e.total));
    QCOMPARE(client->value(2).toDouble(), 0.0);
    QVERIFY(QFile::exists(farm.lotPath(14)));
    QCOMPARE(farm.value("actual.mdb", "SELECT NumeroCerdos FROM Lotesb WHERE Codigo = 14").toDouble(), 2.0);
}

void TestVenta::animalTwiceRefused()
{
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", true);
    stage(farm, e, "14", QStringList{"1", "2"});
    // A line typed twice into the staging table ("Agregar" never stages an
    // animal twice).
    farm.exec("temp.mdb", "INSERT INTO factura SELECT * FROM factura WHERE trim(animal) = '2'");
    const QString before = dumpAll(farm, {13, 14});
    // A refusal is returned and leaves the message and control for the window. A failure while
    // writing is thrown as Failure instead, so callers have to handle both.
    const Procesado out = procesa(farm.dataDir(), e);
    QVERIFY(out.rechazo);
    QCOMPARE(out.rechazo->mensaje, QString("El animal 14.2 está dos veces en la factura"));
    QCOMPARE(out.rechazo->control, QString("DBGrid1"));
    QCOMPARE(dumpAll(farm, {13, 14}), before);

    // With no lines left the same call is refused for having nothing to invoice.
    vaciaLineas(farm.dataDir());
    const Procesado none = procesa(farm.dataDir(), e);
    QCOMPARE(none.rechazo->mensaje, QString("No hay nada que facturar"));
}

// A sold animal's drug rows go with it, matched by value: "02", " 2.0" and
// "2" are animal 2's; "20", "12" and "2a" are no row of it and stay.
void TestVenta::soldAnimalTakesItsDrugRowsByValue()
{
    FixtureFarm farm;
    saleFarm(farm);
    // These rows come after the two from saleFarm, for "6" and " 5". The removal must take three
    // of the eight and leave the other five in their order.
    for (const char* code : {"02", "20", " 2.0", "12", "2", "2a"})
        lotinputs::addDrug(farm, 14, QString::fromLatin1(code), 1, 4, kStart.addDays(8));
    Estado e = estadoDe("Carnes del Valle", true);
    stage(farm, e, "14", QStringList{"2"});
    QVERIFY(!procesa(farm.dataDir(), e).rechazo);
    QCOMPARE(farm.value(farm.lotPath(14), "SELECT group_concat(Codigo, '|') FROM (SELECT Codigo FROM Drogas "
                                          "ORDER BY rowid)")
                 .toString(),
             QString("6| 5|20|12|2a"));
    QCOMPARE(farm.value(farm.lotPath(14), "SELECT group_concat(Numero, '|') FROM Animales").toString(),
             QString(" 5|1"));
}

// A line of 100.333333333333 kilos at 15 is 1504.999999999995 before it is
// rounded: the line holds 1505, and so does the sold animal's price in the
// exits log.
void TestVenta::exitsLogTakesTheLineAmount()
{
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", true);
    stage(farm, e, "14", QStringList{"1"}, Kilos::Promedio, "100.333333333333");
    // Replaces the table price after staging, so the stored amount and the state's total are both
    // out of date. recalcula mends the first, and the total is set by hand below.
    farm.exec("temp.mdb", "UPDATE factura SET vunitario = 15");
    QVERIFY(!recalcula(farm.dataDir()).rechazo);
    QVERIFY(farm.value("temp.mdb", "SELECT vtotal FROM factura").toDouble() == 1505.0);
    e.total = "1505";
    QVERIFY(!procesa(farm.dataDir(), e).rechazo);
    // Compared exactly: a fuzzy compare takes 1504.999999999995 for 1505.
    const double line = farm.value("contab.mdb", "SELECT vtotal FROM factura").toDouble();
    QVERIFY(line == 1505.0);
    const double logged = farm.value("Muertes.mdb", "SELECT precioventa FROM vendidos").toDouble();
    // Seventeen digits are enough to tell any two doubles apart, so a failure prints the real
    // difference and not 1505 twice.
    QVERIFY2(logged == line, qPrintable(QString::number(logged, 'g', 17)));
}

// Three animals at an average of 95.005 kg and 1.05 a kilo: each line is
// kept to the cent (99.76, from 99.75525), and the sums "Agregar" answers,
// the invoice's total, the total each line repeats, the receivable and the
// client's balance and sales are the sum of the lines as stored (299.28),
// not the unrounded sum rounded (299.27). The first print's total is that
// sum too.
void TestVenta::anInvoiceAddsUp()
{
    FixtureFarm farm;
    saleFarm(farm);
    // This test calls agrega directly, without stage, so it has to set the directory for the costs
    // itself.
    setCamino(farm.dataDir());
    // Credit is needed here: a cash sale would write no receivable and leave the balance alone, so
    // two of the figures compared could not be seen.
    Estado e = estadoDe("Granja Sur", false, "30");
    e.tabla = false;
    e.precio = "1.05";
    const auto picked = eligeLote(farm.dataDir(), "14");
    QVERIFY(picked);
    Pedido p;
    p.cliente = e.cliente;
    p.numero = e.numero;
    p.fecha = e.fecha;
    p.lote = "14";
    p.archivo = picked->archivo;
    p.kilos = Kilos::Promedio;
    p.promedio = "95.005";
    p.tabla = false;
    p.precio = e.precio;
    const Agregado a = agrega(farm.dataDir(), p);
    QVERIFY(!a.rechazo);
    QCOMPARE(a.sumas.lineas, 3);
    e.kilos = QString::number(a.sumas.kilos, 'g', 15);
    e.total = QString::number(a.sumas.total, 'g', 15);
    e.costo = QString::number(a.sumas.costo, 'g', 15);
    QCOMPARE(e.total, QString("299.28"));

    const QList<Linea> staged = lineas(farm.dataDir());
    // Compares the total as the window formats it with the one on the first print. Both are taken
    // from the staged lines before the posting.
    QCOMPARE(fmt::format(totalDe(staged), kDinero), primeraImpresion(e, staged).total);
    QVERIFY(!procesa(farm.dataDir(), e).rechazo);

    auto contab = farm.open("contab.mdb");
    double sum = 0;
    for (const QSqlRecord& r : contab->rows("SELECT vtotal, totalfactura FROM factura ORDER BY rowid")) {
        QCOMPARE(num::text(r.value(0).toDouble()), QString("99.76"));
        sum += r.value(0).toDouble();
    }
    const QString total = num::moneyText(sum);
    QCOMPARE(total, QString("299.28"));
    // Exact texts: a fuzzy comparison takes 299.2799 for 299.28.
    QCOMPARE(num::text(contab->value("SELECT Totalfactura FROM facturaser").toDouble()), total);
    for (const QSqlRecord& r : contab->rows("SELECT totalfactura FROM factura"))
        QCOMPARE(num::text(r.value(0).toDouble()), total);
    const auto owed = contab->firstRow("SELECT valor, saldo FROM ctasxcobrar");
    QCOMPARE(num::text(owed->value(0).toDouble()), total);
    QCOMPARE(num::text(owed->value(1).toDouble()), total);
    auto actual = farm.open("actual.mdb");
    const auto client = actual->firstRow("SELECT saldo, Acumventas FROM clientes ORDER BY rowid");
    // The sum is added to the starting figures of saleFarm: 100 + 299.28 = 399.28 owed, and 1000 +
    // 299.28 = 1299.28 sold.
    QCOMPARE(num::text(client->value(0).toDouble()), num::moneyText(100 + sum));
    QCOMPARE(num::text(client->value(1).toDouble()), num::moneyText(1000 + sum));
}

// A sale never carries the client's balance or accumulated sales past what
// the currency holds, nor moves one stored as no number: it is refused with
// every file as it was, the refusal naming the figure that is wrong.
void TestVenta::balancePastTheCurrencyNotBooked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");  // as SQL puts it in
    QTest::addColumn<bool>("contado");
    QTest::addColumn<QString>("message");  // empty: posted
    const QString balance = "El saldo de Granja Sur pasaría de 922337203685477, más de lo que la moneda admite; "
                            "no se registró nada.";
    const QString sales = "El acumulado de ventas de Granja Sur pasaría de 922337203685477, más de lo que la "
                          "moneda admite; no se registró nada.";
    // Seven below the limit named in the messages, so a total of more than 7 passes it.
    const QString near = "922337203685470";
    QTest::newRow("credit sale, balance") << "saldo" << near << false << balance;
    // The same balance lets a cash sale through, because cash does not move the balance.
    // Accumulated sales move in both kinds of sale, so both of those rows are refused.
    QTest::newRow("cash sale, balance") << "saldo" << near << true << "";
    QTest::newRow("credit sale, accumulated sales") << "Acumventas" << near << false << sales;
    QTest::newRow("cash sale, accumulated sales") << "Acumventas" << near << true << sales;
    // The inner quotes belong to the SQL, which stores the text inf in place of a number. The
    // message must quote what is stored.
    QTest::newRow("cash sale, accumulated sales inf")
        << "Acumventas" << "'inf'" << true
        << "El acumulado de ventas de Granja Sur guardado (inf) no es un valor válido; no se registró nada.";
    QTest::newRow("credit sale, balance nan")
        << "saldo" << "'nan'" << false
        << "El saldo de Granja Sur guardado (nan) no es un valor válido; no se registró nada.";
}

void TestVenta::balancePastTheCurrencyNotBooked()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(bool, contado);
    QFETCH(QString, message);
    const bool refused = !message.isEmpty();
    FixtureFarm farm;
    saleFarm(farm);
    // The value goes into the statement as SQL text and not as a bound parameter, so that a row
    // can store either a bare number or a quoted text.
    farm.exec("actual.mdb",
              QStringLiteral("UPDATE clientes SET \"%1\" = %2 WHERE Nombre = 'Granja Sur'").arg(field, stored));
    Estado e = estadoDe("Granja Sur", contado, contado ? "" : "30");
    stage(farm, e, "14", QStringList{" 5", "1"});
    // Guards the premise of the table: with a total of 7 or less the stored figure would not pass
    // the limit, and the refusals would prove nothing.
    QVERIFY(num::leading(e.total) > 7);
    const QString before = dumpAll(farm, {14});
    if (!refused) {
        QVERIFY(!procesa(farm.dataDir(), e).rechazo);
        return;
    }
    // Caught by hand instead of with QVERIFY_THROWS_EXCEPTION, because the wording is compared
    // too.
    try {
        procesa(farm.dataDir(), e);
        QFAIL("the sale was posted");
    } catch (const Failure& f) {
        QCOMPARE(f.text(), message);
    }
    QCOMPARE(dumpAll(farm, {14}), before);
    // A journal left behind would mean a posting still unfinished, even with every file unchanged.
    QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
}

void TestVenta::failureInSecondLotLeavesEveryFile_data()
{
    // The number of lots that share one database connection. With 8 both lots go together; with 1
    // each lot is a group of its own, and undoing the first after the second fails takes more than
    // one transaction.
    QTest::addColumn<int>("perConnection");
    QTest::newRow("one connection") << 8;
    QTest::newRow("groups of one lot") << 1;
}

void TestVenta::failureInSecondLotLeavesEveryFile()
{
    QFETCH(int, perConnection);
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", false, "30");
    stage(farm, e, "13", std::nullopt);  // empties lot 13
    stage(farm, e, "14", QStringList{"1"});
    // The second lot's weighings cannot be written.
    farm.exec(farm.lotPath(14), "DROP TABLE Pesos");
    const QString before = dumpAll(farm, {13, 14});
    QVERIFY_THROWS_EXCEPTION(Failure, procesa(farm.dataDir(), e, perConnection));
    // Lot 13 comes first and would be emptied and archived. An equal dump shows its file back in
    // place and nothing new in the archive folder.
    QCOMPARE(dumpAll(farm, {13, 14}), before);
    QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
}

// A sale over a lot whose file is damaged names that file, as the start
// does, not the file the posting began on; no file changes.
void TestVenta::damagedLotFileIsNamed_data()
{
    QTest::addColumn<int>("perConnection");
    QTest::addColumn<bool>("twoLots");
    QTest::newRow("its lot alone") << 8 << false;
    QTest::newRow("after another lot, one connection") << 8 << true;
    QTest::newRow("after another lot, groups of one lot") << 1 << true;
}

void TestVenta::damagedLotFileIsNamed()
{
    QFETCH(int, perConnection);
    QFETCH(bool, twoLots);
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", false, "30");
    // Lot 13 is staged first, so the posting has already begun on a good lot when it meets the
    // damaged one. The message must still name lot 14.
    if (twoLots)
        stage(farm, e, "13", QStringList{"6"});
    stage(farm, e, "14", QStringList{"1"});
    // A page of the second lot's weighings overwritten, its header whole.
    const QString lot = farm.lotPath(14);
    const qint64 page = farm.value(lot, "PRAGMA page_size").toLongLong();
    // The root page of the table holds its rows or the way to them, so overwriting it breaks any
    // read of the weighings while the rest of the file stays readable.
    const qint64 root = farm.value(lot, "SELECT rootpage FROM sqlite_master WHERE name = 'Pesos'").toLongLong();
    {
        // The inner block closes the file, which writes the bytes out, before the posting opens
        // it.
        QFile f(lot);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page n starts at (n - 1) * size: page 5 of 4096 bytes
        // starts at 16384. Page 1 holds the header and is not touched.
        f.seek((root - 1) * page);
        f.write(QByteArray(int(page), '\xA5'));
    }
    // Compares raw bytes, because dumping the damaged lot would have to read the very table that
    // was overwritten.
    QMap<QString, QByteArray> before;
    for (const QString& file : {farm.path("actual.mdb"), farm.path("contab.mdb"), farm.path("Muertes.mdb"),
                                farm.path("temp.mdb"), farm.lotPath(13), lot}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before.insert(file, f.readAll());
    }
    try {
        procesa(farm.dataDir(), e, perConnection);
        QFAIL("the sale was posted");
    } catch (const Failure& f) {
        QCOMPARE(f.text(), QStringLiteral("El archivo %1 no es una base de datos válida.").arg(lot));
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QFile f(it.key());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == it.value(), qPrintable(it.key()));
    }
    QVERIFY(!QFile::exists(posting::journalPath(farm.dataDir())));
}

// Runs the same sale on two equal farms, once on a shared connection and once with one lot per
// group. How the lots are grouped must not show in any file.
void TestVenta::groupsWriteWhatOneConnectionWrites()
{
    FixtureFarm one;
    FixtureFarm groups;
    QString dumps[2];
    int i = 0;
    for (FixtureFarm* farm : {&one, &groups}) {
        saleFarm(*farm);
        Estado e = estadoDe("Granja Sur", false, "10");
        stage(*farm, e, "14", QStringList{"1"});
        stage(*farm, e, "13", std::nullopt);
        const Procesado out = procesa(farm->dataDir(), e, farm == &one ? 8 : 1);
        QCOMPARE(out.archivados.size(), 1);
        // Each farm has its own directory, and the staged lines store the full path of the lot
        // file. The path is replaced by a mark so that only real differences remain.
        dumps[i++] = dumpAll(*farm, {13, 14}).replace(farm->dataDir(), "<data>");
    }
    QCOMPARE(dumps[1], dumps[0]);
}

void TestVenta::emptiedLotsFreedInLineOrder_data()
{
    QTest::addColumn<int>("perConnection");
    QTest::addColumn<QStringList>("lines");  // lot.animal, in staging order
    QTest::addColumn<QString>("freed");      // the codes of `deleted`, in table order
    const QList<std::pair<QString, int>> ways{{"one connection", 8}, {"groups of one lot", 1}};
    for (const auto& [way, perConnection] : ways) {
        // Adds each case twice, once per way of grouping, with the way in the row's name so that a
        // failure tells which one broke.
        const auto row = [&](const char* name, const QStringList& lines, const char* freed) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + ", " + way)) << perConnection << lines
                                                                              << QString::fromLatin1(freed);
        };
        // Lot 1 has the first line but is emptied only by the third, while lot 2 is emptied by the
        // second. The order is that of the emptying lines, so 2 comes before 1.
        row("lot 2 emptied first", {"1.5", "2.7", "1.6"}, "2,1");
        row("lot 1 emptied first", {"1.5", "1.6", "2.7"}, "1,2");
        // A later line of lot 1 whose animal is not in it empties nothing.
        row("line not in the lot", {"1.5", "1.6", "2.7", "1.9"}, "1,2");
    }
}

// Each lot is removed in one pass, yet the codes are freed in the order of
// the lines that empty the lots, as removing line after line does.
void TestVenta::emptiedLotsFreedInLineOrder()
{
    QFETCH(int, perConnection);
    QFETCH(QStringList, lines);
    QFETCH(QString, freed);
    FixtureFarm farm;
    // Clears codes already on the list, so that it holds only what this sale frees.
    farm.exec("actual.mdb", "DELETE FROM deleted");
    farm.addLot(1, kStart, 2);
    farm.addAnimal(1, "5", kStart, 20, 50);
    farm.addAnimal(1, "6", kStart, 22, 55);
    farm.addLot(2, kStart, 1);
    farm.addAnimal(2, "7", kStart, 25, 60);
    // The lines go straight into the staging table. That allows "1.9", an animal that agrega would
    // not find in the lot.
    for (const QString& l : lines)
        farm.exec("temp.mdb", "INSERT INTO factura (cliente, numero, fecha, codigo, cantidad, vunitario, vtotal, lote, "
                              "animal, costo) VALUES ('Granja Sur', 13, '2024-03-15', ?, 100, 2, 200, ?, ?, 50)",
                  {l, l.section('.', 0, 0), l.section('.', 1)});
    Estado e = estadoDe("Granja Sur", true);
    // The figures of three lines of 100 kilos, an amount of 200 and a cost of 50 each. They are
    // set by hand because stage is not used here.
    e.kilos = "300";
    e.total = "600";
    e.costo = "150";

    const Procesado out = procesa(farm.dataDir(), e, perConnection);
    QVERIFY(!out.rechazo);
    QCOMPARE(farm.value("actual.mdb", "SELECT group_concat(codigo) FROM (SELECT codigo FROM deleted ORDER BY rowid)")
                 .toString(),
             freed);
    // The archived files must be reported in the same order as the freed codes.
    QStringList archived;
    for (const QString& code : freed.split(','))
        archived << farm.dataDir() + "borrados/LoteVend" + code + " 15.03.24.mdb";
    QCOMPARE(out.archivados, archived);
    QCOMPARE(farm.value("actual.mdb", "SELECT count(*) FROM Lotesb").toInt(), 0);
}

void TestVenta::oneRemovalPassEqualsOneRemovalPerLine()
{
    // Two identical farms: one removes line after line, the other in one pass.
    FixtureFarm each;
    FixtureFarm pass;
    // The removals are out of date order on purpose, and one names an animal that is not in the
    // lot. The single pass must still give what the one-by-one calls give.
    const QList<Calc::Baja> bajas{
        {"6", "2024-03-15", 300.25, 100, 250.5},
        {"99", "2024-03-15", 1, 1, 1},  // not in the lot
        {" 5", "2024-02-20", 280, 95.5, 240.125},
        {"7", "2024-01-20", 90, 25, 77.7},
    };
    for (FixtureFarm* farm : {&each, &pass}) {
        saleFarm(*farm);
        // A fourth animal, so that the three real removals leave one in the lot. The last part
        // then removes it to compare how the lot ends.
        farm->addAnimal(13, "8", kStart.addDays(3), 21, 52);
        // The index counts one head more than the lot holds.
        farm->exec("actual.mdb", "UPDATE Lotesb SET NumeroCerdos = 5 WHERE Codigo = 13");
        lotinputs::addFeedDay(*farm, 13, QDate(2024, 1, 15), 1, {{10, 1}});   // one head: emptied by a removal
        lotinputs::addFeedDay(*farm, 13, QDate(2024, 1, 16), 4, {});          // shares nothing
        lotinputs::addFeedDay(*farm, 13, QDate(2024, 1, 17), 2.5, {{7, 3}});  // a broken head count
    }
    setCamino(each.dataDir());
    // Each call answers 0 while animals remain, and so does the one for "99", which finds nothing
    // to remove.
    for (const Calc::Baja& b : bajas)
        QCOMPARE(Calc::EliminaAnimal(13, b.animal, b.Fecha, b.PrecioVenta, b.peso, b.costoacumulado, "13"), 0.0);
    setCamino(pass.dataDir());
    {
        // The posting works on actual.mdb as its main database and attaches the others. The
        // callback lets the removal attach the lot file itself, so everything falls under one
        // commit.
        posting::Posting p(pass.dataDir(), pass.path("actual.mdb"));
        const QString muertes = p.attach(pass.path("Muertes.mdb"));
        const double r = Calc::EliminaAnimales(p.db(), "main", muertes, [&p](const QString& f) { return p.attach(f); },
                                               13, bajas, "13");
        QCOMPARE(r, 0.0);
        p.commit();
    }
    // Read only after the block has ended, when the posting has been committed and its connection
    // is gone.
    QCOMPARE(lotinputs::dump(pass.lotPath(13)), lotinputs::dump(each.lotPath(13)));
    QCOMPARE(lotinputs::dump(pass.path("actual.mdb")).replace(pass.dataDir(), "<data>"),
             lotinputs::dump(each.path("actual.mdb")).replace(each.dataDir(), "<data>"));
    QCOMPARE(lotinputs::dump(pass.path("Muertes.mdb")), lotinputs::dump(each.path("Muertes.mdb")));

    // The last animal: the lot leaves the index in both ways alike.
    setCamino(each.dataDir());
    // The answer is -22 when the removal takes the last animal, in contrast to the 0 above. Both
    // ways must give the same answer as well as the same files.
    QCOMPARE(Calc::EliminaAnimal(13, "8", "2024-03-15", 10, 20, 30, "14"), -22.0);
    setCamino(pass.dataDir());
    {
        posting::Posting p(pass.dataDir(), pass.path("actual.mdb"));
        const QString muertes = p.attach(pass.path("Muertes.mdb"));
        QCOMPARE(Calc::EliminaAnimales(p.db(), "main", muertes, [&p](const QString& f) { return p.attach(f); }, 13,
                                       {{"8", "2024-03-15", 10, 20, 30}}, "14"),
                 -22.0);
        p.commit();
    }
    QCOMPARE(lotinputs::dump(pass.lotPath(13)), lotinputs::dump(each.lotPath(13)));
    QCOMPARE(lotinputs::dump(pass.path("actual.mdb")).replace(pass.dataDir(), "<data>"),
             lotinputs::dump(each.path("actual.mdb")).replace(each.dataDir(), "<data>"));
}

namespace {

// Takes up two lines of the printed text, so in the tests that split it the invoice's own lines
// start at index 2.
const QString kHead = "    \r\nCo\r\n";

QString lines(const QStringList& l) { return l.join("\r\n") + "\r\n"; }

const QString kRule(69, u'_');
const QString kHeadings = "CODIGO        DESCRIPCION            PESO      VUNIT           TOTAL";

}  // namespace

// Compares the whole credit invoice character by character. The date prints as typed, while the
// due date is written out in full: 5/3/24 plus 30 days is 04/04/2024.
void TestVenta::invoiceTextCredit()
{
    Estado e = estadoDe("Granja Sur", false, "30");
    e.fecha = "5/3/24";
    e.kilos = "195.5";
    e.total = "1234.5";  // the window's figure; the printed total is the lines' sum
    Linea a;
    a.codigo = "13.6";
    // Longer than its cell of 20 characters, so it is cut after "Cerdo No: 6 with a l" and the
    // kilos stay in their column.
    a.descripcion = "Cerdo No: 6 with a long description";
    a.cantidad = 100.0;
    a.vunitario = 6.5;
    a.vtotal = 650.0;
    Linea b;
    b.codigo = "13.12345678901234";
    b.descripcion = "Cerdo No: 12345678901234";
    b.cantidad = 95.5;
    // A price with no value prints as an empty cell. A price of 0, as in the next test, prints as
    // $0.00.
    b.vunitario = QVariant();
    // The third decimal is dropped in print: 650 + 1234567.891 appears as $1,235,217.89.
    b.vtotal = 1234567.891;
    const QString text = textoFactura(kHead, primeraImpresion(e, {a, b}));
    QCOMPARE(text, kHead + lines({
                               "Factura Número  :13",
                               "Fecha           :5/3/24",
                               "Cliente         :Granja Sur",
                               "Forma de pago   :Crédito ",
                               "Días crédito    :30",
                               "Vencimiento     :04/04/2024",
                               "",
                               "",
                               kRule,
                               "",
                               kHeadings,
                               kRule,
                               "",
                               "13.6          Cerdo No: 6 with a l   100       $6.50          $650.00",
                               "13.1234567890 Cerdo No: 1234567890  95.5                $1,234,567.89",  // the code gives up a place
                               kRule,
                               "",
                               "Totales :                          195.5                $1,235,217.89",
                               kRule,
                               "",
                           }));
}

// A cash invoice has no line for the credit days, so all that follows stands one line higher than
// in a credit invoice: the due date is at index 6 and the first animal at 14.
void TestVenta::invoiceTextCashAndWideKilos()
{
    Estado e = estadoDe("Carnes del Valle", true, "");
    e.kilos = "1234.56";
    e.total = "99";
    Linea a;
    a.codigo = "14.1";
    a.descripcion = "Cerdo No: 1";
    a.cantidad = 1234.56;
    a.vunitario = 0.0;
    a.vtotal = 99.0;
    const QStringList got = textoFactura(kHead, primeraImpresion(e, {a})).split("\r\n");
    QCOMPARE(got.mid(2, 5), QStringList({"Factura Número  :13", "Fecha           :15/03/2024",
                                         "Cliente         :Carnes del Valle", "Forma de pago   :Contado",
                                         "Vencimiento     :15/03/2024"}));
    // Kilos wider than their cell keep the decimals that fit, and the line its layout.
    QCOMPARE(got[14], QString("14.1          Cerdo No: 1         1234.6       $0.00           $99.00"));
    QCOMPARE(got[17], QString("Totales :                         1234.6                       $99.00"));

    // A number left in the hidden days box still moves the due date.
    e.dias = "3";
    QCOMPARE(textoFactura(kHead, primeraImpresion(e, {})).split("\r\n")[6], QString("Vencimiento     :18/03/2024"));
}

namespace {

// The kilos cell of every invoice line and of the totals line, each line
// checked to keep the layout's 69 characters.
QStringList kilosCells(const QString& text)
{
    QStringList out;
    for (const QString& l : text.split("\r\n")) {
        // Only lines of lot 14 and the totals are picked up, so the caller has to sell from that
        // lot alone.
        if (!l.startsWith("14.") && !l.startsWith("Totales"))
            continue;
        // The cell follows the 14 characters of the code and the 20 of the description, and is six
        // wide.
        out << l.mid(34, 6);
        // A line of the wrong width is added whole to the answer, so the caller's comparison fails
        // and shows it.
        if (l.size() != 69)
            out << "<" + l + ">";
    }
    return out;
}

}  // namespace

// Kilos from the lot's average print with two decimals in the invoice's
// lines and totals, in the first print and the reprint, while the stored
// kilos keep every decimal; wider kilos drop the decimals that do not fit,
// and only a whole number wider than its cell prints whole.
void TestVenta::printedKilosTwoDecimals()
{
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Granja Sur", true, "");
    stage(farm, e, "14", QStringList{" 5", "1"}, Kilos::Promedio, "23.3333333333333");
    stage(farm, e, "14", QStringList{"2"});  // its latest weight, 32
    QList<Linea> ls = lineas(farm.dataDir());
    QCOMPARE(ls[0].cantidad.toDouble(), 23.3333333333333);
    // The total is rounded from the full sum, 78.666..., and prints 78.67. Adding the three
    // printed cells would give 78.66.
    const QStringList expected{" 23.33", " 23.33", "    32", " 78.67"};
    QCOMPARE(kilosCells(textoFactura(kHead, primeraImpresion(e, ls))), expected);

    // Animal "2" weighs 32 kg, which no priced band covers, so its price and amount are 0 and only
    // the kilos change below.
    Linea wide = ls[2];
    // 12345.678 needs seven characters even with one decimal, so it rounds to the whole 12346.
    // 1234567.8 has seven digits without any decimals; it prints whole and makes its line one
    // character longer.
    for (const auto& [kilos, cell] : {std::pair{12345.678, " 12346"}, {1234567.8, "1234568"}}) {
        wide.cantidad = kilos;
        const QStringList got = textoFactura(kHead, primeraImpresion(e, {wide})).split("\r\n");
        QCOMPARE(got[14], "14.2          Cerdo No: 2         " + QString(cell) + "       $0.00            $0.00");
    }

    QVERIFY(!procesa(farm.dataDir(), e).rechazo);
    // The books keep the kilos as they were billed. The two decimals belong to the print alone.
    QCOMPARE(farm.value("contab.mdb", "SELECT cantidad FROM factura ORDER BY rowid").toDouble(), 23.3333333333333);
    QCOMPARE(farm.value("contab.mdb", "SELECT items FROM facturaser").toDouble(), num::leading(e.kilos));
    const auto f = posteada(farm.dataDir(), "13");
    QVERIFY(f);
    const auto d = reimpresion(farm.dataDir(), *f);
    QVERIFY(d);
    QCOMPARE(kilosCells(textoFactura(kHead, *d)), expected);
}

// Reads a posted invoice back from the books and prints it again, with the differences a reprint
// has from the first print of a cash sale.
void TestVenta::reprint()
{
    FixtureFarm farm;
    saleFarm(farm);
    QVERIFY(posteadas(farm.dataDir()).isEmpty());
    Estado e = estadoDe("Granja Sur", true, "");
    stage(farm, e, "14", QStringList{"2"});
    // Taken before the posting, so that the reprint is compared with what was staged and not with
    // a second reading of the books.
    const Linea sold = lineas(farm.dataDir()).first();
    QVERIFY(!procesa(farm.dataDir(), e).rechazo);

    const QList<Posteada> all = posteadas(farm.dataDir());
    QCOMPARE(all.size(), 1);
    // As with the lots, a blank before the invoice number must not stop it from being found.
    const auto f = posteada(farm.dataDir(), " 13");
    QVERIFY(f);
    QCOMPARE(f->fecha, QString("15/03/2024"));
    QCOMPARE(f->pago, QString("Contado"));
    // The books hold NULL for the days and due date of a cash sale, and both come back as empty
    // texts.
    QCOMPARE(f->dias, QString());
    QCOMPARE(f->vencimiento, QString());
    QCOMPARE(f->kilos, num::text(sold.cantidad.toDouble()));
    const auto d = reimpresion(farm.dataDir(), *f);
    QVERIFY(d);
    const QStringList got = textoFactura(kHead, *d).split("\r\n");
    // Unlike the first print, the reprint of a cash sale has a line for the credit days and leaves
    // both the days and the due date empty. The first animal therefore stands at index 15 and not
    // 14.
    QCOMPARE(got.mid(2, 6), QStringList({"Factura Número  :13", "Fecha           :15/03/2024",
                                         "Cliente         :Granja Sur", "Forma de pago   :Contado",
                                         "Días crédito    :", "Vencimiento     :"}));
    QVERIFY(got[15].startsWith("14.2          Cerdo No: 2"));
    QCOMPARE(got[16], kRule);
}

// Starts the tests with a core application only, so they run without a display. The moc file is
// included here because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVenta)
#include "tst_venta.moc"

// Lines that reach the posting with a figure no farm can have, whatever put
// it there, fail the posting: every file stays as it was.
void TestVenta::figuresNoFarmHasInTheLinesAreNotBooked_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("dias");
    // One more than 2147483647, the largest 32-bit signed integer.
    QTest::newRow("weight past the heaviest") << "UPDATE factura SET cantidad = 2147483648" << "30";
    QTest::newRow("unit price past the currency") << "UPDATE factura SET vunitario = 1e308" << "30";
    // One more than 922337203685477, the limit that the refusals of a client's balance name.
    QTest::newRow("line amount past the currency") << "UPDATE factura SET vtotal = 922337203685478" << "30";
    // Each amount alone is exactly at the limit and not past it. Two lines are staged, so only
    // their sum goes over, which takes a check on the total besides the one on each line.
    QTest::newRow("amounts adding up past the currency") << "UPDATE factura SET vtotal = 922337203685477" << "30";
    // The statement changes nothing that matters; the figure at fault is in the days, a number so
    // large that no due date can be worked out from it.
    QTest::newRow("credit days with no date") << "UPDATE factura SET comentarios = NULL" << "1e308";
}

void TestVenta::figuresNoFarmHasInTheLinesAreNotBooked()
{
    QFETCH(QString, update);
    QFETCH(QString, dias);
    FixtureFarm farm;
    saleFarm(farm);
    Estado e = estadoDe("Carnes del Valle", false, dias);
    stage(farm, e, "14", QStringList{"1", "2"});
    farm.exec("temp.mdb", update);
    // Taken after the figures were altered, so the altered lines themselves must also still be
    // there once the posting has failed.
    const QString before = dumpAll(farm, {13, 14});
    // These figures end in a thrown Failure and not in a returned refusal, because no box in the
    // window could be named as the one to correct.
    QVERIFY_THROWS_EXCEPTION(Failure, procesa(farm.dataDir(), e));
    QCOMPARE(dumpAll(farm, {13, 14}), before);
}
